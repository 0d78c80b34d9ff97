// The item models for QML (table and selection, item list, chart, pointers, folders), the audio
// recorder over a fake back end, and the models of a block's data processor.
#include "caudiorecorder.h"
#include "cfakerecorderbackend.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "adaptors/cscriptadaptor.h"
#include "blockdata/cchartmodel.h"
#include "cdirectorymodel.h"
#include "cfaketablesource.h"
#include "cfolderdelegatelogic.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cpointersmodel.h"
#include "blockdata/cqmlselectionmodel.h"
#include "blockdata/cqmltablemodel.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QAudioEncoderSettings>
#include <QDataStream>
#include <QDir>
#include <QJsonObject>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// A data source whose object is no item model.
class NotAModel : public CFakeTableSource
{
public:
    // No names and no rows are needed, since the table is expected to turn this source down.
    NotAModel()
        : CFakeTableSource({}, {})
    {
    }
    // Hands out a plain QObject in place of the source itself, so the table gets nothing it could
    // use as an item model.
    QObject *qObject() override { return &m_plain; }

private:
    // Held by value, so the pointer given out above stays valid as long as the source lives.
    QObject m_plain;
};

using MapAction = std::function<void(CGenericMapModel *)>;

// Builds the bytes of a row drag as the map model reads them: first the number of rows, then the
// row numbers. The caller writes the count itself, so a test can announce more rows than it
// supplies.
QByteArray rowPayload(const QVector<quint16> &numbers)
{
    QByteArray payload;
    // QDataStream writes big-endian by default, two bytes for a quint16: {2, 3, 1} becomes
    // 000200030001. Another integer type would change the layout.
    QDataStream stream(&payload, QIODevice::WriteOnly);
    for (quint16 n : numbers)
        stream << n;
    return payload;
}

// Reads column 3, the text, from top to bottom. Comparing this list shows content and order of the
// model in one check.
QStringList mapTexts(CGenericMapModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->count(); ++row)
        texts << model->getData(row, 3).toString();
    return texts;
}

// The texts are the starting row numbers "0", "1" and so on, so after moves and removals a text
// still tells where its row came from.
void fillMap(CGenericMapModel *model, int count)
{
    for (int i = 0; i < count; ++i)
        model->addTextItem(QString::number(i));
}

// value(0) gives an empty string when the platform names no music folder, where indexing the list
// directly would fail.
QString musicFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::MusicLocation).value(0);
}

} // namespace

// Lets a std::function travel in a QVariant, which addColumn and QFETCH need for the action
// column. The macro has to stand at global scope, so it follows the unnamed namespace.
Q_DECLARE_METATYPE(MapAction)

// The recorder delegate as the recorder reaches it: by property names and recordStateChanged.
class FakeRecordDelegate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CEnums::RecorderState recordState READ recordState WRITE setRecordState NOTIFY recordStateChanged)
    Q_PROPERTY(int audioFormat MEMBER audioFormat)
    Q_PROPERTY(QString fileContainer MEMBER fileContainer)
    Q_PROPERTY(int sampleRate MEMBER sampleRate)
    Q_PROPERTY(int channels MEMBER channels)
    Q_PROPERTY(QString recordUrl MEMBER recordUrl)
    Q_PROPERTY(QString elapsedTime MEMBER elapsedTime)
    Q_PROPERTY(QString recordError MEMBER recordError)

public:
    CEnums::RecorderState recordState() const { return m_state; }
    // Works like a real property: the same value again emits nothing, so a test has to make a real
    // change to reach the recorder through the signal.
    void setRecordState(CEnums::RecorderState state)
    {
        if (state == m_state)
            return;
        // Stored before the signal goes out, because a slot that reads recordState while handling
        // it must see the new value.
        m_state = state;
        emit recordStateChanged(state);
    }

    // These defaults are what a started recording passes to the back end; the start test expects
    // Wav to arrive as the codec audio/PCM.
    int audioFormat = CEnums::Wav;
    QString fileContainer = QStringLiteral("x-wav");
    int sampleRate = 44100;
    int channels = 2;
    // Filled with an old address on purpose, so the start test can see that a new recording clears
    // it.
    QString recordUrl = QStringLiteral("file:///old.wav");
    QString elapsedTime;
    QString recordError;

signals:
    void recordStateChanged(CEnums::RecorderState state);

private:
    // Starting as Stopped makes the first switch to Recording a change that is signalled.
    CEnums::RecorderState m_state = CEnums::Stopped;
};

// Qt Test calls a slot ending in _data before the slot of the same name and then runs that test
// once for each row the data slot added. The other slots run once, in the order declared.
class TestModels : public QObject
{
    Q_OBJECT

private slots:
    void tableRenderings_data();
    void tableRenderings();
    void tableChartQueries_data();
    void tableChartQueries();
    void tableBars();
    void tableWithoutSource();
    void tableSourceChanges();
    void tableSelection();

    void mapAddAndFiles();
    void mapRolesAndKeys();
    void mapClearKeepsAnnouncedCount();
    void mapOutsideTheList_data();
    void mapOutsideTheList();
    void mapDragAndDrop();
    void mapRefusedDrops_data();
    void mapRefusedDrops();
    void mapUnderTester();

    void chartDefaultData();
    void chartTypeAndRows();
    void chartCopyAndTester();

    void pointersMouseAndTouches();
    void pointersLimits();

    void directoryModel();
    void directoryUnsafeNames_data();
    void directoryUnsafeNames();
    void folderPaging();

    void recorderStartPauseStop();
    void recorderElapsedTime_data();
    void recorderElapsedTime();
    void recorderUrlAfterFinish();
    void recorderFileNames_data();
    void recorderFileNames();
    void recorderKeepsTwoFiles();
    void recorderErrors();

    void processorModels();
    void processorCopyAndFiles();
};

// Each data row holds one table row and its three renderings. The joined text puts the separator
// between values, the JSON writes numbers as quoted text as well, and the plain text ends each
// value with "; ", the last one included.
void TestModels::tableRenderings_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("rowKey"); // the source's own row key, which the plain text leaves out

    QTest::newRow("three texts") << QStringList{"a", "b", "c"} << QVariantList{"a", "b", "c"} << "a, b, c"
                                 << R"({ "a":"a", "b":"b", "c":"c" })" << "a; b; c; " << "";
    QTest::newRow("numbers") << QStringList{"a", "b"} << QVariantList{1, 2} << "1, 2" << R"({ "a":"1", "b":"2" })"
                             << "1; 2; " << "";
    // The quote is escaped in the JSON alone; the joined and plain texts carry it as it is.
    QTest::newRow("quote escaped") << QStringList{"q"} << QVariantList{"x\"y"} << "x\"y" << R"({ "q":"x\"y" })"
                                   << "x\"y; " << "";
    // Names and values are both escaped, so the quotes in the value can't end the JSON string and
    // add an "admin" key. In the plain text the first value is cut after ten characters, which
    // leaves 1", "admin.
    QTest::newRow("no key injected") << QStringList{"a\"b", "c"} << QVariantList{R"(1", "admin":"yes)", "\\\n"}
                                     << "1\", \"admin\":\"yes, \\\n"
                                     << R"({ "a\"b":"1\", \"admin\":\"yes", "c":"\\\n" })"
                                     << "1\", \"admin; \\\n; " << "";
    QTest::newRow("other text kept") << QStringList{"n"} << QVariantList{QStringLiteral("\u00e9\u4e2d")}
                                     << QStringLiteral("\u00e9\u4e2d") << QStringLiteral("{ \"n\":\"\u00e9\u4e2d\" }")
                                     << QStringLiteral("\u00e9\u4e2d; ") << "";
    // Twelve letters become ten, in the plain text alone. The columns stand as b, a to show that
    // the JSON keeps the table's order; a QJsonObject would sort its keys.
    QTest::newRow("long value cut to ten") << QStringList{"b", "a"} << QVariantList{"x", "abcdefghijkl"}
                                           << "x, abcdefghijkl" << R"({ "b":"x", "a":"abcdefghijkl" })"
                                           << "x; abcdefghij; " << "";
    // The key column oka_id disappears from the plain text but stays in the other two renderings.
    QTest::newRow("row key left out") << QStringList{"name", "oka_id", "city"} << QVariantList{"Anna", 1, "Oslo"}
                                      << "Anna, 1, Oslo" << R"({ "name":"Anna", "oka_id":"1", "city":"Oslo" })"
                                      << "Anna; Oslo; " << "oka_id";
    // Without columns the JSON keeps the blank after the opening brace and the one before the
    // closing brace, hence two blanks.
    QTest::newRow("no columns") << QStringList() << QVariantList() << "" << "{  }" << "" << "";
}

