// The export with Debian's 7z and the built player, under a real display (xvfb-run): File > Export to
// Windows in the editor makes a self-extracting program whose unpacked player shows the project's first
// page without an argument and keeps its settings under the exported identity; Export to Mac makes a zip
// archive with the same folder; a second export onto the same program carries nothing of the first one.
// Those runs are skipped without 7z (Debian package p7zip-full). Also, with a fake 7z, the export's
// "Finished" analytics hit only after a successful export.
#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cfaketool.h"
#include "cformexport.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {
const QString debian7z = QStringLiteral("/usr/bin/7z");

#define REQUIRE_DEBIAN_7Z()                                                                                  \
    do {                                                                                                    \
        if (!QFileInfo(debian7z).isExecutable())                                                            \
            QSKIP("7z is missing (Debian package p7zip-full)");                                             \
    } while (false)

struct Run
{
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

bool near(const QColor &actual, const QColor &expected)
{
    const int tolerance = 8;
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A point of the 1920 x 1080 page fitted into the picture, centred.
QColor colourAt(const QImage &image, qreal x, qreal y)
{
    const qreal scale = qMin(image.width() / 1920.0, image.height() / 1080.0);
    const QSizeF size(1920 * scale, 1080 * scale);
    const QPointF origin((image.width() - size.width()) / 2, (image.height() - size.height()) / 2);
    return image.pixelColor(QPointF(origin.x() + x * size.width(), origin.y() + y * size.height()).toPoint());
}
}

class TestPublishingExportRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exportedProgramRuns_data();
    void exportedProgramRuns();
    void secondExportCarriesNothingOld();
    void finishedOnlyOnSuccess_data();
    void finishedOnlyOnSuccess();

private:
    // Exports the open demo through the action into target; true when the form was accepted.
    bool exportThrough(CEditor &editor, QAction *action, const QString &target);
    void openDemo(CEditor &editor);
    // The unpacked player's picture of the first page, with its own profile in home.
    void checkPlayer(const QString &folder, const QString &home);

    QTemporaryDir m_dir;
    QString m_demo;
    QString m_target;
    QString m_icon;
    bool m_formShownWhileRunning = false;
};

void TestPublishingExportRun::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_demo = m_dir.filePath(QStringLiteral("demo.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_demo});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
}

void TestPublishingExportRun::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("tools/7z"), debian7z);
    // Every question (live update, nested pages) is answered No; a failure's box fails the test.
    CEditorHooks::setMessageBoxHook([](QMessageBox &box) {
        if (box.icon() == QMessageBox::Warning)
            qWarning("box: %s", qPrintable(box.text()));
        return int(box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
    CEditorHooks::setFileDialogHook([this](CEditorHooks::FileDialogKind kind, const QString &, const QString &,
                                           const QString &) {
        return kind == CEditorHooks::SaveFile ? m_target : m_icon;
    });
}

void TestPublishingExportRun::cleanup()
{
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setFileDialogHook({});
}

void TestPublishingExportRun::openDemo(CEditor &editor)
{
    editor.openMagazine(m_demo);
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle
                                 && !editor.resetInProgress() && editor.magazine()->pageCount() > 0,
                             30000);
}

bool TestPublishingExportRun::exportThrough(CEditor &editor, QAction *action, const QString &target)
{
    m_target = target;
    m_formShownWhileRunning = false;
    // 7z runs inside the export: the form is looked at from the event loop it keeps turning.
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [this, &editor] {
        const CFormExport *form = editor.findChild<CFormExport *>();
        if (form && form->isVisible())
            m_formShownWhileRunning = true;
    });
    watcher.start(10);
    action->trigger();
    bool ended = QTest::qWaitFor([&editor] {
        const CFormExport *form = editor.findChild<CFormExport *>();
        return form && !form->isVisible() && editor.cacheController()->currentOperation() == CCacheController::Idle;
    }, 180000);
    const CFormExport *form = editor.findChild<CFormExport *>();
    return ended && form && form->result() == QDialog::Accepted;
}

void TestPublishingExportRun::checkPlayer(const QString &folder, const QString &home)
{
    const QString player = folder + QStringLiteral("/KestrovaPlayer");
    QVERIFY(QFileInfo(player).isExecutable());
    const Run ldd = run(QStringLiteral("ldd"), {player});
    const QString core = folder + QStringLiteral("/libkestrovacore.so");
    QVERIFY2(ldd.output.contains(QStringLiteral(" => ") + core), qPrintable(ldd.output));
    const QString picture = home + QStringLiteral("/page.png");
    QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(home);
    const Run shown = run(player, {QStringLiteral("--screenshot"), picture}, environment);
    QVERIFY2(shown.exitCode == 0, qPrintable(shown.output.right(2000)));
    const QImage image(picture);
    QVERIFY(!image.isNull());
    const QColor background = colourAt(image, 0.05, 0.05);
    QVERIFY2(near(background, QColor(0x20, 0x30, 0x3a)), qPrintable(background.name()));
    const QColor pictures = colourAt(image, 0.5, 0.6);
    QVERIFY2(near(pictures, QColor(0xe0, 0xa0, 0x30)), qPrintable(pictures.name()));
    const QString config = environment.value(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    QVERIFY2(QFileInfo::exists(config + QStringLiteral("/KestrovaUser/KestrovaUser.conf")),
             qPrintable(QDir(config).entryList().join(' ')));
    QVERIFY(!QFileInfo::exists(config + QStringLiteral("/KestrovaPlayer")));
}

void TestPublishingExportRun::exportedProgramRuns_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::newRow("Windows") << "actionExport_to_windows" << "demo.exe";
    QTest::newRow("Mac") << "actionExport_to_mac" << "demo.zip";
}

