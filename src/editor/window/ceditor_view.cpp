// The main window's view: the presentation view in the preview area with the window's event filter, the
// docked inspector and the two bottom editors; the zoom, the panes, help, window settings, Escape and the
// view's small states are CEditorViewController's, which these slots forward to.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ccombopopuphold.h"
#include "ceditoreventsfilter.h"
#include "ceditorviewcontroller.h"
#include "cinspector.h"
#include "cinspectorfactory.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cproject.h"
#include "cqmleditor.h"
#include "cscriptseditor.h"
#include "ui_ceditor.h"

#include <QKeyEvent>
#include <QTimer>

// --- The presentation view and its scale ---

void CEditor::setView(QQuickView *view)
{
    d->m_quickView = view;
    d->m_viewContainer = d->m_view->embedView(view);
    createEventsFilter();
}

static IInspector *dockedInspector(CEditor *editor, CEditorPrivate *d)
{
    IInspector *&docked = d->m_inspectors[IInspector::AllInOne];
    if (!docked) {
        // The panel's combo boxes make their popups when first opened, not each while its form is built.
        const CComboPopupHold hold;
        docked = CInspectorFactory::createInspector(editor, IInspector::AllInOne,
                                                    d->m_ui->verticalLayout_3->parentWidget());
        d->m_ui->verticalLayout_3->addWidget(docked);
    }
    return docked;
}

// Escape leaves play mode (the window's own key handler does too) and goes back to the opened page.
void CEditor::createEventsFilter()
{
    d->m_eventsFilter = d->m_view->createEventsFilter(d->m_quickView, dockedInspector(this, d.get()), playMode());
    CEditorEventsFilter *filter = d->m_eventsFilter;
    connect(filter, &CEditorEventsFilter::escapePressed, this, &CEditor::leavePlayMode);
    connect(filter, &CEditorEventsFilter::escapePressed, this, &CEditor::selectOpenedPage);
    connect(filter, &CEditorEventsFilter::duplicate, this, &CEditor::duplicateItem);
    connect(filter, &CEditorEventsFilter::deletePressed, this, &CEditor::deleteSelectedItems);
    connect(filter, &CEditorEventsFilter::openPage, this, &CEditor::openPage);
    connect(filter, &CEditorEventsFilter::itemDown, this, &CEditor::on_commandLinkButtonItemDown_clicked);
    connect(filter, &CEditorEventsFilter::itemUp, this, &CEditor::on_commandLinkButtonItemUp_clicked);
    connect(filter, &CEditorEventsFilter::copy, this, &CEditor::copyItem);
    connect(filter, &CEditorEventsFilter::paste, this, &CEditor::pasteItemIntoOrAfter);
    connect(filter, &CEditorEventsFilter::group, this, &CEditor::createBlockGroupFromSelection);
    connect(filter, &CEditorEventsFilter::alignKey, this, &CEditor::align);
    connect(filter, &CEditorEventsFilter::dropFiles, this, &CEditor::addDragFiles);
    connect(filter, &CEditorEventsFilter::moveEvent, this, &CEditor::setScreenForMac);
    connect(filter, &CEditorEventsFilter::enterQuickView, this, &CEditor::onEnterQuickView);
}

// The view controller's notices are the window's own; its wishes for the bottom editors, the start
// dialog and play mode go to the window's slots.
void CEditor::connectView()
{
    CEditorViewController *view = d->m_view;
    connect(view, &CEditorViewController::showBoundingBoxesChanged, this, &CEditor::showBoundingBoxesChanged);
    connect(view, &CEditorViewController::enablePanChanged, this, &CEditor::enablePanChanged);
    connect(view, &CEditorViewController::hidePlaceHolderChanged, this, &CEditor::hidePlaceHolderChanged);
    connect(view, &CEditorViewController::scriptsEditorWanted, this,
            [this](bool shown) { shown ? showScriptEditor() : hideScriptEditor(); });
    connect(view, &CEditorViewController::qmlEditorWanted, this,
            [this](bool shown) { shown ? showQmlEditor() : hideQmlEditor(); });
    connect(view, &CEditorViewController::startDialogWanted, this, &CEditor::showTemplatesWizard);
    connect(view, &CEditorViewController::leavePlayModeWanted, this, &CEditor::leavePlayMode);
}

void CEditor::applyScale() { d->m_view->applyScale(playMode()); }
void CEditor::increaseScale() { d->m_view->increaseScale(); }
void CEditor::decreaseScale() { d->m_view->decreaseScale(); }
void CEditor::realSize() { d->m_view->realSize(); }
void CEditor::fitToPage() { d->m_view->fitToPage(); }

void CEditor::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    d->m_view->updateWidgetBar(width());
    QTimer::singleShot(0, this, &CEditor::applyScale);
}

