// The main window's project commands: new, open, save and save as, the save question, closing the window,
// resetting the open project, the recent-file list with its previews, the caption and the format message.
#include "ceditor.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "cdatacollection.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cobjectimportermodule.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cproject.h"
#include "utilities/cvariables.h"
#include "utilities/pendingoperation.h"
#include "ui_ceditor.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QQuickView>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>

Q_LOGGING_CATEGORY(lcProject, "kestrova.editor.project")

namespace {
const int MaxRecentFiles = 30;
const int MenuRecentFiles = 5;
const int PreviewSize = 320;

QString recentListKey()
{
    return QStringLiteral("recentFileList");
}

bool isPackageName(const QString &path)
{
    return path.endsWith(CVariables::cacheFileExtension(), Qt::CaseInsensitive);
}

QString cachedDocumentPath()
{
    return CAppPaths::cachePath() + CVariables::magazineFilename();
}

// A box with the given texts and buttons, answered through the hooks.
int askBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
           const QString &informative, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setInformativeText(informative);
    return CEditorHooks::execMessageBox(box);
}

bool sameContents(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    return a.readAll() == b.readAll();
}
}

// The save question's box: Save, Discard, Cancel shown as "Yes", "No", "Cancel".
static int askToSave(QWidget *parent)
{
    QMessageBox box(parent);
    box.setText(CEditor::tr("<h3>Do you want to save the changes?</h3>"));
    box.setInformativeText(CEditor::tr("<nobr>Your changes will be lost if you don't save them.</nobr>"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(CEditor::tr("Yes"));
    box.button(QMessageBox::Discard)->setText(CEditor::tr("No"));
    box.button(QMessageBox::Cancel)->setText(CEditor::tr("Cancel"));
    return CEditorHooks::execMessageBox(box);
}

void CEditor::newMagazine()
{
    showTemplatesWizard();
}

void CEditor::whenInitFinished()
{
    m_initFinished = true;
}

void CEditor::newMagazinePart2()
{
    const QModelIndex root = m_contentModel->indexOf(m_magazine, 0);
    auto *navigation = new CPage(nullptr);
    navigation->setTitle(tr("Navigation", "Default title of new page"));
    if (!m_contentModel->insertItem(root, navigation, 0))
        delete navigation;
    auto *first = new CPage(nullptr);
    first->setTitle(tr("Page 1", "Default title of new page"));
    if (!m_contentModel->insertItem(root, first, 1))
        delete first;
    // New widgets are numbered from 1 in the new project, whatever the one before held.
    m_contentModel->updateCurrentIds();
    m_customCaption.clear();
    m_projectFilePath.clear();
    updateCaption();
    doDelayedSelection(QStringLiteral("1"));
    loadDefaultStyle();
    // Complete now, as a read project is at the end of its load: its pages' item models follow every
    // insertion from here on, so the view shows the widgets added to it.
    m_magazine->setMagazineLoaded(true);
    if (m_resetInProgress) {
        m_resetInProgress = false;
        emit resetInProgressChanged(false);
    }
    CContentController::instance()->setCurrentPageNumber(1, true);
    // The reset gave the zoom box the mode "fit" (its lowest value); the new project is fitted into the
    // view as an opened one is, so the box shows the zoom the page is drawn at.
    QTimer::singleShot(10, this, &CEditor::fitToPage);
}

void CEditor::openMagazinePart2()
{
    loadPackage(m_projectFilePath);
}

// Save first when asked; "Yes" whose save-as is cancelled stops the command so no change is dropped.
void CEditor::saveQuestion()
{
    if (!m_undoStack->isClean()) {
        const int answer = askToSave(this);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Save && !saveMagazine())
            return;
    }
    continueAfterSaveQuestion();
}

void CEditor::continueAfterSaveQuestion()
{
    QObject *origin = sender();
    if (!origin)
        return;
    const QString previous = m_projectFilePath;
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
                                                  m_projectFilePath, CVariables::cachePackageFileFilter());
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
    if (fileName.isEmpty())
        return;
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!isPackageName(name)) {
        askBox(this, QMessageBox::Warning, tr("Unable to open project file"),
               tr("Error message:") + QLatin1Char('\n') + tr("Not a project package: %1").arg(name), QString(),
               QMessageBox::Ok);
        return;
    }
    m_cacheProgressDialog->setLabelText(QStringLiteral("Loading"));
    m_cacheProgressDialog->setCancelButton(nullptr);
    m_cacheProgressDialog->open();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    m_projectFilePath = name;
    m_actionAfterCleanup = 2;
    m_versionCheckPending = true;
    resetMagazine();
    addRecentFile(name);
}

