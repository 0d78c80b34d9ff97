// The engine's start and end as a host program runs them (the start helper, each run with its own
// profile and its own TMPDIR, where Linux keeps the instance lock's key): init results, settings,
// version clean-up, shut-down clean-up, the instance lock, the identity file, analytics at the end.
#include "ccontentcontroller.h"
#include "chttptestserver.h"
#include "csingleinstancelock.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <csignal>
#include <cstring>

namespace {
// What one helper process left behind. An exit code of -1 means that it crashed or did not end in
// time, so it never equals an expected code.
struct Run
{
    int exitCode = -1;
    QHash<QString, QString> values;
    QString err;
};

Run parse(QProcess &process)
{
    Run run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The first equals sign divides the line, so a value may hold more of them: a=b=c gives
        // the key a with the value b=c. Lines without a key are dropped, and a key printed twice
        // keeps its last value.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            run.values.insert(line.left(equals), line.mid(equals + 1));
    }
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
}

// Each case starts the helper through run or startProcess and judges it by its exit code, the
// values it printed and the files it left. Runs within one case share the folder m_home, so a
// later start meets the settings, cache and lock key of an earlier one; init gives each case and
// data row a new folder.
class TestEngineStart : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void freshEditorStart();
    void versionChangeEmptiesCacheOnce_data();
    void versionChangeEmptiesCacheOnce();
    void playerWithoutIdentityEmptiesCache();
    void cleanupAtTheEnd_data();
    void cleanupAtTheEnd();
    void noOpenGl();
    void secondInstance();
    void leftLockOfReusedPid_data();
    void leftLockOfReusedPid();
    void identityFile_data();
    void identityFile();
    void silentAnalyticsHost();
    void companionDataKeepsForeignFolder();

private:
    QProcessEnvironment environment(const QString &mode, int gl = 3) const;
    void startProcess(QProcess &process, const QProcessEnvironment &env, const QStringList &args = {},
                      const QString &program = QString());
    Run run(const QProcessEnvironment &env, const QStringList &args = {}, const QString &program = QString());
    QString settingsFile(const QString &organisation, const QString &application) const;
    // A copy of the start helper with an identity file of that name beside it, as an export makes it;
    // empty when it cannot be made.
    QString exportedProgram(const QString &name, const QString &title = QStringLiteral("Title"));

    std::unique_ptr<QTemporaryDir> m_home;
};

// Runs before each test function and each data row. A failed check here makes Qt Test skip the
// function, so the cases can rely on the helper's path and on m_home.
void TestEngineStart::init()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("KESTROVA_START_HELPER"));
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QVERIFY(QDir(m_home->path()).mkpath(QStringLiteral("tmp")));
}

QProcessEnvironment TestEngineStart::environment(const QString &mode, int gl) const
{
    QProcessEnvironment env = KestrovaTest::isolatedEnvironment(m_home->path());
    env.insert(QStringLiteral("TMPDIR"), m_home->filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("KESTROVA_START_MODE"), mode);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (gl >= 0)
        env.insert(QStringLiteral("KESTROVA_START_GL"), QString::number(gl));
    return env;
}

// An empty program stands for the plain helper. On failure QVERIFY leaves just this function and
// the caller goes on; run then gets false from waitForFinished and returns an empty Run.
void TestEngineStart::startProcess(QProcess &process, const QProcessEnvironment &env, const QStringList &args,
                                   const QString &program)
{
    process.setProcessEnvironment(env);
    process.start(program.isEmpty() ? qEnvironmentVariable("KESTROVA_START_HELPER") : program, args);
    QVERIFY(process.waitForStarted());
}

Run TestEngineStart::run(const QProcessEnvironment &env, const QStringList &args, const QString &program)
{
    QProcess process;
    startProcess(process, env, args, program);
    process.closeWriteChannel();
    // This wait does not turn the event loop of the test, so a server living in this process could
    // not work meanwhile. After a timeout the QProcess destructor kills the program.
    if (!process.waitForFinished(60000))
        return Run();
    return parse(process);
}

