// Trying the project from the editor (gui: the real player runs on the display): the player's arguments
// for a preview device and for the default ratio, one player at a time and none after the window; play
// mode and Escape; the preview devices with their sizes, systems, fonts and frames; the orientation
// buttons and the turned view; the devices found on the network.
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "cnetworkexporter.h"
#include "tree/cproject.h"
#include "utilities/cvariables.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QMessageBox>
#include <QQuickView>
#include <QQuickWindow>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

namespace {
// The command line of a running process; empty once it has ended.
QStringList commandLine(qint64 pid)
{
    // Procfs is Linux-only, so these process checks are too. The path may be built for pid 0,
    // which stands for no player, but the pid test below comes first and the file is then not
    // opened.
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return QStringList();
    // The kernel ends each argument with a NUL byte, so "a\0b\0" splits into "a", "b" and an empty
    // last part, which is dropped. An empty argument in the middle stays in the list and still
    // counts in a comparison. A process that has ended but is not yet reaped reads as nothing,
    // which splits into one empty part and so gives an empty list.
    QList<QByteArray> parts = file.readAll().split('\0');
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    QStringList arguments;
    for (const QByteArray &part : qAsConst(parts))
        arguments << QString::fromLocal8Bit(part);
    return arguments;
}

// Reads the state letter, the third field of a line such as "1234 (player) S 1 ...". Splitting at
// spaces finds it as long as the program's name in parentheses has no space of its own.
bool isRunning(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // A reaped process has no entry; a zombie is no longer running.
    return status.readAll().split(' ').value(2) != "Z";
}

// Looks one level down only: entries of the submenus, matched by their full text including the
// size in parentheses. Actions placed directly in the device menu are passed over. The result is
// null when no text matches, so a changed label shows up here first.
QAction *deviceAction(CEditor &editor, const QString &text)
{
    for (QAction *group : editor.ui()->menuDevice->actions()) {
        if (!group->menu())
            continue;
        for (QAction *entry : group->menu()->actions()) {
            if (entry->text() == text)
                return entry;
        }
    }
    return nullptr;
}

// QIcon has no comparison of its own, so both icons are drawn at the same size and compared pixel
// by pixel.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage();
}
}

// Each test builds its own CEditor, but settings, hooks and the project held by CContentController
// outlive it. init() and cleanup() therefore set and restore that shared state around every test
// and every data row, and a test that changes more of it has to be matched there.
class TestEditorRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelledSaveStartsNoPlayer();
    void playerArguments();
    void playMode();
    void devices_data();
    void devices();
    void unknownTargetDevice();
    void orientation();
    void orientationButtonClicks();
    void networkDevices();

private:
    void openSample(CEditor &editor);

    // Holds the sample project and is removed with the test object, so m_sample is valid for the
    // whole run but not after it.
    QTemporaryDir m_folder;
    QString m_sample;
};

void TestEditorRun::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class, not just this function.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    // A QSettings built without arguments finds its storage by these names, so they must be set
    // before init() first uses one.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0101"));
    // Has to come before the first QQuickWindow is created; the backend can't be changed
    // afterwards. The software renderer needs no OpenGL from the display.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_sample = m_folder.filePath(QStringLiteral("magazine.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_sample});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    // An unset variable gives an empty path, which is not executable, so a missing player stops
    // the run here instead of failing later as a process that did not start.
    QVERIFY(QFileInfo(qEnvironmentVariable("KESTROVA_PLAYER")).isExecutable());
}

void TestEditorRun::init()
{
    // Clearing comes first because it removes the player's path as well, which is then written
    // again.
    QSettings().clear();
    QSettings().setValue(QStringLiteral("playerProgram"), qEnvironmentVariable("KESTROVA_PLAYER"));
    // Answers message boxes with Ok, as a modal box would otherwise wait for a user and block the
    // test.
    CEditorHooks::setMessageBoxHook([](QMessageBox &) { return int(QMessageBox::Ok); });
}

