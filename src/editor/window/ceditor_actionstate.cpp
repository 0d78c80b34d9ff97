// The main window's content tree menu and the states of its editing actions: the menu shown at the
// pointer, the entries and form actions enabled for the current object and the selection, and the number
// of script rules that concern the current object, shown on the actions button.
#include "ceditor.h"

#include "ccontentcontroller.h"
#include "ccontenttreemenu.h"
#include "ccontenttreeview.h"
#include "ceditoreventsfilter.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "ui_ceditor.h"

#include <QSet>

namespace {
void setEnabledTogether(bool enabled, std::initializer_list<QAction *> actions)
{
    for (QAction *action : actions)
        action->setEnabled(enabled);
}

// Tells whether objects lie in the tree below a root. An object taken out of its container keeps its
// parent, so each level is checked from the parent's side; each parent's children are read once and
// each object climbed once, however many objects are asked about.
class TreeMembership
{
public:
    explicit TreeMembership(const CBase *root)
        : m_root(root)
    {
    }

    bool contains(const CBase *object)
    {
        QVector<const CBase *> climbed;
        const CBase *node = object;
        bool inside = false;
        while (node != m_root) {
            const auto known = m_known.constFind(node);
            if (known != m_known.cend()) {
                inside = *known;
                break;
            }
            climbed.append(node);
            const CBase *parent = node->parentItem();
            if (!parent || !childrenOf(parent).contains(node))
                break;
            node = parent;
        }
        inside = inside || node == m_root;
        for (const CBase *below : qAsConst(climbed))
            m_known.insert(below, inside);
        return inside;
    }

private:
    const QSet<const CBase *> &childrenOf(const CBase *parent)
    {
        auto found = m_children.find(parent);
        if (found == m_children.end()) {
            QSet<const CBase *> children;
            for (int row = 0; row < parent->childCount(); ++row)
                children.insert(parent->childAt(row));
            found = m_children.insert(parent, children);
        }
        return *found;
    }

    const CBase *m_root;
    QHash<const CBase *, bool> m_known;
    QHash<const CBase *, QSet<const CBase *>> m_children;
};

// The ids of the object and of everything below it, nested pages left out; only the magazine's own for
// the magazine.
QSet<uint> idsWithin(CBase *base)
{
    QSet<uint> ids{base->id()};
    if (qobject_cast<CMagazine *>(base))
        return ids;
    for (const CBase *object : base->allItems(CBase::WithoutPages))
        ids.insert(object->id());
    return ids;
}
}

void CEditor::on_contentsTree_customContextMenuRequested(const QPoint &pos)
{
    const QPoint global = m_ui->contentsTree->viewport()->mapToGlobal(pos);
    m_contentTreeMenu->showFor(global, m_currentBase);
}

// Does nothing: a double click on a row is the tree's own (it opens the page through its signal).
void CEditor::whenDoubleClickOnContentTree(const QModelIndex &)
{
}

void CEditor::updateContentMenuActions()
{
    CContentTreeMenu *menu = m_contentTreeMenu;
    Ui::CEditor *ui = m_ui;
    const CStyle *copiedStyle = m_clipboard.copiedStyle();
    const bool pasteStyle = copiedStyle && copiedStyle->itemType() != CEnums::InvalidObject
                            && !(copiedStyle->itemType() == CEnums::Page && m_currentBlock);
    const bool pasteItem = !m_clipboard.isEmpty() && (m_currentPage || m_currentBlock);
    const bool deleteItem = !isDeletionProtected();
    setEnabledTogether(pasteStyle, {menu->entry(CContentTreeMenu::PasteStyle), ui->actionPaste_style});
    setEnabledTogether(pasteItem, {menu->entry(CContentTreeMenu::PasteItem), ui->actionPaste_into});
    setEnabledTogether(deleteItem, {menu->entry(CContentTreeMenu::DeleteItem), ui->actionDelete});
    // Edit > Copy, Paste and Duplicate follow the selection, wherever it was made (tree or page) and
    // wherever the focus went since, as Delete does.
    const bool copyItems = !CEditorClipboard::selectedObjects(m_project, m_selectedPaths).isEmpty();
    ui->actionCopy->setEnabled(copyItems);
    ui->actionDuplicate->setEnabled(copyItems && m_currentBase && m_currentBase->parentItem());
    ui->actionPaste->setEnabled(pasteItem);

    const bool masterSelected = m_selectedPaths.contains(CContentController::instance()->masterPagePath());
    setEnabledTogether(m_currentPage && !masterSelected,
                       {menu->entry(CContentTreeMenu::OpenPage), ui->actionOpenPage});
    setEnabledTogether(m_currentPage, {menu->entry(CContentTreeMenu::AddGroup), ui->actionAddGroup});
    setEnabledTogether(selectionOnOnePage(),
                       {menu->entry(CContentTreeMenu::GroupBlocks), ui->actionCreateGroupFromSelection});
    if (m_eventsFilter)
        m_eventsFilter->setAlignKeysEnabled(m_masterPageHaveSelectedItem || m_currentPageHaveSelectedItem);

    updateArrangeState();
    const bool pageOrMagazine = !m_currentBase || m_currentBase == m_magazine
                                || m_currentBase->type() == CEnums::Page;
    ui->menuAlign->setEnabled(!pageOrMagazine);
    menu->onPressMenu()->setEnabled(m_currentBlock);
    menu->convertMenu()->setEnabled(m_currentBlock);
    menu->entry(CContentTreeMenu::GroupBlocks)->setEnabled(checkPageItemsParentAndLvl());
    updateConversionEntries();
}