// The row key is set on the source before the table gets it. QTEST fetches the expected value by
// its column name, so joined, json and plain need no QFETCH.
void TestModels::tableRenderings()
{
    QFETCH(QStringList, names);
    QFETCH(QVariantList, row);
    QFETCH(QString, rowKey);
    CFakeTableSource source(names, {row});
    source.rowKey = rowKey;
    CQmlTableModel table;
    table.setSourceObject(&source);
    QTEST(table.getRowToString(0, QStringLiteral(", ")), "joined");
    QTEST(table.getRowToJson(0), "json");
    QTEST(table.getRowPlain(0).toString(), "plain");
}

// Covers the limits a chart axis is built from. Column 0 is a label, column 1 holds x, and the
// columns from 2 on hold y values.
void TestModels::tableChartQueries_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<QVariantList>>("rows");
    QTest::addColumn<QVector<double>>("expected"); // max x, min x, max y, min y, stacked max

    const QStringList four{"label", "x", "y1", "y2"};
    // With no rows the starting values come back untouched: each maximum starts low and each
    // minimum high. The stacked maximum has its own start of -10000.
    QTest::newRow("empty table") << four << QVector<QVariantList>()
                                 << QVector<double>{-100000, 100000, -100000, 100000, -10000};
    // There are no y columns, so the y limits keep their starting values. The stacked sum of a row
    // without y values is 0, which is more than -10000 and becomes the result.
    QTest::newRow("two columns") << QStringList{"label", "x"} << QVector<QVariantList>{{"a", 1}, {"b", 5}}
                                 << QVector<double>{5, 1, -100000, 100000, 0};
    // For x the null is skipped and the text "4" counts as a number, giving 4 and 1. The y values
    // 2, 3, 5, -1 and 6 give 6 and -1. The stacked sums are 2 + 3, 5 alone and -1 + 6, so the
    // maximum is 5.
    QTest::newRow("null cells skipped")
        << four << QVector<QVariantList>{{"a", 1, 2, 3}, {"b", "4", QVariant(), 5}, {"c", QVariant(), -1, 6}}
        << QVector<double>{4, 1, 6, -1, 5};
}

void TestModels::tableChartQueries()
{
    QFETCH(QStringList, names);
    QFETCH(QVector<QVariantList>, rows);
    QFETCH(QVector<double>, expected);
    CFakeTableSource source(names, rows);
    CQmlTableModel table;
    table.setSourceObject(&source);
    QCOMPARE(table.getMaxX(), expected.at(0));
    QCOMPARE(table.getMinX(), expected.at(1));
    QCOMPARE(table.getMaxY(), expected.at(2));
    QCOMPARE(table.getMinY(), expected.at(3));
    QCOMPARE(table.getMaxYForStackedBar(), expected.at(4));
}

// Separates null cells from cells with an empty text. Column y1 has the empty text in row b, y2
// has a null in row c, and y3 has nothing but nulls and a "0".
void TestModels::tableBars()
{
    CFakeTableSource source({"label", "x", "y1", "y2", "y3"},
                      {{"a", 1, 10, 7, QVariant()},
                       {"b", 2, QString(""), 8, QVariant()},
                       {"c", 3, 30, QVariant(), "0"}});
    CQmlTableModel table;
    table.setSourceObject(&source);
    // One empty text is enough to make y1 count as empty, although its other cells hold 10 and 30.
    // Nulls don't have that effect, as y2 and y3 show.
    QVERIFY(table.emptyColumn(2));
    QVERIFY(!table.emptyColumn(3));
    QVERIFY(!table.emptyColumn(4));
    // A column that counts as empty gives no bars at all. In y2 the null turns into 0, so the bars
    // still line up with the three rows.
    QCOMPARE(table.getValuesToBars(2), QVariantList());
    QCOMPARE(table.getValuesToBars(3), (QVariantList{7, 8, 0}));
    // The 2 agrees with y2 and y3, the value columns that don't count as empty.
    QCOMPARE(table.getLengthBars(), 2);
    QCOMPARE(table.getColumnToString(0, QStringLiteral("|")), QStringLiteral("a|b|c"));
}

// A table must answer before a source is attached. Lookups give invalid, empty or -1 results, and
// the limits give the same starting values as an empty table.
void TestModels::tableWithoutSource()
{
    CQmlTableModel table;
    // With no source to hand out, the table returns itself as the object.
    QCOMPARE(table.qObject(), static_cast<QObject *>(&table));
    QCOMPARE(table.update(), nullptr);
    QCOMPARE(table.get(0, 0), QVariant());
    QCOMPARE(table.get(0), QVariantMap());
    QCOMPARE(table.dataIdToModelRow(QStringLiteral("1")), -1);
    QCOMPARE(table.modelRowToDataId(0), QString());
    QCOMPARE(table.getColumnNames(), QStringList());
    QCOMPARE(table.userRoleNames(), QStringList());
    QCOMPARE(table.getRowToJson(0), QStringLiteral("{  }"));
    QCOMPARE(table.getRowToString(0, QStringLiteral(", ")), QString());
    QCOMPARE(table.getRowPlain(0), QVariant(QString()));
    QCOMPARE(table.getMaxX(), -100000.0);
    QCOMPARE(table.getMaxYForStackedBar(), -10000.0);
    QString id = QStringLiteral("1");
    // Neither call has a result to compare: the test asks that they return with no source to pass
    // the request to.
    table.commitData(id, {});
    table.sortData(QStringLiteral("a"), true);
}

