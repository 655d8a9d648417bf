// A second program that tries to open a database file, for the tests of the
// lock between processes. Prints "CONNECTED" or "REFUSED" followed by the
// message on the next line; exit code 0 when connected, 3 when refused.

#include "DACDatabase.h"
#include "EngineSettings.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: traxo_db_open_helper <database.fdb>\n";
        return 2;
    }
    TDACDatabase db;
    try {
        db.Connect(dtFDFirebirdEmbedded, QString(), QString::fromLocal8Bit(argv[1]), DefaultEngineUserName(),
                   DefaultEnginePassword(), false, QString());
    } catch (const ETraxoError &error) {
        out << "REFUSED\n" << error.message() << "\n";
        return 3;
    }
    out << "CONNECTED\n";
    db.Disconnect();
    return 0;
}
