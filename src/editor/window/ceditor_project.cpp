// The main window's side of the project files, which CEditorProjectFiles holds: the project commands (new,
// open, save, save as, the save question), closing the window, resetting the open project, the recent-file
// menu, the caption, the export commands and the update check's menu entry and sample list.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "cdatacollection.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorprojectfiles.h"
#include "cformtemplates.h"
#include "tree/cmagazine.h"
#include "cobjectimportermodule.h"
#include "tree/cproject.h"
#include "utilities/cvariables.h"
#include "utilities/pendingoperation.h"
#include "ui_ceditor.h"

#include <QCloseEvent>
#include <QQuickView>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>

// The reset flag with its notice (only on a change).
static void setResetInProgress(CEditor *editor, CEditorPrivate *d, bool inProgress)
{
    if (d->m_resetInProgress == inProgress)
        return;
    d->m_resetInProgress = inProgress;
    emit editor->resetInProgressChanged(inProgress);
}

void CEditor::connectProjectFiles()
{
    CEditorProjectFiles *files = d->m_files;
    connect(files, &CEditorProjectFiles::recentFilesChanged, this, &CEditor::updateRecentFileActions);
    connect(files, &CEditorProjectFiles::captionChanged, this, &CEditor::updateCaption);
    connect(files, &CEditorProjectFiles::aboutToSave, this, &CEditor::updateEasyBlocks);
    connect(files, &CEditorProjectFiles::previewImageWanted, this, [this]() {
        if (d->m_quickView)
            d->m_files->storePreviewImage(d->m_quickView->grabWindow());
    });
    connect(files, &CEditorProjectFiles::packageRead, this,
            [this]() { QTimer::singleShot(10, this, SLOT(whenMagazineGeometryChanged())); });
    // Busy as the opening's clean-up makes it a moment later, without stamping the project it replaces.
    connect(files, &CEditorProjectFiles::openingStarted, this, [this]() {
        setResetInProgress(this, d.get(), true);
        setEditorDisabled(true);
    });
    connect(files, &CEditorProjectFiles::openingEnded, this, &CEditor::whenCacheControllerOperationChanged);
    connect(files, &CEditorProjectFiles::loaded, this, &CEditor::onImportFinished);
    connect(files, &CEditorProjectFiles::loadFailed, this,
            [this]() { QTimer::singleShot(10, this, SLOT(selectSecongPage())); });
    connect(files, &CEditorProjectFiles::closeRequested, this, &QWidget::close);
    connect(files, &CEditorProjectFiles::samplesListChanged, this, [this]() {
        createTemplatesForm();
        d->m_templatesForm->downloadSamplesList();
    });
    connect(files, &CEditorProjectFiles::customComponentsDownloaded, this, &CEditor::updateCustomMenu);
    connect(files, &CEditorProjectFiles::updateCheckChanged, this,
            [this](bool enabled) { d->m_ui->actionUpdates->setChecked(enabled); });
}

void CEditor::newMagazine() { showTemplatesWizard(); }
void CEditor::whenInitFinished() { d->m_initFinished = true; }

void CEditor::newMagazinePart2()
{
    d->m_files->startNewProject();
    updateCaption();
    doDelayedSelection(QStringLiteral("1"));
    loadDefaultStyle();
    // Complete now, as a read project is at the end of its load: its pages' item models follow every
    // insertion from here on, so the view shows the widgets added to it.
    d->m_magazine->setMagazineLoaded(true);
    setResetInProgress(this, d.get(), false);
    CContentController::instance()->setCurrentPageNumber(1, true);
    // The reset gave the zoom box the mode "fit" (its lowest value); the new project is fitted into the
    // view as an opened one is, so the box shows the zoom the page is drawn at.
    QTimer::singleShot(10, this, &CEditor::fitToPage);
}

void CEditor::openMagazinePart2() { d->m_files->loadPackage(d->m_files->filePath()); }

// Save first when asked; "Yes" whose save-as is cancelled stops the command so no change is dropped.
void CEditor::saveQuestion()
{
    if (d->m_files->mayDiscardChanges())
        continueAfterSaveQuestion();
}

void CEditor::continueAfterSaveQuestion()
{
    QObject *origin = sender();
    if (!origin)
        return;
    const QString previous = d->m_files->filePath();
    if (origin == d->m_ui->actionNew)
        showTemplatesWizard();
    else if (origin == d->m_ui->actionOpen)
        openMagazineDialog();
    else
        openRecentFile();
    removeUnchangedTemplateCopy(previous);
}