// Follows one table through attaching, forwarding, a reset, a refused source, a destroyed source
// and detaching.
void TestModels::tableSourceChanges()
{
    CFakeTableSource source({"name", "age"}, {{"ann", 30}});
    CQmlTableModel table;
    // The testers listen to the signals of a model and check its structure at each change. They
    // are created before the first source is attached, so the attachment is checked too.
    QAbstractItemModelTester tester(&table);
    QAbstractItemModelTester selectionTester(table.selectionModel());
    QSignalSpy rowCount(&table, &CQmlTableModel::qmlAllRowCountChanged);
    // Attaching a source with one row announces the row count once.
    table.setSourceObject(&source);
    QCOMPARE(table.sourceModel(), static_cast<QAbstractItemModel *>(&source));
    QCOMPARE(rowCount.count(), 1);
    QCOMPARE(table.qmlAllRowCount(), 1);
    QCOMPARE(table.userRoleNames(), (QStringList{"name", "age"}));
    // Field roles start at 257, one past Qt::UserRole, and follow the columns: name is 257 and age
    // is 258.
    QCOMPARE(table.roleNames().value(258), QByteArray("age"));

    // Everything from update on goes to the source unchanged.
    table.update();
    table.update(true);
    table.forceUpdate();
    table.updateFromRaw(QStringLiteral("raw"));
    QString id = QStringLiteral("7");
    table.commitData(id, {});
    table.commitDataByNum(id, {});
    table.removeData(id);
    table.removeAllData();
    table.filterData(QStringLiteral("f"), QStringLiteral("v"), QStringLiteral("="));
    table.sortData(QStringLiteral("f"), false);
    table.clearFilter();
    table.filterSql(QStringLiteral("x > 1"));
    table.setValueByName(QStringLiteral("n"), 2, {});
    table.sqlQueryStart(QStringLiteral("n"), 3);
    table.sqlQueryField(QStringLiteral("n"), QStringLiteral("f"), QStringLiteral("v"));
    table.sqlQueryEnd(QStringLiteral("n"));
    // The fake source logs each call as text with its arguments. The first entry, "update 0",
    // shows that update without an argument passes false, and the order of the log must equal the
    // order of the calls.
    QCOMPARE(source.calls, (QStringList{"update 0", "update 1", "forceUpdate", "raw raw", "commit 7", "num 7",
                                        "remove 7", "removeAll", "f v =", "sort f 0", "clearFilter", "sql x > 1",
                                        "value n 2", "start n 3", "field n f v", "end n"}));
    QCOMPARE(table.getById(0, QStringLiteral("age")), QVariant(30));

    // The reset happens on the source directly; the table has to pick it up through the source's
    // signals to report three rows.
    source.resetRows({{"ann", 30}, {"bob", 40}, {"cid", 50}});
    QCOMPARE(table.qmlAllRowCount(), 3);

    // A source that is no item model is refused; the attached one stays.
    NotAModel notAModel;
    // The check below looks for the earlier source, so a refused one must not detach what was
    // there.
    table.setSourceObject(&notAModel);
    QCOMPARE(table.sourceModel(), static_cast<QAbstractItemModel *>(&source));

    // A source destroyed elsewhere counts as detached.
    {
        // The inner scope ends while this source is still attached. The table has to notice the
        // destruction, or the next get would use a pointer to a dead object.
        CFakeTableSource shortLived({"a"}, {{"x"}});
        table.setSourceObject(&shortLived);
        QCOMPARE(table.get(0, 0), QVariant("x"));
    }
    QCOMPARE(table.get(0, 0), QVariant());
    // Null is the regular way to detach, and the call has to work when the last source is already
    // gone.
    table.setSourceObject(nullptr);
    QCOMPARE(table.sourceModel(), nullptr);
}

// The selection is a window on the table: it starts at the row id, covers the row count and shows
// one field under role 257. The current value depends on the row id and the field, not on the
// count.
void TestModels::tableSelection()
{
    CFakeTableSource source({"name", "age"}, {{"ann", 30}, {"bob", 40}, {"cid", 50}, {"dan", 60}});
    CQmlTableModel table;
    table.setSourceObject(&source);
    CQmlSelectionModel *selection = table.selectionModel();
    QAbstractItemModelTester tester(selection);
    // Being a child of the table, the selection model is deleted with it and the test must not
    // free it.
    QCOMPARE(selection->parent(), static_cast<QObject *>(&table));
    QCOMPARE(selection->roleNames().value(257), QByteArray("selectedField"));

    // Id "1" is the second row, bob. A count of 2 makes the window cover bob and cid.
    selection->setQmlRowId(QStringLiteral("1"));
    selection->setQmlRowCount(2);
    QSignalSpy fieldChanged(selection, &CQmlSelectionModel::qmlFieldNameChanged);
    selection->setQmlFieldName(QStringLiteral("name"));
    QCOMPARE(fieldChanged.count(), 1);
    QCOMPARE(selection->rowCount(), 2);
    QCOMPARE(selection->index(0, 0).data(257), QVariant("bob"));
    QCOMPARE(selection->index(1, 0).data(257), QVariant("cid"));
    QCOMPARE(selection->currentData(), QVariant("bob"));

    // Setting the same field again must not signal, so the spy stays at 1.
    selection->setQmlFieldName(QStringLiteral("name"));
    QCOMPARE(fieldChanged.count(), 1);

    // An empty window still has a current value, because the row id is unchanged.
    selection->setQmlRowCount(0);
    QCOMPARE(selection->rowCount(), 0);
    QCOMPARE(selection->currentData(), QVariant("bob"));

    // The window is still empty here; moving the id to row 3 and changing the field each update
    // the current value at once.
    selection->setQmlRowId(QStringLiteral("3"));
    QCOMPARE(selection->currentData(), QVariant("dan"));
    selection->setQmlFieldName(QStringLiteral("age"));
    QCOMPARE(selection->currentData(), QVariant(60));

    // A field that names no role gives no value.
    selection->setQmlFieldName(QStringLiteral("nothing"));
    QCOMPARE(selection->currentData(), QVariant());
    // The window has a row again but the field is unknown, so the row exists and its value is
    // invalid.
    selection->setQmlRowCount(1);
    QCOMPARE(selection->index(0, 0).data(257), QVariant());

    // A reset of the source re-resolves the current value.
    selection->setQmlFieldName(QStringLiteral("name"));
    // Row id 3 is kept across the reset and now points at the fourth new row, hal.
    source.resetRows({{"eve", 1}, {"fay", 2}, {"gil", 3}, {"hal", 4}});
    QCOMPARE(selection->currentData(), QVariant("hal"));
}

// Items are appended, and addFileItem returns the row of the new item. Columns 0 and 1 hold the
// position, 2 the key and 3 the text.
void TestModels::mapAddAndFiles()
{
    CGenericMapModel model;
    CSignalRecorder recorder;
    recorder.watch(&model, {"filesCountChanged"});
    QCOMPARE(model.addFileItem(QStringLiteral("a.png")), 0);
    QCOMPARE(recorder.takeRecords(), QStringList{"filesCountChanged(1)"});
    // A new item starts at 0.5 in both directions, with an empty key and text.
    QCOMPARE(model.getData(0, 0), QVariant(0.5));
    QCOMPARE(model.getData(0, 1), QVariant(0.5));
    QCOMPARE(model.getData(0, 2), QVariant(QString()));
    QCOMPARE(model.getData(0, 3), QVariant(QString()));
    QCOMPARE(model.addFileItem(QStringLiteral("b.mp4")), 1);
    QCOMPARE(model.addFileItem(QStringLiteral("c.txt")), 2);
    model.addTextItem(QStringLiteral("no file"));
    // Some files bring a second name with them: a.png adds a.png.jpg and b.mp4 adds b.mp4.jpeg,
    // while c.txt adds none. An item without a file contributes nothing.
    QCOMPARE(model.files(), (QStringList{"a.png", "a.png.jpg", "b.mp4", "b.mp4.jpeg", "c.txt"}));
    QCOMPARE(model.getJsonArray().at(2).toObject().value("file").toString(), QStringLiteral("c.txt"));
    QCOMPARE(model.getJsonArray().at(3).toObject().value("text").toString(), QStringLiteral("no file"));
    // The JSON object has no entry for the position; its keys are file, key and text.
    QCOMPARE(model.getJsonArray().at(0).toObject().keys(), (QStringList{"file", "key", "text"}));
}

