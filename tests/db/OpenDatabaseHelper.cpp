// A second program that tries to open a database file, for the tests of the
// lock between processes. Prints "CONNECTED" or "REFUSED" followed by the
// message on the next line; exit code 0 when connected, 3 when refused.
// With "--hold" it keeps the file open until a line arrives on its standard
// input (or the input closes), so a test can meet a file held by another process.

#include "DACDatabase.h"
#include "EngineSettings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const bool hold = argc == 3 && QLatin1String(argv[1]) == QLatin1String("--hold");
    if (argc != 2 && !hold) {
        out << "usage: traxo_db_open_helper [--hold] <database.fdb>\n";
        return 2;
    }
    TDACDatabase db;
    try {
        db.Connect(dtFDFirebirdEmbedded, QString(), QString::fromLocal8Bit(argv[argc - 1]),
                   DefaultEngineUserName(), DefaultEnginePassword(), false, QString());
    } catch (const ETraxoError &error) {
        out << "REFUSED\n" << error.message() << "\n";
        return 3;
    }
    out << "CONNECTED\n";
    out.flush();
    if (hold) {
        std::string line;
        std::getline(std::cin, line);
    }
    db.Disconnect();
    return 0;
}
