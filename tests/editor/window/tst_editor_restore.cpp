// Autosave and restore: a burst of edits gives one write of the autosave file, which is a readable
// project document; undoing back to the saved state writes nothing; a write held before it replaces the
// old file leaves the old file whole; a drag writes nothing until it ends, then its result; the restore question brings the autosaved project back untitled;
// a killed editor program (the small program editorsession) is restored at its next start, also when it is
// killed at any moment of the autosaves of a large project.
#include "addpagecommand.h"
#include "cautosaver.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cbenchproject.h"
#include "cxmldata.h"
#include "csampleproject.h"
#include "csaveworker.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QMessageBox>
#include <QProcess>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {
// The page count of a document file, loaded into a project of its own.
int pagesInFile(const QString &path)
{
    CProject project(nullptr, false);
    if (!project.loadFromFile(path))
        return -1;
    return project.magazine()->pageCount();
}

// The x of a page item in a document file, loaded into a project of its own; -1 without it.
double itemXInFile(const QString &path, const QString &itemPath)
{
    CProject project(nullptr, false);
    if (!project.loadFromFile(path))
        return -1;
    auto *item = qobject_cast<CPageItem *>(project.baseByPath(itemPath));
    return item ? item->x() : -1;
}

// Counts an autosaver's writes on the test's thread. The autosaver emits on its own thread: a signal spy
// would record there while the test reads it here.
class CSaveCounter : public QObject
{
public:
    explicit CSaveCounter(CAutosaver *autosaver)
    {
        connect(autosaver, &CAutosaver::saved, this, [this] { ++m_count; });
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};
}

class TestEditorRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void burstGivesOneWrite();
    void heldWriteKeepsOldFile();
    void editDuringWriteStartsAgain();
    void dragWritesWhenItEnds_data();
    void dragWritesWhenItEnds();
    void restoreQuestion_data();
    void restoreQuestion();
    void cleanCacheAsksNothing();
    void killedSessionRestores_data();
    void killedSessionRestores();
    void killedDuringAutosaves();

private:
    // The session program's environment: the profile of home, the display of the test.
    static QProcessEnvironment sessionEnvironment(const QString &home);
    // Runs a step of the session program in the profile of home until it ends; its output lines.
    static QStringList runSession(const QStringList &arguments, const QString &home);

    QStringList m_boxTexts;
    QString m_answer;
};

void TestEditorRestore::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
        m_boxTexts << box.text();
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == m_answer)
                return int(box.standardButton(button));
        }
        return int(QMessageBox::Cancel);
    });
}

void TestEditorRestore::init()
{
    QSettings().clear();
    m_boxTexts.clear();
    m_answer.clear();
    QFile::remove(CAutosaver::autosaveFilePath());
}

void TestEditorRestore::burstGivesOneWrite()
{
    CEditor editor;
    const int pages = editor.magazine()->pageCount();
    for (int i = 0; i < 10; ++i)
        editor.execCommand(new AddPageCommand(editor.magazine()));
    QVERIFY(editor.saveWorker());
    CSaveCounter saved(editor.saveWorker()->autosaver());
    QTRY_COMPARE(saved.count(), 1);
    QTest::qWait(300);
    QCOMPARE(saved.count(), 1);
    QVERIFY(editor.project()->testModelFile(CAutosaver::autosaveFilePath()));
    QCOMPARE(pagesInFile(CAutosaver::autosaveFilePath()), pages + 10);

    const QDateTime written = QFileInfo(CAutosaver::autosaveFilePath()).lastModified();
    editor.undoStack()->setIndex(0);
    QVERIFY(editor.undoStack()->isClean());
    QTest::qWait(300);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(QFileInfo(CAutosaver::autosaveFilePath()).lastModified(), written);
}

// While the second write is held between writing and replacing, the file on disk is the first version.
void TestEditorRestore::heldWriteKeepsOldFile()
{
    CEditor editor;
    const int pages = editor.magazine()->pageCount();
    editor.execCommand(new AddPageCommand(editor.magazine()));
    CSaveCounter saved(editor.saveWorker()->autosaver());
    QTRY_COMPARE(saved.count(), 1);

    QSemaphore held;
    QSemaphore release;
    CAutosaver::setBeforeCommitHook([&](const QByteArray &) {
        held.release();
        release.acquire();
    });
    editor.execCommand(new AddPageCommand(editor.magazine()));
    QTRY_VERIFY(held.available() > 0);
    QCOMPARE(pagesInFile(CAutosaver::autosaveFilePath()), pages + 1);
    CAutosaver::setBeforeCommitHook({});
    release.release();
    QTRY_COMPARE(saved.count(), 2);
    QCOMPARE(pagesInFile(CAutosaver::autosaveFilePath()), pages + 2);
}

