#pragma once
// A private copy of the built template database, opened with the QIBASE
// driver. The staged template is never opened in place: the embedded engine
// locks the file it opens, and a test must not change what others copy.

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

#include <initializer_list>

using TRow = QVector<QVariant>;

class TTemplateCopy
{
public:
    TTemplateCopy();
    ~TTemplateCopy();
    TTemplateCopy(const TTemplateCopy &) = delete;
    TTemplateCopy &operator=(const TTemplateCopy &) = delete;

    // Empty when the copy is open; otherwise why it is not.
    QString Problem() const { return FProblem; }
    QSqlDatabase Database() const;

    // Every row of a SELECT; a failing statement fails the calling test.
    QVector<TRow> Rows(const QString &aSql) const;
    // The first column of the first row.
    QVariant Value(const QString &aSql) const;

private:
    QTemporaryDir FDir;
    QString FConnection;
    QString FProblem;
};

// The source folder of the repository (TRAXO_SOURCE_DIR).
QString SourceDir();

// A column's physical range, bounds included; empty values are out of range.
struct TRange {
    const char *Column;
    double Low;
    double High;
};

// Fails once per column that has values outside its range, naming the first
// offending row by aKeyExpression.
void ExpectInRanges(const TTemplateCopy &aDb, const char *aTable, const char *aKeyExpression,
                    std::initializer_list<TRange> aRanges);

#include <gtest/gtest.h>

#include <memory>

// One template copy per test suite: the checks only read, so the suites share
// nothing with each other and the copy is made once per suite.
class ScenarioTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FCopy = std::make_unique<TTemplateCopy>(); }
    static void TearDownTestSuite() { FCopy.reset(); }
    void SetUp() override { ASSERT_TRUE(FCopy->Problem().isEmpty()) << FCopy->Problem().toStdString(); }

    static const TTemplateCopy &Db() { return *FCopy; }

private:
    static inline std::unique_ptr<TTemplateCopy> FCopy;
};
