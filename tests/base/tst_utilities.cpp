// Engine utilities: asynchronous results, file kinds, application paths, shared file names, the log,
// the font cache, the start-up timer, the byte scrambler, the file part device and the hand-offs between
// threads that the ThreadSanitizer build makes visible.
#include "utilities/cappaths.h"
#include "utilities/ccachefonts.h"
#include "utilities/ccrypter.h"
#include "utilities/cdatatype.h"
#include "utilities/cfilepart.h"
#include "cfulldisk.h"
#include "utilities/clogger.h"
#include "utilities/cstartuptimer.h"
#include "utilities/csavefile.h"
#include "utilities/cvariables.h"
#include "utilities/pendingfailure.h"
#include "utilities/pendingoperation.h"
#include "utilities/pendingsuccess.h"
#include "testmain.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <functional>
#include <memory>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

// The slots run in one process and share its state: the organisation and application names,
// QSettings, CAppPaths and the logger. initTestCase() sets the names and the cache path for all of
// them. A test that depends on a setting writes or removes it itself before using it, so that a
// value from an earlier row or test cannot decide its result.
class TestUtilities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pendingOutcome_data();
    void pendingOutcome();
    void pendingUnfinished();

    void fileKind_data();
    void fileKind();
    void fileKindTool_data();
    void fileKindTool();
    void fileFilters_data();
    void fileFilters();

    void appPathsLayout();
    void appPathsFoldersComeBack();
    void urlForData_data();
    void urlForData();
    void dirSize_data();
    void dirSize();
    void pathsTool_data();
    void pathsTool();

    void sharedFileNames();

    void logLine_data();
    void logLine();
    void logWithoutFile();
    void logFileOfProgram_data();
    void logFileOfProgram();
    void updateCheck_data();
    void updateCheck();

    void fontIndex();
    void fontSystemScan();
    void fontCacheInstance();

    void startupReportLine_data();
    void startupReportLine();
    void startupReport();

    void scrambler();

    void filePartReads_data();
    void filePartReads();
    void filePartSeekAndRange();
    void filePartRefuses_data();
    void filePartRefuses();

    void saveFileFullDisk_data();
    void saveFileFullDisk();
    void saveFileLeftovers_data();
    void saveFileLeftovers();
    void saveFileShowsWhenFinished();
    void saveFileSyncByBatch();

    void threadHandOff_data();
    void threadHandOff();

private:
    QString makeFile(const QString &relativePath, const QByteArray &content);

    QTemporaryDir m_dir;
    // The cache path as CAppPaths is expected to report it, with the trailing separator that
    // initTestCase() leaves out when it sets the path.
    QString m_cachePath;
};

using KestrovaTest::isolatedEnvironment;
using KestrovaTest::runTool;
using KestrovaTest::ToolResult;

namespace {
// "name: value" lines of kestrova-tool paths.
QMap<QString, QString> parsePaths(const QString &text)
{
    // Cuts at the first ": ", so a value may contain that pair itself. For "cache: /x/" the colon
    // is at 5, the name is the first five characters and the value starts at 7. Lines without the
    // pair, or with nothing before it, are skipped.
    QMap<QString, QString> paths;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0)
            paths.insert(line.left(colon), line.mid(colon + 2));
    }
    return paths;
}

// A multi-map as sorted "key=value" texts, so indexes compare whatever the directory order.
QStringList flattened(const CCacheFonts::FolderIndex &index)
{
    QStringList entries;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        entries.append(it.key() + QLatin1Char('=') + it.value());
    entries.sort();
    return entries;
}

// Each byte tells its own position modulo 256, so a read from the wrong place shows in the
// content. In a file made by sequenceBytes(0, 1000), position 500 holds 244, and the ten bytes
// from position 100 equal sequenceBytes(100, 10).
QByteArray sequenceBytes(int first, int count)
{
    QByteArray bytes;
    for (int i = first; i < first + count; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

// Source of the fonts that makeFontFolder() copies. fontIndex() checks for one of them first and
// names the package to install when it is absent.
const QString dejavuFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

// One finishing call in a pendingOutcome() row. None makes no call, and EmptyError calls
// setFinishedWithError() with an empty text, which is a different path from Success although the
// outcome is to be the same.
enum class FinishStep { None, Success, Error, EmptyError };
}

// Lets QTest::addColumn() and QFETCH carry the type in a QVariant. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FinishStep)
Q_DECLARE_METATYPE(CSaveFile::Sync)

void TestUtilities::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The names come before CAppPaths::init() because the application data folder ends in them:
    // appPathsLayout() expects "/tst_utilities/". A default-constructed QSettings picks its
    // storage by the same two names.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_utilities"));
    // Without trailing separator: init() must add it.
    CAppPaths::setCachePath(m_dir.filePath(QStringLiteral("kx")));
    // Has to follow setCachePath(): once the paths are initialised, a new cache path is turned
    // down with a warning, as appPathsLayout() checks.
    CAppPaths::init(false);
    m_cachePath = m_dir.filePath(QStringLiteral("kx/"));
}

