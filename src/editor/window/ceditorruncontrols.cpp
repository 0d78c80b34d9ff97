// The window's controls for trying the project.
#include "ceditorruncontrols.h"

#include "cactiongroup.h"
#include "canalytics.h"
#include "ccontentcontroller.h"
#include "cdevicelist.h"
#include "ceditorhooks.h"
#include "ceditorprojectfiles.h"
#include "ceditorproperties.h"
#include "ceditorrun.h"
#include "ceditordataprocessor.h"
#include "ceditorutils.h"
#include "cnetworkexporter.h"
#include "cvideobackend.h"
#include "ieditor.h"
#include "tree/cmagazine.h"
#include "utilities/cappaths.h"
#include "utilities/cvariables.h"
#include "ui_ceditor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QQuickWindow>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>

// Ties the window's form to the preview state, the player, the project files and the sender for
// network devices. A device choice runs from applyDeviceOf through applyDevice to
// CEditorRun::chooseDevice, and from there to the previewed system, the orientation and the fonts,
// in that order. Running and sending both ask projectSaved first; a send that needs a save waits
// in m_previewAfterSave until packageWritten arrives. The view's scale and fit are not changed
// here but requested by signals sent from timers.
Q_LOGGING_CATEGORY(lcRun, "kestrova.editor.run")

namespace {
const QString designerIcons = QStringLiteral(":/resources/designer/");
const char *const menuIndicatorStyle = "QToolButton::menu-indicator { image: none; }";

// The device menu's groups: its submenus.
QList<QMenu *> deviceMenus(const Ui::CEditor *form)
{
    QList<QMenu *> menus;
    for (QAction *entry : form->menuDevice->actions()) {
        if (QMenu *menu = entry->menu())
            menus.append(menu);
    }
    return menus;
}
}

