// The SQL designer without a display: the data tab over a database's table, its cell and row edits as
// undo entries (values reach SQLite only bound), the tab rules, and the connection tab of a table block
// with the data roles of its layout.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "cdatadialoghost.h"
#include "cformsqlsettings.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "csqlactionsprocessor.h"
#include "csqldatamodel.h"
#include "kinds/table/ctabledelegate.h"
#include "widgetstestmain.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>

namespace {
using DataDialogTest::child;
using DataDialogTest::sqlite;
// A database file in the databases folder: table "data" (oka_id, name, value) of rows named n0, n1, ...
void makeDatabase(const QString &fileName, int rows)
{
    const QString path = CAppPaths::databasesPath() + fileName;
    // A file left by an earlier run would make CREATE TABLE fail, since the table would already
    // exist.
    QFile::remove(path);
    {
        // The inner block ends the life of the connection object and the query before
        // removeDatabase(), which must not be called while either is in use. The name "setup"
        // keeps it apart from the default connection.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE data(oka_id integer NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                          "name text, value text)")));
        // The recursion begins at 0 and adds one while x is below rows - 1: for 12 rows that gives
        // n0 to n11, with oka_id 1 to 12. So the row named n2 has oka_id 3. One row is made at
        // least, even for a count of 0.
        QVERIFY(query.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c "
                                          "WHERE x < %1) INSERT INTO data(name, value) SELECT 'n' || x, x FROM c;")
                               .arg(rows - 1)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    CSqlActionsProcessor::DatabaseInfo info;
    info.name = fileName.section(QLatin1Char('.'), 0, 0);
    info.fileName = fileName;
    CSqlActionsProcessor::instance()->registerDatabase(info, nullptr);
}

CBlock *tableBlock(CEnums::LayoutStyle layout, const QString &fieldNames)
{
    CPage *page = CProject::instance()->magazine()->createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Table")));
    qobject_cast<CTableDelegate *>(block->delegate())->setTableLayoutType(layout);
    block->setDbFieldName(fieldNames);
    return block;
}
}

class TestPublishingSql : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dataTab();
    void cellEdit_data();
    void cellEdit();
    void rowEdits();
    void connectionTab();
    void tableLayoutRows();

private:
    // Replaced before every test, so each one counts its undo entries from an empty stack.
    std::unique_ptr<CDataDialogHost> m_host;
};

void TestPublishingSql::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    CAppPaths::setIsEditor(true);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    // A failure in initTestCase() stops the whole run, so without the program on the search path
    // no test is started.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(), "the sqlite3 program");
}

void TestPublishingSql::init()
{
    // Assigning the new host alone would construct it first and destroy the old one afterwards, so
    // the old host's unregistering would come last.
    m_host.reset(); // the old host unregisters itself
    m_host = std::make_unique<CDataDialogHost>();
    CProject::instance()->magazine()->clear();
}

