/*
 * Translates between an enum's values and key names through the meta-object of a class. Only the
 * names and the meta-object pointer are kept, and each conversion finds the enum anew; a null
 * meta-object or unknown enum gives an invalid QMetaEnum, which the callers test for.
 */
#include "cgeneratedclassenuminformation.h"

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
{
}

QString CGeneratedClassEnumInformation::nameSpacePrefix() const
{
    return QString::fromUtf8(m_className) + nsSeparator;
}

QString CGeneratedClassEnumInformation::valueToKey(int value) const
{
    const QMetaEnum e = findEnum(m_metaObject, m_enumName);
    if (!e.isValid())
        return QString();
    return QString::fromLatin1(e.valueToKey(value));
}

int CGeneratedClassEnumInformation::keyToValue(const QString &key, bool *ok) const
{
    // Cleared first, because the early returns below never reach the call that sets it.
    if (ok)
        *ok = false;
    const QMetaEnum e = findEnum(m_metaObject, m_enumName);
    if (!e.isValid())
        return -1;
    QString bare = key;
    const QString prefix = nameSpacePrefix();
    // Accepts qualified and bare keys: for class CBlock, "CBlock::Video" and "Video" both look up
    // "Video". The prefix alone leaves nothing and gives -1.
    if (bare.startsWith(prefix))
        bare = bare.mid(prefix.size());
    if (bare.isEmpty())
        return -1;
    return e.keyToValue(bare.toLatin1().constData(), ok);
}

bool CGeneratedClassEnumInformation::isFlag() const
{
    return findEnum(m_metaObject, m_enumName).isFlag();
}
