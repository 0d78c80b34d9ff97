#include "styles/cstylefont.h"

#include "utilities/cenginecontext.h"
#include "properties/cobjectpropertyselector.h"
#include "properties/cpropertyvalue.h"
#include "styles/cstyle.h"
#include "styles/cstyleowner.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>

// Its debug lines come once per object in a load, so they are off unless QT_LOGGING_RULES turns them on.
Q_LOGGING_CATEGORY(lcStyleFont, "core.style.font", QtInfoMsg)

namespace {
const QLatin1String displayFamily("Kestrova");
const QLatin1String displaySerifFamily("Kestrova Serif");
const int serifSystemFont = CEngineContext::SystemFontParagraphSerif;
}

const QLatin1String &CStyleFont::inheritedValue = CStyle::inheritedValue;
CStyleFont *CStyleFont::m_firstInstance = nullptr;
CStyleFont *CStyleFont::m_lastInstance = nullptr;

CStyleFont::CStyleFont(int role, CStyle *style)
    : CInheritingGeneratedClass(style)
    , m_style(style)
    , m_role(role)
{
    registerPropertyEnums();
    init();
    m_ready = true;
}

CStyleFont::CStyleFont(QObject *parent)
    : CInheritingGeneratedClass(parent)
    , m_role(CStyle::FontBody)
{
    init();
    m_ready = true;
}

CStyleFont::~CStyleFont()
{
    (m_previousInstance ? m_previousInstance->m_nextInstance : m_firstInstance) = m_nextInstance;
    (m_nextInstance ? m_nextInstance->m_previousInstance : m_lastInstance) = m_previousInstance;
}

void CStyleFont::init()
{
    // The copy slots take const pointers; naming them as an alias of CStyleFont* lets QML and
    // queued calls pass fonts to them.
    static const int constPointerType = qRegisterMetaType<CStyleFont *>("const CStyleFont*");
    Q_UNUSED(constPointerType)
    // Both values start "Inherited" whatever the selector says (see CStyle's constructor).
    initPropertyDefaults();
    privateConnectQFont();
    privateUpdateQFont(); // does nothing yet: the font is not ready
    // Every font, a style's or one made from QML, returns to its design values when scripts end.
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CStyleFont::whenPropertySelectorTypeChanged);
    m_previousInstance = m_lastInstance;
    (m_lastInstance ? m_lastInstance->m_nextInstance : m_firstInstance) = this;
    m_lastInstance = this;
}

QLatin1String CStyleFont::boolToString(bool value)
{
    return value ? QLatin1String("true") : QLatin1String("false");
}

QStringList CStyleFont::getUsedFamilies()
{
    QStringList result;
    for (const CStyleFont *font = m_firstInstance; font; font = font->m_nextInstance) {
        const QString family = font->familyValue();
        if (family.isEmpty() || family == inheritedValue || result.contains(family))
            continue;
        result.append(family);
    }
    return result;
}

const CStyleFont *CStyleFont::parentFont() const
{
    const CStyle *parentStyle = m_style ? m_style->parentStyle() : nullptr;
    return parentStyle ? parentStyle->font(m_role) : nullptr;
}

void CStyleFont::updateParentConnections()
{
    // Each parent font is connected once.
    const CStyleFont *parent = parentFont();
    if (!parent || signalParent() == parent)
        return;
    connectParentSignals(parent);
}

void CStyleFont::disconnectParentConnections()
{
    disconnectParentSignals();
}

void CStyleFont::updateSystemColors()
{
    emitSystemColorChanges();
}

void CStyleFont::updateInheritedProperties(const InheritedValues &before)
{
    privateUpdateQFont();
    // The QFont already holds the inherited values, so announcing them rebuilds it no more; a
    // change made to this font while they are announced rebuilds it once afterwards.
    {
        const QScopedValueRollback<bool> announcing(m_announcingInherited, true);
        m_changedWhileAnnouncing = false;
        emitInheritedChanges(before);
    }
    if (m_changedWhileAnnouncing)
        privateUpdateQFont();
}

void CStyleFont::reset()
{
    resetValuesToInherited();
}

void CStyleFont::copy(const CStyleFont *sourceStyle, bool keepInherited)
{
    if (!sourceStyle) {
        reset();
        return;
    }
    if (sourceStyle == this)
        return;
    copyValuesFrom(sourceStyle, keepInherited);
}

