// The main window's view behaviour on its form.
#include "ceditorviewcontroller.h"

#include "canalytics.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditorcontentmodel.h"
#include "ceditordataprocessor.h"
#include "ceditoreventsfilter.h"
#include "ceditorrun.h"
#include "ceditorutils.h"
#include "cqmleditor.h"
#include "cscriptseditor.h"
#include "ieditor.h"
#include "tree/cmagazine.h"
#include "ui_ceditor.h"

#include <QProgressDialog>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QUndoStack>
#include <QUndoView>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
// The side columns open at this width, whatever width they had before they were closed.
constexpr int sideColumnWidth = 275;
constexpr int bottomPanelHeight = 230;
constexpr int compactBarBelowWidth = 1200;
// In percent points of the zoom box, not a factor: 100 goes to 110 and then 120.
constexpr int scaleStep = 10;
const QString windowGroup = QStringLiteral("Window");
const QString analyticsCategory = QStringLiteral("Form");

// The pane at index takes its new size from the pane at donor (or gives it back), so that the splitter's
// other panes keep theirs.
QList<int> withPaneSize(QList<int> sizes, int index, int size, int donor)
{
    // Runs before the pane is overwritten, because it needs the pane's old size. Closing pane 2 of
    // {275, 650, 275} with donor 1 gives 650 + 275 - 0 = 925, so the result is {275, 925, 0} and
    // the sum stays 1200. A donor with too little to give stops at 0. Index and donor must differ.
    sizes[donor] = qMax(0, sizes.at(donor) + sizes.at(index) - size);
    sizes[index] = size;
    return sizes;
}

// The product site's address; a setting, like every host the editor talks to.
QString productSite()
{
    // Without a slash at the end, since callers append a path that begins with one. The setting is
    // read anew on each call.
    const QString fallback = QStringLiteral("https://kestrova.example");
    return QSettings().value(QStringLiteral("network/productSiteUrl"), fallback).toString();
}

// A bool setting, stored with its default first when it is absent.
bool settingWithDefault(QSettings &settings, const QString &key, bool fallback)
{
    // Once stored, the key exists for every later reader, so the fallback of the first call
    // decides the value until something else writes it.
    if (!settings.contains(key))
        settings.setValue(key, fallback);
    return settings.value(key).toBool();
}
}

// The window is the QObject parent and deletes the controller; the other pointers are only
// borrowed and must outlive its use of them.
CEditorViewController::CEditorViewController(Ui::CEditor *ui, IEditor *host, CEditorRun *run,
                                             QUndoStack *undoStack, QMainWindow *window)
    : QObject(window)
    , m_ui(ui)
    , m_host(host)
    , m_run(run)
    , m_undoStack(undoStack)
    , m_window(window)
{
}

QWidget *CEditorViewController::embedView(QQuickView *view)
{
    view->setObjectName(QStringLiteral("QuickView"));
    CEditorUtils::setPresentationWindow(view);
    // The container takes ownership of the view, and the scroll area then takes ownership of the
    // container, so the view must not be deleted separately.
    QWidget *container = QWidget::createWindowContainer(view, m_ui->scrollAreaQuick);
    m_ui->scrollAreaQuick->setWidget(container);
    // A scroll area that is already visible does not show a widget given to it later, so the
    // container is shown explicitly.
    container->show();
    // The root object exists only after the view has loaded its QML. If the view is embedded
    // earlier, these connections are not made and a resized page does not refit by itself.
    if (QQuickItem *root = view->rootObject()) {
        connect(root, &QQuickItem::widthChanged, this, &CEditorViewController::fitToPage);
        connect(root, &QQuickItem::heightChanged, this, &CEditorViewController::fitToPage);
    }
    return container;
}