void CEditor::loadPackage(const QString &path)
{
    if (!isPackageName(path))
        return;
    PendingOperation *operation = m_cacheController->loadCacheFile(path);
    connect(operation, &PendingOperation::finished, this, &CEditor::onImportFinished);
}

void CEditor::onImportFinished(PendingOperation *operation)
{
    m_cacheProgressDialog->close();
    if (!operation->isValid()) {
        askBox(this, QMessageBox::Warning, tr("Unable to open project file"),
               tr("Error message:") + QLatin1Char('\n') + operation->error(), getUpdateRecommendation(),
               QMessageBox::Ok);
        removeRecentFile(m_projectFilePath);
        QTimer::singleShot(10, this, SLOT(selectSecongPage()));
        return;
    }
    auto *controller = qobject_cast<CCacheController *>(operation->parent());
    if (!controller) {
        qCWarning(lcProject) << "The sender is not a CacheController instance!";
        controller = m_cacheController;
    }
    QTimer::singleShot(10, this, SLOT(whenMagazineGeometryChanged()));
    const QStringList errors = controller->errors();
    if (!errors.isEmpty()) {
        const int answer = askBox(this, QMessageBox::Warning, tr("Reading errors"),
                                  tr("There is some reading errors, but we still can try to open the project. "
                                     "\nErrors:") + QLatin1Char('\n') + errors.join(QLatin1Char('\n')),
                                  getUpdateRecommendation(), QMessageBox::Open | QMessageBox::Cancel);
        if (answer != QMessageBox::Open) {
            removeRecentFile(m_projectFilePath);
            QTimer::singleShot(10, this, SLOT(selectSecongPage()));
            return;
        }
    }
    m_importerModule->loadProject(CAppPaths::cacheDir().absoluteFilePath(CVariables::magazineFilename()));
    updateCaption();
    startOpenedProject();
    if (errors.isEmpty())
        checkNestedPages();
    if (m_versionCheckPending)
        updateVersionInfo();
}

// The engine shows the start page (or the first page after the master) and the scripts hear of the opening.
void CEditor::startOpenedProject()
{
    CMagazineScriptAdaptor *adaptor = m_magazine ? m_magazine->magazineScriptAdaptor() : nullptr;
    if (!adaptor)
        return;
    CContentController *controller = CContentController::instance();
    const bool severalPages = m_magazine->pageCount() > 1;
    if (!controller->showObjectById(m_magazine->startPageId(), true))
        controller->setCurrentPageNumber(severalPages ? 1 : 0, true);
    emit adaptor->eventOpenedProject();
    emit adaptor->eventEnteredPage();
    if (!severalPages)
        return;
    for (int index : {0, 1}) {
        CPage *page = m_magazine->pageAtAbs(index);
        if (CPageScriptAdaptor *pageAdaptor = page ? page->pageScriptAdaptor() : nullptr)
            pageAdaptor->signalEnterPage(true);
    }
}

QString CEditor::getUpdateRecommendation() const
{
    QString text = tr("It is recommended that you update %1 to the latest version to open this project.")
                       .arg(QCoreApplication::applicationName());
    const QString download = CEditorHooks::siteAddress(QStringLiteral("/download/"));
    if (download.isEmpty())
        return text;
    return text + QStringLiteral("<br><br><a style=\"color:#0381ef\" href=\"%1\">%2</a>")
                      .arg(download.toHtmlEscaped(), tr("Get the latest version", "Download link"));
}

void CEditor::resetMagazine()
{
    if (!m_resetInProgress) {
        m_resetInProgress = true;
        emit resetInProgressChanged(true);
    }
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
    if (m_scriptingDisabled) {
        m_scriptingDisabled = false;
        emit scriptingDisabledChanged(false);
    }
}

void CEditor::whenCleanupFinished(PendingOperation *)
{
    const int action = m_actionAfterCleanup;
    m_actionAfterCleanup = 0;
    if (action == 1)
        newMagazinePart2();
    else if (action == 2)
        openMagazinePart2();
}

bool CEditor::saveMagazine()
{
    updateEasyBlocks();
    m_magazine->setSavedFormat(QCoreApplication::applicationVersion());
    if (m_projectFilePath.isEmpty())
        return saveAsMagazine();
    if (!m_undoStack->isClean()) {
        if (!savePackage(m_projectFilePath))
            return false;
        m_undoStack->setClean();
        storePreviewImage();
    }
    return true;
}

