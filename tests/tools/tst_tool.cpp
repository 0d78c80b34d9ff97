// kestrova-tool as a user runs it: exit codes and plain-text output, and writes onto a full disk.
#include "cchildrun.h"
#include "cfulldisk.h"
#include "testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

class TestTool : public QObject
{
    Q_OBJECT

private slots:
    void version();
    void unknownCommand();
    void commandHelp_data();
    void commandHelp();
    void fullDisk_data();
    void fullDisk();
    void fullDiskPartWay_data();
    void fullDiskPartWay();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void temporaryFolders_data();
    void temporaryFolders();
    void dbImportOnFullDisk_data();
    void dbImportOnFullDisk();
    void sampleOnFullDisk_data();
    void sampleOnFullDisk();
    void packageSiteOnFullDisk();
};

namespace {
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file below the folder (hidden ones aside) by its path there, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The arguments with each placeholder (a whole argument, or its first path part) put in its place. Only
// whole names are replaced: a temporary folder's random name may hold a placeholder's letters.
QStringList placed(QStringList args, const QVector<QPair<QString, QString>> &values)
{
    for (QString &arg : args) {
        for (const auto &value : values) {
            if (arg == value.first || arg.startsWith(value.first + QLatin1Char('/'))) {
                arg.replace(0, value.first.size(), value.second);
                break;
            }
        }
    }
    return args;
}
}


void TestTool::version()
{
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("--version")});
    QCOMPARE(run.exitCode, 0);
    // The build's one version, which the editor's About and the exported programs carry too.
    QCOMPARE(run.out, QStringLiteral("kestrova-tool 2.0.0101\n"));
}

void TestTool::unknownCommand()
{
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("no-such-command")});
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

void TestTool::commandHelp_data()
{
    // "--help" or "-h" after a command or its subcommand prints the command's usage and does nothing else.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("usage");
    QTest::newRow("db import --help") << QStringList{"db", "import", "--help"} << "db import FILE OUT.sqlite";
    QTest::newRow("db --help") << QStringList{"db", "--help"} << "db import FILE OUT.sqlite";
    QTest::newRow("after arguments") << QStringList{"db", "import", "in.csv", "out.sqlite", "-h"}
                                     << "db import FILE OUT.sqlite";
    QTest::newRow("pkg export -h") << QStringList{"pkg", "export", "-h"} << "pkg list PACKAGE";
    QTest::newRow("intake --help") << QStringList{"intake", "--help"} << "intake [--cache-directory DIR]";
}

void TestTool::commandHelp()
{
    QFETCH(QStringList, args);
    QFETCH(QString, usage);
    QTemporaryDir work;
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(args, work.filePath(QStringLiteral("home")));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("Usage: kestrova-tool ") + usage), qPrintable(run.out));
    QCOMPARE(run.out.count(QLatin1Char('\n')), 1);
}

void TestTool::fullDisk_data()
{
    // Each command writes TARGET (a file on the full disk that holds older content): it fails with one
    // line naming the file and the reason, and the older content stays. IN is a document and FOLDER a
    // cache folder holding one, both elsewhere.
    QTest::addColumn<QStringList>("args");
    QTest::newRow("doc new") << QStringList{"doc", "new", "TARGET"};
    QTest::newRow("doc convert") << QStringList{"doc", "convert", "IN", "TARGET"};
    QTest::newRow("doc from-xml") << QStringList{"doc", "from-xml", "XML", "TARGET"};
    QTest::newRow("pkg export") << QStringList{"pkg", "export", "FOLDER", "TARGET"};
}

