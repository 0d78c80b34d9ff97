// The export form with a fake 7z that logs its arguments and copies the folder it packs: the form's texts
// and media folder, the staged folder, the arguments, the target replaced only by a complete archive, the
// failures (no 7z, a failing, crashing, slow or cancelled run) that leave an older target as it was.
#include "ceditorhooks.h"
#include "cexportstaging.h"
#include "cfaketool.h"
#include "cformexport.h"
#include "widgetstestmain.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
// Copies the folder it is given to $PACKED, prints progress and writes the archive.
const char *const packingBody =
    "rm -rf \"$PACKED\"; cp -RP -- \"$last\" \"$PACKED\"\n"
    "printf ' 10%%\\b\\b\\b\\b 55%%\\b\\b\\b\\b100%%\\n'\n"
    "printf 'archive' > \"$archive\"\n";

// A file that cannot be opened gives a marker text instead of empty bytes, so a missing file never
// compares equal to an empty one and the failure message shows what happened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Makes the missing parent folders first, so a fixture may name a nested path. An existing file is
// truncated, which lets playerList() replace the list that init() wrote. A short write counts as a
// failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entries(const QString &folder)
{
    // Hidden and System entries are listed too, System being what makes QDir show broken links, so
    // a leftover dot file or dangling link fails a comparison. A folder that does not exist also
    // gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}
}

// Every test function and data row works in its own temporary tree: "in" holds the package and
// identity file, "program" the player, "build" the targets of its links, "temp" the staging area
// and "out" the exports. init() builds it, useFake7z() adds the tool where a test needs one, and
// the checks read back the files, the log of the fake and the recorded message boxes.
class TestPublishingExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form_data();
    void form();
    void progress_data();
    void progress();
    void playerList_data();
    void playerList();
    void staging_data();
    void staging();
    void failures_data();
    void failures();

private:
    // Relative to the tree of the current row: init() replaces m_dir, so a path kept from an
    // earlier row points to a deleted folder.
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    // A program folder with the list, a player, the core library as a link and resources with a link.
    void makeProgramFolder();
    // The fake 7z with body, used through the setting; module: its self-extractor module beside it.
    void useFake7z(const QString &body, bool module = true);
    // The target is a bare file name inside "out", while the icon is a full path, or empty for an
    // export without one.
    std::unique_ptr<CFormExport> makeForm(const QString &target, const QString &icon = QString());

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_package;
    // PATH as it was at the start of the program; the "no 7z" row of failures() replaces it, and
    // both init() and cleanup() put it back.
    QByteArray m_path;
    int m_boxes = 0;
    // Stays empty when no box was shown, which the "cancel" row of failures() relies on.
    QString m_lastBox;
};

void TestPublishingExport::initTestCase()
{
    // A QSettings made without arguments finds its store through these two names, so they are set
    // before init() first uses one.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    m_path = qgetenv("PATH");
}

