// sdwin32, the export shell of the user-defined graphs: writes the series a graph set file selects as a
// text table (docs/graph-files.md). Called as
//   sdwin32 SETFILE -o 'TARGET' -xy
// in the run folder; quotes around the target are dropped. Exits with 0 when the table is written, else
// with a message on the error stream and a non-zero code: 1 a file in error, 2 bad arguments or input
// beyond a limit, 3 the target not written.

#include "DataTable.h"
#include "GraphCommandLine.h"
#include "GraphData.h"
#include "GraphFileParser.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString usage = QStringLiteral("Usage: sdwin32 SETFILE -o 'TARGET' -xy");
    QString setFile, target;
    bool xy = false;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help" || arguments[i] == "-h") {
            QTextStream(stdout)
                << usage
                << "\nWrites the series of a graph set file as a tab-separated table in TARGET."
                   "\nExit codes: 0 written, 1 a file in error, 2 bad arguments or input beyond "
                   "a limit, 3 the target not written."
                << Qt::endl;
            return 0;
        }
        if (arguments[i] == "-o" && i + 1 < arguments.size())
            target = WithoutEnclosingQuotes(arguments[++i]);
        else if (arguments[i] == "-xy")
            xy = true;
        else if (setFile.isEmpty() && !arguments[i].startsWith('-'))
            setFile = WithoutEnclosingQuotes(arguments[i]);
        else {
            err << "sdwin32: unknown argument \"" << arguments[i] << "\"\n" << usage << Qt::endl;
            return 2;
        }
    }
    if (setFile.isEmpty() || target.isEmpty() || !xy) {
        err << "sdwin32: a set file, \"-o\" with the target file and \"-xy\" are needed\n"
            << usage << Qt::endl;
        return 2;
    }

    const TParsedGraphFile parsed = ParseGraphFile(setFile);
    const TGraphData data =
        ReadGraphData(parsed.Definition, parsed.Messages, QFileInfo(setFile).absolutePath());
    for (const TGraphMessage &message : data.Messages)
        err << message.Formatted() << Qt::endl;
    if (data.IsRefused()) {
        err << "sdwin32: nothing written to \"" << target << "\"; the set file's input is beyond a limit"
            << Qt::endl;
        return 2;
    }
    if (data.HasErrors()) {
        err << "sdwin32: nothing written to \"" << target << "\"; correct the set file first" << Qt::endl;
        return 1;
    }
    QFile out(target);
    const QByteArray table = SeriesTable(data).toLatin1();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(table) != table.size()) {
        err << "sdwin32: cannot write \"" << target << "\": " << out.errorString()
            << "; choose another folder or file name" << Qt::endl;
        return 3;
    }
    return 0;
}
