// The main window's view: the presentation view in the preview area and its zoom, the side columns and
// the bottom pane with its editors, the undo history window, the help links, the window settings, Escape,
// and the small state slots the QML side and the engine call.
#include "ceditor.h"

#include "canalytics.h"
#include "ccontentcontroller.h"
#include "ceditorcontentmodel.h"
#include "ceditoreventsfilter.h"
#include "ceditorutils.h"
#include "cinspector.h"
#include "cinspectorfactory.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cproject.h"
#include "cqmleditor.h"
#include "cscriptseditor.h"
#include "cundocommand.h"
#include "ui_ceditor.h"

#include <QKeyEvent>
#include <QProgressDialog>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
constexpr int sideColumnWidth = 275;
constexpr int bottomPanelHeight = 230;
constexpr int compactBarBelowWidth = 1200;
constexpr int scaleStep = 10;
const QString windowGroup = QStringLiteral("Window");
const QString analyticsCategory = QStringLiteral("Form");

// The pane at index takes its new size from the pane at donor (or gives it back), so that the splitter's
// other panes keep theirs.
QList<int> withPaneSize(QList<int> sizes, int index, int size, int donor)
{
    sizes[donor] = qMax(0, sizes.at(donor) + sizes.at(index) - size);
    sizes[index] = size;
    return sizes;
}

// The product site's address; a setting, like every host the editor talks to.
QString productSite()
{
    const QString fallback = QStringLiteral("https://kestrova.example");
    return QSettings().value(QStringLiteral("network/productSiteUrl"), fallback).toString();
}
}

// --- The presentation view and its scale ---

void CEditor::setView(QQuickView *view)
{
    m_quickView = view;
    m_quickView->setObjectName(QStringLiteral("QuickView"));
    CEditorUtils::setPresentationWindow(view);
    m_viewContainer = QWidget::createWindowContainer(view, m_ui->scrollAreaQuick);
    m_ui->scrollAreaQuick->setWidget(m_viewContainer);
    m_viewContainer->show();
    if (QQuickItem *root = view->rootObject()) {
        connect(root, &QQuickItem::widthChanged, this, &CEditor::fitToPage);
        connect(root, &QQuickItem::heightChanged, this, &CEditor::fitToPage);
    }
    createEventsFilter();
}

// The window's filter watches the view, the window, the content tree and the docked inspector.
void CEditor::createEventsFilter()
{
    m_eventsFilter = new CEditorEventsFilter(this);
    m_eventsFilter->setPointersModel(CContentController::instance()->pointersModel());
    m_eventsFilter->setPlayMode(playMode());
    m_quickView->installEventFilter(m_eventsFilter);
    installEventFilter(m_eventsFilter);
    m_ui->contentsTree->installEventFilter(m_eventsFilter);
    dockedInspector()->installEventFilter(m_eventsFilter);
    CEditorEventsFilter *filter = m_eventsFilter;
    // Escape leaves play mode (the window's own key handler does too) and goes back to the opened page.
    connect(filter, &CEditorEventsFilter::escapePressed, this, &CEditor::leavePlayMode);
    connect(filter, &CEditorEventsFilter::escapePressed, this, &CEditor::selectOpenedPage);
    connect(filter, &CEditorEventsFilter::decreaseScale, this, &CEditor::decreaseScale);
    connect(filter, &CEditorEventsFilter::increaseScale, this, &CEditor::increaseScale);
    connect(filter, &CEditorEventsFilter::spacePressed, this, &CEditor::spacePressed);
    connect(filter, &CEditorEventsFilter::spaceReleased, this, &CEditor::spaceReleased);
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
    connect(filter, &CEditorEventsFilter::undo, m_undoStack, &QUndoStack::undo);
    connect(filter, &CEditorEventsFilter::redo, m_undoStack, &QUndoStack::redo);
    connect(filter, &CEditorEventsFilter::moveEvent, this, &CEditor::setScreenForMac);
    connect(filter, &CEditorEventsFilter::enterQuickView, this, &CEditor::onEnterQuickView);
}

void CEditor::applyScale()
{
    if (m_contentModel->isResetInProgress())
        return;
    if (playMode())
        setScale(scaleToFit());
    else
        setScale(m_ui->spinBoxScale->value() / 100.0);
}

void CEditor::increaseScale()
{
    m_ui->spinBoxScale->setValue(m_ui->spinBoxScale->value() + scaleStep);
}

void CEditor::decreaseScale()
{
    m_ui->spinBoxScale->setValue(m_ui->spinBoxScale->value() - scaleStep);
}

void CEditor::realSize()
{
    m_ui->spinBoxScale->setValue(100);
}

void CEditor::fitToPage()
{
    m_ui->spinBoxScale->setValue(int(scaleToFit() * 99.5));
}