CEditorRunControls::CEditorRunControls(IEditor *host, const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_parts(parts)
{
    Ui::CEditor *form = parts.form;
    // The portrait (value 1) and landscape (value 2) preview actions as one exclusive group.
    m_orientationGroup = new CActionGroup(this);
    m_orientationGroup->addAction(form->actionPortraitOrientation);
    m_orientationGroup->addAction(form->actionLandscapeOrientation);
    m_orientationGroup->setProperty("uiValuesList", QVariantList{1, 2});
    const CMagazine *magazine = host->magazine();
    // The id is the position in the group (0 portrait, 1 landscape), not the value from
    // uiValuesList. 1920 by 1080 gives 1, and so does a square project. The signal is connected
    // afterwards, so this first check does not reach orientationChosen.
    m_orientationGroup->setCheckedActionId(magazine->width() >= magazine->height() ? 1 : 0);
    connect(m_orientationGroup, &CActionGroup::checkedActionIdChanged, this,
            &CEditorRunControls::orientationChosen);
    m_screenPicture = new QLabel(host->mainWindow());
    m_screenPicture->hide();
    connect(parts.files, &CEditorProjectFiles::packageWritten, this, &CEditorRunControls::sendPendingPreview);
    // Without this a device whose save was dropped would stay waiting and receive the project at
    // some later, unrelated save.
    connect(parts.files, &CEditorProjectFiles::saveDropped, this, [this]() { m_previewAfterSave = nullptr; });
}

CEditorRunControls::~CEditorRunControls() = default;

// --- Play mode ---

void CEditorRunControls::setPlayMode(bool playMode)
{
    if (playMode == m_playMode)
        return;
    Ui::CEditor *form = m_parts.form;
    QScrollArea *scrollArea = form->scrollAreaQuick;
    if (playMode) {
        // Read before the panels are hidden, since the new layout can move the scroll bars. The
        // early return above also protects these values: entering twice would otherwise overwrite
        // them with positions from play mode.
        m_savedScrollX = scrollArea->horizontalScrollBar()->value();
        m_savedScrollY = scrollArea->verticalScrollBar()->value();
    }
    m_playMode = playMode;
    const QList<QWidget *> panels = {form->frame,          form->frameStatus,        form->frameNavigation,
                                     form->frameInspector, form->frameActionsEditor, form->menuBar};
    for (QWidget *panel : panels)
        panel->setVisible(!playMode);
    QWidget *window = m_host->mainWindow();
    if (playMode) {
        if (m_parts.undoView && m_parts.undoView->isVisible())
            m_parts.undoView->close();
        // The delay lets the full-screen switch below be requested first, so the view is not
        // scaled at once for the old window size.
        QTimer::singleShot(100, this, &CEditorRunControls::scaleWanted);
        if (!window->windowFlags().testFlag(Qt::WindowFullscreenButtonHint))
            window->setWindowFlags(Qt::WindowFullscreenButtonHint);
        if (!window->isFullScreen())
            window->showFullScreen();
        CAnalytics::sendEvent(QStringLiteral("Playmode"), QString(), QString(), 0);
        CAnalytics::sendAppview(QStringLiteral("playmode"));
    } else {
        scrollArea->horizontalScrollBar()->setValue(m_savedScrollX);
        scrollArea->verticalScrollBar()->setValue(m_savedScrollY);
        window->showMaximized();
        CAnalytics::sendAppview(QStringLiteral("main"));
    }
    scrollArea->repaint();
    if (auto *view = qobject_cast<QQuickWindow *>(CEditorUtils::presentationWindow()))
        view->update();
    // Sent last, so listeners find the panels and playMode() already in the new state.
    emit playModeChanged(m_playMode);
}

// --- Running in the player ---

bool CEditorRunControls::projectSaved() const
{
    // A new project has a clean undo stack as well, so the file path is needed to tell it from a
    // saved one.
    return m_parts.undoStack->isClean() && !m_parts.files->filePath().isEmpty();
}

void CEditorRunControls::runInPlayer()
{
    if (projectSaved()) {
        // A failed write ends the run here, before the player could open an outdated document.
        if (!m_parts.files->writeCachedDocument(false))
            return;
    } else if (!m_parts.files->save()) {
        return;
    }
    const QString document = CAppPaths::cachePath() + CVariables::magazineFilename();
    CEditorRun *run = m_parts.run;
    run->startPlayer(run->playerArguments(document, m_parts.form->actionDefault_ratio->isChecked(),
                                          m_host->properties()->deviceOs()));
}

// --- Preview orientation ---

void CEditorRunControls::updateOrientation()
{
    m_parts.run->updateOrientation(m_orientationGroup->checkedActionId());
    // The size signals have been sent by the time this fires, so the fit works with the new
    // preview size.
    QTimer::singleShot(10, this, &CEditorRunControls::fitWanted);
}

void CEditorRunControls::orientationChosen()
{
    CAnalytics::sendEvent(QStringLiteral("Menu"), QStringLiteral("Orientation"), QString(), 0);
    // A nonzero change type means the program set the check, and nothing turns here;
    // showProjectOrientation therefore calls updateOrientation itself after setting the group.
    if (CEditorUtils::getChangeType(m_orientationGroup) == 0)
        updateOrientation();
}

void CEditorRunControls::showProjectOrientation()
{
    if (CEditorUtils::getChangeType(m_orientationGroup) != 0)
        return;
    const CMagazine *magazine = m_host->magazine();
    const bool portrait = magazine->width() < magazine->height();
    const QString defaultMark = QStringLiteral(" (default)");
    Ui::CEditor *form = m_parts.form;
    form->buttonDeviceLandscape->setIcon(
        QIcon(designerIcons + (portrait ? "device_landscape.svg" : "device_landscape_default.svg")));
    form->buttonDeviceLandscape->setToolTip(form->actionLandscapeOrientation->text()
                                            + (portrait ? QString() : defaultMark));
    form->buttonDevicePortrait->setIcon(
        QIcon(designerIcons + (portrait ? "device_portrait_default.svg" : "device_portrait.svg")));
    form->buttonDevicePortrait->setToolTip(form->actionPortraitOrientation->text()
                                           + (portrait ? defaultMark : QString()));
    const int value = portrait ? 1 : 2;
    // The group is set by index, so the value is translated first: a project of 768 by 1024 is
    // portrait, value 1, which stands at index 0 of uiValuesList.
    CEditorUtils::setWidgetValue(m_orientationGroup, CEditorUtils::valueToIndex(m_orientationGroup, value));
    uncheckDevices();
    // This only stores the size; updateOrientation must follow, because it reads the stored sides
    // and announces them.
    m_parts.run->setPreviewSize(magazine->width(), magazine->height());
    updateOrientation();
}

void CEditorRunControls::uncheckDevices()
{
    for (const QMenu *menu : deviceMenus(m_parts.form)) {
        for (QAction *entry : menu->actions())
            entry->setChecked(false);
    }
}

// --- Preview devices ---

void CEditorRunControls::applyDeviceOf(const QObject *origin)
{
    if (!origin)
        return;
    QString name = m_host->magazine()->targetDevice();
    // A device picked from a menu rebuilds every block's font as it always did; after a load or a
    // change of the project's device only fonts built from other values are rebuilt.
    FontRebuild fonts = FontRebuild::WhenChanged;
    // The exact class name is compared, which makes the cast below valid; an object of a QAction
    // subclass is treated like any other origin and leads to the target device.
    if (qstrcmp(origin->metaObject()->className(), "QAction") == 0) {
        fonts = FontRebuild::Always;
        const QString text = static_cast<const QAction *>(origin)->text();
        // The default ratio entry names no device, so the project's target device stays chosen;
        // the default ratio itself results only when chooseDevice cannot use that name.
        if (text != CEditorRun::defaultRatioName())
            name = text;
    }
    // Cuts a bracketed addition, so "Tablet X (1024x768)" becomes "Tablet X", the form under which
    // the device is looked up. A text without a bracket passes whole.
    applyDevice(name.section(QLatin1Char('('), 0, 0).trimmed(), fonts);
}

void CEditorRunControls::applyDevice(const QString &name, FontRebuild fonts)
{
    const CEditorRun::Device device = m_parts.run->chooseDevice(name);
    Ui::CEditor *form = m_parts.form;
    form->actionDefault_ratio->setChecked(device.isDefaultRatio());
    for (const QMenu *menu : deviceMenus(form)) {
        // Compared by prefix because the entry's text may still carry the bracketed part that
        // applyDeviceOf cut from the name. With the default ratio every entry is unchecked.
        for (QAction *entry : menu->actions())
            entry->setChecked(!device.isDefaultRatio() && entry->text().startsWith(device.name));
    }
    QToolButton *deviceButton = form->buttonDevicePreview;
    if (device.isDefaultRatio()) {
        deviceButton->setStyleSheet(QLatin1String(menuIndicatorStyle));
        deviceButton->setToolTip(QStringLiteral("Preview Device: Default"));
    } else {
        deviceButton->setStyleSheet(QLatin1String(menuIndicatorStyle)
                                    + QStringLiteral(" QToolButton {background-color: '#0381ef'}"));
        // The index is valid here: chooseDevice returns a non-empty record only when it reaches at
        // least to the system code.
        deviceButton->setToolTip(QStringLiteral("Preview Device: ") + device.record.at(CDeviceList::Name));
    }
    setShowDevice(form->checkBoxDeviceMokcup->isChecked());
    // Sets the magazine's system and the display fonts, so it has to come before the font update
    // at the end, which would otherwise work with the previous system's fonts.
    applyPreviewedOs(device.os);
    updateOrientation();
    if (fonts == FontRebuild::Always)
        m_host->magazine()->updateFontSettings();
    else
        m_host->magazine()->updateFontSettingsIfChanged();
}

void CEditorRunControls::applyPreviewedOs(int os)
{
    const CEditorRun::PreviewedOs &system = CEditorRun::previewedOs(os);
    m_parts.form->buttonDeviceOs->setIcon(QIcon(designerIcons + QLatin1String(system.icon)));
    // The context must equal the one in the QT_TRANSLATE_NOOP marks of previewedOs; with another
    // one the lookup finds nothing and returns the English text.
    m_parts.form->buttonDeviceOs->setToolTip(QCoreApplication::translate("CEditor", system.toolTip));
    m_host->magazine()->setOs(QLatin1String(system.os));
    CContentController::setDisplayFont(QLatin1String(system.font));
    CContentController::setDisplayFontSerif(QLatin1String(system.serifFont));
}

void CEditorRunControls::setShowDevice(bool show)
{
    qCDebug(lcRun) << "void __thiscall CEditor::setShowDevice(bool)" << show;
    m_host->properties()->setDeviceImage(show);
}

void CEditorRunControls::setDarkMode(bool darkMode)
{
    CMagazine *magazine = m_host->magazine();
    magazine->systemDarkMode(darkMode);
    magazine->darkModeActive(darkMode, true);
}

// --- Devices on the local network ---

QAction *CEditorRunControls::addNetworkDevice(const QString &device)
{
    const QString lower = device.toLower();
    const bool apple = lower.contains(QLatin1String("ipad")) || lower.contains(QLatin1String("iphone"));
    QIcon icon;
    icon.addFile(designerIcons + (apple ? "device_ios.svg" : "device_android.svg"), QSize(), QIcon::Normal,
                 QIcon::Off);
    Ui::CEditor *form = m_parts.form;
    auto *entry = new QAction(icon, device, form->menuPreview);
    // The entry is also the sender, so the connection ends with it and the captured pointer cannot
    // be used after its deletion.
    connect(entry, &QAction::triggered, this, [this, entry]() { previewOn(entry); });
    form->menuPreview->insertAction(form->actionAddDevice, entry);
    return entry;
}

void CEditorRunControls::removeNetworkDevice(QAction *entry)
{
    // The action leaves the menu but is not deleted; it remains a child of menuPreview.
    m_parts.form->menuPreview->removeAction(entry);
}

void CEditorRunControls::previewOn(QAction *entry)
{
    if (!entry)
        return;
    if (projectSaved()) {
        m_parts.exporter->sendMsg(m_parts.files->filePath(), entry);
        return;
    }
    // Set before save(), because packageWritten may arrive while save() is still running and
    // sendPendingPreview must find the entry then. A save that fails clears it again.
    m_previewAfterSave = entry;
    if (!m_parts.files->save())
        m_previewAfterSave = nullptr;
}

// Called when a save has written the package: a device waiting for it gets it now.
void CEditorRunControls::sendPendingPreview()
{
    if (!m_previewAfterSave)
        return;
    // Copied and cleared before sending, so a further packageWritten during sendMsg cannot send
    // the project twice. If the entry was deleted meanwhile, the QPointer is null and nothing is
    // sent.
    QAction *entry = m_previewAfterSave;
    m_previewAfterSave = nullptr;
    m_parts.exporter->sendMsg(m_parts.files->filePath(), entry);
}

void CEditorRunControls::showConnectDeviceHelp()
{
    const QString link = QStringLiteral("<a style=\"color:#0381ef\" href=\"%1\">%2</a>");
    const QString docs = CContentController::docsDomain() + QStringLiteral("/intro/run-on-device.html");
    const QString android = CEditorHooks::siteAddress(QStringLiteral("/app/android/"));
    const QString ios = CEditorHooks::siteAddress(QStringLiteral("/app/ios/?invite=Wq7Rtz3M"));
    QMessageBox box(m_host->mainWindow());
    box.setText(QCoreApplication::translate("CEditor", "<h3>How to connect device</h3>"));
    box.setTextFormat(Qt::RichText);
    // One arg call fills the three markers in a single pass, so a percent sequence inside an
    // address is not mistaken for a marker. Translations must keep %1 for Android, %2 for iOS and
    // %3 for the help link.
    box.setInformativeText(
        QCoreApplication::translate(
            "CEditor",
            "<nobr>On your %1 or %2 device, download the Kestrova app and run it.</nobr><br>"
           "Make sure that your device is connected to the same local Wi-Fi network as your computer.<br><br>"
           "%3 your device to Kestrova.")
            .arg(link.arg(android.toHtmlEscaped(), QStringLiteral("Android")),
                 link.arg(ios.toHtmlEscaped(), QStringLiteral("iOS")),
                 link.arg(docs.toHtmlEscaped(),
                          QCoreApplication::translate("CEditor", "Learn how to connect"))));
    box.setStandardButtons(QMessageBox::Ok);
    CEditorHooks::execMessageBox(box);
}

// --- The frozen view picture while the window moves ---

void CEditorRunControls::setScreenPicture(bool pick)
{
    auto *view = qobject_cast<QQuickWindow *>(CEditorUtils::presentationWindow());
    // Without a Quick window there is nothing to grab, so even a pick only hides the old picture.
    if (!pick || !view) {
        m_screenPicture->hide();
        return;
    }
    m_screenPicture->setPixmap(QPixmap::fromImage(view->grabWindow()));
    // Qt::Window turns the child label into a window of its own, which is why its geometry is
    // given in screen coordinates. Changing the flags hides a widget, so show() has to come after.
    m_screenPicture->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    const Ui::CEditor *form = m_parts.form;
    QRect area = form->scrollAreaQuick->rect();
    // Each pos() is relative to its parent, so the sum gives the place inside the main window:
    // (0,24), (0,40), (200,0) and (1,1) add up to (201,65). A widget put between these layers
    // would have to be added here.
    const QPoint offset = form->centralwidget->pos() + form->splitter->pos() + form->presentationFrame->pos()
                          + form->scrollAreaQuick->pos();
    area.moveTo(m_host->mainWindow()->mapToGlobal(offset));
    m_screenPicture->setGeometry(area);
    m_screenPicture->show();
}

// --- Video choices: stored and shown; the back-end is read once at start-up ---

QString CEditorRunControls::chooseVideoBackend(QAction *chosenAction)
{
    QString chosen = CVideoBackend::defaultName();
    for (const CVideoBackend::Entry &backend : CVideoBackend::entries()) {
        QAction *action = m_parts.form->*backend.action;
        action->setChecked(action == chosenAction);
        if (action == chosenAction)
            chosen = QLatin1String(backend.name);
    }
    const QByteArray plugins = qgetenv("QT_MULTIMEDIA_PREFERRED_PLUGINS");
    // The running back-end is told by the variable's first letter; an unset variable counts as
    // DirectShow.
    const QString current = plugins.startsWith('w') ? QStringLiteral("Wmf") : QStringLiteral("DirectShow");
    qCDebug(lcRun) << "void __thiscall CEditor::setWindowsVideoBackend(void)" << plugins
                   << plugins.startsWith('w') << plugins.startsWith('d');
    // The choice is compared with the running back-end, not the stored one: in a session started
    // with Wmf, picking DirectShow shows the message, and going back to Wmf does not.
    if (chosen != current && (chosen == QLatin1String("Wmf") || chosen == QLatin1String("DirectShow"))) {
        QMessageBox box(m_host->mainWindow());
        box.setText(QCoreApplication::translate(
            "CEditor", "You may need to restart application to apply these changes."));
        CEditorHooks::execMessageBox(box);
    }
    QSettings settings;
    CVideoBackend::store(settings, chosen);
    return chosen;
}

void CEditorRunControls::applyVideoConversion()
{
    const bool convert = m_parts.form->actionConvert->isChecked();
    QSettings().setValue(QStringLiteral("mp4"), convert);
    m_host->dataProcessor()->setVideoConversion(convert);
}
