// The block data processor: the models of every block, the data source behind the table model, the
// selected data value written into each kind's delegate, and the content file written into the block.
// Databases are small SQLite fixtures made with the sqlite3 program.
#include "utilities/cappaths.h"
#include "kinds/calendar/ccalendardelegate.h"
#include "ccontentcontroller.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "blockdata/cdatabasesmodel.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "adaptors/cblockscriptadaptor.h"
#include "tree/cpage.h"
#include "cparsetablemodel.h"
#include "blockdata/cqmltablemodel.h"
#include "csignalrecorder.h"
#include "csqlactionsprocessor.h"
#include "csqlmodel.h"
#include "kinds/varboolean/cvarbooleandelegate.h"
#include "kinds/vardate/cvardatedelegate.h"
#include "kindtesthelpers.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

namespace {
using DatabaseInfo = CSqlActionsProcessor::DatabaseInfo;
using Selector = CObjectPropertySelector;

const QString values = QStringLiteral("values.sqlite");

// The "name" of each row of the fixture, by row id (1 on).
const QStringList names{"Ann", "Ann", "2.5", " true ", "TRUE", "2023-02-30", "False", "no", "", "2024-05-06"};

void sqlite(const QString &path, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {path, sql});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning() << "sqlite3 failed:" << process.readAllStandardError();
}

QStringList propertyNames(const QMetaObject &meta)
{
    QStringList result;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        result.append(QString::fromLatin1(meta.property(i).name()));
    return result;
}

CSqlModel *sqlModelOf(CBlock *block)
{
    return qobject_cast<CSqlModel *>(block->processor()->qmlModel()->sourceModel());
}
}

class TestBlockProcessor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void models_data();
    void models();
    void modelEvents();
    void articleContent();
    void variableContent();
    void controlsContent();
    void calendarContent();
    void galleryContent();
    void noSourceKeepsContent();
    void sqlSource();
    void parseSource();
    void otherSources();
    void databaseChange();
    void contentFile();
    void contentFileAfterTransform();
    void files();

private:
    // A block of the kind on the project's page, showing the field "name" of the fixture's rows.
    CBlock *sqlBlock(CBlock::DelegateEnum kind);
    CBlock *addBlock(CBlock::DelegateEnum kind);
    // Runs the processor's reaction to changed SQL data, as the SQL model's refresh does.
    static void sqlDataChanged(CBlock *block);

    QTemporaryDir m_root;
    CPage *m_page = nullptr;
};

void TestBlockProcessor::initTestCase()
{
    QVERIFY(m_root.isValid());
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::setIsEditor(true);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    m_page = qobject_cast<CPage *>(CContentController::magazine()->createChild(CEnums::Page, QString()));
    QVERIFY(m_page);
    QString sql = QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY AUTOINCREMENT, name text);");
    for (const QString &name : names)
        sql += QStringLiteral("INSERT INTO data(name) VALUES ('%1');").arg(name);
    sqlite(CAppPaths::databasesPath() + values, sql);
}

void TestBlockProcessor::cleanup()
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
}

CBlock *TestBlockProcessor::addBlock(CBlock::DelegateEnum kind)
{
    auto *block = new CBlock(kind, nullptr);
    m_page->insertChild(block, -1);
    return block;
}

CBlock *TestBlockProcessor::sqlBlock(CBlock::DelegateEnum kind)
{
    CBlock *block = addBlock(kind);
    block->setDataSourceType(CBlock::SqlDataSource);
    block->setDatabase(values);
    block->setDbFieldName(QStringLiteral("name"));
    return block;
}

void TestBlockProcessor::sqlDataChanged(CBlock *block)
{
    QVERIFY(QMetaObject::invokeMethod(block->processor(), "whenSqlDataChanged"));
}

void TestBlockProcessor::models_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = CBlock::Article; kind < CBlock::DelegateTypeCount; ++kind)
        QTest::newRow(qPrintable(CBlock::qmlFileName(CBlock::DelegateEnum(kind)))) << kind;
    QTest::newRow("QmlAddon") << int(CBlock::QmlAddon);
    QTest::newRow("Invalid") << int(CBlock::Invalid);
}