// Cells can be read in two ways: by column with the display role, or by a role starting at 257 on
// column 0. Keys are looked up from the first row down.
void TestModels::mapRolesAndKeys()
{
    CGenericMapModel model;
    model.addData(0.1, 0.2, QStringLiteral("k0"), QStringLiteral("t0"), QString());
    model.addData(0.3, 0.4, QStringLiteral("k1"), QStringLiteral("t1"), QString());
    model.addData(0.5, 0.6, QStringLiteral("k2"), QStringLiteral("t2"), QStringLiteral("f2"));
    QCOMPARE(model.data(model.index(2, 3), Qt::DisplayRole), QVariant("t2"));
    // Role 260 stands for column 3, but it answers on column 0 alone, so asking for it on column 3
    // gives an invalid value.
    QCOMPARE(model.data(model.index(2, 3), 260), QVariant());
    QCOMPARE(model.data(model.index(2, 0), 260), QVariant("t2"));
    QCOMPARE(model.data(model.index(2, 0), 261), QVariant("f2"));
    QCOMPARE(model.data(model.index(2, 3), Qt::ToolTipRole), QVariant());
    QCOMPARE(model.headerData(4, Qt::Horizontal), QVariant("File"));
    // Vertical headers count from 1, so section 1 reads "2".
    QCOMPARE(model.headerData(1, Qt::Vertical), QVariant("2"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // One move emits dataChanged twice. The second signal names roles 257 and 258, the two
    // coordinates, so that views reading by role are updated.
    model.moveItem(1, 0.7, 0.8);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), (QVector<int>{257, 258}));

    // The second addRow with the same key is turned down: three rows plus one make 4, and the
    // value stays "v".
    model.addRow(QStringLiteral("k"), QStringLiteral("v"));
    model.addRow(QStringLiteral("k"), QStringLiteral("w"));
    QCOMPARE(model.count(), 4);
    QCOMPARE(model.getValueByKey(QStringLiteral("k")), QStringLiteral("v"));
    QVERIFY(model.getValueByKey(QStringLiteral("none")).isNull());
    // setItemKey does accept a key that is in use, which is how rows 0 and 3 come to share "k" for
    // the checks below.
    model.setItemKey(0, QStringLiteral("k"));
    QVERIFY(!model.checkKey(3, QStringLiteral("k")));
    // Writes to each row with the key, whereas removeRow below takes out the first match and
    // leaves the last row in place.
    model.setValueByKey(QStringLiteral("k"), QStringLiteral("both"));
    QCOMPARE(mapTexts(&model), (QStringList{"both", "t1", "t2", "both"}));
    model.removeRow(QStringLiteral("k"));
    QCOMPARE(mapTexts(&model), (QStringList{"t1", "t2", "both"}));
}

// The model remembers the last count it announced apart from the real one. Clearing sets the real
// count to 0 without a signal, and later additions are compared with the remembered 1.
void TestModels::mapClearKeepsAnnouncedCount()
{
    CGenericMapModel model;
    model.addTextItem(QStringLiteral("a"));
    QSignalSpy count(&model, &CGenericMapModel::filesCountChanged);
    model.clearModel();
    QCOMPARE(model.property("filesCount").toInt(), 0);
    QCOMPARE(count.count(), 0);
    // The announced count is still 1: adding one item announces nothing.
    model.addTextItem(QStringLiteral("b"));
    QCOMPARE(count.count(), 0);
    // Now the real count is 2 and differs from the announced 1, so the signal comes.
    model.addTextItem(QStringLiteral("c"));
    QCOMPARE(count.count(), 1);
}

// Each action runs on a model with rows 0 to 2, where 3 is the first row that doesn't exist. The
// lambdas with a return value check it themselves; the test function checks that nothing was
// changed.
void TestModels::mapOutsideTheList_data()
{
    QTest::addColumn<MapAction>("action");
    QTest::newRow("setItemText 99") << MapAction([](CGenericMapModel *m) { m->setItemText(99, "x"); });
    QTest::newRow("setItemKey -1") << MapAction([](CGenericMapModel *m) { m->setItemKey(-1, "x"); });
    QTest::newRow("setItemFile 3") << MapAction([](CGenericMapModel *m) { m->setItemFile(3, "x"); });
    QTest::newRow("moveItem 5") << MapAction([](CGenericMapModel *m) { m->moveItem(5, 1, 1); });
    QTest::newRow("setItem 3") << MapAction([](CGenericMapModel *m) { m->setItem(3, {1, 1, "k", "x", "f"}); });
    QTest::newRow("insertData 4") << MapAction([](CGenericMapModel *m) { m->insertData(4, 0, 0, "", "x", ""); });
    QTest::newRow("insertItem -1") << MapAction([](CGenericMapModel *m) { m->insertItem(-1, {}); });
    QTest::newRow("removeItem 3") << MapAction([](CGenericMapModel *m) { m->removeItem(3); });
    // Removing nothing counts as a failure and returns false.
    QTest::newRow("removeRows count 0") << MapAction([](CGenericMapModel *m) { QVERIFY(!m->removeRows(0, 0)); });
    QTest::newRow("removeRows count -1") << MapAction([](CGenericMapModel *m) { QVERIFY(!m->removeRows(1, -1)); });
    // Row 2 exists, but two rows from there would reach past the end. The call is refused as a
    // whole and doesn't remove the one row it could.
    QTest::newRow("removeRows past end") << MapAction([](CGenericMapModel *m) { QVERIFY(!m->removeRows(2, 2)); });
    QTest::newRow("moveRows past end")
        << MapAction([](CGenericMapModel *m) { QVERIFY(!m->moveRows({}, 2, 2, {}, 0)); });
    // The moved row is valid here and the target isn't: 4 lies beyond the position after the last
    // row.
    QTest::newRow("moveRows target past end")
        << MapAction([](CGenericMapModel *m) { QVERIFY(!m->moveRows({}, 0, 1, {}, 4)); });
    // Reading outside the list gives an item with an empty text.
    QTest::newRow("itemAt 7") << MapAction([](CGenericMapModel *m) { QCOMPARE(m->itemAt(7).text, QString()); });
}

// The recorder watches without a list of names and starts after the model is filled, so any signal
// the action causes would show up in the records.
void TestModels::mapOutsideTheList()
{
    QFETCH(MapAction, action);
    CGenericMapModel model;
    fillMap(&model, 3);
    CSignalRecorder recorder;
    recorder.watch(&model);
    action(&model);
    QCOMPARE(recorder.records(), QStringList());
    QCOMPARE(mapTexts(&model), (QStringList{"0", "1", "2"}));
}

// Covers both halves of a drag: what mimeData writes and what a drop or moveRows does with the
// order of the rows.
void TestModels::mapDragAndDrop()
{
    CGenericMapModel model;
    fillMap(&model, 5);
    model.setItem(1, {0.5, 0.25, QStringLiteral("k"), QStringLiteral("t"), QString()});
    QCOMPARE(model.mimeTypes(), (QStringList{"application/x-tarnovelkin-map-model", "text/plain"}));
    // No indexes means nothing to drag, and the result is null rather than an empty object.
    QCOMPARE(model.mimeData({}), nullptr);
    // The caller owns the returned data. Two cells of the same row describe the row once, as
    // position, key and the text in brackets.
    std::unique_ptr<QMimeData> one(model.mimeData({model.index(1, 0), model.index(1, 3)}));
    QCOMPARE(one->data("text/plain"), QByteArray("0.5x0.25 k (t)"));

    // Row 3 is selected through two cells and must be listed once. The payload reads as a count of
    // 2, then rows 3 and 1 in the order they were selected.
    std::unique_ptr<QMimeData> two(model.mimeData({model.index(3, 0), model.index(1, 2), model.index(3, 1)}));
    QCOMPARE(two->data("application/x-tarnovelkin-map-model").toHex(), QByteArray("000200030001"));
    // The invalid index stands for the space between and below the rows; it has to accept drops,
    // or rows couldn't be dropped there.
    QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsDragEnabled);
    // The list was 0, t, 2, 3, 4. The drop takes two neighbouring rows from row 1 on and puts t
    // and 2 in front of 0.
    QVERIFY(model.dropMimeData(two.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    QCOMPARE(mapTexts(&model), (QStringList{"t", "2", "0", "3", "4"}));
    // Moving down puts the block before the target row.
    QVERIFY(model.moveRows({}, 0, 2, {}, 4));
    QCOMPARE(mapTexts(&model), (QStringList{"0", "3", "t", "2", "4"}));
}

// The good payload announces two rows, 3 and 1, for a model of five. The first three cases keep it
// and change the action or the target; the others keep the move to row 0 and change the payload.
void TestModels::mapRefusedDrops_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("row");
    const QByteArray good = rowPayload({2, 3, 1});
    QTest::newRow("copy action") << good << int(Qt::CopyAction) << 0;
    QTest::newRow("negative row") << good << int(Qt::MoveAction) << -1;
    // With five rows, 5 is the position after the last one, so 6 is past the end.
    QTest::newRow("target past end") << good << int(Qt::MoveAction) << 6;
    QTest::newRow("row 9 of 5") << rowPayload({1, 9}) << int(Qt::MoveAction) << 0;
    // The stream ends before the announced three rows have been read, so the count can't be taken
    // at its word.
    QTest::newRow("announces 3, holds 1") << rowPayload({3, 1}) << int(Qt::MoveAction) << 0;
    QTest::newRow("no rows") << rowPayload({0}) << int(Qt::MoveAction) << 0;
    QTest::newRow("empty payload") << QByteArray() << int(Qt::MoveAction) << 0;
    // The dash is a marker for the test function, which then stores the data as text/plain. The
    // row format is missing altogether in that case.
    QTest::newRow("no row payload") << QByteArray("-") << int(Qt::MoveAction) << 0;
}

