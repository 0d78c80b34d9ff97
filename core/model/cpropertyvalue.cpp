#include "cpropertyvalue.h"

QString CPropertyValue::toText(double v)
{
    // 'g' with six significant digits; -0 is written "0".
    if (v == 0.0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 6);
}

int CPropertyValue::toInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

uint CPropertyValue::toUInt(const QString &text)
{
    bool ok = false;
    const uint v = text.trimmed().toUInt(&ok, 10);
    return ok ? v : 0u;
}

double CPropertyValue::toDouble(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0.0;
}