// A project locked to one orientation that the view shows turned fits with the preview's sides swapped.
double CEditor::scaleToFit() const
{
    const double width = m_ui->scrollAreaQuick->width();
    const double height = m_ui->scrollAreaQuick->height();
    const double previewWidth = qMax(1, m_run->previewWidth());
    const double previewHeight = qMax(1, m_run->previewHeight());
    if (m_magazine->allowOrientation() != CMagazine::Both && m_run->rotateMagazine())
        return qMin(width / previewHeight, height / previewWidth);
    return qMin(width / previewWidth, height / previewHeight);
}

void CEditor::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const bool compact = width() < compactBarBelowWidth;
    m_ui->frameWidgetOne->setVisible(compact);
    m_ui->frameWidgets->setVisible(!compact);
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
    m_ui->splitter->setSizes({sideColumnWidth, width() - 2 * sideColumnWidth, sideColumnWidth});
}

void CEditor::showInspector(IInspector::Type)
{
    dockedInspector();
}

void CEditor::toggleInspector(IInspector::Type)
{
    dockedInspector();
}

// No separate inspector window is ever opened, so there is none to hide.
void CEditor::hideInspector(IInspector::Type)
{
}

void CEditor::setSplitterSize(int index, bool open)
{
    m_ui->splitter->setSizes(withPaneSize(m_ui->splitter->sizes(), index, open ? sideColumnWidth : 0, 1));
}

void CEditor::on_buttonShowHideTree_clicked()
{
    setSplitterSize(0, m_ui->buttonShowHideTree->isChecked());
}

void CEditor::on_buttonShowHideInspector_clicked()
{
    setSplitterSize(2, m_ui->buttonShowHideInspector->isChecked());
}

void CEditor::splitterMoved(int, int)
{
    const QList<int> sizes = m_ui->splitter->sizes();
    m_ui->buttonShowHideTree->setChecked(sizes.at(0) != 0);
    m_ui->buttonShowHideInspector->setChecked(sizes.at(2) != 0);
}

// --- The bottom pane: the scripts table or the user code editor ---

void CEditor::toggleActionsEditorVisible()
{
    if (m_ui->buttonOpenActions->isChecked())
        m_ui->buttonOpenQml->setChecked(false);
    toggleBottomPanel();
}

void CEditor::toggleQmlEditorVisible()
{
    if (m_ui->buttonOpenQml->isChecked())
        m_ui->buttonOpenActions->setChecked(false);
    toggleBottomPanel();
}

void CEditor::toggleBottomPanel()
{
    Ui::CEditor *ui = m_ui;
    QList<int> sizes = ui->splitterActions->sizes();
    const bool actions = ui->buttonOpenActions->isChecked();
    const bool code = ui->buttonOpenQml->isChecked();
    if (!actions && !code) {
        sizes = withPaneSize(sizes, 1, 0, 0);
        hideScriptEditor();
        hideQmlEditor();
        ui->splitterActions->setHandleWidth(0);
        ui->splitterActions->setStyleSheet(QString());
    } else {
        if (sizes.at(1) < 1)
            sizes = withPaneSize(sizes, 1, bottomPanelHeight, 0);
        if (actions) {
            hideQmlEditor();
            showScriptEditor();
        } else {
            hideScriptEditor();
            showQmlEditor();
        }
        ui->splitterActions->setHandleWidth(4);
        ui->splitterActions->setStyleSheet(
            QStringLiteral("QSplitter#splitterActions::handle {background-color: #222;}"));
    }
    ui->frameActionsTable->setVisible(actions);
    ui->frameQmlEditor->setVisible(code);
    ui->buttonQmlExpand->setVisible(actions || code);
    if (!actions && !code)
        ui->buttonQmlExpand->setChecked(false);
    // The handle's new width changed the room of the panes: the presentation takes the difference.
    const QList<int> now = ui->splitterActions->sizes();
    sizes[0] = qMax(0, now.at(0) + now.at(1) - sizes.at(1));
    ui->splitterActions->setSizes(sizes);
}

void CEditor::expandBottomPanel()
{
    const int windowHeight = height();
    if (m_ui->buttonQmlExpand->isChecked())
        m_ui->splitterActions->setSizes({windowHeight / 2, windowHeight / 2});
    else
        m_ui->splitterActions->setSizes({windowHeight - bottomPanelHeight, bottomPanelHeight});
}

void CEditor::splitterActionsMoved(int, int)
{
    const int bottom = m_ui->splitterActions->sizes().value(1);
    if (bottom == 0) {
        m_ui->buttonOpenActions->setChecked(false);
        m_ui->buttonOpenQml->setChecked(false);
    } else if (!m_ui->buttonOpenActions->isChecked() && !m_ui->buttonOpenQml->isChecked()) {
        m_ui->buttonOpenActions->setChecked(true);
    }
}

