// The main window's export commands: the project is saved into a temporary package, then the export form
// builds the stand-alone application from it with the application information file "project.info". Also
// the file extensions each block kind accepts.
#include "ceditor.h"

#include "canalytics.h"
#include "cauthorizationweb.h"
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "utilities/cdatatype.h"
#include "ceditorhooks.h"
#include "cformexport.h"
#include "tree/cmagazine.h"
#include "utilities/csafepath.h"
#include "utilities/csavefile.h"
#include "styles/cstylemagazine.h"
#include "utilities/cvariables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUndoStack>

Q_LOGGING_CATEGORY(lcExport, "kestrova.editor.export")

namespace {
const int ExportWindows = 3;
const int ExportMac = 4;
const int ExportMobile = 5;
// A 1 × 1 pixel PNG image: the splash of a project without one.
const char *const emptySplash =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

// A file the project style names, inside the cache; empty when there is none or the name leaves the cache.
QString styleFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    QString error;
    const QString path = CSafePath::resolve(CAppPaths::cachePath(), name, &error);
    if (path.isEmpty())
        qCWarning(lcExport) << "style file refused:" << error;
    return QFileInfo(path).isFile() ? path : QString();
}

void startExportAnalytics(const char *action, const char *view)
{
    CAnalytics::sendEvent(QStringLiteral("Form"), QLatin1String(action), QStringLiteral("Start"), 0);
    CAnalytics::sendAppview(QLatin1String(view));
}

// Runs the cloud publishing page modally; false, after a box saying so, when no service is configured.
// The run's five strings go to info when given.
bool runCloudPage(QWidget *parent, CAuthorizationWeb::Mode mode, const QString &package, QStringList *info)
{
    if (!CAuthorizationWeb::serviceUrl().isValid()) {
        QMessageBox box(QMessageBox::Information, QCoreApplication::translate("CEditor", "Cloud publishing"),
                        QCoreApplication::translate("CEditor", "The cloud service is not configured."),
                        QMessageBox::Ok, parent);
        CEditorHooks::execMessageBox(box);
        return false;
    }
    CAuthorizationWeb page(mode, package, parent);
    page.exec();
    if (info)
        *info = page.info();
    return true;
}
}

void CEditor::exportMagazineWindows()
{
    startExportAnalytics("Export Windows", "export windows");
    m_actionOnSaved = ExportWindows;
    exportMagazine();
}

void CEditor::exportMagazineMac()
{
    startExportAnalytics("Export Mac", "export mac");
    m_actionOnSaved = ExportMac;
    exportMagazine();
}

void CEditor::exportMagazineToMobile()
{
    startExportAnalytics("Export Mobile", "export mobile");
    m_actionOnSaved = ExportMobile;
    exportMagazine();
}

// The export save writes only the temporary package, so the project's changes stay marked unsaved. An
// untitled project is first saved under the name the user gives; its export save follows once that
// package is written.
void CEditor::exportMagazine()
{
    qCDebug(lcExport) << "void __thiscall CEditor::exportMagazine(void)" << "m_actionOnSaved " << m_actionOnSaved;
    m_magazine->setSavedFormat(QCoreApplication::applicationVersion());
    if (!m_projectFilePath.isEmpty()) {
        savePackage(m_projectFilePath);
        return;
    }
    const int pending = m_actionOnSaved;
    m_actionOnSaved = 0;
    if (saveAsMagazine())
        m_exportAfterSave = pending;
}

// After the untitled project's first save: the export save it waited for.
bool CEditor::startPendingExport()
{
    if (m_exportAfterSave == 0)
        return false;
    m_actionOnSaved = m_exportAfterSave;
    m_exportAfterSave = 0;
    savePackage(m_projectFilePath);
    return true;
}

