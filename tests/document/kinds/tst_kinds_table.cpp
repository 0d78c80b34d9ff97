// The table and list kind: its defaults, single-valued rows and exceptions to the property pattern, its
// script actions over a fake data source attached to the block's table model, and what documents and
// kestrova-tool show of it. Rows in general are walked by tst_generated_tables.
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "cfaketablesource.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "blockdata/cqmltablemodel.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "kinds/table/ctabledelegate.h"
#include "kinds/table/ctabledelegatescriptadaptor.h"
#include "cxmldata.h"
#include "kindtesthelpers.h"
#include "testmain.h"

#include <QTemporaryDir>

// Every delegate reads its values through one process-wide selector, so the tests share that mode
// as hidden state. A test that emits an action or calls setMode() may leave script values in
// force, and only cleanup() puts the design values back.
class TestKindsTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and after each data row, also when a check has
    // failed, so no row starts in the mode the one before it left.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void defaults_data();
    void defaults();
    void rowsAndMethods();
    void singleRows();
    void files_data();
    void files();
    void document();
    void currentRowAfterLoad_data();
    void currentRowAfterLoad();
    void toolRows();
    void adaptorSignals();
    void selection();
    void stepping_data();
    void stepping();
    void forwarding();
    void removeCurrent_data();
    void removeCurrent();
    void conversions();
    void withoutSource();
    void sampleList();

private:
    // The switch acts at once on objects that are already alive: in singleRows() a table emits a
    // change signal during this call.
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }
};

namespace {
// Gives null when the block's delegate is of another class, so callers that aren't sure of the
// kind check the result first.
CTableDelegate *tableOf(CBlock &block)
{
    return qobject_cast<CTableDelegate *>(block.delegate());
}

// The delegate is dereferenced without a check, so the block must already have one; a wrong
// adaptor class gives null.
CTableDelegateScriptAdaptor *adaptorOf(CBlock &block)
{
    return qobject_cast<CTableDelegateScriptAdaptor *>(block.delegate()->scriptAdaptor());
}

// A table block whose table model reads three rows of (id, key, name).
struct TableFixture
{
    // The source can only be attached in the body, when the block and its table model exist.
    // Columns count from 0, so "key" is column 1 and "name" is column 2, and row 2 is (14, "k2",
    // "cid").
    TableFixture()
        : source({"id", "key", "name"}, {{12, "k0", "ann"}, {13, "k1", "bob"}, {14, "k2", "cid"}})
    {
        block.processor()->qmlModel()->setSourceObject(&source);
    }

    // The source is declared before the block and is therefore destroyed after it. In the other
    // order the block's table model would hold a pointer to a dead source while it is torn down.
    CFakeTableSource source;
    CBlock block{CBlock::Table, nullptr};
    CTableDelegate *table() { return tableOf(block); }
    CTableDelegateScriptAdaptor *adaptor() { return adaptorOf(block); }
};

// Only the names given, so a test lists the whole sequence it expects.
const QStringList adaptorEvents{"eventItemIndex", "eventClearSelection", "eventConvertEnd"};
}

// The row number picks the property and the tag is only a label in the output. The texts are what
// getProperty() gives: enum values as numbers, booleans as words and colours as "#rrggbb".
void TestKindsTable::defaults_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("currentIndex") << 2 << "0";
    QTest::newRow("tableLayoutType") << 7 << "1";
    QTest::newRow("tableDelegateOrientation") << 8 << "2";
    QTest::newRow("tableImageCache") << 12 << "true";
    QTest::newRow("tableAutoIndex") << 14 << "true";
    QTest::newRow("tableItemPadding") << 23 << "0.05";
    QTest::newRow("tableTextAlignment") << 36 << "64";
    QTest::newRow("tableMessageBubble") << 42 << "0";
    QTest::newRow("tableMessageFontColorMe") << 52 << "#ffffff";
    QTest::newRow("tableMessageDateFormat") << 57 << "hh:mm";
    QTest::newRow("tablePathPercent1") << 65 << "0.25";
    QTest::newRow("tableP5X") << 72 << "1";
    QTest::newRow("tableP3Order") << 90 << "2";
    QTest::newRow("tableDelegateWidth") << 109 << "0.25";
}

// The delegate is new for each data row and stands outside any block, so the text comes from its
// constructor alone.
void TestKindsTable::defaults()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    CTableDelegate table;
    QCOMPARE(table.getProperty(index), text);
}

