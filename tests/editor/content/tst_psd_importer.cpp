// The Photoshop layer dialog with a fake image converter that writes three pictures of three colours: its
// form, its run, the choice of pictures, cancel, a missing converter and the numbered working folders.
#include "utilities/cappaths.h"
#include "ceditorhooks.h"
#include "cfaketool.h"
#include "cpsdimporter.h"
#include "testmain.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

namespace {
// Each colour has a different dominant channel, at least 160 above the same channel in the other
// two, so the tolerance of hasColour cannot take one for another. The position in the list is also
// the number of the picture and of its layer file.
const QList<QColor> layerColours{QColor(220, 30, 30), QColor(30, 200, 40), QColor(40, 60, 230)};

// Looks at every second pixel of every second row and accepts a difference of up to 11 per
// channel: a red of 220 matches from 209 to 231. A null image has no rows and gives false.
bool hasColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 12 && qAbs(pixel.green() - colour.green()) < 12
                && qAbs(pixel.blue() - colour.blue()) < 12)
                return true;
        }
    }
    return false;
}
}

// Every test gets its own temporary folder, cleared settings and a PATH that leads to no program,
// so a converter exists only where the test calls useConverter.
class TestPsdImporter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void isPsdFile_data();
    void isPsdFile();
    void layersChosen();
    void cancelWhileConverting();
    void missingConverter();
    void converterPastTheLimit();
    void folders();

private:
    // Only builds the path and creates nothing; m_dir is set between init and cleanup, so it
    // cannot be called outside a test.
    QString fixture(const QString &relative) const { return m_dir->filePath(relative); }
    QString log() const { return fixture(QStringLiteral("convert.log")); }
    void useConverter(const QString &body);
    QString psdFile();

    std::unique_ptr<QTemporaryDir> m_dir;
    // Texts of the message boxes since init, in order; the tests compare the whole list, so a
    // second box fails them too.
    QStringList m_messages;
    QByteArray m_path;
};

void TestPsdImporter::initTestCase()
{
    CAppPaths::setIsEditor(true);
    CAppPaths::init();
    m_path = qgetenv("PATH");
    // The hook stays set for all tests and answers Ok, so no box waits for a click. It captures
    // this object, which main keeps until the run is over.
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
        m_messages.append(box.text());
        return int(QMessageBox::Ok);
    });
}

void TestPsdImporter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_messages.clear();
    // Drops the converter path and the time limit an earlier test stored; missingConverter depends
    // on the first being gone.
    QSettings().clear();
    QDir().mkpath(fixture(QStringLiteral("empty")));
    // An empty folder as PATH keeps an installed convert from being found in place of the fake
    // one.
    qputenv("PATH", fixture(QStringLiteral("empty")).toLocal8Bit());
    // The folders test expects numbering to start at 0, so the numbered folders of earlier dialogs
    // have to go.
    QDir temp = CAppPaths::tempDir();
    for (const QString &name : temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QVERIFY(QDir(temp.absoluteFilePath(name)).removeRecursively());
}

void TestPsdImporter::cleanup()
{
    qputenv("PATH", m_path);
    m_dir.reset();
}

// Has to run before the dialog is made. The path goes into the settings because PATH does not lead
// to the script. If writing fails, the failure is recorded and the setting stays unset, but the
// calling test goes on.
void TestPsdImporter::useConverter(const QString &body)
{
    const QString path = fixture(QStringLiteral("convert"));
    QVERIFY(CFakeTool::write(path, QStringLiteral("Version: ImageMagick 6.9.11 fake"), body, log()));
    QSettings().setValue(QStringLiteral("tools/convert"), path);
}

