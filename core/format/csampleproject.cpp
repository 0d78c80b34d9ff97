#include "csampleproject.h"

#include "cblock.h"
#include "cblockgroup.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cscriptadaptor.h"
#include "cscriptentry.h"
#include "cstyle.h"
#include "cstylefont.h"

#include <QMetaEnum>

namespace {
CBlock *addBlock(CBase *parent, CBlock::DelegateEnum kind, const QString &title, const QRectF &rect)
{
    const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
    auto *block = qobject_cast<CBlock *>(parent->createChild(CEnums::Block, key));
    if (!block)
        return nullptr;
    block->setTitle(title);
    block->setGeometry(rect);
    return block;
}

// When the source block is clicked, move the target page's first block.
CScriptEntry clickRule(const CBase *source, const CBase *target)
{
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(source->type(), CEnums::BaseSubObject, source->id()));
    rule.setTarget(CScriptObject(target->type(), CEnums::BaseSubObject, target->id()));
    CScriptMethod event(QStringLiteral("eventItemClicked"), {}, CScriptMethod::NotAnimated);
    event.objectSpecRef() = CScriptObjectSpec(source->type(), CEnums::BaseSubObject);
    rule.setEvent(event);
    // A connection's arguments are the action's own followed by the three of its condition (none here).
    const QString condition = QStringLiteral("QString");
    CScriptMethod action(QStringLiteral("doActionSetPosition"),
                         {QStringLiteral("double"), QStringLiteral("double"), condition, condition, condition},
                         CScriptMethod::NotAnimated);
    action.objectSpecRef() = CScriptObjectSpec(target->type(), CEnums::BaseSubObject);
    rule.setAction(action);
    rule.setConstArgument(0, 0.1);
    rule.setConstArgument(1, 0.2);
    rule.setDelay(250);
    return rule;
}
}

void CSampleProject::build(CMagazine *magazine)
{
    magazine->setTitle(QStringLiteral("Kestrova sample"));

    // The first page is the master page, drawn under every page: empty, so "Cover" is the first page shown.
    magazine->createPage()->setTitle(QStringLiteral("Master"));

    CPage *cover = magazine->createPage();
    cover->setTitle(QStringLiteral("Cover"));
    cover->style()->setPageBackgroundColorStr(QStringLiteral("#20303a"));
    CBlock *heading = addBlock(cover, CBlock::Article, QStringLiteral("Heading"), QRectF(0.1, 0.1, 0.8, 0.2));
    if (heading) {
        heading->style()->font()->setFamilyStr(QStringLiteral("DejaVu Sans"));
        heading->style()->font()->setSizeStr(QStringLiteral("48"));
        heading->style()->setPageItemOpacityStr(QStringLiteral("0.9"));
        heading->setAnchorTop(true);
    }
    CBlock *pictures = addBlock(cover, CBlock::Gallery, QStringLiteral("Pictures"), QRectF(0.1, 0.35, 0.8, 0.5));
    if (pictures)
        pictures->style()->setPageItemBackgroundColorStr(QStringLiteral("#e0a030"));

    CPage *details = magazine->createPage();
    details->setTitle(QStringLiteral("Details"));
    auto *group = qobject_cast<CBlockGroup *>(details->createChild(CEnums::BlockGroup, QString()));
    if (group) {
        group->setTitle(QStringLiteral("Media"));
        group->setGeometry(QRectF(0.05, 0.05, 0.9, 0.6));
        group->style()->setPageItemBorderColorStr(QStringLiteral("#2080c0"));
        group->style()->setPageItemBorderWidthStr(QStringLiteral("8"));
        addBlock(group, CBlock::Video, QStringLiteral("Clip"), QRectF(0, 0, 0.5, 1));
        addBlock(group, CBlock::Table, QStringLiteral("List"), QRectF(0.5, 0, 0.5, 1));
    }
    CBlock *button = addBlock(details, CBlock::Controls, QStringLiteral("Next"), QRectF(0.7, 0.8, 0.2, 0.1));
    addBlock(details, CBlock::VarString, QStringLiteral("Name"), QRectF(0, 0, 0.1, 0.1));

    CPage *notes = details->createPage();
    notes->setTitle(QStringLiteral("Notes"));
    addBlock(notes, CBlock::Article, QStringLiteral("Text"), QRectF(0.1, 0.1, 0.8, 0.8));

    if (button && heading)
        button->scriptAdaptor()->setEntries({clickRule(button, heading)});
}