// Besides the return value the order is compared, so a drop that moved some rows before it gave up
// would fail as well.
void TestModels::mapRefusedDrops()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, action);
    QFETCH(int, row);
    CGenericMapModel model;
    fillMap(&model, 5);
    QMimeData data;
    const bool rowFormat = payload != "-";
    data.setData(rowFormat ? QStringLiteral("application/x-tarnovelkin-map-model") : QStringLiteral("text/plain"),
                 payload);
    QVERIFY(!model.dropMimeData(&data, Qt::DropAction(action), row, 0, QModelIndex()));
    QCOMPARE(mapTexts(&model), (QStringList{"0", "1", "2", "3", "4"}));
}

// Runs through each kind of structural change with the tester attached. The texts go from 0, 1, 2,
// 3 to 0, t, x, 2, 3, then to 2, 3, 0, t, x after the move, and to 3, x after the two removals.
void TestModels::mapUnderTester()
{
    CGenericMapModel model;
    QAbstractItemModelTester tester(&model);
    fillMap(&model, 4);
    model.insertData(1, 0.1, 0.1, QStringLiteral("k"), QStringLiteral("t"), QStringLiteral("f.png"));
    model.setItemText(2, QStringLiteral("x"));
    QVERIFY(model.moveRows({}, 3, 2, {}, 0));
    model.removeItem(0);
    QVERIFY(model.removeRows(1, 2));
    CGenericMapModel other;
    fillMap(&other, 2);
    // copyData replaces the content: the two rows left here are gone and those of the other model
    // take their place.
    model.copyData(&other);
    QCOMPARE(mapTexts(&model), (QStringList{"0", "1"}));
    // Text items count in filesCount too, so it equals the number of rows.
    QCOMPARE(model.property("filesCount").toInt(), 2);
    model.clearModel();
}

// Checks a chart model from empty to its default content. The default data is ten rows of one
// cell, with one colour for each row.
void TestModels::chartDefaultData()
{
    CChartModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(model.isEmpty());
    QCOMPARE(model.data(0, 0), QVariant());
    QCOMPARE(model.colors(), QStringList());

    CSignalRecorder recorder;
    recorder.watch(&model, {"colorsChanged", "defaultDataSetted"});
    model.loadDefaultData();
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.columnCount(), 1);
    for (int row = 0; row < 10; ++row)
        QCOMPARE(model.data(row, 0), QVariant(QStringLiteral("line%1").arg(row + 1)));
    const QStringList colors = model.colors();
    QCOMPARE(colors.size(), 10);
    // The form is alpha first and always ff, followed by red, green and blue in lower-case hex
    // digits.
    const QRegularExpression form(QStringLiteral("^#ff([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$"));
    for (const QString &color : colors) {
        const QRegularExpressionMatch match = form.match(color);
        QVERIFY2(match.hasMatch(), qPrintable(color));
        // The colours aren't compared with fixed values but with a range: each component lies
        // between 25 and 224, which keeps them away from the extremes black and white.
        for (int c = 1; c <= 3; ++c) {
            const int component = match.captured(c).toInt(nullptr, 16);
            QVERIFY2(component >= 0x19 && component <= 0xe0, qPrintable(color));
        }
    }
    // The colours are announced before the data is reported as set, so a listener to
    // defaultDataSetted finds the new colours in place.
    const QStringList records = recorder.takeRecords();
    QCOMPARE(records.size(), 2);
    QVERIFY(records.first().startsWith(QLatin1String("colorsChanged(")));
    QCOMPARE(records.last(), QStringLiteral("defaultDataSetted()"));

    // Loading again keeps the ten colours. That is why colorsChanged is missing from the second
    // set of records.
    model.loadDefaultData();
    QCOMPARE(model.colors(), colors);
    QCOMPARE(recorder.takeRecords(), QStringList{"defaultDataSetted()"});
}

// Covers the type, rows of unequal length and the two ways of writing a cell: by row and column,
// or by index with a role.
void TestModels::chartTypeAndRows()
{
    CChartModel model;
    QAbstractItemModelTester tester(&model);
    model.setColors({QStringLiteral("#ff000000")});
    CSignalRecorder recorder;
    recorder.watch(&model, {"typeChanged", "rowCountChanged", "columnCountChanged", "colorsChanged"});
    // A new type also announces the row and column counts, even though both are still 0. The
    // colours set before stay.
    model.setType(4);
    QCOMPARE(recorder.takeRecords(),
             (QStringList{"typeChanged(4)", "rowCountChanged(0)", "columnCountChanged(0)"}));
    model.setType(4);
    QCOMPARE(recorder.takeRecords(), QStringList());
    QCOMPARE(model.colors(), QStringList{"#ff000000"});

    // Rows of different lengths: a cell past the end of its row reads invalid and takes no writes.
    model.addDataRow({QStringLiteral("s1")});
    // The column count follows the longest row, so it is 3 although the first row has one cell.
    model.addDataRow({QStringLiteral("s2"), 1, 2});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(0, 2), QVariant());
    QCOMPARE(model.data(1, 2), QVariant(2));
    QCOMPARE(model.index(0, 2).data(), QVariant());
    // Writing by row and column has no result to report the refusal, whereas the index version
    // below returns false. Neither makes the short row longer.
    model.setData(0, 2, 9);
    QVERIFY(!model.setData(model.index(0, 1), 5, Qt::EditRole));
    QCOMPARE(model.data(0, 1), QVariant());

    // Writing through an index is the way an editor does it: the text "12.5" is stored as a
    // double.
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("12.5"), Qt::EditRole));
    QCOMPARE(model.data(1, 1), QVariant(12.5));
    QCOMPARE(model.data(1, 1).userType(), int(QMetaType::Double));
    // A role other than the edit role changes nothing and returns false.
    QVERIFY(!model.setData(model.index(1, 2), 3, Qt::DisplayRole));
    QCOMPARE(model.data(1, 2), QVariant(2));
    // The direct call stores the value as given, so a text stays a text.
    model.setData(1, 2, QStringLiteral("raw"));
    QCOMPARE(model.data(1, 2), QVariant("raw"));

    // New cells are filled with 0. The row s2, 12.5, raw becomes s2, 0, 12.5, raw.
    QVERIFY(model.insertColumn(1));
    QCOMPARE(model.data(1, 1), QVariant(0));
    QVERIFY(model.insertRow(0));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.removeColumns(1, 2));
    // Three rows exist, so two from row 2 on would pass the end and the call is refused.
    QVERIFY(!model.removeRows(2, 2));
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(model.rowCount(), 2);
}