// The XML of a large project is written in slices; an edit made meanwhile drops that write and the next
// one holds both edits: one write in all, never one of the project as it was in between.
void TestEditorRestore::editDuringWriteStartsAgain()
{
    CEditor editor;
    CBenchProject::build(editor.magazine(), 2000);
    const int pages = editor.magazine()->pageCount();
    editor.execCommand(new AddPageCommand(editor.magazine()));
    CSaveCounter saved(editor.saveWorker()->autosaver());
    QTRY_VERIFY(editor.saveWorker()->isWriting());
    editor.execCommand(new AddPageCommand(editor.magazine()));
    QVERIFY(!editor.saveWorker()->isWriting());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(pagesInFile(CAutosaver::autosaveFilePath()), pages + 2);
    QTest::qWait(300);
    QCOMPARE(saved.count(), 1);
}

void TestEditorRestore::dragWritesWhenItEnds_data()
{
    QTest::addColumn<bool>("savedBefore");
    QTest::newRow("the drag is the first edit") << false;
    QTest::newRow("after an earlier write") << true;
}

// The steps of a drag go through the page-item editor as the view's drag helper sends them; while the
// gesture is open the request waits, several burst intervals long, and the end of the gesture writes
// the moved block.
void TestEditorRestore::dragWritesWhenItEnds()
{
    QFETCH(bool, savedBefore);
    CEditor editor;
    CBase *block = editor.magazine()->createPage()->createChild(CEnums::Block, QStringLiteral("Article"));
    QVERIFY(block);
    const QString path = block->path();
    const double start = qobject_cast<CPageItem *>(block)->x();
    int entries = 0;
    if (savedBefore) {
        editor.execCommand(new AddPageCommand(editor.magazine()));
        CSaveCounter saved(editor.saveWorker()->autosaver());
        QTRY_COMPARE(saved.count(), 1);
        entries = 1;
    }
    CPageItemEditor *geometry = editor.pageItemEditor();
    geometry->setItemPaths({path});
    geometry->relativeMove(0.01, 0);
    QVERIFY(editor.saveWorker());
    CSaveCounter saved(editor.saveWorker()->autosaver());
    for (int step = 0; step < 4; ++step)
        geometry->relativeMove(0.01, 0);
    QTest::qWait(400);
    QCOMPARE(saved.count(), 0);

    geometry->finishGesture();
    QTRY_COMPARE(saved.count(), 1);
    QCOMPARE(editor.undoStack()->count(), entries + 1);
    const double moved = qobject_cast<CPageItem *>(block)->x();
    QVERIFY(moved > start);
    QVERIFY(qAbs(itemXInFile(CAutosaver::autosaveFilePath(), path) - moved) < 1e-6);
}

void TestEditorRestore::restoreQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("restore") << "Restore" << true;
    QTest::newRow("new") << "New" << false;
}

void TestEditorRestore::restoreQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, restored);
    int pages = 0;
    {
        CEditor editor;
        editor.execCommand(new AddPageCommand(editor.magazine()));
        pages = editor.magazine()->pageCount();
        CSaveCounter saved(editor.saveWorker()->autosaver());
        QTRY_COMPARE(saved.count(), 1);
    }
    CProject::instance()->reset();
    CEditor editor;
    editor.show();
    m_answer = answer;
    QVERIFY(editor.tryRestore());
    QTRY_COMPARE(m_boxTexts.size(), 1);
    QCOMPARE(m_boxTexts.first(), QStringLiteral("Your last session closed unexpectedly.\nRestore previous session?"));
    if (restored) {
        QCOMPARE(editor.magazine()->pageCount(), pages);
        QVERIFY(editor.undoStack()->isClean());
        QCOMPARE(editor.windowTitle(), QStringLiteral("Untitled project[*] %1 Kestrova").arg(QChar(0x2013)));
    }
    QVERIFY(QFileInfo::exists(CAutosaver::autosaveFilePath()));
}

void TestEditorRestore::cleanCacheAsksNothing()
{
    CCacheController::cleanupCacheSync();
    CEditor editor;
    QVERIFY(!editor.tryRestore());
    QTest::qWait(50);
    QVERIFY(m_boxTexts.isEmpty());
}

QProcessEnvironment TestEditorRestore::sessionEnvironment(const QString &home)
{
    QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(home);
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    return environment;
}