// 112 rows; the alignment is registered yet read as a plain number; the class's own methods are the
// change signals and then the setters, in row order, and nothing else.
void TestKindsTable::rowsAndMethods()
{
    CTableDelegate table;
    QCOMPARE(table.propertiesCount(), 112);
    // Rows run from 0 to 111; the number just past the end gives -1 as its type instead of
    // failing.
    QCOMPARE(table.propertyType(112), -1);
    QCOMPARE(table.propertyEnumType(36), CAbstractGeneratedClass::NoEnumType);
    QCOMPARE(table.propertyEnumType(7), CAbstractGeneratedClass::EnumType);
    QCOMPARE(table.propertyEnumType(42), CAbstractGeneratedClass::EnumType);
    // A registered enum could refuse or rename a number it has no key for; here the text "130"
    // goes in and comes out as the same digits.
    QVERIFY(table.setProperty(36, QStringLiteral("130")));
    QCOMPARE(table.getProperty(36), QStringLiteral("130"));

    const QMetaObject *meta = table.metaObject();
    // The offset skips the methods inherited from the base classes, so the count covers this class
    // alone: 112 signals and 112 setters make 224.
    const int offset = meta->methodOffset();
    QCOMPARE(meta->methodCount() - offset, 2 * 112);
    for (int row = 0; row < 112; ++row) {
        const QString name = table.propertyName(row);
        // Only the first letter changes: "tableP5X" gives the signal "tableP5XChanged" and the
        // setter "setTableP5X".
        const QString capital = name.left(1).toUpper() + name.mid(1);
        // moc lists signals ahead of slots, so row 36 has its signal at offset + 36 and its setter
        // at offset + 148. A setter declared as a plain invokable method would fail the Slot check
        // below.
        const QMetaMethod signal = meta->method(offset + row);
        const QMetaMethod setter = meta->method(offset + 112 + row);
        QCOMPARE(signal.methodType(), QMetaMethod::Signal);
        QCOMPARE(QString::fromLatin1(signal.name()), name + QLatin1String("Changed"));
        QCOMPARE(setter.methodType(), QMetaMethod::Slot);
        QCOMPARE(QString::fromLatin1(setter.name()), QLatin1String("set") + capital);
    }
}

// The connected group and the user path are held once: a script changes what is saved, and the return
// to design values leaves them without a signal; a dual row goes back with one signal.
void TestKindsTable::singleRows()
{
    CBlock block(CBlock::Table, nullptr);
    CTableDelegate *table = tableOf(block);
    CSignalRecorder rec;
    // Both objects feed one recorder, which keeps the order between them; the "block." prefix
    // tells the block adaptor's signal from the delegate's own.
    rec.watch(table, {"tableSelectedGroupChanged", "tablePathDelegateEnableChanged", "tableP3ScaleChanged"});
    rec.watch(block.scriptAdaptor(), {"eventChanged"}, QStringLiteral("block."));
    setMode(CObjectPropertySelector::ScriptValue);
    table->setTableSelectedGroup(7);
    table->setTablePathDelegateEnable(true);
    table->setTableP3Scale(2);
    // Each setter emits the row's own signal first and the block's eventChanged after it, for
    // single and dual rows alike.
    QCOMPARE(rec.takeRecords(), QStringList({"tableSelectedGroupChanged(7)", "block.eventChanged()",
                                             "tablePathDelegateEnableChanged(true)", "block.eventChanged()",
                                             "tableP3ScaleChanged(2)", "block.eventChanged()"}));
    setMode(CObjectPropertySelector::ActualValue);
    // takeRecords() empties the recorder, so this list holds only what the mode switch caused. The
    // scale falls back from 2 to its design value 1, and eventChanged does not accompany the
    // return.
    QCOMPARE(rec.takeRecords(), QStringList({"tableP3ScaleChanged(1)"}));
    QCOMPARE(table->getProperty(CTableDelegate::RowTableSelectedGroup), QStringLiteral("7"));
    QCOMPARE(table->getProperty(CTableDelegate::RowTablePathDelegateEnable), QStringLiteral("true"));
    QCOMPARE(table->getProperty(CTableDelegate::RowTableP3Scale), QStringLiteral("1"));
}