// Creates the parent folders, replaces any content already there and returns the full path, or an
// empty string when the file cannot be opened or takes fewer bytes than given. The QFile is closed
// on return, so the bytes are written out before a caller reads the file.
QString TestUtilities::makeFile(const QString &relativePath, const QByteArray &content)
{
    const QString path = m_dir.filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// ---- Asynchronous results ----

void TestUtilities::pendingOutcome_data()
{
    // "made" picks the class to construct; "first" and "second" are the finishing calls made on it
    // afterwards. "valid" and "error" are what the finished operation must report, and an empty
    // error also means that isError() is false.
    QTest::addColumn<QString>("made");
    QTest::addColumn<FinishStep>("first");
    QTest::addColumn<FinishStep>("second");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("error");

    QTest::newRow("success") << "success" << FinishStep::None << FinishStep::None << true << "";
    QTest::newRow("failure") << "failure" << FinishStep::None << FinishStep::None << false << "x";
    QTest::newRow("failure finished again") << "failure" << FinishStep::Success << FinishStep::None << false
                                            << "x";
    // A ready-made success is finished by its constructor, so both error steps come too late and
    // the operation stays valid with no error text.
    QTest::newRow("success finished again with error")
        << "success" << FinishStep::Error << FinishStep::Error << true << "";
    QTest::newRow("plain, success then error")
        << "plain" << FinishStep::Success << FinishStep::Error << true << "";
    // The first finishing call settles the outcome: "first error" is kept, and the success after
    // it changes nothing but produces a warning.
    QTest::newRow("plain, error then success")
        << "plain" << FinishStep::Error << FinishStep::Success << false << "first error";
    QTest::newRow("plain, empty error counts as success")
        << "plain" << FinishStep::EmptyError << FinishStep::None << true << "";
}

void TestUtilities::pendingOutcome()
{
    QFETCH(QString, made);
    QFETCH(FinishStep, first);
    QFETCH(FinishStep, second);
    QFETCH(bool, valid);
    QFETCH(QString, error);

    PendingOperation *operation = nullptr;
    if (made == QLatin1String("success"))
        operation = new PendingSuccess;
    else if (made == QLatin1String("failure"))
        operation = new PendingFailure(QStringLiteral("x"));
    else
        operation = new PendingOperation;
    // The operation deletes itself after reporting. The guarded pointer turns null at that moment,
    // which gives the test something to wait for without touching the freed object.
    QPointer<PendingOperation> guard(operation);

    // Finishing calls made after construction; for ready-made operations each one is an extra call.
    int finishCalls = made == QLatin1String("plain") ? 0 : 1;
    for (FinishStep step : {first, second}) {
        if (step == FinishStep::None)
            continue;
        // The post-increment compares the number of calls before this one. For "plain" the first
        // step compares 0 and expects no warning, the second compares 1 and expects one; the
        // ready-made operations start at 1, so each step expects one. The message has to be
        // announced before the call, and Qt Test fails the test if it never arrives.
        if (finishCalls++ > 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Operation is already finished")));
        if (step == FinishStep::Success)
            operation->setFinished();
        else
            operation->setFinishedWithError(step == FinishStep::Error ? QStringLiteral("first error") : QString());
    }

    // Connected only now: the signal still arrives, once, with the operation as argument.
    int received = 0;
    // Starts as the opposite of the expected value, so the comparison below cannot pass unless the
    // handler really ran and assigned it.
    bool validInHandler = !valid;
    QString errorInHandler;
    PendingOperation *argument = nullptr;
    connect(operation, &PendingOperation::finished, this, [&](PendingOperation *op) {
        ++received;
        argument = op;
        // State is read inside the handler because the operation may already be gone when control
        // returns to the test.
        validInHandler = op->isValid();
        errorInHandler = op->error();
        QVERIFY(op->isFinished());
        QCOMPARE(op->isError(), !error.isEmpty());
    });
    // Nothing may arrive before the event loop runs. That delay is what lets a caller connect to
    // an operation that was finished before it was handed over.
    QCOMPARE(received, 0);
    QTRY_COMPARE(received, 1);
    QCOMPARE(argument, operation);
    QCOMPARE(validInHandler, valid);
    QCOMPARE(errorInHandler, error);
    // Waits for the self-deletion, then looks at the counter once more: a second signal sent
    // between the first one and the deletion would show there.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(received, 1);
}

void TestUtilities::pendingUnfinished()
{
    // Owns the operation, which is never finished here and so does not delete itself; it goes with
    // this parent at the end of the test.
    QObject owner;
    auto *operation = new PendingOperation(&owner);
    QSignalSpy spy(operation, &PendingOperation::finished);
    QVERIFY(!operation->isFinished());
    // Unfinished is neither valid nor in error, so isValid() must not be read as the mere absence
    // of an error.
    QVERIFY(!operation->isValid());
    QVERIFY(!operation->isError());
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    // Still a child after events were processed: an operation without an outcome does not schedule
    // its own deletion.
    QCOMPARE(owner.children().size(), 1);

    // Queued connections carry the operation pointer.
    QVERIFY(QMetaType::type("PendingOperation*") != QMetaType::UnknownType);
}

// ---- File kinds ----

void TestUtilities::fileKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("pdfConvert");
    QTest::addColumn<int>("kind");

    // An invalid QVariant stands for a missing setting, which fileKind() removes instead of
    // writing. That keeps "missing" apart from an explicit false.
    const QVariant unset;
    QTest::newRow("upper-case suffix") << "a.PNG" << unset << int(CDataType::Image);
    // A suffix can belong to more than one kind: the animation filter in fileFilters_data() lists
    // both webm and json. type() has to settle on one answer, and these two rows fix Video for the
    // first and Text for the second.
    QTest::newRow("webm is video before audio") << "x.webm" << unset << int(CDataType::Video);
    QTest::newRow("json is text before animation") << "x.json" << unset << int(CDataType::Text);
    QTest::newRow("audio") << "song.flac" << unset << int(CDataType::Audio);
    QTest::newRow("qml") << "View.qml" << unset << int(CDataType::QmlFile);
    QTest::newRow("3d model") << "part.STL" << unset << int(CDataType::Model3D);
    QTest::newRow("sqlite") << "db.sqlite3" << unset << int(CDataType::SQLITE);
    QTest::newRow("icns") << "app.icns" << unset << int(CDataType::Icns);
    QTest::newRow("last suffix only") << "archive.tar.gz" << unset << int(CDataType::Unknown);
    QTest::newRow("no suffix") << "README" << unset << int(CDataType::Unknown);
    QTest::newRow("pdf, setting missing") << "x.pdf" << unset << int(CDataType::PdfViewer);
    QTest::newRow("pdf, setting false") << "x.pdf" << QVariant(false) << int(CDataType::PdfViewer);
    QTest::newRow("xps, setting true") << "x.xps" << QVariant(true) << int(CDataType::Pdf);
    // The trailing slash makes fileKind() create a real folder of this name. Being a folder then
    // wins over the image suffix.
    QTest::newRow("folder named like an image") << "folder.png/" << unset << int(CDataType::Directory);
}

void TestUtilities::fileKind()
{
    QFETCH(QString, name);
    QFETCH(QVariant, pdfConvert);
    QFETCH(int, kind);

    QSettings settings;
    // Each row either writes or removes the setting, so the value of the row before it cannot
    // carry over.
    if (pdfConvert.isValid())
        settings.setValue(QStringLiteral("pdf_convert"), pdfConvert);
    else
        settings.remove(QStringLiteral("pdf_convert"));
    settings.sync();

    // Apart from the folder row nothing is created under this path, so the kind has to come from
    // the name alone.
    QString path = m_dir.filePath(QStringLiteral("kinds/") + name);
    if (name.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(path));
    QCOMPARE(int(CDataType::type(path)), kind);
}

void TestUtilities::fileKindTool_data()
{
    QTest::addColumn<bool>("pdfConvert");
    QTest::addColumn<QString>("pdfKind");
    QTest::newRow("viewer") << false << "PdfViewer";
    QTest::newRow("convert") << true << "Pdf";
}

void TestUtilities::fileKindTool()
{
    QFETCH(bool, pdfConvert);
    QFETCH(QString, pdfKind);

    QTemporaryDir home;
    // The tool is a separate program with its own organisation and application names, so a default
    // QSettings of this process would write elsewhere. The file is addressed directly below the
    // temporary home, and sync() puts it on disk before the tool starts.
    QSettings toolSettings(home.filePath(QStringLiteral("config/Kestrova/kestrova-tool.conf")), QSettings::IniFormat);
    toolSettings.setValue(QStringLiteral("pdf_convert"), pdfConvert);
    toolSettings.sync();

    QStringList args{QStringLiteral("filekind")};
    // The expected output has one line for each of these names in the same order, so the list and
    // the expected text have to change together. "%1" is the fourth line, the answer for x.pdf.
    const char *names[] = {"a.PNG", "x.webm", "x.json", "x.pdf", "archive.tar.gz", "p.oka", "d.MGP", "c.okc"};
    for (const char *name : names) {
        QFile file(home.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        args.append(file.fileName());
    }
    const ToolResult result = runTool(args, home.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out,
             QStringLiteral("Image\nVideo\nText\n%1\nUnknown\nPackage\nDocument\nComponent\n").arg(pdfKind));

    // A name without a file has no kind: it is reported missing, and the run fails with one error line.
    const QString gone = home.filePath(QStringLiteral("no.txt"));
    // args.at(1) is the path of a.PNG, since index 0 holds the command. Putting an existing file
    // first shows that a missing one does not suppress the answers for the others, though it makes
    // the exit code non-zero.
    const ToolResult missing = runTool({QStringLiteral("filekind"), args.at(1), gone}, home.path());
    QVERIFY(missing.exitCode != 0);
    QCOMPARE(missing.out, QStringLiteral("Image\nMissing\n"));
    QCOMPARE(missing.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(missing.err.contains(QStringLiteral("no.txt")), qPrintable(missing.err));

    // A call without any file is an error too, again reported in a single line.
    const ToolResult empty = runTool({QStringLiteral("filekind")}, home.path());
    QVERIFY(empty.exitCode != 0);
    QCOMPARE(empty.err.count(QLatin1Char('\n')), 1);
}

void TestUtilities::fileFilters_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("filters");

    const QString image =
        QStringLiteral("Image files (*.png *.jpg *.jpeg *.tiff *.bmp *.svg *.gif *.psd *.webp *.heic *.heif)");
    const QString pdf = QStringLiteral("PDF files (*.pdf *.xps)");
    const QString all = QStringLiteral("All files (*)");
    QTest::newRow("nothing") << 0 << QStringList();
    // A folder has no suffixes of its own to filter by, so the catch-all entry is expected.
    QTest::newRow("directory") << int(CDataType::Directory) << QStringList{all};
    QTest::newRow("image") << int(CDataType::Image) << QStringList{image};
    // Two kinds in one mask give two separate entries, image first, rather than one merged list.
    QTest::newRow("image and pdf") << int(CDataType::Image | CDataType::Pdf) << QStringList{image, pdf};
    QTest::newRow("animation brings the pdf viewer")
        << int(CDataType::Animation)
        << QStringList{QStringLiteral("Animation files (*.png *.jpg *.jpeg *.tiff *.bmp *.svg *.gif *.psd *.avi "
                                      "*.mp4 *.wmv *.mkv *.mov *.m4v *.webm *.3gp *.3g2 *.m2v *.json)"),
                       pdf};
    // Charts has no suffixes of its own, which fileFilters() checks through dataTypeExtensions();
    // the filter is then the catch-all plus the PDF entry that the animation row also gets.
    QTest::newRow("charts") << int(CDataType::Charts) << QStringList{all, pdf};
    QTest::newRow("sqlite") << int(CDataType::SQLITE) << QStringList{QStringLiteral("SQLITE files (*.sqlite *.sqlite3)")};
}

void TestUtilities::fileFilters()
{
    QFETCH(int, mask);
    QFETCH(QStringList, filters);
    QCOMPARE(CDataType::dataTypeFilter(mask), filters);
    QVERIFY(CDataType::dataTypeExtensions(CDataType::Charts).isEmpty());
    // dataTypeExtensions() answers for a single kind. A mask of two gives an empty list and not
    // the union, unlike dataTypeFilter().
    QVERIFY(CDataType::dataTypeExtensions(CDataType::DataTypes(CDataType::Image | CDataType::Video)).isEmpty());
}

// ---- Application paths ----

void TestUtilities::appPathsLayout()
{
    const QString appData = CAppPaths::appDataPath();
    QVERIFY(appData.startsWith(KestrovaTest::homePath()));
    QVERIFY(appData.endsWith(QLatin1String("/tst_utilities/")));
    QCOMPARE(CAppPaths::cachePath(), m_cachePath);
    QCOMPARE(CAppPaths::cacheUrl(), QUrl::fromLocalFile(m_cachePath).toString());
    QVERIFY(CAppPaths::cacheUrl().startsWith(QLatin1String("file:///")));
    QVERIFY(!CAppPaths::cacheUrl().startsWith(QLatin1String("file:////")));
    QCOMPARE(CAppPaths::logPath(), appData + QStringLiteral("log/"));
    QCOMPARE(CAppPaths::tempPath(), appData + QStringLiteral("tmp/"));
    QVERIFY(QFileInfo(CAppPaths::recentFilesPath()).isDir());

    CAppPaths::setIsEditor(true);
    QCOMPARE(CAppPaths::databasesPath(), CAppPaths::cachePath());
    // The editor flag is process-wide and moves the databases folder into the cache. It is set
    // back here, both for the check that follows and for the tests after this one.
    CAppPaths::setIsEditor(false);
    QCOMPARE(CAppPaths::databasesPath(), appData + QStringLiteral("databases/"));

    // The late call is expected to warn and to leave the path alone. Announcing the message first
    // makes a missing warning a failure as well.
    QTest::ignoreMessage(QtWarningMsg, "Unable to set cache path after CAppPaths initialization");
    CAppPaths::setCachePath(m_dir.filePath(QStringLiteral("elsewhere")));
    QCOMPARE(CAppPaths::cachePath(), m_cachePath);

    QCOMPARE(CAppPaths::instance(), CAppPaths::instance());
    QCOMPARE(CAppPaths::instance()->property("cachePath").toString(), m_cachePath);
}

void TestUtilities::appPathsFoldersComeBack()
{
    // initTestCase() has already initialised the paths, so init(false) returns without looking at
    // the folders. Only the forced call makes the removed one again.
    QVERIFY(QDir(CAppPaths::downloadsPath()).removeRecursively());
    CAppPaths::init(false);
    QVERIFY2(!QFileInfo::exists(CAppPaths::downloadsPath()), "a second init without force does nothing");
    CAppPaths::init(true);
    QVERIFY(QFileInfo(CAppPaths::downloadsPath()).isDir());

    QVERIFY(QDir(CAppPaths::fontsPath()).removeRecursively());
    // fontsDir() creates the folder when it is asked for, without another init().
    // QDir::absolutePath() gives no trailing separator, so one is added before comparing with
    // fontsPath().
    QCOMPARE(CAppPaths::fontsDir().absolutePath() + QLatin1Char('/'), CAppPaths::fontsPath());
    QVERIFY(QFileInfo(CAppPaths::fontsPath()).isDir());
}

void TestUtilities::urlForData_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("url");

    const QString firebase = QStringLiteral("https://firebasestorage.googleapis.com/v0/b/app/o/a.png?alt=media");
    QTest::newRow("empty") << "" << "";
    // Reads m_cachePath while the rows are built, which works because initTestCase() runs before
    // any data function. The space in the name checks that the path goes through proper URL
    // building.
    QTest::newRow("plain name goes to the cache")
        << "photo 1.png" << QUrl::fromLocalFile(m_cachePath + QStringLiteral("photo 1.png")).toString();
    QTest::newRow("absolute path") << "/srv/media/a.png" << "file:///srv/media/a.png";
    QTest::newRow("web address") << "http://example.org/a.png?x=1" << "http://example.org/a.png?x=1";
    QTest::newRow("file url") << "file:///srv/a.png" << "file:///srv/a.png";
    // The whole address is kept behind the image provider prefix. The row after it feeds that
    // result back in and expects it unchanged, so applying urlForData() twice must not add a
    // second prefix.
    QTest::newRow("cloud storage") << firebase << QStringLiteral("image://Firebase/") + firebase;
    QTest::newRow("cloud storage, already marked")
        << QStringLiteral("image://Firebase/") + firebase << QStringLiteral("image://Firebase/") + firebase;
}

void TestUtilities::urlForData()
{
    QFETCH(QString, reference);
    QFETCH(QString, url);
    // Compared as URLs: QUrl lower-cases the host ("image://firebase/"), as QML does with provider names.
    QCOMPARE(CAppPaths::urlForData(reference), QUrl(url, QUrl::TolerantMode));
}

void TestUtilities::dirSize_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<double>("size");

    // The sizes 10, 20, 30, 40 and 50 are chosen so that the sums in the rows tell which files
    // were counted. All files directly in "sizes" give 10 + 20 + 30 = 60, which includes the
    // hidden .c.txt.
    makeFile(QStringLiteral("sizes/a.png"), QByteArray(10, 'a'));
    makeFile(QStringLiteral("sizes/b.PNG"), QByteArray(20, 'b'));
    makeFile(QStringLiteral("sizes/.c.txt"), QByteArray(30, 'c'));
    makeFile(QStringLiteral("sizes/sub/d.png"), QByteArray(40, 'd'));
    makeFile(QStringLiteral("sizes/sub/deeper/e.png"), QByteArray(50, 'e'));

    QTest::newRow("all files") << "sizes" << "" << false << 60.0;
    // Only a.png counts. b.PNG would raise the sum to 30, so the suffix is compared with its case.
    QTest::newRow("suffix compared exactly") << "sizes" << "png" << false << 10.0;
    // 60 plus the 40 of sub/d.png is 100. The 50 bytes in sub/deeper are left out: the flag adds
    // the direct sub-folders and goes no further.
    QTest::newRow("recursive adds one level") << "sizes" << "" << true << 100.0;
    // The suffix applies to the folder itself but not to what lies in its sub-folders: 30 for
    // .c.txt plus 40 for d.png, although that one is not a txt file.
    QTest::newRow("recursive, sub-folders unfiltered") << "sizes" << "txt" << true << 70.0;
    // A path that is a file gives 0 and not the file's size; a missing folder gives 0 as well,
    // without an error.
    QTest::newRow("a file") << "sizes/a.png" << "" << true << 0.0;
    QTest::newRow("missing") << "nothing-here" << "" << false << 0.0;
}

