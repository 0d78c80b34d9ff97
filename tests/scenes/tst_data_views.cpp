// The views of data-bound blocks (offscreen): a text block over a project database shows the selected
// field of the selected row, and follows the row a script selects.
#include "utilities/cappaths.h"
#include "cblocksceneharness.h"
#include "adaptors/cblockscriptadaptor.h"

#include <QProcess>
#include <QQuickItem>

namespace {
// The bare file name is shared: initTestCase() creates the file under the databases path, and
// textFromRow() gives the block only this name.
const QString people = QStringLiteral("people.sqlite");
}

class TestDataViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textFromRow();

private:
    CBlockSceneHarness m_harness;
};

void TestDataViews::initTestCase()
{
    QVERIFY(CBlockSceneHarness::startEngine());
    QProcess sqlite;
    // SQLite numbers the rows in insertion order: Ann 1, Dan 2, Bob 3.
    sqlite.start(QStringLiteral("sqlite3"),
                 {CAppPaths::databasesPath() + people,
                  QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY AUTOINCREMENT, name text); "
                                 "INSERT INTO data(name) VALUES ('Ann'), ('Dan'), ('Bob');")});
    // Also false when the sqlite3 command-line tool cannot be started.
    QVERIFY(sqlite.waitForFinished(30000));
    QCOMPARE(sqlite.exitCode(), 0);
}

void TestDataViews::textFromRow()
{
    QVERIFY2(m_harness.show(CBlock::Article, [](CBlock *block) {
        block->setDataSourceType(CBlock::SqlDataSource);
        block->setDatabase(people);
        block->setDbFieldName(QStringLiteral("name"));
        // A key value, not a position: 2 is Dan, whereas counting from 0 would give Bob.
        block->setDbRowId(QStringLiteral("2"));
    }), qPrintable(m_harness.errors()));
    // Fetched once and read again after the row change, so the view must keep the same text item.
    auto *text = m_harness.view()->property("textItem").value<QQuickItem *>();
    QVERIFY(text);
    QTRY_COMPARE(text->property("text").toString(), QStringLiteral("Dan"));

    // Emitting the adaptor's signal stands in for a running script; database and field stay as
    // set.
    emit m_harness.block()->blockScriptAdaptor()->actionSetDatabaseRowId(QStringLiteral("3"));
    QTRY_COMPARE(text->property("text").toString(), QStringLiteral("Bob"));
}

KESTROVA_SCENE_TEST_MAIN(TestDataViews, KestrovaTest::Offscreen)
#include "tst_data_views.moc"
