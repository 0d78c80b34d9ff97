// The editor's script catalogue service: the actions, events and properties a visual-script rule can use on
// an object of a given object kind, built anew from the catalogue tables on every call (nothing is cached). A
// QObject only for its translation context "CIntrospection"; every operation is static and the class is never
// instantiated.
#pragma once

#include "cintrospectionproperty.h"
#include "cscriptmethod.h"

#include <QObject>
#include <QVector>

class CBase;

class CIntrospection : public QObject
{
    Q_OBJECT

public:
    CIntrospection() = delete;

    // The entries of every actions section that fits the given object kind, in catalogue order; empty when
    // none fits.
    static QVector<CScriptMethod> methodInfos(const CScriptObjectSpec &spec);
    // A copy of the first action of the given kind's catalogue named name (exact, case-sensitive); the
    // default method (invalid object kind, empty name) when there is none.
    static CScriptMethod methodInfo(const CScriptObjectSpec &spec, const QString &name);
    // The same two for the events catalogue.
    static QVector<CScriptMethod> eventInfos(const CScriptObjectSpec &spec);
    static CScriptMethod eventInfo(const CScriptObjectSpec &spec, const QString &name);
    // The entries of every properties section that fits the given object kind, in catalogue order; the
    // identity section (id, title, userQml) only for page and block requests.
    static QVector<CIntrospectionProperty> propertyInfos(const CScriptObjectSpec &spec);
    // A copy of the first property of the given kind's catalogue named name (exact, case-sensitive); the
    // default record (default object kind, empty texts) when there is none.
    static CIntrospectionProperty propertyInfo(const CScriptObjectSpec &spec, const QString &name);

    // The object kind that selects an object's catalogue entries: the project, a page and a group their type
    // with sub-type -1, a block its widget kind, each with no sub-object; anything else (null too) the
    // default.
    static CScriptObjectSpec objectSpec(const CBase *base);
    // propertyInfos of the object's kind.
    static QVector<CIntrospectionProperty> baseProperties(const CBase *base);

    // A value as texts show it: "true" and "false" as the translated "on" and "off"; a text longer than 64
    // characters as its first 61 and "...".
    static QString valueDisplayText(const QString &value);

    // "setProperty", shared.
    static QString setPropertyName();
    // "setProperty" and the sub-object as four digits ("setProperty0002" for the style).
    static QString propertyKeyPrefix(int subObject);
    // "Top", "Bottom", "Left", "Right", translated with disambiguation "Alignment".
    static QStringList alignmentNames();
    // The 17 animation easing names, translated with disambiguation "Easing types", and their
    // QEasingCurve::Type values in the same order.
    static QStringList easingTypeNames();
    static QVariantList easingTypeValues();
    // The value names of an enumeration type: alignmentNames for exactly "Qt::Alignment", else none.
    static QStringList enumValueNames(const QString &typeName);
};