void CEditor::showScriptEditor()
{
    if (!m_scriptsEditor)
        createScriptsEditor();
    m_scriptsEditor->show();
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Actions"), QString(), 0);
    CAnalytics::sendAppview(QStringLiteral("actions"));
}

// The scripts table on first use, with the buttons of the status strip that work on it.
void CEditor::createScriptsEditor()
{
    Ui::CEditor *ui = m_ui;
    m_scriptsEditor = new CScriptsEditor(ui->frameActionsEditor);
    m_scriptsEditor->setObjectName(QStringLiteral("scriptsEditor"));
    // A panel of the window, not a window of its own.
    m_scriptsEditor->setWindowFlags(Qt::Widget);
    ui->verticalLayout_5->addWidget(m_scriptsEditor);
    QAction *actions = ui->actionActions;
    connect(m_scriptsEditor, &CScriptsEditor::showed, actions, [actions]() { actions->setChecked(true); });
    connect(m_scriptsEditor, &CScriptsEditor::closed, actions, [actions]() { actions->setChecked(false); });
    connect(m_scriptsEditor, &CScriptsEditor::execCommand, this, &CEditor::execCommand);
    connect(m_scriptsEditor, &CScriptsEditor::showHelp, this, &CEditor::showHelpUrl);
    connect(this, &CEditor::currentBaseChanged, m_scriptsEditor, &CScriptsEditor::setBase);
    connect(ui->buttonActionsAdd, &QToolButton::clicked, m_scriptsEditor, &CScriptsEditor::addScript);
    connect(ui->buttonActionsDelete, &QToolButton::clicked, m_scriptsEditor, &CScriptsEditor::removeScript);
    connect(ui->buttonActionsDuplicate, &QToolButton::clicked, m_scriptsEditor,
            &CScriptsEditor::duplicateScript);
    connect(ui->buttonActionRun, &QToolButton::clicked, m_scriptsEditor, &CScriptsEditor::runCurrentScript);
    connect(ui->copyScriptCode, &QToolButton::clicked, m_scriptsEditor,
            &CScriptsEditor::copyScriptToClipboard);
    connect(ui->checkBoxActionShowAll, &QToolButton::toggled, m_scriptsEditor,
            &CScriptsEditor::on_showAll_toggled);
    m_scriptsEditor->setBase(currentBase());
    auto *filter = new CEditorEventsFilter(this);
    m_scriptsEditor->installEventFilter(filter);
    connect(filter, &CEditorEventsFilter::undo, m_undoStack, &QUndoStack::undo);
    connect(filter, &CEditorEventsFilter::redo, m_undoStack, &QUndoStack::redo);
    connect(filter, &CEditorEventsFilter::duplicate, m_scriptsEditor, &CScriptsEditor::duplicateScript);
}

void CEditor::hideScriptEditor()
{
    if (m_scriptsEditor)
        m_scriptsEditor->hide();
}

void CEditor::showQmlEditor()
{
    if (!m_qmlEditor) {
        m_qmlEditor = new CQmlEditor(m_ui->frameActionsEditor);
        connect(this, &CEditor::playModeChanged, m_qmlEditor, &CQmlEditor::hideOrShowOnPlaymode);
        m_ui->verticalLayout_5->addWidget(m_qmlEditor);
        connect(m_qmlEditor, &CQmlEditor::saved, this, &CEditor::whenQmlEditorSaved);
        connect(m_ui->buttonQmlClearLog, &QToolButton::clicked, m_qmlEditor, &CQmlEditor::clearLog);
    }
    m_qmlEditor->show();
    m_qmlEditor->setEditorShown(true);
    setQmlFileName();
}

void CEditor::hideQmlEditor()
{
    if (!m_qmlEditor)
        return;
    m_qmlEditor->hide();
    m_qmlEditor->setEditorShown(false);
}

// --- Undo history window ---

void CEditor::createUndoView()
{
    m_undoView = new QUndoView(m_undoStack, this);
    m_undoView->setWindowFlags(Qt::Tool);
    m_undoView->setWindowTitle(tr("Undo stack view"));
    QAction *show = m_ui->actionShowUndoActions;
    show->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    connect(show, &QAction::toggled, m_undoView, &QWidget::setVisible);
    auto *filter = new CEditorEventsFilter(this);
    m_undoView->installEventFilter(filter);
    connect(filter, &CEditorEventsFilter::visibleChanged, show, &QAction::setChecked);
}

// --- Help ---

void CEditor::showHelp()
{
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Help"), QString(), 0);
    CAnalytics::sendAppview(QStringLiteral("help"));
    showHelpUrl(CContentController::docsDomain());
}

