// The engine's seams: CEngineSeams::install sets each one to the engine's own implementation, and a
// program that did not call it stops at the first use of a seam with a message that names the call.
// Each case runs the seam helper as a program of its own, since an unset seam ends the process.
#include "testmain.h"

#include <QProcess>

class TestEngineSeams : public QObject
{
    Q_OBJECT

private slots:
    void installedSeamMakesTheEnginesObject_data() { addSeamRows(); }
    void installedSeamMakesTheEnginesObject();
    void unsetSeamStopsWithItsMessage_data() { addSeamRows(); }
    void unsetSeamStopsWithItsMessage();

private:
    static void addSeamRows();
    struct Run
    {
        bool crashed = false;
        int exitCode = -1;
        QString out;
        QString err;
    };
    static Run runHelper(const QStringList &arguments);
};

TestEngineSeams::Run TestEngineSeams::runHelper(const QStringList &arguments)
{
    QProcess process;
    process.start(qEnvironmentVariable("KESTROVA_SEAM_HELPER"), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("the helper did not end: ") + process.errorString();
        return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void TestEngineSeams::addSeamRows()
{
    QTest::addColumn<QString>("seam");
    QTest::addColumn<QString>("made");   // what the installed seam gives
    QTest::addColumn<QString>("message"); // what the unset seam's stop names

    QTest::newRow("document format") << "format" << "CXmlData" << "IDocumentFormat::create";
    QTest::newRow("downloads") << "downloads" << "CDownloadManager" << "CDownloads::create";
    QTest::newRow("script hooks") << "script" << "CScriptEngine" << "CScriptHooks";
    QTest::newRow("data hooks") << "data" << "refreshed" << "CDataHooks";
    QTest::newRow("recorder") << "recorder" << "CAudioRecorder" << "CRecorder::create";
    QTest::newRow("store") << "store" << "CInAppStore" << "CStore::create";
}

void TestEngineSeams::installedSeamMakesTheEnginesObject()
{
    QFETCH(QString, seam);
    QFETCH(QString, made);
    const Run run = runHelper({seam, QStringLiteral("installed")});
    QVERIFY2(!run.crashed && run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.out, made);
}

void TestEngineSeams::unsetSeamStopsWithItsMessage()
{
    QFETCH(QString, seam);
    QFETCH(QString, message);
    const Run run = runHelper({seam});
    QVERIFY2(run.crashed, qPrintable(QStringLiteral("the helper ended normally: ") + run.out));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1String("CEngineSeams::install")), qPrintable(run.err));
}

KESTROVA_TEST_MAIN(TestEngineSeams)
#include "tst_engine_seams.moc"
