// The scripts editor dialog in the running editor under a display (xvfb-run), with the sample package
// loaded and a project rule "Go to page by number" (1): the actions button opens the dialog, a click on
// the rule shows its page number in a spin box, a typed number becomes one undo step, the run button
// performs the rule on the project and the view turns the page, the Edit menu's Undo restores the number,
// and the table paints its selected row and empty part in its colours.
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cscriptargumenteditor.h"
#include "cscriptseditor.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsmodel.h"
#include "ctableview.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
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

private:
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