QStringList TestEditorRestore::runSession(const QStringList &arguments, const QString &home)
{
    QProcess process;
    process.setProcessEnvironment(sessionEnvironment(home));
    process.start(qEnvironmentVariable("KESTROVA_EDITOR_SESSION"), arguments);
    if (!process.waitForFinished(90000))
        process.kill();
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Run 1 opens a copy of the sample, adds a page and is killed once the autosave wrote it ("hold": once
// the next autosave is held before it replaces the file); run 2 starts without a package and answers the
// question; after its normal close, run 3 asks nothing and shows the start dialog.
void TestEditorRestore::killedSessionRestores_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("answer");

    QTest::newRow("restore") << "edit" << "Restore";
    QTest::newRow("new") << "edit" << "New";
    QTest::newRow("killed while writing") << "hold" << "Restore";
}

void TestEditorRestore::killedSessionRestores()
{
    QFETCH(QString, step);
    QFETCH(QString, answer);

    QTemporaryDir home;
    const QString package = home.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    const int pages = sample.pageCount() + 1;

    QProcess first;
    first.setProcessEnvironment(sessionEnvironment(home.path()));
    first.start(qEnvironmentVariable("KESTROVA_EDITOR_SESSION"), {step, package});
    const QString awaited = step == QLatin1String("hold") ? QStringLiteral("held %1").arg(pages + 1)
                                                          : QStringLiteral("saved %1").arg(pages);
    QString output;
    const auto reported = [&] {
        output += QString::fromLocal8Bit(first.readAllStandardOutput());
        return output.contains(awaited);
    };
    QTRY_VERIFY_WITH_TIMEOUT(reported(), 60000);
    first.kill();
    QVERIFY(first.waitForFinished());
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);

    const QStringList second = runSession({QStringLiteral("restore"), answer}, home.path());
    QCOMPARE(second.value(0),
             QStringLiteral("asked Your last session closed unexpectedly. Restore previous session?"));
    const bool restored = answer == QLatin1String("Restore");
    QVERIFY2(second.contains(QStringLiteral("start dialog %1").arg(restored ? 0 : 1)),
             qPrintable(second.join(QLatin1Char('|'))));
    if (restored) {
        QVERIFY(second.contains(QStringLiteral("pages %1").arg(pages)));
        QVERIFY(second.contains(QStringLiteral("title Untitled project[*] %1 Kestrova").arg(QChar(0x2013))));
        QVERIFY(second.contains(QStringLiteral("clean 1")));
        const QStringList third = runSession({QStringLiteral("restore"), answer}, home.path());
        QVERIFY2(!third.value(0).startsWith(QLatin1String("asked")),
                 qPrintable(third.join(QLatin1Char('|'))));
        QVERIFY(third.contains(QStringLiteral("start dialog 1")));
    }
}

// The editor program churns a large project, one page after each autosave, and is killed at a random moment
// of its autosaves, again and again: each time the file left loads, holds the last state written or the one
// being written when the kill came (never one in between), and the restore brings that project back.
void TestEditorRestore::killedDuringAutosaves()
{
    QTemporaryDir home;
    const QString package = home.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    for (int round = 0; round < 6; ++round) {
        QProcess session;
        session.setProcessEnvironment(sessionEnvironment(home.path()));
        session.start(qEnvironmentVariable("KESTROVA_EDITOR_SESSION"), {QStringLiteral("churn"), package});
        // The hashes of the XML of each write in turn, and the writes that replaced the file.
        QByteArrayList writing;
        int saved = 0;
        QString file;
        QString pending;
        const auto readLines = [&] {
            pending += QString::fromLocal8Bit(session.readAllStandardOutput());
            while (pending.contains(QLatin1Char('\n'))) {
                const int end = pending.indexOf(QLatin1Char('\n'));
                const QStringList words = pending.left(end).split(QLatin1Char(' '));
                pending.remove(0, end + 1);
                if (words.value(0) == QLatin1String("writing"))
                    writing.append(words.value(1).toLatin1());
                else if (words.value(0) == QLatin1String("saved"))
                    ++saved;
                else if (words.value(0) == QLatin1String("autosave"))
                    file = words.mid(1).join(QLatin1Char(' '));
            }
            return saved > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(readLines(), 90000);
        // Somewhere in the next write or two: slicing the XML, compressing it, replacing the file.
        QTest::qWait(int(QRandomGenerator::global()->bounded(2500)));
        session.kill();
        QVERIFY(session.waitForFinished());
        readLines();
        QFile written(file);
        QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(file));
        int version = 0;
        const QByteArray xml = CXmlData::generateXmlContentFromFileContent(written.readAll(), &version);
        const QByteArray hash = QCryptographicHash::hash(xml, QCryptographicHash::Sha1).toHex();
        // The last write, or the one before it when the kill came before the last replaced the file.
        const int index = writing.lastIndexOf(hash);
        QVERIFY2(index >= 0 && index >= writing.size() - 2,
                 qPrintable(QStringLiteral("round %1: the file holds write %2 of %3").arg(round).arg(index).arg(
                     writing.size())));
        CProject loaded(nullptr, false);
        QVERIFY(loaded.loadFromFile(file));
        const QStringList restore = runSession({QStringLiteral("restore"), QStringLiteral("Restore")}, home.path());
        QVERIFY2(restore.contains(QStringLiteral("pages %1").arg(loaded.magazine()->pageCount())),
                 qPrintable(restore.join(QLatin1Char('|'))));
    }
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorRestore)
#include "tst_editor_restore.moc"
