#include "cstylepropertycommand.h"

#include "cintrospection.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"

#include <QCoreApplication>

namespace {
// Style rows pageItemBackgroundMedia (9) to pageItemEffectTranslucent (29) mark a page item styled.
bool marksStyled(int index)
{
    return index > 8 && index < 30;
}

CScriptObjectSpec styleSpec()
{
    return CScriptObjectSpec(CEnums::AnyObject, CEnums::StyleSubObject);
}
}

CStylePropertyCommand::CStylePropertyCommand(const QStringList &paths, QUndoCommand *parent)
    : CAbstractGeneratedClassCommand(paths, CommandId::StyleProperty, parent)
{
    updateText();
}

CStylePropertyCommand::CStylePropertyCommand(CStyle *style, QUndoCommand *parent)
    : CAbstractGeneratedClassCommand(QStringList{QString()}, CommandId::StyleProperty, parent)
    , m_styleObject(style)
    , m_bound(true)
{
    updateText();
}

void CStylePropertyCommand::updateText()
{
    if (paths().isEmpty() || propertyIndex() < 0 || !firstObject()) {
        setText(QCoreApplication::translate("CStylePropertyCommand", "Change item style"));
        return;
    }
    markStyledItems();
    setText(titledValueText(styleSpec()));
}

void CStylePropertyCommand::markStyledItems() const
{
    if (!marksStyled(propertyIndex()) || !CProject::instance())
        return;
    for (const QString &path : paths()) {
        if (auto *item = qobject_cast<CPageItem *>(CProject::instance()->baseByPath(path)))
            item->setIsStyled(true);
    }
}

bool CStylePropertyCommand::isMergeable() const
{
    return firstObject() && (isColorEntry(styleSpec()) || isNumeric());
}

CAbstractGeneratedClass *CStylePropertyCommand::objectByPath(const QString &path) const
{
    if (m_bound)
        return path.isEmpty() ? m_styleObject.data() : nullptr;
    CBase *base = CProject::instance() ? CProject::instance()->baseByPath(path) : nullptr;
    return base ? base->style() : nullptr;
}

bool CStylePropertyCommand::sameTargets(const CAbstractGeneratedClassCommand *other) const
{
    const auto *command = static_cast<const CStylePropertyCommand *>(other);
    return command->m_bound == m_bound && command->m_styleObject == m_styleObject;
}