void TestBlockProcessor::models()
{
    QFETCH(int, kind);
    CBlock block(CBlock::DelegateEnum(kind), nullptr);
    CBlockProcessor *processor = block.processor();
    QVERIFY(processor->mapModel());
    QVERIFY(processor->qmlModel());
    QCOMPARE(processor->chartModel() != nullptr, kind == CBlock::Charts);
    QCOMPARE(processor->recorder() != nullptr, kind == CBlock::Record);
    QVERIFY(block.haveSpecialData());
    QCOMPARE(processor->delegate() != nullptr, kind < CBlock::DelegateTypeCount);

    const QStringList kinds{"article", "gallery", "audio", "web", "youTube", "googleMaps", "video", "animation",
                            "camera", "pdf", "diorama", "model3D", "charts", "table", "controls", "calendar",
                            "record", "component", "pdfViewer", "httpRequest", "varString", "varNumber",
                            "varBoolean", "varDate", "varArray", "varTimer", "purchase"};
    const QStringList properties = propertyNames(CBlockProcessor::staticMetaObject);
    QCOMPARE(properties.mid(0, 3), (QStringList{"mapModel", "chartModel", "qmlModel"}));
    // Each typed face answers the delegate of its own kind only ("CGalleryDelegate" for "galleryDelegate").
    const QByteArray className =
        processor->delegate() ? processor->delegate()->metaObject()->className() : QByteArray();
    int ownFaces = 0;
    for (int i = 0; i < kinds.size(); ++i) {
        const QString name = kinds.at(i) + QStringLiteral("Delegate");
        QCOMPARE(properties.value(3 + i), name);
        const bool own = QLatin1Char('C') + name.left(1).toUpper() + name.mid(1) == QLatin1String(className);
        ownFaces += own ? 1 : 0;
        QCOMPARE(processor->property(qPrintable(name)).value<QObject *>(),
                 own ? static_cast<QObject *>(processor->delegate()) : nullptr);
    }
    QCOMPARE(ownFaces, processor->delegate() ? 1 : 0);

    // A recorder block keeps its delegate: no other kind gains a recorder later.
    CAbstractDelegate *delegate = processor->delegate();
    processor->setTransform(CBlock::Record);
    QCOMPARE(processor->delegate(), delegate);
}

void TestBlockProcessor::modelEvents()
{
    CBlock *block = addBlock(CBlock::Article);
    CBlockScriptAdaptor *adaptor = block->blockScriptAdaptor();
    QSignalSpy changed(adaptor, &CScriptAdaptor::eventChanged);
    block->processor()->mapModel()->addFileItem(QStringLiteral("a.png"));
    QVERIFY(changed.count() > 0);

    QSignalSpy rows(adaptor, &CBlockScriptAdaptor::eventDatabaseRowsCount);
    block->processor()->qmlModel()->setQmlAllRowCount(7);
    QCOMPARE(block->dbRowCount(), 7);
    QCOMPARE(rows.count(), 1);

    CBlock copy(CBlock::Article, nullptr);
    copy.processor()->copyData(block->processor());
    QCOMPARE(copy.processor()->mapModel()->count(), 1);
}

void TestBlockProcessor::articleContent()
{
    CBlock *block = sqlBlock(CBlock::Article);
    QSignalSpy textEvents(block->delegate()->scriptAdaptor(), SIGNAL(eventTextChanged()));
    block->setDbRowId(QStringLiteral("2"));
    QCOMPARE(block->delegate()->property("text").toString(), QStringLiteral("Ann"));
    QCOMPARE(textEvents.count(), 1);
    // The same text again: the text is compared first.
    sqlDataChanged(block);
    block->setDbRowId(QStringLiteral("1"));
    QCOMPARE(textEvents.count(), 1);
    QCOMPARE(block->dbRowCount(), names.size());
}