// Runs after a failed test too, so a hook never outlives the locals it captured, such as the
// dialog counter. The magazine is taken from the controller because the test's editor is already
// gone by now.
void TestEditorRun::cleanup()
{
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setFileDialogHook({});
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    // Undoes what orientation() and unknownTargetDevice() set. The magazine's width and height are
    // not restored, so tests that depend on them set them or open the sample.
    magazine->setAllowOrientation(CMagazine::Both);
    magazine->setTargetDevice(QString());
}

void TestEditorRun::openSample(CEditor &editor)
{
    // Opening goes on in the event loop, so the wait asks for all three: an idle cache, no reset
    // under way and more than one page loaded. A failed check returns from this helper only; the
    // calling test is marked as failed but runs on.
    editor.openMagazine(m_sample);
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle
                                 && !editor.resetInProgress() && editor.magazine()->pageCount() > 1,
                             30000);
    QCOMPARE(editor.magazine()->width(), 1920);
    QCOMPARE(editor.magazine()->height(), 1080);
}

void TestEditorRun::cancelledSaveStartsNoPlayer()
{
    int dialogs = 0;
    // An empty path is what a cancelled file dialog returns. The editor has no file yet, so
    // running must ask exactly once and then give up, leaving the process id at 0.
    CEditorHooks::setFileDialogHook([&dialogs](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                               const QString &) {
        ++dialogs;
        return QString();
    });
    CEditor editor;
    editor.ui()->actionRun->trigger();
    QCOMPARE(dialogs, 1);
    QCOMPARE(editor.playerProcessId(), 0);
}

// The seven arguments as a list: the cache's document, the preview size, the device's name, the window type
// ("2" for a device, the project's for the default ratio), the size flag and the device's system.
void TestEditorRun::playerArguments()
{
    // On the heap so that the test can destroy the editor before its own end and look at the
    // player afterwards.
    auto editor = std::make_unique<CEditor>();
    openSample(*editor);
    // "Default ratio" previews the project's own target device when it names one; the sample's is cleared.
    editor->magazine()->setTargetDevice(QString());
    const QString program = qEnvironmentVariable("KESTROVA_PLAYER");
    const QString document = CAppPaths::cachePath() + CVariables::magazineFilename();

    QAction *iphone = deviceAction(*editor, QStringLiteral("iPhone X, XS (812 x 375 dp)"));
    QVERIFY(iphone);
    iphone->trigger();
    editor->ui()->actionRun->trigger();
    const qint64 first = editor->playerProcessId();
    QVERIFY(first > 0);
    // Polled because a newly forked process shows its parent's command line until it runs the new
    // program. The size is in pixels: 812 x 375 dp at density 3 gives 2436 x 1125. The name is
    // passed without the size that the menu entry shows.
    QTRY_COMPARE(commandLine(first),
                 (QStringList{program, document, "2436", "1125", "iPhone X, XS", "2", "0", "1"}));
    QVERIFY(QFileInfo(document).isFile());

    editor->ui()->actionDefault_ratio->trigger();
    editor->ui()->actionRun->trigger();
    const qint64 second = editor->playerProcessId();
    QVERIFY(second > 0 && second != first);
    // Checked without waiting: by the time the second run returns, the first player must have
    // ended, not merely been asked to.
    QVERIFY(!isRunning(first));
    // The default ratio keeps the system code of the device before it; the player does not read it. The
    // window is the project's (the sample asks for one of its own proportions).
    QTRY_COMPARE(commandLine(second),
                 (QStringList{program, document, "1920", "1080", "Default ratio", "2", "0", "1"}));

    // The destructor has to end the player before it returns, as the next line does not poll
    // either.
    editor.reset();
    QVERIFY(!isRunning(second));
}

