// Live preview from the running editor under a real display (xvfb-run): the engine's receiver on loopback
// ports joins the Preview menu, its entry sends the open saved project, the upload bar shows while the
// device fetches it, the built player shows the received project's first page, and the entry leaves with
// the device.
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "cdownloadmanager.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "cnetworkimporter.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QSettings>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <memory>

namespace {

// Listens on port 0, so the system picks an unused loopback port. The probe closes when it goes
// out of scope, which leaves the number for the caller to use.
quint16 freeTcpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

bool near(const QColor &actual, const QColor &expected)
{
    // The tolerance is per channel and inclusive: an expected red of 0x20, which is 32, accepts 24
    // to 40. Alpha is not compared.
    const int tolerance = 8;
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A point of the 1920 x 1080 page fitted into the picture, centred.
QColor colourAt(const QImage &image, qreal x, qreal y)
{
    // The smaller of the two ratios keeps the whole page inside the picture, and x and y are
    // fractions of the page, not pixels. For a 960 x 600 picture the scale is 0.5, the page 960 x
    // 540 and its origin (0, 30), so (0.5, 0.6) reads pixel (480, 354).
    const qreal scale = qMin(image.width() / 1920.0, image.height() / 1080.0);
    const QSizeF size(1920 * scale, 1080 * scale);
    const QPointF origin((image.width() - size.width()) / 2, (image.height() - size.height()) / 2);
    return image.pixelColor(QPointF(origin.x() + x * size.width(), origin.y() + y * size.height()).toPoint());
}

// Counts the times a widget is shown, however briefly.
class ShowCounter : public QObject
{
public:
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // ShowToParent comes when the widget itself is shown, whether or not its window is on
        // screen.
        if (event->type() == QEvent::ShowToParent)
            ++shown;
        return false;
    }
};

} // namespace

class TestPublishingPreviewRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceGetsOpenProject();

private:
    // The player's picture of the package's first page.
    void checkPlayer(const QString &package);

    QTemporaryDir m_dir;
    QString m_demo;
};

void TestPublishingPreviewRun::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    // A QSettings made without arguments finds its store by these two names, so they are set
    // before the settings are written below.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_demo = m_dir.filePath(QStringLiteral("demo.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_demo});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    QSettings settings;
    settings.setValue(QStringLiteral("network/previewUdpPort"), freeUdpPort());
    settings.setValue(QStringLiteral("network/previewTcpPort"), freeTcpPort());
    settings.setValue(QStringLiteral("network/previewFilePort"), freeTcpPort());
    settings.setValue(QStringLiteral("network/previewServerTestMs"), 2000);
    settings.setValue(QStringLiteral("network/previewBroadcastAddress"), QStringLiteral("127.0.0.1"));
    // Every question (nested pages among them) is answered No; a failure's box is logged.
    CEditorHooks::setMessageBoxHook([](QMessageBox &box) {
        if (box.icon() == QMessageBox::Warning)
            qWarning("box: %s", qPrintable(box.text()));
        return int(box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
}

void TestPublishingPreviewRun::cleanupTestCase()
{
    CEditorHooks::setMessageBoxHook({});
}

void TestPublishingPreviewRun::checkPlayer(const QString &package)
{
    const QString home = m_dir.filePath(QStringLiteral("home"));
    const QString picture = m_dir.filePath(QStringLiteral("page.png"));
    QProcess player;
    player.setProcessEnvironment(KestrovaTest::isolatedEnvironment(home));
    player.setProcessChannelMode(QProcess::MergedChannels);
    // The player's path comes from the environment. When the variable is unset the program name is
    // empty, the process does not start and waitForFinished() below returns false.
    player.start(qEnvironmentVariable("KESTROVA_PLAYER"),
                 {QStringLiteral("--screenshot"), picture, package});
    QVERIFY(player.waitForFinished(120000));
    // The exit status is asked first, because the exit code means nothing after a crash.
    QVERIFY2(player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(player.readAll().right(2000))));
    const QImage image(picture);
    QVERIFY(!image.isNull());
    const QColor background = colourAt(image, 0.05, 0.05);
    QVERIFY2(near(background, QColor(0x20, 0x30, 0x3a)), qPrintable(background.name()));
    const QColor pictures = colourAt(image, 0.5, 0.6);
    QVERIFY2(near(pictures, QColor(0xe0, 0xa0, 0x30)), qPrintable(pictures.name()));
}

void TestPublishingPreviewRun::deviceGetsOpenProject()
{
    CEditor editor;
    editor.show();
    editor.openMagazine(m_demo);
    // The page count is read only once the controller is idle and no reset runs, and it has to be
    // above zero, so an editor that is idle but has no pages does not end the wait.
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle
                                 && !editor.resetInProgress() && editor.magazine()->pageCount() > 0,
                             30000);
    Ui::CEditor *ui = editor.ui();
    // Counted before the receiver exists: the menu has to grow by one from here and come back to
    // this number at the end.
    const int before = ui->menuPreview->actions().size();

    auto receiver = std::make_unique<CNetworkImporter>();
    QTRY_COMPARE_WITH_TIMEOUT(ui->menuPreview->actions().size(), before + 1, 5000);
    const QList<QAction *> actions = ui->menuPreview->actions();
    const int at = actions.indexOf(ui->actionAddDevice);
    // The entry stands right before the add action. An index of -1 or 0 fails here, so at - 1 is a
    // valid index.
    QVERIFY(at > 0);
    QAction *entry = actions.at(at - 1);
    QCOMPARE(entry->text(), QSysInfo::prettyProductName());
    QVERIFY(!entry->icon().isNull());

    // Installed before the entry is triggered, so that a showing which begins and ends between two
    // checks is still counted.
    ShowCounter bar;
    ui->progressBarPreview->installEventFilter(&bar);
    QSignalSpy ready(receiver.get(), &CNetworkImporter::readyToGetFile);
    entry->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    QCOMPARE(ready.at(0).at(0).toUrl().fileName(), QStringLiteral("demo.oka"));

    CDownloadManager downloads;
    QSignalSpy done(&downloads, &CDownloadManager::downloadEnd);
    QSignalSpy failed(&downloads, &CDownloadManager::downloadError);
    const QString stored = downloads.doDownload(ready.at(0).at(0).toUrl());
    // Waiting for the sum lets a failed download end the wait at once; the next check then tells
    // which signal came.
    QTRY_COMPARE_WITH_TIMEOUT(done.count() + failed.count(), 1, 10000);
    QCOMPARE(failed.count(), 0);
    QTRY_VERIFY(!ui->progressBarPreview->isVisibleTo(&editor));
    QCOMPARE(bar.shown, 1);
    QCOMPARE(ui->progressBarPreview->toolTip(), QStringLiteral("Uploading to device"));
    ui->progressBarPreview->removeEventFilter(&bar);
    QFile sent(m_demo);
    QFile received(stored);
    QVERIFY(sent.open(QIODevice::ReadOnly) && received.open(QIODevice::ReadOnly));
    QVERIFY(sent.readAll() == received.readAll());
    checkPlayer(stored);

    // Destroying the receiver is what makes the device go away; the entry has up to five seconds
    // to leave the menu.
    receiver.reset();
    QTRY_COMPARE_WITH_TIMEOUT(ui->menuPreview->actions().size(), before, 5000);
}

int main(int argc, char *argv[])
{
    // The environment is set up before QApplication, which reads the display from it when it is
    // constructed.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestPublishingPreviewRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_publishing_preview_run.moc"
