// The view controller on the main window's form on a bare main window, without the editor: the fit of the
// preview (turned when the project's orientation is fixed), the zoom box's steps and the scale it gives the
// host, the bottom pane's editors asked for in order, the package progress, the view toggles' settings
// and the window settings written back from the boxes.
#include "stubeditorhost.h"
#include "ceditorcontentmodel.h"
#include "ceditorproperties.h"
#include "ceditorrun.h"
#include "ceditorviewcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QProgressDialog>
#include <QSettings>
#include <QUndoStack>

namespace {
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    CEditorProperties editorProperties;
    CEditorContentModel contentModel{nullptr, false};
    double givenScale = 0;
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
    CEditorProperties *properties() const override
    {
        return const_cast<CEditorProperties *>(&editorProperties);
    }
    CEditorContentModel *model() const override { return const_cast<CEditorContentModel *>(&contentModel); }
    void setScale(double scale) override { givenScale = scale; }
};

// The form on a bare window, its view controller and what the controller asks of the window, in order.
struct Fixture
{
    Host host;
    QMainWindow window;
    Ui::CEditor ui;
    CEditorRun run{&host};
    QUndoStack stack;
    CEditorViewController *view = nullptr;
    QStringList wishes;
    Fixture()
    {
        ui.setupUi(&window);
        view = new CEditorViewController(&ui, &host, &run, &stack, &window);
        QObject::connect(view, &CEditorViewController::scriptsEditorWanted, &window,
                         [this](bool shown) { wishes.append(QStringLiteral("scripts(%1)").arg(shown)); });
        QObject::connect(view, &CEditorViewController::qmlEditorWanted, &window,
                         [this](bool shown) { wishes.append(QStringLiteral("code(%1)").arg(shown)); });
    }
};
}

class TestEditorViewController : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void scaleToFit_data();
    void scaleToFit();
    void zoomBox();
    void bottomPane_data();
    void bottomPane();
    void packageProgress_data();
    void packageProgress();
    void viewSettings_data();
    void viewSettings();
};

void TestEditorViewController::scaleToFit_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<double>("scale");
    QTest::newRow("width limits") << QSize(400, 600) << QSize(800, 600) << int(CMagazine::Both) << false << 0.5;
    QTest::newRow("height limits") << QSize(800, 300) << QSize(800, 600) << int(CMagazine::Both) << false
                                   << 0.5;
    // A turn asked for while both orientations are allowed is the preview's own: its sides stay.
    QTest::newRow("both allowed, turn ignored")
        << QSize(400, 600) << QSize(800, 600) << int(CMagazine::Both) << true << 0.5;
    QTest::newRow("fixed orientation, turned: sides swapped")
        << QSize(400, 600) << QSize(800, 600) << int(CMagazine::Landscape) << true << 400.0 / 600;
    QTest::newRow("fixed orientation, not turned")
        << QSize(400, 600) << QSize(800, 600) << int(CMagazine::Landscape) << false << 0.5;
    // A preview of no size counts as one pixel instead of dividing by zero.
    QTest::newRow("empty preview") << QSize(300, 200) << QSize(0, 0) << int(CMagazine::Both) << false << 200.0;
}

void TestEditorViewController::scaleToFit()
{
    QFETCH(QSize, area);
    QFETCH(QSize, preview);
    QFETCH(int, allowed);
    QFETCH(bool, rotate);
    QFETCH(double, scale);
    Fixture fixture;
    fixture.host.magazine()->setAllowOrientation(CMagazine::ProjectOrientation(allowed));
    fixture.ui.scrollAreaQuick->resize(area);
    fixture.run.setPreviewSize(preview.width(), preview.height());
    fixture.run.setRotateMagazine(rotate);
    QCOMPARE(fixture.view->scaleToFit(), scale);
    // The zoom box gets the fit in percent, just under it, so the page's edge stays inside the view.
    fixture.ui.spinBoxScale->setMaximum(100000);
    fixture.view->fitToPage();
    QCOMPARE(fixture.ui.spinBoxScale->value(), int(scale * 99.5));
    // In play mode the host's scale is the fit whatever the box says.
    fixture.view->applyScale(true);
    QCOMPARE(fixture.host.givenScale, scale);
}

void TestEditorViewController::zoomBox()
{
    Fixture fixture;
    QSpinBox *box = fixture.ui.spinBoxScale;
    box->setValue(50);
    fixture.view->increaseScale();
    QCOMPARE(box->value(), 60);
    fixture.view->decreaseScale();
    fixture.view->decreaseScale();
    QCOMPARE(box->value(), 40);
    fixture.view->applyScale(false);
    QCOMPARE(fixture.host.givenScale, 0.4);
    fixture.view->realSize();
    QCOMPARE(box->value(), 100);
    // While the content model resets, the host's scale is left alone.
    fixture.host.givenScale = 0;
    QVERIFY(QMetaObject::invokeMethod(&fixture.host.contentModel, "setResetInProgress", Q_ARG(bool, true)));
    fixture.view->applyScale(false);
    QCOMPARE(fixture.host.givenScale, 0.0);
}

void TestEditorViewController::bottomPane_data()
{
    QTest::addColumn<bool>("actions");
    QTest::addColumn<bool>("code");
    QTest::addColumn<QStringList>("wishes");
    QTest::addColumn<bool>("open");
    QTest::newRow("none") << false << false << QStringList{"scripts(0)", "code(0)"} << false;
    // The other editor is hidden before the asked one shows.
    QTest::newRow("scripts") << true << false << QStringList{"code(0)", "scripts(1)"} << true;
    QTest::newRow("code") << false << true << QStringList{"scripts(0)", "code(1)"} << true;
}