// Play mode takes the whole screen for the view; Escape over the view gives everything back.
void TestEditorRun::playMode()
{
    CEditor editor;
    auto *view = new QQuickView;
    editor.setView(view);
    editor.showNormal();
    editor.resize(1200, 800);
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Far larger than the 1200 x 800 window, so both scroll bars get a range. The wait below lets
    // the layout set it; a value beyond the maximum would be clamped, and 70 and 50 need a range
    // above 100 to be stored as given.
    editor.viewWidget()->setMinimumSize(4000, 3000);
    QScrollBar *horizontal = editor.ui()->scrollAreaQuick->horizontalScrollBar();
    QScrollBar *vertical = editor.ui()->scrollAreaQuick->verticalScrollBar();
    QTRY_VERIFY(horizontal->maximum() > 100 && vertical->maximum() > 100);
    horizontal->setValue(70);
    vertical->setValue(50);

    editor.setPlayMode(true);
    Ui::CEditor *ui = editor.ui();
    // isHidden() tells whether the panel itself was hidden, whatever its parents do, so each panel
    // is checked on its own account.
    const QList<QWidget *> panels = {ui->frame,          ui->frameStatus,        ui->frameNavigation,
                                     ui->frameInspector, ui->frameActionsEditor, ui->menuBar};
    for (QWidget *panel : panels)
        QVERIFY2(panel->isHidden(), qPrintable(panel->objectName()));
    QVERIFY(editor.isFullScreen());
    QCOMPARE(CContentController::appMode(), CContentController::EditorPreview);
    // Moves the view away from 70 and 50, so that finding these values after Escape proves they
    // were restored and not just left alone.
    horizontal->setValue(0);
    vertical->setValue(0);

    // Qt sends ShortcutOverride to the focused object before it handles a key as a shortcut.
    // sendEvent() delivers at once and doesn't take ownership, so the event can live on the stack
    // and the result is checked directly.
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
    QVERIFY(!editor.playMode());
    for (QWidget *panel : panels)
        QVERIFY2(!panel->isHidden(), qPrintable(panel->objectName()));
    QVERIFY(!editor.isFullScreen());
    QCOMPARE(CContentController::appMode(), CContentController::Editor);
    QCOMPARE(horizontal->value(), 70);
    QCOMPARE(vertical->value(), 50);
}

// The values of a row must follow the order and exact types of the columns, since QFETCH reads
// them back by name and type. The preview is the device size times the density, as in 812 x 3 =
// 2436.
void TestEditorRun::devices_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QSize>("device");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("os");
    QTest::addColumn<int>("statusBar");
    QTest::addColumn<QString>("mockup");
    QTest::addColumn<QString>("osName");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("serif");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("osToolTip");
    QTest::addColumn<QSize>("preview");
    QTest::newRow("iPhone X") << "iPhone X, XS (812 x 375 dp)" << QSize(812, 375) << 3.0 << 1 << 44 << "x"
                              << "ios" << "SF Pro Display" << "Times New Roman" << "Preview Device: iPhone X, XS"
                              << "Previewed OS: iOS" << QSize(2436, 1125);
    QTest::newRow("Full HD, eight fields") << "Full HD (1920 x 1080 dp)" << QSize(1920, 1080) << 1.0 << 0 << 20
                                           << "" << "windows" << "Segoe UI" << "Times New Roman"
                                           << "Preview Device: Full HD" << "Previewed OS: Windows"
                                           << QSize(1920, 1080);
    // Size, density, system code 0 and status bar 20 are those of Full HD, which devices() chooses
    // first. Only the system's name, the fonts and the tool tips change to Android's, so code 0
    // goes with "windows" in the row above and with "android" here.
    QTest::newRow("default ratio") << "Default ratio" << QSize(1920, 1080) << 1.0 << 0 << 20 << "" << "android"
                                   << "Roboto" << "Noto Serif" << "Preview Device: Default"
                                   << "Previewed OS: Android" << QSize(1920, 1080);
}