// The rows fix how line feeds count: each one starts a new entry, even an empty one, so "a\n\nb"
// gives three entries and the positions of the lines are kept. Only a wholly empty text gives no
// entry at all.
void TestKindsTable::files_data()
{
    QTest::addColumn<QString>("images");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("one line") << "a" << QStringList({"a"});
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("trailing line feed") << "a\n" << QStringList({"a", ""});
    QTest::newRow("empty middle line") << "a\n\nb" << QStringList({"a", "", "b"});
}

void TestKindsTable::files()
{
    QFETCH(QString, images);
    QFETCH(QStringList, files);
    CTableDelegate table;
    table.setImages(images);
    QCOMPARE(table.files(), files);
}

// A saved block holds the current row's number and the message style, not the run-time rows.
void TestKindsTable::document()
{
    // The check is true for a variable that is unset and for one that is set but empty, so either
    // way the test is skipped rather than failed.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    CMagazine magazine;
    magazine.resetMagazine();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Table")));
    QVERIFY(block);
    CTableDelegate *table = tableOf(*block);
    QVERIFY(table);
    // String rows get a text of their own, such as "set39" for row 39, so a string row missing
    // from the output cannot be explained by an empty value. Rows of other types keep their
    // defaults.
    for (int row = 0; row < table->propertiesCount(); ++row) {
        if (table->propertyType(row) == QMetaType::QString)
            table->setProperty(row, QStringLiteral("set%1").arg(row));
    }
    const KestrovaTest::ToolResult run = KindTest::dumpXml(magazine);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The closing bracket is part of the search, so a row whose name only begins another row's
    // name is not found by mistake.
    const auto element = [&](int row) {
        return run.out.contains(QStringLiteral("<%1>").arg(table->propertyName(row)));
    };
    QVERIFY(element(CTableDelegate::RowCurrentIndex));
    // Rows 39 to 57 are the message style, from before tableMessageBubble (42) up to
    // tableMessageDateFormat (57), and each must have an element.
    for (int row = 39; row <= 57; ++row)
        QVERIFY2(element(row), qPrintable(table->propertyName(row)));
    // These are the rows that toolRows() expects to be marked "unwritten"; the two lists have to
    // change together. Row 2, the current index, is not among them because it is saved.
    for (int row : {0, 1, 3, 4, 5, 6, 35, 38, 58, 59, 60, 61, 62, 63, 64})
        QVERIFY2(!element(row), qPrintable(table->propertyName(row)));
}

void TestKindsTable::currentRowAfterLoad_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("first row") << 0;
    QTest::newRow("third row") << 2;
    QTest::newRow("no row") << -1;
}

// The saved row number reads back; the run-time rows of the current row start empty.
void TestKindsTable::currentRowAfterLoad()
{
    QFETCH(int, index);
    CProject source;
    CPage *page = source.magazine()->createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Table")));
    QVERIFY(block);
    // The selector is in design mode here, so the index is written as a design value, which is
    // what the file holds.
    tableOf(*block)->setCurrentIndex(index);
    // The id is set before the content is generated; that it reads empty afterwards shows that it
    // did not travel with the file.
    tableOf(*block)->setCurrentRowId(QStringLiteral("7"));
    CProject read;
    QVERIFY2(read.loadFromData(source.generateFileContent(), false), qPrintable(read.errorText()));
    CBlock *loaded = read.magazine()->pageAt(0)->blockAt(0);
    QVERIFY(loaded && loaded->delegateType() == CBlock::Table);
    CTableDelegate *table = tableOf(*loaded);
    QCOMPARE(table->currentIndex(), index);
    QCOMPARE(table->currentRowId(), QString());
    QCOMPARE(table->currentFirebaseRowId(), QString());
    // A saved index is not a selection: even with index 2 read back, the table reports none until
    // a row is chosen at run time.
    QVERIFY(!table->isHasSelection());
}

