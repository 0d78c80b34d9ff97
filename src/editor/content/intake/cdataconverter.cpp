#include "cdataconverter.h"

#include "cdatablocktreeitem.h"

CDataConverter::CDataConverter(QObject *parent)
    : CDataPipelineStage(parent)
{
}

CDataConverter::~CDataConverter()
{
    cancelAndWait();
}

bool CDataConverter::start(CDataBlockTreeItem *blockTree)
{
    if (isRunning() || !blockTree)
        return false;
    resetRun(blockTree->blockCount(true));
    runWalk([this, blockTree] { convertTree(blockTree, blockTree); });
    return true;
}

void CDataConverter::convertTree(CDataBlockTreeItem *item, CDataBlockTreeItem *root)
{
    const bool isRoot = item == root;
    if (isRoot)
        emit started();
    if (isCanceled()) {
        // A cancel that came before the walk began still ends the stage.
        if (isRoot)
            emit canceled();
        return;
    }
    if (item->isBlock()) {
        emit blockConvertCheckingStarted(item);
        countDone();
        emit blockConvertCheckingFinished(item);
        return;
    }
    const QList<CDataBlockTreeItem *> children = item->children();
    for (CDataBlockTreeItem *child : children)
        convertTree(child, root);
    if (!isRoot)
        return;
    if (isCanceled())
        emit canceled();
    else
        emit finished();
}