void TestBlockProcessor::variableContent()
{
    CBlock *flag = sqlBlock(CBlock::VarBoolean);
    auto *boolean = KindTest::delegateOf<CVarBooleanDelegate>(flag);
    QSignalSpy booleanEvents(boolean->scriptAdaptor(), SIGNAL(eventBooleanChanged()));
    flag->setDbRowId(QStringLiteral("7"));
    QCOMPARE(boolean->isBooleanValue(), false);
    flag->setDbRowId(QStringLiteral("8"));
    QCOMPARE(boolean->isBooleanValue(), true);
    sqlDataChanged(flag);
    QCOMPARE(booleanEvents.count(), 3);

    CBlock *day = sqlBlock(CBlock::VarDate);
    auto *date = KindTest::delegateOf<CVarDateDelegate>(day);
    CSignalRecorder recorder;
    recorder.watch(date->scriptAdaptor(), {"init", "eventDateChanged"});
    day->setDbRowId(QStringLiteral("10"));
    QCOMPARE(date->initialDate(), QStringLiteral("2024-05-06"));
    QCOMPARE(date->initDateType(), CEnums::FixedDate);
    QCOMPARE(recorder.records(), (QStringList{"init()", "eventDateChanged()"}));
}

void TestBlockProcessor::controlsContent()
{
    CBlock *block = sqlBlock(CBlock::Controls);
    auto *controls = KindTest::delegateOf<CControlsDelegate>(block);
    QSignalSpy indexes(controls, &CControlsDelegate::controlCurrentIndexChanged);
    QSignalSpy textEvents(controls->scriptAdaptor(), SIGNAL(eventTextChanged()));
    block->setDbRowId(QStringLiteral("3"));
    QCOMPARE(controls->text(), QStringLiteral("2.5"));
    QCOMPARE(controls->label(), QStringLiteral("2.5"));
    QCOMPARE(controls->controlCurrentIndex(), 0.0);
    QVERIFY(indexes.count() >= 2);
    QCOMPARE(indexes.at(indexes.count() - 2).at(0).toDouble(), 2.5);

    block->setDbRowId(QStringLiteral("4"));
    QVERIFY(controls->isChecked());
    block->setDbRowId(QStringLiteral("5"));
    QVERIFY(controls->isChecked());
    controls->setChecked(false);
    sqlDataChanged(block);
    QVERIFY(!controls->isChecked());
    QCOMPARE(textEvents.count(), 4);
}

void TestBlockProcessor::calendarContent()
{
    CBlock *block = sqlBlock(CBlock::Calendar);
    auto *calendar = KindTest::delegateOf<CCalendarDelegate>(block);
    QSignalSpy dateEvents(calendar->scriptAdaptor(), SIGNAL(eventDateChanged()));
    block->setDbRowId(QStringLiteral("6"));
    QCOMPARE(calendar->selectedDate(), QStringLiteral("2023-02-30"));
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral(" 23:59:59"));
    QVERIFY(calendar->isIsDateSelected());
    sqlDataChanged(block);
    QCOMPARE(dateEvents.count(), 1);
    block->setDbRowId(QStringLiteral("10"));
    QCOMPARE(calendar->selectedDateEnd(), QStringLiteral("2024-05-06 23:59:59"));
    QCOMPARE(dateEvents.count(), 2);
}

void TestBlockProcessor::galleryContent()
{
    CBlock *block = sqlBlock(CBlock::Gallery);
    CGenericMapModel *items = block->processor()->mapModel();
    block->setDbRowId(QStringLiteral("1"));
    QCOMPARE(items->count(), 1);
    QCOMPARE(items->getData(0, 4).toString(), QStringLiteral("Ann"));
    QCOMPARE(KindTest::delegateOf<CGalleryDelegate>(block)->currentImage(), QStringLiteral("Ann"));
    items->addFileItem(QStringLiteral("b.png"));
    block->setDbRowId(QStringLiteral("9"));
    QCOMPARE(items->count(), 0);
}

// Nothing the user wrote into a block is replaced while the block shows no data row.
void TestBlockProcessor::noSourceKeepsContent()
{
    CBlock *block = addBlock(CBlock::Article);
    block->processor()->qmlModel();
    block->delegate()->QObject::setProperty("text", QStringLiteral("Mine"));
    block->setDbRowId(QStringLiteral("2"));
    block->setDatabase(values);
    QCOMPARE(block->delegate()->property("text").toString(), QStringLiteral("Mine"));
}