bool CEditor::saveAsMagazine()
{
    QString name = CEditorHooks::fileDialog(this, CEditorHooks::SaveFile, tr("Save Magazine..."),
                                            m_projectFilePath, CVariables::cachePackageFileFilter());
    if (name.isEmpty()) {
        m_actionOnSaved = 0;
        return false;
    }
    if (!isPackageName(name))
        name += CVariables::cacheFileExtension();
    m_projectFilePath = name;
    updateCaption();
    addRecentFile(name);
    if (!savePackage(m_projectFilePath))
        return false;
    storePreviewImage();
    m_undoStack->setClean();
    return true;
}

bool CEditor::savePackage(const QString &path)
{
    if (!isPackageName(path))
        return true;
    saveTimestamp();
    m_cacheProgressDialog->setLabelText(QStringLiteral("Saving"));
    m_cacheProgressDialog->setCancelButton(nullptr);
    m_cacheProgressDialog->open();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    const bool forExport = m_actionOnSaved > 1;
    const QString target = forExport ? exportPackagePath() : path;
    if (!writeCachedDocument(forExport)) {
        m_cacheProgressDialog->close();
        dropSaveActions();
        return false;
    }
    PendingOperation *operation = m_cacheController->saveCacheFile(target);
    connect(operation, &PendingOperation::finished, this, &CEditor::onExportFinished);
    return true;
}

// The package keeps the design values, not what a script changed while the project played.
bool CEditor::writeCachedDocument(bool forExport)
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    if (m_project->saveToFile(cachedDocumentPath(), forExport))
        return true;
    warnSaveFailed(m_project->errorText());
    return false;
}

void CEditor::warnSaveFailed(const QString &error)
{
    askBox(this, QMessageBox::Warning, tr("Unable to save project file"),
           tr("Error message:") + QLatin1Char('\n') + error, QString(), QMessageBox::Ok);
}

QString CEditor::exportPackagePath() const
{
    return CAppPaths::tempDir().absoluteFilePath(QFileInfo(m_projectFilePath).fileName());
}

// A failed save leaves the project changed and drops the waiting action, so nothing acts on a package that
// was never written.
void CEditor::onExportFinished(PendingOperation *operation)
{
    m_cacheProgressDialog->close();
    if (operation->isValid()) {
        whenExportFinished();
        return;
    }
    dropSaveActions();
    warnSaveFailed(operation->error());
}

void CEditor::dropSaveActions()
{
    m_actionOnSaved = 0;
    m_previewAfterSave = nullptr;
    m_exportAfterSave = 0;
    m_undoStack->resetClean();
    updateCaption();
}

void CEditor::whenExportFinished()
{
    const int action = m_actionOnSaved;
    m_actionOnSaved = 0;
    sendPendingPreview();
    if (action == 0 && startPendingExport())
        return;
    if (action == 1) {
        close();
        return;
    }
    static const char *const platforms[] = {"win", "mac", "mobile"};
    if (action < 3 || action > 5)
        return;
    setEditorDisabled(true);
    const QString package = exportPackagePath();
    exportProject(QLatin1String(platforms[action - 3]), package);
    QFile::remove(package);
    setEditorDisabled(false);
}

void CEditor::saveTimestamp()
{
    m_magazine->setSavedTime(QString::number(QDateTime::currentMSecsSinceEpoch()));
}

// The window grabbed and fitted into 320×320 beside the recent list, named after the package.
void CEditor::storePreviewImage()
{
    if (!m_quickView)
        return;
    QString name = QFileInfo(m_projectFilePath).fileName();
    name.replace(CVariables::cacheFileExtension(), QStringLiteral(".png"));
    const QImage image = m_quickView->grabWindow();
    if (image.isNull())
        return;
    image.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio, Qt::FastTransformation)
        .save(CAppPaths::recentFilesDir().absoluteFilePath(name));
}

void CEditor::closeEvent(QCloseEvent *event)
{
    if (m_undoView)
        m_undoView->close();
    const bool untitled = windowTitle().startsWith(tr("Untitled project", "new project name"));
    if (!m_undoStack->isClean() || untitled) {
        setPlayMode(false);
        const int answer = askToSave(this);
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Save) {
            m_actionOnSaved = 1;
            // Saved: the window closes once the package is written. A cancelled save-as closes only a
            // project without changes, so none is dropped.
            if (saveMagazine() || !m_undoStack->isClean()) {
                event->ignore();
                return;
            }
        }
    }
    removeUnchangedTemplateCopy(m_projectFilePath);
    CContentController::instance()->unloadCustomFonts();
    saveWindowSettings();
    QDir(CAppPaths::tempPath()).removeRecursively();
    QDir(CAppPaths::downloadsPath()).removeRecursively();
    event->accept();
    QCoreApplication::quit();
}

