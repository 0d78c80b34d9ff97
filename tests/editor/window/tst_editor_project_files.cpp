// The project files without a main window: the recent list and its menu entries, the caption, the save
// and close questions, the refusal of a name that is no package, a project saved into a package and read
// back through a real cache controller with what follows the save (nothing, closing) or a failed save, the
// application information file, the update reply and the restore check.
#include "stubeditorhost.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditorhooks.h"
#include "utilities/cappaths.h"
#include "ceditorprojectfiles.h"
#include "csignalrecorder.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "utilities/cvariables.h"
#include "widgetstestmain.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoCommand>

namespace {
// Gives the project files a document and a cache controller of their own on top of the stub host,
// so a test can save and open without an editor window. The tests hand over host.stack separately:
// pushing a command on it is how they make the project changed, and its clean state is how they
// see a save.
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    CCacheController cache;
    // The overrides are const but hand out pointers that allow changes, hence the casts. They are
    // well defined as long as the Host itself is not declared const.
    CProject *project() const override { return const_cast<CProject *>(&doc); }
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
    CCacheController *cacheController() const override { return const_cast<CCacheController *>(&cache); }
};

// Every message box is answered with answer and its text kept.
struct Boxes
{
    explicit Boxes(int answer = QMessageBox::Ok)
    {
        // The hook captures this, so a Boxes must stay where it was built; a copy would not
        // receive the texts.
        CEditorHooks::setMessageBoxHook([this, answer](QMessageBox &box) {
            texts.append(box.text());
            return answer;
        });
    }
    // The hook is static and would outlive the object it points to. Clearing it in the destructor
    // also covers a failed QCOMPARE, which returns from the test early.
    ~Boxes() { CEditorHooks::setMessageBoxHook({}); }
    QStringList texts;
};

// Only builds the path; no file is created. The extension matters because prepareOpen() refuses a
// name without it.
QString package(const QTemporaryDir &dir, const QString &name)
{
    return dir.filePath(name + CVariables::cacheFileExtension());
}

// The signals a save is judged by, in one record so that their order can be compared too. A signal
// missing from this list is not recorded, so a test that expects its absence would pass without
// proving anything.
const QStringList saveSignals = {QStringLiteral("aboutToSave"), QStringLiteral("previewImageWanted"),
                                 QStringLiteral("packageWritten"), QStringLiteral("saveDropped"),
                                 QStringLiteral("closeRequested")};
}

class TestEditorProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row.
    void init();
    void recentList();
    void caption_data();
    void caption();
    void openRefusesOtherFiles();
    void questions_data();
    void questions();
    void saveAndOpen_data();
    void saveAndOpen();
    void failedSaveKeepsChanges();
    void projectInfo();
    void updateReply_data();
    void updateReply();
    void restoreNeedsDirtyCache();
};

void TestEditorProjectFiles::init()
{
    // The recent list and the skipped version are kept in QSettings, so without this a test would
    // start with the entries of the one before.
    QSettings().clear();
}

void TestEditorProjectFiles::recentList()
{
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    QSignalSpy changed(&files, &CEditorProjectFiles::recentFilesChanged);
    // Adds f0 to f31, two more than the list holds. The newest goes to the front and the oldest
    // fall off the end: f31 is first, f0 and f1 are gone, and f2 is last.
    for (int i = 0; i < 32; ++i)
        files.addRecentFile(QStringLiteral("/p/f%1.oka").arg(i));
    QCOMPARE(CEditorProjectFiles::recentFiles().size(), 30);
    QCOMPARE(CEditorProjectFiles::recentFiles().first(), QStringLiteral("/p/f31.oka"));
    QCOMPARE(CEditorProjectFiles::recentFiles().last(), QStringLiteral("/p/f2.oka"));
    // Adding a path that is already listed moves it to the front instead of listing it twice, so
    // the size stays at 30.
    files.addRecentFile(QStringLiteral("/p/f10.oka"));
    const QStringList list = CEditorProjectFiles::recentFiles();
    QCOMPARE(list.first(), QStringLiteral("/p/f10.oka"));
    QCOMPARE(list.count(QStringLiteral("/p/f10.oka")), 1);
    QCOMPARE(list.size(), 30);
    files.removeRecentFile(QStringLiteral("/p/f10.oka"));
    QVERIFY(!CEditorProjectFiles::recentFiles().contains(QStringLiteral("/p/f10.oka")));
    // One signal for each change: 32 additions, the repeated f10 and the removal make 34.
    QCOMPARE(changed.count(), 34);
    // The menu shows the first entries, numbered, by file name.
    const QVector<CEditorProjectFiles::RecentEntry> entries = CEditorProjectFiles::recentMenuEntries(5);
    // With f10 removed the list starts f31, f30, f29, f28, f27, so the fifth entry is f27. The &
    // before the number makes the digit the menu's shortcut key.
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries.first().text, QStringLiteral("&1 f31.oka"));
    QCOMPARE(entries.first().path, QStringLiteral("/p/f31.oka"));
    QCOMPARE(entries.last().text, QStringLiteral("&5 f27.oka"));
    QVERIFY(CEditorProjectFiles::recentMenuEntries(0).isEmpty());
    // There are two actions for 29 entries: the number of actions limits what is shown. Each
    // action keeps the full path in its data, because its text has only the file name.
    QAction first, second, separator;
    CEditorProjectFiles::showRecentEntries({&first, &second}, &separator);
    QCOMPARE(second.text(), QStringLiteral("&2 f30.oka"));
    QCOMPARE(second.data().toString(), QStringLiteral("/p/f30.oka"));
    QVERIFY(first.isVisible() && second.isVisible() && separator.isVisible());
    // Removing the key empties the list behind the static functions, which read the settings anew.
    // Actions left without an entry must be hidden along with the separator, or the menu would
    // keep offering the old files.
    QSettings().remove(QStringLiteral("recentFileList"));
    CEditorProjectFiles::showRecentEntries({&first, &second}, &separator);
    QVERIFY(!first.isVisible() && !second.isVisible() && !separator.isVisible());
}