void TestBlockProcessor::sqlSource()
{
    CBlock *block = addBlock(CBlock::Article);
    CSignalRecorder recorder;
    recorder.watch(block->blockScriptAdaptor(),
                   {"eventDatabaseData", "eventDatabaseRowsCount", "eventDatabaseRowRemoved",
                    "eventDatabaseQuerySuccess", "eventDatabaseQueryError", "eventDatabaseQueryStatus"});
    block->setDatabase(values);
    block->setSqlQuery(QStringLiteral("SELECT * FROM data WHERE oka_id < 5"));
    block->setDataSourceType(CBlock::SqlDataSource);
    CSqlModel *model = sqlModelOf(block);
    QVERIFY(model);
    QCOMPARE(model->parent(), block->processor());
    QCOMPARE(model->database(), values);
    QCOMPARE(block->processor()->qmlModel()->rowCount(), 4);
    QCOMPARE(block->dbRowCount(), 4);
    // The model ran its first query while being coupled to the block, before its reports were wired.
    QCOMPARE(recorder.takeRecords(), QStringList{"eventDatabaseRowsCount()"});

    emit model->querySuccessSignal();
    emit model->queryErrorSignal();
    emit model->rowRemoved();
    QCOMPARE(recorder.takeRecords(),
             (QStringList{"eventDatabaseQuerySuccess()", "eventDatabaseQueryStatus()", "eventDatabaseQueryError()",
                          "eventDatabaseQueryStatus()", "eventDatabaseRowRemoved()"}));
    emit model->sqlRowCountChanged(12);
    QCOMPARE(block->dbRowLast(), 11);

    // The query follows the block.
    block->setSqlQuery(QStringLiteral("SELECT * FROM data"));
    QCOMPARE(block->processor()->qmlModel()->rowCount(), names.size());
    QCOMPARE(block->dbRowCount(), names.size());
    QCOMPARE(recorder.takeRecords(), (QStringList{"eventDatabaseRowsCount()", "eventDatabaseData()"}));
}

void TestBlockProcessor::parseSource()
{
    CBlock *block = addBlock(CBlock::Table);
    block->setParseQueryId(QStringLiteral("first"));
    block->setDataSourceType(CBlock::ParseDataSource);
    auto *model = qobject_cast<CParseTableModel *>(block->processor()->qmlModel()->sourceModel());
    QVERIFY(model);
    QCOMPARE(model->queryId(), QStringLiteral("first"));
    block->setParseQueryId(QStringLiteral("second"));
    QCOMPARE(model->queryId(), QStringLiteral("second"));
    model->setQueryId(QStringLiteral("third"));
    QCOMPARE(block->parseQueryId(), QStringLiteral("third"));

    // Outside a project there is no Parse client: no model until the block enters one.
    CBlock loose(CBlock::Table, nullptr);
    loose.setDataSourceType(CBlock::ParseDataSource);
    QVERIFY(!loose.processor()->qmlModel()->sourceModel());
}

void TestBlockProcessor::otherSources()
{
    CBlock *block = sqlBlock(CBlock::Article);
    QPointer<QAbstractItemModel> sql = block->processor()->qmlModel()->sourceModel();
    QVERIFY(sql);
    block->setDataSourceType(CBlock::NoDataSource);
    QVERIFY(!block->processor()->qmlModel()->sourceModel());
    QTRY_VERIFY(!sql);

    block->setDataSourceType(CBlock::SqlDataSource);
    sql = block->processor()->qmlModel()->sourceModel();
    QVERIFY(sql);
    // A type outside the enumeration drops the model at once; it is deleted later and never read.
    block->setDataSourceType(CBlock::DataSourceTypeEnum(7));
    QVERIFY(!block->processor()->qmlModel()->sourceModel());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!sql);
    block->setDbRowId(QStringLiteral("3"));
    QCOMPARE(block->processor()->qmlModel()->rowCount(), 0);
    QCOMPARE(block->processor()->qmlModel()->update(false), nullptr);
}

