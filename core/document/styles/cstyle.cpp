#include "styles/cstyle.h"

#include "properties/cobjectpropertyselector.h"
#include "styles/cstyleowner.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStyle, "core.style")

const QLatin1String CStyle::inheritedValue("Inherited");

CStyle::CStyle(CEnums::ObjectType type, QObject *parent)
    : CInheritingGeneratedClass(parent)
    , m_itemType(type)
{
    // Made here, not in the initialiser list: the font connects to this style's signals, which
    // needs every member of the style constructed.
    m_bodyFont = new CStyleFont(FontBody, this);
    // The copy slots take const pointers; naming them as an alias of CStyle* lets QML and queued
    // calls pass styles to them.
    static const int constPointerType = qRegisterMetaType<CStyle *>("const CStyle*");
    Q_UNUSED(constPointerType)
    plugObject(m_bodyFont, QStringLiteral("style-font-block-body"));
    registerPropertyEnums();
    // Both values start "Inherited" whatever the selector says, so a style made while scripts run
    // still inherits after the return to design values.
    initPropertyDefaults();
    m_constructionFinished = true;
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CStyle::whenPropertySelectorTypeChanged);
}

CStyle::~CStyle() = default;

CStyleFont *CStyle::font(int role) const
{
    return role == FontBody ? m_bodyFont : nullptr;
}

QLatin1String CStyle::boolToString(bool value)
{
    return value ? QLatin1String("true") : QLatin1String("false");
}

bool CStyle::wouldCloseCycle(const CStyle *candidate) const
{
    for (const CStyle *s = candidate; s; s = s->parentStyle()) {
        if (s == this)
            return true;
    }
    return false;
}

void CStyle::setParentStyle(CStyle *parentStyle)
{
    if (parentStyle == m_parentStyle.data())
        return;
    if (wouldCloseCycle(parentStyle)) {
        qCWarning(lcStyle) << "setParentStyle: refused, the style would become its own ancestor";
        return;
    }
    // Listeners hear a row only when the value it resolves to changes, not at every new parent.
    const InheritedValues before = inheritedValues();
    const CStyleFont::InheritedValues fontBefore = m_bodyFont->inheritedValues();
    if (m_parentStyle)
        disconnectParentConnections();
    m_parentStyle = parentStyle;
    updateParentConnections();
    m_bodyFont->updateInheritedProperties(fontBefore);
    emitInheritedChanges(before);
}

void CStyle::disconnectParentConnections()
{
    m_bodyFont->disconnectParentConnections();
    disconnectParentSignals();
}

void CStyle::updateParentConnections()
{
    m_bodyFont->updateParentConnections();
    // Each parent is connected once.
    if (!m_parentStyle || signalParent() == m_parentStyle)
        return;
    connectParentSignals(m_parentStyle.data());
}

void CStyle::updateSystemColors()
{
    emitSystemColorChanges();
}

void CStyle::reset()
{
    m_bodyFont->reset();
    resetValuesToInherited();
}

void CStyle::copy(const CStyle *sourceStyle, bool keepInherited)
{
    if (!sourceStyle) {
        reset();
        return;
    }
    if (sourceStyle == this)
        return;
    m_bodyFont->copy(sourceStyle->bodyFont(), keepInherited);
    copyValuesFrom(sourceStyle, keepInherited);
}

QStringList CStyle::files()
{
    QStringList result = {pageItemBackgroundMediaValue(), pageItemMaskMediaValue(), pageItemOverlayMediaValue(),
                          pageItemEffectMediaStr(), pageBackgroundMediaValue(), pageOverlayMediaValue()};
    result.removeAll(inheritedValue);
    result.removeAll(QString());
    return result;
}

void CStyle::notifyOwnerOfChange()
{
    if (m_constructionFinished)
        CStyleOwner::notifyChanged(parent(), CStyleOwner::OnlyValidForStyle);
}