void CEditor::openMagazineDialog()
{
    const QString name = CEditorHooks::fileDialog(this, CEditorHooks::OpenFile, tr("Open Magazine..."),
                                                  d->m_files->filePath(), CVariables::cachePackageFileFilter());
    openMagazine(name);
    CAnalytics::sendEvent(QStringLiteral("Form"), QStringLiteral("Open"), QString(), 0);
}

void CEditor::openRecentFile()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        openMagazine(action->data().toString());
}

// A name that is no package is refused before anything is reset.
void CEditor::openMagazine(const QString &fileName)
{
    if (fileName.isEmpty() || !d->m_files->prepareOpen(fileName))
        return;
    resetMagazine();
    addRecentFile(d->m_files->filePath());
}

void CEditor::onImportFinished(bool withErrors)
{
    d->m_importerModule->loadProject(CAppPaths::cacheDir().absoluteFilePath(CVariables::magazineFilename()));
    updateCaption();
    d->m_files->startOpenedProject();
    if (!withErrors)
        checkNestedPages();
    if (d->m_files->versionCheckPending())
        d->m_files->updateVersionInfo();
}

void CEditor::resetMagazine()
{
    setResetInProgress(this, d.get(), true);
    d->m_project->reset();
    d->m_undoStack->clear();
    d->m_clipboard.clear();
    if (d->m_quickView)
        d->m_quickView->releaseResources();
    setCurrentPath(QString());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    CContentController::instance()->unloadCustomFonts();
    PendingOperation *cleanup = d->m_cacheController->cleanupCache();
    connect(cleanup, &PendingOperation::finished, this, &CEditor::whenCleanupFinished);
    if (CDataCollection *collection = CDataCollection::instance())
        collection->clear();
    adjustMaterPage();
    setScriptingDisabled(false);
}

void CEditor::whenCleanupFinished(PendingOperation *)
{
    const CEditorProjectFiles::CleanupFollowUp followUp = d->m_files->takeCleanupFollowUp();
    if (followUp == CEditorProjectFiles::NewProject)
        newMagazinePart2();
    else if (followUp == CEditorProjectFiles::OpenProject)
        openMagazinePart2();
}

bool CEditor::saveMagazine() { return d->m_files->save(); }
bool CEditor::saveAsMagazine() { return d->m_files->saveAs(); }

void CEditor::closeEvent(QCloseEvent *event)
{
    if (d->m_undoView)
        d->m_undoView->close();
    const bool untitled = windowTitle().startsWith(tr("Untitled project", "new project name"));
    if (d->m_files->closeAsks(untitled))
        setPlayMode(false);
    if (!d->m_files->mayClose(untitled)) {
        event->ignore();
        return;
    }
    saveWindowSettings();
    d->m_files->closeFiles();
    event->accept();
    QCoreApplication::quit();
}

void CEditor::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    updateCaption();
}

void CEditor::addRecentFile(const QString &path) { d->m_files->addRecentFile(path); }
void CEditor::removeRecentFile(const QString &path) { d->m_files->removeRecentFile(path); }

void CEditor::updateRecentFileActions()
{
    const QList<QAction *> actions(d->m_recentFileActions.cbegin(), d->m_recentFileActions.cend());
    CEditorProjectFiles::showRecentEntries(actions, d->m_recentFilesSeparator);
}

void CEditor::removeUnchangedTemplateCopy(const QString &path) { d->m_files->removeUnchangedTemplateCopy(path); }

void CEditor::updateCaption()
{
    if (!isVisible())
        return;
    const CEditorProjectFiles::Caption caption = d->m_files->caption();
    setWindowTitle(caption.title);
    if (caption.setsModified)
        setWindowModified(caption.modified);
}

void CEditor::whenCustomCaptionRequired(const QString &newCaption)
{
    d->m_files->setCustomCaption(newCaption);
    updateCaption();
}

void CEditor::whenCacheControllerOperationChanged()
{
    const bool busy = d->m_cacheController->currentOperation() != CCacheController::Idle || d->m_files->isOpening();
    setResetInProgress(this, d.get(), busy);
    setEditorDisabled(busy);
    d->m_files->saveTimestamp();
}

void CEditor::exportMagazineWindows() { d->m_files->exportProject(CEditorProjectFiles::ExportWindows); }
void CEditor::exportMagazineMac() { d->m_files->exportProject(CEditorProjectFiles::ExportMac); }
void CEditor::exportMagazineToMobile() { d->m_files->exportProject(CEditorProjectFiles::ExportMobile); }

bool CEditor::checkForUpdatesEnabled() { return CEditorProjectFiles::updateCheckEnabled(); }

void CEditor::enableCheckForUpdates(bool enable) { d->m_files->enableUpdateCheck(enable); }
