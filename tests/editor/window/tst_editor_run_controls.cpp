// The window's controls for trying the project on the window's form without a main window: play mode hides
// and shows the panels and keeps the view's scroll position, the orientation buttons mark the project's own
// orientation, a chosen device is the one checked entry with its system on the buttons, the network's
// devices come and go in the Run menu, and the video back-end actions stay exclusive.
#include "stubeditorhost.h"
#include "ccachecontroller.h"
#include "cdevicelist.h"
#include "ceditorprojectfiles.h"
#include "ceditorproperties.h"
#include "ceditorrun.h"
#include "ceditorruncontrols.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "tree/cblock.h"
#include "tree/cpage.h"
#include "ui_ceditor.h"
#include "utilities/cenginecontext.h"
#include "widgetstestmain.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoCommand>

namespace {
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    CCacheController cache;
    CEditorProperties editorProperties;
    QMainWindow window;
    CProject *project() const override { return const_cast<CProject *>(&doc); }
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
    CCacheController *cacheController() const override { return const_cast<CCacheController *>(&cache); }
    CEditorProperties *properties() const override
    {
        return const_cast<CEditorProperties *>(&editorProperties);
    }
    QWidget *mainWindow() override { return &window; }
};

// A group with a phone (system 1, iOS) and a tablet (system 2, Android): name, preview size, device size,
// density, system, form factor, status bar.
const QVector<QStringList> deviceList = {
    {QStringLiteral("Phones")},
    {QStringLiteral("Phone X"), QStringLiteral("390"), QStringLiteral("844"), QStringLiteral("1170"),
     QStringLiteral("2532"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("phone"),
     QStringLiteral("44")},
    {QStringLiteral("Tablet A"), QStringLiteral("800"), QStringLiteral("1280"), QStringLiteral("1600"),
     QStringLiteral("2560"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("tablet")},
};

// The form on the host's window, the preview's state and the controls, with the device menu the window
// builds from the device list.
struct Controls
{
    Host host;
    Ui::CEditor form;
    CEditorRun run{&host};
    CEditorProjectFiles files{&host, &host.stack};
    QWidget undoView;
    std::unique_ptr<CEditorRunControls> controls;
    QMenu *phones = nullptr;

    explicit Controls(QSize project = QSize(1024, 768))
    {
        host.magazine()->setWidth(project.width());
        host.magazine()->setHeight(project.height());
        host.magazine()->setAllowOrientation(CMagazine::Both);
        form.setupUi(&host.window);
        run.setDevices(deviceList);
        phones = form.menuDevice->addMenu(deviceList.at(0).at(0));
        for (int i = 1; i < deviceList.size(); ++i)
            phones->addAction(CDeviceList::menuText(deviceList.at(i)))->setCheckable(true);
        controls = std::make_unique<CEditorRunControls>(
            &host, CEditorRunControls::Parts{&form, &undoView, &run, &files, &host.stack, nullptr});
    }
    QStringList checkedDevices() const
    {
        QStringList checked;
        for (const QAction *entry : phones->actions()) {
            if (entry->isChecked())
                checked.append(entry->text());
        }
        return checked;
    }
};

// Every message box is answered with Ok and counted.
struct Boxes
{
    int count = 0;
    Boxes()
    {
        CEditorHooks::setMessageBoxHook([this](QMessageBox &) {
            ++count;
            return int(QMessageBox::Ok);
        });
    }
    ~Boxes() { CEditorHooks::setMessageBoxHook(nullptr); }
};
}

class TestEditorRunControls : public QObject
{
    Q_OBJECT

private slots:
    void playModeHidesPanelsAndKeepsScroll();
    void projectOrientation_data();
    void projectOrientation();
    void devices_data();
    void devices();
    void fontsFollowLoadAndDevice_data();
    void fontsFollowLoadAndDevice();
    void networkDevices();
    void cancelledSaveStartsNothing();
    void videoBackend_data();
    void videoBackend();
};

void TestEditorRunControls::playModeHidesPanelsAndKeepsScroll()
{
    Controls c;
    auto *content = new QWidget;
    content->setMinimumSize(4000, 4000);
    c.form.scrollAreaQuick->setWidget(content);
    c.host.window.resize(800, 600);
    c.host.window.show();
    c.undoView.show();
    QScrollBar *across = c.form.scrollAreaQuick->horizontalScrollBar();
    QScrollBar *down = c.form.scrollAreaQuick->verticalScrollBar();
    across->setValue(300);
    down->setValue(200);
    QSignalSpy changes(c.controls.get(), &CEditorRunControls::playModeChanged);
    QSignalSpy scales(c.controls.get(), &CEditorRunControls::scaleWanted);
    const QList<QWidget *> panels = {c.form.frame,          c.form.frameStatus,        c.form.frameNavigation,
                                     c.form.frameInspector, c.form.frameActionsEditor, c.form.menuBar};
    c.controls->setPlayMode(true);
    c.controls->setPlayMode(true);
    QVERIFY(c.controls->playMode());
    for (const QWidget *panel : panels)
        QVERIFY2(panel->isHidden(), qPrintable(panel->objectName()));
    QVERIFY(c.undoView.isHidden());
    QTRY_COMPARE(scales.count(), 1);
    across->setValue(0);
    down->setValue(0);
    c.controls->setPlayMode(false);
    for (const QWidget *panel : panels)
        QVERIFY2(!panel->isHidden(), qPrintable(panel->objectName()));
    QCOMPARE(across->value(), 300);
    QCOMPARE(down->value(), 200);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
}

void TestEditorRunControls::projectOrientation_data()
{
    QTest::addColumn<QSize>("project");
    QTest::addColumn<QString>("landscapeTip");
    QTest::addColumn<QString>("portraitTip");
    QTest::addColumn<bool>("landscapeChecked");
    QTest::addColumn<QSize>("preview");
    QTest::newRow("landscape project") << QSize(1024, 768) << "Landscape mode (default)"
                                       << "Portrait mode" << true << QSize(1024, 768);
    QTest::newRow("portrait project") << QSize(768, 1024) << "Landscape mode"
                                      << "Portrait mode (default)" << false << QSize(768, 1024);
}

// The project's orientation is checked without counting as the user's choice, the devices are unchecked
// and the preview takes the project's size; the view is asked to fit the page.
void TestEditorRunControls::projectOrientation()
{
    QFETCH(QSize, project);
    Controls c(project.width() > project.height() ? QSize(768, 1024) : QSize(1024, 768));
    c.phones->actions().constFirst()->setChecked(true);
    c.host.magazine()->setWidth(project.width());
    c.host.magazine()->setHeight(project.height());
    QSignalSpy fits(c.controls.get(), &CEditorRunControls::fitWanted);
    c.controls->showProjectOrientation();
    QTEST(c.form.buttonDeviceLandscape->toolTip(), "landscapeTip");
    QTEST(c.form.buttonDevicePortrait->toolTip(), "portraitTip");
    QTEST(c.form.actionLandscapeOrientation->isChecked(), "landscapeChecked");
    QCOMPARE(c.form.actionPortraitOrientation->isChecked(), !c.form.actionLandscapeOrientation->isChecked());
    QVERIFY(c.checkedDevices().isEmpty());
    QTEST(QSize(c.run.previewWidth(), c.run.previewHeight()), "preview");
    QTRY_COMPARE(fits.count(), 1);
}

void TestEditorRunControls::devices_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<bool>("defaultRatio");
    QTest::addColumn<QString>("deviceTip");
    QTest::addColumn<QString>("osTip");
    QTest::addColumn<QString>("os");
    const QString phone = CDeviceList::menuText(deviceList.at(1));
    const QString tablet = CDeviceList::menuText(deviceList.at(2));
    QTest::newRow("a phone") << "Tablet A" << phone << QStringList{phone} << false
                             << "Preview Device: Phone X"
                             << "Previewed OS: iOS"
                             << "ios";
    QTest::newRow("a tablet") << "Phone X" << tablet << QStringList{tablet} << false
                              << "Preview Device: Tablet A"
                              << "Previewed OS: Android"
                              << "android";
    QTest::newRow("a name the list lacks") << "Phone X" << "Gone" << QStringList() << true
                                           << "Preview Device: Default"
                                           << "Previewed OS: Android"
                                           << "android";
}

