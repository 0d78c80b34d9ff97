#include "utilities/ccrypter.h"

#include <QSettings>

namespace {
// The key is the hexadecimal form of this 14-character text.
const char keySource[] = "Kestrova&Scrm1";
static_assert(sizeof(keySource) == 15, "the key text has 14 characters");
}

QByteArray CCrypter::defaultKey()
{
    static const QByteArray key = QByteArray(keySource).toHex();
    return key;
}

QByteArray CCrypter::key()
{
    const QByteArray configured = QSettings().value(QStringLiteral("crypterKey")).toByteArray();
    return configured.isEmpty() ? defaultKey() : configured;
}

QByteArray CCrypter::apply(const QByteArray &data)
{
    // Combining with every key byte in turn equals combining with their exclusive or, computed once.
    char folded = 0;
    for (char keyByte : key())
        folded = char(folded ^ keyByte);
    QByteArray result(data.size(), Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        result[i] = char(data.at(i) ^ folded);
    return result;
}
