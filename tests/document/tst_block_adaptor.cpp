// The block script adaptor: row writes through the block's data source (small SQLite fixtures made with
// the sqlite3 program), updates and their event, the row id, table values written into a form control,
// the realtime-database path, the controls, and the share of a block's content.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "blockdata/cdatabasesmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "adaptors/cblockscriptadaptor.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "cmessagelog.h"
#include "tree/cpage.h"
#include "blockdata/cqmltablemodel.h"
#include "csqlactionsprocessor.h"
#include "styles/cstyle.h"
#include "utilities/curlopener.h"
#include "databasefixture.h"
#include "kindtesthelpers.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {
using KestrovaTest::sqlite;
using Selector = CObjectPropertySelector;

const QString rows = QStringLiteral("rows.sqlite");
const QString cloud = QStringLiteral("cloud.sqlite");
const QString domain = QStringLiteral(".rtdb.test");

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}

class TestBlockAdaptor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowWrites();
    void updates();
    void rowId();
    void tableValue();
    void tableValueWithoutDatabase();
    void firebasePath_data();
    void firebasePath();
    void databaseUrlLogged();
    void controlsAndColour();
    void shareGallery();
    void shareArticle();
    void shareRefusedTitle();

private:
    CBlock *addBlock(CBlock::DelegateEnum kind);
    // A block over the fixture's rows ("name" of the ids 1 to 3: Ann, Dan, Bob).
    CBlock *sqlBlock();
    QString path() const { return CAppPaths::databasesPath() + rows; }

    QTemporaryDir m_root;
    CPage *m_page = nullptr;
    QList<QUrl> m_opened;
};

void TestBlockAdaptor::initTestCase()
{
    QVERIFY(m_root.isValid());
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::setIsEditor(true);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_page = qobject_cast<CPage *>(CContentController::magazine()->createChild(CEnums::Page, QString()));
    QVERIFY(m_page);
    QSettings().setValue(QStringLiteral("network/realtimeDatabaseDomain"), domain);
    sqlite(CAppPaths::databasesPath() + cloud,
           QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY, key text);"));
    CUrlOpener::setHook([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
}

void TestBlockAdaptor::init()
{
    QFile::remove(path());
    sqlite(path(), QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY AUTOINCREMENT, name text); "
                                  "INSERT INTO data(name) VALUES ('Ann'), ('Dan'), ('Bob');"));
    CSqlActionsProcessor::DatabaseInfo info;
    info.fileName = rows;
    CSqlActionsProcessor::instance()->registerDatabase(info, nullptr);
}

