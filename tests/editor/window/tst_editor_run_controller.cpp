// The run controller without a main window: the preview's size and the view's turn for each orientation
// the user checks and the project allows, the preview's notices, the player's arguments and the player
// program a setting names, started with its arguments as a list.
#include "../editing/stubeditorhost.h"
#include "ceditorrun.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "testmain.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
};
}

class TestEditorRunController : public QObject
{
    Q_OBJECT

private slots:
    void orientation_data();
    void orientation();
    void noticesOnlyForChanges();
    void playerArguments();
    void playerStartedWithArgumentList();
};

void TestEditorRunController::orientation_data()
{
    QTest::addColumn<int>("projectWidth");
    QTest::addColumn<int>("projectHeight");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<int>("checked");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<bool>("rotate");
    QTest::newRow("both allowed, landscape checked") << 1024 << 768 << int(CMagazine::Both) << 1 << QSize(900, 600)
                                                     << false;
    QTest::newRow("both allowed, portrait checked") << 1024 << 768 << int(CMagazine::Both) << 0 << QSize(600, 900)
                                                    << false;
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
    run.setPreviewSize(600, 900);
    run.updateOrientation(checked);
    QTEST(QSize(run.previewWidth(), run.previewHeight()), "preview");
    QTEST(run.rotateMagazine(), "rotate");
}

// The size is announced on every update; the turn only when it changes.
void TestEditorRunController::noticesOnlyForChanges()
{
    Host host;
    host.magazine()->setAllowOrientation(CMagazine::Both);
    CEditorRun run(&host);
    QSignalSpy widths(&run, &CEditorRun::previewWidthChanged);
    QSignalSpy turns(&run, &CEditorRun::rotateMagazineChanged);
    run.updateOrientation(1);
    run.updateOrientation(1);
    QCOMPARE(widths.count(), 2);
    QCOMPARE(turns.count(), 1);
    QCOMPARE(turns.at(0).at(0).toBool(), false);
    QCOMPARE(run.deviceName(), QStringLiteral("Default ratio"));
}

void TestEditorRunController::playerArguments()
{
    Host host;
    host.magazine()->setWindow(1);
    host.magazine()->setForceProjectSize(true);
    CEditorRun run(&host);
    run.setPreviewDevice(QStringLiteral("Phone; --evil \"x\""), 390, 844);
    QCOMPARE(run.playerArguments(QStringLiteral("/cache/magazine.mgp"), true, 1),
             QStringList({QStringLiteral("/cache/magazine.mgp"), QStringLiteral("390"), QStringLiteral("844"),
                          QStringLiteral("Phone; --evil \"x\""), QStringLiteral("1"), QStringLiteral("1"),
                          QStringLiteral("1")}));
    QCOMPARE(run.playerArguments(QStringLiteral("d"), false, 2).at(4), QStringLiteral("2"));
}

// A device name with blanks and quotes reaches the player as one argument.
void TestEditorRunController::playerStartedWithArgumentList()
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("player.sh"));
    const QString out = dir.filePath(QStringLiteral("arguments.txt"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(out).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QSettings().setValue(QStringLiteral("playerProgram"), script);
    QCOMPARE(CEditorRun::playerProgram(), script);
    Host host;
    CEditorRun run(&host);
    const QStringList arguments = {QStringLiteral("doc"), QStringLiteral("a b \"c\"")};
    run.startPlayer(arguments);
    const auto written = [&out] {
        QFile file(out);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_COMPARE(written(), QStringLiteral("doc\na b \"c\"\n"));
    QSettings().remove(QStringLiteral("playerProgram"));
    QVERIFY(CEditorRun::playerProgram().endsWith(QLatin1String("/KestrovaPlayer")));
}

KESTROVA_TEST_MAIN(TestEditorRunController)
#include "tst_editor_run_controller.moc"