// --- Side columns ---

void CEditor::startInspector()
{
    dockedInspector(this, d.get());
    d->m_view->openSideColumns(width());
}

void CEditor::showInspector(IInspector::Type) { dockedInspector(this, d.get()); }
void CEditor::toggleInspector(IInspector::Type) { dockedInspector(this, d.get()); }
// No separate inspector window is ever opened, so there is none to hide.
void CEditor::hideInspector(IInspector::Type) {}
void CEditor::on_buttonShowHideTree_clicked() { d->m_view->showTree(d->m_ui->buttonShowHideTree->isChecked()); }
void CEditor::on_buttonShowHideInspector_clicked()
{
    d->m_view->showInspectorColumn(d->m_ui->buttonShowHideInspector->isChecked());
}
void CEditor::splitterMoved(int, int) { d->m_view->syncColumnButtons(); }

// --- The bottom pane: the scripts table or the user code editor ---

void CEditor::toggleActionsEditorVisible() { d->m_view->toggleActionsEditorVisible(); }
void CEditor::toggleQmlEditorVisible() { d->m_view->toggleQmlEditorVisible(); }
void CEditor::toggleBottomPanel() { d->m_view->toggleBottomPanel(); }
void CEditor::expandBottomPanel() { d->m_view->expandBottomPanel(height()); }
void CEditor::splitterActionsMoved(int, int) { d->m_view->syncBottomButtons(); }

void CEditor::showScriptEditor()
{
    if (!d->m_scriptsEditor) {
        d->m_scriptsEditor = d->m_view->createScriptsEditor();
        connect(d->m_scriptsEditor, &CScriptsEditor::execCommand, this, &CEditor::execCommand);
        connect(this, &CEditor::currentBaseChanged, d->m_scriptsEditor, &CScriptsEditor::setBase);
    }
    d->m_view->showScriptsEditor(d->m_scriptsEditor);
}

void CEditor::hideScriptEditor() { CEditorViewController::hideScriptsEditor(d->m_scriptsEditor); }

void CEditor::showQmlEditor()
{
    if (!d->m_qmlEditor) {
        d->m_qmlEditor = d->m_view->createQmlEditor();
        connect(this, &CEditor::playModeChanged, d->m_qmlEditor, &CQmlEditor::hideOrShowOnPlaymode);
        connect(d->m_qmlEditor, &CQmlEditor::saved, this, &CEditor::whenQmlEditorSaved);
    }
    d->m_view->showQmlEditor(d->m_qmlEditor);
    setQmlFileName();
}

void CEditor::hideQmlEditor() { CEditorViewController::hideQmlEditor(d->m_qmlEditor); }

// --- Undo history, help, window settings ---

void CEditor::createUndoView() { d->m_undoView = d->m_view->createUndoView(); }
void CEditor::showHelp() { d->m_view->showHelp(); }
void CEditor::showTutorials() { d->m_view->showTutorials(); }
void CEditor::serviceSupport() { d->m_view->serviceSupport(); }
void CEditor::loadWindowSettings() { d->m_view->loadWindowSettings(); }
void CEditor::saveWindowSettings() { d->m_view->saveWindowSettings(); }

void CEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        d->m_view->escape(playMode());
    QMainWindow::keyPressEvent(event);
}

// --- Small state slots ---

bool CEditor::showBoundingBoxes() const { return d->m_view->showBoundingBoxes(); }
bool CEditor::enablePan() const { return d->m_view->enablePan(); }
bool CEditor::hidePlaceHolder() const { return d->m_view->hidePlaceHolder(); }
void CEditor::setShowBoundingBoxes(bool show) { d->m_view->setShowBoundingBoxes(show); }
void CEditor::setEnablePan(bool enable) { d->m_view->setEnablePan(enable); }
void CEditor::spacePressed() { d->m_view->setEnablePan(true); }
void CEditor::spaceReleased() { d->m_view->setEnablePan(false); }
// The box means that placeholders are shown; the argument of the signal that calls this is not used.
void CEditor::setHidePlaceHolder(bool) { d->m_view->updateHidePlaceHolder(); }
void CEditor::setTotalCacheSize(int total) { d->m_view->setTotalCacheSize(total); }
void CEditor::setProgressDialogValue(int progress) { d->m_view->setProgressDialogValue(progress); }
void CEditor::setBasicRenderLoop() { d->m_view->setBasicRenderLoop(); }

void CEditor::onClickedOutOfQuickView()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    setHaveFocusedTextControls(false);
}

void CEditor::onEnterQuickView(bool enter) { d->m_project->setScriptingEnabled(enter && !d->m_scriptingDisabled); }
void CEditor::onDataProcessorBusyChanged() { setEditorDisabled(d->m_dataProcessor->isBusy()); }
