// The player program as people and scripts run it, under a real display (xvfb-run): the sample package's
// first page in the picture of "--screenshot", a file that is no package, the error screen's reason for a
// project that does not open, and no OpenGL (offscreen).
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runPlayer(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("KESTROVA_PLAYER"), arguments);
    Run run;
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

bool needsDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Each channel within a few steps: the picture may be scaled or dithered.
bool near(const QColor &actual, const QColor &expected)
{
    const int tolerance = 8;
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// The page of a 1920 x 1080 project fitted into the picture, centred.
QRectF pageIn(const QImage &image)
{
    const qreal scale = qMin(image.width() / 1920.0, image.height() / 1080.0);
    const QSizeF size(1920 * scale, 1080 * scale);
    return QRectF(QPointF((image.width() - size.width()) / 2, (image.height() - size.height()) / 2), size);
}

QColor colourAt(const QImage &image, const QRectF &page, qreal x, qreal y)
{
    return image.pixelColor(QPointF(page.x() + x * page.width(), page.y() + y * page.height()).toPoint());
}

// The heights of the bands of rows that hold text (pixels darker than the white background), top down.
QList<int> textBands(const QImage &image)
{
    QList<int> bands;
    int height = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool text = false;
        for (int x = 0; x < image.width() && !text; ++x)
            text = image.pixelColor(x, y).lightness() < 200;
        if (text) {
            ++height;
        } else if (height > 0) {
            bands.append(height);
            height = 0;
        }
    }
    if (height > 0)
        bands.append(height);
    return bands;
}
}

class TestPlayerRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void samplePackage();
    void notAPackage();
    void errorScreenSaysWhy_data();
    void errorScreenSaysWhy();
    void startupTime();
    void offscreen();

private:
    QTemporaryDir m_home;
    QString m_package;
};

void TestPlayerRun::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_package = m_home.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
}

void TestPlayerRun::samplePackage()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    const QString picture = m_home.filePath(QStringLiteral("player.png"));
    const Run run = runPlayer({QStringLiteral("--screenshot"), picture, m_package},
                              KestrovaTest::isolatedEnvironment(m_home.path()));
    QVERIFY2(run.exitCode == 0, qPrintable(QString::number(run.exitCode) + run.err.right(2000)));
    const QImage image(picture);
    QVERIFY(!image.isNull());
    const QRectF page = pageIn(image);
    // "Cover" (#20303a) off its blocks, and the centre of "Pictures" (0.1, 0.35, 0.8 x 0.5): its first
    // picture's sun, in the gallery's orange (#e0a030).
    const QColor background = colourAt(image, page, 0.05, 0.05);
    QVERIFY2(near(background, QColor(0x20, 0x30, 0x3a)), qPrintable(background.name()));
    const QColor pictures = colourAt(image, page, 0.5, 0.6);
    QVERIFY2(near(pictures, QColor(0xe0, 0xa0, 0x30)), qPrintable(pictures.name()));
    // The window has the project's proportions: the page fills the picture.
    QVERIFY2(qAbs(image.width() * 1080 - image.height() * 1920) <= 1920,
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));
    // The picture's sky above the sun.
    const QColor sky = colourAt(image, page, 0.5, 0.4);
    QVERIFY2(near(sky, QColor(0x5b, 0x8f, 0xc7)), qPrintable(sky.name()));
    // The heading's text: many colours from the anti-aliased glyphs in its rectangle (0.1, 0.1, 0.8 x 0.2).
    QSet<QRgb> colours;
    for (double y = 0.1; y < 0.3; y += 0.005) {
        for (double x = 0.1; x < 0.9; x += 0.002)
            colours.insert(colourAt(image, page, x, y).rgb());
    }
    QVERIFY2(colours.size() > 10, qPrintable(QString::number(colours.size())));
}

