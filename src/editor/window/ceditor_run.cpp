// The main window's ways of trying the open project: the player program beside the editor, play mode in
// the editor's own view, the preview devices (size, system, fonts, frame) and their orientation, the devices
// found on the local network, the frozen view picture shown while the window moves, and the video choices.
#include "ceditor.h"

#include "cactiongroup.h"
#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "cdevicelist.h"
#include "ceditoreventsfilter.h"
#include "ceditorhooks.h"
#include "ceditorprojectfiles.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "cnetworkexporter.h"
#include "properties/cobjectpropertyselector.h"
#include "utilities/cvariables.h"
#include "ui_ceditor.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QQuickView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>

Q_LOGGING_CATEGORY(lcRun, "kestrova.editor.run")

namespace {
const QString designerIcons = QStringLiteral(":/resources/designer/");
const char *const menuIndicatorStyle = "QToolButton::menu-indicator { image: none; }";

const QList<std::pair<QString, QString>> &videoBackends()
{
    static const QList<std::pair<QString, QString>> backends = {
        {QStringLiteral("actionVideoWmf"), QStringLiteral("Wmf")},
        {QStringLiteral("actionVideoDirectshow"), QStringLiteral("DirectShow")},
        {QStringLiteral("actionVideoDXVA"), QStringLiteral("DXVA")},
        {QStringLiteral("actionVideoD3D11"), QStringLiteral("D3D11")}};
    return backends;
}
}

// --- Running in the player ---

// The project is saved first (a cancelled save-as runs nothing); a saved project's package is already up to
// date, so only the cache's document the player opens is written again.
void CEditor::runInPlayer()
{
    if (m_undoStack->isClean() && !m_files->filePath().isEmpty()) {
        if (!m_files->writeCachedDocument(false))
            return;
    } else if (!saveMagazine()) {
        return;
    }
    const QString document = CAppPaths::cachePath() + CVariables::magazineFilename();
    m_run->startPlayer(
        m_run->playerArguments(document, m_ui->actionDefault_ratio->isChecked(), m_properties->deviceOs()));
}

// --- Play mode ---

void CEditor::leavePlayMode()
{
    setPlayMode(false);
}

void CEditor::setPlayMode(bool newPlaymode)
{
    if (newPlaymode == m_playMode)
        return;
    QScrollArea *scrollArea = m_ui->scrollAreaQuick;
    if (newPlaymode) {
        m_savedScrollX = scrollArea->horizontalScrollBar()->value();
        m_savedScrollY = scrollArea->verticalScrollBar()->value();
    }
    m_playMode = newPlaymode;
    const QList<QWidget *> panels = {m_ui->frame,          m_ui->frameStatus,        m_ui->frameNavigation,
                                     m_ui->frameInspector, m_ui->frameActionsEditor, m_ui->menuBar};
    for (QWidget *panel : panels)
        panel->setVisible(!newPlaymode);
    if (newPlaymode) {
        if (m_undoView && m_undoView->isVisible())
            m_undoView->close();
        QTimer::singleShot(100, this, &CEditor::applyScale);
        if (!windowFlags().testFlag(Qt::WindowFullscreenButtonHint))
            setWindowFlags(Qt::WindowFullscreenButtonHint);
        if (!isFullScreen())
            showFullScreen();
        CAnalytics::sendEvent(QStringLiteral("Playmode"), QString(), QString(), 0);
        CAnalytics::sendAppview(QStringLiteral("playmode"));
    } else {
        scrollArea->horizontalScrollBar()->setValue(m_savedScrollX);
        scrollArea->verticalScrollBar()->setValue(m_savedScrollY);
        showMaximized();
        CAnalytics::sendAppview(QStringLiteral("main"));
    }
    m_ui->scrollAreaQuick->repaint();
    if (m_quickView)
        m_quickView->update();
    emit playModeChanged(m_playMode);
}

// The engine runs the project's scripts in play mode and shows the design values again afterwards.
void CEditor::whenPlayModeChanged(bool newPlayMode)
{
    CContentController::setAppMode(newPlayMode ? CContentController::EditorPreview : CContentController::Editor);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    if (m_eventsFilter)
        m_eventsFilter->setPlayMode(newPlayMode);
}

void CEditor::setHaveFocusedTextControls(bool focus)
{
    if (m_eventsFilter)
        m_eventsFilter->setHaveFocusedTextControls(focus);
}

// --- Preview size and orientation ---

void CEditor::setPreviewWidth(int newPreviewWidth)
{
    m_run->setPreviewWidth(newPreviewWidth);
}

void CEditor::setPreviewHeight(int newPreviewHeight)
{
    m_run->setPreviewHeight(newPreviewHeight);
}

void CEditor::setRotateMagazine(bool landscape)
{
    m_run->setRotateMagazine(landscape);
}