// A device chosen over another leaves only its own entry checked; the buttons and the project's system
// follow it. The menu entry's text (with its size) names the device.
void TestEditorRunControls::devices()
{
    QFETCH(QString, before);
    QFETCH(QString, entry);
    Controls c;
    c.controls->applyDevice(before);
    QAction origin(entry);
    c.controls->applyDeviceOf(&origin);
    QTEST(c.checkedDevices(), "checked");
    QTEST(c.form.actionDefault_ratio->isChecked(), "defaultRatio");
    QTEST(c.form.buttonDevicePreview->toolTip(), "deviceTip");
    QTEST(c.form.buttonDeviceOs->toolTip(), "osTip");
    QTEST(c.host.magazine()->os(), "os");
}

// A document of the given size and target device with two text blocks: one in the display family's
// placeholder, one in the paragraph system style.
QString fontDocument(const QTemporaryDir &folder, QSize size, const QString &device)
{
    CProject source;
    CMagazine *magazine = source.magazine();
    magazine->setWidth(size.width());
    magazine->setHeight(size.height());
    magazine->setTargetDevice(device);
    CPage *page = magazine->createPage();
    for (int i = 0; i < 2; ++i)
        page->insertChild(new CBlock(CBlock::Article, nullptr), -1);
    static_cast<CBlock *>(page->childAt(0))->style()->font()->setFamilyStr(QStringLiteral("Kestrova"));
    static_cast<CBlock *>(page->childAt(1))
        ->style()
        ->font()
        ->setSystemFontStr(QString::number(CEngineContext::SystemFontParagraph));
    const QString file =
        folder.filePath(QStringLiteral("%1x%2-%3.xml").arg(size.width()).arg(size.height()).arg(device));
    return source.saveToFile(file) ? file : QString();
}