void TestPublishingExportRun::exportedProgramRuns()
{
    QFETCH(QString, action);
    QFETCH(QString, target);
    REQUIRE_DEBIAN_7Z();
    QTemporaryDir out;
    CEditor editor;
    openDemo(editor);
    QVERIFY(exportThrough(editor, editor.findChild<QAction *>(action), out.filePath(QStringLiteral("demo"))));
    QVERIFY(m_formShownWhileRunning);
    const QString archive = out.filePath(target);
    QVERIFY(QFileInfo(archive).isFile());
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{target});
    const QString unpacked = out.filePath(QStringLiteral("unpacked"));
    const Run unpack = target.endsWith(QLatin1String(".exe"))
                           ? run(archive, {QStringLiteral("-o") + unpacked, QStringLiteral("-y")})
                           : run(debian7z, {QStringLiteral("x"), QStringLiteral("-o") + unpacked,
                                            QStringLiteral("-y"), archive});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
    checkPlayer(unpacked + QStringLiteral("/demo"), out.filePath(QStringLiteral("home")));
}

// 7z adds to an archive that exists: the second export, without the icon, must not list the first's.
void TestPublishingExportRun::secondExportCarriesNothingOld()
{
    REQUIRE_DEBIAN_7Z();
    QTemporaryDir out;
    m_icon = out.filePath(QStringLiteral("app.ico"));
    QFile icon(m_icon);
    QVERIFY(icon.open(QIODevice::WriteOnly) && icon.write("icon") == 4);
    icon.close();
    const QString archive = out.filePath(QStringLiteral("demo.exe"));
    const QString info = out.filePath(QStringLiteral("project.info"));
    QFile infoFile(info);
    QVERIFY(infoFile.open(QIODevice::WriteOnly) && infoFile.write("identity") == 8);
    infoFile.close();
    // The icon is asked for only where the icon tool lies beside the program: the form is run directly.
    for (const QString &iconFile : {m_icon, QString()}) {
        CFormExport export_(nullptr, CAppPaths::tempPath(), QCoreApplication::applicationDirPath(), m_demo,
                            archive, iconFile, info);
        export_.startExport(QStringLiteral("win"));
        QCOMPARE(export_.result(), int(QDialog::Accepted));
        const Run listed = run(debian7z, {QStringLiteral("l"), archive});
        QVERIFY2(listed.exitCode == 0, qPrintable(listed.output));
        QCOMPARE(listed.output.contains(QStringLiteral("demo/app.ico")), !iconFile.isEmpty());
    }
}

void TestPublishingExportRun::finishedOnlyOnSuccess_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("finished");
    QTest::newRow("exported") << "printf 'archive' > \"$archive\"" << true;
    QTest::newRow("7z fails") << "echo 'E_FAIL'; exit 2" << false;
}

// Through the window's command with a fake 7z and a loopback analytics service: the export's start is
// always sent, its "Finished" only when the program was written; a failure leaves the older program.
void TestPublishingExportRun::finishedOnlyOnSuccess()
{
    QFETCH(QString, body);
    QFETCH(bool, finished);
    QTemporaryDir out;
    QVERIFY(CFakeTool::writePacker(out.path(), body, out.filePath(QStringLiteral("7z.log"))));
    const QString archive = out.filePath(QStringLiteral("demo.exe"));
    QFile older(archive);
    QVERIFY(older.open(QIODevice::WriteOnly) && older.write("older") == 5);
    older.close();
    CHttpTestServer server;
    QVERIFY(server.start());
    QSettings().setValue(QStringLiteral("analyticsHost"), server.hostAndPort());
    CAnalytics::close();
    QVERIFY(CAnalytics::init(QStringLiteral("T")));
    {
        CEditor editor;
        openDemo(editor);
        QCOMPARE(exportThrough(editor, editor.ui()->actionExport_to_windows, out.filePath(QStringLiteral("demo"))),
                 finished);
        QTRY_VERIFY_WITH_TIMEOUT(!CAnalytics::isBusy(), 10000);
    }
    QByteArray hits;
    for (const CHttpTestServer::Request &request : server.records())
        hits += request.body + '\n' + request.query.toUtf8() + '\n';
    CAnalytics::close();
    QVERIFY2(hits.contains("Export"), hits.constData());
    QVERIFY2(hits.contains("Finished") == finished, hits.constData());
    QFile result(archive);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), finished ? QByteArray("archive") : QByteArray("older"));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestPublishingExportRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_publishing_export_run.moc"
