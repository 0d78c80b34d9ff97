// kestrova-tool as a user runs it: exit codes and plain-text output.
#include "testmain.h"


class TestTool : public QObject
{
    Q_OBJECT

private slots:
    void version();
    void unknownCommand();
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

KESTROVA_TEST_MAIN(TestTool)
#include "tst_tool.moc"