void TestEditorRun::devices()
{
    QFETCH(QString, entry);
    QFETCH(QSize, device);
    QFETCH(double, density);
    QFETCH(int, os);
    QFETCH(int, statusBar);
    QFETCH(QString, mockup);
    QFETCH(QString, osName);
    QFETCH(QString, font);
    QFETCH(QString, serif);
    QFETCH(QString, toolTip);
    QFETCH(QString, osToolTip);
    QFETCH(QSize, preview);
    CEditor editor;
    const bool isDefault = entry == QLatin1String("Default ratio");
    // The default ratio keeps the size of the device chosen before it and shows Android.
    deviceAction(editor, QStringLiteral("Full HD (1920 x 1080 dp)"))->trigger();
    // In the Full HD row this is the same action triggered a second time, and it must stay
    // checked.
    QAction *action = isDefault ? editor.ui()->actionDefault_ratio : deviceAction(editor, entry);
    QVERIFY(action);
    action->trigger();
    CEditorProperties *properties = editor.properties();
    QCOMPARE(QSize(properties->deviceWidth(), properties->deviceHeight()), device);
    QCOMPARE(properties->deviceDensity(), density);
    QCOMPARE(properties->deviceOs(), os);
    QCOMPARE(properties->deviceStatusBar(), statusBar);
    QCOMPARE(properties->deviceMockup(), mockup);
    QCOMPARE(editor.magazine()->os(), osName);
    QCOMPARE(CContentController::displayFont(), font);
    QCOMPARE(CContentController::displayFontSerif(), serif);
    QCOMPARE(editor.ui()->buttonDevicePreview->toolTip(), toolTip);
    QCOMPARE(editor.ui()->buttonDeviceOs->toolTip(), osToolTip);
    QCOMPARE(QSize(editor.previewWidth(), editor.previewHeight()), preview);
    QVERIFY(action->isChecked());
    QCOMPARE(editor.ui()->actionDefault_ratio->isChecked(), isDefault);
}

// A stored target device the list lacks opens as the default ratio.
void TestEditorRun::unknownTargetDevice()
{
    // Starting from the iPhone gives every check below something to change from: iOS, a 2436 x
    // 1125 preview and a checked entry. The event loop doesn't run in between, so the editor must
    // react within setTargetDevice().
    CEditor editor;
    deviceAction(editor, QStringLiteral("iPhone X, XS (812 x 375 dp)"))->trigger();
    editor.magazine()->setTargetDevice(QStringLiteral("Gadget 3000 (1 x 1 dp)"));
    QVERIFY(editor.ui()->actionDefault_ratio->isChecked());
    QCOMPARE(editor.ui()->buttonDevicePreview->toolTip(), QStringLiteral("Preview Device: Default"));
    QCOMPARE(editor.magazine()->os(), QStringLiteral("android"));
    QCOMPARE(QSize(editor.previewWidth(), editor.previewHeight()), QSize(1920, 1080));
    QVERIFY(!deviceAction(editor, QStringLiteral("iPhone X, XS (812 x 375 dp)"))->isChecked());
}

void TestEditorRun::orientation()
{
    CEditor editor;
    CMagazine *magazine = editor.magazine();
    Ui::CEditor *ui = editor.ui();
    // Taller than wide makes portrait the default orientation. Choosing landscape then swaps the
    // preview's sides to 1920 x 1080 without turning the magazine.
    magazine->setWidth(1080);
    magazine->setHeight(1920);
    QCOMPARE(ui->buttonDevicePortrait->toolTip(), QStringLiteral("Portrait mode (default)"));
    QCOMPARE(ui->buttonDeviceLandscape->toolTip(), QStringLiteral("Landscape mode"));
    QVERIFY(ui->actionPortraitOrientation->isChecked());
    QCOMPARE(QSize(editor.previewWidth(), editor.previewHeight()), QSize(1080, 1920));
    ui->actionLandscapeOrientation->trigger();
    QCOMPARE(QSize(editor.previewWidth(), editor.previewHeight()), QSize(1920, 1080));
    QVERIFY(!editor.rotateMagazine());

    // A square has no longer side to decide the orientation. With only landscape allowed, the view
    // is expected to be turned for either button.
    magazine->setWidth(1000);
    magazine->setHeight(1000);
    magazine->setAllowOrientation(CMagazine::Landscape);
    for (QAction *orientation : {ui->actionPortraitOrientation, ui->actionLandscapeOrientation}) {
        orientation->trigger();
        QVERIFY2(editor.rotateMagazine(), qPrintable(orientation->objectName()));
    }
    magazine->setWidth(1920);
    magazine->setHeight(1080);
    QCOMPARE(ui->buttonDeviceLandscape->toolTip(), QStringLiteral("Landscape mode (default)"));
}

