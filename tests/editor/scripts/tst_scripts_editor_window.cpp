// The scripts editor dialog in the running editor under a display (xvfb-run), with the sample package
// loaded and a project rule "Go to page by number" (1): the actions button opens the dialog, a click on
// the rule shows its page number in a spin box, a typed number becomes one undo step, the run button
// performs the rule on the project and the view turns the page, the Edit menu's Undo restores the number,
// and the table paints its selected row and empty part in its colours. On a button's rule to page 2 of a new
// project, clicks and double clicks on the row's cells make no undo step and leave the document as it
// was; with no rule selected the pane names no action, also after another project was opened.
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "cintrospection.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptargumenteditor.h"
#include "cscriptseditor.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsmodel.h"
#include "ctableview.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickView>
#include <QSpinBox>
#include <QUndoStack>

class TestScriptsEditorWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editAndRun();
    void clicksChangeNothing_data();
    void clicksChangeNothing();

private:
    // Clicks (twice: double-clicks) the cell through the window, as the display delivers it.
    void clickCell(CScriptsEditor *editor, int row, int column, bool twice);
    std::unique_ptr<CEditorSampleFixture> m_fixture;
    CEditor *m_editor = nullptr;
};

void TestScriptsEditorWindow::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QLoggingCategory::setFilterRules(QStringLiteral("editor.scripting.*.debug=false"));
    QVERIFY2((m_fixture = std::make_unique<CEditorSampleFixture>())->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    m_editor = m_fixture->editor();
    m_editor->resize(1600, 1000);
    CContentController *controller = CContentController::instance();
    QTRY_VERIFY(controller->view()->rootObject()->property("magazineLoaded").toBool());
    QVERIFY(controller->setCurrentPageNumber(1, true));
    // Opening selects the master page; the rules are read after that.
    QTRY_VERIFY(m_editor->currentBase());
}

void TestScriptsEditorWindow::cleanupTestCase()
{
    m_editor = nullptr;
    m_fixture.reset();
}