// Copying takes over type, cells and colours, but of the four watched signals it emits
// colorsChanged alone. Views learn about the new rows through the item model's own signals, which
// the tester follows.
void TestModels::chartCopyAndTester()
{
    CChartModel source;
    source.setType(CChartModel::PieChart);
    source.addDataRow({QStringLiteral("a"), 1});
    source.setColors({QStringLiteral("#ff101010")});
    CChartModel copy;
    QAbstractItemModelTester tester(&copy);
    CSignalRecorder recorder;
    recorder.watch(&copy, {"typeChanged", "rowCountChanged", "columnCountChanged", "colorsChanged"});
    copy.copyData(&source);
    QCOMPARE(recorder.records().size(), 1);
    QVERIFY(recorder.records().first().startsWith(QLatin1String("colorsChanged(")));
    QCOMPARE(copy.type(), int(CChartModel::PieChart));
    QCOMPARE(copy.data(0, 1), QVariant(1));
    QCOMPARE(copy.colors(), source.colors());
    copy.reset();
    QVERIFY(copy.isEmpty());
}

// Mouse and touches share the rows of one model. Role 257 is the x position, 258 the y position
// and 259 whether the point is visible.
void TestModels::pointersMouseAndTouches()
{
    CPointersModel model;
    QAbstractItemModelTester tester(&model);
    // The 65 rows exist from the start and stay; points are shown and hidden in them. The 260
    // columns are enough for the role numbers up to 259 to be valid columns.
    QCOMPARE(model.rowCount(), 65);
    QCOMPARE(model.columnCount(), 260);
    CSignalRecorder recorder;
    recorder.watch(&model, {"countVisiblePointsChanged", "countRealPointsChanged"});
    model.setMouseData(10, 20);
    QCOMPARE(model.data(0, 259), QVariant(true));
    // Hiding clears the visible flag and leaves the position, so x still reads 10.
    model.hideMouse();
    QCOMPARE(model.data(0, 259), QVariant(false));
    QCOMPARE(model.data(0, 257), QVariant(10.0));
    // The real count is announced first, together with a position, and the visible count follows.
    // Hiding repeats the last position with a count of 0.
    QCOMPARE(recorder.takeRecords(),
             (QStringList{"countRealPointsChanged(1,10,20)", "countVisiblePointsChanged(1)",
                          "countRealPointsChanged(0,10,20)", "countVisiblePointsChanged(0)"}));

    // No touch was visible, so the visible count has no change to announce. The real count is sent
    // all the same.
    model.hideTouches();
    model.setTouchesData(0, 1, 1);
    model.setTouchesData(1, 2, 2);
    model.setTouchesData(2, 3, 3);
    // The position sent along stays 1,1 for the second and third touch: it is that of the first
    // touch and not of the latest one.
    QCOMPARE(recorder.takeRecords(),
             (QStringList{"countRealPointsChanged(0,10,20)", "countRealPointsChanged(1,1,1)",
                          "countVisiblePointsChanged(1)", "countRealPointsChanged(2,1,1)",
                          "countVisiblePointsChanged(2)", "countRealPointsChanged(3,1,1)",
                          "countVisiblePointsChanged(3)"}));
    // A touch identifier is used as the row directly, so identifier 2 is found in row 2.
    QCOMPARE(model.index(2, 0).data(258), QVariant(3.0));
    QCOMPARE(model.countVisiblePoints(), 3);

    QSignalSpy swipe(&model, &CPointersModel::swipeChanged);
    // Swipes are announced even when the values don't change, so the same call twice gives two
    // signals.
    model.setSwipeData(0, 0);
    model.setSwipeData(0, 0);
    QCOMPARE(swipe.count(), 2);
    model.setSwipeData(-30, 12);
    QCOMPARE(model.swipeLeft(), -30);
    QCOMPARE(model.swipeTop(), 12);
}

// Covers reads outside the table and identifiers beyond the rows that touches may use.
void TestModels::pointersLimits()
{
    CPointersModel model;
    QCOMPARE(model.data(65, 257), QVariant());
    QCOMPARE(model.data(-1, 257), QVariant());
    QCOMPARE(model.data(3, 300), QVariant());

    // An identifier beyond the rows counts but changes no row.
    QSignalSpy rows(&model, &QAbstractItemModel::dataChanged);
    // Row 1000 doesn't exist, so the touch can't be stored. It still raises both counts to 1.
    model.setTouchesData(1000, 5, 5);
    QCOMPARE(model.countVisiblePoints(), 1);
    QCOMPARE(model.countRealPoints(), 1);
    QCOMPARE(rows.count(), 0);
    for (int row = 0; row < 65; ++row)
        QCOMPARE(model.data(row, 259), QVariant(false));

    model.hideTouches();
    // Identifiers 0 to 63 use up the 64 touches allowed. Identifier 64 would have a row, but it
    // comes too late: it is neither counted nor shown.
    for (int id = 0; id < 64; ++id)
        model.setTouchesData(id, id, id);
    QCOMPARE(model.countVisiblePoints(), 64);
    QSignalSpy real(&model, &CPointersModel::countRealPointsChanged);
    model.setTouchesData(64, 1, 1);
    QCOMPARE(real.count(), 0);
    QCOMPARE(model.data(64, 259), QVariant(false));
    model.hideTouches();
    // Row 63 held the last accepted touch, so this shows that hiding reaches the end of the range.
    QCOMPARE(model.data(63, 259), QVariant(false));
    QCOMPARE(model.countVisiblePoints(), 0);
}

// The model looks for its directories below "data" in the current directory. The test therefore
// moves into a temporary folder and goes back at the end.
void TestModels::directoryModel()
{
    QTemporaryDir dir;
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data/pics/sub"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(dir.filePath(QStringLiteral("data/pics/b.png"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("data/pics/a.txt"))).open(QIODevice::WriteOnly);

    CDirectoryModel model;
    QAbstractItemModelTester tester(&model);
    // No directory has been set yet, so there is nothing to read and the result is false.
    QVERIFY(!model.updateDirectory());
    CSignalRecorder recorder;
    recorder.watch(&model, {"directoryChanged", "filesCountChanged"});
    // The folder "sub" isn't counted, which leaves 2. The name is announced before the count, and
    // the files are sorted by name: a.txt comes before b.png although it was created later.
    model.setDirectory(QStringLiteral("pics"));
    QCOMPARE(recorder.takeRecords(), (QStringList{"directoryChanged(pics)", "filesCountChanged(2)"}));
    QCOMPARE(model.getFileAt(0), QStringLiteral("a.txt"));
    QCOMPARE(model.index(1).data(), QVariant("b.png"));
    // The count itself is one past the last index and gives an empty name.
    QCOMPARE(model.getFileAt(model.filesCount()), QString());
    QCOMPARE(model.roleNames().value(Qt::DisplayRole), QByteArray("fileInDir"));
    // The same directory again is no change, and updateDirectory returns false when the files are
    // still the same.
    model.setDirectory(QStringLiteral("pics"));
    QVERIFY(!model.updateDirectory());
    QCOMPARE(recorder.takeRecords(), QStringList());

    QFile(dir.filePath(QStringLiteral("data/pics/c.jpg"))).open(QIODevice::WriteOnly);
    // A new file is found on request: the result is true and only the count is announced, because
    // the directory itself hasn't changed.
    QVERIFY(model.updateDirectory());
    QCOMPARE(recorder.takeRecords(), QStringList{"filesCountChanged(3)"});
    QCOMPARE(model.getFileAt(2), QStringLiteral("c.jpg"));
    QDir::setCurrent(oldCurrent);
}

// Names that lead out of the "data" folder: an absolute path, a direct step up, and a step up
// behind an existing folder.
void TestModels::directoryUnsafeNames_data()
{
    QTest::addColumn<QString>("name");
    // A marker, since the temporary folder's path isn't known until the test runs; the test
    // function puts the real path in its place.
    QTest::newRow("absolute") << "ABSOLUTE";
    QTest::newRow("parent") << "../outside";
    // Begins inside "data", but the two steps up from "pics" end beside "data", in the folder
    // "outside".
    QTest::newRow("parent inside") << "pics/../../outside";
}

