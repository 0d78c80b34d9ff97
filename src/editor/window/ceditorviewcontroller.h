// The main window's view behaviour on its form: the zoom box and the fit of the preview in its scroll area,
// the side columns and the bottom pane with its two editors, the undo history window, the help links, the
// window's stored place and view toggles, Escape by what the package cache is doing, and the view's small
// states (bounding boxes, panning, placeholders, the package progress). The main window owns it and
// forwards its slots and notices as its own.
#pragma once

#include <QObject>

class CEditorEventsFilter;
class CEditorRun;
class CQmlEditor;
class CScriptsEditor;
class IEditor;
class QMainWindow;
class QProgressDialog;
class QQuickView;
class QUndoStack;
class QUndoView;
namespace Ui {
class CEditor;
}

class CEditorViewController : public QObject
{
    Q_OBJECT

public:
    // The form must be set up on window before the first call that reaches a widget.
    CEditorViewController(Ui::CEditor *ui, IEditor *host, CEditorRun *run, QUndoStack *undoStack,
                          QMainWindow *window);

    // Puts the presentation view into the preview's scroll area; the page fits again when its root resizes.
    QWidget *embedView(QQuickView *view);
    // The window's event filter on the view, the window, the content tree and the docked inspector; its zoom,
    // pan and undo keys are the controller's, the rest is for the window to connect.
    CEditorEventsFilter *createEventsFilter(QQuickView *view, QObject *inspector, bool playMode);

    // --- Zoom: the zoom box holds percent, the host's scale follows it ---
    void increaseScale();
    void decreaseScale();
    void realSize();
    void fitToPage();
    // In play mode the page always fits; nothing happens while the content model resets.
    void applyScale(bool playMode);
    // The largest scale at which the preview fits the scroll area. A project locked to one orientation
    // that the view shows turned fits with the preview's sides swapped.
    double scaleToFit() const;
    // Below a window width the widget bar folds into one button.
    void updateWidgetBar(int windowWidth);

    // --- Side columns and the bottom pane ---
    void openSideColumns(int windowWidth);
    void showTree(bool open);
    void showInspectorColumn(bool open);
    // The column buttons follow the splitter dragged by the user.
    void syncColumnButtons();
    void toggleActionsEditorVisible();
    void toggleQmlEditorVisible();
    // Opens the pane for the checked editor button or closes it; the editors are asked to show or hide
    // through scriptsEditorWanted and qmlEditorWanted.
    void toggleBottomPanel();
    void expandBottomPanel(int windowHeight);
    // The editor buttons follow the bottom pane dragged open or closed.
    void syncBottomButtons();
    // The scripts table in the bottom pane with the strip's buttons, undo keys and duplicate key on it; its
    // commands are for the window to connect (the window's command sink looks at their sender).
    CScriptsEditor *createScriptsEditor();
    CQmlEditor *createQmlEditor();
    void showScriptsEditor(CScriptsEditor *editor);
    void showQmlEditor(CQmlEditor *editor);
    // Either editor may not exist yet.
    static void hideScriptsEditor(CScriptsEditor *editor);
    static void hideQmlEditor(CQmlEditor *editor);
    // The undo stack's history as a tool window, shown while "Show undo actions" is checked.
    QUndoView *createUndoView();

    // --- Help: the pages open through the host's help view ---
    void showHelp();
    void showTutorials();
    void serviceSupport();

    // --- Window settings ---
    void loadWindowSettings();
    void saveWindowSettings();
    // Forgets the window's place and layout, and the web pages' cookies and cache.
    static void resetSettings();
    // The view toggles' settings as the form's boxes show them; absent defaults are stored first.
    struct ViewSettings
    {
        bool showBoundingBoxes = true;
        bool hidePlaceHolders = true;
        bool showDevice = true;
        bool darkMode = false;
    };
    // Reads the view toggles' settings, checks the boxes to match and takes the box states it keeps.
    ViewSettings applyViewSettings();

    // Escape: an export is aborted; an import or a cleanup is aborted and the start dialog is wanted; else
    // play mode is left, or the media intake stopped.
    void escape(bool playMode);

    // --- Small states ---
    bool showBoundingBoxes() const { return m_showBoundingBoxes; }
    bool enablePan() const { return m_enablePan; }
    bool hidePlaceHolder() const { return m_hidePlaceHolder; }
    void setShowBoundingBoxes(bool show);
    void setEnablePan(bool enable);
    // Follows the placeholder box, which means that placeholders are shown.
    void updateHidePlaceHolder();
    void setProgressDialog(QProgressDialog *dialog) { m_progressDialog = dialog; }
    // In thousands of bytes; a total below 1,000 bytes counts as one thousand, so the percentage never
    // divides by zero.
    void setTotalCacheSize(int total);
    // The package progress in percent of the total; at the end "Loading" turns to "Starting".
    void setProgressDialogValue(int progress);
    void setBasicRenderLoop();

signals:
    void showBoundingBoxesChanged(bool show);
    void enablePanChanged(bool enable);
    void hidePlaceHolderChanged(bool hide);
    void scriptsEditorWanted(bool shown);
    void qmlEditorWanted(bool shown);
    void startDialogWanted();
    void leavePlayModeWanted();

private:
    void setSplitterSize(int index, bool open);

    Ui::CEditor *m_ui;
    IEditor *m_host;
    CEditorRun *m_run;
    QUndoStack *m_undoStack;
    QMainWindow *m_window;
    QProgressDialog *m_progressDialog = nullptr;
    int m_cacheTotalSize = 1;
    bool m_showBoundingBoxes = false;
    bool m_enablePan = false;
    bool m_hidePlaceHolder = false;
};
