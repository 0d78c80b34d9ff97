#include "properties/cpropertyvalue.h"

#include <algorithm>
#include <charconv>

namespace {
// Documents hold their numbers in a few plain forms ("12", "-0.25", "1e+06"); these are read here
// directly. Anything else (blanks, a plus sign, "inf", out of range) goes to Qt, whose answer is
// the rule; for the plain forms both give the same, correctly rounded value.
constexpr int plainLimit = 32;

bool readPlainDouble(const QString &text, double *value)
{
    const int n = text.size();
    if (n == 0 || n >= plainLimit)
        return false;
    char buffer[plainLimit];
    const QChar *c = text.constData();
    for (int i = 0; i < n; ++i) {
        const ushort u = c[i].unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == '-' || u == 'e' || u == 'E'))
            return false;
        buffer[i] = char(u);
    }
    const std::from_chars_result r = std::from_chars(buffer, buffer + n, *value);
    return r.ec == std::errc() && r.ptr == buffer + n;
}

// Up to nine digits with an optional minus sign: no overflow is possible.
bool readPlainInt(const QString &text, int *value)
{
    const int n = text.size();
    const QChar *c = text.constData();
    const bool negative = n > 0 && c[0] == QLatin1Char('-');
    const int first = negative ? 1 : 0;
    if (n == first || n - first > 9)
        return false;
    int result = 0;
    for (int i = first; i < n; ++i) {
        const ushort u = c[i].unicode();
        if (u < '0' || u > '9')
            return false;
        result = result * 10 + (u - '0');
    }
    *value = negative ? -result : result;
    return true;
}

// Qt reads whole numbers from ASCII digits only, so a text without one (most often the inherited
// marker of a style row) is no number; this answers that without Qt's full parse.
bool hasAsciiDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
}

QString CPropertyValue::toText(double v)
{
    // 'g' with six significant digits; -0 is written "0".
    if (v == 0.0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 6);
}

int CPropertyValue::toInt(const QString &text)
{
    int plain = 0;
    if (readPlainInt(text, &plain))
        return plain;
    if (!hasAsciiDigit(text))
        return 0;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

uint CPropertyValue::toUInt(const QString &text)
{
    if (!hasAsciiDigit(text))
        return 0u;
    bool ok = false;
    const uint v = text.trimmed().toUInt(&ok, 10);
    return ok ? v : 0u;
}

double CPropertyValue::toDouble(const QString &text)
{
    double plain = 0;
    if (readPlainDouble(text, &plain))
        return plain;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0.0;
}
