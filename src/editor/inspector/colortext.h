// The colour texts of the colour dialog's hexadecimal field: "#rrggbb", with alpha first "#aarrggbb",
// colour names, "rgb(r, g, b)" and "rgba(r, g, b, a)".
#pragma once

#include <QColor>
#include <QString>

namespace colortext {
// QColor::name() when alpha is false or the colour is opaque, else "#aarrggbb" (lower case).
QString stringFromColor(const QColor &color, bool alpha);
// The colour a trimmed text names: "#rgb", "#rrggbb", a colour name, "rgb(r, g, b)", and with alpha also
// "#aarrggbb" and "rgba(r, g, b, a)"; an invalid colour for anything else, a component outside 0 to 255
// included.
QColor colorFromString(const QString &text, bool alpha);
}
