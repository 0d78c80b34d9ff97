// Autosave and restore: a burst of edits gives one write of the autosave file, which is a readable
// project document; undoing back to the saved state writes nothing; a write held before it replaces the
// old file leaves the old file whole; the restore question brings the autosaved project back untitled.
#include "cautosaver.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cproject.h"
#include "csaveworker.h"
#include "cundocommand.h"
#include "widgetstestmain.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSemaphore>
#include <QSettings>
#include <QUndoStack>

namespace {
class AddPageCommand : public CUndoCommand
{
public:
    explicit AddPageCommand(CMagazine *magazine)
        : m_magazine(magazine)
    {
    }
    ~AddPageCommand() override { delete m_page; }

protected:
    void redoImplementation() override
    {
        CPage *page = m_page ? m_page : new CPage(nullptr);
        m_page = nullptr;
        m_magazine->insertChild(page, m_magazine->pageCount());
    }
    void undoImplementation() override
    {
        m_page = static_cast<CPage *>(m_magazine->takeChildAt(m_magazine->pageCount() - 1));
    }

private:
    CMagazine *m_magazine;
    CPage *m_page = nullptr;
};

// The page count of a document file, loaded into a project of its own.
int pagesInFile(const QString &path)
{
    CProject project(nullptr, false);
    if (!project.loadFromFile(path))
        return -1;
    return project.magazine()->pageCount();
}
}

class TestEditorRestore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void burstGivesOneWrite();
    void heldWriteKeepsOldFile();
    void restoreQuestion_data();
    void restoreQuestion();
    void cleanCacheAsksNothing();

private:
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
    QSignalSpy saved(editor.saveWorker()->autosaver(), &CAutosaver::saved);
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
    QSignalSpy saved(editor.saveWorker()->autosaver(), &CAutosaver::saved);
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
        QSignalSpy saved(editor.saveWorker()->autosaver(), &CAutosaver::saved);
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

KESTROVA_WIDGETS_TEST_MAIN(TestEditorRestore)
#include "tst_editor_restore.moc"
