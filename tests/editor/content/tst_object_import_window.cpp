// The import in the running editor with the sample (gui, under xvfb-run): File > Import (Ctrl+Shift+O) asks for the file
// through the hook in the resources' components folder; the shipped component lands as the last row under
// the current page of the content tree, and Edit > Undo takes it away.
#include "utilities/cappaths.h"
#include "ccontenttreeview.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "tree/cpage.h"
#include "creadycomponents.h"
#include "utilities/cvariables.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QFile>

class TestObjectImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importComponent();

private:
    CEditorSampleFixture m_fixture;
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

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestObjectImportWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_object_import_window.moc"
