// kestrova-tool as a user runs it: exit codes and plain-text output.
#include "testmain.h"

#include <QProcess>

class TestTool : public QObject
{
    Q_OBJECT

private slots:
    void version();
    void unknownCommand();
};

namespace {
int runTool(const QStringList &args, QString *out = nullptr, QString *err = nullptr)
{
    QProcess p;
    p.start(qEnvironmentVariable("KESTROVA_TOOL"), args);
    if (!p.waitForFinished(60000))
        return -1;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}
}

void TestTool::version()
{
    QString out;
    QCOMPARE(runTool({QStringLiteral("--version")}, &out), 0);
    QVERIFY(out.startsWith(QLatin1String("kestrova-tool ")));
}

void TestTool::unknownCommand()
{
    QString err;
    QVERIFY(runTool({QStringLiteral("no-such-command")}, nullptr, &err) != 0);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

KESTROVA_TEST_MAIN(TestTool)
#include "tst_tool.moc"
