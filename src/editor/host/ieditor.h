// The editor host interface: what editor modules, panels, undo commands and importers use of the main
// window (the open project, the selection, the zoom, the undo stack and a few window services). The main
// window is its only implementation; callers never delete what it returns.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class CBase;
class CBindingProcessor;
class CBlock;
class CBlockGroup;
class CCacheController;
class CEditorContentModel;
class CEditorDataProcessor;
class CEditorProperties;
class CMagazine;
class CPage;
class CPagesContainer;
class CProject;
class CUndoCommand;
class QStyle;
class QWidget;

class IEditor
{
public:
    virtual ~IEditor() = default;

    // The editor-wide host: the main window registers itself when it is built and clears it when it goes;
    // code that is given no host (the content model's drops, its id repair) reaches the editor here.
    static IEditor *instance() { return s_instance; }
    static void setInstance(IEditor *editor) { s_instance = editor; }

    virtual QString currentPath() const = 0;
    virtual QStringList selectedPaths() const = 0;
    virtual bool isPathSelected(const QString &path) const = 0;
    virtual bool isPortrait() const = 0;
    virtual QStringList selectedPagePaths() const = 0;
    virtual QStringList selectedPageItemPaths() const = 0;
    virtual QStringList selectedBlockGroupPaths() const = 0;
    virtual QStringList selectedBlockPaths() const = 0;
    virtual bool currentPageHaveSelectedItem() const = 0;
    // The selected block paths, in order, whose block has that widget kind; paths of no block are skipped.
    virtual QStringList selectedBlockPathsOfType(int kind) const = 0;
    virtual CProject *project() const = 0;
    virtual CMagazine *magazine() const = 0;
    virtual CBase *currentBase() const = 0;
    virtual CPagesContainer *currentPagesContainer() const = 0;
    virtual CPage *currentPage() const = 0;
    virtual CBlock *currentBlock() const = 0;
    virtual CBlockGroup *currentBlockGroup() const = 0;
    virtual CEditorContentModel *model() const = 0;
    virtual double scale() const = 0;
    // Stores and announces a different zoom factor; an equal one does nothing.
    virtual void setScale(double newScale) = 0;
    virtual QWidget *viewWidget() const = 0;
    virtual QWidget *mainWindow() = 0;
    // The one style the host's menus share; none (the application's style) unless the host has one.
    virtual QStyle *menuStyle() { return nullptr; }
    virtual CBindingProcessor *bindingProcessor() const = 0;
    virtual CCacheController *cacheController() const = 0;
    virtual CEditorDataProcessor *dataProcessor() const = 0;
    virtual CEditorProperties *properties() const = 0;
    // One block per widget kind, at the index of its kind, holding the kind's default values.
    virtual QList<CBlock *> *templateBlocks() const = 0;
    virtual void showHelpUrl(const QString &url) = 0;
    virtual void expandCodeEditor(bool isExpand) = 0;
    // The undo stack performs and owns the command; a null command is only logged.
    virtual void execCommand(CUndoCommand *command) = 0;
    virtual void viewWarning(const QString &text, const QString &informativeText) = 0;
    // One undoable move of the objects at paths under newParent from row firstDestRow; false, changing
    // nothing, when the move is refused or no command could be made.
    virtual bool moveItems(const QStringList &paths, const QString &newParent, int firstDestRow) = 0;
    virtual void setBlocksVisibleOnColorDialog(bool pick) = 0;
    virtual void addMessage(const QString &text) = 0;
    virtual void removeMessage() = 0;
    // The busy state around long operations: editing and scripts are off while it lasts.
    virtual void setEditorDisabled(bool disabled) = 0;
    virtual QStringList getSystemColors() const = 0;
    virtual QStringList getSystemColorsNames() const = 0;

private:
    static inline IEditor *s_instance = nullptr;
};

#define IEditor_iid "org.kestrova.IEditor"
Q_DECLARE_INTERFACE(IEditor, IEditor_iid)