void TestModels::directoryUnsafeNames()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("data/pics"));
    QDir(dir.path()).mkpath(QStringLiteral("outside"));
    // The target folder really holds a file. A count of 0 thus shows that the name was refused and
    // not that the folder was empty.
    QFile(dir.filePath(QStringLiteral("outside/secret.txt"))).open(QIODevice::WriteOnly);
    if (name == QLatin1String("ABSOLUTE"))
        name = dir.filePath(QStringLiteral("outside"));

    CDirectoryModel model;
    model.setDirectory(name);
    QCOMPARE(model.filesCount(), 0);
    QVERIFY(!model.updateDirectory());
    QDir::setCurrent(oldCurrent);
}

// Covers a folder of ten images shown in pages of four, then the same folder with fewer files, and
// a list set by hand.
void TestModels::folderPaging()
{
    QTemporaryDir dir;
    for (int i = 0; i < 10; ++i)
        QFile(dir.filePath(QStringLiteral("image%1.png").arg(i))).open(QIODevice::WriteOnly);
    // The text file isn't an image, so the count stays at 10.
    QFile(dir.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);

    CFolderDelegateLogic logic;
    QCOMPARE(logic.pagesCount(), 0);
    logic.setImagesPerPage(4);
    logic.setDirectory(dir.path());
    QCOMPARE(logic.imagesCount(), 10);
    QVERIFY(logic.image(0).startsWith(dir.path() + QLatin1Char('/')));
    QCOMPARE(logic.image(10), QString());
    // Ten images at four per page count as 2 pages; the remaining two images don't add a third.
    QCOMPARE(logic.pagesCount(), 2);
    logic.setCurrentPage(1);
    QCOMPARE(logic.currentPage(), 1);
    // Pages are numbered 0 and 1, so page 2 is refused and the current page stays.
    logic.setCurrentPage(2);
    QCOMPARE(logic.currentPage(), 1);

    // Three images are left, fewer than one page holds, so the page count falls to 0.
    for (int i = 3; i < 10; ++i)
        QFile::remove(dir.filePath(QStringLiteral("image%1.png").arg(i)));
    CSignalRecorder recorder;
    recorder.watch(&logic);
    // Called by its name as a string, so the compiler won't notice if the method is renamed.
    QMetaObject::invokeMethod(&logic, "updateImages");
    QCOMPARE(recorder.takeRecords(), (QStringList{"imagesCountChanged()", "pagesCountChanged()", "updated()"}));
    QCOMPARE(logic.pagesCount(), 0);
    // The current page isn't pulled back when the pages disappear; it still reads 1.
    QCOMPARE(logic.currentPage(), 1);

    // The same list again announces nothing.
    QMetaObject::invokeMethod(&logic, "updateImages");
    QCOMPARE(recorder.takeRecords(), QStringList());

    // No images per page: no pages, whatever the count.
    logic.setImagesPerPage(0);
    // Replaces the list read from the folder with a single path, so the count is 1 until the
    // folder is read again.
    logic.setImageList({QStringLiteral("/x.png")});
    QCOMPARE(logic.pagesCount(), 0);

    // With an interval set, the folder is read again without a call. QTRY_COMPARE keeps the event
    // loop running until the count goes from the one path set by hand back to the three files.
    logic.setUpdateInterval(10);
    QCOMPARE(logic.updateInterval(), 10);
    QTRY_COMPARE(logic.imagesCount(), 3);
    logic.setUpdateInterval(0);
}

// Steps through a whole recording. The delegate's state signal is what drives the recorder; the
// fake back end logs what it is told to do.
void TestModels::recorderStartPauseStop()
{
    // Declared before the recorder, so it is destroyed after it and the recorder can use it to the
    // end.
    FakeRecordDelegate delegate;
    // Passed on to the recorder, and the test doesn't delete it. The pointer is kept to look at
    // what was logged.
    auto *backend = new CFakeRecorderBackend;
    CAudioRecorder recorder(&delegate, nullptr, backend);
    QCOMPARE(recorder.recorder(), nullptr);
    CSignalRecorder spy;
    spy.watch(&recorder);

    // Pausing or stopping while stopped emits nothing.
    recorder.onStatusChanged(CEnums::Paused);
    QCOMPARE(spy.takeRecords(), QStringList());
    QCOMPARE(backend->pauses, 0);

    delegate.setRecordState(CEnums::Recording);
    // The state change above has already started the recording. Reporting the same state again
    // must not start a second one, so there is one signal and one file.
    recorder.onStatusChanged(CEnums::Recording);
    QCOMPARE(spy.takeRecords(), QStringList{"started()"});
    QCOMPARE(backend->recordedFiles.size(), 1);
    // The settings come from the delegate's properties at the moment of the start, apart from the
    // quality.
    QCOMPARE(backend->settings.codec(), QStringLiteral("audio/PCM"));
    QCOMPARE(backend->settings.channelCount(), 2);
    QCOMPARE(backend->settings.sampleRate(), 44100);
    QCOMPARE(backend->settings.quality(), QMultimedia::HighQuality);
    QCOMPARE(backend->container, QStringLiteral("x-wav"));
    // Starting resets the elapsed time and clears the address of the previous recording.
    QCOMPARE(delegate.elapsedTime, QStringLiteral("0:00"));
    QCOMPARE(delegate.recordUrl, QString());

    // Going on after a pause emits started again but opens no new file, so the count of files
    // stays at 1.
    delegate.setRecordState(CEnums::Paused);
    delegate.setRecordState(CEnums::Recording);
    QCOMPARE(spy.takeRecords(), (QStringList{"paused()", "started()"}));
    QCOMPARE(backend->recordedFiles.size(), 1);
    delegate.setRecordState(CEnums::Stopped);
    QCOMPARE(spy.takeRecords(), QStringList{"stoped()"});
    QCOMPARE(backend->stops, 1);
}

// Durations are in milliseconds. Minutes are written as they are and seconds with two digits:
// 65000 is 65 seconds and reads 1:05.
void TestModels::recorderElapsedTime_data()
{
    QTest::addColumn<qulonglong>("duration");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stops");
    QTest::newRow("65 s") << qulonglong(65000) << "1:05" << 0;
    QTest::newRow("5 s") << qulonglong(5000) << "0:05" << 0;
    QTest::newRow("10 min") << qulonglong(600000) << "10:00" << 0;
    // One millisecond below the limit: the time is cut to whole seconds, not rounded, and the
    // recording goes on.
    QTest::newRow("just under 30 min") << qulonglong(1799999) << "29:59" << 0;
    // At 30 minutes exactly the recorder stops the back end by itself, and the time still shows
    // 30:00.
    QTest::newRow("30 min") << qulonglong(1800000) << "30:00" << 1;
}

void TestModels::recorderElapsedTime()
{
    QFETCH(qulonglong, duration);
    FakeRecordDelegate delegate;
    auto *backend = new CFakeRecorderBackend;
    CAudioRecorder recorder(&delegate, nullptr, backend);
    delegate.setRecordState(CEnums::Recording);
    // The test emits the back end's signal itself, so no time has to pass for a recording of 30
    // minutes.
    emit backend->durationChanged(qint64(duration));
    QTEST(delegate.elapsedTime, "text");
    QTEST(backend->stops, "stops");
    // After the automatic stop the delegate still asks for a recording.
    QCOMPARE(delegate.recordState(), CEnums::Recording);
}

// The address is handed to the delegate when the back end reports the file as loaded, and not at
// the stop. Until then a reader could find an unfinished file.
void TestModels::recorderUrlAfterFinish()
{
    FakeRecordDelegate delegate;
    auto *backend = new CFakeRecorderBackend;
    CAudioRecorder recorder(&delegate, nullptr, backend);
    delegate.setRecordState(CEnums::Recording);
    delegate.setRecordState(CEnums::Stopped);
    QCOMPARE(delegate.recordUrl, QString());
    // Finalizing means the file is still being written, so the address must stay empty.
    emit backend->statusChanged(QMediaRecorder::FinalizingStatus);
    QCOMPARE(delegate.recordUrl, QString());
    emit backend->statusChanged(QMediaRecorder::LoadedStatus);
    QCOMPARE(delegate.recordUrl, backend->output.toString());
    QVERIFY(delegate.recordUrl.startsWith(QLatin1String("file://")));
}