// A selected database disables tab 0 and fills tab 1; a tab that does not exist is not selected.
void TestPublishingSql::dataTab()
{
    makeDatabase(QStringLiteral("x.sqlite"), 12);
    CFormSqlSettings dialog;
    dialog.setBlock(nullptr);
    dialog.setSelectedDatabase(QStringLiteral("x.sqlite"));
    dialog.setCurrentTab(1);
    QCOMPARE(dialog.selectedDatabase(), QStringLiteral("x.sqlite"));
    // Widgets are looked up by object name, so a renamed widget yields a null pointer here and not
    // a build error.
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("tabConnection"))->isEnabled());
    QVERIFY(dialog.dataModel());
    QCOMPARE(dialog.dataModel()->rowCount(), 12);
    // Rows count from 0 and the columns are oka_id, name and value, so row 3, column 1 is n3.
    QCOMPARE(dialog.dataModel()->index(3, 1).data().toString(), QStringLiteral("n3"));
    dialog.setCurrentTab(5);
    QCOMPARE(dialog.currentTab(), 1);
    dialog.setCurrentTab(-1);
    QCOMPARE(dialog.currentTab(), 1);
    // The row id is not editable; a name reaching outside the databases folder opens nothing.
    QVERIFY(!(dialog.dataModel()->flags(dialog.dataModel()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(dialog.dataModel()->flags(dialog.dataModel()->index(0, 1)) & Qt::ItemIsEditable);
    dialog.setSelectedDatabase(QStringLiteral("../x.sqlite"));
    QVERIFY(!dialog.dataModel()->isOpen());
    // On a closed model addRow() returns false and leaves the undo stack empty.
    QVERIFY(!dialog.dataModel()->addRow());
    QCOMPARE(m_host->stack.count(), 0);
}

void TestPublishingSql::cellEdit_data()
{
    QTest::addColumn<QString>("typed");
    // Pasted into the text of a statement, this would end the string literal and drop the table;
    // bound, it is plain text.
    QTest::newRow("statement") << QStringLiteral("'); DROP TABLE data; --");
    QTest::newRow("quotes") << QStringLiteral("a \"b\" 'c' %d ?");
}

// The typed text reaches the file exactly, as a bound value; undo writes the old value back.
void TestPublishingSql::cellEdit()
{
    QFETCH(QString, typed);
    // A file of its own per row: the connections of a removed file would keep reading the old one.
    const QString file = QStringLiteral("cells_%1.sqlite").arg(QLatin1String(QTest::currentDataTag()));
    makeDatabase(file, 5);
    CFormSqlSettings dialog;
    dialog.setSelectedDatabase(file);
    CSqlDataModel *model = dialog.dataModel();
    // Row 2 is the row with oka_id 3, whose name is n2; the file is asked by id and the model by
    // index.
    QVERIFY(model->setData(model->index(2, 1), typed));
    QCOMPARE(m_host->entryTexts(), QStringList{QStringLiteral("Change table data value.")});
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name FROM data WHERE oka_id = 3")),
             typed);
    QCOMPARE(sqlite(file, QStringLiteral("SELECT count(*) FROM data")),
             QStringLiteral("5"));
    QCOMPARE(model->index(2, 1).data().toString(), typed);
    m_host->stack.undo();
    QCOMPARE(sqlite(file, QStringLiteral("SELECT name FROM data WHERE oka_id = 3")),
             QStringLiteral("n2"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("n2"));
    // The same value again and the row id push nothing.
    QVERIFY(!model->setData(model->index(2, 1), QStringLiteral("n2")));
    QVERIFY(!model->setData(model->index(2, 0), 99));
    // An undone entry stays in the stack, which is why the count is 1 and not 0.
    QCOMPARE(m_host->stack.count(), 1);
}

void TestPublishingSql::rowEdits()
{
    makeDatabase(QStringLiteral("rows.sqlite"), 600);
    CFormSqlSettings dialog;
    dialog.setSelectedDatabase(QStringLiteral("rows.sqlite"));
    dialog.setCurrentTab(1);
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("dataView"));
    CSqlDataModel *model = dialog.dataModel();
    // The model has to report all 600 rows at once, since row 400 is addressed next without any
    // scrolling.
    QCOMPARE(model->rowCount(), 600);
    // The delete button works on the view's current row, so the row is made current first.
    view->setCurrentIndex(model->index(400, 1));
    dialog.findChild<QPushButton *>(QStringLiteral("deleteRowButton"))->click();
    QCOMPARE(m_host->entryTexts(), QStringList{QStringLiteral("Delete row")});
    QCOMPARE(sqlite(QStringLiteral("rows.sqlite"), QStringLiteral("SELECT count(*) FROM data WHERE name = 'n400'")),
             QStringLiteral("0"));
    QCOMPARE(model->rowCount(), 599);
    // The rows below the deleted one move up, so index 400 now holds n401.
    QCOMPARE(model->index(400, 1).data().toString(), QStringLiteral("n401"));
    dialog.findChild<QPushButton *>(QStringLiteral("addRowButton"))->click();
    QCOMPARE(m_host->entryTexts(), (QStringList{QStringLiteral("Delete row"), QStringLiteral("Insert row")}));
    QCOMPARE(model->rowCount(), 600);
    QCOMPARE(sqlite(QStringLiteral("rows.sqlite"), QStringLiteral("SELECT count(*) FROM data")),
             QStringLiteral("600"));
    // The first undo takes the inserted row away, 600 to 599, and the second brings n400 back, 599
    // to 600.
    m_host->stack.undo();
    m_host->stack.undo();
    QCOMPARE(model->rowCount(), 600);
    QCOMPARE(sqlite(QStringLiteral("rows.sqlite"), QStringLiteral("SELECT count(*) FROM data WHERE name = 'n400'")),
             QStringLiteral("1"));
}

// A chat layout lists its seven roles; the choices are the table's columns; a stored name that is no
// column stays unassigned; OK is one entry with the chosen names.
void TestPublishingSql::connectionTab()
{
    makeDatabase(QStringLiteral("other.sqlite"), 2);
    makeDatabase(QStringLiteral("chat.sqlite"), 3);
    // The stored names belong to the roles by position: name goes to Message and nosuch to Date.
    CBlock *block = tableBlock(CEnums::Chat, QStringLiteral("name,nosuch"));
    block->setDatabase(QStringLiteral("chat.sqlite"));
    CFormSqlSettings dialog;
    dialog.setBlock(block);
    dialog.setCurrentTab(0);
    QCOMPARE(dialog.block(), block);
    QCOMPARE(dialog.currentTab(), 0);
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("tabConnection"))->isEnabled());
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("databaseCombo"))->currentData().toString(),
             QStringLiteral("chat.sqlite"));
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("fieldsTable"));
    QStringList roles;
    for (int row = 0; row < table->rowCount(); ++row)
        roles.append(table->item(row, 0)->text());
    QCOMPARE(roles, (QStringList{"Message", "Date", "User name", "User id", "User photo", "Media url",
                                 "Media thumb url"}));
    auto *box = qobject_cast<QComboBox *>(table->cellWidget(2, 1));
    QStringList choices;
    // Starts at 1 because the entry at index 0 is not a column. The row id oka_id is not among the
    // choices either.
    for (int i = 1; i < box->count(); ++i)
        choices.append(box->itemData(i).toString());
    QCOMPARE(choices, (QStringList{"name", "value"}));
    QCOMPARE(dialog.assignedFields(), (QStringList{"name", "", "", "", "", "", ""}));
    box->setCurrentIndex(box->findData(QStringLiteral("value")));
    dialog.accept();
    QCOMPARE(m_host->stack.count(), 1);
    // The entry groups three child commands, so the single undo below takes them back together.
    QCOMPARE(m_host->stack.command(0)->childCount(), 3);
    QCOMPARE(block->database(), QStringLiteral("chat.sqlite"));
    QCOMPARE(block->dataSourceType(), CBlock::SqlDataSource);
    // Seven roles give six commas; a role without a column keeps its empty place, so that the
    // positions still match.
    QCOMPARE(block->dbFieldName(), QStringLiteral("name,,value,,,,"));
    m_host->stack.undo();
    QCOMPARE(block->dbFieldName(), QStringLiteral("name,nosuch"));
    QCOMPARE(block->dataSourceType(), CBlock::NoDataSource);
}

