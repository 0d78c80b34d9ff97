// The main window's update check: the updater switched on and off, the reply's three versions (the editor,
// the sample list, the custom components) and the download of the custom components the list names.
#include "ceditor.h"

#include "ccontentcontroller.h"
#include "cdownloadmanager.h"
#include "ceditorhooks.h"
#include "cformtemplates.h"
#include "cupdater.h"
#include "ui_ceditor.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {
// Each key keeps a version as text: the one the user chose to skip, and the sample list and
// component versions last acted on. A reply is compared with these, so a version already handled
// starts nothing again.
const QString skipVersionKey = QStringLiteral("skipVersion");
const QString samplesVersionKey = QStringLiteral("samples_version");
const QString customVersionKey = QStringLiteral("custom_version");

// A dotted version as one decimal number; text that is no number counts 0.
int versionNumber(QString version)
{
    // The string is a copy because remove() edits it in place; the caller's text keeps its dots.
    // For example, "2.5.1" becomes "251" and then 251.
    return version.remove(QLatin1Char('.')).toInt();
}

// A components list line: an http(s) address whose last segment is a bare component file name.
bool isComponentAddress(const QUrl &url, const CDownloadManager &manager)
{
    // QUrl gives the scheme in lower case, so plain comparison is enough. An address ending in a
    // slash has an empty file name and is refused, as is one the manager would save under a
    // different name.
    const QString scheme = url.scheme();
    const QString name = url.fileName();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && name.endsWith(QLatin1String(".okc"), Qt::CaseInsensitive)
           && QFileInfo(manager.saveFileName(url)).fileName() == name;
}
}

bool CEditor::checkForUpdatesEnabled()
{
    // With nothing stored yet the check counts as switched on.
    return QSettings().value(QStringLiteral("checkUpdate"), true).toBool();
}

void CEditor::enableCheckForUpdates(bool enable)
{
    m_ui->actionUpdates->setChecked(enable);
    QSettings().setValue(QStringLiteral("checkUpdate"), enable);
    if (enable) {
        // Switching on twice keeps the one updater and its single connection, so a reply is
        // handled once.
        if (!m_updater) {
            m_updater = new CUpdater(this);
            connect(m_updater, &CUpdater::updateInfoReceived, this, &CEditor::whenUpdateInfoReceived);
        }
        // The updater is the timer's context object: if it is deleted within the second, the check
        // does not run.
        QTimer::singleShot(1000, m_updater, &CUpdater::checkVersion);
    } else if (m_updater) {
        // Deletion waits for the event loop, so the disconnect keeps a reply arriving before then
        // from being handled. The null pointer lets the next switching on make a new updater.
        disconnect(m_updater, &CUpdater::updateInfoReceived, this, &CEditor::whenUpdateInfoReceived);
        m_updater->deleteLater();
        m_updater = nullptr;
    }
}

void CEditor::whenUpdateInfoReceived(const QString &version)
{
    // For example, "3.3.0;12;7" offers editor 3.3.0, sample list 12 and components 7. A reply with
    // fewer than three fields is ignored whole.
    const QStringList parts = version.split(QLatin1Char(';'));
    if (parts.size() < 3)
        return;
    const QString latest = parts.at(0);
    QSettings settings;
    // Any difference in the text counts, not only a higher number.
    if (parts.at(2) != settings.value(customVersionKey).toString()) {
        m_downloadManager = new CDownloadManager(this);
        m_downloadManager->setMultiTask(true);
        connect(m_downloadManager, &CDownloadManager::downloadEnd, this, &CEditor::downloadFromCustomFile);
        const QString list = CEditorHooks::siteAddress(QStringLiteral("/assets/custom.txt"));
        if (!list.isEmpty())
            m_downloadManager->doDownload(QUrl(list));
        settings.setValue(customVersionKey, parts.at(2));
    }
    if (parts.at(1) != settings.value(samplesVersionKey).toString()) {
        createTemplatesForm();
        m_templatesForm->downloadSamplesList();
        settings.setValue(samplesVersionKey, parts.at(1));
    }
    // Asked last, so both lists are requested before the box waits for an answer. With 3.2.1
    // running, 3.3.0 gives 330 > 321 and asks, unless 3.3.0 is the skipped version.
    if (latest != settings.value(skipVersionKey).toString()
        && versionNumber(latest) > versionNumber(QCoreApplication::applicationVersion()))
        askToUpdate(latest);
}

// Download, Skip version or What's new; unticking the box switches the check off.
void CEditor::askToUpdate(const QString &latest)
{
    QMessageBox box(this);
    box.setText(tr("<h3>A newer version is available. Do you want to download update?</h3>"));
    auto *automatic = new QCheckBox(tr("Check for updates automatically"), &box);
    automatic->setChecked(true);
    box.setCheckBox(automatic);
    // The buttons must exist before button() can return them for renaming; their standard codes
    // still identify the answer.
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::Discard | QMessageBox::Help);
    box.button(QMessageBox::Yes)->setText(tr("Download"));
    box.button(QMessageBox::Discard)->setText(tr("Skip version"));
    box.button(QMessageBox::Help)->setText(tr("What's new?"));
    const int answer = CEditorHooks::execMessageBox(box);
    if (answer == QMessageBox::Yes) {
        const QString download = CEditorHooks::siteAddress(QStringLiteral("/download/"));
        if (!download.isEmpty())
            CEditorHooks::openUrl(QUrl(download));
    } else if (answer == QMessageBox::Discard) {
        // Only this answer is remembered; after the others a later check can ask about the same
        // version again.
        QSettings().setValue(skipVersionKey, latest);
    } else if (answer == QMessageBox::Help) {
        CEditorHooks::openUrl(QUrl(CContentController::docsDomain() + QStringLiteral("/updates/releases.html")));
    }
    // Applied whatever the answer was; the tick box belongs to the box, which is still alive here.
    m_ui->actionUpdates->setChecked(automatic->isChecked());
}

// The list names one component address a line; each line ends with a line feed, which is dropped.
void CEditor::downloadFromCustomFile(const QString &filename, int)
{
    // The sender is the manager that fetched this list; the member serves a call made without such
    // a sender.
    auto *manager = qobject_cast<CDownloadManager *>(sender());
    if (!manager)
        manager = m_downloadManager;
    if (!manager)
        return;
    // The first finished download is the list itself. Rewiring before any component is requested
    // makes later ones refresh the menu instead of being read as lists.
    disconnect(manager, &CDownloadManager::downloadEnd, this, &CEditor::downloadFromCustomFile);
    connect(manager, &CDownloadManager::downloadEnd, this, &CEditor::updateCustomMenu);
    QFile list(filename);
    // Text mode turns a CR LF ending into one line feed, so one dropped character removes it.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!list.atEnd()) {
        QString line = QString::fromUtf8(list.readLine());
        line.chop(1);
        const QUrl url(line, QUrl::TolerantMode);
        // A blank line becomes an empty address without a scheme and is passed over.
        if (isComponentAddress(url, *manager))
            manager->doDownload(url);
    }
}
