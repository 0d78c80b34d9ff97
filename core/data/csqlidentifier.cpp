/*
 * Turns any name into an SQL identifier: a"b becomes "a""b".
 */
#include "csqlidentifier.h"

QString CSqlIdentifier::quoted(const QString &name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}