CEditorEventsFilter *CEditorViewController::createEventsFilter(QQuickView *view, QObject *inspector,
                                                               bool playMode)
{
    // One filter object serves all four watched objects and belongs to the window, so it lives as
    // long as they need it.
    auto *filter = new CEditorEventsFilter(m_window);
    filter->setPointersModel(CContentController::instance()->pointersModel());
    filter->setPlayMode(playMode);
    view->installEventFilter(filter);
    m_window->installEventFilter(filter);
    m_ui->contentsTree->installEventFilter(filter);
    inspector->installEventFilter(filter);
    connect(filter, &CEditorEventsFilter::decreaseScale, this, &CEditorViewController::decreaseScale);
    connect(filter, &CEditorEventsFilter::increaseScale, this, &CEditorViewController::increaseScale);
    // Panning lasts as long as the space key is held: the press switches it on and the release
    // switches it off.
    connect(filter, &CEditorEventsFilter::spacePressed, this, [this]() { setEnablePan(true); });
    connect(filter, &CEditorEventsFilter::spaceReleased, this, [this]() { setEnablePan(false); });
    connect(filter, &CEditorEventsFilter::undo, m_undoStack, &QUndoStack::undo);
    connect(filter, &CEditorEventsFilter::redo, m_undoStack, &QUndoStack::redo);
    return filter;
}

// --- Zoom ---

void CEditorViewController::increaseScale()
{
    // The box clamps to its own range, so a step past either end stops at the limit.
    m_ui->spinBoxScale->setValue(m_ui->spinBoxScale->value() + scaleStep);
}

void CEditorViewController::decreaseScale()
{
    m_ui->spinBoxScale->setValue(m_ui->spinBoxScale->value() - scaleStep);
}

void CEditorViewController::realSize()
{
    m_ui->spinBoxScale->setValue(100);
}

void CEditorViewController::fitToPage()
{
    // The factor 99.5 leaves a small margin, and the cast rounds down, so the page does not touch
    // the scroll area's edges: a fit of 0.8 gives 79.6 and the box shows 79, a fit of 1.0 shows
    // 99.
    m_ui->spinBoxScale->setValue(int(scaleToFit() * 99.5));
}

void CEditorViewController::applyScale(bool playMode)
{
    if (m_host->model()->isResetInProgress())
        return;
    // Play mode uses the exact fit and leaves the zoom box alone, so the user's zoom is still
    // there when editing resumes.
    if (playMode)
        m_host->setScale(scaleToFit());
    else
        m_host->setScale(m_ui->spinBoxScale->value() / 100.0);
}

double CEditorViewController::scaleToFit() const
{
    const double width = m_ui->scrollAreaQuick->width();
    const double height = m_ui->scrollAreaQuick->height();
    // At least 1 on each side, so a preview that has no size yet does not divide by zero.
    const double previewWidth = qMax(1, m_run->previewWidth());
    const double previewHeight = qMax(1, m_run->previewHeight());
    // In an area of 800 by 600, a preview of 400 by 1000 fits at min(2.0, 0.6) = 0.6 upright, but
    // turned it fits at min(800 / 1000, 600 / 400) = 0.8. A project that allows both orientations
    // keeps its sides as they are.
    if (m_host->magazine()->allowOrientation() != CMagazine::Both && m_run->rotateMagazine())
        return qMin(width / previewHeight, height / previewWidth);
    return qMin(width / previewWidth, height / previewHeight);
}

void CEditorViewController::updateWidgetBar(int windowWidth)
{
    // The two frames stand in for each other, so exactly one is switched on: a width of 1199 folds
    // the bar, 1200 does not.
    const bool compact = windowWidth < compactBarBelowWidth;
    m_ui->frameWidgetOne->setVisible(compact);
    m_ui->frameWidgets->setVisible(!compact);
}

// --- Side columns ---

void CEditorViewController::openSideColumns(int windowWidth)
{
    // The middle pane gets what the two columns leave: a window of 1200 gives {275, 650, 275}.
    m_ui->splitter->setSizes({sideColumnWidth, windowWidth - 2 * sideColumnWidth, sideColumnWidth});
}

// Pane 1, the middle one, gives and takes the width, so the column on the other side does not
// move. Index 0 is the tree and 2 the inspector.
void CEditorViewController::setSplitterSize(int index, bool open)
{
    m_ui->splitter->setSizes(withPaneSize(m_ui->splitter->sizes(), index, open ? sideColumnWidth : 0, 1));
}

