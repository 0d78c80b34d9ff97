// The main window's arrangement operations: alignment and equal sizes of the selected page items (a
// repeat within 250 ms works against the page), distribution, fitting, the automatic page layouts,
// moving items up and down and in the tree, and converting blocks to another widget kind; the blocks turn
// with the project between portrait and landscape. The geometry is worked out by CPageArrangement and
// CPageLayout, the items, rows, action names and commands by arrangeedits.h; every refusal is silent.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "arrangeedits.h"
#include "ccontentcontroller.h"
#include "ccontenttreemenu.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpagearrangement.h"
#include "cpagelayout.h"
#include "tree/cproject.h"
#include "ui_ceditor.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

QList<CPageItem *> CEditor::selectedPageItemsOnShownPage() const { return d->m_selection->itemsOnShownPage(); }

void CEditor::alignBlocks(Qt::Alignment alignment, bool forcePage)
{
    CPageArrangement::align(selectedPageItemsOnShownPage(), alignment, forcePage, this);
}

void CEditor::distributeBlocks(Qt::Orientation orientation)
{
    CPageArrangement::distribute(selectedPageItemsOnShownPage(), orientation, this);
}

void CEditor::resizeBlocks(Qt::Orientation orientation, bool forcePage)
{
    CPageArrangement::makeSameSize(selectedPageItemsOnShownPage(), orientation, forcePage, this);
}

void CEditor::fitBlocks(Qt::Orientation orientation)
{
    CPageArrangement::fit(selectedPageItemsOnShownPage(), orientation, this);
}

void CEditor::align(int key)
{
    if (!d->m_ui->menuAlign->isEnabled())
        return;
    const QString name = sender() ? sender()->objectName() : QString();
    alignByAction(this, selectedPageItemsOnShownPage(), name, key, d->m_alignRepeat.isRepeat(name));
    d->m_alignRepeat.note(name);
}

void CEditor::arrange()
{
    if (!currentPage() || !d->m_ui->menuArrange->isEnabled())
        return;
    d->m_arrangeCount = 1;
    const ArrangeChoice choice = arrangeChoice(sender() ? sender()->objectName() : QString());
    if (choice.distribute != 0)
        return distributeBlocks(Qt::Orientation(choice.distribute));
    if (choice.layout >= 0)
        d->m_properties->setPageLayout(CEnums::PageLayout(choice.layout));
    qCDebug(lcEditor) << Q_FUNC_INFO << choice.resize;
    updatePageLayout(choice.resize);
}

void CEditor::arrangeToCount()
{
    if (!currentPage() || !d->m_ui->menuArrange->isEnabled() || !sender())
        return;
    const ArrangeChoice choice = arrangeToCountChoice(sender()->objectName());
    d->m_arrangeCount = choice.count;
    d->m_properties->setPageLayout(CEnums::PageLayout(choice.layout));
    updatePageLayout(choice.resize);
}

void CEditor::updatePageLayout(bool resize)
{
    const int layout = int(d->m_properties->pageLayout());
    applySelectionLayout(this, selectedPaths(), CContentController::currentPage(), layout, resize, d->m_arrangeCount);
}

void CEditor::transposePagesLayout()
{
    if (!d->m_contentModel->isResetInProgress())
        CPageLayout::transposeMagazineBlocks(d->m_magazine);
}

void CEditor::on_commandLinkButtonItemDown_clicked()
{
    pushIfAny(stepDownCommand(d->m_project, selectedPaths(), currentBase(), currentBlock(), currentPage()));
}

void CEditor::on_commandLinkButtonItemUp_clicked()
{
    pushIfAny(stepUpCommand(d->m_project, selectedPaths(), currentBase()));
}

void CEditor::moveItem(const QString &obj, const QString &newParent, int destRow)
{
    pushIfAny(moveItemCommand(d->m_project, obj, newParent, destRow));
}

void CEditor::transformDelegate()
{
    if (selectedBlockPaths().isEmpty())
        return;
    const auto *action = qobject_cast<const QAction *>(sender());
    const int kind = action ? CContentTreeMenu::conversionKind(action->text()) : CBlock::Invalid;
    execCommand(convertBlocksCommand(selectedBlockPaths(), kind));
    setSelectedPath(QString());
}
