#include "cstylefontpropertycommand.h"

#include "tree/cbase.h"
#include "cintrospection.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"

namespace {
// The font's family and colour merge like colour rows.
constexpr int familyIndex = 0;
constexpr int colorIndex = 2;
}

CStyleFontPropertyCommand::CStyleFontPropertyCommand(const QStringList &paths, int fontIndex,
                                                     QUndoCommand *parent)
    : CAbstractGeneratedClassCommand(paths, CommandId::StyleFontProperty, parent)
    , m_fontIndex(fontIndex)
{
    updateText();
}

void CStyleFontPropertyCommand::updateText()
{
    // Joined, not formatted: the text is made at every push. A command without a property yet has no
    // title to look up.
    const QString name = CStyleFont::staticPropertyName(propertyIndex());
    const QString title = name.isEmpty() ? QString()
                                         : CIntrospection::propertyTitle(
                                             CScriptObjectSpec(CEnums::AnyObject, CEnums::StyleFontSubObject),
                                             name);
    setText(title + QLatin1String(": ") + newValue());
}

bool CStyleFontPropertyCommand::isMergeable() const
{
    if (!firstObject())
        return false;
    return propertyIndex() == familyIndex || propertyIndex() == colorIndex || isNumeric();
}

CAbstractGeneratedClass *CStyleFontPropertyCommand::objectByPath(const QString &path) const
{
    CBase *base = CProject::instance() ? CProject::instance()->baseByPath(path) : nullptr;
    CStyle *style = base ? base->style() : nullptr;
    return style ? style->font(m_fontIndex) : nullptr;
}

bool CStyleFontPropertyCommand::sameTargets(const CAbstractGeneratedClassCommand *other) const
{
    return static_cast<const CStyleFontPropertyCommand *>(other)->m_fontIndex == m_fontIndex;
}