// The name is made of digit groups in the form of a date and a time, an optional number and the
// extension. Both x-wav and wav lead to .wav, while a container of two characters leaves a dot
// with nothing after it.
void TestModels::recorderFileNames_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("x-wav") << "x-wav" << R"(^\d\d\.\d\d\.\d{4}-\d\d\.\d\d\.\d\d(-\d+)?\.wav$)";
    QTest::newRow("wav") << "wav" << R"(^\d\d\.\d\d\.\d{4}-\d\d\.\d\d\.\d\d(-\d+)?\.wav$)";
    QTest::newRow("two characters") << "ab" << R"(^\d\d\.\d\d\.\d{4}-\d\d\.\d\d\.\d\d(-\d+)?\.$)";
}

void TestModels::recorderFileNames()
{
    QFETCH(QString, container);
    FakeRecordDelegate delegate;
    delegate.fileContainer = container;
    auto *backend = new CFakeRecorderBackend;
    CAudioRecorder recorder(&delegate, nullptr, backend);
    // Starts directly, without the delegate's state, since the name of the output file is all that
    // matters here.
    recorder.startRecord();
    const QFileInfo file(backend->output.toLocalFile());
    // The music folder is looked up in the same way as in the test's helper; both sides are made
    // absolute so that the form of the path doesn't matter.
    QCOMPARE(file.absolutePath(), QDir(musicFolder()).absolutePath());
    QFETCH(QString, pattern);
    QVERIFY2(QRegularExpression(pattern).match(file.fileName()).hasMatch(),
             qPrintable(file.fileName()));
}

// Three recordings by two recorders start within moments of each other, so a name made from the
// time alone could be the same for them. The optional number in the name keeps them apart.
void TestModels::recorderKeepsTwoFiles()
{
    FakeRecordDelegate delegate;
    auto *backend = new CFakeRecorderBackend;
    CAudioRecorder recorder(&delegate, nullptr, backend);
    FakeRecordDelegate otherDelegate;
    auto *otherBackend = new CFakeRecorderBackend;
    CAudioRecorder other(&otherDelegate, nullptr, otherBackend);

    recorder.startRecord();
    recorder.stopRecord();
    recorder.startRecord();
    other.startRecord();
    const QList<QUrl> files = backend->recordedFiles + otherBackend->recordedFiles;
    QCOMPARE(files.size(), 3);
    // A set drops equal entries, so three entries left mean three different files.
    QCOMPARE(QSet<QUrl>(files.begin(), files.end()).size(), 3);
    // The files must exist on disk as well, not just be named.
    for (const QUrl &file : files)
        QVERIFY(QFile::exists(file.toLocalFile()));
    QCOMPARE(CAudioRecorder::getExtensionFromContainer(QStringLiteral("wav")), QStringLiteral(".wav"));
}

// Two kinds of failure reach the delegate as text and the outside as the error signal: one
// reported by the back end, and one found before recording begins.
void TestModels::recorderErrors()
{
    FakeRecordDelegate delegate;
    auto *backend = new CFakeRecorderBackend;
    CAudioRecorder recorder(&delegate, nullptr, backend);
    QSignalSpy error(&recorder, &CAudioRecorder::error);
    emit backend->error(QMediaRecorder::ResourceError);
    QCOMPARE(delegate.recordError, QStringLiteral("device gone"));
    QCOMPARE(error.count(), 1);

    // A music folder that cannot be made: a file stands in its place.
    const QString folder = musicFolder();
    // Has to come before the recursive removal below: unless the folder lies in the home set up
    // for the tests, the test ends here and the files in it are left alone.
    QVERIFY2(folder.startsWith(KestrovaTest::homePath()), qPrintable(folder));
    QDir(folder).removeRecursively();
    // A file with the folder's name makes it impossible to create the folder, whatever the rights
    // of the user running the test.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    recorder.startRecord();
    // Removed before the checks, because a failed check leaves the function at once and the file
    // would then block the tests that follow.
    QFile::remove(folder);
    QCOMPARE(error.count(), 2);
    QVERIFY2(delegate.recordError.contains(folder), qPrintable(delegate.recordError));
    // The failure is noticed before the back end is asked to record, so it has no file and is
    // still stopped.
    QCOMPARE(backend->recordedFiles.size(), 0);
    QCOMPARE(backend->recorderState, QMediaRecorder::StoppedState);
}

// A processor creates its models on first use and keeps them. Which ones it has depends on the
// type of its block.
void TestModels::processorModels()
{
    CBlock article(CBlock::Article, nullptr);
    CBlockProcessor *processor = article.processor();
    // Nothing is made before it is used.
    QCOMPARE(processor->findChildren<QAbstractItemModel *>(), QList<QAbstractItemModel *>());
    // Reading the property is the first use, so it creates the model.
    QVERIFY(processor->property("mapModel").value<CGenericMapModel *>());
    QVERIFY(processor->property("qmlModel").value<CQmlTableModel *>());
    // An article has no chart, and asking for the model gives null instead of creating one.
    QCOMPARE(processor->property("chartModel").value<CChartModel *>(), nullptr);
    // The two calls must return the same object; a new model for each call would lose the items.
    QCOMPARE(processor->mapModel(), processor->mapModel());
    QCOMPARE(processor->recorder(), nullptr);
    QVERIFY(article.haveSpecialData());

    CBlock charts(CBlock::Charts, nullptr);
    QVERIFY(charts.processor()->chartModel());
    // The processor is the parent, so the model is deleted with it.
    QCOMPARE(charts.processor()->chartModel()->parent(), static_cast<QObject *>(charts.processor()));
    QVERIFY(charts.haveSpecialData());

    QSignalSpy changed(article.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    // A change in the item list has to travel through the processor to the block's script adaptor.
    // One addition may cause several events, so the check asks for at least one.
    processor->mapModel()->addFileItem(QStringLiteral("a.png"));
    QVERIFY(changed.count() >= 1);
    // The block's file list comes from the item list, with the additional name for the image.
    QCOMPARE(article.files(), (QStringList{"a.png", "a.png.jpg"}));
}

// Copies the models of one processor into another. Both blocks are charts, so the item list and
// the chart data are copied.
void TestModels::processorCopyAndFiles()
{
    CBlock source(CBlock::Charts, nullptr);
    source.processor()->mapModel()->addTextItem(QStringLiteral("one"));
    source.processor()->mapModel()->addFileItem(QStringLiteral("b.mp4"));
    source.processor()->chartModel()->addDataRow({QStringLiteral("s"), 3});

    CBlock target(CBlock::Charts, nullptr);
    target.processor()->copyData(source.processor());
    // The second text is empty because that item was added as a file; its name shows up in the
    // file list below.
    QCOMPARE(mapTexts(target.processor()->mapModel()), (QStringList{"one", ""}));
    QCOMPARE(target.processor()->chartModel()->data(0, 1), QVariant(3));
    QCOMPARE(target.processor()->files(), (QStringList{"b.mp4", "b.mp4.jpeg"}));

    // Copying an empty item list empties the target's.
    CBlock empty(CBlock::Article, nullptr);
    // The article has an item list without items and no chart model. The copy empties the target's
    // items but leaves its chart row, as there is no chart to copy from.
    target.processor()->copyData(empty.processor());
    QCOMPARE(target.processor()->mapModel()->count(), 0);
    QCOMPARE(target.processor()->chartModel()->rowCount(), 1);
}

// Supplies the entry point that runs the slots above. The moc output is included here because
// FakeRecordDelegate and TestModels are Q_OBJECT classes defined in this source file.
KESTROVA_TEST_MAIN(TestModels)
#include "tst_models.moc"