void TestBlockAdaptor::cleanup()
{
    Selector::instance()->setType(Selector::ActualValue);
    while (m_page->childCount() > 0)
        delete m_page->takeChildAt(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CContentController::magazine()->databasesModel()->clear();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    m_opened.clear();
}

CBlock *TestBlockAdaptor::addBlock(CBlock::DelegateEnum kind)
{
    auto *block = new CBlock(kind, nullptr);
    m_page->insertChild(block, -1);
    return block;
}

CBlock *TestBlockAdaptor::sqlBlock()
{
    CBlock *block = addBlock(CBlock::Article);
    block->setDatabase(rows);
    block->setDataSourceType(CBlock::SqlDataSource);
    return block;
}

void TestBlockAdaptor::rowWrites()
{
    CBlock *block = sqlBlock();
    CBlockScriptAdaptor *adaptor = block->blockScriptAdaptor();
    CQmlTableModel *table = block->processor()->qmlModel();
    QCOMPARE(table->rowCount(), 3);
    {
        CMessageLog log;
        emit adaptor->actionSetValueByName(-1, QString(), QString());
        const QStringList lines = log.lines();
        const auto at = [&lines](const char *text) {
            for (int i = 0; i < lines.size(); ++i) {
                if (lines.at(i).contains(QLatin1String(text)))
                    return i;
            }
            return -1;
        };
        QVERIFY(at("doActionSetValueByName") >= 0);
        QVERIFY(at("doActionAddRow") > at("doActionSetValueByName"));
    }
    QCOMPARE(sqlite(path(), "SELECT count(*) FROM data"), QStringLiteral("4"));

    {
        CMessageLog log;
        emit adaptor->actionCommitData(-1, QStringLiteral("{"));
        QVERIFY(log.contains(QStringLiteral("Json parsing error:")));
    }
    QCOMPARE(sqlite(path(), "SELECT count(*) FROM data WHERE name IS NULL"), QStringLiteral("2"));

    emit adaptor->actionSetValueByName(2, QStringLiteral("name"), QStringLiteral("Zed"));
    emit adaptor->actionCommitData(3, QStringLiteral("{\"name\": \"Kim\"}"));
    QCOMPARE(sqlite(path(), "SELECT name FROM data WHERE oka_id IN (2, 3) ORDER BY oka_id"),
             QStringLiteral("Zed\nKim"));

    emit adaptor->actionQueryBegin(1);
    emit adaptor->actionQueryField(QStringLiteral("name"), QStringLiteral("Eve"));
    emit adaptor->actionQueryEnd();
    emit adaptor->actionRemoveRow(QStringLiteral("4"));
    QCOMPARE(sqlite(path(), "SELECT group_concat(name) FROM data"), QStringLiteral("Eve,Zed,Kim"));
    QTRY_COMPARE(table->rowCount(), 4);
    emit adaptor->actionRemoveAllRows();
    QCOMPARE(sqlite(path(), "SELECT count(*) FROM data"), QStringLiteral("0"));
}

void TestBlockAdaptor::updates()
{
    CBlock *block = sqlBlock();
    QSignalSpy updated(block->blockScriptAdaptor(), &CBlockScriptAdaptor::eventDatabaseUpdated);
    emit block->blockScriptAdaptor()->actionUpdateDatabase();
    QTRY_COMPARE(updated.count(), 1);
    QTest::qWait(50);
    QCOMPARE(updated.count(), 1);

    // Without a data source nothing is started and no event follows.
    CBlock *plain = addBlock(CBlock::Article);
    QSignalSpy none(plain->blockScriptAdaptor(), &CBlockScriptAdaptor::eventDatabaseUpdated);
    emit plain->blockScriptAdaptor()->actionUpdateDatabase();
    emit plain->blockScriptAdaptor()->actionUpdateDatabaseForce();
    emit plain->blockScriptAdaptor()->actionSetDatabaseData(QStringLiteral("a,b"));
    QTest::qWait(50);
    QCOMPARE(none.count(), 0);
}

void TestBlockAdaptor::rowId()
{
    CBlock *block = sqlBlock();
    QSignalSpy changed(block, &CBlock::dbRowIdChanged);
    emit block->blockScriptAdaptor()->actionSetDatabaseRowId(QStringLiteral("2"));
    QCOMPARE(block->dbRowId(), QStringLiteral("2"));
    QCOMPARE(changed.count(), 1);
    emit block->blockScriptAdaptor()->actionSetDatabaseRowId(QStringLiteral("2"));
    QCOMPARE(changed.count(), 1);
    // The action writes the script value: the design value stays.
    Selector::instance()->setType(Selector::ActualValue);
    QCOMPARE(block->dbRowId(), QStringLiteral("-1"));
}

void TestBlockAdaptor::tableValue()
{
    CBlock *block = addBlock(CBlock::Controls);
    block->setDatabase(rows);
    block->setDbFieldName(QStringLiteral("name"));
    auto *controls = KindTest::delegateOf<CControlsDelegate>(block);
    CBlockScriptAdaptor *adaptor = block->blockScriptAdaptor();

    emit adaptor->actionSetTableValue(3, 1, QStringLiteral(" true "));
    QCOMPARE(block->connectedTableRowId(), 3);
    QCOMPARE(block->connectedTableIndex(), 1);
    QCOMPARE(block->connectedTableValue(), QStringLiteral(" true "));
    QCOMPARE(controls->text(), QStringLiteral(" true "));
    QCOMPARE(controls->model(), QStringLiteral(" true "));
    QVERIFY(controls->isChecked());
    emit adaptor->actionSetTableValue(3, 1, QStringLiteral("TRUE"));
    QVERIFY(controls->isChecked());
    emit adaptor->actionSetTableValue(3, 2, QStringLiteral("2"));
    QVERIFY(controls->isChecked());
    QCOMPARE(controls->controlCurrentIndex(), 2.0);
    emit adaptor->actionSetTableValue(3, 2, QStringLiteral("0"));
    QVERIFY(!controls->isChecked());
}

void TestBlockAdaptor::tableValueWithoutDatabase()
{
    CBlock *block = addBlock(CBlock::Controls);
    block->setDbFieldName(QStringLiteral("name"));
    auto *controls = KindTest::delegateOf<CControlsDelegate>(block);
    emit block->blockScriptAdaptor()->actionSetTableValue(4, 2, QStringLiteral("true"));
    QCOMPARE(block->connectedTableRowId(), 4);
    QCOMPARE(block->connectedTableIndex(), 2);
    QVERIFY(block->connectedTableValue().isEmpty());
    QVERIFY(controls->text().isEmpty());
    QVERIFY(!controls->isChecked());
}

void TestBlockAdaptor::firebasePath_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const QString url = QStringLiteral("https://x") + domain + QStringLiteral("/a.json");
    const QString base = QStringLiteral("https://x") + domain;
    QTest::newRow("slashes and spaces") << url << " //orders// 2019/ " << base + "/orders/2019.json";
    QTest::newRow("only slashes") << url << "///" << url;
    // "." "?" "=" and ":" are not path characters: no query, no parent folder, no port.
    QTest::newRow("query and parent") << url << "../a?auth=1" << base + "/aauth1.json";
    QTest::newRow("brackets and at") << url << "a[0]@b:1" << base + "/a0b1.json";
    QTest::newRow("kept characters") << url << "$k+e-y_1" << base + "/$k+e-y_1.json";
    QTest::newRow("query of the old URL") << url + "?auth=old" << "orders" << base + "/orders.json";
    QTest::newRow("no realtime domain") << "https://x.example/a.json" << "orders" << "https://x.example/a.json";
    QTest::newRow("two realtime domains") << base + "/" + domain + "/a.json" << "orders"
                                          << base + "/" + domain + "/a.json";
    QTest::newRow("no URL") << QString() << "orders" << QString();
}