void TestPublishingExport::init()
{
    // Drops what an earlier row stored, such as the time limit of one second, which would
    // otherwise end later runs.
    QSettings().clear();
    qputenv("PATH", m_path);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = 0;
    m_lastBox.clear();
    // Answers each box at once, with No where it is offered and Ok otherwise, so no modal box
    // stops the run. The function holds this object, hence its removal in cleanup().
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
        ++m_boxes;
        m_lastBox = box.text();
        return int(box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
    m_package = QByteArray("PK package ") + QByteArray(4096, '\x7f');
    QVERIFY(writeFile(path("in/demo.oka"), m_package));
    QVERIFY(writeFile(path("in/project.info"), "aWRlbnRpdHk=:a:b:c:d:e:f"));
    QVERIFY(QDir().mkpath(path("temp")));
    QVERIFY(QDir().mkpath(path("out")));
    makeProgramFolder();
}

void TestPublishingExport::cleanup()
{
    CEditorHooks::setMessageBoxHook({});
    CEditorHooks::setFileDialogHook({});
    qputenv("PATH", m_path);
    qunsetenv("PACKED");
}

void TestPublishingExport::makeProgramFolder()
{
    // The comment and the blank line must not turn into entries: staging() expects just the three
    // names, with "resources" standing for its whole tree.
    QVERIFY(writeFile(path("program/player-files.txt"),
                      "# the player's files\nKestrovaPlayer\n\nlibkestrovacore.so\nresources\n"));
    QVERIFY(writeFile(path("program/KestrovaPlayer"), "#!/bin/sh\n"));
    // A newly written file has no execute permission, and staging() checks that the copy of the
    // player can still be run.
    QVERIFY(QFile::setPermissions(path("program/KestrovaPlayer"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(writeFile(path("build/libkestrovacore.so.real"), "core library"));
    // The target lies outside the program folder, so a link copied as a link would leave the
    // packed folder without the library itself.
    QVERIFY(QFile::link(path("build/libkestrovacore.so.real"), path("program/libkestrovacore.so")));
    QVERIFY(writeFile(path("program/resources/viewer/a.qml"), "Item {}"));
    QVERIFY(writeFile(path("build/pdf/pdf.js"), "pdf"));
    // A link to a folder, one level inside a listed folder: resolving only the listed names
    // themselves would miss it.
    QVERIFY(QFile::link(path("build/pdf"), path("program/resources/pdfjs")));
    // A dangling link, since gone.js is never written. staging() expects "pdfjs" to hold pdf.js
    // alone, so the link is left out and does not fail the export.
    QVERIFY(QFile::link(path("build/pdf/gone.js"), path("build/pdf/broken.js")));
    QVERIFY(writeFile(path("program/unlisted"), "not for the export"));
}

void TestPublishingExport::useFake7z(const QString &body, bool module)
{
    QVERIFY(CFakeTool::writePacker(path("tools"), body, path("7z.log"), module));
    // The script reads this variable from the environment inherited by its process and copies the
    // staged folder there, because the export removes the original before the test can look at it.
    qputenv("PACKED", QFile::encodeName(path("packed")));
}

std::unique_ptr<CFormExport> TestPublishingExport::makeForm(const QString &target, const QString &icon)
{
    return std::make_unique<CFormExport>(nullptr, path("temp") + QLatin1Char('/'), path("program"),
                                         path("in/demo.oka"), path("out/") + target, icon,
                                         path("in/project.info"));
}

void TestPublishingExport::form_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<QString>("folder");
    QTest::newRow("DirectShow") << "DirectShow" << "mediaservice_directshow";
    // The name is matched with its case: "directshow" is not "DirectShow" and gets the same folder
    // as an empty or other renderer.
    QTest::newRow("lower case") << "directshow" << "mediaservice_wmf";
    QTest::newRow("Wmf") << "Wmf" << "mediaservice_wmf";
    QTest::newRow("empty") << "" << "mediaservice_wmf";
}

void TestPublishingExport::form()
{
    QFETCH(QString, renderer);
    QFETCH(QString, folder);
    const std::unique_ptr<CFormExport> form = makeForm(QStringLiteral("demo.exe"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Exporting project"));
    QCOMPARE(form->findChild<QLabel *>()->text(), QStringLiteral("Exporting project... This may take a few minutes."));
    QVERIFY(form->findChild<QProgressBar *>());
    QVERIFY(form->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel));
    form->setVideoRenderer(renderer);
    QCOMPARE(form->mediaPluginFolder(), folder);
}

void TestPublishingExport::progress_data()
{
    // One expected value for each piece of output, with -1 where the piece completes no
    // percentage.
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<int>>("values");
    // The last complete percentage wins: 42 replaces the 0 before the backspaces, and the 3 after
    // it has no percent sign and is ignored.
    QTest::newRow("one piece") << QList<QByteArray>{"  0%\b\b\b\b 42% 3 + demo/data"} << QList<int>{42};
    // " 1" ends in the middle of a number and gives -1, "7%" completes it to 17, and the text
    // after it must not report 17 again.
    QTest::newRow("split number") << QList<QByteArray>{" 1", "7%", " no sign"} << QList<int>{-1, 17, -1};
    QTest::newRow("hundred") << QList<QByteArray>{" 99%\b\b\b\b100%\n"} << QList<int>{100};
    // A sign without digits is no percentage, and neither is a number above 100.
    QTest::newRow("no digits, too large") << QList<QByteArray>{"%", "250%"} << QList<int>{-1, -1};
}

void TestPublishingExport::progress()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<int>, values);
    // Carries the unfinished end of one piece into the next call, so a single string has to serve
    // the whole loop.
    QString pending;
    QList<int> seen;
    for (const QByteArray &piece : qAsConst(pieces))
        seen.append(CFormExport::lastPercentage(pending, piece));
    QCOMPARE(seen, values);
}

void TestPublishingExport::playerList_data()
{
    QTest::addColumn<QByteArray>("list");
    // A part of the error text: the offending line itself, or the words for a list that names
    // nothing.
    QTest::addColumn<QString>("refused");
    QTest::newRow("absolute") << QByteArray("KestrovaPlayer\n/usr/bin/7z\n") << "/usr/bin/7z";
    QTest::newRow("parent") << QByteArray("../KestrovaPlayer\n") << "../KestrovaPlayer";
    QTest::newRow("empty") << QByteArray("# nothing\n") << "is empty";
}

// The list names files of the program folder only; a bad list fails the export before 7z runs.
void TestPublishingExport::playerList()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, refused);
    QVERIFY(writeFile(path("program/player-files.txt"), list));
    QStringList names;
    QString error;
    QVERIFY(!CExportStaging::readList(path("program"), &names, &error));
    QVERIFY2(error.contains(refused), qPrintable(error));
    // The fake would succeed if it were started, so the rejection below can come only from the
    // list, and the empty log proves that 7z never ran.
    useFake7z(QString::fromLatin1(packingBody));
    const std::unique_ptr<CFormExport> form = makeForm(QStringLiteral("demo.exe"));
    form->startExport(QStringLiteral("win"));
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QVERIFY(CFakeTool::runs(path("7z.log")).isEmpty());
    QCOMPARE(m_boxes, 1);
    QVERIFY(entries(path("temp")).isEmpty());
}

