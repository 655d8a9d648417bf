#pragma once
// Numbers in the system's messages: the general format with up to 15
// significant digits, "." as decimal separator, no trailing zeros, and the
// scientific form ("1E-5", "1.5E20") for very small and very large values.

#include <QString>

QString FloatText(double aValue);
