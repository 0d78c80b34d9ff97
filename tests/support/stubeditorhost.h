// The editor host as the arrangement and layout tools and the binders use it, without a window: commands go
// on an undo stack, the project is in portrait and objects are selected when the test says so; everything
// else is empty.
#pragma once

#include "tree/cblock.h"
#include "tree/cproject.h"
#include "cundocommand.h"
#include "ieditor.h"

#include <QUndoStack>

class StubEditorHost : public IEditor
{
public:
    QUndoStack stack;
    bool portrait = false;
    int commands = 0;
    // The selection, as the window splits it by kind.
    QStringList selection;
    QStringList pages;
    QStringList groups;
    QStringList blocks;

    void execCommand(CUndoCommand *command) override
    {
        ++commands;
        stack.push(command);
    }
    bool isPortrait() const override { return portrait; }

    QString currentPath() const override { return {}; }
    QStringList selectedPaths() const override { return selection; }
    bool isPathSelected(const QString &) const override { return false; }
    QStringList selectedPagePaths() const override { return pages; }
    QStringList selectedPageItemPaths() const override { return {}; }
    QStringList selectedBlockGroupPaths() const override { return groups; }
    QStringList selectedBlockPaths() const override { return blocks; }
    bool currentPageHaveSelectedItem() const override { return false; }
    // The selected blocks of the registered project that have that widget kind.
    QStringList selectedBlockPathsOfType(int kind) const override
    {
        QStringList paths;
        for (const QString &path : blocks) {
            const CBlock *block = CProject::instance() ? CProject::instance()->blockByPath(path) : nullptr;
            if (block && block->delegateType() == kind)
                paths.append(path);
        }
        return paths;
    }
    CProject *project() const override { return nullptr; }
    CMagazine *magazine() const override { return nullptr; }
    CBase *currentBase() const override { return nullptr; }
    CPagesContainer *currentPagesContainer() const override { return nullptr; }
    CPage *currentPage() const override { return nullptr; }
    CBlock *currentBlock() const override { return nullptr; }
    CBlockGroup *currentBlockGroup() const override { return nullptr; }
    CEditorContentModel *model() const override { return nullptr; }
    double scale() const override { return 1; }
    void setScale(double) override {}
    QWidget *viewWidget() const override { return nullptr; }
    QWidget *mainWindow() override { return nullptr; }
    CBindingProcessor *bindingProcessor() const override { return nullptr; }
    CCacheController *cacheController() const override { return nullptr; }
    CEditorDataProcessor *dataProcessor() const override { return nullptr; }
    CEditorProperties *properties() const override { return nullptr; }
    QList<CBlock *> *templateBlocks() const override { return nullptr; }
    void showHelpUrl(const QString &) override {}
    void expandCodeEditor(bool) override {}
    void viewWarning(const QString &, const QString &) override {}
    bool moveItems(const QStringList &, const QString &, int) override { return false; }
    void setBlocksVisibleOnColorDialog(bool) override {}
    void addMessage(const QString &) override {}
    void removeMessage() override {}
    void setEditorDisabled(bool) override {}
    QStringList getSystemColors() const override { return {}; }
    QStringList getSystemColorsNames() const override { return {}; }
};