void TestTool::fullDisk()
{
    QFETCH(QStringList, args);
    QTemporaryDir work;
    const QString in = work.filePath(QStringLiteral("cache/magazine.mgp"));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("cache"))));
    QCOMPARE(KestrovaTest::runTool({"doc", "new", in}).exitCode, 0);
    const QString xml = work.filePath(QStringLiteral("in.xml"));
    QFile xmlFile(xml);
    QVERIFY(xmlFile.open(QIODevice::WriteOnly));
    xmlFile.write("<magazine><children><page/></children></magazine>");
    xmlFile.close();

    CFullDisk disk;
    const QString target = disk.filePath(QStringLiteral("out.oka"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older content");
    old.close();
    args = placed(args, {{QStringLiteral("TARGET"), target},
                         {QStringLiteral("FOLDER"), QFileInfo(in).absolutePath()},
                         {QStringLiteral("XML"), xml},
                         {QStringLiteral("IN"), in}});
    disk.fill();
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(args, work.filePath(QStringLiteral("home")));
    disk.release();
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.endsWith(QStringLiteral("Unable to write %1: No space left on device\n").arg(target)),
             qPrintable(run.err));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older content"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.oka")});
}

void TestTool::fullDiskPartWay_data()
{
    // A package that fills the disk part of the way says why it stopped, like one that finds no room at all.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("room");
    for (const int room : {16 * 1024, 64 * 1024}) {
        QTest::addRow("sample, %d KiB of room", room / 1024) << QStringList{"sample", "TARGET"} << room;
        QTest::addRow("pkg export, %d KiB of room", room / 1024) << QStringList{"pkg", "export", "FOLDER", "TARGET"}
                                                                  << room;
    }
}

void TestTool::fullDiskPartWay()
{
    QFETCH(QStringList, args);
    QFETCH(int, room);
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("home"));
    const QString cache = work.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(cache));
    QCOMPARE(KestrovaTest::runTool({"sample", work.filePath(QStringLiteral("sample.oka"))}, home).exitCode, 0);
    QCOMPARE(KestrovaTest::runTool({"pkg", "import", work.filePath(QStringLiteral("sample.oka")), cache}, home)
                 .exitCode,
             0);
    CFullDisk disk;
    const QString target = disk.filePath(QStringLiteral("out.oka"));
    args = placed(args, {{QStringLiteral("TARGET"), target}, {QStringLiteral("FOLDER"), cache}});
    disk.fill(room);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(args, home);
    disk.release();
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.err.endsWith(QStringLiteral("Unable to write %1: No space left on device\n").arg(target)),
             qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(target));
}

void TestTool::readOnlyFolder_data()
{
    // Each command writes into the read-only folder RO (which holds the empty folder "p"): it fails, its
    // last line naming the file it could not make and why. PACKAGE is a package and CACHE a cache
    // folder holding a document, both elsewhere.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("pkg import") << QStringList{"pkg", "import", "PACKAGE", "RO/p"}
                                << "pkg import: Unable to read package file: CCachePackageItem::read: Unable to "
                                   "create file RO/p/magazine.mgp: Read-only file system";
    QTest::newRow("pkg export") << QStringList{"pkg", "export", "CACHE", "RO/out.oka"}
                                << "pkg export: Unable to create file: RO/out.oka: Read-only file system";
    QTest::newRow("sample") << QStringList{"sample", "RO/out.oka"}
                            << "sample: Unable to create file: RO/out.oka: Read-only file system";
}

void TestTool::readOnlyFolder()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("home"));
    const QString cache = work.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(cache));
    QCOMPARE(KestrovaTest::runTool({"doc", "new", cache + QStringLiteral("/magazine.mgp")}, home).exitCode, 0);
    const QString package = work.filePath(QStringLiteral("in.oka"));
    QCOMPARE(KestrovaTest::runTool({"pkg", "export", cache, package}, home).exitCode, 0);
    CFullDisk disk;
    QVERIFY(QDir().mkpath(disk.filePath(QStringLiteral("p"))));
    if (!disk.setReadOnly(true))
        QSKIP("the folder cannot be made read-only for this user");
    args = placed(args, {{QStringLiteral("PACKAGE"), package},
                         {QStringLiteral("CACHE"), cache},
                         {QStringLiteral("RO"), disk.path()}});
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(args, home);
    QCOMPARE(run.exitCode, 1);
    const QString reason = disk.isMounted() ? QString() : QStringLiteral("Permission denied");
    QString expected = error.replace(QStringLiteral("RO"), disk.path());
    if (!reason.isEmpty())
        expected.replace(QStringLiteral("Read-only file system"), reason);
    QVERIFY2(run.err.endsWith(expected + QLatin1Char('\n')), qPrintable(run.err));
}