void TestEditorViewController::bottomPane()
{
    QFETCH(bool, actions);
    QFETCH(bool, code);
    QFETCH(QStringList, wishes);
    QFETCH(bool, open);
    Fixture fixture;
    fixture.window.resize(1000, 800);
    fixture.window.show();
    Ui::CEditor &ui = fixture.ui;
    ui.buttonOpenActions->setChecked(actions);
    ui.buttonOpenQml->setChecked(code);
    fixture.view->toggleBottomPanel();
    QCOMPARE(fixture.wishes, wishes);
    QCOMPARE(ui.splitterActions->sizes().value(1) > 0, open);
    QCOMPARE(ui.frameActionsTable->isVisibleTo(&fixture.window), actions);
    QCOMPARE(ui.frameQmlEditor->isVisibleTo(&fixture.window), code);
    QCOMPARE(ui.buttonQmlExpand->isVisibleTo(&fixture.window), open);
    // Checking one editor's button unchecks the other's.
    fixture.wishes.clear();
    ui.buttonOpenQml->setChecked(true);
    fixture.view->toggleQmlEditorVisible();
    QVERIFY(!ui.buttonOpenActions->isChecked());
    QCOMPARE(fixture.wishes, (QStringList{"scripts(0)", "code(1)"}));
    // The pane dragged shut unchecks both buttons.
    ui.splitterActions->setSizes({800, 0});
    fixture.view->syncBottomButtons();
    QVERIFY(!ui.buttonOpenActions->isChecked());
    QVERIFY(!ui.buttonOpenQml->isChecked());
}

void TestEditorViewController::packageProgress_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("half of 20 kB") << 20000 << 10000 << 50 << "Loading";
    QTest::newRow("all of 20 kB: starting") << 20000 << 20000 << 100 << "Starting";
    QTest::newRow("beyond the total") << 20000 << 90000 << 100 << "Starting";
    // Below a thousand bytes the total counts as one thousand.
    QTest::newRow("tiny total") << 10 << 500 << 50 << "Loading";
}

void TestEditorViewController::packageProgress()
{
    QFETCH(int, total);
    QFETCH(int, progress);
    QFETCH(int, value);
    QFETCH(QString, label);
    Fixture fixture;
    // As the window's: it stays at 100 until the cache's operation ends.
    QProgressDialog dialog;
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setLabelText(QStringLiteral("Loading"));
    fixture.view->setProgressDialog(&dialog);
    fixture.view->setTotalCacheSize(total);
    fixture.view->setProgressDialogValue(progress);
    QCOMPARE(dialog.value(), value);
    QCOMPARE(dialog.labelText(), label);
}

void TestEditorViewController::viewSettings_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("boxes");
    QTest::addColumn<bool>("hidePlaceHolders");
    QTest::addColumn<bool>("device");
    QTest::addColumn<bool>("dark");
    QTest::newRow("first start: defaults") << QVariantMap() << true << true << true << false;
    QTest::newRow("all turned") << QVariantMap{{"ShowBoundingBox", false}, {"HidePlaceHolder", false},
                                               {"ShowDevice", false}, {"DarkMode", true}}
                                << false << false << false << true;
}

void TestEditorViewController::viewSettings()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, boxes);
    QFETCH(bool, hidePlaceHolders);
    QFETCH(bool, device);
    QFETCH(bool, dark);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QSettings().setValue(it.key(), it.value());
    Fixture fixture;
    QSignalSpy hideChanged(fixture.view, &CEditorViewController::hidePlaceHolderChanged);
    const CEditorViewController::ViewSettings settings = fixture.view->applyViewSettings();
    QCOMPARE(settings.showBoundingBoxes, boxes);
    QCOMPARE(settings.hidePlaceHolders, hidePlaceHolders);
    QCOMPARE(settings.showDevice, device);
    QCOMPARE(settings.darkMode, dark);
    QCOMPARE(fixture.view->showBoundingBoxes(), boxes);
    QCOMPARE(fixture.view->hidePlaceHolder(), hidePlaceHolders);
    QCOMPARE(hideChanged.count(), hidePlaceHolders ? 1 : 0);
    // The placeholder box shows placeholders: it is checked when they are not hidden.
    QCOMPARE(fixture.ui.checkBoxHidePlaceHolder->isChecked(), !hidePlaceHolders);
    QCOMPARE(fixture.ui.checkBoxDeviceMokcup->isChecked(), device);
    QCOMPARE(fixture.ui.checkBoxDarkmode->isChecked(), dark);
    // Defaults are stored on the first start, and the boxes are written back as they were read.
    QSettings().clear();
    fixture.view->saveWindowSettings();
    QSettings settingsNow;
    QCOMPARE(settingsNow.value(QStringLiteral("ShowBoundingBox")).toBool(), boxes);
    QCOMPARE(settingsNow.value(QStringLiteral("HidePlaceHolder")).toBool(), hidePlaceHolders);
    QCOMPARE(settingsNow.value(QStringLiteral("ShowDevice")).toBool(), device);
    QCOMPARE(settingsNow.value(QStringLiteral("DarkMode")).toBool(), dark);
    QVERIFY(settingsNow.contains(QStringLiteral("Window/State")));
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorViewController)
#include "tst_editor_view_controller.moc"