void TestKindsTable::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const KestrovaTest::ToolResult run =
        KestrovaTest::runTool({QStringLiteral("kinds"), QStringLiteral("table")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per row, in row order, lets the checks below use the row number as the line index.
    QCOMPARE(lines.size(), 112);
    QCOMPARE(lines.at(36), QStringLiteral("36 tableTextAlignment 2 \"64\""));
    for (int row : {0, 1, 3, 4, 5, 6, 35, 38, 58, 59, 60, 61, 62, 63, 64})
        QVERIFY2(lines.at(row).endsWith(QLatin1String(" unwritten")), qPrintable(lines.at(row)));
    for (int row : {9, 10, 20, 21, 22})
        QVERIFY2(lines.at(row).endsWith(QLatin1String(" single")), qPrintable(lines.at(row)));
    const QString types = KestrovaTest::runTool({QStringLiteral("qml"), QStringLiteral("types")}).out;
    const QStringList typeLines = types.split(QLatin1Char('\n'));
    // Without this flag the loop would pass when no line names the class at all.
    bool listed = false;
    for (const QString &line : typeLines) {
        if (line.contains(QLatin1String("CTableDelegate"))) {
            listed = true;
            QVERIFY2(!line.contains(QLatin1String("pending")), qPrintable(line));
        }
    }
    QVERIFY(listed);
}

// The events, the actions in the order of the script catalogue, then the view's path event.
void TestKindsTable::adaptorSignals()
{
    CBlock block(CBlock::Table, nullptr);
    const QMetaObject *meta = adaptorOf(block)->metaObject();
    QStringList names;
    // Actions are signals too, which is why the tests can emit them directly. Signatures are
    // normalised by Qt, so a parameter declared as "const QString &" shows as "QString".
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(meta->method(i).methodSignature());
    }
    // The comparison covers names, parameters and order, so adding, moving or retyping a signal of
    // the adaptor means changing this list as well.
    QCOMPARE(names, QStringList({"eventItemIndex()", "eventItemValue()", "eventClearSelection()",
                                 "eventChatAvatarClicked()", "eventConvertEnd()", "actionSetRow(int)",
                                 "actionNextIndex()", "actionPrevIndex()", "actionSetRowId(QString)",
                                 "actionClearSelection()", "actionClearCache()", "actionTableRepaint()",
                                 "actionScrollToIndex(int)", "actionFilter(QString,QString)",
                                 "actionFilterCustom(QString,QString,QString)", "actionFilterSql(QString)",
                                 "actionSort(QString,bool)", "actionClearFilter()", "actionRemoveCurrent()",
                                 "actionRemoveFilteredRows()", "actionRowToString(int,QString)",
                                 "actionRowToJson(int)", "actionColumnToString(int,QString)",
                                 "eventApplyPath()"}));
}

// A row selection stores the row's id and column 1, once; a row below 0 clears the selection; the
// return to design values forgets it.
void TestKindsTable::selection()
{
    TableFixture fixture;
    CTableDelegate *table = fixture.table();
    CSignalRecorder rec;
    rec.watch(fixture.adaptor(), adaptorEvents);
    // The result is read on the next line, so the action has to be handled directly within the
    // emit and not through the event loop.
    emit fixture.adaptor()->actionSetRow(2);
    QCOMPARE(table->currentIndex(), 2);
    QCOMPARE(table->getProperty(CTableDelegate::RowHasSelection), QStringLiteral("true"));
    QCOMPARE(table->currentRowId(), fixture.block.processor()->qmlModel()->modelRowToDataId(2));
    QCOMPARE(table->currentFirebaseRowId(), QStringLiteral("k2"));
    QCOMPARE(rec.takeRecords(), QStringList({"eventItemIndex()"}));
    // Choosing the row that is already selected is no change and raises no event.
    emit fixture.adaptor()->actionSetRow(2);
    QCOMPARE(rec.takeRecords(), QStringList());

    emit fixture.adaptor()->actionSetRow(-1);
    QCOMPARE(table->currentIndex(), -1);
    QVERIFY(!table->isHasSelection());
    QCOMPARE(table->currentFirebaseRowId(), QString());
    // A negative row announces the cleared selection before the new index, so a script handling
    // the first event runs ahead of the index event.
    QCOMPARE(rec.takeRecords(), QStringList({"eventClearSelection()", "eventItemIndex()"}));
    emit fixture.adaptor()->actionClearSelection();
    QCOMPARE(rec.takeRecords(), QStringList());
    // actionClearSelection raises only eventClearSelection, unlike actionSetRow(-1), and stays
    // silent when nothing is selected, as the empty list above shows.
    emit fixture.adaptor()->actionSetRow(1);
    emit fixture.adaptor()->actionClearSelection();
    QCOMPARE(rec.takeRecords(), QStringList({"eventItemIndex()", "eventClearSelection()"}));
    QCOMPARE(table->currentRowId(), fixture.block.processor()->qmlModel()->modelRowToDataId(-1));
    QVERIFY(!table->isHasSelection());

    // The id is stored as given and not looked up: the source holds 12, 13 and 14, yet "55" is
    // kept.
    emit fixture.adaptor()->actionSetRowId(QStringLiteral("55"));
    QCOMPARE(table->currentRowId(), QStringLiteral("55"));
    emit fixture.adaptor()->actionSetRow(2);
    // The actions wrote script values over the design values. Dropping them brings back index 0,
    // the default, and empties the id.
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(table->getProperty(CTableDelegate::RowHasSelection), QStringLiteral("false"));
    QCOMPARE(table->currentIndex(), 0);
    QCOMPARE(table->currentRowId(), QString());
}

