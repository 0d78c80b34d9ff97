/*
 * Each getter asks the host again on every call and stores nothing, so a module sees the host's
 * present state and not a copy from construction time. The host pointer is not checked and must
 * outlive the module.
 */
#include "imodule.h"

#include "tree/cpageitem.h"
#include "ieditor.h"

IModule::IModule(IEditor *host)
    : host(host)
{
}

CBindingProcessor *IModule::bindingProcessor() const
{
    return host->bindingProcessor();
}

CBase *IModule::currentBase() const
{
    return host->currentBase();
}

CBlock *IModule::currentBlock() const
{
    return host->currentBlock();
}

CBlockGroup *IModule::currentBlockGroup() const
{
    return host->currentBlockGroup();
}

CPage *IModule::currentPage() const
{
    return host->currentPage();
}

CPageItem *IModule::currentPageItem() const
{
    // Null both when there is no current base and when it is of another type.
    return qobject_cast<CPageItem *>(host->currentBase());
}

CEditorDataProcessor *IModule::dataProcessor() const
{
    return host->dataProcessor();
}

void IModule::execCommand(CUndoCommand *command)
{
    host->execCommand(command);
}

CMagazine *IModule::magazine() const
{
    return host->magazine();
}

CProject *IModule::project() const
{
    return host->project();
}

QStringList IModule::selectedPaths() const
{
    return host->selectedPaths();
}