// The error screen in the picture, the load error on standard error, a non-zero exit and no crash.
void TestPlayerRun::notAPackage()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    const QString file = m_home.filePath(QStringLiteral("text.oka"));
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("This is not a package.\n");
    text.close();
    const QString picture = m_home.filePath(QStringLiteral("error.png"));
    const Run run = runPlayer({QStringLiteral("--screenshot"), picture, file},
                              KestrovaTest::isolatedEnvironment(m_home.path()));
    QVERIFY2(run.exitCode > 0 && run.exitCode < 128, qPrintable(QString::number(run.exitCode) + run.err));
    QVERIFY2(run.err.contains(QStringLiteral("did not load")), qPrintable(run.err));
    QVERIFY(!QImage(picture).isNull());
}

void TestPlayerRun::errorScreenSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("reason"); // its beginning; %1: the path
    QTest::newRow("no file") << "missing.oka" << QByteArray() << "No file was found at %1.";
    QTest::newRow("a folder") << "folder.oka" << QByteArray("/") << "%1 is a folder, not a project file.";
    QTest::newRow("no project") << "text.oka" << QByteArray("This is not a package.\n")
                                << "%1 is not a project file.";
    // The sample cut short: a package whose reading fails, with the reader's own error.
    QTest::newRow("damaged") << "damaged.oka" << QByteArray("cut") << "Error: Package item";
}

// A project that does not open shows the error screen with the reason below its heading (in smaller
// letters), and standard error has both.
void TestPlayerRun::errorScreenSaysWhy()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = m_home.filePath(name);
    if (content == "/") {
        QVERIFY(QDir().mkpath(file));
    } else if (content == "cut") {
        QFile sample(m_package);
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(sample.read(sample.size() / 2));
    } else if (!content.isEmpty()) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(content);
    }
    const QString picture = m_home.filePath(name + QStringLiteral(".png"));
    const Run run = runPlayer({QStringLiteral("--screenshot"), picture, file},
                              KestrovaTest::isolatedEnvironment(m_home.path()));
    QVERIFY2(run.exitCode > 0 && run.exitCode < 128, qPrintable(QString::number(run.exitCode) + run.err));
    const QString said = QStringLiteral("The project could not be opened: ")
                         + (reason.contains(QLatin1String("%1")) ? reason.arg(file) : reason);
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    const QImage image(picture);
    QVERIFY(!image.isNull());
    const QList<int> bands = textBands(image);
    QVERIFY2(bands.size() >= 2 && bands.last() < bands.first() * 0.8,
             qPrintable(QStringLiteral("text bands %1").arg(bands.size())));
}

void TestPlayerRun::startupTime()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    const Run run = runPlayer({QStringLiteral("--startup-time"), m_package},
                              KestrovaTest::isolatedEnvironment(m_home.path()));
    QVERIFY2(run.exitCode == 0, qPrintable(run.err.right(2000)));
    // Milliseconds to the first frame with the loaded page, then to the end of its fade-in, each labelled.
    const QRegularExpression figures(QStringLiteral("^first frame (\\d+) ms\nfirst page (\\d+) ms\n$"));
    const QRegularExpressionMatch match = figures.match(run.out);
    QVERIFY2(match.hasMatch(), qPrintable(run.out));
    const int ready = match.captured(1).toInt();
    QVERIFY2(ready > 0, qPrintable(run.out));
    QVERIFY2(match.captured(2).toInt() >= ready, qPrintable(run.out));
}

// Without OpenGL the engine does not start: the error on standard error, no box, no picture.
void TestPlayerRun::offscreen()
{
    const QString picture = m_home.filePath(QStringLiteral("offscreen.png"));
    QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(m_home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    const Run run = runPlayer({QStringLiteral("--screenshot"), picture, m_package}, environment);
    QVERIFY2(run.exitCode == 255, qPrintable(QString::number(run.exitCode) + run.err));
    QVERIFY2(run.err.contains(QStringLiteral("OpenGL acceleration is not available.")), qPrintable(run.err));
    QVERIFY(!QFile::exists(picture));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QGuiApplication app(argc, argv);
    TestPlayerRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_player_run.moc"