// The portrait (value 1) and landscape (value 2) preview actions as one exclusive group.
void CEditor::createOrientationGroup()
{
    m_orientationGroup = new CActionGroup(this);
    m_orientationGroup->addAction(m_ui->actionPortraitOrientation);
    m_orientationGroup->addAction(m_ui->actionLandscapeOrientation);
    m_orientationGroup->setProperty("uiValuesList", QVariantList{1, 2});
    const bool landscape = m_magazine->width() >= m_magazine->height();
    m_orientationGroup->setCheckedActionId(landscape ? 1 : 0);
}

void CEditor::updatePreviewOrientation()
{
    m_run->updateOrientation(m_orientationGroup->checkedActionId());
    QTimer::singleShot(10, this, &CEditor::fitToPage);
}

void CEditor::whenOrientationChanged(int)
{
    CAnalytics::sendEvent(QStringLiteral("Menu"), QStringLiteral("Orientation"), QString(), 0);
    if (CEditorUtils::getChangeType(m_orientationGroup) == 0)
        updatePreviewOrientation();
}

void CEditor::whenAllowOrientationChanged(int)
{
    updatePreviewOrientation();
}

// The orientation buttons mark the project's own orientation as the default; the preview starts from the
// project's size.
void CEditor::whenMagazineGeometryChanged()
{
    if (CEditorUtils::getChangeType(m_orientationGroup) != 0)
        return;
    const bool portrait = m_magazine->width() < m_magazine->height();
    const QString defaultMark = QStringLiteral(" (default)");
    QAction *landscapeAction = m_ui->actionLandscapeOrientation;
    QAction *portraitAction = m_ui->actionPortraitOrientation;
    m_ui->buttonDeviceLandscape->setIcon(
        QIcon(designerIcons + (portrait ? "device_landscape.svg" : "device_landscape_default.svg")));
    m_ui->buttonDeviceLandscape->setToolTip(landscapeAction->text() + (portrait ? QString() : defaultMark));
    m_ui->buttonDevicePortrait->setIcon(
        QIcon(designerIcons + (portrait ? "device_portrait_default.svg" : "device_portrait.svg")));
    m_ui->buttonDevicePortrait->setToolTip(portraitAction->text() + (portrait ? defaultMark : QString()));
    const int value = portrait ? 1 : 2;
    CEditorUtils::setWidgetValue(m_orientationGroup, CEditorUtils::valueToIndex(m_orientationGroup, value));
    for (const QMenu *menu : qAsConst(m_deviceMenus)) {
        for (QAction *entry : menu->actions())
            entry->setChecked(false);
    }
    m_run->setPreviewSize(m_magazine->width(), m_magazine->height());
    updatePreviewOrientation();
}

// --- Preview devices ---

void CEditor::setDeviceProperties()
{
    QObject *origin = sender();
    if (m_resetInProgress || !origin)
        return;
    QString name = m_magazine->targetDevice();
    if (qstrcmp(origin->metaObject()->className(), "QAction") == 0) {
        const QString text = static_cast<QAction *>(origin)->text();
        if (text != CEditorRun::defaultRatioName())
            name = text;
    }
    applyDevice(name.section(QLatin1Char('('), 0, 0).trimmed());
}

void CEditor::applyDevice(const QString &name)
{
    const CEditorRun::Device device = m_run->chooseDevice(name);
    m_ui->actionDefault_ratio->setChecked(device.isDefaultRatio());
    for (const QMenu *menu : qAsConst(m_deviceMenus)) {
        for (QAction *entry : menu->actions())
            entry->setChecked(!device.isDefaultRatio() && entry->text().startsWith(device.name));
    }
    QToolButton *deviceButton = m_ui->buttonDevicePreview;
    if (device.isDefaultRatio()) {
        deviceButton->setStyleSheet(QLatin1String(menuIndicatorStyle));
        deviceButton->setToolTip(QStringLiteral("Preview Device: Default"));
    } else {
        deviceButton->setStyleSheet(QLatin1String(menuIndicatorStyle)
                                    + QStringLiteral(" QToolButton {background-color: '#0381ef'}"));
        deviceButton->setToolTip(QStringLiteral("Preview Device: ") + device.record.at(CDeviceList::Name));
    }
    setShowDevice(m_ui->checkBoxDeviceMokcup->isChecked());
    applyPreviewedOs(device.os);
    updatePreviewOrientation();
    m_magazine->updateFontSettings();
}

void CEditor::applyPreviewedOs(int os)
{
    const CEditorRun::PreviewedOs &system = CEditorRun::previewedOs(os);
    m_ui->buttonDeviceOs->setIcon(QIcon(designerIcons + QLatin1String(system.icon)));
    m_ui->buttonDeviceOs->setToolTip(tr(system.toolTip));
    m_magazine->setOs(QLatin1String(system.os));
    CContentController::setDisplayFont(QLatin1String(system.font));
    CContentController::setDisplayFontSerif(QLatin1String(system.serifFont));
}

void CEditor::setShowDevice(bool show)
{
    qCDebug(lcRun) << "void __thiscall CEditor::setShowDevice(bool)" << show;
    m_properties->setDeviceImage(show);
}

void CEditor::setDarkMode(bool newDarkMode)
{
    m_magazine->systemDarkMode(newDarkMode);
    m_magazine->darkModeActive(newDarkMode, true);
}