void TestEditorProjectFiles::questions_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("discard");
    QTest::addColumn<bool>("close");
    const int cancel = QMessageBox::Cancel;
    const int save = QMessageBox::Save;
    // Here cancel would be the answer if a box came up; the row passes only because no question is
    // asked, for discarding or for closing.
    QTest::newRow("unchanged: nothing asked") << false << false << cancel << true << true;
    QTest::newRow("untitled: closing asks") << false << true << cancel << true << false;
    QTest::newRow("changed, Cancel") << true << false << cancel << false << false;
    QTest::newRow("changed, No") << true << false << int(QMessageBox::Discard) << true << true;
    QTest::newRow("changed, Yes, save-as cancelled") << true << false << save << false << false;
    // Closing goes ahead although the save-as was cancelled, since an unchanged project has
    // nothing to lose. The changed row above has the same answer and must stay open.
    QTest::newRow("untitled unchanged, Yes, save-as cancelled") << false << true << save << true << true;
}

// Another project or closing the window never drops a change the user did not give up: Cancel and a
// cancelled save keep it; only a project without changes closes after a cancelled save-as.
void TestEditorProjectFiles::questions()
{
    QFETCH(bool, changed);
    QFETCH(bool, untitled);
    QFETCH(int, answer);
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    if (changed)
        host.stack.push(new QUndoCommand(QStringLiteral("edit")));
    // An empty file name stands for a cancelled dialog. The project has no path here, so answering
    // Save leads to this dialog.
    CEditorHooks::setFileDialogHook([](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                       const QString &) { return QString(); });
    Boxes boxes(answer);
    QTEST(files.mayDiscardChanges(), "discard");
    QCOMPARE(boxes.texts.size(), changed ? 1 : 0);
    // closeAsks() only tells whether mayClose() would ask; it shows no box itself, which the total
    // below confirms.
    QCOMPARE(files.closeAsks(untitled), changed || untitled);
    QTEST(files.mayClose(untitled), "close");
    // The total covers both calls. A changed project is asked about twice, once for discarding and
    // once for closing; an untitled unchanged one only for closing, so the count goes from 0 to 1.
    QCOMPARE(boxes.texts.size(), (changed ? 1 : 0) + (changed || untitled ? 1 : 0));
    CEditorHooks::setFileDialogHook({});
}

void TestEditorProjectFiles::caption_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("setsModified");
    QTest::addColumn<bool>("modified");
    // The expected titles end in an en dash and the application name. The [*] before it is Qt's
    // placeholder, shown as an asterisk while the window is marked modified.
    const QString app = QStringLiteral(" \u2013 ") + QCoreApplication::applicationName();
    // A project without a path counts as modified even with a clean undo stack.
    QTest::newRow("untitled") << QString() << QString() << false << "Untitled project[*]" + app << true
                              << true;
    QTest::newRow("saved") << "/p/a.oka" << QString() << false << "/p/a.oka[*]" + app << true << false;
    QTest::newRow("changed") << "/p/a.oka" << QString() << true << "/p/a.oka[*]" + app << true << true;
    // The title has no [*] and setsModified is false, so modified says nothing about the project
    // here: the stack holds an edit, yet the value is false.
    QTest::newRow("custom caption keeps the mark") << "/p/a.oka"
                                                   << "Preview" << true << "Preview" + app << false << false;
}