// The source has rows 0 to 2. Stepping stops at both ends instead of going round, and -1 stands
// for no selection: next leads from it to row 0, previous leaves it alone.
void TestKindsTable::stepping_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("index");
    QTest::newRow("next from the last") << 2 << true << 2;
    QTest::newRow("next without selection") << -1 << true << 0;
    QTest::newRow("next") << 0 << true << 1;
    QTest::newRow("previous from row 0") << 0 << false << 0;
    QTest::newRow("previous without selection") << -1 << false << -1;
    QTest::newRow("previous") << 2 << false << 1;
}

void TestKindsTable::stepping()
{
    QFETCH(int, start);
    QFETCH(bool, next);
    QFETCH(int, index);
    TableFixture fixture;
    // The start row is set before the recorder watches, so its own events do not count among those
    // of the step.
    emit fixture.adaptor()->actionSetRow(start);
    CSignalRecorder rec;
    rec.watch(fixture.adaptor(), adaptorEvents);
    if (next)
        emit fixture.adaptor()->actionNextIndex();
    else
        emit fixture.adaptor()->actionPrevIndex();
    QCOMPARE(fixture.table()->currentIndex(), index);
    // An event belongs to a real move only: from 0 to 1 there is one, from 2 to 2 none.
    QCOMPARE(rec.takeRecords(), index == start ? QStringList() : QStringList({"eventItemIndex()"}));
}

// Names, operators, values and filter texts reach the source unchanged.
void TestKindsTable::forwarding()
{
    TableFixture fixture;
    CTableDelegateScriptAdaptor *adaptor = fixture.adaptor();
    // The action takes operator, name and value, while the source is given name, value and
    // operator, hence the record "age 3'0 >=".
    emit adaptor->actionFilterCustom(QStringLiteral(">="), QStringLiteral("age"), QStringLiteral("3'0"));
    emit adaptor->actionFilter(QStringLiteral("name"), QStringLiteral("ann"));
    emit adaptor->actionFilterSql(QStringLiteral("age > 3; --"));
    emit adaptor->actionSort(QStringLiteral("name"), false);
    emit adaptor->actionClearFilter();
    emit adaptor->actionRemoveFilteredRows();
    emit adaptor->actionClearCache();
    emit adaptor->actionTableRepaint();
    emit adaptor->actionScrollToIndex(1);
    // The plain filter passes an empty operator, which leaves the blank at the end of "name ann ",
    // and the sort direction false is recorded as 0. Cache, repaint and scroll actions leave no
    // call, so nine actions give six records.
    QCOMPARE(fixture.source.calls, QStringList({"age 3'0 >=", "name ann ", "sql age > 3; --", "sort name 0",
                                                "clearFilter", "removeAll"}));
}

// Only an id that reads as a whole number above 0 reaches the source; a word, an empty text, zero
// and a negative number are dropped without a call.
void TestKindsTable::removeCurrent_data()
{
    QTest::addColumn<QString>("rowId");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("zero") << "0" << QStringList();
    QTest::newRow("negative") << "-3" << QStringList();
    QTest::newRow("word") << "x" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("twelve") << "12" << QStringList({"remove 12"});
}

void TestKindsTable::removeCurrent()
{
    QFETCH(QString, rowId);
    QFETCH(QStringList, calls);
    TableFixture fixture;
    // The id is set without choosing a row, so the removal goes by the stored id and not by the
    // current index.
    emit fixture.adaptor()->actionSetRowId(rowId);
    emit fixture.adaptor()->actionRemoveCurrent();
    QCOMPARE(fixture.source.calls, calls);
    // Removal does not clear the id: after "remove 12" the table still reads "12".
    QCOMPARE(fixture.table()->currentRowId(), rowId);
}