void TestBlockProcessor::databaseChange()
{
    CDatabasesModel *registry = CContentController::magazine()->databasesModel();
    CBlock *block = addBlock(CBlock::Article);
    block->setDbRowId(QStringLiteral("3"));
    block->setDatabase(QStringLiteral("other.sqlite"));
    QCOMPARE(block->dbRowId(), QStringLiteral("-1"));
    QVERIFY(registry->databaseInfoIndex(QStringLiteral("other.sqlite")) >= 0);

    CBlock loose(CBlock::Article, nullptr);
    loose.setDbRowId(QStringLiteral("3"));
    loose.setDatabase(QStringLiteral("loose.sqlite"));
    QCOMPARE(loose.dbRowId(), QStringLiteral("3"));
    QCOMPARE(registry->databaseInfoIndex(QStringLiteral("loose.sqlite")), -1);

    // Entering the project registers the name it brings.
    auto *moved = new CBlock(CBlock::Article, nullptr);
    moved->setDatabase(QStringLiteral("moved.sqlite"));
    m_page->insertChild(moved, -1);
    QVERIFY(registry->databaseInfoIndex(QStringLiteral("moved.sqlite")) >= 0);
}

void TestBlockProcessor::contentFile()
{
    CBlock *block = addBlock(CBlock::Gallery);
    auto *gallery = KindTest::delegateOf<CGalleryDelegate>(block);
    CSignalRecorder recorder;
    recorder.watch(block, {"contentFullPathChanged", "contentFileNameChanged", "contentDirNameChanged",
                           "contentFileExtensionChanged"});
    gallery->setCurrentImage(QStringLiteral("a/b.png"));
    const QString full = CAppPaths::urlForData(QStringLiteral("a/b.png")).toString();
    QCOMPARE(block->contentFullPath(), full);
    QCOMPARE(block->contentFileName(), QStringLiteral("b.png"));
    QCOMPARE(block->contentDirName(), QFileInfo(full).path());
    QCOMPARE(block->contentFileExtension(), QStringLiteral("png"));
    const QStringList order = recorder.takeRecords();
    QCOMPARE(order.size(), 4);
    QVERIFY(order.at(0).startsWith("contentFullPathChanged"));
    QVERIFY(order.at(1).startsWith("contentFileNameChanged"));
    QVERIFY(order.at(2).startsWith("contentDirNameChanged"));
    QVERIFY(order.at(3).startsWith("contentFileExtensionChanged"));

    gallery->setCurrentImage(QString());
    QVERIFY(block->contentFullPath().isEmpty());
    QVERIFY(block->contentFileExtension().isEmpty());
    QCOMPARE(recorder.takeRecords().size(), 4);
    // An empty name on an empty path changes nothing.
    QVERIFY(QMetaObject::invokeMethod(block->processor(), "setContentFullPath", Q_ARG(QString, QString())));
    QVERIFY(recorder.records().isEmpty());
}

void TestBlockProcessor::contentFileAfterTransform()
{
    CBlock *block = addBlock(CBlock::Article);
    block->processor()->setTransform(CBlock::Gallery);
    block->changeDelegateType();
    auto *gallery = KindTest::delegateOf<CGalleryDelegate>(block);
    QVERIFY(gallery);
    gallery->setCurrentImage(QStringLiteral("a/b.png"));
    QVERIFY(block->contentFullPath().isEmpty());
    QVERIFY(block->contentFileName().isEmpty());
}

void TestBlockProcessor::files()
{
    CBlock audio(CBlock::Audio, nullptr);
    audio.delegate()->QObject::setProperty("audioFile", QStringLiteral("sound.wav"));
    audio.processor()->mapModel()->addFileItem(QStringLiteral("list.png"));
    const QStringList own = audio.delegate()->files();
    QVERIFY(own.contains(QStringLiteral("sound.wav")));
    QCOMPARE(audio.processor()->files(), own + audio.processor()->mapModel()->files());
    QVERIFY(audio.processor()->files().contains(QStringLiteral("list.png")));

    CBlock addon(CBlock::QmlAddon, nullptr);
    addon.processor()->mapModel()->addFileItem(QStringLiteral("x.png"));
    QCOMPARE(addon.processor()->files(), addon.processor()->mapModel()->files());
    QVERIFY(addon.processor()->files().contains(QStringLiteral("x.png")));
}

KESTROVA_TEST_MAIN(TestBlockProcessor)
#include "tst_block_processor.moc"
