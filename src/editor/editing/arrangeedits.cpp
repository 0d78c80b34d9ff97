// The arrangement edits' decisions and commands.
#include "arrangeedits.h"

#include "cmoveitemcommand.h"
#include "ctransformblockcommand.h"
#include "tree/cblock.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

#include <QCoreApplication>
#include <QSet>

namespace {
void collectLayoutItems(CBase *root, const QStringList &selected, QList<CPageItem *> &items)
{
    for (int index = 0; index < root->childCount(); ++index) {
        CBase *child = root->childAt(index);
        if (!child || child->type() == CEnums::Page)
            continue;
        if (selected.contains(child->path())) {
            items.append(static_cast<CPageItem *>(child));
            continue;
        }
        collectLayoutItems(child, selected, items);
    }
}
}

QList<CPageItem *> selectedItemsOnPage(CPage *page, const QStringList &selectedPaths)
{
    QList<CPageItem *> items;
    if (!page)
        return items;
    const QSet<QString> selected(selectedPaths.cbegin(), selectedPaths.cend());
    for (CBase *base : page->allItemsVar(CBase::WithoutPages)) {
        if (selected.contains(base->path()))
            items.append(static_cast<CPageItem *>(base));
    }
    return items;
}

QList<CPageItem *> layoutItems(CBase *root, const QStringList &selectedPaths)
{
    QList<CPageItem *> items;
    if (root)
        collectLayoutItems(root, selectedPaths, items);
    return items;
}

int rowOneDown(const CBase *current, const CBlock *currentBlock, const CPage *currentPage)
{
    if (!current || !current->parentItem())
        return -1;
    if (currentBlock) {
        const CPage *page = currentBlock->page();
        if (page && currentBlock->blockIndexInPage() + 1 == page->blocksCount())
            return -1;
    } else if (currentPage) {
        const auto *container = dynamic_cast<const CPagesContainer *>(currentPage->parentItem());
        if (container && currentPage->indexInParent() + 1 == container->pageCount())
            return -1;
    }
    return current->indexInParent() + 2;
}

int rowOneUp(const CBase *current)
{
    if (!current || current->indexInParent() <= 0 || !current->parentItem())
        return -1;
    return current->indexInParent() - 1;
}

CUndoCommand *moveItemCommand(const CProject *project, const QString &path, const QString &newParent, int row)
{
    const QString master = QStringLiteral("0");
    if (path == master)
        return nullptr;
    const CBase *moved = project->baseByPath(path);
    if (newParent == master && (!moved || moved->type() == CEnums::Page))
        return nullptr;
    auto *command = new CMoveItemCommand(path, nullptr);
    command->setDestination(newParent, row);
    return command;
}

CUndoCommand *convertBlocksCommand(const QStringList &blockPaths, int kind)
{
    if (blockPaths.isEmpty())
        return nullptr;
    auto *command = new CTransformBlockCommand(blockPaths);
    if (kind != CBlock::Invalid)
        command->setTargetKind(kind);
    command->setText(QCoreApplication::translate("CTransformBlockCommand", "Convert"));
    return command;
}
