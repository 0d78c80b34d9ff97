// The export commands through the window's actions: the proposed and typed target names, the icon
// question, "project.info" as the player and the tool read it, the export form's inputs, the temporary
// package and the unsaved changes afterwards, a cancelled target, the mobile export; the file extensions of
// the block kinds.
#include "addpagecommand.h"
#include "utilities/cappaths.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "utilities/cdatatype.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "cformexport.h"
#include "tree/cmagazine.h"
#include "nestedpagesbox.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {
// Drives a whole CEditor through its export actions, with hooks answering the file dialogs and
// message boxes, then inspects the disk, the CFormExport child and the undo stack. A single sample
// package is made at the start and copied afresh to demo.oka before each test or data row. A test
// opens and changes that copy, sets the target answer and only then triggers the action, because
// the hook reads the answer during the export. An answer left empty counts as a cancelled dialog.
const char *const emptySplash =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=";

// One record per file dialog that the hook intercepts, in the order they were asked.
struct Dialog
{
    CEditorHooks::FileDialogKind kind;
    QString caption;
    QString dir;
};
}

class TestEditorExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportToDesktop_data();
    void exportToDesktop();
    void projectInfo_data();
    void projectInfo();
    void cancelledTargetWritesNothing();
    void mobileAsksNothing();
    void filesType_data();
    void filesType();

private:
    // The sample as demo.oka, opened in the editor and then changed.
    void openChangedDemo(CEditor &editor);
    // Runs the export of the action and waits until the save and the export are over.
    void exportThrough(CEditor &editor, QAction *action);

    // Holds the sample, its working copy and the typed targets; the folder is deleted together
    // with the test object.
    QTemporaryDir m_folder;
    QString m_sample;
    QString m_demo;
    QString m_targetAnswer;
    QList<Dialog> m_dialogs;
    // Texts of the message boxes in order, without the nested-pages warning, so that index 0 is
    // the export's own first box.
    QStringList m_boxes;
};

void TestEditorExport::initTestCase()
{
    // The names decide which store a default QSettings opens, so they are set before init() clears
    // it. The version comes back in projectInfo() as the second field and in the tool's output.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.0101"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_sample = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), m_sample});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    m_demo = m_folder.filePath(QStringLiteral("demo.oka"));
    // A precondition checked once: no resource.exe lies beside the test program, in the folder
    // that the export form gets as its second input.
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/resource.exe")));
}

void TestEditorExport::init()
{
    // Removes remembered answers, so that a question stored away by an earlier test is asked
    // again.
    QSettings().clear();
    m_dialogs.clear();
    m_boxes.clear();
    m_targetAnswer.clear();
    CEditorHooks::setFileDialogHook([this](CEditorHooks::FileDialogKind kind, const QString &caption,
                                           const QString &dir, const QString &) {
        m_dialogs.append({kind, caption, dir});
        // Only a save dialog gets the prepared answer; another kind is treated as cancelled.
        return kind == CEditorHooks::SaveFile ? m_targetAnswer : QString();
    });
    // Every question is answered No; notices are confirmed; the sample's nested-pages warning is not kept.
    CEditorHooks::setMessageBoxHook([this](QMessageBox &box) {
        // Returns before the text is recorded, otherwise this warning would shift the indexes and
        // counts that the tests check. The int casts give both return statements the one type the
        // lambda needs.
        if (KestrovaTest::isNestedPagesBox(box))
            return int(QMessageBox::Ok);
        m_boxes << box.text();
        return int(box.standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
    });
    // QFile::copy does not overwrite, so the copy changed by the previous test has to go first.
    QFile::remove(m_demo);
    QVERIFY(QFile::copy(m_sample, m_demo));
    // A file left from an earlier export would make the cancelled export look as if it had written
    // one.
    QFile::remove(CAppPaths::tempPath() + QStringLiteral("project.info"));
}

void TestEditorExport::cleanup()
{
    // The hooks capture this object, so they are taken away after each test function or row, also
    // after a failed one.
    CEditorHooks::setFileDialogHook({});
    CEditorHooks::setMessageBoxHook({});
}

void TestEditorExport::openChangedDemo(CEditor &editor)
{
    editor.openMagazine(m_demo);
    // Loading goes on after openMagazine returns. An idle cache alone could also be seen before
    // the load has begun, so the page count must show that the sample has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle
                                 && !editor.resetInProgress() && editor.magazine()->pageCount() > 1,
                             30000);
    editor.execCommand(new AddPageCommand(editor.magazine()));
    // The tests later check that the stack is still not clean, which proves something only if it
    // was not clean before the export.
    QVERIFY(!editor.undoStack()->isClean());
}