void CEditor::showTutorials()
{
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Tutorials"), QString(), 0);
    showHelpUrl(CContentController::docsDomain() + QStringLiteral("/tutorials/tutorials.html"));
}

void CEditor::serviceSupport()
{
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Support"), QString(), 0);
    showHelpUrl(productSite() + QStringLiteral("/learn/"));
}

// --- Window settings ---

void CEditor::loadWindowSettings()
{
    QSettings settings;
    settings.beginGroup(windowGroup);
    const QPoint position = settings.value(QStringLiteral("Position"), pos()).toPoint();
    const QSize size = settings.value(QStringLiteral("Size"), minimumSize()).toSize();
    resize(size);
    move(position);
    restoreState(settings.value(QStringLiteral("State")).toByteArray(), 0);
}

void CEditor::saveWindowSettings()
{
    QSettings settings;
    settings.beginGroup(windowGroup);
    settings.setValue(QStringLiteral("Position"), pos());
    settings.setValue(QStringLiteral("Size"), size());
    settings.setValue(QStringLiteral("State"), saveState(0));
    settings.endGroup();
    settings.setValue(QStringLiteral("ShowBoundingBox"), m_ui->checkBoxShowBoundingBox->isChecked());
    settings.setValue(QStringLiteral("HidePlaceHolder"), !m_ui->checkBoxHidePlaceHolder->isChecked());
    settings.setValue(QStringLiteral("ShowDevice"), m_ui->checkBoxDeviceMokcup->isChecked());
    settings.setValue(QStringLiteral("DarkMode"), m_ui->checkBoxDarkmode->isChecked());
    settings.sync();
}

// Forgets the window's place and layout, and the web pages' cookies and cache.
void CEditor::resetSettings()
{
    QSettings settings;
    settings.beginGroup(windowGroup);
    for (const char *key : {"Position", "Size", "State"})
        settings.remove(QLatin1String(key));
    settings.endGroup();
    settings.sync();
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    profile->cookieStore()->deleteAllCookies();
    profile->clearHttpCache();
}

// --- Escape, by what the package cache is doing ---

void CEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        switch (m_cacheController->currentOperation()) {
        case CCacheController::Export:
            m_cacheController->doAbort();
            break;
        case CCacheController::Import:
        case CCacheController::Cleanup:
            m_cacheController->doAbort();
            showTemplatesWizard();
            break;
        case CCacheController::Idle:
            if (playMode())
                setPlayMode(false);
            else
                m_dataProcessor->stop();
            break;
        }
    }
    QMainWindow::keyPressEvent(event);
}

// --- Small state slots ---

void CEditor::setShowBoundingBoxes(bool show)
{
    if (show == m_showBoundingBoxes)
        return;
    m_showBoundingBoxes = show;
    emit showBoundingBoxesChanged(show);
}

void CEditor::setEnablePan(bool enable)
{
    if (enable == m_enablePan)
        return;
    m_enablePan = enable;
    emit enablePanChanged(enable);
}

void CEditor::spacePressed()
{
    setEnablePan(true);
}

void CEditor::spaceReleased()
{
    setEnablePan(false);
}

// The box means that placeholders are shown; the argument of the signal that calls this is not used.
void CEditor::setHidePlaceHolder(bool)
{
    const bool hide = !m_ui->checkBoxHidePlaceHolder->isChecked();
    if (hide == m_hidePlaceHolder)
        return;
    m_hidePlaceHolder = hide;
    emit hidePlaceHolderChanged(hide);
}

// In thousands of bytes; a total below 1,000 bytes counts as one thousand, so the percentage never
// divides by zero.
void CEditor::setTotalCacheSize(int total)
{
    m_cacheTotalSize = qMax(1, total / 1000);
}

void CEditor::setProgressDialogValue(int progress)
{
    const int percent = (progress / 10) / m_cacheTotalSize;
    if (percent < 100) {
        m_cacheProgressDialog->setValue(percent);
        return;
    }
    if (m_cacheProgressDialog->labelText() == QLatin1String("Loading"))
        m_cacheProgressDialog->setLabelText(QStringLiteral("Starting"));
    m_cacheProgressDialog->setValue(100);
}

void CEditor::setBasicRenderLoop()
{
    if (CContentController *controller = CContentController::instance())
        controller->setBasicRenderLoop(m_ui->actionFix_fast_render->isChecked(), true);
}

void CEditor::onClickedOutOfQuickView()
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    setHaveFocusedTextControls(false);
}

void CEditor::onEnterQuickView(bool enter)
{
    m_project->setScriptingEnabled(enter && !m_scriptingDisabled);
}

void CEditor::onDataProcessorBusyChanged()
{
    setEditorDisabled(m_dataProcessor->isBusy());
}
