// The main window's side of the project files, which CEditorProjectFiles holds: the project commands (new,
// open, save, save as, the save question), closing the window, resetting the open project, the recent-file
// menu, the caption, the export commands and the update check's menu entry and sample list.
#include "ceditor.h"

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

void CEditor::connectProjectFiles()
{
    CEditorProjectFiles *files = m_files;
    connect(files, &CEditorProjectFiles::recentFilesChanged, this, &CEditor::updateRecentFileActions);
    connect(files, &CEditorProjectFiles::captionChanged, this, &CEditor::updateCaption);
    connect(files, &CEditorProjectFiles::aboutToSave, this, &CEditor::updateEasyBlocks);
    connect(files, &CEditorProjectFiles::previewImageWanted, this, &CEditor::storePreviewImage);
    connect(files, &CEditorProjectFiles::packageRead, this,
            [this]() { QTimer::singleShot(10, this, SLOT(whenMagazineGeometryChanged())); });
    // Busy as the opening's clean-up makes it a moment later, without stamping the project it replaces.
    connect(files, &CEditorProjectFiles::openingStarted, this, [this]() {
        setResetInProgress(true);
        setEditorDisabled(true);
    });
    connect(files, &CEditorProjectFiles::openingEnded, this, &CEditor::whenCacheControllerOperationChanged);
    connect(files, &CEditorProjectFiles::loaded, this, &CEditor::onImportFinished);
    connect(files, &CEditorProjectFiles::loadFailed, this,
            [this]() { QTimer::singleShot(10, this, SLOT(selectSecongPage())); });
    connect(files, &CEditorProjectFiles::closeRequested, this, &QWidget::close);
    connect(files, &CEditorProjectFiles::samplesListChanged, this, [this]() {
        createTemplatesForm();
        m_templatesForm->downloadSamplesList();
    });
    connect(files, &CEditorProjectFiles::customComponentsDownloaded, this, &CEditor::updateCustomMenu);
    connect(files, &CEditorProjectFiles::updateCheckChanged, this,
            [this](bool enabled) { m_ui->actionUpdates->setChecked(enabled); });
}

void CEditor::newMagazine() { showTemplatesWizard(); }
void CEditor::whenInitFinished() { m_initFinished = true; }

void CEditor::newMagazinePart2()
{
    m_files->startNewProject();
    updateCaption();
    doDelayedSelection(QStringLiteral("1"));
    loadDefaultStyle();
    // Complete now, as a read project is at the end of its load: its pages' item models follow every
    // insertion from here on, so the view shows the widgets added to it.
    m_magazine->setMagazineLoaded(true);
    setResetInProgress(false);
    CContentController::instance()->setCurrentPageNumber(1, true);
    // The reset gave the zoom box the mode "fit" (its lowest value); the new project is fitted into the
    // view as an opened one is, so the box shows the zoom the page is drawn at.
    QTimer::singleShot(10, this, &CEditor::fitToPage);
}

void CEditor::openMagazinePart2() { m_files->loadPackage(m_files->filePath()); }

// Save first when asked; "Yes" whose save-as is cancelled stops the command so no change is dropped.
void CEditor::saveQuestion()
{
    if (m_files->mayDiscardChanges())
        continueAfterSaveQuestion();
}

void CEditor::continueAfterSaveQuestion()
{
    QObject *origin = sender();
    if (!origin)
        return;
    const QString previous = m_files->filePath();
    if (origin == m_ui->actionNew)
        showTemplatesWizard();
    else if (origin == m_ui->actionOpen)
        openMagazineDialog();
    else
        openRecentFile();
    removeUnchangedTemplateCopy(previous);
}

void CEditor::openMagazineDialog()
{
    const QString name = CEditorHooks::fileDialog(this, CEditorHooks::OpenFile, tr("Open Magazine..."),
                                                  m_files->filePath(), CVariables::cachePackageFileFilter());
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
    if (fileName.isEmpty() || !m_files->prepareOpen(fileName))
        return;
    resetMagazine();
    addRecentFile(m_files->filePath());
}

