// The run controller without a main window: the preview's size and the view's turn for each orientation
// the user checks and the project allows, the preview's notices, the player's arguments and the player
// program a setting names, started with its arguments as a list.
#include "stubeditorhost.h"
#include "ceditorproperties.h"
#include "ceditorrun.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "testmain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {
// Stands in for the window's host. The getters are const yet hand out pointers that can be written
// through, so the casts take the const off members this object owns. A CEditorRun is given the
// address of a Host, so each test declares the Host first and it is destroyed last.
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    CEditorProperties editorProperties;
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
    CEditorProperties *properties() const override
    {
        return const_cast<CEditorProperties *>(&editorProperties);
    }
};

// A group, a phone with every field, a tablet without status bar and mockup, a record cut before the
// system code: name, preview size, device size, density, system, form factor, status bar, mockup.
const QVector<QStringList> deviceList = {
    {QStringLiteral("Phones")},
    {QStringLiteral("Phone X"), QStringLiteral("390"), QStringLiteral("844"), QStringLiteral("1170"),
     QStringLiteral("2532"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("phone"),
     QStringLiteral("44"), QStringLiteral("phonex.png")},
    {QStringLiteral("Tablet A"), QStringLiteral("800"), QStringLiteral("1280"), QStringLiteral("1600"),
     QStringLiteral("2560"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("tablet")},
    {QStringLiteral("Cut"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")},
};
}

// QtTest runs the slots in order and calls a test once per row of the slot with the same name plus
// _data. Each case builds its own Host and CEditorRun, so no preview state passes from one row to
// the next; the player program setting is the exception, as it lives in QSettings and is removed
// by the test that sets it.
class TestEditorRunController : public QObject
{
    Q_OBJECT

private slots:
    void orientation_data();
    void orientation();
    void noticesOnlyForChanges();
    void devices_data();
    void devices();
    void playerArguments();
    void playerStartedWithArgumentList();
};

// Each row starts from a preview of 600 x 900. With both orientations allowed the sides follow the
// checked button (1 landscape, 0 portrait) and nothing turns. With one allowed the sides follow
// the project instead, and a button that disagrees sets the turn: a landscape project with
// portrait checked stays 900 x 600 and rotates.
void TestEditorRunController::orientation_data()
{
    QTest::addColumn<int>("projectWidth");
    QTest::addColumn<int>("projectHeight");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<bool>("rotate");
    QTest::newRow("both allowed, landscape checked")
        << 1024 << 768 << int(CMagazine::Both) << 1 << QSize(900, 600) << false;
    QTest::newRow("both allowed, portrait checked")
        << 1024 << 768 << int(CMagazine::Both) << 0 << QSize(600, 900) << false;
    QTest::newRow("landscape project, landscape checked")
        << 1024 << 768 << int(CMagazine::Landscape) << 1 << QSize(900, 600) << false;
    QTest::newRow("landscape project, portrait checked: the view turns")
        << 1024 << 768 << int(CMagazine::Landscape) << 0 << QSize(900, 600) << true;
    QTest::newRow("portrait project, portrait checked")
        << 768 << 1024 << int(CMagazine::Portrait) << 0 << QSize(600, 900) << false;
    QTest::newRow("portrait project, landscape checked: the view turns")
        << 768 << 1024 << int(CMagazine::Portrait) << 1 << QSize(600, 900) << true;
}

void TestEditorRunController::orientation()
{
    QFETCH(int, projectWidth);
    QFETCH(int, projectHeight);
    QFETCH(int, allowed);
    QFETCH(int, checked);
    Host host;
    CMagazine *magazine = host.magazine();
    magazine->setWidth(projectWidth);
    magazine->setHeight(projectHeight);
    magazine->setAllowOrientation(CMagazine::ProjectOrientation(allowed));
    CEditorRun run(&host);
    // The size goes in upright, so the rows expecting 900 x 600 can pass only if updateOrientation
    // swaps the sides.
    run.setPreviewSize(600, 900);
    run.updateOrientation(checked);
    // QTEST looks up the expected value in the current row by column name, which is why preview
    // and rotate are not fetched above.
    QTEST(QSize(run.previewWidth(), run.previewHeight()), "preview");
    QTEST(run.rotateMagazine(), "rotate");
}

// The size is announced on every update; the turn only when it changes.
void TestEditorRunController::noticesOnlyForChanges()
{
    Host host;
    host.magazine()->setAllowOrientation(CMagazine::Both);
    CEditorRun run(&host);
    // The spies are attached after construction, so they count just what the two updates below
    // emit.
    QSignalSpy widths(&run, &CEditorRun::previewWidthChanged);
    QSignalSpy turns(&run, &CEditorRun::rotateMagazineChanged);
    run.updateOrientation(1);
    run.updateOrientation(1);
    QCOMPARE(widths.count(), 2);
    // The first update announces the turn although its value is false; the second finds the same
    // value and stays silent. The width is 2 because it is emitted again without having changed.
    QCOMPARE(turns.count(), 1);
    QCOMPARE(turns.at(0).at(0).toBool(), false);
    QCOMPARE(run.deviceName(), QStringLiteral("Default ratio"));
}

void TestEditorRunController::devices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<int>("os");
    QTest::addColumn<int>("statusBar");
    QTest::addColumn<QString>("mockup");
    // devices() makes the project 768 x 1024, so the expected size has the sides exchanged: the
    // longer one, 1024, becomes the width.
    const QSize project(1024, 768);
    QTest::newRow("a device with every field") << "Phone X" << "Phone X" << QSize(390, 844) << 1 << 44
                                               << "phonex.png";
    // This record ends with the form factor at index 7. The status bar (index 8) and the mockup
    // (index 9) are absent, which gives 20 and an empty name.
    QTest::newRow("no status bar given: 20") << "Tablet A" << "Tablet A" << QSize(800, 1280) << 2 << 20
                                             << QString();
    QTest::newRow("a group") << "Phones" << "Default ratio" << project << 2 << 0 << QString();
    // With four fields the record stops at index 3, short of the system at index 6, so it is
    // treated like an unknown name and the default ratio is chosen.
    QTest::newRow("a record without its system") << "Cut"
                                                 << "Default ratio" << project << 2 << 0 << QString();
    QTest::newRow("a name the list lacks") << "Gone" << "Default ratio" << project << 2 << 0 << QString();
    QTest::newRow("the default ratio") << "Default ratio"
                                       << "Default ratio" << project << 2 << 0 << QString();
}

// The project's own ratio previews its longer side as the width; a device its own preview size.
void TestEditorRunController::devices()
{
    QFETCH(QString, name);
    Host host;
    host.magazine()->setWidth(768);
    host.magazine()->setHeight(1024);
    // A value from an earlier device has to be replaced even when the new choice has no mockup;
    // without this line the rows expecting an empty name would prove nothing.
    host.editorProperties.setDeviceMockup(QStringLiteral("left over"));
    CEditorRun run(&host);
    run.setDevices(deviceList);
    const CEditorRun::Device device = run.chooseDevice(name);
    QTEST(device.name, "chosen");
    QTEST(run.deviceName(), "chosen");
    QTEST(QSize(run.previewWidth(), run.previewHeight()), "preview");
    QTEST(device.os, "os");
    QTEST(host.editorProperties.deviceMockup(), "mockup");
    // The rows that fall back to the default ratio end here, so their status bar column is not
    // compared and no field of a list record is read for them.
    if (device.isDefaultRatio())
        return;
    QCOMPARE(host.editorProperties.deviceOs(), device.os);
    QTEST(host.editorProperties.deviceStatusBar(), "statusBar");
    // Index 3 holds the device's own width, not the preview's at index 1: for Phone X that is
    // 1170, not 390.
    QCOMPARE(host.editorProperties.deviceWidth(), device.record.at(3).toInt());
}

void TestEditorRunController::playerArguments()
{
    Host host;
    host.magazine()->setWindow(1);
    host.magazine()->setForceProjectSize(true);
    CEditorRun run(&host);
    // The semicolon, dashes and quotes must come out of playerArguments unchanged. The arguments
    // are passed as a list, so quoting added here would become part of the name.
    run.setPreviewDevice(QStringLiteral("Phone; --evil \"x\""), 390, 844);
    QCOMPARE(run.playerArguments(QStringLiteral("/cache/magazine.mgp"), true, 1),
             QStringList({QStringLiteral("/cache/magazine.mgp"), QStringLiteral("390"), QStringLiteral("844"),
                          QStringLiteral("Phone; --evil \"x\""), QStringLiteral("1"), QStringLiteral("1"),
                          QStringLiteral("1")}));
    // In the list above the last three entries are all 1 and cannot be told apart. Passing 2 as
    // the last parameter shows that entry 4 is the one that follows it.
    QCOMPARE(run.playerArguments(QStringLiteral("d"), false, 2).at(4), QStringLiteral("2"));
}

// A device name with blanks and quotes reaches the player as one argument.
void TestEditorRunController::playerStartedWithArgumentList()
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("player.sh"));
    const QString out = dir.filePath(QStringLiteral("arguments.txt"));
    {
        // The inner block closes the file before the script is started. Until then its text may
        // still sit in the buffer, and Linux refuses to execute a file that is open for writing.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The shell's printf repeats its format for each argument, so every argument lands on its
        // own line. Here arg() fills in %1 with the output path and leaves %s alone.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(out).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QSettings().setValue(QStringLiteral("playerProgram"), script);
    QCOMPARE(CEditorRun::playerProgram(), script);
    Host host;
    CEditorRun run(&host);
    const QStringList arguments = {QStringLiteral("doc"), QStringLiteral("a b \"c\"")};
    run.startPlayer(arguments);
    // Gives an empty string while the script has not yet created its file, so the comparison below
    // can be repeated until the text is there.
    const auto written = [&out] {
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The player is a separate process, hence the polling. A name split at its blanks would give
    // the lines doc, a, b and so on instead of two.
    QTRY_COMPARE(written(), QStringLiteral("doc\na b \"c\"\n"));
    QSettings().remove(QStringLiteral("playerProgram"));
    // With the setting removed, playerProgram falls back to a path ending in the player's own
    // name.
    QVERIFY(CEditorRun::playerProgram().endsWith(QLatin1String("/KestrovaPlayer")));
}

KESTROVA_TEST_MAIN(TestEditorRunController)
#include "tst_editor_run_controller.moc"