void TestEditorRunControls::fontsFollowLoadAndDevice_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("family");
    QTest::newRow("the open project's size and device") << QSize(1024, 768) << "Tablet A" << "Roboto";
    QTest::newRow("another size") << QSize(2048, 1536) << "Tablet A" << "Roboto";
    QTest::newRow("another device") << QSize(1024, 768) << "Phone X" << "SF Pro Display";
}

// After a load (the document's blocks are read before its own sizes and device are known) and after a
// device picked from the menu, the blocks' fonts are those of the previewed system and the project's sizes,
// whether or not the values differ from the ones in force before.
void TestEditorRunControls::fontsFollowLoadAndDevice()
{
    QFETCH(QSize, size);
    QFETCH(QString, device);
    QFETCH(QString, family);
    Controls c;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    CEngineContext::setMagazine(c.host.magazine());
    const auto unregister = qScopeGuard([] { CEngineContext::setMagazine<CMagazine>(nullptr); });
    QVERIFY(c.host.doc.loadFromFile(fontDocument(folder, QSize(1024, 768), QStringLiteral("Tablet A"))));
    c.controls->applyDeviceOf(c.host.magazine());
    const auto fonts = [&c] {
        const CPage *page = c.host.magazine()->pageAt(0);
        return QPair<QFont, QFont>(static_cast<const CBlock *>(page->childAt(0))->style()->font()->qFont(),
                                   static_cast<const CBlock *>(page->childAt(1))->style()->font()->qFont());
    };
    const auto paragraphSize = [] {
        return CEngineContext::systemFont(CEngineContext::SystemFontParagraph).value(0).toInt();
    };
    QCOMPARE(fonts().first.family(), QStringLiteral("Roboto"));
    QCOMPARE(fonts().second.pixelSize(), paragraphSize());

    QVERIFY(c.host.doc.loadFromFile(fontDocument(folder, size, device)));
    c.controls->applyDeviceOf(c.host.magazine());
    QCOMPARE(fonts().first.family(), family);
    QCOMPARE(fonts().second.family(), family);
    QCOMPARE(fonts().second.pixelSize(), paragraphSize());

    // The menu's other device: its system's family.
    const bool phone = device == QLatin1String("Phone X");
    QAction entry(CDeviceList::menuText(deviceList.at(phone ? 2 : 1)));
    c.controls->applyDeviceOf(&entry);
    const QString otherFamily = phone ? QStringLiteral("Roboto") : QStringLiteral("SF Pro Display");
    QCOMPARE(fonts().first.family(), otherFamily);
    QCOMPARE(fonts().second.family(), otherFamily);
    QCOMPARE(fonts().second.pixelSize(), paragraphSize());
}