QString TestEngineStart::settingsFile(const QString &organisation, const QString &application) const
{
    return m_home->filePath(QStringLiteral("config/%1/%2.conf").arg(organisation, application));
}

void TestEngineStart::freshEditorStart()
{
    const Run first = run(environment(QStringLiteral("editor")));
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.values.value(QStringLiteral("init")), QStringLiteral("0"));
    QCOMPARE(first.values.value(QStringLiteral("pid")), QStringLiteral("Kestrova"));
    QCOMPARE(first.values.value(QStringLiteral("version")), first.values.value(QStringLiteral("applicationVersion")));
    QCOMPARE(first.values.value(QStringLiteral("appVersion")), first.values.value(QStringLiteral("version")));
    QCOMPARE(first.values.value(QStringLiteral("ended")), QStringLiteral("1"));
}

// The tool writes project.info beside the copy with the name, the version 4.2 and the title. An
// empty result handed to run would start the plain helper, which has no identity.
QString TestEngineStart::exportedProgram(const QString &name, const QString &title)
{
    const QString folder = m_home->filePath(QStringLiteral("app"));
    const QString program = folder + QStringLiteral("/player");
    // QFile::copy does not overwrite, so a copy made earlier in the case is kept and just the
    // identity is written anew. The steps run in this order and stop at the first failure.
    if (!QDir().mkpath(folder) || (!QFile::exists(program)
                                   && !QFile::copy(qEnvironmentVariable("KESTROVA_START_HELPER"), program))
        || !QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner))
        return QString();
    const KestrovaTest::ToolResult written =
        KestrovaTest::runTool({QStringLiteral("identity"), QStringLiteral("write"),
                               folder + QStringLiteral("/project.info"), name, QStringLiteral("4.2"), title},
                              m_home->filePath(QStringLiteral("tool")));
    return written.exitCode == 0 ? program : QString();
}

// An exported program empties its cache once after its version changed, then keeps it, whatever its
// name: also an unnamed export, which the editor names "KestrovaUser".
void TestEngineStart::versionChangeEmptiesCacheOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("named export") << "Acme";
    QTest::newRow("unnamed export") << "KestrovaUser";
}

// Four starts on one profile: the first tells where the cache is, the second keeps a file put
// there, the third meets a changed version and empties the cache, and the fourth keeps the file
// again. The second and fourth show that a start alone removes nothing.
void TestEngineStart::versionChangeEmptiesCacheOnce()
{
    QFETCH(QString, name);
    const QString program = exportedProgram(name);
    QVERIFY(!program.isEmpty());
    const Run first = run(environment(QStringLiteral("viewer")), {}, program);
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.values.value(QStringLiteral("name")), name);
    const QString cache = first.values.value(QStringLiteral("cache"));
    QVERIFY(!cache.isEmpty());
    // The name is appended without a separator, so the printed cache path has to end in one.
    const QString probe = cache + QStringLiteral("kept.txt");
    const QString settings = settingsFile(name, name);
    QVERIFY(QFile::exists(settings));
    QVERIFY(QFile(probe).open(QIODevice::WriteOnly));
    QCOMPARE(run(environment(QStringLiteral("viewer")), {}, program).exitCode, 0);
    QVERIFY(QFile::exists(probe));
    // The temporary QSettings writes its change to the file when it is destroyed at the end of
    // this statement, so the next start reads version 0, which differs from its own.
    QSettings(settings, QSettings::IniFormat).setValue(QStringLiteral("version"), QStringLiteral("0"));

    QCOMPARE(run(environment(QStringLiteral("viewer")), {}, program).exitCode, 0);
    QVERIFY(!QFile::exists(probe));
    // The third start must store its own version over the 0; otherwise the fourth would see a
    // change again and remove the file.
    QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("version")).toString(),
             first.values.value(QStringLiteral("applicationVersion")));
    QVERIFY(QFile(probe).open(QIODevice::WriteOnly));
    QCOMPARE(run(environment(QStringLiteral("viewer")), {}, program).exitCode, 0);
    QVERIFY(QFile::exists(probe));
}

