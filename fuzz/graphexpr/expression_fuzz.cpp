// libFuzzer target: the first line of the input is a column expression, the rest a record's words.
// Parsing ends in an expression or a message; evaluating one ends in a finite value or none.
#include "ColumnExpression.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString text = lineEnd < 0 ? input : input.left(lineEnd);
    const QStringList words =
        lineEnd < 0 ? QStringList() : input.mid(lineEnd + 1).split(' ', Qt::SkipEmptyParts);
    QString error;
    bool exceedsLimit = false;
    const auto expression = TColumnExpression::Parse(text, &error, &exceedsLimit);
    if (!expression) {
        if (error.isEmpty())
            std::abort(); // a refused expression must say why
        return 0;
    }
    if (exceedsLimit || !error.isEmpty())
        std::abort();
    const auto value = expression->Evaluate(words);
    if (value && !std::isfinite(*value))
        std::abort();
    return 0;
}