void TestTool::temporaryFolders_data()
{
    // A run's own folder in the temporary folder, and whether the next run that makes one removes it.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("removed");
    QTest::newRow("of a killed run") << "killed" << true;
    QTest::newRow("of a running run") << "running" << false;
    QTest::newRow("without an owner") << "none" << false;
}

void TestTool::temporaryFolders()
{
    QFETCH(QString, owner);
    QFETCH(bool, removed);
    QTemporaryDir work;
    const QDir temp(work.filePath(QStringLiteral("tmp")));
    QVERIFY(QDir().mkpath(temp.path()));
    QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(work.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    const QStringList pattern{QStringLiteral("kestrova-tool-*")};
    // A run that never ends on its own: a scene whose creation loops.
    QFile scene(work.filePath(QStringLiteral("loop.qml")));
    QVERIFY(scene.open(QIODevice::WriteOnly));
    scene.write("import QtQuick 2.15\nItem { Component.onCompleted: { for (;;) {} } }\n");
    scene.close();
    QProcess run;
    if (owner == QLatin1String("none")) {
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("kestrova-tool-AbCdEf/files"))));
    } else {
        run.setProcessEnvironment(environment);
        run.start(qEnvironmentVariable("KESTROVA_TOOL"), {"qml", "check", scene.fileName()});
        QTRY_COMPARE_WITH_TIMEOUT(temp.entryList(pattern, QDir::Dirs).size(), 1, 60000);
        const QString lock = temp.filePath(temp.entryList(pattern, QDir::Dirs).first() + "/owner.lock");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 30000);
        if (owner == QLatin1String("killed")) {
            run.kill();
            QVERIFY(run.waitForFinished(30000));
        }
    }
    const QStringList left = temp.entryList(pattern, QDir::Dirs);
    QCOMPARE(left.size(), 1);
    const CChildRun::Result next
        = CChildRun::run(qEnvironmentVariable("KESTROVA_TOOL"), {"sample", work.filePath("out.oka")}, environment);
    run.kill();
    run.waitForFinished(30000);
    QVERIFY2(next.exitCode == 0, qPrintable(next.err));
    // The next run's own folder went when it ended.
    QCOMPARE(temp.entryList(pattern, QDir::Dirs), removed ? QStringList() : left);
}

void TestTool::dbImportOnFullDisk_data()
{
    // A database import onto a disk that fills on the way: all or nothing. An older database of the same
    // columns stays byte for byte (SQLite ends its transaction on a full disk and would take further rows
    // one by one), a new one is not left behind as an empty file. room: what the disk has left.
    QTest::addColumn<bool>("older");
    QTest::addColumn<qint64>("room");
    QTest::newRow("over a database, 16 KB left") << true << qint64(16 * 1024);
    QTest::newRow("over a database, 64 KB left") << true << qint64(64 * 1024);
    QTest::newRow("over a database, 256 KB left") << true << qint64(256 * 1024);
    QTest::newRow("a new database, nothing left") << false << qint64(0);
    QTest::newRow("a new database, 64 KB left") << false << qint64(64 * 1024);
}