void TestEditorExport::exportThrough(CEditor &editor, QAction *action)
{
    action->trigger();
    // Once the save has written the package, the export runs to its end in one go from the target question.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialogs.isEmpty(), 30000);
    QCOMPARE(editor.cacheController()->currentOperation(), CCacheController::Idle);
}

void TestEditorExport::exportToDesktop_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("target");
    // The typed "demo" gets ".exe" appended, while "demo.zip" in the Mac row already has its
    // ending and stays as it is.
    QTest::newRow("Windows") << "actionExport_to_windows" << "demo" << "demo.exe" << "demo.exe";
    // The ending is compared with case, so ".EXE" does not count as ".exe" and a second ending is
    // added.
    QTest::newRow("Windows, capitals") << "actionExport_to_windows" << "demo.EXE" << "demo.exe" << "demo.EXE.exe";
    QTest::newRow("Mac") << "actionExport_to_mac" << "demo.zip" << "demo.zip" << "demo.zip";
}

// The form gets its six inputs in order; the temporary package is gone afterwards and the project's own
// changes still show as unsaved.
void TestEditorExport::exportToDesktop()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, proposed);
    QFETCH(QString, target);
    CEditor editor;
    openChangedDemo(editor);
    // The project file's bytes after opening and changing it, but before the export. They must be
    // the same at the end, since the export saves to a temporary package and not to demo.oka.
    const QByteArray before = [this] {
        QFile file(m_demo);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    m_targetAnswer = m_folder.filePath(typed);
    exportThrough(editor, editor.findChild<QAction *>(action));

    QCOMPARE(m_dialogs.size(), 1);
    QCOMPARE(m_dialogs.first().kind, CEditorHooks::SaveFile);
    QCOMPARE(m_dialogs.first().dir, m_folder.filePath(proposed));
    QVERIFY(m_dialogs.first().caption.startsWith(QStringLiteral("Export project to ")));
    // value(0) gives an empty string when no box came up, so the comparison fails cleanly instead
    // of reading past the list.
    QCOMPARE(m_boxes.value(0), QStringLiteral("Do you want to use live update for this project?"));
    const QList<CFormExport *> forms = editor.findChildren<CFormExport *>();
    QCOMPARE(forms.size(), 1);
    const QString temp = CAppPaths::tempPath();
    // In order: the temporary folder, the program's folder, the temporary package, the target with
    // its ending, an empty string and the info file. The order matters because the list is
    // compared as a whole.
    QCOMPARE(forms.first()->inputs(),
             (QStringList{temp, QCoreApplication::applicationDirPath(), CAppPaths::tempDir().filePath("demo.oka"),
                          m_folder.filePath(target), QString(), temp + QStringLiteral("project.info")}));
    QCOMPARE(forms.first()->mediaPluginFolder(), QStringLiteral("mediaservice_wmf"));
    QVERIFY(!forms.first()->isVisible());
    QVERIFY(!QFileInfo::exists(CAppPaths::tempDir().filePath(QStringLiteral("demo.oka"))));
    QVERIFY(!QFileInfo::exists(m_folder.filePath(target)));
    // Saving the temporary package must not mark the stack clean, or the user's change would no
    // longer count as unsaved.
    QVERIFY(!editor.undoStack()->isClean());
    QFile demo(m_demo);
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QCOMPARE(demo.readAll(), before);
}

void TestEditorExport::projectInfo_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("title");
    QTest::newRow("named") << "Harbour tour" << "Harbour tour";
    // An empty project name is replaced by a fixed title, so the title field is not left blank.
    QTest::newRow("unnamed") << "" << "Kestrova Project";
}