// The player without an identity of its own opens whatever it is given: it empties its cache at every
// start, its version unchanged.
void TestEngineStart::playerWithoutIdentityEmptiesCache()
{
    const Run first = run(environment(QStringLiteral("viewer")));
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.values.value(QStringLiteral("name")), QStringLiteral("KestrovaPlayer"));
    const QString probe = first.values.value(QStringLiteral("cache")) + QStringLiteral("left.txt");
    QVERIFY(QFile(probe).open(QIODevice::WriteOnly));
    QCOMPARE(run(environment(QStringLiteral("viewer"))).exitCode, 0);
    QVERIFY(!QFile::exists(probe));
}

// kept tells whether a file put in the cache outlives a second run. In the last row an unknown
// option stands beside --no-cache-cleanup and the cache is emptied all the same, so the known
// option has no effect there.
void TestEngineStart::cleanupAtTheEnd_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("kept");
    QTest::newRow("editor") << "editor" << QStringList() << false;
    QTest::newRow("editor, no-cache-cleanup") << "editor" << QStringList{"--no-cache-cleanup"} << true;
    QTest::newRow("exported viewer") << "viewer" << QStringList() << true;
    QTest::newRow("editor, unknown option") << "editor" << QStringList{"--no-cache-cleanup", "--bogus"} << false;
}

void TestEngineStart::cleanupAtTheEnd()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, args);
    QFETCH(bool, kept);
    // The viewer as an exported program: the player without an identity empties its cache at the start.
    const QString program =
        mode == QLatin1String("viewer") ? exportedProgram(QStringLiteral("Acme")) : QString();
    // This run is needed for the cache path. Opening the probe after it works only while the
    // folder exists, so the clean-up may empty the folder but not remove it.
    const Run first = run(environment(mode), {}, program);
    QCOMPARE(first.exitCode, 0);
    const QString probe = first.values.value(QStringLiteral("cache")) + QStringLiteral("kept.txt");
    QVERIFY(QFile(probe).open(QIODevice::WriteOnly));
    QCOMPARE(run(environment(mode), args, program).exitCode, 0);
    QCOMPARE(QFile::exists(probe), kept);
}

void TestEngineStart::noOpenGl()
{
    const Run result = run(environment(QStringLiteral("editor"), 1));
    QCOMPARE(result.exitCode, 3);
    const QString error = result.values.value(QStringLiteral("error"));
    QVERIFY2(error.startsWith(QStringLiteral(
                 "<center>OpenGL acceleration is not available.<br>Upgrade your graphics drivers. <a")),
             qPrintable(error));
    QVERIFY(error.contains(CContentController::docsDomain() + QStringLiteral("/troubleshooting.html")));
    QVERIFY(error.endsWith(QStringLiteral("</a></center>")));
}

void TestEngineStart::secondInstance()
{
    QProcess held;
    QProcessEnvironment holding = environment(QStringLiteral("editor"));
    holding.insert(QStringLiteral("KESTROVA_START_HOLD"), QStringLiteral("1"));
    startProcess(held, holding);
    QByteArray output;
    // Output can come in pieces and each read takes it out of the process, so the pieces are
    // gathered over the tries. Without the wait for holding=1 the second editor could start before
    // the first has its lock.
    QTRY_VERIFY2_WITH_TIMEOUT((output += held.readAllStandardOutput()).contains("holding=1"),
                              QByteArray(output + held.readAllStandardError()).constData(), 30000);

    const Run second = run(environment(QStringLiteral("editor")));
    QCOMPARE(second.exitCode, 5);
    QCOMPARE(second.values.value(QStringLiteral("error")), QStringLiteral("Application is already running."));
    // Another application (the player's names) runs beside it.
    QCOMPARE(run(environment(QStringLiteral("viewer"))).exitCode, 0);

    ::kill(pid_t(held.processId()), SIGKILL);
    // SIGKILL cannot be handled, so the editor had no chance to release its lock. The wait also
    // reaps the child: until then its process id stays taken and the lock could still seem to be
    // held.
    QVERIFY(held.waitForFinished(10000));
    QCOMPARE(run(environment(QStringLiteral("editor"))).exitCode, 0);
}