// A found device's entry goes before "Add device" and leaves with the device.
void TestEditorRunControls::networkDevices()
{
    Controls c;
    QMenu *run = c.form.menuPreview;
    QAction *phone = c.controls->addNetworkDevice(QStringLiteral("Ann's iPhone"));
    QAction *tablet = c.controls->addNetworkDevice(QStringLiteral("Bob's tablet"));
    QCOMPARE(run->actions(),
             (QList<QAction *>{c.form.actionRun, phone, tablet, c.form.actionAddDevice}));
    QVERIFY(!phone->icon().isNull());
    QCOMPARE(phone->text(), QStringLiteral("Ann's iPhone"));
    c.controls->removeNetworkDevice(phone);
    QCOMPARE(run->actions(), (QList<QAction *>{c.form.actionRun, tablet, c.form.actionAddDevice}));
}

// A changed untitled project is saved first: when the save-as is cancelled, no player starts and the
// device waiting for the package is dropped, so a later save sends it nothing (the test has no sender).
void TestEditorRunControls::cancelledSaveStartsNothing()
{
    QSettings().setValue(QStringLiteral("playerProgram"), QStringLiteral("/bin/true"));
    int dialogs = 0;
    CEditorHooks::setFileDialogHook([&dialogs](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                               const QString &) {
        ++dialogs;
        return QString();
    });
    Controls c;
    c.host.stack.push(new QUndoCommand(QStringLiteral("edit")));
    c.controls->runInPlayer();
    QCOMPARE(dialogs, 1);
    QCOMPARE(c.run.playerProcessId(), 0);
    QAction *device = c.controls->addNetworkDevice(QStringLiteral("Ann's iPhone"));
    device->trigger();
    QCOMPARE(dialogs, 2);
    emit c.files.packageWritten();
    CEditorHooks::setFileDialogHook(nullptr);
    QSettings().remove(QStringLiteral("playerProgram"));
}

void TestEditorRunControls::videoBackend_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("boxes");
    QTest::newRow("the running one") << "actionVideoWmf" << "Wmf" << 0;
    QTest::newRow("the other main one: restart") << "actionVideoDirectshow" << "DirectShow" << 1;
    QTest::newRow("a further one") << "actionVideoD3D11" << "D3D11" << 0;
}

// The running back-end is the one the multimedia plug-ins variable names.
void TestEditorRunControls::videoBackend()
{
    QFETCH(QString, chosen);
    qputenv("QT_MULTIMEDIA_PREFERRED_PLUGINS", "windowsmediafoundation");
    Controls c;
    Boxes boxes;
    const QList<QAction *> actions = {c.form.actionVideoWmf, c.form.actionVideoDirectshow,
                                      c.form.actionVideoDXVA, c.form.actionVideoD3D11};
    for (QAction *action : actions)
        action->setChecked(true);
    auto *action = c.host.window.findChild<QAction *>(chosen);
    const QString name = c.controls->chooseVideoBackend(action);
    for (const QAction *other : actions)
        QCOMPARE(other->isChecked(), other == action);
    QTEST(name, "name");
    QCOMPARE(QSettings().value(QStringLiteral("videoBackend")).toString(), name);
    QTEST(boxes.count, "boxes");
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorRunControls)
#include "tst_editor_run_controls.moc"