// The Table layout's rows are its fields: rows are added and removed; fixed layouts keep their roles.
void TestPublishingSql::tableLayoutRows()
{
    makeDatabase(QStringLiteral("grid.sqlite"), 1);
    CBlock *block = tableBlock(CEnums::Table, QStringLiteral("value,name"));
    block->setDatabase(QStringLiteral("grid.sqlite"));
    CFormSqlSettings dialog;
    dialog.setBlock(block);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("fieldsTable"));
    QCOMPARE(table->rowCount(), 2);
    // The labels count from 1 while the rows count from 0.
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("item 2"));
    dialog.findChild<QPushButton *>(QStringLiteral("addFieldButton"))->click();
    QCOMPARE(dialog.assignedFields(), (QStringList{"value", "name", ""}));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("item 3"));
    dialog.findChild<QPushButton *>(QStringLiteral("removeFieldButton"))->click();
    dialog.findChild<QPushButton *>(QStringLiteral("removeFieldButton"))->click();
    QCOMPARE(dialog.assignedFields(), QStringList{"value"});
    dialog.accept();
    QCOMPARE(block->dbFieldName(), QStringLiteral("value"));

    // The same dialog takes a second block: setBlock() fills the same table widget again, here
    // with the two roles of the layout although no names are stored.
    CBlock *photos = tableBlock(CEnums::PhotoTextGrid, QString());
    dialog.setBlock(photos);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Photo url"));
    // The dialog is never shown, so isVisible() would be false for any of its widgets; isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("addFieldButton"))->isHidden());
}

KESTROVA_WIDGETS_TEST_MAIN(TestPublishingSql)
#include "tst_publishing_sql.moc"
