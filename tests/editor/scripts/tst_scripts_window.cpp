// The scripts table in the running editor window under a display (xvfb-run): with two rules on the project
// root, the actions button opens the panel, whose table shows one row per rule with the project as source
// and the rules' targets by title; the pane's Add button adds a rule on the current object (the project)
// as one undo step, which the Edit menu's Undo takes away.
#include "ceditor.h"
#include "ceditorstartup.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptseditor.h"
#include "cscriptsmodel.h"
#include "ctableview.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QUndoStack>

class TestScriptsWindow : public QObject
{
    Q_OBJECT

private slots:
    void tableInEditor();
};

void TestScriptsWindow::tableInEditor()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    CEditorStartup startup;
    QCOMPARE(startup.start(*qApp, {QStringLiteral("Kestrova")}, {}), 0);
    CEditor *window = startup.editor();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->reject();
    }
    QTRY_VERIFY(!QGuiApplication::modalWindow());
    window->showNormal();
    window->resize(1400, 900);

    // The project: no rules but two on its root, one for each of two pages.
    CMagazine *magazine = CProject::instance()->magazine();
    CPage *first = magazine->createPage();
    first->setTitle(QStringLiteral("Welcome"));
    CPage *second = magazine->createPage();
    second->setTitle(QStringLiteral("Gallery page"));
    for (CBase *object : magazine->allItemsVar(CBase::WithPages))
        object->scriptAdaptor()->setEntries({});
    QVector<CScriptEntry> rules;
    for (CPage *page : {first, second}) {
        CScriptEntry rule(CScriptEntry::Connection);
        rule.setSource(CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, magazine->id()));
        rule.setTarget(CScriptObject(CEnums::Page, CEnums::BaseSubObject, page->id()));
        rule.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(magazine),
                                                QStringLiteral("eventOpenedProject")));
        rule.setAction(CIntrospection::methodInfo(CIntrospection::objectSpec(page),
                                                  QStringLiteral("actionShrinkAll")));
        rules.append(rule);
    }
    magazine->scriptAdaptor()->setEntries(rules);

    Ui::CEditor *ui = window->ui();
    QTest::mouseClick(ui->buttonOpenActions, Qt::LeftButton);
    auto *editor = ui->frameActionsEditor->findChild<CScriptsEditor *>(QStringLiteral("scriptsEditor"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QTableView *table = editor->table();
    QTRY_VERIFY(table->isVisible());
    QAbstractItemModel *model = table->model();
    // Adding the pages selected the last one; the table shows the rules of what is current: the project.
    QTest::mouseClick(ui->pushButtonProject, Qt::LeftButton);
    QTRY_COMPARE(window->currentBase(), magazine);
    QTRY_COMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Project"));
    // The second rule repeats the trigger of the first: its source and event cells are blank.
    QCOMPARE(model->index(1, 1).data().toString(), QString());
    QCOMPARE(editor->model()->index(1, 1).data().toString(), QStringLiteral("Project"));
    QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("Welcome"));
    QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("Gallery page"));
    QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("Minimize all"));
    QVERIFY(table->visualRect(model->index(1, 3)).isValid());

    QCOMPARE(window->currentBase(), magazine);
    QTest::mouseClick(ui->buttonActionsAdd, Qt::LeftButton);
    QTRY_COMPARE(model->rowCount(), 3);
    int added = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 2).data().toString() == QLatin1String("<Select event>"))
            added = row;
    }
    QVERIFY(added >= 0);
    QCOMPARE(model->index(added, 1).data().toString(), QStringLiteral("Project"));
    QCOMPARE(model->index(added, 3).data().toString(), QStringLiteral("Project"));
    QCOMPARE(model->index(added, 4).data().toString(), QStringLiteral("<Select action>"));
    QUndoStack *stack = window->undoStack();
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Add action to the project"));
    QCOMPARE(magazine->scriptAdaptor()->entries().size(), 3);
    ui->actionUndo->trigger();
    QTRY_COMPARE(editor->model()->rowCount(), 2);
    QCOMPARE(magazine->scriptAdaptor()->entries(), rules);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestScriptsWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scripts_window.moc"