void TestScriptsEditorWindow::editAndRun()
{
    CMagazine *magazine = CProject::instance()->magazine();
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, magazine->id()));
    rule.setTarget(CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, magazine->id()));
    rule.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(magazine), QStringLiteral("eventOpenedProject")));
    QVERIFY(rule.setAction(CIntrospection::methodInfo(CIntrospection::objectSpec(magazine),
                                                      QStringLiteral("actionShowObjectByNum"))));
    for (int i = 0; i < rule.argsCount(); ++i)
        rule.setArgument(i, CScriptArgument::createConstArg(i == 0 ? QVariant(1) : QVariant(QString())));
    QVector<CScriptEntry> rules = magazine->scriptAdaptor()->entries();
    rules.append(rule);
    magazine->scriptAdaptor()->setEntries(rules);

    Ui::CEditor *ui = m_editor->ui();
    QTest::mouseClick(ui->buttonOpenActions, Qt::LeftButton);
    auto *editor = ui->frameActionsEditor->findChild<CScriptsEditor *>(QStringLiteral("scriptsEditor"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QVERIFY(!editor->isWindow());
    // All rules, the project's among them.
    if (!ui->checkBoxActionShowAll->isChecked())
        QTest::mouseClick(ui->checkBoxActionShowAll, Qt::LeftButton);

    CScriptsModel *model = editor->model();
    const auto rowOfRule = [model, &rule] {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (*model->entryAt(r) == rule)
                return r;
        }
        return -1;
    };
    int row = -1;
    QTRY_VERIFY((row = rowOfRule()) >= 0);
    CTableView *table = editor->table();
    const QModelIndex cell = editor->filterModel()->mapFromSource(model->index(row, 4));
    table->scrollTo(cell);
    const QRect rect = table->visualRect(cell);
    QVERIFY(rect.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTRY_COMPARE(editor->currentRow(), row);

    auto *first = editor->findChild<QWidget *>(QStringLiteral("dataArguments"))
                      ->findChildren<CScriptArgumentEditor *>(QString(), Qt::FindDirectChildrenOnly)
                      .first();
    QSpinBox *number = nullptr;
    QTRY_VERIFY((number = first->findChild<QSpinBox *>()) && number->isVisible());
    QCOMPARE(number->minimum(), 1);
    QCOMPARE(number->maximum(), 999);
    QCOMPARE(number->value(), 1);

    QUndoStack *stack = m_editor->undoStack();
    const int before = stack->count();
    // Without a window manager the window is made active by hand; then the click gives the box the focus.
    QApplication::setActiveWindow(m_editor);
    QTest::mouseClick(number, Qt::LeftButton);
    if (!number->hasFocus())
        number->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(number->hasFocus());
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("2"));
    QTest::keyClick(number, Qt::Key_Return);
    QTRY_COMPARE(stack->count(), before + 1);
    QCOMPARE(stack->text(stack->count() - 1), QStringLiteral("Update action of the project"));
    QCOMPARE(model->entryAt(editor->currentRow())->argument(0).getConstValue().toInt(), 2);

    CMagazineScriptAdaptor *adaptor = magazine->magazineScriptAdaptor();
    QSignalSpy performed(adaptor, &CMagazineScriptAdaptor::actionShowObjectByNum);
    QTest::mouseClick(ui->buttonActionRun, Qt::LeftButton);
    QTRY_COMPARE(performed.count(), 1);
    QCOMPARE(performed.first().first().toInt(), 2);
    QTRY_COMPARE(CContentController::currentPageNumber(), 2);

    ui->actionUndo->trigger();
    QTRY_COMPARE(magazine->scriptAdaptor()->entries().last().argument(0).getConstValue().toInt(), 1);

    // The selected row in the table's blue, and the room below the rows in its dark grey.
    QTRY_VERIFY((row = rowOfRule()) >= 0);
    const QModelIndex selected = editor->filterModel()->mapFromSource(model->index(row, 1));
    table->selectRow(selected.row());
    QTRY_COMPARE(editor->currentRow(), row);
    const QRect source = table->visualRect(selected);
    const QImage picture = m_editor->grab().toImage();
    const QPoint origin = table->viewport()->mapTo(m_editor, QPoint(0, 0));
    const qreal ratio = picture.devicePixelRatio();
    const auto pixel = [&](const QPoint &point) { return picture.pixelColor(((origin + point) * ratio)); };
    QCOMPARE(pixel(QPoint(source.right() - 3, source.top() + 3)).name(), QStringLiteral("#0381ef"));
    const int lastRow = table->rowViewportPosition(editor->filterModel()->rowCount() - 1)
                        + table->rowHeight(editor->filterModel()->rowCount() - 1);
    QVERIFY(lastRow + 4 < table->viewport()->height());
    QCOMPARE(pixel(QPoint(source.right() - 3, lastRow + 3)).name(), QStringLiteral("#333333"));
}

