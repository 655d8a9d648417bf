/*
 * Reads the arguments from left to right into a TGraphCommandLine, where an option with a value
 * also steps over that value. Errors do not throw: the first one is stored in Error with the usage
 * text, and the caller must look at it before using the other fields.
 */
#include "GraphCommandLine.h"

#include <QRegularExpression>

QString WithoutEnclosingQuotes(const QString &aText)
{
    // The length test keeps a lone quote as it is and protects front() from an empty text.
    if (aText.size() >= 2 && (aText.front() == '"' || aText.front() == '\'') && aText.back() == aText.front())
        return aText.mid(1, aText.size() - 2);
    return aText;
}

QString GraphCommandLineUsage()
{
    return QStringLiteral(
        "Usage: xyvados -W p -j JOBFILE | -c SETFILE [--png FILE] [--svg FILE] [--data FILE] "
        "[--size WxH] [--dump]");
}

TGraphCommandLine ParseGraphCommandLine(const QStringList &aArguments)
{
    TGraphCommandLine result;
    auto fail = [&result](const QString &aText) {
        // Later errors are dropped, so the user sees the first thing that went wrong.
        if (result.Error.isEmpty())
            result.Error = aText + "\n" + GraphCommandLineUsage();
    };
    for (int i = 0; i < aArguments.size(); ++i) {
        const QString &argument = aArguments[i];
        const bool hasValue = i + 1 < aArguments.size();
        const QString value = hasValue ? WithoutEnclosingQuotes(aArguments[i + 1]) : QString();
        const QStringList valued = {"-W", "-j", "-c", "--png", "--svg", "--data", "--size"};
        if (valued.contains(argument) && !hasValue) {
            fail(QStringLiteral("\"%1\" needs a value").arg(argument));
            break;
        }
        if (argument == "-W") {
            ++i;
        } else if (argument == "-j" || argument == "-c") {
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
            // Five digits at most keep toInt within range; the limit of 10000 is tested apart, so
            // 99999x700 fits the pattern but gets the second message. The smallest size is 10x10.
            // After an error Size keeps its default.
            static const QRegularExpression size(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto match = size.match(value);
            if (!match.hasMatch())
                fail(QStringLiteral(
                         "expected the size as WIDTHxHEIGHT in pixels (e.g. 1000x700), found \"%1\"")
                         .arg(value));
            else if (match.captured(1).toInt() > 10000 || match.captured(2).toInt() > 10000)
                fail(QStringLiteral("a picture of at most 10000x10000 pixels, found \"%1\"").arg(value));
            else
                result.Size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
            ++i;
        } else if (argument == "--dump") {
            result.Dump = true;
        } else {
            fail(QStringLiteral("unknown argument \"%1\"").arg(argument));
        }
    }
    // This comes after the loop because the file may stand anywhere among the arguments; an empty
    // file name counts as none.
    if (result.GraphFile.isEmpty())
        fail(QStringLiteral("no job file (-j) or set file (-c) given"));
    return result;
}
