// The editor's script catalogue service: the actions, events and properties a visual-script rule can use on
// an object of a given object kind, built from the catalogue tables (the property lists once per object kind
// and language). A QObject only for its translation context "CIntrospection"; every operation is static and
// the class is never instantiated.
#pragma once

#include "cintrospectionproperty.h"
#include "rules/cscriptmethod.h"

#include <QObject>
#include <QVector>

class CBase;
class QPixmap;
class QSize;

class CIntrospection : public QObject
{
    Q_OBJECT

public:
    // The marks drawn beside an object's tree icon, as bit flags.
    enum ExtraBaseIcon { None = 0, Script = 1, UserQml = 2 };
    Q_ENUM(ExtraBaseIcon)

    CIntrospection() = delete;

    // The entries of every actions section that fits the given object kind, in catalogue order; empty when
    // none fits.
    static QVector<CScriptMethod> methodInfos(const CScriptObjectSpec &kind);
    // A copy of the first action of the given kind's catalogue named name (exact, case-sensitive); the
    // default method (invalid object kind, empty name) when there is none.
    static CScriptMethod methodInfo(const CScriptObjectSpec &kind, const QString &name);
    // The same two for the events catalogue.
    static QVector<CScriptMethod> eventInfos(const CScriptObjectSpec &kind);
    static CScriptMethod eventInfo(const CScriptObjectSpec &kind, const QString &name);
    // The entries of every properties section that fits the given object kind, in catalogue order; the
    // identity section (id, title, userQml) only for page and block requests.
    static QVector<CIntrospectionProperty> propertyInfos(const CScriptObjectSpec &kind);
    // A copy of the first property of the given kind's catalogue named name (exact, case-sensitive); the
    // default record (default object kind, empty texts) when there is none.
    static CIntrospectionProperty propertyInfo(const CScriptObjectSpec &kind, const QString &name);
    // That property's title (empty when there is none) and whether the kind has it, without the copy.
    static QString propertyTitle(const CScriptObjectSpec &kind, const QString &name);
    static bool hasProperty(const CScriptObjectSpec &kind, const QString &name);

    // The object kind that selects an object's catalogue entries: the project, a page and a group their type
    // with sub-type -1, a block its widget kind, each with no sub-object; anything else (null too) the
    // default.
    static CScriptObjectSpec objectSpec(const CBase *base);
    // propertyInfos of the object's kind.
    static QVector<CIntrospectionProperty> baseProperties(const CBase *base);

    // The object's name for the user in a form: 0 heading ("3. Intro (Gallery)"), 1 in a sentence
    // ("item #3 (Intro)"), 2 its title; empty for no object; "Unknown" and the id for what has no name.
    static QString baseDisplayName(const CBase *base, int form);
    // The resource path of an object's tree icon (":/resources/designer/..."); empty for anything but the
    // project, a page, a group and a block. The master page keeps its icon when it is the current page.
    static QString baseIconPath(const CBase *base);
    // ExtraBaseIcon flags of a (non-null) object: Script when it has script rules, UserQml when it has
    // user QML code; always None for the project.
    static int extraBaseIcons(const CBase *base);
    // The icons below are drawn by the editor (src/editor/scripts), which links the widget libraries.
    // The object's icon with its marks (none for a square size), kept in the global pixmap cache under
    // "<path>+<flags>-<width>x<height>"; null when the object has no icon.
    static QPixmap baseIcon(const CBase *base, const QSize &size, int margin);
    // baseIcon at 16 x 16 with margin 1.
    static QPixmap baseSmallIcon(const CBase *base);
    // The icon at the right end of a canvas of the size plus the margin all round, the marks at the left.
    static QPixmap composeBaseIcon(const QString &path, const QSize &size, int margin, int flags);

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
    // The names of the argument kinds, indexed by CScriptArgument::Type: "Invalid", "Event", "Const",
    // "Property", "Script code", "Animation", translated.
    static QStringList argumentTypeNames();
};
