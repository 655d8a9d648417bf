/*
 * Works out from a database file's own pages how long the file must be, and refuses one that is
 * shorter. ReadDatabasePageUse takes the page size from the header, then follows the chain of
 * inventory pages until one is not full, is cut off or is of another type.
 * CheckDatabaseFileComplete compares that result with the file's length and raises. The file is
 * only read, through a descriptor of its own, without the engine.
 */
#include "DatabaseFileCheck.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <sys/stat.h>

namespace
{

// The on-disk layout of the engine's pages (version 12 of its structure, Firebird 3).
constexpr int PageTypeOffset = 0;
constexpr char HeaderPageType = 1;
constexpr char InventoryPageType = 2;
constexpr int HeaderPageSizeOffset = 16;
constexpr int InventoryUsedOffset = 24; // pages handed out from this inventory page
constexpr int InventoryBitsOffset = 28;
constexpr qint64 FirstInventoryPage = 1;

// Rejects zero and odd values before the page size is used for offsets and for the pages per
// inventory page.
bool KnownPageSize(qint64 aSize)
{
    return aSize == 1024 || aSize == 2048 || aSize == 4096 || aSize == 8192 || aSize == 16384 ||
           aSize == 32768;
}

// Owns the descriptor and closes it on destruction, so copying is disabled to keep it from being
// closed twice.
class TPageReader
{
public:
    explicit TPageReader(const QString &aPath) : FPath(aPath)
    {
        FHandle = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC);
        // Raising in the constructor means the destructor does not run, so close() is not called
        // with -1.
        if (FHandle < 0)
            Raise(errno);
    }
    ~TPageReader() { ::close(FHandle); }
    TPageReader(const TPageReader &) = delete;
    TPageReader &operator=(const TPageReader &) = delete;

    // aLength bytes of the file at aOffset; fewer at the file's end.
    QByteArray Read(qint64 aOffset, qint64 aLength)
    {
        QByteArray bytes(aLength, Qt::Uninitialized);
        qint64 done = 0;
        // pread may deliver less than asked, so the loop goes on until the length is reached or 0
        // marks the file's end. An interrupted call is repeated. Callers recognise the end by the
        // shorter array.
        while (done < aLength) {
            const ssize_t step =
                ::pread(FHandle, bytes.data() + done, size_t(aLength - done), aOffset + done);
            if (step < 0 && errno == EINTR)
                continue;
            if (step < 0)
                Raise(errno);
            if (step == 0)
                break;
            done += step;
        }
        bytes.truncate(done);
        return bytes;
    }

private:
    [[noreturn]] void Raise(int aError) const
    {
        throw EInOutError(QStringLiteral("Cannot read the database file \"%1\"").arg(FPath),
                          SystemErrorText(aError), aError);
    }

    QString FPath;
    int FHandle = -1;
};

quint32 Word32(const QByteArray &aPage, int aOffset)
{
    return qFromLittleEndian<quint32>(aPage.constData() + aOffset);
}

} // namespace

std::optional<TDatabasePageUse> ReadDatabasePageUse(const QString &aPath)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(aPath).constData(), &status) != 0) {
        // Saved at once, because building the message may change errno.
        const int error = errno;
        throw EInOutError(QStringLiteral("Cannot read the database file \"%1\"").arg(aPath),
                          SystemErrorText(error), error);
    }
    TPageReader reader(aPath);
    // Eighteen bytes cover the type at offset 0 and the two-byte page size at offset 16.
    const QByteArray header = reader.Read(0, HeaderPageSizeOffset + 2);
    if (header.size() < HeaderPageSizeOffset + 2 || header.at(PageTypeOffset) != HeaderPageType)
        return std::nullopt;
    TDatabasePageUse use;
    use.FileSize = status.st_size;
    // Must be read unsigned: 32768 does not fit a signed 16-bit number.
    use.PageSize = qFromLittleEndian<quint16>(header.constData() + HeaderPageSizeOffset);
    if (!KnownPageSize(use.PageSize))
        return std::nullopt;

    // One inventory page keeps a bit per page for the pages after it; the next
    // one stands on the last page it covers.
    const qint64 pagesPerInventory = (use.PageSize - InventoryBitsOffset) * 8;
    // Page 0, the header, and page 1, the first inventory page, are in use in any case.
    use.PagesInUse = FirstInventoryPage + 1;
    for (qint64 sequence = 0;; ++sequence) {
        // With 8192-byte pages an inventory page covers (8192 - 28) * 8 = 65312 pages, so the
        // inventory pages are 1, 65311, 130623 and so on.
        const qint64 inventory = sequence == 0 ? FirstInventoryPage : sequence * pagesPerInventory - 1;
        const QByteArray page = reader.Read(inventory * use.PageSize, use.PageSize);
        if (page.size() < use.PageSize) {
            // The inventory page itself is cut off. Counting it as used makes the need exceed the
            // file size, so Truncated() reports it.
            use.PagesInUse = std::max(use.PagesInUse, inventory + 1);
            break;
        }
        if (page.at(PageTypeOffset) != InventoryPageType)
            break; // not this engine's layout, or damaged there: the engine's validation tells
        const qint64 used = Word32(page, InventoryUsedOffset);
        // The count is relative to this inventory page: at 8192 bytes, 100 used on the second one
        // means 65312 + 100 = 65412 pages.
        use.PagesInUse = std::max(use.PagesInUse, sequence * pagesPerInventory + used);
        // Only a full inventory page has a successor to look for.
        if (used < pagesPerInventory)
            break;
    }
    return use;
}

void CheckDatabaseFileComplete(const QString &aPath)
{
    const std::optional<TDatabasePageUse> use = ReadDatabasePageUse(aPath);
    // A file whose header is not recognised passes here and is left to the engine. With 300 pages
    // of 8192 bytes in use, anything below 2457600 bytes raises.
    if (!use || !use->Truncated())
        return;
    throw EDatabaseDamaged(
        QStringLiteral(
            "The database file \"%1\" is truncated or damaged: it holds %2 bytes, but its pages in "
            "use (%3 of %4 bytes) need %5.\rIt was not opened and nothing was written to it. Restore "
            "it from a backup; \"traxovados-cli check-database\" shows what the engine finds in it.")
            .arg(aPath, QString::number(use->FileSize), QString::number(use->PagesInUse),
                 QString::number(use->PageSize), QString::number(use->PagesInUse * use->PageSize)));
}