// The project button and the Arrange menu.
void CEditor::updateArrangeState()
{
    Ui::CEditor *ui = m_ui;
    const bool magazineCurrent = m_currentBase == m_magazine;
    ui->pushButtonProject->setChecked(magazineCurrent);
    if (magazineCurrent) {
        ui->menuArrange->setEnabled(false);
        return;
    }
    const bool noPageItems = m_selectedPageItemPaths.isEmpty();
    const bool noPages = m_selectedPagePaths.isEmpty();
    const bool tooFew = noPages && m_selectedBlockGroupPaths.isEmpty() && m_selectedBlockPaths.size() < 2;
    const bool mixed = !noPageItems && !noPages;
    const bool notApplicable = (noPageItems || noPages) && arrangeNotApplicable();
    const bool emptyPage =
        m_selectedPagePaths.size() == 1 && m_currentPage && m_currentPage->blocksCount() == 0;
    ui->menuArrange->setEnabled(!(tooFew || mixed || notApplicable || emptyPage));
}

// With a current block, the entry of its own widget kind is the one that cannot convert it.
void CEditor::updateConversionEntries()
{
    if (!m_currentBlock)
        return;
    for (QAction *entry : m_contentTreeMenu->conversionEntries())
        entry->setEnabled(CContentTreeMenu::conversionKind(entry->text()) != m_currentBlock->delegateType());
}

bool CEditor::arrangeNotApplicable() const
{
    if (m_selectedPagePaths.size() == 1 && m_currentPage && m_currentPage->itemsCount() > 1)
        return false;
    if (m_selectedPageItemPaths.isEmpty() || m_resetInProgress)
        return true;
    int level = -1;
    for (const QString &path : m_selectedPageItemPaths) {
        const auto *item = qobject_cast<const CPageItem *>(m_project->baseByPath(path));
        if (!item)
            continue;
        if (level >= 0 && item->level() != level)
            return true;
        level = item->level();
    }
    return false;
}

void CEditor::reconnectAndUpdateActionsNumber()
{
    if (CBase *base = m_currentBase) {
        if (auto *page = qobject_cast<CPage *>(base)) {
            disconnect(page, &CPage::aggregatedScriptContentChanged, this, &CEditor::updateActionsNumber);
            connect(page, &CPage::aggregatedScriptContentChanged, this, &CEditor::updateActionsNumber);
        } else if (CScriptAdaptor *adaptor = base->scriptAdaptor()) {
            disconnect(adaptor, &CScriptAdaptor::entriesChanged, this, &CEditor::updateActionsNumber);
            connect(adaptor, &CScriptAdaptor::entriesChanged, this, &CEditor::updateActionsNumber);
        }
    }
    updateActionsNumber();
}

void CEditor::updateActionsNumber()
{
    if (m_project->isResetInProgress()) {
        if (!m_actionsNumberPending) {
            m_actionsNumberPending = true;
            QMetaObject::invokeMethod(this, &CEditor::updateActionsNumber, Qt::QueuedConnection);
        }
        return;
    }
    m_actionsNumberPending = false;
    const int count = m_currentBase && !m_currentBase->isGoingDown() ? countRulesOf(m_currentBase) : 0;
    m_ui->buttonOpenActions->setText(count > 0 ? QString::number(count) : QString());
}

// Rules are told apart by their text, so a rule whose two ends both lie inside counts once. Rules of
// other ends never read the same, so only rules of the same two ends are compared (as text).
int CEditor::countRulesOf(CBase *base) const
{
    const QSet<uint> ids = idsWithin(base);
    QHash<QPair<uint, uint>, QVector<CScriptEntry>> byEnds;
    int count = 0;
    const auto countIn = [&](const CScriptAdaptor *adaptor) {
        const QVector<CScriptEntry> entries = adaptor->entries();
        for (const CScriptEntry &entry : entries) {
            if (!ids.contains(entry.sourceId()) && !ids.contains(entry.targetId()))
                continue;
            QVector<CScriptEntry> &same = byEnds[qMakePair(entry.sourceId(), entry.targetId())];
            if (!same.contains(entry)) {
                same.append(entry);
                ++count;
            }
        }
    };
    // The project's rules are those of the rule-holding adaptors whose objects lie in it. While they are
    // few they are read directly; with many, one walk of the project's objects costs no more.
    constexpr int fewHolders = 2000;
    if (CScriptAdaptor::ruleHolderCount() <= fewHolders) {
        TreeMembership project(m_magazine);
        for (const CScriptAdaptor *adaptor : CScriptAdaptor::adaptorsWithRules()) {
            const auto *object = qobject_cast<const CBase *>(adaptor->base());
            if (object && object->scriptAdaptor() == adaptor && project.contains(object))
                countIn(adaptor);
        }
        return count;
    }
    if (const CScriptAdaptor *adaptor = m_magazine->scriptAdaptor())
        countIn(adaptor);
    for (const CBase *object : m_magazine->allItems(CBase::WithPages)) {
        if (const CScriptAdaptor *adaptor = object->scriptAdaptor())
            countIn(adaptor);
    }
    return count;
}