void TestUtilities::dirSize()
{
    QFETCH(QString, folder);
    QFETCH(QString, extension);
    QFETCH(bool, recursive);
    QFETCH(double, size);
    QCOMPARE(CAppPaths::dirSize(m_dir.filePath(folder), extension, recursive), size);
}

void TestUtilities::pathsTool_data()
{
    QTest::addColumn<QStringList>("args");
    // Empty when the row expects the default, the "cache/" folder inside the application data.
    // Otherwise it is a path relative to the row's temporary home, with the trailing separator the
    // tool has to print.
    QTest::addColumn<QString>("cache");
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("program"); // the end of the application data folder: organisation/name/

    const QString tool = QStringLiteral("/Kestrova/kestrova-tool/");
    const QString editor = QStringLiteral("/Kestrova/Kestrova/");
    QTest::newRow("default cache") << QStringList() << "" << false << tool;
    // Together with the next row this covers both ways to pass the value, as a separate argument
    // and after "=", and a path with and without its trailing separator.
    QTest::newRow("cache directory") << QStringList{QStringLiteral("--cache-directory"), QStringLiteral("kx")}
                                     << "kx/" << false << tool;
    QTest::newRow("cache directory, editor")
        << QStringList{QStringLiteral("--editor"), QStringLiteral("--cache-directory=kx/")} << "kx/" << true
        << editor;
    QTest::newRow("editor") << QStringList{QStringLiteral("--editor")} << "" << true << editor;
    QTest::newRow("player") << QStringList{QStringLiteral("--player")} << "" << false
                            << "/KestrovaUser/KestrovaPlayer/";
}