void CStyleFont::setActualFontColor(const QString &newValue)
{
    setProperty(2, newValue);
    if (m_color == newValue)
        return;
    m_color = newValue;
    emit colorChanged(newValue);
}

void CStyleFont::notifyOwnerOfChange()
{
    if (m_announcingInherited)
        m_changedWhileAnnouncing = true;
    if (m_ready && m_style)
        CStyleOwner::notifyChanged(m_style->parent(), CStyleOwner::OnlyValidForStyle);
}

void CStyleFont::privateConnectQFont()
{
    // The font's own rows rebuild it through their generated notify functions (a new system text
    // style applies at once rather than at the next other change); the platform comes from the style.
    if (m_style)
        connect(m_style, &CStyle::currentOsChanged, this, &CStyleFont::privateUpdateQFont);
}

void CStyleFont::applyFamily(const QString &family)
{
    if (!family.startsWith(displayFamily)) {
        m_qFont.setFamily(family);
    } else if (family == displayFamily) {
        m_qFont.setFamily(CEngineContext::displayFont());
        qCDebug(lcStyleFont) << "privateUpdateQFont: Replace font Kestrova with:" << m_qFont.family();
    } else if (family == displaySerifFamily) {
        m_qFont.setFamily(CEngineContext::displayFontSerif());
        qCDebug(lcStyleFont) << "privateUpdateQFont: Replace font Kestrova Serif with:" << m_qFont.family();
    }
    // Any other text beginning with the placeholder leaves the family as it was.
}

// Applies a system text style (1 to 8) to the QFont and writes its preset back into the values.
// Answers the pixel size to use.
int CStyleFont::applySystemFont(int systemFont)
{
    const QStringList preset = CEngineContext::systemFont(systemFont);
    const int size = CPropertyValue::toInt(preset.value(0));
    const int weight = CPropertyValue::toInt(preset.value(1));
    const bool serif = systemFont == serifSystemFont;
    m_qFont.setWeight(qBound(0, weight, 99));
    m_qFont.setFamily(serif ? CEngineContext::displayFontSerif() : CEngineContext::displayFont());
    m_busy = true;
    setSizeStr(QString::number(size));
    setFamilyStr(serif ? displaySerifFamily : displayFamily);
    setWeightStr(QString::number(weight));
    setColorStr(preset.value(2));
    m_busy = false;
    return size;
}

void CStyleFont::privateUpdateQFont()
{
    if (!m_ready || m_busy || m_announcingInherited)
        return;
    // The family applies at once: a family text that only begins with the placeholder keeps the
    // family of the moment before.
    applyFamily(family());
    const int systemFont = activeSystemFont();
    if (systemFont == CEngineContext::SystemFontNone) {
        m_qFontStale = true;
    } else {
        // A system text style writes its preset into the values now, as it always did.
        m_qFontStale = false;
        applySharedQFontValues(applySystemFont(systemFont));
    }
    emit qFontChanged();
}

QFont CStyleFont::qFont() const
{
    if (m_qFontStale)
        buildPlainQFont();
    return m_qFont;
}

// The system text style in force (1 to 8), or none for any other number.
int CStyleFont::activeSystemFont() const
{
    const int systemFont = CPropertyValue::toInt(systemFontStr());
    if (systemFont < 0 || systemFont >= CEngineContext::SystemFontStyleCount)
        return CEngineContext::SystemFontNone; // no preset for other numbers
    return systemFont;
}

void CStyleFont::buildPlainQFont() const
{
    m_qFontStale = false;
    m_qFont.setWeight(qBound(0, CPropertyValue::toInt(weightStr()), 99));
    applySharedQFontValues(CPropertyValue::toInt(sizeStr()));
}

void CStyleFont::applySharedQFontValues(int pixelSize) const
{
    m_qFont.setPixelSize(qMax(1, pixelSize));
    m_qFont.setStyle(stringToBool(italicStr()) ? QFont::StyleItalic : QFont::StyleNormal);
    m_qFont.setLetterSpacing(QFont::AbsoluteSpacing, CPropertyValue::toDouble(letterspacingStr()));
    const int capitalization = CPropertyValue::toInt(capitalizationStr());
    m_qFont.setCapitalization(capitalization >= QFont::MixedCase && capitalization <= QFont::Capitalize
                                  ? QFont::Capitalization(capitalization)
                                  : QFont::MixedCase);
    m_qFont.setUnderline(stringToBool(underlineStr()));
}