// The name has a space and an upper-case suffix, so the dialog's handling of both is covered on
// the way.
QString TestPsdImporter::psdFile()
{
    const QString path = fixture(QStringLiteral("Poster Art.PSD"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("8BPS not read by the fake");
    return path;
}

void TestPsdImporter::form()
{
    // The dialog is never shown and no events run before the checks, so they see its initial
    // state, with the first page and the loading text.
    useConverter(QString());
    CPsdImporter dialog(psdFile());
    QCOMPARE(dialog.size(), QSize(545, 333));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("PSD Convertation"));
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("convertationInProgressLabel"));
    auto *view = dialog.findChild<QListWidget *>(QStringLiteral("folderView"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *open = dialog.findChild<QPushButton *>(QStringLiteral("openButton"));
    // Stops here if an object name has changed, before the pointers are used.
    QVERIFY(stack && label && view && cancel && open);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page"));
    QCOMPARE(label->text(), QStringLiteral("Loading..."));
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pointSize(), 21);
    QVERIFY(label->font().bold());
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(view->viewMode(), QListView::IconMode);
    QCOMPARE(view->iconSize(), QSize(100, 100));
    QCOMPARE(view->spacing(), 10);
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(view->dragDropMode(), QAbstractItemView::NoDragDrop);
    QCOMPARE(view->movement(), QListView::Static);
    QCOMPARE(view->resizeMode(), QListView::Adjust);
    QCOMPARE(view->styleSheet(), QStringLiteral("QListWidget{background: #333;}"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(open->text(), QStringLiteral("Open"));
    QCOMPARE(view->parentWidget()->objectName(), QStringLiteral("page_2"));
}

// The paths do not exist, so the answer has to come from the name alone: the last suffix counts,
// in any case.
void TestPsdImporter::isPsdFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("psd");
    QTest::newRow("lower case") << "/a/b.psd" << true;
    QTest::newRow("upper case") << "/a/B.PSD" << true;
    QTest::newRow("mixed case") << "/a/b.Psd" << true;
    QTest::newRow("inside the name") << "/a/b.psd.png" << false;
    QTest::newRow("another kind") << "/a/b.png" << false;
}

void TestPsdImporter::isPsdFile()
{
    QFETCH(QString, file);
    QFETCH(bool, psd);
    QCOMPARE(CPsdImporter::isPsdFile(file), psd);
}

void TestPsdImporter::layersChosen()
{
    QString body;
    for (int i = 0; i < layerColours.size(); ++i) {
        const QString source = fixture(QStringLiteral("colour%1.png").arg(i));
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(layerColours.at(i));
        QVERIFY(picture.save(source));
        // The shell cuts the last argument at its final slash, so "/x/0/layer-%03d.png" gives
        // "/x/0" and the first picture lands there as layer-000.png. The fixed "00" suits numbers
        // below 10.
        body += QStringLiteral("cp '%1' \"${last%/*}/layer-00%2.png\"\n").arg(source).arg(i);
    }
    useConverter(body);
    const QString psd = psdFile();
    CPsdImporter dialog(psd);
    dialog.show();
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *view = dialog.findChild<QListWidget *>(QStringLiteral("folderView"));
    // The conversion runs while the event loop turns; the second page appears once the pictures
    // are there.
    QTRY_COMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_2"));
    QCOMPARE(dialog.windowTitle(), psd);
    QStringList names;
    for (int row = 0; row < view->count(); ++row)
        names.append(view->item(row)->text());
    QCOMPARE(names, QStringList({"layer-000.png", "layer-001.png", "layer-002.png"}));
    const QString folder = dialog.workingFolder();
    // The path with its space must arrive as one argument behind the "psd:" prefix, and the log
    // must hold exactly one run.
    const QStringList arguments{"psd:" + psd, folder + QStringLiteral("/layer-%03d.png")};
    QCOMPARE(CFakeTool::runs(log()), QList<QStringList>{arguments});
    QVERIFY(m_messages.isEmpty());

    QTRY_VERIFY(dialog.isVisible());
    const QImage shown = dialog.grab().toImage();
    for (const QColor &colour : layerColours)
        QVERIFY2(hasColour(shown, colour), qPrintable(colour.name()));

    // The rectangle of an item is in viewport coordinates, so the click goes to the viewport and
    // not to the list itself.
    const auto click = [view](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualItemRect(view->item(row)).center());
    };
    click(2, Qt::NoModifier);
    click(0, Qt::ControlModifier);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("openButton")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Row 2 was clicked before row 0, and the files are expected in that order, not in row order.
    QCOMPARE(dialog.selectedFiles(),
             QStringList({folder + QStringLiteral("/layer-002.png"),
                          folder + QStringLiteral("/layer-000.png")}));
}

void TestPsdImporter::cancelWhileConverting()
{
    const QString pidFile = fixture(QStringLiteral("pid"));
    useConverter(CFakeTool::sleepLong(pidFile));
    CPsdImporter dialog(psdFile());
    dialog.show();
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("convertationInProgressLabel"));
    QTRY_COMPARE(label->text(), QStringLiteral("Converting psd file..."));
    // Waits until the converter has written its process id. Cancelling earlier could leave the
    // file empty, and the id would then read as 0, which kill takes as the test's own process
    // group.
    QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.selectedFiles().isEmpty());
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    // Signal 0 sends nothing and only asks whether the process exists. There is no retry, so it
    // must be ended and reaped by the time the click returns.
    QCOMPARE(::kill(pid.readAll().trimmed().toInt(), 0), -1);
    QVERIFY(m_messages.isEmpty());
}

