// The committed SQL is exactly what the generator writes: nobody edited the
// output by hand, and the generator is deterministic.

#include "TemplateCopy.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{

TEST(RegenerateTest, GeneratorRewritesTheCommittedSqlByteForByte)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed; the generated SQL is not compared";
    const QString folder = SourceDir() + QStringLiteral("/data/template/scenarios");
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    // -B: no bytecode cache written into the source tree.
    generator.start(
        python, {QStringLiteral("-B"), folder + QStringLiteral("/generate/make_scenarios.py"), out.path()});
    ASSERT_TRUE(generator.waitForFinished(300000)) << "the generator did not finish";
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QStringList committed = QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    const QStringList generated =
        QDir(out.path()).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(committed, generated);
    for (const QString &name : committed) {
        QFile a(folder + QStringLiteral("/") + name), b(out.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << name.toStdString();
        if (!b.open(QIODevice::ReadOnly))
            continue; // already reported by the list comparison
        EXPECT_TRUE(a.readAll() == b.readAll())
            << name.toStdString() << " differs from the generator's output";
    }
}

} // namespace
