// TRAXOVADOS: the desktop scenario manager for the VADOS leaching model.
// Until the main window arrives the program reports what this build holds.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TRAXOVADOS"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRAXO_VERSION_TEXT));

    QTextStream out(stdout);
    out << "TRAXOVADOS " << QCoreApplication::applicationVersion() << '\n'
        << "Program folder: " << QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) << '\n'
        << "The desktop window is not part of this build yet; run scripts/test.sh to exercise the libraries.\n";
    return 0;
}
