// The main window's arrangement operations: alignment and equal sizes of the selected page items (a
// repeat within 250 ms works against the page), distribution, fitting, the automatic page layouts,
// moving items up and down and in the tree, and converting blocks to another widget kind; the blocks turn
// with the project between portrait and landscape. The geometry is worked out by CPageArrangement and
// CPageLayout, the items, rows and commands by arrangeedits.h; every refusal is silent.
#include "ceditor.h"

#include "arrangeedits.h"
#include "tree/cblockgroup.h"
#include "ccontentcontroller.h"
#include "ccontenttreemenu.h"
#include "ceditorcontentmodel.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpagearrangement.h"
#include "cpagelayout.h"
#include "tree/cproject.h"
#include "cundocommand.h"
#include "ui_ceditor.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

namespace {
enum class AlignOperation { Align, Resize, Fit };

struct AlignEntry
{
    const char *name;
    int key;
    AlignOperation operation;
    Qt::Alignment alignment;
    Qt::Orientation orientation;
};

// The alignment and size actions by sender name, with the key code of their shortcut (0: none).
const AlignEntry alignEntries[] = {
    {"actionLeft", Qt::Key_L, AlignOperation::Align, Qt::AlignLeft, Qt::Horizontal},
    {"actionRight", Qt::Key_R, AlignOperation::Align, Qt::AlignRight, Qt::Horizontal},
    {"actionHCenter", Qt::Key_H, AlignOperation::Align, Qt::AlignHCenter, Qt::Horizontal},
    {"actionVCenter", Qt::Key_V, AlignOperation::Align, Qt::AlignVCenter, Qt::Vertical},
    {"actionTop", Qt::Key_T, AlignOperation::Align, Qt::AlignTop, Qt::Vertical},
    {"actionBottom", Qt::Key_B, AlignOperation::Align, Qt::AlignBottom, Qt::Vertical},
    {"actionResize_to_height", Qt::Key_E, AlignOperation::Resize, {}, Qt::Vertical},
    {"actionResize_to_width", Qt::Key_W, AlignOperation::Resize, {}, Qt::Horizontal},
    {"actionFit_to_page_width", 0, AlignOperation::Fit, {}, Qt::Horizontal},
    {"actionFit_to_page_height", 0, AlignOperation::Fit, {}, Qt::Vertical},
};

const AlignEntry *alignEntry(const QString &name, int key)
{
    for (const AlignEntry &entry : alignEntries) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    for (const AlignEntry &entry : alignEntries) {
        if (key != 0 && entry.key == key)
            return &entry;
    }
    return nullptr;
}

struct ArrangeEntry
{
    const char *name;
    CEnums::PageLayout layout;
    bool resize;
};

const ArrangeEntry arrangeEntries[] = {
    {"actionPageLayoutRandom", CEnums::LayoutRandom, false},
    {"actionRandom_resize", CEnums::LayoutRandom, true},
    {"actionPageLayoutSymmetric", CEnums::LayoutSymmetric, false},
    {"actionSymmetric_resize", CEnums::LayoutSymmetric, true},
    {"actionPageLayoutTable1ToX", CEnums::LayoutTableCountToX, false},
    {"actionVertically_resize", CEnums::LayoutTableCountToX, true},
    {"actionPageLayoutTableXTo1", CEnums::LayoutTableXToCount, false},
    {"actionHorizontally_resize", CEnums::LayoutTableXToCount, true},
};
}

QList<CPageItem *> CEditor::selectedPageItemsOnShownPage() const
{
    CPage *page = masterPageHaveSelectedItem() ? m_magazine->pageAt(0) : CContentController::currentPage();
    return selectedItemsOnPage(page, selectedPaths());
}

namespace {
// Runs the arrangement on the items unless there are none.
template<typename Arrangement>
void arrangeItems(const QList<CPageItem *> &items, Arrangement &&arrangement)
{
    if (!items.isEmpty())
        arrangement(items);
}
}

void CEditor::alignBlocks(Qt::Alignment alignment, bool forcePage)
{
    arrangeItems(selectedPageItemsOnShownPage(), [&](const QList<CPageItem *> &items) {
        CPageArrangement::align(items, alignment, forcePage, this);
    });
}

void CEditor::distributeBlocks(Qt::Orientation orientation)
{
    arrangeItems(selectedPageItemsOnShownPage(), [&](const QList<CPageItem *> &items) {
        CPageArrangement::distribute(items, orientation, this);
    });
}