void TestUtilities::pathsTool()
{
    QFETCH(QStringList, args);
    QFETCH(QString, cache);
    QFETCH(bool, editor);
    QFETCH(QString, program);

    QTemporaryDir home;
    // The folder name is only a placeholder in the rows, because the temporary home does not exist
    // until the test runs. "--cache-directory=kx/" becomes the same option with the full path
    // below home. QFETCH made a local copy, so the row itself stays as it was.
    for (QString &arg : args) {
        if (arg.contains(QLatin1String("kx")))
            arg.replace(QLatin1String("kx"), home.filePath(QStringLiteral("kx")));
    }
    const ToolResult result = runTool(QStringList{QStringLiteral("paths")} + args, home.path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QMap<QString, QString> paths = parsePaths(result.out);
    const QString appData = paths.value(QStringLiteral("appData"));
    // Checked before anything else is compared: a path outside the temporary home would mean that
    // the tool works on the real user's folders.
    QVERIFY2(appData.startsWith(home.path() + QLatin1Char('/')), qPrintable(result.out));
    QVERIFY2(appData.endsWith(program), qPrintable(appData));

    const QString expectedCache = cache.isEmpty() ? appData + QStringLiteral("cache/") : home.filePath(cache);
    QCOMPARE(paths.value(QStringLiteral("cache")), expectedCache);
    QVERIFY(QFileInfo(expectedCache).isDir());
    // With --editor the databases share the cache folder, whichever way that folder was chosen, so
    // expectedCache covers both the default and a given path.
    QCOMPARE(paths.value(QStringLiteral("databases")),
             editor ? expectedCache : appData + QStringLiteral("databases/"));
    QCOMPARE(paths.value(QStringLiteral("log")), appData + QStringLiteral("log/"));

    // The option comes last without its value. The tool has to fail with one error line rather
    // than fall back to the default cache.
    const ToolResult bad = runTool({QStringLiteral("paths"), QStringLiteral("--cache-directory")}, home.path());
    QVERIFY(bad.exitCode != 0);
    QCOMPARE(bad.err.count(QLatin1Char('\n')), 1);
}

// ---- Shared file names ----

void TestUtilities::sharedFileNames()
{
    QCOMPARE(CVariables::magazineFilename(), QStringLiteral("magazine.mgp"));
    QCOMPARE(CVariables::autosaveFilename(), QStringLiteral("autosave.mgp"));
    QCOMPARE(CVariables::exportFileExtension(QStringLiteral("mac")), QStringLiteral(".zip"));
    // Only the exact text "mac" selects ".zip". A different case, an empty name and another
    // platform all end in ".exe".
    for (const QString &other : {QStringLiteral("Mac"), QString(), QStringLiteral("win")})
        QCOMPARE(CVariables::exportFileExtension(other), QStringLiteral(".exe"));

    QObject first;
    QObject second;
    // The first caller's object becomes the parent, and a later call with another one gets the
    // same instance with its parent unchanged. This has to be the first request for the instance
    // in the process, or the parent check fails. Since "first" owns it, the instance goes away at
    // the end of the test.
    CVariables *variables = CVariables::instance(&first);
    QCOMPARE(CVariables::instance(&second), variables);
    QCOMPARE(variables->parent(), &first);
    QCOMPARE(variables->property("magazineAnyFileFilter").toString(), QStringLiteral("Kestrova files (*.oka)"));
}

// ---- Log ----

void TestUtilities::logLine_data()
{
    // An empty "file" means a message without any context, and an empty "line" means that the
    // message must be dropped. Any other "line" is the text expected behind the time stamp.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("line");

    const QByteArray noFile;
    QTest::newRow("debug") << int(QtDebugMsg) << "hello" << noFile << "hello";
    QTest::newRow("info") << int(QtInfoMsg) << "note" << QByteArray("a.cpp") << "note";
    // Warnings and critical messages get a prefix and the place they came from as "(file:line,
    // function)". Debug and info messages are written bare, even when a file is known, as the row
    // above shows.
    QTest::newRow("warning") << int(QtWarningMsg) << "careful" << QByteArray("f.cpp")
                             << "Warning: careful (f.cpp:12, fn)";
    QTest::newRow("critical") << int(QtCriticalMsg) << "broken" << QByteArray("g.cpp")
                              << "Critical: broken (g.cpp:12, fn)";
    QTest::newRow("warning without context") << int(QtWarningMsg) << "bare" << noFile << "Warning: bare (:0, )";
    QTest::newRow("libpng warning dropped") << int(QtWarningMsg) << "libpng warning: iCCP: bad" << noFile << "";
    // The same text as the row before, but as a debug message, is kept: the filter looks at the
    // type as well as the wording. The two font rows show that it does not drop every QFont
    // warning either.
    QTest::newRow("libpng debug kept") << int(QtDebugMsg) << "libpng warning: iCCP: bad" << noFile
                                       << "libpng warning: iCCP: bad";
    QTest::newRow("font size warning dropped")
        << int(QtWarningMsg) << "QFont::setPointSize: Point size <= 0 (-1), must be greater than 0" << noFile << "";
    QTest::newRow("other font warning kept") << int(QtWarningMsg) << "QFont::setFamily: odd" << noFile
                                             << "Warning: QFont::setFamily: odd (:0, )";
}

void TestUtilities::logLine()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QByteArray, file);
    QFETCH(QString, line);

    QTemporaryDir folder;
    CLogger::setOutputDirectory(folder.path() + QLatin1Char('/'));
    // The directory has to be set first, because setting the name opens the log there at once, as
    // the check for the file below confirms.
    CLogger::setOutputFilename(QStringLiteral("inproc"));
    const QString logFile = folder.filePath(QStringLiteral("inproc.log"));
    QVERIFY(QFileInfo::exists(logFile));

    QSignalSpy added(CLogger::instance(), &CLogger::messageAdded);
    const bool hasContext = !file.isEmpty();
    // The context keeps plain pointers and copies nothing, so "file" has to outlive it. An empty
    // array is passed as a null pointer, which is what a message without context carries.
    const QMessageLogContext context(hasContext ? file.constData() : nullptr, hasContext ? 12 : 0,
                                     hasContext ? "fn" : nullptr, "test");
    // Called directly: the test framework keeps its own handler installed.
    CLogger::messagesHandler(QtMsgType(type), context, message);

    // The logger still has the file open at this point, so the line can be read only if the logger
    // wrote it through right after the message.
    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromLocal8Bit(log.readAll());
    if (line.isEmpty()) {
        QCOMPARE(written, QString());
        QCOMPARE(added.count(), 0);
    } else {
        // Eight digits, a bar and a time down to milliseconds come before the text. Since "." does
        // not match a line break, a second line of text in the file would make the match fail.
        const QRegularExpression shape(QStringLiteral("^\\d{8}\\|\\d\\d:\\d\\d:\\d\\d:\\d{3}: (.*)\n$"));
        const QRegularExpressionMatch match = shape.match(written);
        QVERIFY2(match.hasMatch(), qPrintable(written));
        QCOMPARE(match.captured(1), line);
        QCOMPARE(added.count(), 1);
        // Listeners get the message as it was given, without the "Warning: " prefix and the place
        // that go into the file; the file name arrives as the second argument.
        QCOMPARE(added.at(0).at(0).toString(), message);
        QCOMPARE(added.at(0).at(1).toString(), QString::fromLocal8Bit(file));
    }

    CLogger::shutdown();
    QVERIFY2(!QFileInfo::exists(logFile), "an orderly shut-down deletes the log file");
}

