/*
 * Reads the program's arguments into a TGraphCommandLine and supplies the usage and help texts.
 * ParseGraphCommandLine walks the arguments once, stores what it recognises and reports trouble
 * through the Error text of the result, not through a return code. Callers therefore have to look
 * at Help and Error before they use the other fields.
 */
#include "GraphCommandLine.h"

#include "GraphLimits.h"

#include <QRegularExpression>

QString WithoutEnclosingQuotes(const QString &aText)
{
    // Removes one pair of equal quotes. The length test keeps a lone quote character as it is and
    // protects front and back from an empty text.
    if (aText.size() >= 2 && (aText.front() == '"' || aText.front() == '\'') && aText.back() == aText.front())
        return aText.mid(1, aText.size() - 2);
    return aText;
}

QString GraphCommandLineUsage()
{
    // Shared by the help text and by each error message of the parser.
    return QStringLiteral(
        "Usage: xyvados -W p -j JOBFILE | -c SETFILE [--png FILE] [--svg FILE] [--data FILE] "
        "[--size WxH] [--dump]");
}

QString GraphCommandLineHelp()
{
    return GraphCommandLineUsage() +
           QStringLiteral("\n\n"
                          "Draws a graph job file (-j) or graph set file (-c) in a window, "
                          "started in the run folder.\n"
                          "  -W KIND      the window kind the system passes (accepted, not used)\n"
                          "  -j JOBFILE   a job file (the predefined graphs)\n"
                          "  -c SETFILE   a graph set file (the user-defined graphs)\n"
                          "  --png FILE   render to a PNG picture without a window and exit\n"
                          "  --svg FILE   render to an SVG picture without a window and exit\n"
                          "  --size WxH   the picture's size in pixels (default 1000x700)\n"
                          "  --data FILE  write the series as a tab-separated table and exit\n"
                          "  --dump       print the graph's series and exit\n"
                          "  --help, -h   print this text and exit\n"
                          "Exit codes: 0 done, 1 a file in error, 2 bad arguments or input "
                          "beyond a limit, 3 an output file not written.");
}

// The list must not contain the program's name, which would be reported as an unknown argument.
TGraphCommandLine ParseGraphCommandLine(const QStringList &aArguments)
{
    TGraphCommandLine result;
    // The first error is kept and later ones are dropped. Parsing goes on after most errors, so a
    // later "--help" still takes effect.
    auto fail = [&result](const QString &aText) {
        if (result.Error.isEmpty())
            result.Error = aText + "\n" + GraphCommandLineUsage();
    };
    for (int i = 0; i < aArguments.size(); ++i) {
        const QString &argument = aArguments[i];
        const bool hasValue = i + 1 < aArguments.size();
        // The next argument is taken as the value whatever it looks like: "--png --dump" names a
        // file "--dump".
        const QString value = hasValue ? WithoutEnclosingQuotes(aArguments[i + 1]) : QString();
        const QStringList valued = {"-W", "-j", "-c", "--png", "--svg", "--data", "--size"};
        if (valued.contains(argument) && !hasValue) {
            fail(QStringLiteral("\"%1\" needs a value").arg(argument));
            break;
        }
        if (argument == "--help" || argument == "-h") {
            result.Help = true;
            // Returns before the check for a graph file, so help can be asked for on its own.
            return result;
        }
        if (argument == "-W") {
            // The value is stepped over without being stored.
            ++i;
        } else if (argument == "-j" || argument == "-c") {
            // Catches a second file of either kind, as "-j" and "-c" share one field; IsJob tells
            // them apart.
            if (!result.GraphFile.isEmpty())
                fail(QStringLiteral("give one job file (-j) or one set file (-c)"));
            result.GraphFile = value;
            result.IsJob = argument == "-j";
            ++i;
        } else if (argument == "--png") {
            result.PngFile = value;
            ++i;
        } else if (argument == "--svg") {
            result.SvgFile = value;
            ++i;
        } else if (argument == "--data") {
            result.DataFile = value;
            ++i;
        } else if (argument == "--size") {
            // Two to five digits per side, so 10 is the smallest side accepted and toInt cannot
            // overflow. The upper limit is tested separately to give its own message.
            static const QRegularExpression size(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto match = size.match(value);
            if (!match.hasMatch())
                fail(QStringLiteral(
                         "expected the size as WIDTHxHEIGHT in pixels (e.g. 1000x700), found \"%1\"")
                         .arg(value));
            else if (match.captured(1).toInt() > GraphLimits::MaxPictureSide ||
                     match.captured(2).toInt() > GraphLimits::MaxPictureSide)
                fail(QStringLiteral("a picture of at most %1x%1 pixels, found \"%2\"")
                         .arg(GraphLimits::MaxPictureSide)
                         .arg(value));
            else
                result.Size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
            // Steps over the value after a bad size as well, so that it is not read as an argument
            // of its own.
            ++i;
        } else if (argument == "--dump") {
            result.Dump = true;
        } else {
            fail(QStringLiteral("unknown argument \"%1\"").arg(argument));
        }
    }
    // Has no effect when an earlier error is already stored.
    if (result.GraphFile.isEmpty())
        fail(QStringLiteral("no job file (-j) or set file (-c) given"));
    return result;
}