void CEditor::resizeBlocks(Qt::Orientation orientation, bool forcePage)
{
    arrangeItems(selectedPageItemsOnShownPage(), [&](const QList<CPageItem *> &items) {
        CPageArrangement::makeSameSize(items, orientation, forcePage, this);
    });
}

void CEditor::fitBlocks(Qt::Orientation orientation)
{
    arrangeItems(selectedPageItemsOnShownPage(), [&](const QList<CPageItem *> &items) {
        CPageArrangement::fit(items, orientation, this);
    });
}

void CEditor::align(int key)
{
    if (!m_ui->menuAlign->isEnabled())
        return;
    const QString name = sender() ? sender()->objectName() : QString();
    const bool repeat = m_alignRepeat.isRepeat(name);
    if (const AlignEntry *entry = alignEntry(name, key)) {
        switch (entry->operation) {
        case AlignOperation::Align:
            alignBlocks(entry->alignment, repeat);
            break;
        case AlignOperation::Resize:
            if (selectedPageItemsOnShownPage().size() > 1)
                resizeBlocks(entry->orientation, repeat);
            else
                fitBlocks(entry->orientation);
            break;
        case AlignOperation::Fit:
            fitBlocks(entry->orientation);
            break;
        }
    }
    m_alignRepeat.note(name);
}

void CEditor::arrange()
{
    if (!currentPage() || !m_ui->menuArrange->isEnabled())
        return;
    m_arrangeCount = 1;
    const QObject *origin = sender();
    if (origin == m_ui->actionDistribute_horizontally) {
        distributeBlocks(Qt::Horizontal);
        return;
    }
    if (origin == m_ui->actionDistribute_vertically) {
        distributeBlocks(Qt::Vertical);
        return;
    }
    const QString name = origin ? origin->objectName() : QString();
    bool resize = false;
    for (const ArrangeEntry &entry : arrangeEntries) {
        if (name == QLatin1String(entry.name)) {
            m_properties->setPageLayout(entry.layout);
            resize = entry.resize;
        }
    }
    qCDebug(lcEditor) << Q_FUNC_INFO << resize;
    updatePageLayout(resize);
}

// The sender is one of actionVBy2 to actionVBy9 and actionHBy2 to actionHBy9.
void CEditor::arrangeToCount()
{
    if (!currentPage() || !m_ui->menuArrange->isEnabled() || !sender())
        return;
    const QString name = sender()->objectName();
    m_arrangeCount = name.right(1).toInt();
    m_properties->setPageLayout(name.mid(6, 1) == QLatin1String("V") ? CEnums::LayoutTableCountToX
                                                                      : CEnums::LayoutTableXToCount);
    updatePageLayout(true);
}

void CEditor::updatePageLayout(bool resize)
{
    qCDebug(lcEditor) << Q_FUNC_INFO << resize;
    const int layout = int(m_properties->pageLayout());
    if (selectedPaths().size() == 1) {
        CBase *base = m_contentModel->baseByPath(selectedPaths().first());
        const bool container = base && (base->type() == CEnums::Page || base->type() == CEnums::BlockGroup);
        if (container)
            CPageLayout::applyContainerLayout(this, dynamic_cast<CItemsContainer *>(base), layout, resize,
                                              m_arrangeCount);
        return;
    }
    CPage *page = CContentController::currentPage();
    if (!page)
        return;
    CPageLayout::applyPageLayout(this, layoutItems(page, selectedPaths()), layout, resize, m_arrangeCount);
}

void CEditor::transposePagesLayout()
{
    if (m_contentModel->isResetInProgress())
        return;
    for (int n = 0; n < m_magazine->pageCountAbs(); ++n) {
        if (CPage *page = m_magazine->pageAtAbs(n))
            CPageLayout::transposePageBlocks(page);
    }
}

void CEditor::whenMagazineOrientationMayChange()
{
    const bool portrait = m_magazine->width() < m_magazine->height();
    if (portrait == m_magazinePortrait)
        return;
    m_magazinePortrait = portrait;
    transposePagesLayout();
}

void CEditor::on_commandLinkButtonItemDown_clicked()
{
    const int row = rowOneDown(currentBase(), currentBlock(), currentPage());
    if (row >= 0)
        moveItems(selectedPaths(), currentBase()->parentItem()->path(), row);
}

void CEditor::on_commandLinkButtonItemUp_clicked()
{
    const int row = rowOneUp(currentBase());
    if (row >= 0)
        moveItems(selectedPaths(), currentBase()->parentItem()->path(), row);
}

void CEditor::moveItem(const QString &obj, const QString &newParent, int destRow)
{
    if (CUndoCommand *command = moveItemCommand(m_project, obj, newParent, destRow))
        execCommand(command);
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
