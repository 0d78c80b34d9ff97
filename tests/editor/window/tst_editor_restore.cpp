// Autosave and restore: a burst of edits gives one write of the autosave file, which is a readable
// project document; undoing back to the saved state writes nothing; a write held before it replaces the
// old file leaves the old file whole; a drag writes nothing until it ends, then its result; the restore question brings the autosaved project back untitled;
// a killed editor program (the small program editorsession) is restored at its next start.
#include "addpagecommand.h"
#include "cautosaver.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csampleproject.h"
#include "csaveworker.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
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
    void dragWritesWhenItEnds_data();
    void dragWritesWhenItEnds();
    void restoreQuestion_data();
    void restoreQuestion();
    void cleanCacheAsksNothing();
    void killedSessionRestores_data();
    void killedSessionRestores();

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
    CAutosaver::setBeforeCommitHook([&]() {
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

KESTROVA_WIDGETS_TEST_MAIN(TestEditorRestore)
#include "tst_editor_restore.moc"
