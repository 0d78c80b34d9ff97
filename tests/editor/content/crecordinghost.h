// An editor host for tests without a main window: it records the moves and message-line calls it is asked
// for, answers moves with a set result and registers itself as the editor-wide host while it exists.
#pragma once

#include "ieditor.h"

class CRecordingHost : public IEditor
{
public:
    CRecordingHost() { IEditor::setInstance(this); }
    ~CRecordingHost() override { IEditor::setInstance(nullptr); }

    // "moveItems(<paths joined by ','>|<parent>|<row>)" and "removeMessage()", in order.
    QStringList calls;
    bool moveResult = true;

    bool moveItems(const QStringList &paths, const QString &newParent, int firstDestRow) override
    {
        calls.append(QStringLiteral("moveItems(%1|%2|%3)")
                         .arg(paths.join(QLatin1Char(',')), newParent, QString::number(firstDestRow)));
        return moveResult;
    }
    void removeMessage() override { calls.append(QStringLiteral("removeMessage()")); }

    QString currentPath() const override { return QString(); }
    QStringList selectedPaths() const override { return {}; }
    bool isPathSelected(const QString &) const override { return false; }
    bool isPortrait() const override { return false; }
    QStringList selectedPagePaths() const override { return {}; }
    QStringList selectedPageItemPaths() const override { return {}; }
    QStringList selectedBlockGroupPaths() const override { return {}; }
    QStringList selectedBlockPaths() const override { return {}; }
    bool currentPageHaveSelectedItem() const override { return false; }
    QStringList selectedBlockPathsOfType(int) const override { return {}; }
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
    void execCommand(CUndoCommand *) override {}
    void viewWarning(const QString &, const QString &) override {}
    void setBlocksVisibleOnColorDialog(bool) override {}
    void addMessage(const QString &) override {}
    void setEditorDisabled(bool) override {}
    QStringList getSystemColors() const override { return {}; }
    QStringList getSystemColorsNames() const override { return {}; }
};