void TestPublishingExport::staging_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("viewerIcon");
    QTest::addColumn<QString>("type");
    // The entries expected in the packed folder besides the five that each row has.
    QTest::addColumn<QStringList>("extra");
    // viewer.icns lies beside the package here too, yet it is packed for "mac" only.
    QTest::newRow("win") << "win" << "demo.exe" << false << true << "-sfx" << QStringList();
    QTest::newRow("mac") << "mac" << "demo.zip" << false << true << "-tzip" << QStringList{"viewer.icns"};
    QTest::newRow("mac without viewer.icns") << "mac" << "demo.zip" << false << false << "-tzip" << QStringList();
    // The folder is called "-x", which 7z would read as a switch if it did not follow "--".
    QTest::newRow("win, icon, name like a switch")
        << "win" << "-x.exe" << true << false << "-sfx" << QStringList{"app.ico"};
}

// The packed folder holds the listed player files with links resolved, the package as "data" and the
// identity file; 7z gets a fresh name beside the target after "--", and the archive replaces the older
// target as an executable ("win").
void TestPublishingExport::staging()
{
    QFETCH(QString, platform);
    QFETCH(QString, target);
    QFETCH(bool, icon);
    QFETCH(bool, viewerIcon);
    QFETCH(QString, type);
    QFETCH(QStringList, extra);
    useFake7z(QString::fromLatin1(packingBody));
    if (viewerIcon)
        QVERIFY(writeFile(path("in/viewer.icns"), "icns"));
    if (icon)
        QVERIFY(writeFile(path("in/app.ico"), "ico"));
    // An older file under the target's name, so that the check of the contents below proves a
    // replacement and not just a new file.
    QVERIFY(writeFile(path("out/") + target, "older export"));
    const std::unique_ptr<CFormExport> form = makeForm(target, icon ? path("in/app.ico") : QString());
    // Returns only when the run has ended, so the checks follow without waiting.
    form->startExport(platform);
    // The one box says the export finished and where the program went.
    QCOMPARE(m_boxes, 1);
    QCOMPARE(m_lastBox, QStringLiteral("The project was exported to %1.").arg(path("out/") + target));
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(form->findChild<QProgressBar *>()->value(), 100);

    const QList<QStringList> runs = CFakeTool::runs(path("7z.log"));
    QCOMPARE(runs.size(), 1);
    const QStringList arguments = runs.first();
    const QString name = QFileInfo(target).completeBaseName();
    QVERIFY(arguments.contains(QStringLiteral("a")));
    // There must be one archive type and no second. The self-extractor switch may carry a module
    // name after "-sfx", so the next check compares only its beginning.
    QCOMPARE(arguments.filter(QRegularExpression(QStringLiteral("^-(sfx|tzip)"))).size(), 1);
    QVERIFY(arguments.filter(QRegularExpression(QStringLiteral("^-(sfx|tzip)"))).first().startsWith(type));
    const int separator = arguments.indexOf(QStringLiteral("--"));
    QVERIFY(separator > 0);
    // Nothing but the folder's bare name follows the archive: "demo" for demo.exe. A full path
    // here would fail the comparison.
    QCOMPARE(arguments.mid(separator + 2), QStringList{name});
    const QFileInfo temporary(arguments.at(separator + 1));
    QCOMPARE(temporary.absolutePath(), path("out"));
    QVERIFY(temporary.fileName() != target);

    const QString packed = path("packed");
    QStringList expected = QStringList{"KestrovaPlayer", "data", "libkestrovacore.so", "project.info",
                                       "resources"} + extra;
    // entries() sorts by name with case, so the expected names need the same order: KestrovaPlayer
    // comes before app.ico because capitals sort first.
    expected.sort();
    QCOMPARE(entries(packed), expected);
    QVERIFY(QFileInfo(packed + "/KestrovaPlayer").isExecutable());
    QVERIFY(!QFileInfo(packed + "/libkestrovacore.so").isSymLink());
    QCOMPARE(readAll(packed + "/libkestrovacore.so"), QByteArray("core library"));
    QCOMPARE(readAll(packed + "/resources/viewer/a.qml"), QByteArray("Item {}"));
    QVERIFY(!QFileInfo(packed + "/resources/pdfjs").isSymLink());
    QCOMPARE(entries(packed + "/resources/pdfjs"), QStringList{"pdf.js"});
    QCOMPARE(readAll(packed + "/resources/pdfjs/pdf.js"), QByteArray("pdf"));
    QCOMPARE(readAll(packed + "/data"), m_package);
    QCOMPARE(readAll(packed + "/project.info"), readAll(path("in/project.info")));

    // The temporary archive must be gone as well, having become the target.
    QCOMPARE(entries(path("out")), QStringList{target});
    QCOMPARE(readAll(path("out/") + target), QByteArray("archive"));
    QCOMPARE(QFileInfo(path("out/") + target).isExecutable(), platform == QLatin1String("win"));
    QVERIFY(entries(path("temp")).isEmpty());
}