void TestTool::dbImportOnFullDisk()
{
    QFETCH(bool, older);
    QFETCH(qint64, room);
    CFullDisk disk(2 * 1024 * 1024);
    if (!disk.isMounted())
        QSKIP("SQLite writes past the save file: this needs a small file system of its own (root)");
    QTemporaryDir work;
    // More rows than SQLite's page cache holds, so pages go to the file before the commit.
    QByteArray rows = "a;b;c\n";
    for (int i = 0; i < 60000; ++i)
        rows += QByteArray::number(i) + ";a value of row " + QByteArray::number(i) + ";" + QByteArray::number(7 * i)
            + '\n';
    const QString source = work.filePath(QStringLiteral("rows.csv"));
    const QString small = work.filePath(QStringLiteral("small.csv"));
    QVERIFY(writeBytes(source, rows));
    QVERIFY(writeBytes(small, "a;b;c\n1;2;3\n4;5;6\n"));
    const QString home = work.filePath(QStringLiteral("home"));
    const QString target = disk.filePath(QStringLiteral("rows.sqlite"));
    if (older)
        QCOMPARE(KestrovaTest::runTool({"db", "import", small, target}, home).out, QStringLiteral("2\n"));
    const QByteArray before = fileBytes(target);
    disk.fill(room);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({"db", "import", source, target}, home);
    disk.release();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(target) && run.err.contains(QLatin1String("database or disk is full")),
             qPrintable(run.err));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), older ? QStringList{"rows.sqlite"} : QStringList());
    if (older)
        QVERIFY(fileBytes(target) == before);
}

void TestTool::sampleOnFullDisk_data()
{
    // A sample document and its media written onto a full disk: the command fails naming a file and the
    // reason, the media of an older sample stay byte for byte (none cut to nothing), and into an empty
    // folder it leaves no file.
    QTest::addColumn<bool>("older");
    QTest::newRow("over an older sample") << true;
    QTest::newRow("into an empty folder") << false;
}

void TestTool::sampleOnFullDisk()
{
    QFETCH(bool, older);
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("home"));
    CFullDisk disk;
    const QString document = disk.filePath(QStringLiteral("sample.mgp"));
    if (older)
        QCOMPARE(KestrovaTest::runTool({"doc", "new", "--sample", document}, home).exitCode, 0);
    const QMap<QString, QByteArray> before = filesBelow(disk.path());
    QCOMPARE(before.contains(QStringLiteral("sample_chart.sqlite")), older);
    disk.fill();
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({"doc", "new", "--sample", document}, home);
    disk.release();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Unable to write %1/").arg(disk.path()))
                 && run.err.endsWith(QLatin1String(": No space left on device\n")),
             qPrintable(run.err));
    const QMap<QString, QByteArray> after = filesBelow(disk.path());
    QCOMPARE(after.keys(), before.keys());
    QVERIFY(after == before);
}

void TestTool::packageSiteOnFullDisk()
{
    // The sample's web site is packed into a zip in the project folder on the way: when that folder's
    // disk is full the export fails naming the zip and the reason, and the older package stays.
    QTemporaryDir work;
    const QString home = work.filePath(QStringLiteral("home"));
    const QString sample = work.filePath(QStringLiteral("sample.oka"));
    QCOMPARE(KestrovaTest::runTool({"sample", sample}, home).exitCode, 0);
    CFullDisk disk;
    const QString project = disk.filePath(QStringLiteral("p"));
    QCOMPARE(KestrovaTest::runTool({"pkg", "import", sample, project}, home).exitCode, 0);
    const QString target = work.filePath(QStringLiteral("out.oka"));
    QVERIFY(writeBytes(target, "older package"));
    disk.fill();
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({"pkg", "export", project, target}, home);
    disk.release();
    QVERIFY2(run.exitCode == 1, qPrintable(run.err));
    QVERIFY2(run.err.endsWith(QStringLiteral("pkg export: Unable to write %1/sample_site.zip: No space left on "
                                             "device\n")
                                  .arg(project)),
             qPrintable(run.err));
    QCOMPARE(fileBytes(target), QByteArray("older package"));
}

KESTROVA_TEST_MAIN(TestTool)
#include "tst_tool.moc"