// Without useConverter there is neither a setting nor a program on PATH; the dialog reports this
// once and closes itself with nothing selected.
void TestPsdImporter::missingConverter()
{
    CPsdImporter dialog(psdFile());
    dialog.show();
    QTRY_COMPARE(m_messages, QStringList{QStringLiteral("Converting failed")});
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(dialog.selectedFiles().isEmpty());
}

void TestPsdImporter::converterPastTheLimit()
{
    const QString pidFile = fixture(QStringLiteral("pid"));
    useConverter(CFakeTool::sleepLong(pidFile));
    // Must be stored after init has cleared the settings and before the dialog starts its run.
    QSettings().setValue(QStringLiteral("toolTimeLimit"), 1);
    CPsdImporter dialog(psdFile());
    dialog.show();
    // The longer wait leaves room for the limit to pass and the converter to be stopped.
    QTRY_COMPARE_WITH_TIMEOUT(m_messages, QStringList{QStringLiteral("Converting failed")}, 20000);
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(dialog.selectedFiles().isEmpty());
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    QCOMPARE(::kill(pid.readAll().trimmed().toInt(), 0), -1);
}

void TestPsdImporter::folders()
{
    useConverter(QString());
    const QDir temp = CAppPaths::tempDir();
    // The constructor alone picks the folder: the dialog is not shown and its file does not exist.
    // Each dialog is destroyed on return, yet its number is not given out again.
    const auto folderOfNewDialog = [] {
        CPsdImporter dialog(QStringLiteral("/none.psd"));
        return QFileInfo(dialog.workingFolder()).fileName();
    };
    QCOMPARE(folderOfNewDialog(), QStringLiteral("0"));
    QCOMPARE(folderOfNewDialog(), QStringLiteral("1"));
    // The next number follows the highest one on disk, compared as numbers: with 0, 1, 4 and 10
    // present it is 11. The gap at 2 is not filled, and by text "4" would have ranked above "10".
    for (const char *name : {"4", "10", "readme", "-3", "007x"})
        QVERIFY(temp.mkpath(QString::fromLatin1(name)));
    QCOMPARE(folderOfNewDialog(), QStringLiteral("11"));
    QVERIFY(QFileInfo(temp.absoluteFilePath(QStringLiteral("11"))).isDir());
}

int main(int argc, char *argv[])
{
    // Comes before QApplication, which reads environment variables when it is constructed.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestPsdImporter test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_psd_importer.moc"
