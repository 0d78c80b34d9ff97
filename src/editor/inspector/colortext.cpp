/*
 * Converts between colours and their text forms. Reading tries the patterns from the plainest to
 * those with alpha, and the first pattern that matches decides the result, even when its numbers
 * turn out to be out of range.
 */
#include "colortext.h"

#include <QRegularExpression>

namespace {
// The text forms, compiled once.
const QRegularExpression shortForm(
    QStringLiteral("^(?:(?:#[[:xdigit:]]{3})|(?:#[[:xdigit:]]{6})|(?:[[:alpha:]]+))$"));
const QRegularExpression rgbForm(
    QStringLiteral("^rgb\\s*\\(\\s*([0-9]+)\\s*,\\s*([0-9]+)\\s*,\\s*([0-9]+)\\s*\\)$"));
const QRegularExpression hexAlphaForm(QStringLiteral("^#[[:xdigit:]]{8}$"));
const QRegularExpression rgbaForm(QStringLiteral(
    "^rgba?\\s*\\(\\s*([0-9]+)\\s*,\\s*([0-9]+)\\s*,\\s*([0-9]+)\\s*,\\s*([0-9]+)\\s*\\)$"));

// Capture groups 1 to count as colour components; invalid when one lies outside 0 to 255 (a number too
// long to read included).
QColor componentColor(const QRegularExpressionMatch &match, int count)
{
    // Alpha starts opaque, so a three-number text leaves it at 255.
    int components[4] = {0, 0, 0, 255};
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        components[i] = match.capturedRef(i + 1).toInt(&ok);
        // The patterns capture digits only, so a negative number cannot get here and the upper
        // bound is enough: "rgb(256, 0, 0)" gives an invalid colour.
        if (!ok || components[i] > 255)
            return QColor();
    }
    return QColor(components[0], components[1], components[2], components[3]);
}
}

QString colortext::stringFromColor(const QColor &color, bool alpha)
{
    if (!alpha || color.alpha() == 255)
        return color.name();
    // Alpha is padded to two digits and put before the name without its "#": red with alpha 10
    // becomes "#0aff0000".
    return QStringLiteral("#%1").arg(color.alpha(), 2, 16, QLatin1Char('0')) + color.name().mid(1);
}

QColor colortext::colorFromString(const QString &text, bool alpha)
{
    const QString trimmed = text.trimmed();
    if (shortForm.match(trimmed).hasMatch())
        return QColor(trimmed);
    const QRegularExpressionMatch rgb = rgbForm.match(trimmed);
    if (rgb.hasMatch())
        return componentColor(rgb, 3);
    if (!alpha)
        return QColor();
    if (hexAlphaForm.match(trimmed).hasMatch()) {
        const uint argb = trimmed.midRef(1).toUInt(nullptr, 16);
        // fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb would
        // ignore: "#80ff0000" is red with alpha 128.
        return QColor::fromRgba(argb);
    }
    const QRegularExpressionMatch rgba = rgbaForm.match(trimmed);
    return rgba.hasMatch() ? componentColor(rgba, 4) : QColor();
}