// Clicks on the shown window's orientation buttons: a click on the checked one keeps it checked (one
// orientation is always checked, the button and its action alike), a click on the other one turns the view.
void TestEditorRun::orientationButtonClicks()
{
    CEditor editor;
    editor.resize(1400, 900);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Ui::CEditor *ui = editor.ui();
    editor.magazine()->setWidth(1920);
    editor.magazine()->setHeight(1080);
    QToolButton *portrait = ui->buttonDevicePortrait;
    QToolButton *landscape = ui->buttonDeviceLandscape;
    QVERIFY(portrait->isVisible() && landscape->isVisible());
    // The flag is the expected state after the click: true for landscape, false for portrait. Each
    // repeated entry is the click on a button already checked, and the last one returns to
    // landscape.
    const QList<QPair<QToolButton *, bool>> clicks = {
        {landscape, true}, {landscape, true}, {portrait, false}, {portrait, false}, {landscape, true}};
    for (const auto &click : clicks) {
        QTest::mouseClick(click.first, Qt::LeftButton, Qt::NoModifier, click.first->rect().center());
        const bool wide = click.second;
        QCOMPARE(landscape->isChecked(), wide);
        QCOMPARE(portrait->isChecked(), !wide);
        QCOMPARE(ui->actionLandscapeOrientation->isChecked(), wide);
        QCOMPARE(ui->actionPortraitOrientation->isChecked(), !wide);
        QCOMPARE(QSize(editor.previewWidth(), editor.previewHeight()),
                 wide ? QSize(1920, 1080) : QSize(1080, 1920));
    }
}

// A device that answers the live-preview broadcast joins the Preview menu before "Add device...";
// chosen with unsaved changes, the project is saved first.
void TestEditorRun::networkDevices()
{
    CEditor editor;
    openSample(editor);
    // The exporter is found by type among the editor's children. Emitting its signals directly
    // stands in for answers from the network, so no device is needed.
    auto *exporter = editor.findChild<CNetworkExporter *>();
    QVERIFY(exporter);
    emit exporter->foundNewDevice(QStringLiteral("Ann's iPhone"));
    emit exporter->foundNewDevice(QStringLiteral("Pixel 7"));
    const QList<QAction *> entries = editor.ui()->menuPreview->actions();
    // Devices are inserted in the order they were found, right before this action: with it at
    // index 7, the first is at 5 and the second at 6. The list is a copy and doesn't follow later
    // changes to the menu.
    const int addDevice = entries.indexOf(editor.ui()->actionAddDevice);
    QCOMPARE(entries.at(addDevice - 2)->text(), QStringLiteral("Ann's iPhone"));
    QCOMPARE(entries.at(addDevice - 1)->text(), QStringLiteral("Pixel 7"));
    // The signal carries nothing but the name, so the icon has to be chosen from it.
    QCOMPARE(iconImage(entries.at(addDevice - 2)->icon()),
             iconImage(QIcon(QStringLiteral(":/resources/designer/device_ios.svg"))));
    QCOMPARE(iconImage(entries.at(addDevice - 1)->icon()),
             iconImage(QIcon(QStringLiteral(":/resources/designer/device_android.svg"))));

    // Makes the undo stack report unsaved changes without an edit. It can only be clean again
    // below if choosing the device has saved the project.
    editor.undoStack()->resetClean();
    entries.at(addDevice - 2)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle, 30000);
    QVERIFY(editor.undoStack()->isClean());

    // The copied list still holds the pointer after the removal; it is only compared, not
    // dereferenced.
    emit exporter->deviceDeleted(entries.at(addDevice - 1));
    QVERIFY(!editor.ui()->menuPreview->actions().contains(entries.at(addDevice - 1)));
}

int main(int argc, char *argv[])
{
    // Must precede QApplication, which picks its platform from the environment when it is built.
    // The display is kept because initTestCase() skips everything on the offscreen platform.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestEditorRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_run.moc"
