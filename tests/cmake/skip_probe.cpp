// A Qt Test run whose outcome is chosen by SKIP_PROBE ("init", "every", "one", "fail"), for
// check_skip_report.cmake: what CTest reports for each.
#include <QCoreApplication>
#include <QTest>

namespace {
bool mode(const char *name)
{
    return qEnvironmentVariable("SKIP_PROBE") == QLatin1String(name);
}
}

class SkipProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (mode("init"))
            QSKIP("skipped as a whole");
    }
    void first()
    {
        if (mode("every") || mode("fail"))
            QSKIP("first skipped");
    }
    void second()
    {
        if (mode("every") || mode("one"))
            QSKIP("second skipped");
        if (mode("fail"))
            QFAIL("second failed");
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SkipProbe probe;
    return QTest::qExec(&probe, argc, argv);
}

#include "skip_probe.moc"