void CEditorViewController::showTree(bool open)
{
    setSplitterSize(0, open);
}

void CEditorViewController::showInspectorColumn(bool open)
{
    setSplitterSize(2, open);
}

void CEditorViewController::syncColumnButtons()
{
    const QList<int> sizes = m_ui->splitter->sizes();
    m_ui->buttonShowHideTree->setChecked(sizes.at(0) != 0);
    m_ui->buttonShowHideInspector->setChecked(sizes.at(2) != 0);
}

// --- The bottom pane: the scripts table or the user code editor ---

void CEditorViewController::toggleActionsEditorVisible()
{
    // Only an opening button releases the other one, so toggleBottomPanel finds at most one of the
    // two checked. When this button was unchecked, there is nothing to release and the pane
    // closes.
    if (m_ui->buttonOpenActions->isChecked())
        m_ui->buttonOpenQml->setChecked(false);
    toggleBottomPanel();
}

void CEditorViewController::toggleQmlEditorVisible()
{
    if (m_ui->buttonOpenQml->isChecked())
        m_ui->buttonOpenActions->setChecked(false);
    toggleBottomPanel();
}

void CEditorViewController::toggleBottomPanel()
{
    Ui::CEditor *ui = m_ui;
    // These are the sizes wanted at the end. They are adjusted here, but reach the splitter only
    // in the last line, after the handle and the frames have changed.
    QList<int> sizes = ui->splitterActions->sizes();
    const bool actions = ui->buttonOpenActions->isChecked();
    const bool code = ui->buttonOpenQml->isChecked();
    if (!actions && !code) {
        sizes = withPaneSize(sizes, 1, 0, 0);
        emit scriptsEditorWanted(false);
        emit qmlEditorWanted(false);
        ui->splitterActions->setHandleWidth(0);
        ui->splitterActions->setStyleSheet(QString());
    } else {
        // A pane that is already open keeps the height the user gave it, also when switching from
        // one editor to the other; only a closed one gets the default.
        if (sizes.at(1) < 1)
            sizes = withPaneSize(sizes, 1, bottomPanelHeight, 0);
        // The other editor hides first, so only one is ever shown.
        if (actions) {
            emit qmlEditorWanted(false);
            emit scriptsEditorWanted(true);
        } else {
            emit scriptsEditorWanted(false);
            emit qmlEditorWanted(true);
        }
        ui->splitterActions->setHandleWidth(4);
        ui->splitterActions->setStyleSheet(
            QStringLiteral("QSplitter#splitterActions::handle {background-color: #222;}"));
    }
    ui->frameActionsTable->setVisible(actions);
    ui->frameQmlEditor->setVisible(code);
    ui->buttonQmlExpand->setVisible(actions || code);
    // The next opening then starts with the button released, matching the default height.
    if (!actions && !code)
        ui->buttonQmlExpand->setChecked(false);
    // The handle's new width changed the room of the panes: the presentation takes the difference.
    const QList<int> now = ui->splitterActions->sizes();
    // If {470, 230} is wanted and the handle grows from 0 to 4, the panes have 696 left in all:
    // the presentation gets 696 - 230 = 466 and the bottom pane keeps its 230.
    sizes[0] = qMax(0, now.at(0) + now.at(1) - sizes.at(1));
    ui->splitterActions->setSizes(sizes);
}

// The splitter treats the sizes as proportions when their sum differs from its own height, so the
// window's height is good enough here. For 900 the panes are asked for 450 and 450, or 670 and
// 230.
void CEditorViewController::expandBottomPanel(int windowHeight)
{
    if (m_ui->buttonQmlExpand->isChecked())
        m_ui->splitterActions->setSizes({windowHeight / 2, windowHeight / 2});
    else
        m_ui->splitterActions->setSizes({windowHeight - bottomPanelHeight, bottomPanelHeight});
}

