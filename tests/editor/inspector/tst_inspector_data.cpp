// The object inspector's databases page over the editor window (offscreen): deleting a database used by
// blocks in one undo entry, disconnecting a block, the buttons and details of the panel, the SQL designer
// opened from both buttons, and the Parse query dialog answered through the dialog hook.
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "blockdata/cdatabasesmodel.h"
#include "ceditorhooks.h"
#include "cformsqlsettings.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "inspectortestfixture.h"
#include "widgetstestmain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

// The tree and the window are built once and shared by all tests, while init empties the database
// list before each one. The blocks' properties are not reset between tests, so a test sets the
// values it depends on itself or relies on what an earlier one left.
class TestInspectorData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void deleteDatabase();
    void disconnect();
    void buttons();
    void sourceDetails_data();
    void sourceDetails();
    void sqlDesigner();
    void parseQueryDialog();

private:
    static CDatabasesModel *databases() { return InspectorTestFixture::magazine()->databasesModel(); }
    static void addDatabase(const QString &file, const QString &url = QString(), const QString &folder = QString());
    void selectRow(int row);
    QStringList connection(CBlock *block) const;

    InspectorTestFixture m_fixture;
    // The blocks sit in three different places: directly on the first page, inside a group on that
    // page, and on the second page. deleteDatabase uses them to check that blocks are found at
    // every depth and beyond one page.
    CPage *m_first = nullptr;
    CPage *m_second = nullptr;
    CBlock *m_onFirst = nullptr;
    CBlock *m_grouped = nullptr;
    CBlock *m_onSecond = nullptr;
};

void TestInspectorData::initTestCase()
{
    QVERIFY(InspectorTestFixture::startEngine());
    const QList<CPage *> pages = InspectorTestFixture::pages(2);
    m_first = pages.at(0);
    m_second = pages.at(1);
    auto *group = qobject_cast<CBlockGroup *>(m_first->createChild(CEnums::BlockGroup, QString()));
    m_onFirst = qobject_cast<CBlock *>(m_first->createChild(CEnums::Block, QStringLiteral("Table")));
    m_grouped = qobject_cast<CBlock *>(group->createChild(CEnums::Block, QStringLiteral("Table")));
    m_onSecond = qobject_cast<CBlock *>(m_second->createChild(CEnums::Block, QStringLiteral("Table")));
    QVERIFY(m_onFirst && m_grouped && m_onSecond);
    m_fixture.makeWindow();
}

void TestInspectorData::cleanupTestCase()
{
    m_fixture.close();
}

// Runs before each data row of sourceDetails as well, so the first database a test adds is always
// row 0.
void TestInspectorData::init()
{
    databases()->clear();
    m_fixture.select({QString()});
}

void TestInspectorData::cleanup()
{
    // The hook set by parseQueryDialog holds references to that function's local variables.
    // Removing it here, which happens after a failed test too, keeps it from being called once
    // they are gone.
    CEditorHooks::setDialogHook({});
}

// The name is made different from the file name, "shop.sqlite name" for "shop.sqlite", so a check
// that expects the file name cannot pass with the name.
void TestInspectorData::addDatabase(const QString &file, const QString &url, const QString &folder)
{
    CDatabasesModel::DatabaseInfo info;
    info.name = file + QStringLiteral(" name");
    info.fileName = file;
    info.downloadUrl = url;
    info.folderPath = folder;
    databases()->addItem(info);
}

void TestInspectorData::selectRow(int row)
{
    auto *view = m_fixture.widget<QTableView>(QStringLiteral("databasesTableView"));
    view->selectRow(row);
    // selectRow() changes the selection but does not emit clicked(), which normally comes from the
    // mouse, so the signal is sent by hand.
    emit view->clicked(view->model()->index(row, 0));
}

// Takes a snapshot of five properties by index, always in the same order, so that two lists can be
// compared as a whole before and after an undo.
QStringList TestInspectorData::connection(CBlock *block) const
{
    QStringList values;
    for (int index : {52, 61, 63, 66, 68})
        values.append(block->getProperty(index));
    return values;
}