void CEditor::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    updateCaption();
}

void CEditor::addRecentFile(const QString &path)
{
    QSettings settings;
    QStringList files = settings.value(recentListKey()).toStringList();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    settings.setValue(recentListKey(), files);
    updateRecentFileActions();
}

void CEditor::removeRecentFile(const QString &path)
{
    QSettings settings;
    QStringList files = settings.value(recentListKey()).toStringList();
    files.removeAll(path);
    settings.setValue(recentListKey(), files);
    updateRecentFileActions();
}

void CEditor::updateRecentFileActions()
{
    const QStringList files = QSettings().value(recentListKey()).toStringList();
    const int shown = qMin(files.size(), MenuRecentFiles);
    for (int i = 0; i < int(m_recentFileActions.size()); ++i) {
        QAction *entry = m_recentFileActions[size_t(i)];
        if (i < shown) {
            entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()));
            entry->setData(files.at(i));
        }
        entry->setVisible(i < shown);
    }
    m_recentFilesSeparator->setVisible(shown > 0);
}

// A template copy (template name, "_", number, extension) still equal to its template is deleted.
void CEditor::removeUnchangedTemplateCopy(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    const int underscore = fileName.lastIndexOf(QLatin1Char('_'));
    if (underscore < 0)
        return;
    const QString templateFile =
        CEditorUtils::getTemplateFilename(fileName.left(underscore) + CVariables::cacheFileExtension());
    if (templateFile.isEmpty() || !QFileInfo(templateFile).isFile() || !sameContents(templateFile, path))
        return;
    removeRecentFile(path);
    QFile::remove(path);
}

void CEditor::updateCaption()
{
    if (!isVisible())
        return;
    const QString dash = QString(QChar(0x2013));
    const QString app = QCoreApplication::applicationName();
    if (!m_customCaption.isEmpty()) {
        setWindowTitle(QStringLiteral("%1 %2 %3").arg(m_customCaption, dash, app));
        return;
    }
    const bool titled = !m_projectFilePath.isEmpty();
    const QString file = titled ? m_projectFilePath : tr("Untitled project", "new project name");
    setWindowTitle(QStringLiteral("%1[*] %2 %3").arg(file, dash, app));
    setWindowModified(!titled || !m_undoStack->isClean());
}

void CEditor::whenCustomCaptionRequired(const QString &newCaption)
{
    m_customCaption = newCaption;
    updateCaption();
}

void CEditor::whenCacheControllerOperationChanged()
{
    const bool busy = m_cacheController->currentOperation() != CCacheController::Idle;
    if (m_resetInProgress != busy) {
        m_resetInProgress = busy;
        emit resetInProgressChanged(busy);
    }
    setEditorDisabled(busy);
    saveTimestamp();
}

// Runs once after an opened project has loaded; an empty saved format (a project from no known version)
// gets no message.
void CEditor::updateVersionInfo()
{
    m_versionCheckPending = false;
    const QString app = QCoreApplication::applicationVersion();
    const QString saved = m_magazine->savedFormat();
    const auto number = [](QString text) { return text.remove(QLatin1Char('.')).toInt(nullptr, 10); };
    if (!saved.isEmpty() && number(app) != number(saved)) {
        const QString intro = number(app) < number(saved)
                                  ? tr("<h3>This file was created by a newer version of ")
                                  : tr("<h3>This file was created by a older version of ");
        askBox(this, QMessageBox::Information, QString(),
               intro + QCoreApplication::applicationName() + QLatin1Char(' ') + saved + QStringLiteral("</h3>"),
               QCoreApplication::applicationName() + QLatin1Char(' ')
                   + tr("will now convert your file to a current version. Project might not look exactly "
                        "like the original version."),
               QMessageBox::Ok);
    }
    m_magazine->setSavedFormat(app);
}

void CEditor::saveGeneratedClassToSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                           const QString &group)
{
    if (!object)
        return;
    for (const QString &plugged : object->pluggedObjectNames()) {
        if (auto *child = object->getPluggedObject(plugged))
            saveGeneratedClassToSettings(child, subgroup + QLatin1Char('/') + plugged, group);
    }
    QSettings settings;
    settings.beginGroup(group);
    settings.beginGroup(subgroup);
    for (int i = 0; i < object->propertiesCount(); ++i)
        settings.setValue(object->propertyName(i), object->getProperty(i));
    settings.endGroup();
    settings.endGroup();
}
