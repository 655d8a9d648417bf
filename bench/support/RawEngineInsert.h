#pragma once
// The engine's own insert rate, for comparison with the program's paths: one
// prepared insert on the engine's C++ API (fb_get_master_interface), its own
// attachment, one message buffer reused for every row, one transaction.
//
//   const double seconds = RawEngineInsert(path, nullptr, nullptr, "INSERT INTO T (C, D) VALUES (?, ?)",
//   rows,
//       [&](int aRow, TRawEngineRow &aValues) { aValues.SetText(0, code); aValues.SetDate(1, dates[aRow]);
//       });
//
// Ends the benchmark with the engine's text on any error.

#include "EngineSettings.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <firebird/Interface.h>

#include <cstring>
#include <functional>
#include <vector>

// The values of one row, written into the message buffer at the parameters' offsets.
class TRawEngineRow
{
public:
    TRawEngineRow(Firebird::IMessageMetadata *aMeta, Firebird::ThrowStatusWrapper &aStatus)
        : FBuffer(aMeta->getMessageLength(&aStatus), 0)
    {
        for (unsigned i = 0; i < aMeta->getCount(&aStatus); ++i) {
            FOffsets.push_back(aMeta->getOffset(&aStatus, i));
            *reinterpret_cast<short *>(&FBuffer[aMeta->getNullOffset(&aStatus, i)]) = 0;
        }
    }
    void SetText(int aIndex, const QByteArray &aUtf8)
    {
        *reinterpret_cast<unsigned short *>(&FBuffer[FOffsets[aIndex]]) = aUtf8.size();
        std::memcpy(&FBuffer[FOffsets[aIndex] + 2], aUtf8.constData(), aUtf8.size());
    }
    void SetDate(int aIndex, QDate aDate)
    {
        static const QDate engineEpoch(1858, 11, 17);
        *reinterpret_cast<ISC_DATE *>(&FBuffer[FOffsets[aIndex]]) = ISC_DATE(engineEpoch.daysTo(aDate));
    }
    void SetInteger(int aIndex, int aValue)
    {
        std::memcpy(&FBuffer[FOffsets[aIndex]], &aValue, sizeof aValue);
    }
    void SetFloat(int aIndex, double aValue)
    {
        std::memcpy(&FBuffer[FOffsets[aIndex]], &aValue, sizeof aValue);
    }
    unsigned char *Data() { return FBuffer.data(); }

private:
    std::vector<unsigned char> FBuffer;
    std::vector<unsigned> FOffsets;
};

// Attaches to aPath, runs aSetupSQL (committed, not timed), then in one timed transaction aFirstSQL (a
// delete, say) and aRows inserts filled by aFill; returns the seconds of that transaction. Null SQL is
// skipped.
inline double RawEngineInsert(const QString &aPath, const char *aSetupSQL, const char *aFirstSQL,
                              const char *aInsertSQL, int aRows,
                              const std::function<void(int, TRawEngineRow &)> &aFill)
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    double seconds = 0;
    try {
        IProvider *provider = master->getDispatcher();
        IXpbBuilder *dpb = master->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, DefaultEngineUserName().toLatin1().constData());
        dpb->insertString(&status, isc_dpb_password, DefaultEnginePassword().toLatin1().constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        const QByteArray path = QFile::encodeName(aPath);
        IAttachment *attachment = provider->attachDatabase(
            &status, path.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
        if (aSetupSQL) {
            ITransaction *setup = attachment->startTransaction(&status, 0, nullptr);
            attachment->execute(&status, setup, 0, aSetupSQL, SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                                nullptr);
            setup->commit(&status);
        }

        QElapsedTimer timer;
        timer.start();
        ITransaction *transaction = attachment->startTransaction(&status, 0, nullptr);
        if (aFirstSQL)
            attachment->execute(&status, transaction, 0, aFirstSQL, SQL_DIALECT_V6, nullptr, nullptr, nullptr,
                                nullptr);
        IStatement *statement = attachment->prepare(&status, transaction, 0, aInsertSQL, SQL_DIALECT_V6,
                                                    IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *meta = statement->getInputMetadata(&status);
        TRawEngineRow row(meta, status);
        for (int i = 0; i < aRows; ++i) {
            aFill(i, row);
            statement->execute(&status, transaction, meta, row.Data(), nullptr, nullptr);
        }
        transaction->commit(&status);
        seconds = timer.nsecsElapsed() / 1e9;
        meta->release();
        statement->free(&status);
        attachment->detach(&status);
    } catch (const FbException &error) {
        char text[1024];
        master->getUtilInterface()->formatStatus(text, sizeof(text), error.getStatus());
        qFatal("engine API: %s", text);
    }
    return seconds;
}
