// The mix-in of editor modules: the host they work for, and short-hands that forward to it.
#pragma once

#include <QObject>
#include <QStringList>

class CBase;
class CBindingProcessor;
class CBlock;
class CBlockGroup;
class CEditorDataProcessor;
class CMagazine;
class CPage;
class CPageItem;
class CProject;
class CUndoCommand;
class IEditor;

class IModule
{
public:
    explicit IModule(IEditor *host);

    CBindingProcessor *bindingProcessor() const;
    CBase *currentBase() const;
    CBlock *currentBlock() const;
    CBlockGroup *currentBlockGroup() const;
    CPage *currentPage() const;
    // The current object when it is a page item, else null.
    CPageItem *currentPageItem() const;
    CEditorDataProcessor *dataProcessor() const;
    void execCommand(CUndoCommand *command);
    CMagazine *magazine() const;
    CProject *project() const;
    QStringList selectedPaths() const;

    IEditor *const host;
};

#define IModule_iid "org.kestrova.IModule"
Q_DECLARE_INTERFACE(IModule, IModule_iid)