void TestEditorProjectFiles::caption()
{
    QFETCH(QString, path);
    QFETCH(QString, custom);
    QFETCH(bool, changed);
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    files.setFilePath(path);
    files.setCustomCaption(custom);
    if (changed)
        host.stack.push(new QUndoCommand(QStringLiteral("edit")));
    const CEditorProjectFiles::Caption caption = files.caption();
    QTEST(caption.title, "title");
    QTEST(caption.setsModified, "setsModified");
    QTEST(caption.modified, "modified");
}

void TestEditorProjectFiles::openRefusesOtherFiles()
{
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    files.setFilePath(QStringLiteral("/p/kept.oka"));
    Boxes boxes;
    // A refusal has to leave no trace: the old path stays, and neither a follow-up nor a version
    // check is left waiting that would later act on the refused file.
    QVERIFY(!files.prepareOpen(QStringLiteral("/p/notes.txt")));
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(files.filePath(), QStringLiteral("/p/kept.oka"));
    QCOMPARE(files.takeCleanupFollowUp(), CEditorProjectFiles::NoCleanupFollowUp);
    QVERIFY(!files.versionCheckPending());

    // The name alone decides, as the test creates no such file. Backslashes are turned into
    // forward slashes before the path is kept.
    QVERIFY(files.prepareOpen(QStringLiteral("C:\\p\\other") + CVariables::cacheFileExtension()));
    QCOMPARE(files.filePath(), QStringLiteral("C:/p/other") + CVariables::cacheFileExtension());
    QVERIFY(files.versionCheckPending());
    QCOMPARE(files.takeCleanupFollowUp(), CEditorProjectFiles::OpenProject);
    // Taking the follow-up also clears it, so one cleanup cannot open the project twice.
    QCOMPARE(files.takeCleanupFollowUp(), CEditorProjectFiles::NoCleanupFollowUp);
}

void TestEditorProjectFiles::saveAndOpen_data()
{
    QTest::addColumn<int>("followUp");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("nothing waits") << int(CEditorProjectFiles::NoFollowUp)
                                   << QStringList{"aboutToSave()", "previewImageWanted()",
                                                  "packageWritten()"};
    // closeRequested() has to come after packageWritten(); the other way round the window could go
    // while the package is still being written.
    QTest::newRow("the window closes after it")
        << int(CEditorProjectFiles::CloseAfterSave)
        << QStringList{"aboutToSave()", "previewImageWanted()", "packageWritten()", "closeRequested()"};
}

void TestEditorProjectFiles::saveAndOpen()
{
    QFETCH(int, followUp);
    QTemporaryDir dir;
    Host host;
    host.magazine()->setProjectName(QStringLiteral("Saved here"));
    CEditorProjectFiles files(&host, &host.stack);
    const QString path = package(dir, QStringLiteral("saved"));
    files.setFilePath(path);
    files.setSaveFollowUp(CEditorProjectFiles::SaveFollowUp(followUp));
    host.stack.push(new QUndoCommand(QStringLiteral("edit")));
    CSignalRecorder recorder;
    // Watching starts before save(), as aboutToSave() would otherwise be missed.
    recorder.watch(&files, saveSignals);
    QVERIFY(files.save());
    QVERIFY(host.stack.isClean());
    // Waits in the event loop for the end of the write. Nothing waits for closeRequested()
    // separately, so it must be in the record by the time this wait ends.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.records().contains(QStringLiteral("packageWritten()")), 30000);
    QTEST(recorder.records(), "expected");
    QCOMPARE(host.magazine()->savedFormat(), QCoreApplication::applicationVersion());
    QVERIFY(QFileInfo(path).size() > 0);

    // Read back: the package's document is in the cache and the version check is armed by the opening.
    Host reader;
    CEditorProjectFiles opened(&reader, &reader.stack);
    QSignalSpy loaded(&opened, &CEditorProjectFiles::loaded);
    QSignalSpy failed(&opened, &CEditorProjectFiles::loadFailed);
    QVERIFY(opened.prepareOpen(path));
    // Uses the path prepareOpen() has kept, not the one passed in, as the two can differ in their
    // slashes.
    opened.loadPackage(opened.filePath());
    // Waits for either outcome, so a failed load ends the wait at once instead of running into the
    // timeout; the next line tells which one it was.
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count() + failed.count(), 1, 30000);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), false);
    CProject read(nullptr, true);
    // Reads the document from the cache folder into a third project, since it is the unpacked file
    // that is checked here and not the project of reader.
    QVERIFY(read.loadFromFile(CAppPaths::cachePath() + CVariables::magazineFilename()));
    QCOMPARE(read.magazine()->projectName(), QStringLiteral("Saved here"));
}