void TestInspectorData::deleteDatabase()
{
    // With two databases, shop.sqlite is row 1, and removing the wrong row would show in the
    // checks.
    addDatabase(QStringLiteral("other.sqlite"));
    addDatabase(QStringLiteral("shop.sqlite"));
    QList<QStringList> before;
    for (CBlock *block : {m_onFirst, m_grouped, m_onSecond}) {
        block->setDatabase(QStringLiteral("shop.sqlite"));
        block->setDataSourceType(CBlock::SqlDataSource);
        block->setDbFieldName(QStringLiteral("title"));
        block->setDbRowId(QStringLiteral("7"));
        block->setDbSelectedRowCount(3);
        before.append(connection(block));
    }
    selectRow(1);
    // Read after the blocks are set up, so that only what the remove button does is counted.
    const int undo = m_fixture.undoIndex();
    m_fixture.widget<QPushButton>(QStringLiteral("databaseRemoveButton"))->click();
    // The model's row and the changes to three blocks have to share one entry, or a single undo
    // would bring back only part of them.
    QCOMPARE(m_fixture.undoIndex() - undo, 1);
    QUndoStack *stack = m_fixture.editor()->undoStack();
    // index() points behind the last command done, so index() - 1 is the deletion.
    QCOMPARE(stack->text(stack->index() - 1), QStringLiteral("Delete database shop.sqlite"));
    QCOMPARE(databases()->rowCount(), 1);
    for (CBlock *block : {m_onFirst, m_grouped, m_onSecond})
        QCOMPARE(block->database(), QString());
    stack->undo();
    QCOMPARE(databases()->rowCount(), 2);
    QVERIFY(databases()->databaseInfoIndex(QStringLiteral("shop.sqlite")) >= 0);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE((QList<QStringList>{connection(m_onFirst), connection(m_grouped), connection(m_onSecond)}), before);
}

// Inside this class the name hides QObject::disconnect, so a call to that one would need its
// qualified name.
void TestInspectorData::disconnect()
{
    // The undo at the end of deleteDatabase has put shop.sqlite back on this block. It is cleared
    // so that the block is connected through the parse query alone.
    m_onSecond->setDatabase(QString());
    m_onSecond->setParseQueryId(QStringLiteral("query-1"));
    m_onSecond->setDbFieldName(QStringLiteral("title"));
    m_fixture.select({m_onSecond->path()});
    const int undo = m_fixture.undoIndex();
    m_fixture.inspector()->on_interactionDisconnectDatabase_clicked();
    // Unlike deleting a database, disconnecting adds five separate entries for one block.
    QCOMPARE(m_fixture.undoIndex() - undo, 5);
    QCOMPARE(m_onSecond->parseQueryId(), QString());
    QCOMPARE(m_onSecond->dbFieldName(), QString());
    QCOMPARE(m_onSecond->database(), QString());
}

void TestInspectorData::buttons()
{
    addDatabase(QStringLiteral("shop.sqlite"));
    auto *add = m_fixture.widget<QPushButton>(QStringLiteral("interactionAddDatabase"));
    auto *open = m_fixture.widget<QPushButton>(QStringLiteral("interactionOpenDatabase"));
    auto *tab = m_fixture.widget<QToolButton>(QStringLiteral("tbDatabases"));
    m_fixture.select({m_first->path()});
    QVERIFY(!add->isEnabled());
    QVERIFY(!open->isEnabled());
    QCOMPARE(tab->text(), QString());
    // The database is set before the block is selected, so it is already there when the selection
    // changes to the block.
    m_onFirst->setDatabase(QStringLiteral("shop.sqlite"));
    m_fixture.select({m_onFirst->path()});
    QVERIFY(add->isEnabled());
    QVERIFY(open->isEnabled());
    QCOMPARE(tab->text(), QStringLiteral("1"));
    // Clears the block again, because its properties outlive the test.
    m_onFirst->setDatabase(QString());
}