void CEditorViewController::syncBottomButtons()
{
    // value() returns 0 if there is no second pane, which then counts as closed.
    const int bottom = m_ui->splitterActions->sizes().value(1);
    if (bottom == 0) {
        m_ui->buttonOpenActions->setChecked(false);
        m_ui->buttonOpenQml->setChecked(false);
    } else if (!m_ui->buttonOpenActions->isChecked() && !m_ui->buttonOpenQml->isChecked()) {
        // A pane dragged open while neither button is checked falls to the scripts table; a button
        // that is already checked keeps its editor.
        m_ui->buttonOpenActions->setChecked(true);
    }
}

CScriptsEditor *CEditorViewController::createScriptsEditor()
{
    Ui::CEditor *ui = m_ui;
    auto *editor = new CScriptsEditor(ui->frameActionsEditor);
    editor->setObjectName(QStringLiteral("scriptsEditor"));
    // A panel of the window, not a window of its own.
    editor->setWindowFlags(Qt::Widget);
    ui->verticalLayout_5->addWidget(editor);
    QAction *actions = ui->actionActions;
    IEditor *host = m_host;
    // The action is the context object, so the connection ends with it. Together the two lines
    // keep the action's check mark in step with the table.
    connect(editor, &CScriptsEditor::showed, actions, [actions]() { actions->setChecked(true); });
    connect(editor, &CScriptsEditor::closed, actions, [actions]() { actions->setChecked(false); });
    connect(editor, &CScriptsEditor::showHelp, this, [host](const QString &url) { host->showHelpUrl(url); });
    connect(ui->buttonActionsAdd, &QToolButton::clicked, editor, &CScriptsEditor::addScript);
    connect(ui->buttonActionsDelete, &QToolButton::clicked, editor, &CScriptsEditor::removeScript);
    connect(ui->buttonActionsDuplicate, &QToolButton::clicked, editor, &CScriptsEditor::duplicateScript);
    connect(ui->buttonActionRun, &QToolButton::clicked, editor, &CScriptsEditor::runCurrentScript);
    connect(ui->copyScriptCode, &QToolButton::clicked, editor, &CScriptsEditor::copyScriptToClipboard);
    connect(ui->checkBoxActionShowAll, &QToolButton::toggled, editor, &CScriptsEditor::on_showAll_toggled);
    editor->setBase(m_host->currentBase());
    // A filter of its own, because the duplicate key must copy a script here, while on the
    // window's filter that key is left for the window to connect. Undo and redo still reach the
    // same stack.
    auto *filter = new CEditorEventsFilter(m_window);
    editor->installEventFilter(filter);
    connect(filter, &CEditorEventsFilter::undo, m_undoStack, &QUndoStack::undo);
    connect(filter, &CEditorEventsFilter::redo, m_undoStack, &QUndoStack::redo);
    connect(filter, &CEditorEventsFilter::duplicate, editor, &CScriptsEditor::duplicateScript);
    return editor;
}

CQmlEditor *CEditorViewController::createQmlEditor()
{
    auto *editor = new CQmlEditor(m_ui->frameActionsEditor);
    // The same layout holds the scripts table, which is why toggleBottomPanel hides one editor
    // before it wants the other.
    m_ui->verticalLayout_5->addWidget(editor);
    connect(m_ui->buttonQmlClearLog, &QToolButton::clicked, editor, &CQmlEditor::clearLog);
    return editor;
}

void CEditorViewController::showScriptsEditor(CScriptsEditor *editor)
{
    editor->show();
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Actions"), QString(), 0);
    CAnalytics::sendAppview(QStringLiteral("actions"));
}

void CEditorViewController::showQmlEditor(CQmlEditor *editor)
{
    editor->show();
    editor->setEditorShown(true);
}

// Null is accepted because toggleBottomPanel asks for a hide even when the editor was never
// opened.
void CEditorViewController::hideScriptsEditor(CScriptsEditor *editor)
{
    if (editor)
        editor->hide();
}

void CEditorViewController::hideQmlEditor(CQmlEditor *editor)
{
    if (!editor)
        return;
    editor->hide();
    editor->setEditorShown(false);
}