void TestEngineStart::leftLockOfReusedPid_data()
{
    QTest::addColumn<bool>("sameProgram");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the pid runs the recorded program") << true << 5;
    QTest::newRow("the pid now runs another program") << false << 0;
}

// A lock left by an editor that ended without removing it, whose process id now belongs to a live
// process: only when that process runs the recorded program does the editor refuse to start.
void TestEngineStart::leftLockOfReusedPid()
{
    QFETCH(bool, sameProgram);
    QFETCH(int, exitCode);
    QProcess live;
    // Stands for the process that got the old process id. waitForStarted returns after the program
    // was executed, so the link in /proc already leads to sleep and not to this test.
    live.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(live.waitForStarted());
    const QString liveProgram = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(live.processId()));
    QVERIFY(!liveProgram.isEmpty());

    // The segment is keyed in the started program's temporary folder.
    const QByteArray ownTemp = qgetenv("TMPDIR");
    // QSharedMemory works out its native key when it is constructed, from the temporary folder of
    // this process. TMPDIR is changed for the constructor alone, so the key matches the started
    // editor's and the rest of the test keeps its own folder.
    qputenv("TMPDIR", m_home->filePath(QStringLiteral("tmp")).toLocal8Bit());
    QSharedMemory left(CSingleInstanceLock::keyFor(QStringLiteral("Kestrova")));
    qputenv("TMPDIR", ownTemp);
    // left must stay attached until the editor has ended: on Unix the segment goes with its last
    // detach, and the editor would find no lock.
    QVERIFY2(left.create(CSingleInstanceLock::segmentSize), qPrintable(left.errorString()));
    // The process id belongs to sleep in both rows. With sameProgram the record names sleep's own
    // path, so id and program agree and the editor ends with 5; otherwise it names the helper,
    // which that id does not run, and the editor starts and ends with 0.
    const QByteArray record = CSingleInstanceLock::record(
        live.processId(), sameProgram ? liveProgram : qEnvironmentVariable("KESTROVA_START_HELPER"));
    std::memcpy(left.data(), record.constData(), size_t(record.size()));

    QCOMPARE(run(environment(QStringLiteral("editor"))).exitCode, exitCode);
    live.kill();
    live.waitForFinished();
}

// field is the position, counted from 0, of the part to change when the file's text is divided at
// colons; -1 leaves the file as the tool wrote it.
void TestEngineStart::identityFile_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("valid");
    QTest::newRow("untouched") << -1 << true;
    QTest::newRow("title changed") << 4 << false;
    QTest::newRow("unsigned field changed") << 2 << true;
}

