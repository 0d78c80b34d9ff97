// The main window's view: the presentation view in the preview area with the window's event filter, the
// docked inspector and the two bottom editors; the zoom, the panes, help, window settings, Escape and the
// view's small states are CEditorViewController's, which these slots forward to.
#include "ceditor.h"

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
    m_quickView = view;
    m_viewContainer = m_view->embedView(view);
    createEventsFilter();
}

// Escape leaves play mode (the window's own key handler does too) and goes back to the opened page.
void CEditor::createEventsFilter()
{
    m_eventsFilter = m_view->createEventsFilter(m_quickView, dockedInspector(), playMode());
    CEditorEventsFilter *filter = m_eventsFilter;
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
    CEditorViewController *view = m_view;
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

void CEditor::applyScale() { m_view->applyScale(playMode()); }
void CEditor::increaseScale() { m_view->increaseScale(); }
void CEditor::decreaseScale() { m_view->decreaseScale(); }
void CEditor::realSize() { m_view->realSize(); }
void CEditor::fitToPage() { m_view->fitToPage(); }

void CEditor::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_view->updateWidgetBar(width());
    QTimer::singleShot(0, this, &CEditor::applyScale);
}

// --- Side columns ---

IInspector *CEditor::dockedInspector()
{
    IInspector *&docked = m_inspectors[IInspector::AllInOne];
    if (!docked) {
        docked = CInspectorFactory::createInspector(this, IInspector::AllInOne,
                                                    m_ui->verticalLayout_3->parentWidget());
        m_ui->verticalLayout_3->addWidget(docked);
    }
    return docked;
}

void CEditor::startInspector()
{
    dockedInspector();
    m_view->openSideColumns(width());
}

void CEditor::showInspector(IInspector::Type) { dockedInspector(); }
void CEditor::toggleInspector(IInspector::Type) { dockedInspector(); }
// No separate inspector window is ever opened, so there is none to hide.
void CEditor::hideInspector(IInspector::Type) {}
void CEditor::on_buttonShowHideTree_clicked() { m_view->showTree(m_ui->buttonShowHideTree->isChecked()); }
void CEditor::on_buttonShowHideInspector_clicked()
{
    m_view->showInspectorColumn(m_ui->buttonShowHideInspector->isChecked());
}
void CEditor::splitterMoved(int, int) { m_view->syncColumnButtons(); }

// --- The bottom pane: the scripts table or the user code editor ---

void CEditor::toggleActionsEditorVisible() { m_view->toggleActionsEditorVisible(); }
void CEditor::toggleQmlEditorVisible() { m_view->toggleQmlEditorVisible(); }
void CEditor::toggleBottomPanel() { m_view->toggleBottomPanel(); }
void CEditor::expandBottomPanel() { m_view->expandBottomPanel(height()); }
void CEditor::splitterActionsMoved(int, int) { m_view->syncBottomButtons(); }

void CEditor::showScriptEditor()
{
    if (!m_scriptsEditor) {
        m_scriptsEditor = m_view->createScriptsEditor();
        connect(m_scriptsEditor, &CScriptsEditor::execCommand, this, &CEditor::execCommand);
        connect(this, &CEditor::currentBaseChanged, m_scriptsEditor, &CScriptsEditor::setBase);
    }
    m_view->showScriptsEditor(m_scriptsEditor);
}

void CEditor::hideScriptEditor() { CEditorViewController::hideScriptsEditor(m_scriptsEditor); }

void CEditor::showQmlEditor()
{
    if (!m_qmlEditor) {
        m_qmlEditor = m_view->createQmlEditor();
        connect(this, &CEditor::playModeChanged, m_qmlEditor, &CQmlEditor::hideOrShowOnPlaymode);
        connect(m_qmlEditor, &CQmlEditor::saved, this, &CEditor::whenQmlEditorSaved);
    }
    m_view->showQmlEditor(m_qmlEditor);
    setQmlFileName();
}

void CEditor::hideQmlEditor() { CEditorViewController::hideQmlEditor(m_qmlEditor); }

// --- Undo history, help, window settings ---

void CEditor::createUndoView() { m_undoView = m_view->createUndoView(); }
void CEditor::showHelp() { m_view->showHelp(); }
void CEditor::showTutorials() { m_view->showTutorials(); }
void CEditor::serviceSupport() { m_view->serviceSupport(); }
void CEditor::loadWindowSettings() { m_view->loadWindowSettings(); }
void CEditor::saveWindowSettings() { m_view->saveWindowSettings(); }

// The boxes are checked by the view controller; the device and dark mode are the run side's.
void CEditor::applyViewSettings()
{
    const CEditorViewController::ViewSettings settings = m_view->applyViewSettings();
    setShowDevice(settings.showDevice);
    setDarkMode(settings.darkMode);
}

void CEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        m_view->escape(playMode());
    QMainWindow::keyPressEvent(event);
}

// --- Small state slots ---

bool CEditor::showBoundingBoxes() const { return m_view->showBoundingBoxes(); }
bool CEditor::enablePan() const { return m_view->enablePan(); }
bool CEditor::hidePlaceHolder() const { return m_view->hidePlaceHolder(); }
void CEditor::setShowBoundingBoxes(bool show) { m_view->setShowBoundingBoxes(show); }
void CEditor::setEnablePan(bool enable) { m_view->setEnablePan(enable); }
void CEditor::spacePressed() { m_view->setEnablePan(true); }
void CEditor::spaceReleased() { m_view->setEnablePan(false); }
// The box means that placeholders are shown; the argument of the signal that calls this is not used.
void CEditor::setHidePlaceHolder(bool) { m_view->updateHidePlaceHolder(); }
void CEditor::setTotalCacheSize(int total) { m_view->setTotalCacheSize(total); }
void CEditor::setProgressDialogValue(int progress) { m_view->setProgressDialogValue(progress); }
void CEditor::setBasicRenderLoop() { m_view->setBasicRenderLoop(); }

void CEditor::onClickedOutOfQuickView()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    setHaveFocusedTextControls(false);
}

void CEditor::onEnterQuickView(bool enter) { m_project->setScriptingEnabled(enter && !m_scriptingDisabled); }
void CEditor::onDataProcessorBusyChanged() { setEditorDisabled(m_dataProcessor->isBusy()); }