QUndoView *CEditorViewController::createUndoView()
{
    auto *view = new QUndoView(m_undoStack, m_window);
    view->setWindowFlags(Qt::Tool);
    // The window's text, in its translation context.
    view->setWindowTitle(QCoreApplication::translate("CEditor", "Undo stack view"));
    QAction *show = m_ui->actionShowUndoActions;
    show->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    // The action and the view follow each other: checking the action shows the view, and closing
    // the view by its own title bar unchecks the action through the filter below. This does not
    // loop, since toggled is sent only when the check state really changes.
    connect(show, &QAction::toggled, view, &QWidget::setVisible);
    auto *filter = new CEditorEventsFilter(m_window);
    view->installEventFilter(filter);
    connect(filter, &CEditorEventsFilter::visibleChanged, show, &QAction::setChecked);
    return view;
}

// --- Help ---

void CEditorViewController::showHelp()
{
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Help"), QString(), 0);
    CAnalytics::sendAppview(QStringLiteral("help"));
    m_host->showHelpUrl(CContentController::docsDomain());
}

void CEditorViewController::showTutorials()
{
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Tutorials"), QString(), 0);
    m_host->showHelpUrl(CContentController::docsDomain() + QStringLiteral("/tutorials/tutorials.html"));
}

void CEditorViewController::serviceSupport()
{
    CAnalytics::sendEvent(analyticsCategory, QStringLiteral("Support"), QString(), 0);
    m_host->showHelpUrl(productSite() + QStringLiteral("/learn/"));
}

// --- Window settings ---

void CEditorViewController::loadWindowSettings()
{
    QSettings settings;
    settings.beginGroup(windowGroup);
    // Without stored values, as on a first run or after resetSettings, the window stays where it
    // is and takes its minimum size.
    const QPoint position = settings.value(QStringLiteral("Position"), m_window->pos()).toPoint();
    const QSize size = settings.value(QStringLiteral("Size"), m_window->minimumSize()).toSize();
    m_window->resize(size);
    m_window->move(position);
    // An empty state is refused and leaves the layout as it is. The version 0 must equal the one
    // given to saveState, or stored layouts are no longer accepted.
    m_window->restoreState(settings.value(QStringLiteral("State")).toByteArray(), 0);
}

void CEditorViewController::saveWindowSettings()
{
    QSettings settings;
    settings.beginGroup(windowGroup);
    settings.setValue(QStringLiteral("Position"), m_window->pos());
    settings.setValue(QStringLiteral("Size"), m_window->size());
    settings.setValue(QStringLiteral("State"), m_window->saveState(0));
    // The view toggles are stored outside the group, because applyViewSettings reads them there;
    // inside it they would become "Window/ShowBoundingBox" and so on and would not be found.
    settings.endGroup();
    settings.setValue(QStringLiteral("ShowBoundingBox"), m_ui->checkBoxShowBoundingBox->isChecked());
    // Stored inverted: the box means that placeholders are shown, the setting that they are
    // hidden. applyViewSettings inverts it back.
    settings.setValue(QStringLiteral("HidePlaceHolder"), !m_ui->checkBoxHidePlaceHolder->isChecked());
    settings.setValue(QStringLiteral("ShowDevice"), m_ui->checkBoxDeviceMokcup->isChecked());
    settings.setValue(QStringLiteral("DarkMode"), m_ui->checkBoxDarkmode->isChecked());
    settings.sync();
}

void CEditorViewController::resetSettings()
{
    QSettings settings;
    settings.beginGroup(windowGroup);
    // The keys must match those of saveWindowSettings, and a later save writes them again. The
    // view toggles are kept.
    for (const char *key : {"Position", "Size", "State"})
        settings.remove(QLatin1String(key));
    settings.endGroup();
    settings.sync();
    // Only the default profile is cleared; pages that run in another profile keep their data.
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    profile->cookieStore()->deleteAllCookies();
    profile->clearHttpCache();
}