void TestEngineStart::identityFile()
{
    QFETCH(int, field);
    QFETCH(bool, valid);
    const QString program = exportedProgram(QStringLiteral("Acme"), QStringLiteral("Acme Title"));
    QVERIFY(!program.isEmpty());
    const QString info = m_home->filePath(QStringLiteral("app/project.info"));
    if (field >= 0) {
        QFile file(info);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList fields = QString::fromUtf8(file.readAll()).split(QLatin1Char(':'));
        file.close();
        QString &text = fields[field];
        // The second character becomes x, or y where it was x already, so the text surely differs
        // while its length and the number of colons stay: abc gives axc, and axc gives ayc.
        text[1] = text.at(1) == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(fields.join(QLatin1Char(':')).toUtf8());
    }
    const Run result = run(environment(QStringLiteral("viewer")), {}, program);
    QCOMPARE(result.exitCode, 0);
    // A refused file counts as none: name, organisation and title fall back together, with no part
    // taken from the file, and the start still succeeds.
    QCOMPARE(result.values.value(QStringLiteral("name")), valid ? QStringLiteral("Acme") : QStringLiteral("KestrovaPlayer"));
    QCOMPARE(result.values.value(QStringLiteral("organization")),
             valid ? QStringLiteral("Acme") : QStringLiteral("KestrovaUser"));
    QCOMPARE(result.values.value(QStringLiteral("title")),
             valid ? QStringLiteral("Acme Title") : QStringLiteral("Kestrova Project"));
    QCOMPARE(result.values.value(QStringLiteral("single")), valid ? QStringLiteral("1") : QStringLiteral("0"));
}

// An analytics host that does not answer must not keep the program from ending. The process is
// started by hand here, as the wait in run would stop the server.
void TestEngineStart::silentAnalyticsHost()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    server.setSilent(true);
    QProcessEnvironment env = environment(QStringLiteral("editor"));
    env.insert(QStringLiteral("KESTROVA_START_ANALYTICS"), server.hostAndPort());
    env.insert(QStringLiteral("KESTROVA_START_WAIT_MS"), QStringLiteral("300"));
    QProcess process;
    startProcess(process, env);
    process.closeWriteChannel();
    // The server runs in this process: wait with its event loop turning.
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 60000);
    const Run result = parse(process);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.values.value(QStringLiteral("ended")), QStringLiteral("1"));
    // The hits travel on connections of their own and the end waits only a bounded time for them, so which of
    // them reached the silent server, and in which order, depends on the machine's load: each that did is one of
    // the start's and end's hits, sent once.
    const QStringList sent({"OS", "OSVER", "OSARCH", "Startup", "Quit", "end"});
    QStringList actions;
    for (const CHttpTestServer::Request &request : server.records()) {
        QCOMPARE(request.path, QStringLiteral("/collect"));
        const QUrlQuery query(QString::fromUtf8(request.body));
        // A hit carries its action under ea or under sc. queryItemValue gives an empty text for an
        // absent key, so joining the two yields the one present, such as Startup or end; a hit
        // with both would give a text outside the list and fail.
        const QString action =
            query.queryItemValue(QStringLiteral("ea")) + query.queryItemValue(QStringLiteral("sc"));
        QVERIFY2(sent.contains(action) && !actions.contains(action), qPrintable(action));
        actions << action;
    }
}

// The cache is pointed at a folder that already holds a file. A viewer without an identity empties
// its usual cache at each start, as playerWithoutIdentityEmptiesCache shows, so here the file has
// to survive in spite of that.
void TestEngineStart::companionDataKeepsForeignFolder()
{
    const QString foreign = m_home->filePath(QStringLiteral("my-folder"));
    QVERIFY(QDir().mkpath(foreign));
    QFile mine(foreign + QStringLiteral("/mine.txt"));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();
    QProcessEnvironment env = environment(QStringLiteral("viewer"));
    env.insert(QStringLiteral("KESTROVA_START_CLEAR"), QStringLiteral("1"));
    const Run result = run(env, {QStringLiteral("--cache-directory"), foreign});
    QCOMPARE(result.exitCode, 0);
    // Shows that the folder was really taken as the cache; otherwise the file would survive for
    // the wrong reason. cleanPath drops a separator at the end of the printed path.
    QCOMPARE(QDir::cleanPath(result.values.value(QStringLiteral("cache"))), foreign);
    QVERIFY(QFile::exists(mine.fileName()));
}

KESTROVA_TEST_MAIN(TestEngineStart)
#include "tst_engine_start.moc"