void TestPublishingExport::failures_data()
{
    // The shell text of the fake, except for three values that failures() interprets: empty for no
    // 7z at all, "module" for a working fake without its module, and "sleep" for one that does not
    // end by itself.
    QTest::addColumn<QString>("body");
    // In seconds; 0 leaves the setting unset.
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("reason");
    const QString sleeping = QStringLiteral("sleep");
    QTest::newRow("no 7z") << QString() << 0 << false << "p7zip-full";
    QTest::newRow("no module") << QStringLiteral("module") << 0 << false << "p7zip-full";
    QTest::newRow("exit 2") << QStringLiteral("echo 'E_FAIL here'; exit 2") << 0 << false << "E_FAIL here";
    // Leaves a partial archive behind before it dies, so the row also shows that such a file is
    // removed and never takes the target's place.
    QTest::newRow("crash") << QStringLiteral("printf 'x' > \"$archive\"; kill -SEGV $$") << 0 << false
                           << "crashed";
    // A good exit code is not enough: without an archive the export still fails.
    QTest::newRow("no archive") << QStringLiteral("exit 0") << 0 << false << "no archive";
    QTest::newRow("time limit") << sleeping << 1 << false << "1 seconds";
    // Every string contains the empty one, so the reason check passes with no box; the count of
    // boxes is what tests the silence.
    QTest::newRow("cancel") << sleeping << 0 << true << "";
}

// A failed run rejects the form with its reason (nothing on Cancel) and leaves the older target and its
// folder as they were, and no staging folder.
void TestPublishingExport::failures()
{
    QFETCH(QString, body);
    QFETCH(int, limit);
    QFETCH(bool, cancel);
    QFETCH(QString, reason);
    if (body.isEmpty()) {
        QVERIFY(QDir().mkpath(path("empty")));
        // With an empty folder as the whole PATH no installed 7z can be found, and no fake has
        // been set.
        qputenv("PATH", QFile::encodeName(path("empty")));
    } else if (body == QLatin1String("module")) {
        // With a module installed there, this row could not show what happens when none exists.
        if (QFileInfo::exists(QStringLiteral("/usr/lib/p7zip/7zCon.sfx")))
            QSKIP("Debian's self-extractor module is installed");
        useFake7z(QString::fromLatin1(packingBody), false);
    } else {
        useFake7z(body == QLatin1String("sleep") ? CFakeTool::sleepLong(path("sleeping.pid")) : body);
    }
    if (limit > 0)
        QSettings().setValue(QStringLiteral("toolTimeLimit"), limit);
    QVERIFY(writeFile(path("out/demo.exe"), "older export"));
    const std::unique_ptr<CFormExport> form = makeForm(QStringLiteral("demo.exe"));
    QTimer clicker;
    if (cancel) {
        // Runs from the event loop that startExport() keeps turning. The script's pid file tells
        // that it has started, so Cancel hits a running tool and not the preparation before it.
        connect(&clicker, &QTimer::timeout, this, [this, &form] {
            if (QFileInfo::exists(path("sleeping.pid")))
                form->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        clicker.start(20);
    }
    // Shown beforehand, so that the form being hidden afterwards proves that it closed.
    form->show();
    form->startExport(QStringLiteral("win"));
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QVERIFY(!form->isVisible());
    QCOMPARE(m_boxes, cancel ? 0 : 1);
    QVERIFY2(m_lastBox.contains(reason), qPrintable(m_lastBox));
    // Neither a temporary nor a partial archive may stay beside the older target.
    QCOMPARE(entries(path("out")), QStringList{"demo.exe"});
    QCOMPARE(readAll(path("out/demo.exe")), QByteArray("older export"));
    QVERIFY(entries(path("temp")).isEmpty());
}

KESTROVA_WIDGETS_TEST_MAIN(TestPublishingExport)
#include "tst_publishing_export.moc"