void CEditor::exportProject(const QString &platform, const QString &package)
{
    // The package lives until this returns, after the cloud page's run.
    if (platform == QLatin1String("mobile")) {
        runCloudPage(this, CAuthorizationWeb::Mode::Export, package, nullptr);
        return;
    }
    const QStringList info = askForLiveUpdate();
    const QString programFolder = QCoreApplication::applicationDirPath();
    QString icon;
    if (QFileInfo(QDir(programFolder).filePath(QStringLiteral("resource.exe"))).isFile()) {
        const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        icon = CEditorHooks::fileDialog(this, CEditorHooks::OpenFile, tr("Select icon..."),
                                        documents.isEmpty() ? QString() : documents.constLast(),
                                        QStringLiteral("Ico file (*.ico)"));
    }
    const QString extension = CVariables::exportFileExtension(platform);
    QString proposed = m_projectFilePath;
    proposed.replace(CVariables::cacheFileExtension(), extension);
    QString target = CEditorHooks::fileDialog(this, CEditorHooks::SaveFile,
                                              tr("Export project to ") + platform + QStringLiteral("..."),
                                              proposed, QLatin1Char('*') + extension);
    if (target.isEmpty())
        return;
    if (!target.endsWith(extension))
        target += extension;
    const QString folder = CAppPaths::tempPath();
    writeProjectInfo(folder, info);
    auto *form = new CFormExport(this, folder, programFolder, package, target, icon,
                                 folder + QStringLiteral("project.info"));
    form->setVideoRenderer(m_magazine->videoRenderer());
    setEditorDisabled(true);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    form->startExport(platform);
    setEditorDisabled(false);
    // A failed or cancelled export is no finished one.
    if (form->result() == QDialog::Accepted)
        CAnalytics::sendEvent(QStringLiteral("Form"), QStringLiteral("Export"), QStringLiteral("Finished"), 0);
}

// After Yes the cloud publishing page returns the project's details; No, a missing service or a run without
// them leave five empty strings, which the information file fills with the editor's own values.
QStringList CEditor::askForLiveUpdate()
{
    QStringList info = {QString(), QString(), QString(), QString(), QString()};
    QMessageBox question(this);
    question.setText(tr("Do you want to use live update for this project?"));
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    question.button(QMessageBox::Yes)->setText(tr("Yes"));
    question.button(QMessageBox::No)->setText(tr("No"));
    if (CEditorHooks::execMessageBox(question) == QMessageBox::Yes)
        runCloudPage(this, CAuthorizationWeb::Mode::LiveUpdate, QString(), &info);
    return info;
}

void CEditor::writeProjectInfo(const QString &folder, const QStringList &info)
{
    CStyleMagazine *style = m_magazine->magazineStyle();
    const QString splashFile = styleFile(style ? style->splashScreen() : QString());
    const QString splash = splashFile.isEmpty() ? QLatin1String(emptySplash)
                                                : CContentController::splashImageBase64(splashFile);
    QStringList entries = info;
    if (entries.value(0).isEmpty()) {
        while (entries.size() < 5)
            entries.append(QString());
        entries[0] = QStringLiteral("KestrovaUser");
        entries[1] = QCoreApplication::applicationVersion();
        const QString name = m_magazine->projectName();
        entries[4] = name.isEmpty() ? CContentController::appTitle() : name;
    }
    if (entries.size() == 5)
        entries.append(splash);
    if (entries.size() == 6)
        entries.append(m_magazine->videoRenderer());
    entries = CContentController::encodeCloudInfo(entries);
    QString error;
    if (!CSaveFile::writeFile(folder + QStringLiteral("project.info"), entries.join(QLatin1Char(':')).toUtf8(),
                              &error))
        qCWarning(lcExport) << "project.info not written:" << error;
    const QString iconCopy = folder + QStringLiteral("viewer.icns");
    QFile::remove(iconCopy);
    const QString iconFile = styleFile(style ? style->splashIcon() : QString());
    if (!iconFile.isEmpty())
        QFile::copy(iconFile, iconCopy);
}

QStringList CEditor::filesType(int blockType)
{
    switch (blockType) {
    case 0:
        return CDataType::textFileExtensions();
    case 1:
        return CDataType::imageFileExtensions() + CDataType::pdfFileExtensions();
    case 2:
        return CDataType::audioFileExtensions();
    case 6:
        return CDataType::videoFileExtensions();
    case 7:
        return CDataType::imageFileExtensions() + CDataType::videoFileExtensions();
    case 10:
        return CDataType::imageFileExtensions();
    default:
        return QStringList();
    }
}
