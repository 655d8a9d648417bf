#include "ProgramFormats.h"

#include <QLocale>

#include <clocale>

void ApplyProgramFormats()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
    // C library number conversion too, for code that formats without Qt.
    std::setlocale(LC_NUMERIC, "C");
}