CEditorViewController::ViewSettings CEditorViewController::applyViewSettings()
{
    Ui::CEditor *ui = m_ui;
    QSettings settings;
    ViewSettings view;
    view.showBoundingBoxes = settingWithDefault(settings, QStringLiteral("ShowBoundingBox"), true);
    ui->checkBoxShowBoundingBox->setChecked(view.showBoundingBoxes);
    // The stored state starts as false, so a setting of true also sends the change signal here,
    // while false sends none.
    setShowBoundingBoxes(view.showBoundingBoxes);
    view.hidePlaceHolders = settingWithDefault(settings, QStringLiteral("HidePlaceHolder"), true);
    ui->checkBoxHidePlaceHolder->setChecked(!view.hidePlaceHolders);
    // Must follow the line that sets the box, since it takes the new state from the box and not
    // from the settings.
    updateHidePlaceHolder();
    view.showDevice = settingWithDefault(settings, QStringLiteral("ShowDevice"), true);
    ui->checkBoxDeviceMokcup->setChecked(view.showDevice);
    // The device frame and the dark mode have no state in the controller; the caller applies them
    // from the returned values.
    view.darkMode = settingWithDefault(settings, QStringLiteral("DarkMode"), false);
    ui->checkBoxDarkmode->setChecked(view.darkMode);
    return view;
}

// --- Escape, by what the package cache is doing ---

void CEditorViewController::escape(bool playMode)
{
    CCacheController *cache = m_host->cacheController();
    switch (cache->currentOperation()) {
    case CCacheController::Export:
        cache->doAbort();
        break;
    case CCacheController::Import:
    case CCacheController::Cleanup:
        cache->doAbort();
        emit startDialogWanted();
        break;
    // Only an idle cache lets Escape reach play mode or the intake, so one key press never both
    // aborts an operation and leaves play mode.
    case CCacheController::Idle:
        if (playMode)
            emit leavePlayModeWanted();
        else
            m_host->dataProcessor()->stop();
        break;
    }
}

// --- Small states ---

void CEditorViewController::setShowBoundingBoxes(bool show)
{
    if (show == m_showBoundingBoxes)
        return;
    m_showBoundingBoxes = show;
    emit showBoundingBoxesChanged(show);
}

void CEditorViewController::setEnablePan(bool enable)
{
    // However often the filter reports a held space key, the signal is sent once for the press and
    // once for the release.
    if (enable == m_enablePan)
        return;
    m_enablePan = enable;
    emit enablePanChanged(enable);
}

void CEditorViewController::updateHidePlaceHolder()
{
    const bool hide = !m_ui->checkBoxHidePlaceHolder->isChecked();
    if (hide == m_hidePlaceHolder)
        return;
    m_hidePlaceHolder = hide;
    emit hidePlaceHolderChanged(hide);
}

void CEditorViewController::setTotalCacheSize(int total)
{
    m_cacheTotalSize = qMax(1, total / 1000);
}

void CEditorViewController::setProgressDialogValue(int progress)
{
    // Dividing by 10 and then by thousands of bytes gives percent: for a total of 2,500,000 the
    // divisor is 2500, and a progress of 1,250,000 gives 125,000 / 2500 = 50. Multiplying by 100
    // first would overflow an int above about 21 million bytes.
    const int percent = (progress / 10) / m_cacheTotalSize;
    // The dialog must have been set by now. Rounding the total down can push the result past 100,
    // so everything from 100 on is shown as exactly 100.
    if (percent < 100) {
        m_progressDialog->setValue(percent);
        return;
    }
    // The label changes before the value, because a progress dialog may reset and close itself on
    // reaching its maximum. Any text other than "Loading" is left alone.
    if (m_progressDialog->labelText() == QLatin1String("Loading"))
        m_progressDialog->setLabelText(QStringLiteral("Starting"));
    m_progressDialog->setValue(100);
}

void CEditorViewController::setBasicRenderLoop()
{
    if (CContentController *controller = CContentController::instance())
        controller->setBasicRenderLoop(m_ui->actionFix_fast_render->isChecked(), true);
}