void CEditor::onImportFinished(bool withErrors)
{
    m_importerModule->loadProject(CAppPaths::cacheDir().absoluteFilePath(CVariables::magazineFilename()));
    updateCaption();
    m_files->startOpenedProject();
    if (!withErrors)
        checkNestedPages();
    if (m_files->versionCheckPending())
        m_files->updateVersionInfo();
}

void CEditor::resetMagazine()
{
    setResetInProgress(true);
    m_project->reset();
    m_undoStack->clear();
    m_clipboard.clear();
    if (m_quickView)
        m_quickView->releaseResources();
    setCurrentPath(QString());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    CContentController::instance()->unloadCustomFonts();
    PendingOperation *cleanup = m_cacheController->cleanupCache();
    connect(cleanup, &PendingOperation::finished, this, &CEditor::whenCleanupFinished);
    if (CDataCollection *collection = CDataCollection::instance())
        collection->clear();
    adjustMaterPage();
    setScriptingDisabled(false);
}

void CEditor::setResetInProgress(bool inProgress)
{
    if (m_resetInProgress == inProgress)
        return;
    m_resetInProgress = inProgress;
    emit resetInProgressChanged(inProgress);
}

void CEditor::whenCleanupFinished(PendingOperation *)
{
    const CEditorProjectFiles::CleanupFollowUp followUp = m_files->takeCleanupFollowUp();
    if (followUp == CEditorProjectFiles::NewProject)
        newMagazinePart2();
    else if (followUp == CEditorProjectFiles::OpenProject)
        openMagazinePart2();
}

bool CEditor::saveMagazine() { return m_files->save(); }
bool CEditor::saveAsMagazine() { return m_files->saveAs(); }

void CEditor::storePreviewImage()
{
    if (m_quickView)
        m_files->storePreviewImage(m_quickView->grabWindow());
}

void CEditor::closeEvent(QCloseEvent *event)
{
    if (m_undoView)
        m_undoView->close();
    const bool untitled = windowTitle().startsWith(tr("Untitled project", "new project name"));
    if (m_files->closeAsks(untitled))
        setPlayMode(false);
    if (!m_files->mayClose(untitled)) {
        event->ignore();
        return;
    }
    saveWindowSettings();
    m_files->closeFiles();
    event->accept();
    QCoreApplication::quit();
}

void CEditor::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    updateCaption();
}

void CEditor::addRecentFile(const QString &path) { m_files->addRecentFile(path); }
void CEditor::removeRecentFile(const QString &path) { m_files->removeRecentFile(path); }

void CEditor::updateRecentFileActions()
{
    const QList<QAction *> actions(m_recentFileActions.cbegin(), m_recentFileActions.cend());
    CEditorProjectFiles::showRecentEntries(actions, m_recentFilesSeparator);
}

void CEditor::removeUnchangedTemplateCopy(const QString &path) { m_files->removeUnchangedTemplateCopy(path); }

void CEditor::updateCaption()
{
    if (!isVisible())
        return;
    const CEditorProjectFiles::Caption caption = m_files->caption();
    setWindowTitle(caption.title);
    if (caption.setsModified)
        setWindowModified(caption.modified);
}

void CEditor::whenCustomCaptionRequired(const QString &newCaption)
{
    m_files->setCustomCaption(newCaption);
    updateCaption();
}

void CEditor::whenCacheControllerOperationChanged()
{
    const bool busy = m_cacheController->currentOperation() != CCacheController::Idle || m_files->isOpening();
    setResetInProgress(busy);
    setEditorDisabled(busy);
    m_files->saveTimestamp();
}

void CEditor::exportMagazineWindows() { m_files->exportProject(CEditorProjectFiles::ExportWindows); }
void CEditor::exportMagazineMac() { m_files->exportProject(CEditorProjectFiles::ExportMac); }
void CEditor::exportMagazineToMobile() { m_files->exportProject(CEditorProjectFiles::ExportMobile); }

bool CEditor::checkForUpdatesEnabled() { return CEditorProjectFiles::updateCheckEnabled(); }

void CEditor::enableCheckForUpdates(bool enable) { m_files->enableUpdateCheck(enable); }