// --- Devices on the local network ---

void CEditor::addNewDeviceAction(const QString &device)
{
    const QString lower = device.toLower();
    const bool apple = lower.contains(QLatin1String("ipad")) || lower.contains(QLatin1String("iphone"));
    QIcon icon;
    icon.addFile(designerIcons + (apple ? "device_ios.svg" : "device_android.svg"), QSize(), QIcon::Normal,
                 QIcon::Off);
    auto *entry = new QAction(icon, device, m_ui->menuPreview);
    connect(entry, &QAction::triggered, this, &CEditor::previewDevice);
    m_ui->menuPreview->insertAction(m_ui->actionAddDevice, entry);
    emit addedDeviceAction(entry);
}

void CEditor::deleteDeviceAction(QAction *action)
{
    m_ui->menuPreview->removeAction(action);
}

// A changed or untitled project goes to the device once its save has written the package.
void CEditor::previewDevice()
{
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;
    if (m_undoStack->isClean() && !m_files->filePath().isEmpty()) {
        m_networkExporter->sendMsg(m_files->filePath(), entry);
        return;
    }
    m_previewAfterSave = entry;
    if (!saveMagazine())
        m_previewAfterSave = nullptr;
}

// Called when a save has written the package: a device waiting for it gets it now.
void CEditor::sendPendingPreview()
{
    if (!m_previewAfterSave)
        return;
    QAction *entry = m_previewAfterSave;
    m_previewAfterSave = nullptr;
    m_networkExporter->sendMsg(m_files->filePath(), entry);
}

void CEditor::showConnectDeviceHelp()
{
    const QString link = QStringLiteral("<a style=\"color:#0381ef\" href=\"%1\">%2</a>");
    const QString docs = CContentController::docsDomain() + QStringLiteral("/intro/run-on-device.html");
    const QString android = CEditorHooks::siteAddress(QStringLiteral("/app/android/"));
    const QString ios = CEditorHooks::siteAddress(QStringLiteral("/app/ios/?invite=Wq7Rtz3M"));
    QMessageBox box(this);
    box.setText(tr("<h3>How to connect device</h3>"));
    box.setTextFormat(Qt::RichText);
    box.setInformativeText(
        tr("<nobr>On your %1 or %2 device, download the Kestrova app and run it.</nobr><br>"
           "Make sure that your device is connected to the same local Wi-Fi network as your computer.<br><br>"
           "%3 your device to Kestrova.")
            .arg(link.arg(android.toHtmlEscaped(), QStringLiteral("Android")),
                 link.arg(ios.toHtmlEscaped(), QStringLiteral("iOS")),
                 link.arg(docs.toHtmlEscaped(), tr("Learn how to connect"))));
    box.setStandardButtons(QMessageBox::Ok);
    CEditorHooks::execMessageBox(box);
}

// --- The frozen view picture while the window moves ---

void CEditor::setScreenForMac(bool pick)
{
    if (!pick || !m_quickView) {
        m_screenOverlay->hide();
        return;
    }
    m_screenOverlay->setPixmap(QPixmap::fromImage(m_quickView->grabWindow()));
    m_screenOverlay->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    QRect area = m_ui->scrollAreaQuick->rect();
    const QPoint offset = m_ui->centralwidget->pos() + m_ui->splitter->pos() + m_ui->presentationFrame->pos()
                          + m_ui->scrollAreaQuick->pos();
    area.moveTo(mapToGlobal(offset));
    m_screenOverlay->setGeometry(area);
    m_screenOverlay->show();
}

// --- Video choices: stored and shown; the back-end is read once at start-up ---

void CEditor::setWindowsVideoBackend()
{
    auto *chosenAction = qobject_cast<QAction *>(sender());
    if (!chosenAction)
        return;
    QString chosen = QStringLiteral("Wmf");
    for (const auto &backend : videoBackends()) {
        auto *action = findChild<QAction *>(backend.first);
        if (action)
            action->setChecked(action == chosenAction);
        if (action == chosenAction)
            chosen = backend.second;
    }
    const QByteArray plugins = qgetenv("QT_MULTIMEDIA_PREFERRED_PLUGINS");
    const QString current = plugins.startsWith('w') ? QStringLiteral("Wmf") : QStringLiteral("DirectShow");
    qCDebug(lcRun) << "void __thiscall CEditor::setWindowsVideoBackend(void)" << plugins
                   << plugins.startsWith('w') << plugins.startsWith('d');
    if (chosen != current && (chosen == QLatin1String("Wmf") || chosen == QLatin1String("DirectShow"))) {
        QMessageBox box(this);
        box.setText(tr("You may need to restart application to apply these changes."));
        CEditorHooks::execMessageBox(box);
    }
    QSettings().setValue(QStringLiteral("videoBackend"), chosen);
    m_videoRenderer = chosen;
    emit videoRendererChanged(chosen);
}

void CEditor::setVideoCompatibility()
{
    const bool convert = m_ui->actionConvert->isChecked();
    QSettings().setValue(QStringLiteral("mp4"), convert);
    m_dataProcessor->setVideoConversion(convert);
}