// A package that cannot be written leaves the project changed and drops the window's closing.
void TestEditorProjectFiles::failedSaveKeepsChanges()
{
    QTemporaryDir dir;
    // A plain file takes the place of the folder in the path "file/inside", so the package cannot
    // be created there whatever rights the test runs with.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    files.setFilePath(dir.filePath(QStringLiteral("file/inside")) + CVariables::cacheFileExtension());
    files.setSaveFollowUp(CEditorProjectFiles::CloseAfterSave);
    host.stack.push(new QUndoCommand(QStringLiteral("edit")));
    Boxes boxes;
    CSignalRecorder recorder;
    recorder.watch(&files, saveSignals);
    files.save();
    // The failure is awaited through its signal; the return value of save() is not what this test
    // relies on.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.records().contains(QStringLiteral("saveDropped()")), 30000);
    QVERIFY(!recorder.records().contains(QStringLiteral("closeRequested()")));
    QVERIFY(!recorder.records().contains(QStringLiteral("packageWritten()")));
    // After a successful save the stack is clean, so a failed one must leave it unclean, or
    // closing would drop the edit without a question.
    QVERIFY(!host.stack.isClean());
    // A follow-up that stayed set would close the window after the next successful save.
    QCOMPARE(files.saveFollowUp(), CEditorProjectFiles::NoFollowUp);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QStringLiteral("inside")), qPrintable(boxes.texts.first()));
}

// Without cloud details the file carries the editor's own values, the project's name, the empty splash and
// the video back-end, encoded as the player reads them.
void TestEditorProjectFiles::projectInfo()
{
    QTemporaryDir dir;
    Host host;
    host.magazine()->setProjectName(QStringLiteral("Atlas"));
    CEditorProjectFiles files(&host, &host.stack);
    // The folder is passed with its trailing slash, and the five empty strings stand for the
    // missing cloud details.
    files.writeProjectInfo(dir.path() + QLatin1Char('/'),
                           QStringList{QString(), QString(), QString(), QString(), QString()});
    QFile file(dir.filePath(QStringLiteral("project.info")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The entries are encoded one by one and joined with colons, so the text is split first and
    // decoded afterwards.
    const QStringList entries =
        CContentController::decodeCloudInfo(QString::fromUtf8(file.readAll()).split(QLatin1Char(':')));
    QCOMPARE(entries.size(), 7);
    QCOMPARE(entries.at(0), QStringLiteral("KestrovaUser"));
    QCOMPARE(entries.at(1), QCoreApplication::applicationVersion());
    QCOMPARE(entries.at(4), QStringLiteral("Atlas"));
    // Even without a splash the entry holds some text.
    QVERIFY(!entries.at(5).isEmpty());
    QCOMPARE(entries.at(6), host.magazine()->videoRenderer());
}

void TestEditorProjectFiles::updateReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("skipped");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("samplesAnnounced");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("skippedAfter");
    // Two fields where the other rows have three: the whole reply is ignored, so not even the
    // samples are announced.
    QTest::newRow("too short") << "99.0;1" << QString() << int(QMessageBox::Yes) << false << 0 << QString();
    // Skipping a version silences only the question; the samples are announced all the same.
    QTest::newRow("newer editor, skipped") << "99.0;1;1" << "99.0" << int(QMessageBox::Yes) << true << 0
                                           << "99.0";
    // Discard is the answer that stores the offered version, here 99.0, as the one to skip.
    QTest::newRow("newer editor, skip it")
        << "99.0;1;1" << QString() << int(QMessageBox::Discard) << true << 1 << "99.0";
    QTest::newRow("the editor's own version")
        << QCoreApplication::applicationVersion() + QStringLiteral(";1;1") << QString()
        << int(QMessageBox::Yes) << true << 0 << QString();
}

void TestEditorProjectFiles::updateReply()
{
    QFETCH(QString, reply);
    QFETCH(QString, skipped);
    QFETCH(int, answer);
    // An empty column leaves the key unset, which reads back as an empty string at the end of the
    // test.
    if (!skipped.isEmpty())
        QSettings().setValue(QStringLiteral("skipVersion"), skipped);
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    QSignalSpy samples(&files, &CEditorProjectFiles::samplesListChanged);
    Boxes boxes(answer);
    files.handleUpdateInfo(reply);
    QTEST(!samples.isEmpty(), "samplesAnnounced");
    QTEST(int(boxes.texts.size()), "questions");
    QTEST(QSettings().value(QStringLiteral("skipVersion")).toString(), "skippedAfter");
}

void TestEditorProjectFiles::restoreNeedsDirtyCache()
{
    // Other tests in this program leave files in the cache, so it is emptied first, with the
    // synchronous call so that it is done before canRestore() looks.
    CCacheController::cleanupCacheSync();
    Host host;
    CEditorProjectFiles files(&host, &host.stack);
    QVERIFY(!files.canRestore());
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorProjectFiles)
#include "tst_editor_project_files.moc"