void TestBlockAdaptor::firebasePath()
{
    QFETCH(QString, current);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    CSqlActionsProcessor *databases = CSqlActionsProcessor::instance();
    CSqlActionsProcessor::DatabaseInfo info;
    info.fileName = cloud;
    info.firebaseUpdate = true;
    info.downloadUrl = current;
    databases->registerDatabase(info, nullptr);
    CBlock *block = addBlock(CBlock::Table);
    block->setDatabase(cloud);
    emit block->blockScriptAdaptor()->actionSetFirebasePath(path);
    QCOMPARE(databases->getDatabaseUrl(cloud), expected);
}

void TestBlockAdaptor::databaseUrlLogged()
{
    CBlock *block = sqlBlock();
    const QString url = QStringLiteral("https://h.example/data.csv?token=hidden");
    CMessageLog log;
    emit block->blockScriptAdaptor()->actionSetDatabaseUrl(url);
    QCOMPARE(CSqlActionsProcessor::instance()->getDatabaseUrl(rows), url);
    QVERIFY(log.contains(QStringLiteral("doActionSetDatabaseUrl")));
    QVERIFY(!log.contains(QStringLiteral("hidden")));
}

void TestBlockAdaptor::controlsAndColour()
{
    CBlock *block = addBlock(CBlock::Video);
    CBlockScriptAdaptor *adaptor = block->blockScriptAdaptor();
    emit adaptor->actionShowControls();
    QCOMPARE(block->style()->pageItemControlsStr(), QStringLiteral("1"));
    emit adaptor->actionHideControls();
    QCOMPARE(block->style()->pageItemControlsStr(), QStringLiteral("2"));
    QVERIFY(QMetaObject::invokeMethod(adaptor, "setBackgroundColor", Q_ARG(QString, QStringLiteral("#102030"))));
    QCOMPARE(block->style()->pageItemBackgroundColorStr(), QStringLiteral("#102030"));
    // Script values only: the design values come back.
    Selector::instance()->setType(Selector::ActualValue);
    QVERIFY(block->style()->pageItemBackgroundColorStr() != QStringLiteral("#102030"));
}

void TestBlockAdaptor::shareGallery()
{
    CBlock *block = addBlock(CBlock::Gallery);
    block->setTitle(QStringLiteral("Trip"));
    QSignalSpy shared(CContentController::magazine()->magazineScriptAdaptor(),
                      &CMagazineScriptAdaptor::actionShareFile);
    emit block->blockScriptAdaptor()->actionShareFile();
    QCOMPARE(shared.count(), 0);

    KindTest::delegateOf<CGalleryDelegate>(block)->setCurrentImage(QStringLiteral("a/b/photo.tar.gz"));
    emit block->blockScriptAdaptor()->actionShareFile();
    QCOMPARE(shared.count(), 1);
    QCOMPARE(shared.at(0).at(0).toString(), block->contentFullPath());
    QCOMPARE(shared.at(0).at(1).toString(), QStringLiteral("Trip_1.tar.gz"));
}

void TestBlockAdaptor::shareArticle()
{
    CBlock *block = addBlock(CBlock::Article);
    block->setTitle(QStringLiteral("Note"));
    QSignalSpy shared(CContentController::magazine()->magazineScriptAdaptor(),
                      &CMagazineScriptAdaptor::actionShareFile);
    block->delegate()->QObject::setProperty("text", QStringLiteral("A longer first text"));
    emit block->blockScriptAdaptor()->actionShareFile();
    block->delegate()->QObject::setProperty("text", QStringLiteral("Short"));
    emit block->blockScriptAdaptor()->actionShareFile();
    QCOMPARE(shared.count(), 2);
    const QString file = shared.at(1).at(0).toString();
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(CAppPaths::tempPath() + "Note.txt").absolutePath());
    QCOMPARE(shared.at(1).at(1).toString(), QStringLiteral("Note.txt"));
    QCOMPARE(readFile(file), QStringLiteral("Short\n"));
}

void TestBlockAdaptor::shareRefusedTitle()
{
    CBlock *block = addBlock(CBlock::Article);
    block->setTitle(QStringLiteral("../x"));
    block->delegate()->QObject::setProperty("text", QStringLiteral("Out"));
    QSignalSpy shared(CContentController::magazine()->magazineScriptAdaptor(),
                      &CMagazineScriptAdaptor::actionShareFile);
    emit block->blockScriptAdaptor()->actionShareFile();
    QCOMPARE(shared.count(), 0);
    QVERIFY(!QFile::exists(CAppPaths::tempPath() + "../x.txt"));
    QVERIFY(m_opened.isEmpty());
}

KESTROVA_TEST_MAIN(TestBlockAdaptor)
#include "tst_block_adaptor.moc"