// Each conversion holds its text when eventConvertEnd comes, an empty one too.
void TestKindsTable::conversions()
{
    TableFixture fixture;
    CTableDelegate *table = fixture.table();
    QStringList seen;
    // The three texts are read inside the handler, at the moment a script would read them. Had the
    // event come before the text was stored, the old text would show up here.
    connect(fixture.adaptor(), &CTableDelegateScriptAdaptor::eventConvertEnd, this, [&] {
        seen << table->rowString() + QLatin1Char('|') + table->rowJson() + QLatin1Char('|')
                    + table->columnString();
    });
    emit fixture.adaptor()->actionRowToString(1, QStringLiteral(";"));
    emit fixture.adaptor()->actionRowToJson(0);
    emit fixture.adaptor()->actionColumnToString(2, QStringLiteral(","));
    const QString json = QStringLiteral("{ \"id\":\"12\", \"key\":\"k0\", \"name\":\"ann\" }");
    // Each action replaces its own text and leaves the other two, so the entries grow from left to
    // right. In the JSON the number 12 becomes the string "12"; column 2 is "name", joined over
    // all three rows.
    QCOMPARE(seen, QStringList({"13;k1;bob||", "13;k1;bob|" + json + "|",
                                "13;k1;bob|" + json + "|ann,bob,cid"}));
}

// A block without a source reads empty ids and values; nothing fails.
void TestKindsTable::withoutSource()
{
    CBlock block(CBlock::Table, nullptr);
    CTableDelegateScriptAdaptor *adaptor = adaptorOf(block);
    CTableDelegate *table = tableOf(block);
    emit adaptor->actionSetRow(1);
    // Without rows there is no upper limit to check against, so index 1 is taken and counts as a
    // selection although its id is empty. The step to the next row below then finds no row and
    // leaves the index at 1.
    QCOMPARE(table->currentIndex(), 1);
    QVERIFY(table->isHasSelection());
    QCOMPARE(table->currentRowId(), QString());
    emit adaptor->actionNextIndex();
    QCOMPARE(table->currentIndex(), 1);
    emit adaptor->actionSetRowId(QStringLiteral("12"));
    emit adaptor->actionRemoveCurrent();
    emit adaptor->actionFilter(QStringLiteral("a"), QStringLiteral("b"));
    // A conversion with an empty result still announces it, once the row holds the empty text.
    table->setRowString(QStringLiteral("old"));
    QStringList seen;
    connect(adaptor, &CTableDelegateScriptAdaptor::eventConvertEnd, this,
            [&] { seen << table->rowString(); });
    emit adaptor->actionRowToString(0, QStringLiteral(";"));
    // One entry that is empty means the event came once and "old" had already been replaced.
    QCOMPARE(seen, QStringList({""}));
    // A delegate outside a block has no table model at all.
    CTableDelegate loose;
    // The adaptor is built by hand because no block makes one here. It points at the delegate,
    // which is declared first and so outlives it.
    CTableDelegateScriptAdaptor looseAdaptor(&loose);
    emit looseAdaptor.actionSetRow(0);
    emit looseAdaptor.actionNextIndex();
    emit looseAdaptor.actionRemoveCurrent();
    QCOMPARE(loose.currentIndex(), 0);
}

// The sample's table lists its rows through the row template beside it on its page.
void TestKindsTable::sampleList()
{
    CMagazine magazine;
    magazine.resetMagazine();
    CSampleProject::build(&magazine);
    CBlock *list = nullptr;
    // Every block of the magazine is visited, at whatever depth; were there several tables, the
    // last one found would be used.
    for (CBlock *block : magazine.findChildren<CBlock *>()) {
        if (block->delegateType() == CBlock::Table)
            list = block;
    }
    QVERIFY(list);
    CTableDelegate *table = tableOf(*list);
    QCOMPARE(int(table->tableLayoutType()), int(CEnums::List));
    // The table stores its row template as an object id, and pathById() turns that into a path; an
    // empty path would mean that the id leads nowhere.
    const QString rowPath = list->pathById(uint(table->tableSelectedGroup()));
    QVERIFY(!rowPath.isEmpty());
    // The parts of a path are separated by blanks, and the section drops the last one: "A B C"
    // becomes "A B". What is left must be the page's own path, so the template is a direct child
    // of the page.
    QCOMPARE(rowPath.section(QLatin1Char(' '), 0, -2), list->page()->path());
}

// The test class is declared in a source file and not in a header, so its moc output has to be
// included here, after the class.
KESTROVA_TEST_MAIN(TestKindsTable)
#include "tst_kinds_table.moc"