void TestInspectorData::sourceDetails_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("address") << "http://127.0.0.1:9/data.csv" << "" << "URL" << "http://127.0.0.1:9/data.csv";
    QTest::newRow("folder") << "" << "/data/pictures" << "Folder" << "/data/pictures";
    QTest::newRow("plain file") << "" << "" << "" << "";
}

void TestInspectorData::sourceDetails()
{
    QFETCH(QString, url);
    QFETCH(QString, folder);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    // The only database in the list, hence row 0 below.
    addDatabase(QStringLiteral("source.sqlite"), url, folder);
    selectRow(0);
    QCOMPARE(m_fixture.widget<QLabel>(QStringLiteral("databaseSourceFile"))->text(), label);
    QCOMPARE(m_fixture.widget<QPlainTextEdit>(QStringLiteral("databaseUrl"))->toPlainText(), shown);
    // isHidden() tells whether the frame itself was hidden, whereas isVisible() would also be
    // false when a parent is not shown. For "plain file" the label is empty and the frame must be
    // hidden; for the other two rows it must not be.
    QCOMPARE(m_fixture.widget<QWidget>(QStringLiteral("frameDatabaseSourceFile"))->isHidden(), label.isEmpty());
}

void TestInspectorData::sqlDesigner()
{
    addDatabase(QStringLiteral("other.sqlite"));
    addDatabase(QStringLiteral("shop.sqlite"));
    m_fixture.select({m_onFirst->path()});
    selectRow(1);
    m_fixture.widget<QPushButton>(QStringLiteral("interactionSqlDesigner"))->click();
    auto *dialog = m_fixture.inspector()->findChild<CFormSqlSettings *>();
    QVERIFY(dialog);
    // From this button the designer opens for the database chosen in the table, without a block
    // and on tab 1, even though a block is selected.
    QCOMPARE(dialog->block(), nullptr);
    QCOMPARE(dialog->selectedDatabase(), QStringLiteral("shop.sqlite"));
    QCOMPARE(dialog->currentTab(), 1);
    dialog->hide();
    m_fixture.widget<QPushButton>(QStringLiteral("interactionOpenDatabase"))->click();
    // The dialog was only hidden, so the second button must reuse it. One child found means that
    // the pointer taken above is still the dialog in use, now with the selected block and on tab
    // 0.
    QCOMPARE(m_fixture.inspector()->findChildren<CFormSqlSettings *>().size(), 1);
    QCOMPARE(dialog->block(), m_onFirst);
    QCOMPARE(dialog->currentTab(), 0);
    dialog->hide();
}

void TestInspectorData::parseQueryDialog()
{
    QStringList titles;
    int answer = QDialog::Rejected;
    // Both variables are captured by reference: changing answer later changes what the next dialog
    // returns, and titles collects one entry for each dialog.
    CEditorHooks::setDialogHook([&titles, &answer](QDialog &dialog) {
        titles.append(dialog.windowTitle());
        return answer;
    });
    auto *create = m_fixture.widget<QPushButton>(QStringLiteral("databaseCreateParseQuery"));
    QUndoStack *stack = m_fixture.editor()->undoStack();
    const int undo = m_fixture.undoIndex();
    create->click();
    // A rejected dialog must leave the undo stack where it was; the accepted one below adds
    // exactly one entry.
    QCOMPARE(m_fixture.undoIndex(), undo);
    answer = QDialog::Accepted;
    create->click();
    QCOMPARE(m_fixture.undoIndex() - undo, 1);
    QCOMPARE(stack->text(stack->index() - 1), QStringLiteral("Create new parse query"));
    // Two titles prove that the rejected click also reached the dialog and did not simply do
    // nothing.
    QCOMPARE(titles, (QStringList{"Create new query", "Create new query"}));
}

KESTROVA_WIDGETS_TEST_MAIN(TestInspectorData)
#include "tst_inspector_data.moc"
