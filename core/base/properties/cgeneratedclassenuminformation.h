// Which enumeration a numbered property's integer value belongs to, for key text in documents.
#pragma once

#include "coreglobal.h"

#include <QByteArray>
#include <QMetaEnum>
#include <QPair>
#include <QString>
#include <QVector>

class CORE_EXPORT CGeneratedClassEnumInformation
{
public:
    static const QLatin1String nsSeparator;

    CGeneratedClassEnumInformation(const QMetaObject *metaObject, const QByteArray &enumName);

    QString nameSpacePrefix() const;
    QString valueToKey(int value) const;
    // Accepts the key with or without the prefix; -1 and *ok == false when no key matches.
    int keyToValue(const QString &key, bool *ok) const;
    int keyToValue(const QStringRef &key, bool *ok) const;
    // True when the enumeration is declared as a flags type (its values combine bits).
    bool isFlag() const;

    const QMetaObject *metaObject() const { return m_metaObject; }
    QByteArray enumName() const { return m_enumName; }
    QByteArray className() const { return m_className; }

private:
    const QMetaObject *m_metaObject = nullptr;
    QByteArray m_enumName;
    QByteArray m_className;
    // Looked up once: descriptions are shared and live as long as their class.
    QMetaEnum m_enum;
    QString m_prefix;
    // The keys as text with their values, in declaration order (documents name them as text).
    QVector<QPair<QString, int>> m_keys;
};
