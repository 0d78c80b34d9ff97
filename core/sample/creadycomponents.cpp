/*
 * Builds small projects in code: a navigation master page with a top bar, a bottom bar, both or
 * neither, and a page with a caption. Each build titles the given magazine, creates a page and
 * then adds blocks to it; a bar is a block group with ready blocks inside and a rule tied to the
 * page. The table of file names is keyed by the same two flags that choose the bars, but no file
 * is written here.
 */
#include "creadycomponents.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "styles/cstyle.h"

#include <QRectF>

namespace {
CBlock *addReadyBlock(CBase *parent, const QString &kind, const QString &title, const QRectF &rect)
{
    // Gives null when the child is not created or is not a CBlock, so callers check the result
    // before using it.
    auto *block = qobject_cast<CBlock *>(parent->createChild(CEnums::Block, kind));
    if (!block)
        return nullptr;
    block->setTitle(title);
    block->setGeometry(rect);
    return block;
}

// When the page is entered, the bar takes its place at y on it.
CScriptEntry placeOnEntry(const CPage *page, const CBase *bar, double y)
{
    CScriptEntry rule(CScriptEntry::Connection);
    // The rule refers to the page and the bar by type and id, so both must exist before it is
    // built.
    rule.setSource(CScriptObject(page->type(), CEnums::BaseSubObject, page->id()));
    rule.setTarget(CScriptObject(bar->type(), CEnums::BaseSubObject, bar->id()));
    CScriptMethod event(QStringLiteral("eventEntered"), {}, CScriptMethod::NotAnimated);
    event.objectSpecRef() = CScriptObjectSpec(page->type(), CEnums::BaseSubObject);
    rule.setEvent(event);
    // A connection's arguments are the action's own followed by the three of its condition (none here).
    const QString condition = QStringLiteral("QString");
    // Parameters 0 and 1 are the position and 2 to 4 belong to the condition; the constants set
    // below fill only the first two.
    CScriptMethod action(QStringLiteral("actionSetPosition"),
                         {QStringLiteral("double"), QStringLiteral("double"), condition, condition, condition},
                         CScriptMethod::NotAnimated);
    action.objectSpecRef() = CScriptObjectSpec(bar->type(), CEnums::BaseSubObject);
    rule.setAction(action);
    rule.setConstArgument(0, 0.0);
    rule.setConstArgument(1, y);
    return rule;
}

CBlockGroup *addBar(CPage *page, const QString &title, double y)
{
    auto *bar = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
    if (!bar)
        return nullptr;
    bar->setTitle(title);
    bar->setGeometry(QRectF(0, y, 1, 0.08));
    bar->style()->setPageItemBackgroundColorStr(QStringLiteral("#303030"));
    // The rule is kept on the bar, though its source is the page, and gets the same y as the
    // geometry above, so entering the page puts the bar back where it was built.
    bar->scriptAdaptor()->addEntry(placeOnEntry(page, bar, y));
    return bar;
}

void addTopBar(CPage *page)
{
    CBlockGroup *bar = addBar(page, QStringLiteral("Top bar"), 0);
    if (!bar)
        return;
    // Sizes are fractions of the bar: the title spans 0.2 to 0.8 of its width, and the button
    // takes the 0.2 to its left.
    addReadyBlock(bar, QStringLiteral("Article"), QStringLiteral("Title"), QRectF(0.2, 0, 0.6, 1));
    CBlock *back = addReadyBlock(bar, QStringLiteral("Controls"), QStringLiteral("Back"), QRectF(0, 0, 0.2, 1));
    // The block is tested before its delegate is asked for, as addReadyBlock can return null.
    if (auto *control = back ? qobject_cast<CControlsDelegate *>(back->delegate()) : nullptr) {
        control->setControlType(CEnums::Button);
        control->setLabel(QStringLiteral("Back"));
    }
}

void addBottomBar(CPage *page)
{
    // With the bar height of 0.08, a top at 0.92 ends the bar exactly at 1, the page's lower edge.
    if (CBlockGroup *bar = addBar(page, QStringLiteral("Bottom bar"), 0.92))
        addReadyBlock(bar, QStringLiteral("Article"), QStringLiteral("Status"), QRectF(0, 0, 1, 1));
}
}

const QVector<CReadyComponents::Compatibility> &CReadyComponents::compatibility()
{
    // Built once, on the first call, so the returned reference stays valid for later callers. The
    // four rows cover each combination of the two flags once.
    static const QVector<Compatibility> table = {
        {QStringLiteral("bars.okc"), true, true},
        {QStringLiteral("topbar.okc"), true, false},
        {QStringLiteral("bottombar.okc"), false, true},
        {QStringLiteral("nobars.okc"), false, false},
    };
    return table;
}

QString CReadyComponents::compatibilityFileName(bool topBar, bool bottomBar)
{
    // For a top bar alone, the first row fails on bottomBar and the second matches, giving
    // topbar.okc.
    for (const Compatibility &entry : compatibility()) {
        if (entry.topBar == topBar && entry.bottomBar == bottomBar)
            return entry.fileName;
    }
    return QString();
}

void CReadyComponents::buildCompatibility(CMagazine *magazine, bool topBar, bool bottomBar)
{
    magazine->setTitle(QStringLiteral("Navigation"));
    CPage *master = magazine->createPage();
    master->setTitle(QStringLiteral("Navigation"));
    // With both flags false the page stays empty, which is the nobars.okc case.
    if (topBar)
        addTopBar(master);
    if (bottomBar)
        addBottomBar(master);
}

QString CReadyComponents::componentFileName()
{
    return QStringLiteral("caption.okc");
}

void CReadyComponents::buildComponent(CMagazine *magazine)
{
    magazine->setTitle(QStringLiteral("Caption"));
    CPage *page = magazine->createPage();
    page->setTitle(QStringLiteral("Caption"));
    if (CBlock *caption = addReadyBlock(page, QStringLiteral("Article"), QStringLiteral("Caption"),
                                   QRectF(0.1, 0.8, 0.8, 0.1)))
        caption->style()->setPageItemBackgroundColorStr(QStringLiteral("#f0e0a0"));
}
