#pragma once
// The graph program's command line:
//   xyvados -W <kind> -j JOBFILE      a job file (the predefined graphs; -W names the window kind, ignored)
//   xyvados -c "SETFILE"              a graph set file (the user-defined graphs; quotes around the name are
//                                     dropped, as the system passes them)
// and, for reports and scripts:
//   --png FILE, --svg FILE            render without a window, write the picture and exit
//   --size WxH                        the picture's size in pixels (default 1000x700)
//   --dump                            print the graph's series (name and number of points) and exit
//   --data FILE                       write the series as a tab-separated table and exit
//   --help, -h                        print the usage and the options and exit

#include <QSize>
#include <QString>
#include <QStringList>

struct TGraphCommandLine {
    QString GraphFile; // the job or set file
    bool IsJob = false;
    QString PngFile, SvgFile, DataFile;
    QSize Size{1000, 700};
    bool Dump = false;
    bool Help = false;
    QString Error; // non-empty when the arguments cannot be understood
    bool Headless() const { return !PngFile.isEmpty() || !SvgFile.isEmpty() || !DataFile.isEmpty() || Dump; }
};

TGraphCommandLine ParseGraphCommandLine(const QStringList &aArguments);
// aText without one pair of enclosing double or single quotes: the system quotes file names it passes.
QString WithoutEnclosingQuotes(const QString &aText);
QString GraphCommandLineUsage();
// The usage and what every option does, for "--help".
QString GraphCommandLineHelp();
