// The import in the running editor with the sample (gui, under xvfb-run): File > Import (Ctrl+Shift+O) asks for the file
// through the hook in the resources' components folder; the shipped component lands as the last row under
// the current page of the content tree, and Edit > Undo takes it away. A project opened after an import
// is drawn in its own colours; a file that is no package or component is refused with a box.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "ccontenttreeview.h"
#include "cobjectimportform.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "creadycomponents.h"
#include "utilities/cvariables.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QUndoStack>

class TestObjectImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importComponent();
    void projectAfterImport_data();
    void projectAfterImport();
    void refusedFile_data();
    void refusedFile();

private:
    // Answers the file dialog with the file and imports it as the user does, with Ctrl+Shift+O on the
    // editor's window.
    void importOnKeyboard(const QString &file);
    // The colour the view shows at the middle of the page.
    QColor pageMiddle() const;
    static CObjectImportForm *shownImportWindow();

    CEditorSampleFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestObjectImportWindow::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
}

void TestObjectImportWindow::cleanupTestCase()
{
    CEditorHooks::setFileDialogHook({});
}

void TestObjectImportWindow::importComponent()
{
    const QString components = CAppPaths::resourcesPath() + QStringLiteral("components/");
    const QString component = components + CReadyComponents::componentFileName();
    QVERIFY2(QFile::exists(component), qPrintable(component));
    QStringList asked;
    CEditorHooks::setFileDialogHook(
        [&](CEditorHooks::FileDialogKind kind, const QString &caption, const QString &dir, const QString &filter) {
            asked << QString::number(kind) << caption << dir << filter;
            return component;
        });
    QVERIFY(m_fixture.click(QStringLiteral("Cover")));
    CEditor *editor = m_fixture.editor();
    QTRY_VERIFY(editor->currentPage() && editor->currentPage()->title() == QStringLiteral("Cover"));
    CPage *page = editor->currentPage();
    const int before = page->childCount();
    const QModelIndex pageRow = m_fixture.row(QStringLiteral("Cover"));
    const int rowsBefore = m_fixture.tree()->model()->rowCount(pageRow);
    // The shortcut of File > Import, which the test triggers as the menu does (a display without a window
    // manager gives the window no keyboard activation).
    QCOMPARE(editor->ui()->actionImport->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    editor->ui()->actionImport->trigger();
    QTRY_COMPARE(asked.size(), 4);
    QCOMPARE(asked, (QStringList{QString::number(CEditorHooks::OpenFile), "Import a project...", components,
                                 CVariables::okcAndOkaFileExtension()}));
    QCOMPARE(CVariables::okcAndOkaFileExtension(), QStringLiteral("Kestrova Component (*.okc *.oka *.kestrovax)"));
    QTRY_COMPARE_WITH_TIMEOUT(page->childCount(), before + 1, 20000);
    const QModelIndex row = m_fixture.row(QStringLiteral("Cover"));
    QTRY_COMPARE(m_fixture.tree()->model()->rowCount(row), rowsBefore + 1);
    const QModelIndex last = m_fixture.tree()->model()->index(rowsBefore, 0, row);
    QCOMPARE(last.data().toString(), QStringLiteral("Caption"));
    m_fixture.undo();
    QTRY_COMPARE(page->childCount(), before);
    QCOMPARE(m_fixture.tree()->model()->rowCount(m_fixture.row(QStringLiteral("Cover"))), rowsBefore);
}

void TestObjectImportWindow::importOnKeyboard(const QString &file)
{
    CEditorHooks::setFileDialogHook(
        [file](CEditorHooks::FileDialogKind, const QString &, const QString &, const QString &) { return file; });
    CEditor *editor = m_fixture.editor();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    m_fixture.tree()->setFocus();
    QTest::keyClick(editor->windowHandle(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
}

QColor TestObjectImportWindow::pageMiddle() const
{
    QQuickView *view = CContentController::instance()->view();
    auto *page = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    if (!page)
        return QColor();
    const QPointF middle = page->mapToScene(QPointF(page->width() / 2, page->height() / 2));
    const QImage picture = view->grabWindow();
    return picture.pixelColor((middle * picture.devicePixelRatio()).toPoint());
}

CObjectImportForm *TestObjectImportWindow::shownImportWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<CObjectImportForm *>(widget); form && form->isVisible())
            return form;
    }
    return nullptr;
}

void TestObjectImportWindow::projectAfterImport_data()
{
    QTest::addColumn<bool>("package"); // the sample package through the import window, else the component
    QTest::newRow("component") << false;
    QTest::newRow("package") << true;
}

// The import holds a second project in the editor; a blank project opened after it is drawn in its own
// light colours (a white page), as the inspector and the document say, not in the dark ones the editor's
// look would give that second project.
void TestObjectImportWindow::projectAfterImport()
{
    QFETCH(bool, package);
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    QTRY_COMPARE(pageMiddle(), QColor(Qt::white));
    CEditor *editor = m_fixture.editor();
    if (package) {
        const QString copy = m_folder.filePath(QStringLiteral("sample.oka"));
        QVERIFY(KestrovaTest::runTool({QStringLiteral("sample"), copy}).exitCode == 0);
        importOnKeyboard(copy);
        QTRY_VERIFY(shownImportWindow());
        shownImportWindow()->close();
    } else {
        const int entries = editor->undoStack()->count();
        importOnKeyboard(CAppPaths::resourcesPath() + QStringLiteral("components/")
                         + CReadyComponents::componentFileName());
        QTRY_COMPARE_WITH_TIMEOUT(editor->undoStack()->count(), entries + 1, 20000);
    }
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    QVERIFY(m_fixture.settle());
    CPage *page = CContentController::currentPage();
    QVERIFY(page);
    QCOMPARE(page->style()->pageBackgroundColor(), QStringLiteral("systemBackground"));
    QVERIFY(m_fixture.document().contains("systemBackground"));
    QTRY_COMPARE(pageMiddle(), QColor(Qt::white));
}

void TestObjectImportWindow::refusedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: a picture
    QTest::newRow("picture") << "photo.png" << QByteArray();
    QTest::newRow("text named as a package") << "notes.oka" << QByteArray("not a package");
    QTest::newRow("empty component") << "empty.okc" << QByteArray();
}

// File > Import with a file that is no package or component: a box says so, no import window opens and
// the open project is left as it was.
void TestObjectImportWindow::refusedFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    const QString file = m_folder.filePath(name);
    if (name.endsWith(QLatin1String(".png"))) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(file));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    }
    const QByteArray before = m_fixture.document();
    const int entries = m_fixture.editor()->undoStack()->count();
    m_fixture.clearBoxes();
    importOnKeyboard(file);
    QTRY_COMPARE(m_fixture.boxes().size(), 1);
    QCOMPARE(m_fixture.boxes().constFirst().title, QStringLiteral("Unable to import"));
    QCOMPARE(m_fixture.boxTexts(),
             QStringList{name + QStringLiteral(" cannot be imported.\nIt is no project package or component.")});
    QTest::qWait(300);
    QVERIFY(!shownImportWindow());
    QCOMPARE(m_fixture.editor()->undoStack()->count(), entries);
    QCOMPARE(m_fixture.document(), before);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestObjectImportWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_object_import_window.moc"