// With no log file and no copy to standard error nothing is written, yet listeners hear every message;
// a file opened afterwards gets the next line, and a closed one is not written into.
void TestUtilities::logWithoutFile()
{
    QTemporaryDir folder;
    CLogger::setOutputDirectory(folder.path() + QLatin1Char('/'));
    CLogger::setOutputFilename(QStringLiteral("closed"));
    const QString closedFile = folder.filePath(QStringLiteral("closed.log"));
    QVERIFY(QFileInfo::exists(closedFile));
    // Opening a log and shutting it down again brings the logger into the state without a file,
    // whatever the tests before this one left behind.
    CLogger::shutdown();
    QVERIFY(!QFileInfo::exists(closedFile));

    QSignalSpy added(CLogger::instance(), &CLogger::messageAdded);
    const QMessageLogContext context(nullptr, 0, nullptr, "test");
    CLogger::messagesHandler(QtDebugMsg, context, QStringLiteral("unwritten"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("unwritten"));
    QVERIFY(!QFileInfo::exists(closedFile));

    // Only the name is set again: the directory given at the start is still in force after
    // shutdown().
    CLogger::setOutputFilename(QStringLiteral("opened"));
    CLogger::messagesHandler(QtWarningMsg, context, QStringLiteral("written"));
    QCOMPARE(added.count(), 2);
    QFile log(folder.filePath(QStringLiteral("opened.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromLocal8Bit(log.readAll());
    QVERIFY2(written.endsWith(QStringLiteral(": Warning: written (:0, )\n")), qPrintable(written));
    // A message that arrives while no file is open is not held back for the next one.
    QVERIFY2(!written.contains(QStringLiteral("unwritten")), qPrintable(written));
    CLogger::shutdown();
}

void TestUtilities::logFileOfProgram_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("fileLogging");
    QTest::newRow("logon") << QStringList{QStringLiteral("logon")} << true;
    // The word counts wherever it stands among the arguments, not just in first place.
    QTest::newRow("logon among others") << QStringList{QStringLiteral("-x"), QStringLiteral("logon")} << true;
    QTest::newRow("without logon") << QStringList{QStringLiteral("logoff")} << false;
}

void TestUtilities::logFileOfProgram()
{
    QFETCH(QStringList, args);
    QFETCH(bool, fileLogging);

    QTemporaryDir home;
    QProcess helper;
    // The helper gets the temporary home through its environment. Its own path comes from
    // KESTROVA_LOGHELPER, which has to be set for this test to start it.
    helper.setProcessEnvironment(isolatedEnvironment(home.path()));
    helper.start(qEnvironmentVariable("KESTROVA_LOGHELPER"), args);
    QVERIFY(helper.waitForStarted(30000));
    QString output;
    // The helper prints the path of its log and then "ready". Both may arrive in several pieces,
    // so output is collected until the marker is there; a wait that times out or a helper that
    // ends stops the loop, and the check after it then prints what did arrive.
    while (!output.contains(QLatin1String("ready\n")) && helper.waitForReadyRead(30000))
        output += QString::fromUtf8(helper.readAllStandardOutput());
    QVERIFY2(output.contains(QLatin1String("ready\n")), qPrintable(output));
    const QString logFile = output.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(logFile.startsWith(home.path() + QLatin1Char('/')), qPrintable(logFile));
    QVERIFY(logFile.endsWith(QLatin1String("/log/loghelper.log")));

    // The path is printed in either case, so the test can check that no file exists when logging
    // to a file was not asked for.
    QCOMPARE(QFileInfo::exists(logFile), fileLogging);
    if (fileLogging) {
        QFile log(logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QRegularExpression shape(QStringLiteral("^\\d{8}\\|\\d\\d:\\d\\d:\\d\\d:\\d{3}: "));
        // Each line has to carry the time stamp, so a message that wrote a raw line break into the
        // log would fail here.
        for (const QString &line : lines)
            QVERIFY2(shape.match(line).hasMatch(), qPrintable(line));
        const QString text = lines.join(QLatin1Char('\n'));
        for (const char *expected : {"Log initted", "Qt Version: ", "helper debug line", "helper info line",
                                     "Warning: QFont::setFamily: helper warning line",
                                     "Critical: helper critical line"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        // The two noise filters tested in logLine() have to work as well when the messages pass
        // through the handler the program installs.
        QVERIFY(!text.contains(QLatin1String("libpng warning")));
        QVERIFY(!text.contains(QLatin1String("must be greater than 0")));
    }

    // The helper stays alive until it gets a line of input. Without that pause its orderly exit
    // could remove the log before the checks above had read it.
    helper.write("\n");
    helper.closeWriteChannel();
    QVERIFY(helper.waitForFinished(30000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    QVERIFY2(!QFileInfo::exists(logFile), "the log file is gone after an orderly exit");
    QVERIFY(QDir(QFileInfo(logFile).absolutePath()).isEmpty());
    // Messages are handled by the logger in both cases: nothing reaches the console.
    QCOMPARE(QString::fromLocal8Bit(helper.readAllStandardError()), QString());
}

void TestUtilities::updateCheck_data()
{
    QTest::addColumn<QVariant>("checkUpdate");
    QTest::addColumn<bool>("hostSet");
    QTest::addColumn<bool>("sent");

    // Both settings are needed: the check has to be switched on and a host has to be given. Each
    // of the first three rows lacks one of them and expects no traffic.
    QTest::newRow("setting missing") << QVariant() << true << false;
    QTest::newRow("setting false") << QVariant(false) << true << false;
    QTest::newRow("no host") << QVariant(true) << false << false;
    QTest::newRow("host set") << QVariant(true) << true << true;
}

void TestUtilities::updateCheck()
{
    QFETCH(QVariant, checkUpdate);
    QFETCH(bool, hostSet);
    QFETCH(bool, sent);

    QTcpServer server;
    // Listens on the loopback address with a port picked by the system, which the host setting
    // below then carries, so the request never leaves the machine.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        // "socket" is a local of the outer lambda and has to be captured by value, while "request"
        // belongs to the test and is filled through the reference. Data may come in parts, so the
        // answer waits for the blank line that ends the request header.
        connect(socket, &QTcpSocket::readyRead, socket, [&request, socket] {
            request += socket->readAll();
            if (request.contains("\r\n\r\n")) {
                socket->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
    });

    QSettings settings;
    // Both keys are removed first, so a row that leaves one out really runs without it, whatever
    // the row before had stored.
    settings.remove(QStringLiteral("checkUpdate"));
    settings.remove(QStringLiteral("checkUpdateHost"));
    if (checkUpdate.isValid())
        settings.setValue(QStringLiteral("checkUpdate"), checkUpdate);
    if (hostSet)
        settings.setValue(QStringLiteral("checkUpdateHost"),
                          QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    settings.sync();

    // The "&" would start a new parameter if it went out as it is. The expected request line below
    // has it as "a%26b" within the single parameter "p".
    CLogger::serverRequest(QStringLiteral("a&b"));
    if (!sent) {
        // Give a wrongly sent request the chance to arrive.
        QTest::qWait(300);
        QVERIFY(!server.hasPendingConnections());
        QCOMPARE(request, QByteArray());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(request.contains("\r\n\r\n"), 30000);
    const QByteArray firstLine = request.left(request.indexOf("\r\n"));
    // The application name comes from initTestCase() and the language from the system locale, so
    // the latter is worked out here instead of being fixed in the text.
    const QByteArray expected = "GET /scripts/updates.php?version=2.0.0101.20&os=linux&app=tst_utilities&lang="
        + QLocale::system().name().toLatin1() + "&p=a%26b HTTP/1.1";
    QCOMPARE(firstLine, expected);
    // The line breaks on both sides make this match a complete header line and not a part of a
    // longer value.
    QVERIFY2(request.contains("\r\nUser-Agent: Varnholmskade\r\n"), request.constData());
}

// ---- Font cache ----

namespace {
// Two fonts of one family, a hidden font of another, and files the index must ignore.
QString makeFontFolder(const QTemporaryDir &dir)
{
    const QString folder = dir.filePath(QStringLiteral("fonts"));
    QDir().mkpath(folder + QStringLiteral("/nested"));
    QFile::copy(dejavuFolder + QStringLiteral("DejaVuSans.ttf"), folder + QStringLiteral("/DejaVuSans.ttf"));
    // The upper-case suffix still has to be recognised, and so does the hidden file below; both
    // are in expectedFontIndex.
    QFile::copy(dejavuFolder + QStringLiteral("DejaVuSans-Bold.ttf"), folder + QStringLiteral("/Bold.TTF"));
    QFile::copy(dejavuFolder + QStringLiteral("DejaVuSerif.ttf"), folder + QStringLiteral("/.hidden.ttf"));
    // The mono font appears only in places that must not be indexed: in a sub-folder, under a
    // foreign suffix and behind a symbolic link. Any entry for it therefore shows that one of
    // these was read by mistake.
    QFile::copy(dejavuFolder + QStringLiteral("DejaVuSansMono.ttf"), folder + QStringLiteral("/nested/Mono.ttf"));
    QFile::copy(dejavuFolder + QStringLiteral("DejaVuSansMono.ttf"), folder + QStringLiteral("/mono.bin"));
    QFile::link(dejavuFolder + QStringLiteral("DejaVuSansMono.ttf"), folder + QStringLiteral("/link.ttf"));
    // Has a font suffix but no font inside, so it passes a check of the name and has to be skipped
    // when it is loaded.
    QFile broken(folder + QStringLiteral("/broken.otf"));
    if (broken.open(QIODevice::WriteOnly))
        broken.write("not a font");
    QFile notes(folder + QStringLiteral("/notes.txt"));
    if (notes.open(QIODevice::WriteOnly))
        notes.write("text");
    return folder;
}

// Each font is listed twice, under its family with the style and under the family alone, so three
// files give six entries. "DejaVu Sans" leads to two files, which is why the index is a multi-map.
// The list has to stay in plain text order, as flattened() sorts: a space comes before "=", so
// "DejaVu Sans Bold=" stands before "DejaVu Sans=".
const QStringList expectedFontIndex = {
    QStringLiteral("DejaVu Sans Bold=Bold.TTF"),     QStringLiteral("DejaVu Sans Book=DejaVuSans.ttf"),
    QStringLiteral("DejaVu Sans=Bold.TTF"),          QStringLiteral("DejaVu Sans=DejaVuSans.ttf"),
    QStringLiteral("DejaVu Serif Book=.hidden.ttf"), QStringLiteral("DejaVu Serif=.hidden.ttf"),
};
}

void TestUtilities::fontIndex()
{
    QVERIFY2(QFileInfo::exists(dejavuFolder + QStringLiteral("DejaVuSans.ttf")), "package fonts-dejavu-core");
    QTemporaryDir dir;
    const QString folder = makeFontFolder(dir);

    CCacheFonts fonts;
    // One path is given without and the other with a trailing separator, and both have to lead to
    // the same index.
    fonts.setCacheFontPath(folder);
    fonts.setResourceFontPath(folder + QLatin1Char('/'));
    // Setting a path scans nothing; the index stays empty until it is refreshed.
    QVERIFY(fonts.cacheCacheFonts().isEmpty());
    fonts.refreshCacheFontCache();
    fonts.refreshResourceFontCache();
    QCOMPARE(flattened(fonts.cacheCacheFonts()), expectedFontIndex);
    QCOMPARE(flattened(fonts.cacheResourceFonts()), expectedFontIndex);

    // A refresh replaces the index. In a multi-map, adding to the old entries would double them to
    // twelve.
    fonts.refreshCacheFontCache();
    QCOMPARE(flattened(fonts.cacheCacheFonts()), expectedFontIndex);
    // A folder that is not there empties the index on refresh, instead of leaving the entries of
    // the folder before it.
    fonts.setCacheFontPath(dir.filePath(QStringLiteral("missing")));
    fonts.refreshCacheFontCache();
    QVERIFY(fonts.cacheCacheFonts().isEmpty());
}

void TestUtilities::fontSystemScan()
{
    QTemporaryDir dir;
    const QString folder = makeFontFolder(dir);
    const QString missing = dir.filePath(QStringLiteral("missing"));

    CCacheFonts fonts;
    fonts.setSystemFontPath({folder, missing});
    fonts.setCacheFontPath(folder);
    fonts.start();
    // A refresh while the scan runs: both fill their own index without sharing FreeType state.
    fonts.refreshCacheFontCache();
    // Waits for the scan to end: there is no explicit wait before it, yet the thread has to be
    // finished once it returns.
    const CCacheFonts::SystemIndex system = fonts.cacheSystemFonts();
    QVERIFY(fonts.isFinished());
    QCOMPARE(system.keys(), (QStringList{folder, missing}));
    QCOMPARE(flattened(system.value(folder)), expectedFontIndex);
    // The missing folder keeps its key with an empty index, so a caller finds an entry for each
    // folder that was given.
    QVERIFY(system.value(missing).isEmpty());
    QCOMPARE(flattened(fonts.cacheCacheFonts()), expectedFontIndex);
    QCOMPARE(fonts.systemFontPath(), folder);
}

void TestUtilities::fontCacheInstance()
{
    {
        // Made without the flag, so it does not become the shared instance. Its scan is never
        // started, and asking for the system fonts then has to return an empty index rather than
        // block.
        CCacheFonts unshared;
        QCOMPARE(CCacheFonts::instance(), nullptr);
        QCOMPARE(unshared.systemFontPath(), QString());
        QVERIFY(unshared.cacheSystemFonts().isEmpty());
    }
    {
        CCacheFonts shared(true);
        // A second object without the flag must not take over from the shared one. When the block
        // ends both are destroyed, and the shared one has to clear the pointer that instance()
        // returns.
        CCacheFonts other;
        QCOMPARE(CCacheFonts::instance(), &shared);
    }
    QCOMPARE(CCacheFonts::instance(), nullptr);
}

// ---- Start-up timer ----

void TestUtilities::startupReportLine_data()
{
    QTest::addColumn<qint64>("at");
    QTest::addColumn<qint64>("took");
    QTest::addColumn<QString>("line");
    // Four digits are the least width, not the most: 5 becomes 0005, while 123456 in the last row
    // is printed in full.
    QTest::newRow("padded") << qint64(5) << qint64(5) << "  At 0005 (took 0005): App constructed";
    // "took" is the distance from the checkpoint before: 1234 - 5 = 1229, if the one in the row
    // above came first.
    QTest::newRow("four digits") << qint64(1234) << qint64(1229) << "  At 1234 (took 1229): App constructed";
    QTest::newRow("wider") << qint64(123456) << qint64(0) << "  At 123456 (took 0000): App constructed";
}

void TestUtilities::startupReportLine()
{
    QFETCH(qint64, at);
    QFETCH(qint64, took);
    QFETCH(QString, line);
    QCOMPARE(CStartupTimer::formatCheckpoint(at, took, QStringLiteral("App constructed")), line);
}

void TestUtilities::startupReport()
{
    // The constructor registers the timer as the instance. The parent frees it should a check fail
    // before the delete at the end.
    auto *timer = new CStartupTimer(this);
    QCOMPARE(CStartupTimer::instance(), timer);
    // A report made before any checkpoint has only its heading.
    QTest::ignoreMessage(QtDebugMsg, "Startup report: empty");
    timer->createReport(QStringLiteral("empty"));

    timer->start();
    timer->checkpoint(QStringLiteral("first"));
    timer->checkpoint(QStringLiteral("second"));
    // The times differ from run to run, so only their form and their relation to each other can be
    // checked. The lines are kept because the report further down has to print exactly these.
    const QStringList lines = timer->reportLines();
    QCOMPARE(lines.size(), 2);
    const QRegularExpression shape(QStringLiteral("^  At (\\d{4,}) \\(took (\\d{4,})\\): (.*)$"));
    const QRegularExpressionMatch first = shape.match(lines.at(0));
    const QRegularExpressionMatch second = shape.match(lines.at(1));
    QVERIFY(first.hasMatch() && second.hasMatch());
    // The first checkpoint has none before it, so its two numbers are equal. For the next one,
    // "took" is the difference of the two "At" values.
    QCOMPARE(first.captured(1), first.captured(2));
    QCOMPARE(second.captured(2).toLongLong(), second.captured(1).toLongLong() - first.captured(1).toLongLong());
    QCOMPARE(second.captured(3), QStringLiteral("second"));

    QTest::ignoreMessage(QtDebugMsg, "Startup report: full");
    // createReport() has to send each stored line as a debug message of its own behind the
    // heading. Qt Test compares the text exactly and fails the test when one of them is not sent.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(lines.at(0)));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(lines.at(1)));
    timer->createReport(QStringLiteral("full"));

    // Deleted by hand, so the check that the destructor clears the instance can still run within
    // the test.
    delete timer;
    QCOMPARE(CStartupTimer::instance(), nullptr);
}

// ---- Byte scrambler ----

void TestUtilities::scrambler()
{
    // The key is part of the format of scrambled documents.
    QCOMPARE(CCrypter::defaultKey(), QByteArray("4b657374726f7661265363726d31"));
    QSettings settings;
    // Without the setting key() falls back to the default. It is removed first so that a stored
    // key cannot hide that.
    settings.remove(QStringLiteral("crypterKey"));
    QCOMPARE(CCrypter::key(), CCrypter::defaultKey());

    QByteArray all;
    // Takes in each of the 256 byte values, so the round trip below holds for binary data with
    // zero bytes and not just for text.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QByteArray scrambled = CCrypter::apply(all);
    QCOMPARE(scrambled.size(), all.size());
    QVERIFY(scrambled != all);
    // The same call scrambles and restores: there is no separate function for the way back.
    QCOMPARE(CCrypter::apply(scrambled), all);
    QCOMPARE(CCrypter::apply(QByteArray()), QByteArray());
    // Fixes one concrete output. The round trip alone would also pass with a changed method that
    // still undoes itself, but documents scrambled earlier would then no longer open.
    QCOMPARE(CCrypter::apply(QByteArray(1, '\0')), QByteArray(1, '\x53'));

    settings.setValue(QStringLiteral("crypterKey"), QByteArray("0123456789abcdef0123456789ab"));
    QCOMPARE(CCrypter::key(), QByteArray("0123456789abcdef0123456789ab"));
    // The new key takes effect on the very next call, so it must not be remembered from the calls
    // above.
    QVERIFY(CCrypter::apply(all) != scrambled);
    QCOMPARE(CCrypter::apply(CCrypter::apply(all)), all);
    // Takes the test's key out of the stored settings again, so that later code in this process
    // works with the default.
    settings.remove(QStringLiteral("crypterKey"));
}

// ---- File part ----

void TestUtilities::filePartReads_data()
{
    QTest::addColumn<int>("chunk");
    // Asks for more than the part holds. The file goes on behind the part, so the limit has to
    // come from the device and not from the end of the file.
    QTest::newRow("one read") << 100;
    QTest::newRow("exact") << 10;
    QTest::newRow("byte by byte") << 1;
    // 10 bytes in steps of 3 come as 3, 3, 3 and 1, so the last read is cut short at the end of
    // the part.
    QTest::newRow("uneven chunks") << 3;
}

void TestUtilities::filePartReads()
{
    QFETCH(int, chunk);
    const QString path = makeFile(QStringLiteral("part.bin"), sequenceBytes(0, 1000));
    QVERIFY(!path.isEmpty());

    CFilePart part(QStringLiteral("item"));
    part.setFileName(path);
    part.setOffset(100);
    part.setSize(10);
    QVERIFY(part.open(QIODevice::ReadOnly));
    QCOMPARE(part.size(), qint64(10));
    QCOMPARE(part.bytesAvailable(), qint64(10));

    QByteArray read;
    while (!part.atEnd()) {
        const QByteArray piece = part.read(chunk);
        // A read that fails without reaching the end would repeat for ever; this check ends the
        // loop instead.
        QVERIFY(!piece.isEmpty());
        read += piece;
        // The number available has to count down from the size of the part: after the first read
        // of 3 bytes it is 7, not what remains of the whole file.
        QCOMPARE(part.bytesAvailable(), qint64(10 - read.size()));
    }
    QCOMPARE(read, sequenceBytes(100, 10));
    QCOMPARE(part.read(10), QByteArray());
}

void TestUtilities::filePartSeekAndRange()
{
    const QString path = makeFile(QStringLiteral("part.bin"), sequenceBytes(0, 1000));

    CFilePart part(QStringLiteral("item"));
    part.setFileName(path);
    part.setOffset(100);
    part.setSize(10);
    QVERIFY(part.open(QIODevice::ReadOnly));
    QCOMPARE(part.read(2), sequenceBytes(100, 2));
    // Positions count from the start of the part. Position 5 is byte 105 of the file, and five
    // bytes are left from there.
    QVERIFY(part.seek(5));
    QCOMPARE(part.readAll(), sequenceBytes(105, 5));
    QVERIFY(part.atEnd());
    QVERIFY(part.seek(0));
    QCOMPARE(part.readAll(), sequenceBytes(100, 10));
    // Going past the end of the part is accepted, but nothing can be read there, although the file
    // itself has bytes at 150.
    QVERIFY(part.seek(50));
    QCOMPARE(part.read(10), QByteArray());
    part.close();

    CFilePart empty(QStringLiteral("empty"));
    empty.setFileName(path);
    // No size is set, and that means an empty part rather than "up to the end of the file". It
    // opens normally and is at its end at once.
    empty.setOffset(500);
    QVERIFY(empty.open(QIODevice::ReadOnly));
    QVERIFY(empty.atEnd());
    QCOMPARE(empty.readAll(), QByteArray());

    // A range reaching past the end of the file stops where the file does.
    CFilePart tail(QStringLiteral("tail"));
    tail.setFileName(path);
    tail.setOffset(995);
    tail.setSize(10);
    QVERIFY(tail.open(QIODevice::ReadOnly));
    // The part covers 995 to 1004, the file ends after 999, so five bytes come back and the read
    // does not count as an error.
    QCOMPARE(tail.readAll(), sequenceBytes(995, 5));

    CFilePart unopened(QStringLiteral("unopened"));
    // Before open() there is no file to move in, so seek() has to answer false.
    QVERIFY(!unopened.seek(0));
}

void TestUtilities::filePartRefuses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::newRow("write only") << int(QIODevice::WriteOnly) << true << qint64(100) << qint64(10);
    QTest::newRow("read write") << int(QIODevice::ReadWrite) << true << qint64(100) << qint64(10);
    // Append is refused even together with ReadOnly, so the mode has to be checked for more than
    // its write flag.
    QTest::newRow("append") << int(QIODevice::ReadOnly | QIODevice::Append) << true << qint64(100) << qint64(10);
    QTest::newRow("missing file") << int(QIODevice::ReadOnly) << false << qint64(0) << qint64(10);
    // Negative values are accepted by the setters and turned down only by open(), which is the
    // call whose result has to be looked at.
    QTest::newRow("negative offset") << int(QIODevice::ReadOnly) << true << qint64(-1) << qint64(10);
    QTest::newRow("negative size") << int(QIODevice::ReadOnly) << true << qint64(0) << qint64(-10);
}

void TestUtilities::filePartRefuses()
{
    QFETCH(int, mode);
    QFETCH(bool, fileExists);
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    const QString path = makeFile(QStringLiteral("part.bin"), sequenceBytes(0, 1000));

    CFilePart part(QStringLiteral("item"));
    part.setFileName(fileExists ? path : path + QStringLiteral(".missing"));
    part.setOffset(offset);
    part.setSize(size);
    QVERIFY(!part.open(QIODevice::OpenMode(mode)));
    QVERIFY(!part.isOpen());
    // The refusal has to come before the file is opened for writing: a plain write-only open would
    // cut it to 0 bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(1000));
}

void TestUtilities::saveFileFullDisk_data()
{
    // How the bytes reach the file decides where a full disk shows: in the buffered tail that only the
    // flush writes, in a large write that stops part of the way, or in a stream's many small writes.
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("throughStream");
    QTest::addColumn<CSaveFile::Sync>("sync");
    const auto onFinish = CSaveFile::Sync::OnFinish;
    // With no room at all the write itself can still succeed, since 100 bytes fit in the buffer.
    // The error appears first when finish() writes them out.
    QTest::newRow("small, buffered") << 100 << qint64(0) << false << onFinish;
    QTest::newRow("large, stops part of the way") << 3 * 1024 * 1024 << qint64(256 * 1024) << false << onFinish;
    QTest::newRow("through a stream") << 200 * 1024 << qint64(64 * 1024) << true << onFinish;
    // The room ends inside a flush of the buffered data, which then goes out only part of the way.
    QTest::newRow("through a stream, a flush stops part of the way")
        << 200 * 1024 << qint64(72 * 1024) << true << onFinish;
    // A file of a batch is not synced by itself: the full disk shows in its writes all the same.
    QTest::newRow("synced by batch") << 3 * 1024 * 1024 << qint64(256 * 1024) << false
                                     << CSaveFile::Sync::ByBatch;
}

void TestUtilities::saveFileFullDisk()
{
    QFETCH(int, size);
    QFETCH(qint64, room);
    QFETCH(bool, throughStream);
    QFETCH(CSaveFile::Sync, sync);
    // Large enough for the biggest row once the room is given back, because the last save of the
    // test writes the full 3 MiB.
    CFullDisk disk(8 * 1024 * 1024);
    QVERIFY(disk.isValid());
    const QString target = disk.filePath(QStringLiteral("kept.mgp"));
    // The old file is written while there is still room. Afterwards it is what a failed save has
    // to leave untouched.
    QVERIFY(CSaveFile::writeFile(target, "old content"));
    disk.fill(room);
    const QByteArray data(size, 'x');
    CSaveFile file(target);
    file.setSync(sync);
    QVERIFY(file.open());
    if (throughStream) {
        QDataStream out(&file);
        // A qint32 takes four bytes in the stream, so size / 4 numbers make up the size: 200 *
        // 1024 gives 51200 small writes.
        for (int i = 0; i < size / 4; ++i)
            out << qint32(i);
    } else {
        // The result is not looked at on purpose of the check below: whatever write() answers, an
        // error on the way has to be remembered until finish() and reported there.
        file.write(data);
    }
    QVERIFY(!file.finish());
    const QString expected = QStringLiteral("Unable to write %1: No space left on device").arg(target);
    // The system's reason has to survive the clean-up of the copy, which must not replace it with
    // an error of its own.
    QCOMPARE(file.errorText(), expected);
    disk.release();
    QFile kept(target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old content"));
    // Nothing of the failed copy stays beside it.
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.mgp")});

    QString error;
    // The same amount of data goes through once there is room, so the failure above came from the
    // full disk alone and left nothing that blocks a later save.
    QVERIFY2(CSaveFile::writeFile(target, data, &error), qPrintable(error));
    QCOMPARE(QFileInfo(target).size(), qint64(size));
}

namespace {
// Saves data to target in a child process that is killed once its complete copy waits to replace the
// target, as a crash there would; true when it died so.
bool killedSave(const QString &target, const QByteArray &data)
{
    // The hook is set in the child's copy of the memory only, so the saves of the test process
    // itself are not affected. SIGKILL cannot be caught, which means no destructor gets to remove
    // the copy. Should the save return without reaching the hook, _exit() ends the child without
    // running the exit code inherited from the parent, and the result is false.
    const pid_t child = ::fork();
    if (child == 0) {
        CSaveFile::setBeforeReplaceHookForTests([] { ::raise(SIGKILL); });
        CSaveFile::writeFile(target, data);
        ::_exit(3);
    }
    int status = 0;
    // The test for a positive id has to come first: after a failed fork() it is -1, and
    // waitpid(-1) would wait for any child at all.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status)
           && WTERMSIG(status) == SIGKILL;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one, so it is of use
    // only where the expected content is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

void TestUtilities::saveFileLeftovers_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the file") << false;
    QTest::newRow("a link to the file") << true;
}

// Saves killed between writing their copy and putting it in place of the file, again and again: the
// file keeps its last saved content, the next save removes what the killed one left, and a user's own
// files beside it stay whatever their names (the names of an earlier version's copies included).
void TestUtilities::saveFileLeftovers()
{
    QFETCH(bool, throughLink);
    const QString folder = QFileInfo(makeFile(QStringLiteral("leftovers/p.mgp"), "saved 0")).absolutePath();
    // Names close to those a temporary copy might have: six letters behind the name, an editor's
    // swap file, and one that belongs to another document. Cleaning up by such a pattern would
    // delete some of them.
    const QStringList others = {QStringLiteral("p.mgp.txt"), QStringLiteral("p.mgp.AbCdEf"),
                                QStringLiteral("p.mgp.xyzAbc"), QStringLiteral("p.mgp.abcdef"),
                                QStringLiteral("p.mgp.backup"), QStringLiteral("p.mgp.BACKUP"),
                                QStringLiteral("p.mgp.Backup"), QStringLiteral("p.mgp.old123"),
                                QStringLiteral(".p.mgp.swp"), QStringLiteral("q.mgp.AbCdEf")};
    for (const QString &name : others)
        makeFile(QStringLiteral("leftovers/") + name, QByteArray(4096, 'l'));
    QStringList expected = others;
    expected << QStringLiteral("p.mgp");
    QString target = folder + QStringLiteral("/p.mgp");
    if (throughLink) {
        target = folder + QStringLiteral("/link.mgp");
        // The target is relative and is resolved from the folder of the link, so both names lead
        // to the same p.mgp. The saves then go through the link.
        QVERIFY(QFile::link(QStringLiteral("p.mgp"), target));
        expected << QStringLiteral("link.mgp");
    }
    // Both lists are sorted with the same plain comparison, because entryList() orders names by
    // rules of its own.
    expected.sort();
    for (int round = 1; round <= 64; ++round) {
        QVERIFY(killedSave(target, "killed"));
        // Round 1 finds "saved 0" from makeFile(), round 2 finds "saved 1" from the save at the
        // end of round 1. The text "killed" must never appear under the file's name.
        QCOMPARE(contentOf(target), QByteArray("saved ") + QByteArray::number(round - 1));
        // Proves that the killed save left something behind. Without it the comparison below would
        // also pass if there had been nothing to remove.
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size() > expected.size());
        QVERIFY(CSaveFile::writeFile(target, QByteArray("saved ") + QByteArray::number(round)));
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.sort();
        // Compared after each round, so a leftover cannot pass unnoticed until a later save
        // happens to remove it.
        QCOMPARE(left, expected);
    }
    // Saving through a link has to replace the file it leads to and keep the link itself; putting
    // the copy at the link's path would turn it into a plain file.
    QCOMPARE(QFileInfo(target).isSymLink(), throughLink);
    for (const QString &name : others)
        QCOMPARE(contentOf(folder + QLatin1Char('/') + name), QByteArray(4096, 'l'));
}

// The copy shows under the file's name only once it is finished, with the old file's permissions; one
// dropped unfinished leaves nothing, and a folder that is not there fails the open.
void TestUtilities::saveFileShowsWhenFinished()
{
    const QString folder = QFileInfo(makeFile(QStringLiteral("finished/old.bin"), "old")).absolutePath();
    const QString stored = folder + QStringLiteral("/stored.bin");
    {
        CSaveFile file(stored);
        QVERIFY(file.open());
        QCOMPARE(file.write("abc"), qint64(3));
        // flush() pushes the bytes into the copy. Even then the final name must not exist, as only
        // finish() puts the file in place.
        QVERIFY(file.flush());
        QVERIFY(!QFileInfo::exists(stored));
        QVERIFY(file.finish());
    }
    {
        // Leaves the block without finish(), so the destructor has to throw the copy away.
        CSaveFile file(folder + QStringLiteral("/dropped.bin"));
        QVERIFY(file.open());
        QCOMPARE(file.write("abc"), qint64(3));
    }
    {
        CSaveFile file(folder + QStringLiteral("/old.bin"));
        QVERIFY(file.open());
        QCOMPARE(file.write("new"), qint64(3));
        // The same for a file that already exists: the new bytes are on their way to the copy
        // while readers still get the old content, and dropping the copy keeps it so.
        QVERIFY(file.flush());
        QCOMPARE(contentOf(folder + QStringLiteral("/old.bin")), QByteArray("old"));
    }
    // Hidden entries are listed too, so a copy left under a dotted name would show up here beside
    // the two files expected.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("old.bin"), QStringLiteral("stored.bin")}));
    QCOMPARE(contentOf(stored), QByteArray("abc"));
    // The new copy takes the old file's permissions.
    const QString old = folder + QStringLiteral("/old.bin");
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    // Keeps the owner, group and other digits and masks out the third one from the right, 0x0700,
    // in which Qt reports the rights of the current user in addition. The permissions set here are
    // 0x6040; without the mask the comparison would see those extra bits.
    const auto bits = QFileDevice::Permissions(0x7077);
    QVERIFY(QFile::setPermissions(old, permissions));
    QVERIFY(CSaveFile::writeFile(old, "newer"));
    QCOMPARE(QFile::permissions(old) & bits, permissions);
    // The parent folder is not created for the caller. open() fails, and the text names the full
    // path that was asked for.
    CSaveFile missing(folder + QStringLiteral("/missing/x.bin"));
    QVERIFY(!missing.open());
    QCOMPARE(missing.errorText(),
             QStringLiteral("Unable to write %1/missing/x.bin: No such file or directory").arg(folder));
}

// Files saved to be synced by batch are in place at once; the sync of their file system follows, and
// one of a folder that is not there names it.
void TestUtilities::saveFileSyncByBatch()
{
    const QString folder = QFileInfo(makeFile(QStringLiteral("batch/a.bin"), "old")).absolutePath();
    // a.bin replaces an existing file and b.bin is new, so both ways of putting a copy in place
    // are covered.
    for (const QString &name : {QStringLiteral("a.bin"), QStringLiteral("b.bin")}) {
        CSaveFile file(folder + QLatin1Char('/') + name);
        file.setSync(CSaveFile::Sync::ByBatch);
        QVERIFY(file.open());
        QCOMPARE(file.write(name.toLatin1()), qint64(name.size()));
        QVERIFY2(file.finish(), qPrintable(file.errorText()));
        QCOMPARE(contentOf(folder + QLatin1Char('/') + name), name.toLatin1());
    }
    QString error;
    // Given the folder, not the files: one call after the last finish() serves the whole batch.
    QVERIFY2(CSaveFile::syncFileSystem(folder, &error), qPrintable(error));
    QVERIFY(!CSaveFile::syncFileSystem(folder + QStringLiteral("/none"), &error));
    QCOMPARE(error, QStringLiteral("Unable to write %1/none: No such file or directory").arg(folder));
}

namespace {

// Each hands a text from a worker thread to the test's thread through one of Qt's means. Their locks and
// queues live in Qt's library, which is not built with ThreadSanitizer: under it, a hand-off the engine
// does not make visible (cthreadsanitizerhandoffs.cpp) fails the test with a race report.
using HandOff = void (*)(QString &arrived);

// A thread running one piece of work. (Not QThread::create: ThreadSanitizer does not check the work that
// runs through it.)
class CWorker : public QThread
{
public:
    // Takes the work by value and moves it into the member, so the function object lives as long
    // as the thread object does.
    explicit CWorker(std::function<void()> work) : m_work(std::move(work)) {}

private:
    void run() override { m_work(); }

    std::function<void()> m_work;
};

// The work captures the caller's locals by reference, so each caller has to wait() before it
// returns: the locals would go out of scope under the running thread, and a QThread must not be
// destroyed while it runs.
std::unique_ptr<QThread> startWorker(std::function<void()> work)
{
    auto worker = std::make_unique<CWorker>(std::move(work));
    worker->start();
    return worker;
}

// The worker is joined only after the text arrived: a join could be the hand-off itself.
void handOffUnderMutex(QString &arrived)
{
    QMutex mutex;
    QString text;
    auto worker = startWorker([&] {
        const QMutexLocker locker(&mutex);
        text = QStringLiteral("written");
    });
    // Tests "arrived", which only this thread touches, and reads the shared "text" only under the
    // mutex. The lock is released on each turn, so the worker gets its chance to write.
    while (arrived.isEmpty()) {
        const QMutexLocker locker(&mutex);
        arrived = text;
    }
    worker->wait();
}

void handOffUnderReadWriteLock(QString &arrived)
{
    QReadWriteLock lock;
    QString text;
    auto worker = startWorker([&] {
        const QWriteLocker locker(&lock);
        text = QStringLiteral("written");
    });
    // The same polling as with the mutex, but the reader takes the shared side of the lock and the
    // worker the exclusive one, so both kinds of locking have to be made visible.
    while (arrived.isEmpty()) {
        const QReadLocker locker(&lock);
        arrived = text;
    }
    worker->wait();
}

void handOffBySemaphore(QString &arrived)
{
    QSemaphore written;
    QString text;
    auto worker = startWorker([&] {
        // The text has to be set before release(). No lock protects it: acquire() returns only
        // after the release, and that order is all that keeps the read behind the write.
        text = QStringLiteral("written");
        written.release();
    });
    written.acquire();
    arrived = text;
    worker->wait();
}

void handOffByWaitCondition(QString &arrived)
{
    QMutex mutex;
    QWaitCondition condition;
    QString text;
    auto worker = startWorker([&] {
        const QMutexLocker locker(&mutex);
        text = QStringLiteral("written");
        condition.wakeAll();
    });
    {
        QMutexLocker locker(&mutex);
        // The text is checked under the mutex before waiting. If the worker was faster, its
        // wakeAll() reached nobody, and waiting without the check would never end. wait() gives
        // the mutex back while it sleeps, and the loop also covers a wake-up that comes without
        // the text.
        while (text.isEmpty())
            condition.wait(&mutex);
        arrived = text;
    }
    worker->wait();
}

void handOffByQueuedFunctor(QString &arrived)
{
    QObject receiver;
    QString text;
    auto worker = startWorker([&] {
        text = QStringLiteral("written");
        // The receiver belongs to the test's thread, so the functor runs there and not in the
        // worker: "arrived" is written by the same thread that polls it.
        QMetaObject::invokeMethod(&receiver, [&] { arrived = text; }, Qt::QueuedConnection);
    });
    // Processes events while it waits, and without that the queued call would never be delivered.
    QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 20000);
    worker->wait();
}

// A signal the worker emits (an object's destruction), queued to an object of the test's thread. The queue
// is emptied directly, not by the event loop: its wake-up (a write the sanitizer sees, and the loop's read)
// would be a hand-over of its own, and one the event need not wait for.
void handOffByQueuedSignal(QString &arrived)
{
    QObject receiver;
    QString text;
    auto worker = startWorker([&] {
        // Destroyed at the end of the lambda, after the text was written. Its destroyed() signal
        // is therefore emitted in the worker with the text already in place.
        QObject sender;
        QObject::connect(&sender, &QObject::destroyed, &receiver, [&] { arrived = text; }, Qt::QueuedConnection);
        text = QStringLiteral("written");
    });
    // Bounds the polling: a signal that never arrives leaves "arrived" empty, and threadHandOff()
    // reports that instead of hanging.
    QDeadlineTimer deadline(20000);
    while (arrived.isEmpty() && !deadline.hasExpired())
        QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    worker->wait();
}

} // namespace

// Makes the function pointer type usable as a test data column, so each row can carry the function
// it runs.
Q_DECLARE_METATYPE(HandOff)

void TestUtilities::threadHandOff_data()
{
    QTest::addColumn<HandOff>("handOff");
    QTest::newRow("mutex") << &handOffUnderMutex;
    QTest::newRow("read-write lock") << &handOffUnderReadWriteLock;
    QTest::newRow("semaphore") << &handOffBySemaphore;
    QTest::newRow("wait condition") << &handOffByWaitCondition;
    QTest::newRow("queued functor") << &handOffByQueuedFunctor;
    QTest::newRow("queued signal") << &handOffByQueuedSignal;
}

void TestUtilities::threadHandOff()
{
    QFETCH(HandOff, handOff);
    // Has to start empty, because most of the hand-offs poll until it is filled and would
    // otherwise return without having exchanged anything.
    QString arrived;
    handOff(arrived);
    QCOMPARE(arrived, QStringLiteral("written"));
}

KESTROVA_TEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
