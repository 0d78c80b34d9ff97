// The window's user code and ready-made rules: the QML code buttons and how a saved QML file becomes the
// current object's user QML, rules added through the scripts table with one click, the markers that tell
// the view which page items have animated rules or a style of their own, and the custom components menu of
// the application data folder and the resources. The main window owns it; it works on the window's form
// and reaches the project and the current object through the editor host.
#pragma once

#include <QObject>

class CObjectImporterModule;
class CQmlEditor;
class CScriptsEditor;
class IEditor;
namespace Ui {
class CEditor;
}

class CEditorUserCode : public QObject
{
    Q_OBJECT

public:
    CEditorUserCode(IEditor *host, Ui::CEditor *form, CObjectImporterModule *importer,
                    QObject *parent = nullptr);

    // The code editor shows the current object's code, and the code buttons follow whether it has any; a
    // widget kind that allows no code disables "new".
    void showCode();
    // Opens the code area for new code of the current object.
    void addCode();
    // Removing code bypasses the undo stack.
    void removeCode();
    void runCode();
    // Only the code editor's own saves count (origin is the editor that saved). A file of 0 or 1 byte
    // removes the code (no undo step); any other is cached for the object the editor shows, and the data
    // processor makes it that object's user QML.
    void codeSaved(const QObject *origin, const QString &fileName);

    // Opens the scripts table with a new rule.
    void insertRule();
    // The ready-made rule of the entry (its object name) goes to each selected block in turn, up to the first
    // path that names no block; a block's earlier rule of the same kind is removed first, so repeating the
    // entry keeps one rule.
    void insertReadyRule(const QString &entry);

    // The view's markers on every page item, outside the document's undo.
    void updateMarkers();
    // "Create new..." first, then the user's components and the built-in ones they do not hide by name.
    void updateComponentsMenu();

signals:
    // "Create new..." of the components menu was chosen.
    void newComponentWanted();

private:
    // The bottom panel's editors, once the window opened them.
    CQmlEditor *qmlEditor() const;
    CScriptsEditor *scriptsEditor() const;
    void enableCodeButtons(bool hasCode);

    IEditor *m_host;
    Ui::CEditor *m_form;
    CObjectImporterModule *m_importer;
};
