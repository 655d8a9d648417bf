// A second program that keeps a database file open until its standard input
// closes or delivers a line, for the tests of a file held by another process.
// Prints "CONNECTED" once the file is open, or "REFUSED" and the message.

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
    if (argc != 2) {
        out << "usage: traxo_db_hold_helper <database.fdb>\n";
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
    out.flush();
    std::string line;
    std::getline(std::cin, line);
    db.Disconnect();
    return 0;
}
