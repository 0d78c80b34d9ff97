// kestrova-tool as a user runs it: exit codes and plain-text output, and writes onto a full disk.
#include "cfulldisk.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestTool : public QObject
{
    Q_OBJECT

private slots:
    void version();
    void unknownCommand();
    void fullDisk_data();
    void fullDisk();
};


void TestTool::version()
{
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("--version")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith(QLatin1String("kestrova-tool ")));
}

void TestTool::unknownCommand()
{
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("no-such-command")});
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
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
    args.replaceInStrings(QStringLiteral("TARGET"), target);
    args.replaceInStrings(QStringLiteral("FOLDER"), QFileInfo(in).absolutePath());
    args.replaceInStrings(QStringLiteral("XML"), xml);
    args.replaceInStrings(QStringLiteral("IN"), in);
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

KESTROVA_TEST_MAIN(TestTool)
#include "tst_tool.moc"