// Without live update: the user, the editor's version, two cloud fields, the title, the splash and the
// renderer, encoded so that the player and the tool accept it.
void TestEditorExport::projectInfo()
{
    QFETCH(QString, projectName);
    QFETCH(QString, title);
    CEditor editor;
    openChangedDemo(editor);
    // Set after opening, because loading the package brings in the project's own name.
    editor.magazine()->setProjectName(projectName);
    m_targetAnswer = m_folder.filePath(QStringLiteral("info"));
    exportThrough(editor, editor.ui()->actionExport_to_windows);

    const QString path = CAppPaths::tempPath() + QStringLiteral("project.info");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The text is split at ":" first and the parts are decoded afterwards, so the separators are
    // found in the encoded form.
    const QStringList fields = CContentController::decodeCloudInfo(QString::fromUtf8(file.readAll()).split(':'));
    QCOMPARE(fields.size(), 7);
    QCOMPARE(fields.at(0), QStringLiteral("KestrovaUser"));
    QCOMPARE(fields.at(1), QStringLiteral("2.0.0101"));
    QCOMPARE(fields.at(2), QString());
    // Only required to be filled; its exact value is not pinned.
    QVERIFY(!fields.at(3).isEmpty());
    QCOMPARE(fields.at(4), title);
    QCOMPARE(fields.at(5), QLatin1String(emptySplash));
    QCOMPARE(fields.at(6), QStringLiteral("Wmf"));
    // A second reader of the same file: the separate tool has to accept what the editor wrote, not
    // just the editor's own decoder.
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("identity"), "read", path});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    // The tool reports the splash as a byte count, so the expected number is the size of the
    // constant after Base64 decoding, not the length of its text.
    QCOMPARE(tool.out, QStringLiteral("name: KestrovaUser\nversion: 2.0.0101\ntitle: %1\nsplash: %2 bytes\n")
                           .arg(title)
                           .arg(QByteArray::fromBase64(emptySplash).size()));
}

void TestEditorExport::cancelledTargetWritesNothing()
{
    CEditor editor;
    openChangedDemo(editor);
    // No target answer was set, so the hook returns the empty string that init() left, as a
    // cancelled dialog would.
    exportThrough(editor, editor.ui()->actionExport_to_mac);
    QCOMPARE(m_dialogs.size(), 1);
    QVERIFY(editor.findChildren<CFormExport *>().isEmpty());
    QVERIFY(!QFileInfo::exists(CAppPaths::tempPath() + QStringLiteral("project.info")));
    QVERIFY(!QFileInfo::exists(CAppPaths::tempDir().filePath(QStringLiteral("demo.oka"))));
    QVERIFY(!editor.undoStack()->isClean());
}

void TestEditorExport::mobileAsksNothing()
{
    CEditor editor;
    openChangedDemo(editor);
    editor.ui()->actionExport_to_mobile->trigger();
    // exportThrough() waits for a file dialog, and none comes here, so the single message box
    // shows how far the export has got.
    QTRY_COMPARE_WITH_TIMEOUT(m_boxes.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(editor.cacheController()->currentOperation() == CCacheController::Idle, 30000);
    QVERIFY(m_dialogs.isEmpty());
    QVERIFY(!m_boxes.first().contains(QStringLiteral("live update")));
    QVERIFY(editor.findChildren<CFormExport *>().isEmpty());
    QVERIFY(!QFileInfo::exists(CAppPaths::tempDir().filePath(QStringLiteral("demo.oka"))));
    QVERIFY(!editor.undoStack()->isClean());
}

void TestEditorExport::filesType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("article") << 0 << CDataType::textFileExtensions();
    // The lists are compared in order, so the picture extensions must come before the PDF ones.
    QTest::newRow("gallery") << 1 << CDataType::imageFileExtensions() + CDataType::pdfFileExtensions();
    QTest::newRow("audio") << 2 << CDataType::audioFileExtensions();
    QTest::newRow("video") << 6 << CDataType::videoFileExtensions();
    QTest::newRow("animation") << 7 << CDataType::imageFileExtensions() + CDataType::videoFileExtensions();
    QTest::newRow("PDF") << 9 << QStringList();
    QTest::newRow("diorama") << 10 << CDataType::imageFileExtensions();
}

void TestEditorExport::filesType()
{
    QFETCH(int, kind);
    QFETCH(QStringList, extensions);
    CEditor editor;
    QStringList result;
    // The call goes by name through the meta-object and returns false if no invokable method fits.
    // Within one thread it runs directly, so the result is filled in when it returns.
    QVERIFY(QMetaObject::invokeMethod(&editor, "filesType", Q_RETURN_ARG(QStringList, result), Q_ARG(int, kind)));
    QCOMPARE(result, extensions);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
KESTROVA_WIDGETS_TEST_MAIN(TestEditorExport)
#include "tst_editor_export.moc"