void TestScriptsEditorWindow::clickCell(CScriptsEditor *editor, int row, int column, bool twice)
{
    CTableView *table = editor->table();
    const QModelIndex cell = editor->filterModel()->mapFromSource(editor->model()->index(row, column));
    table->scrollTo(cell);
    const QPoint at = table->viewport()->mapTo(m_editor, table->visualRect(cell).center());
    QTest::mouseClick(m_editor->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(m_editor->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(300);
    // A menu the cell opened is left with Escape; an editor in the table by a click on the source cell.
    if (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
}

void TestScriptsEditorWindow::clicksChangeNothing_data()
{
    QTest::addColumn<QList<int>>("columns"); // the cells clicked in turn, the source cell after each
    QTest::addColumn<bool>("twice");
    QTest::newRow("clicks on each cell") << QList<int>{1, 2, 3, 4, 5} << false;
    QTest::newRow("double clicks on each cell") << QList<int>{1, 2, 3, 4, 5} << true;
    QTest::newRow("event cell opened and left") << QList<int>{2, 2} << true;
}

// A rule made as a user makes it (On Press's "Select action...", then the project and "Go to page" in its
// cells): choosing the action is one undo step, and the clicks on the row afterwards add none, leave the
// document as it was and the project unmarked. With no rule selected the pane names no action, also after
// another project was opened.
void TestScriptsEditorWindow::clicksChangeNothing()
{
    QFETCH(QList<int>, columns);
    QFETCH(bool, twice);
    QVERIFY2(m_fixture->newBlankProject(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->trigger(QStringLiteral("actionAdd_page")));
    CMagazine *magazine = m_editor->magazine();
    QVERIFY(m_fixture->click(magazine->pageAtAbs(1)->title()));
    QVERIFY(m_fixture->trigger(QStringLiteral("actionButton")));
    CBlock *button = m_editor->currentBlock();
    QVERIFY(button);
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    Ui::CEditor *ui = m_editor->ui();
    if (!ui->buttonOpenActions->isChecked())
        QTest::mouseClick(ui->buttonOpenActions, Qt::LeftButton);
    auto *editor = ui->frameActionsEditor->findChild<CScriptsEditor *>(QStringLiteral("scriptsEditor"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    // The rules of the current object only.
    if (ui->checkBoxActionShowAll->isChecked())
        QTest::mouseClick(ui->checkBoxActionShowAll, Qt::LeftButton);
    QVERIFY(!ui->checkBoxActionShowAll->isChecked());
    auto *more = m_editor->findChild<QAction *>(QStringLiteral("more"));
    QVERIFY(more);
    more->trigger();
    CScriptsModel *model = editor->model();
    QTRY_COMPARE(model->rowCount(), 1);
    clickCell(editor, 0, CScriptsModel::SourceColumn, false);
    QTRY_COMPARE(editor->currentRow(), 0);
    QUndoStack *stack = m_editor->undoStack();
    const int made = stack->count();
    QVERIFY(model->setData(model->index(0, CScriptsModel::TargetColumn), QStringLiteral("Project"), Qt::EditRole));
    QVERIFY(model->setData(model->index(0, CScriptsModel::ActionColumn), QStringLiteral("Go to page"), Qt::EditRole));
    QTest::qWait(300);
    QCOMPARE(stack->count(), made + 2);
    const CScriptEntry rule = *model->entryAt(0);
    QCOMPARE(rule.argument(0), CScriptArgument::createConstArg(magazine->pageAtAbs(1)->id()));
    // Saved, so that the project is titled and unchanged.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rule.oka"));
    CEditorHooks::setFileDialogHook(
        [file](CEditorHooks::FileDialogKind, const QString &, const QString &, const QString &) { return file; });
    ui->actionSaveAs->trigger();
    CEditorHooks::setFileDialogHook({});
    QTRY_VERIFY(QFileInfo::exists(file) && stack->isClean());
    QTRY_VERIFY(!m_editor->isWindowModified());
    const QByteArray before = m_fixture->document();

    for (int column : columns) {
        clickCell(editor, 0, column, twice);
        clickCell(editor, 0, CScriptsModel::SourceColumn, false);
    }
    QTRY_COMPARE(editor->currentRow(), 0);
    QCOMPARE(stack->count(), made + 2);
    QVERIFY(stack->isClean());
    QVERIFY(!m_editor->isWindowModified());
    QCOMPARE(button->scriptAdaptor()->entries(), QVector<CScriptEntry>{rule});
    // The save writes its time once more as it ends.
    QCOMPARE(m_fixture->changesSince(before, {QStringLiteral("savedTime")}), QString());

    // No rule concerns the second page: none is selected, and the pane names no action.
    auto *name = editor->findChild<QLabel *>(QStringLiteral("dataActionName"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Go to page"));
    QVERIFY(m_fixture->click(magazine->pageAtAbs(2)->title()));
    QTRY_COMPARE(editor->currentRow(), -1);
    QCOMPARE(name->text(), QStringLiteral("Select action"));
    QVERIFY(m_fixture->click(button->title()));
    clickCell(editor, 0, CScriptsModel::SourceColumn, false);
    QTRY_COMPARE(name->text(), QStringLiteral("Go to page"));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    QTRY_COMPARE(editor->currentRow(), -1);
    QCOMPARE(name->text(), QStringLiteral("Select action"));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestScriptsEditorWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scripts_editor_window.moc"
