// The look of a page, block or group: text-backed values that may be "Inherited" from a parent style.
#pragma once

#include "cenums.h"
#include "cgeneratedclass.h"

#include <QPointer>

class CORE_EXPORT CStyle : public CGeneratedClass
{
    Q_OBJECT

public:
    static const QLatin1String inheritedValue;

    explicit CStyle(CEnums::ObjectType type = CEnums::InvalidObject, QObject *parent = nullptr);

    void setBaseType(CEnums::ObjectType type);
    CEnums::ObjectType itemType() const { return m_itemType; }
    CStyle *parentStyle() const { return m_parentStyle.data(); }
    void setParentStyle(CStyle *parentStyle);

public slots:
    void copy(const CStyle *sourceStyle, bool keepInherited);
    void copy(const CStyle *sourceStyle) { copy(sourceStyle, false); }

private:
    CEnums::ObjectType m_itemType = CEnums::InvalidObject;
    QPointer<CStyle> m_parentStyle;
};
