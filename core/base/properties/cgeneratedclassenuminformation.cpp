#include "properties/cgeneratedclassenuminformation.h"

#include <QMetaEnum>
#include <QMetaObject>

const QLatin1String CGeneratedClassEnumInformation::nsSeparator("::");

namespace {
QMetaEnum findEnum(const QMetaObject *mo, const QByteArray &name)
{
    if (!mo)
        return QMetaEnum();
    const int i = mo->indexOfEnumerator(name.constData());
    return i < 0 ? QMetaEnum() : mo->enumerator(i);
}
}

CGeneratedClassEnumInformation::CGeneratedClassEnumInformation(const QMetaObject *metaObject,
                                                               const QByteArray &enumName)
    : m_metaObject(metaObject)
    , m_enumName(enumName)
    , m_className(metaObject ? QByteArray(metaObject->className()) : QByteArray())
    , m_enum(findEnum(metaObject, enumName))
    , m_prefix(QString::fromUtf8(m_className) + nsSeparator)
{
    for (int i = 0; i < m_enum.keyCount(); ++i)
        m_keys.append({QString::fromLatin1(m_enum.key(i)), m_enum.value(i)});
}

QString CGeneratedClassEnumInformation::nameSpacePrefix() const
{
    return m_prefix;
}

QString CGeneratedClassEnumInformation::valueToKey(int value) const
{
    if (!m_enum.isValid())
        return QString();
    return QString::fromLatin1(m_enum.valueToKey(value));
}

int CGeneratedClassEnumInformation::keyToValue(const QString &key, bool *ok) const
{
    return keyToValue(QStringRef(&key), ok);
}

int CGeneratedClassEnumInformation::keyToValue(const QStringRef &key, bool *ok) const
{
    if (ok)
        *ok = false;
    if (!m_enum.isValid())
        return -1;
    const QStringRef bare = key.startsWith(m_prefix) ? key.mid(m_prefix.size()) : key;
    if (bare.isEmpty())
        return -1;
    for (const QPair<QString, int> &entry : m_keys) {
        if (entry.first == bare) {
            if (ok)
                *ok = true;
            return entry.second;
        }
    }
    // A key under another scope ("Class::Key") is the enumeration's own to accept or refuse.
    if (!bare.contains(QLatin1Char(':')))
        return -1;
    return m_enum.keyToValue(bare.toLatin1().constData(), ok);
}

bool CGeneratedClassEnumInformation::isFlag() const
{
    return m_enum.isFlag();
}
