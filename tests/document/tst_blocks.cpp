// Blocks: kinds, placement, the property table, form-control helpers, copies and live copies, and
// blocks whose kind has no delegate.
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/cdelegatesinfo.h"
#include "tree/cmagazine.h"
#include "adaptors/cblockscriptadaptor.h"
#include "tree/cpage.h"
#include "csignalrecorder.h"
#include "styles/cstyle.h"
#include "ctestdelegate.h"
#include "testmain.h"

// Builds blocks on the stack, in a CPage or under a CMagazine root and checks them from outside
// through getters, property rows, signals and plugged objects. Test data usually runs through the
// anonymous helpers: addBlock puts a block in a container, hostIn gives it a test delegate whose
// settings the test can read back, and ruleNaming makes script entries. Many tests depend on one
// piece of shared state, the mode of CObjectPropertySelector, which decides whether getters and
// setters work on design values or script values. The _data functions feed rows to the test of the
// same name, which runs once per row.
class TestBlocks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row. A failed QCOMPARE returns
    // from the test at once and skips its own switch back, so without this a script mode left
    // behind would change what later tests read.
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void newBlock_data();
    void newBlock();
    void kindTexts();
    void metaInterface();
    void propertyTable();
    void singleAndDualRows();
    void settersRaiseChangeEvent();
    void geometrySignals();
    void geometryInScriptMode();
    void controlsText_data();
    void controlsText();
    void controlsExclusive();
    void liveCopyFollowsOrigin();
    void liveCopyRules();
    void copiesOfSettings();
    void threeCallKindChange();
    void unknownKindFromFile();
    void sqlRowCount();
    void pathById();
    void filesAndWebArchive();
    void indexInPage();

private:
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }
};

namespace {
// Gives the block a table-made test delegate (of the given kind) and plugs it, as the editor's change
// of kind does.
CTestDelegate *hostIn(CBlock &block, int kind = CBlock::Controls)
{
    // The delegate starts without a parent. replaceDelegate hands it to the processor, which
    // becomes its parent, so callers keep the returned pointer for access and must not delete it.
    auto *delegate = new CTestDelegate(nullptr, kind);
    delegate->plugObject(new CTestDelegateScriptAdaptor(delegate), QStringLiteral("scriptAdaptor"));
    block.processor()->replaceDelegate(delegate);
    // replaceDelegate changes the processor's side only. Until this call the block's plugged
    // "delegate" entry still names the previous object, as threeCallKindChange shows.
    block.changeDelegateType();
    return delegate;
}

CBlock *addBlock(CBase *container, CBlock::DelegateEnum kind = CBlock::Article)
{
    auto *block = new CBlock(kind, nullptr);
    // Index -1 appends. The path and index tests count on it: the second block added to a page has
    // index 1.
    container->insertChild(block, -1);
    return block;
}

CScriptEntry ruleNaming(uint id)
{
    CScriptEntry rule(CScriptEntry::Connection);
    // Source and target carry the same id, so one rule shows whether both ends are rewritten when
    // a live copy takes it over.
    rule.setSource(CScriptObject(CEnums::Block, CEnums::BaseSubObject, id));
    rule.setTarget(CScriptObject(CEnums::Block, CEnums::BaseSubObject, id));
    return rule;
}
}

void TestBlocks::newBlock_data()
{
    QTest::addColumn<int>("kind");
    // The bound is inclusive, so Invalid gets a row too. The loop takes the kinds as consecutive
    // numbers from 0, and a kind added before Invalid is tested without further change.
    for (int kind = 0; kind <= CBlock::Invalid; ++kind)
        QTest::newRow(qPrintable(CBlock::qmlFileName(CBlock::DelegateEnum(kind)))) << kind;
}

void TestBlocks::newBlock()
{
    QFETCH(int, kind);
    CBlock block(CBlock::DelegateEnum(kind), nullptr);
    QCOMPARE(block.x(), 0.25);
    QCOMPARE(block.y(), 0.25);
    QCOMPARE(block.width(), 0.5);
    QCOMPARE(block.height(), 0.5);
    // x() follows the selector's mode while xActual() gives the design value. In design mode the
    // two agree; geometryInScriptMode shows them apart.
    QCOMPARE(block.xActual(), 0.25);
    QCOMPARE(block.heightActual(), 0.5);
    QCOMPARE(int(block.dataSourceType()), 0);
    QCOMPARE(int(block.delegateType()), kind);
    QCOMPARE(block.subType(), kind);
    QCOMPARE(block.type(), CEnums::Block);
    QCOMPARE(block.processor()->parent(), &block);
    QCOMPARE(block.blockScriptAdaptor()->parent(), &block);
    QCOMPARE(block.blockScriptAdaptor()->base(), &block);
    QCOMPARE(block.getPluggedObject(QStringLiteral("scriptAdaptor")), block.blockScriptAdaptor());
    // A kind whose delegate exists plugs it between the style and the script adaptor.
    const bool withDelegate = CDelegatesInfo::hasDelegate(kind);
    QCOMPARE(block.delegate() != nullptr, withDelegate);
    const QStringList plugged = withDelegate ? QStringList({"style", "delegate", "scriptAdaptor"})
                                             : QStringList({"style", "scriptAdaptor"});
    // The comparison includes the order of plugging. A delegate plugged later through
    // changeDelegateType goes to the end of the list instead.
    QCOMPARE(block.pluggedObjectNames(), plugged);
    if (withDelegate) {
        QCOMPARE(block.delegate()->parent(), block.processor());
        QCOMPARE(block.delegate()->delegateKind(), kind);
    }
    QCOMPARE(block.origin(), nullptr);
}

void TestBlocks::kindTexts()
{
    QCOMPARE(CBlock::qmlFileName(CBlock::Model3D), QStringLiteral("Model3DDelegate.qml"));
    QCOMPARE(CBlock(CBlock::Model3D, nullptr).typeStrHuman(), QStringLiteral("3D Model"));
    QCOMPARE(CBlock(CBlock::Controls, nullptr).typeStrHuman(), QStringLiteral("form"));
    QCOMPARE(CBlock(CBlock::Web, nullptr).typeStrHuman(), QStringLiteral("web"));
    QCOMPARE(CBlock(CBlock::Article, nullptr).typeStrHuman(), QStringLiteral("text"));
    QCOMPARE(CBlock(CBlock::Gallery, nullptr).typeStrHuman(), QStringLiteral("image"));
    QCOMPARE(CBlock(CBlock::Charts, nullptr).typeStrHuman(), QStringLiteral("chart"));
    QCOMPARE(CBlock(CBlock::GoogleMaps, nullptr).typeStr(), QStringLiteral("map"));
    QCOMPARE(CBlock(CBlock::VarTimer, nullptr).typeStr(), QStringLiteral("timer"));
    // The lookup matches the enum key with its case: "Charts" is found, while "charts" and a null
    // string both give Invalid.
    QCOMPARE(CBlock::strToDelegateType(QStringLiteral("Charts")), CBlock::Charts);
    QCOMPARE(CBlock::strToDelegateType(QStringLiteral("charts")), CBlock::Invalid);
    QCOMPARE(CBlock::strToDelegateType(QStringLiteral("QmlAddon")), CBlock::QmlAddon);
    QCOMPARE(CBlock::strToDelegateType(QString()), CBlock::Invalid);
    QCOMPARE(CBlock(CBlock::Table, nullptr).creationArguments(), QStringLiteral("Table"));
    // A number with no enum key contributes an empty name, which leaves the bare suffix
    // "Delegate.qml". Invalid does have a key and so gives "InvalidDelegate.qml".
    QCOMPARE(CBlock::qmlFileName(CBlock::DelegateEnum(31)), QStringLiteral("Delegate.qml"));

    CBlock invalid(CBlock::Invalid, nullptr);
    QVERIFY(invalid.typeStr().isEmpty());
    QVERIFY(invalid.typeStrHuman().isEmpty());
    QCOMPARE(invalid.qmlFileName(), QStringLiteral("InvalidDelegate.qml"));
    QCOMPARE(invalid.property("qmlFileName").toString(), QStringLiteral("InvalidDelegate.qml"));
    // Row 51 takes a number without checking that it is a known kind. With 31 stored there is no
    // key to write, so creationArguments is empty, whereas a block of kind Invalid gives
    // "Invalid".
    QVERIFY(invalid.setProperty(51, QStringLiteral("31")));
    QCOMPARE(invalid.creationArguments(), QString());
}

void TestBlocks::metaInterface()
{
    const QMetaObject &mo = CBlock::staticMetaObject;
    QCOMPARE(QString::fromLatin1(mo.className()), QStringLiteral("CBlock"));
    // propertyOffset skips the inherited properties, so index 0 here is the first one CBlock
    // declares. Reordering the declarations in the class fails this test even when the names stay
    // the same.
    const char *const firstProperties[] = {"qmlFileName", "delegate", "processor", "scriptAdaptor", "content",
                                           "script", "delegateType", "dataSourceType", "contentFileName"};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(mo.property(mo.propertyOffset() + i).name(), firstProperties[i]);
    // Counts CBlock's own properties, 27 in all. Adding or removing one means changing this number
    // as well.
    QCOMPARE(mo.propertyCount() - mo.propertyOffset(), 6 + 21);
    // moc numbers a class's signals before its slots, so an inserted signal shifts the positions
    // of the methods behind it and the fixed offsets below must move with it.
    QCOMPARE(mo.method(mo.methodOffset()).methodSignature(), QByteArray("delegateTypeChanged(DelegateEnum)"));
    QCOMPARE(mo.method(mo.methodOffset() + 21).methodSignature(), QByteArray("takeSnapshot(bool)"));
    QCOMPARE(mo.method(mo.methodOffset() + 22).methodSignature(), QByteArray("setDelegateType(DelegateEnum)"));
    QCOMPARE(mo.method(mo.methodOffset() + 24).methodSignature(), QByteArray("setX(double)"));
    QVERIFY(mo.indexOfSlot("strToDelegateType(QString)") >= 0);
    QVERIFY(mo.indexOfSlot("changeDelegateType()") >= 0);
    // indexOfMethod also finds invokable methods that are not slots; indexOfSlot would return -1
    // for those.
    QVERIFY(mo.indexOfMethod("setControlsText(double)") >= 0);
    QVERIFY(mo.indexOfMethod("pathById(uint)") >= 0);

    CBlock block(CBlock::Web, nullptr);
    QCOMPARE(block.property("processor").value<CBlockProcessor *>(), block.processor());
    QCOMPARE(block.property("script").value<CBlockScriptAdaptor *>(), block.blockScriptAdaptor());
    QCOMPARE(block.property("delegate").value<CAbstractDelegate *>(), block.delegate());
}

void TestBlocks::propertyTable()
{
    CBlock block(CBlock::Web, nullptr);
    // Rows run from 0 to 71, which makes 72 the first index out of range. The checks below fix the
    // answers for it: an empty name and value, type -1, no enum type, and false from setProperty.
    QCOMPARE(block.propertiesCount(), 72);
    QCOMPARE(block.propertyName(61), QStringLiteral("database"));
    QCOMPARE(block.propertyName(3), QStringLiteral("x"));
    // The static lookup knows the rows from 51 on and gives an empty name for 50, while the member
    // propertyName also reaches inherited rows such as 3, "x".
    QCOMPARE(CBlock::staticPropertyName(50), QString());
    QCOMPARE(CBlock::staticPropertyName(72), QString());
    QCOMPARE(CBlock::staticPropertyName(71), QStringLiteral("userQuery"));
    QCOMPARE(block.propertyType(72), -1);
    // Types are QMetaType ids: 2 is int, 1 is bool and 10 is QString. The kind counts as an int
    // here, and propertyEnumType is what marks it as an enumeration.
    QCOMPARE(block.propertyType(51), 2);
    QCOMPARE(block.propertyType(57), 1);
    QCOMPARE(block.propertyType(61), 10);
    QCOMPARE(block.propertyEnumType(51), CAbstractGeneratedClass::EnumType);
    QCOMPARE(block.propertyEnumType(52), CAbstractGeneratedClass::EnumType);
    QCOMPARE(block.propertyEnumType(53), CAbstractGeneratedClass::NoEnumType);
    QCOMPARE(block.propertyEnumType(72), CAbstractGeneratedClass::NoEnumType);
    // A true filter keeps a row out of the project document, so rows 53 to 60 come back with their
    // defaults after a load. Changing a filter changes what gets saved.
    for (int i = 53; i <= 60; ++i)
        QVERIFY2(block.xmlFilterProperty(i), qPrintable(block.propertyName(i)));
    for (int i = 61; i <= 71; ++i)
        QVERIFY2(!block.xmlFilterProperty(i), qPrintable(block.propertyName(i)));
    QVERIFY(!block.xmlFilterProperty(51));
    QCOMPARE(block.getProperty(59), QStringLiteral("-1"));
    QCOMPARE(block.getProperty(60), QStringLiteral("-1"));
    QCOMPARE(block.getProperty(71), QStringLiteral("false"));
    // Enumerations travel as their number, so Web reads as "3"; the readable key comes from
    // propertyEnumKey, and setPropertyByEnumKey accepts the same scoped form.
    QCOMPARE(block.getProperty(51), QStringLiteral("3"));
    QCOMPARE(block.getProperty(72), QString());
    QVERIFY(!block.setProperty(72, QStringLiteral("1")));
    QCOMPARE(block.propertyEnumKey(51, true), QStringLiteral("CBlock::Web"));
    QCOMPARE(block.propertyEnumKey(52, true), QStringLiteral("CBlock::NoDataSource"));
    QVERIFY(block.setPropertyByEnumKey(52, QStringLiteral("CBlock::SqlDataSource")));
    QCOMPARE(block.dataSourceType(), CBlock::SqlDataSource);
    QCOMPARE(block.propertyIndexByName(QStringLiteral("dbRowId")), 68);
}

void TestBlocks::singleAndDualRows()
{
    CBlock block(CBlock::Article, nullptr);
    setMode(CObjectPropertySelector::ScriptValue);
    // These writes happen in script mode. dbRowCount keeps separate design and script values,
    // while dbRowNum and userQuery hold a single value that script and design mode share.
    QVERIFY(block.setProperty(64, QStringLiteral("7")));
    QVERIFY(block.setProperty(65, QStringLiteral("7")));
    QVERIFY(block.setProperty(71, QStringLiteral("true")));
    QCOMPARE(block.dbRowCount(), 7);
    // The recorder is attached after the writes, so the list below holds just what the switch back
    // to design mode announces.
    CSignalRecorder rec;
    rec.watch(&block, {"dbRowNumChanged", "dbRowCountChanged", "userQueryChanged"});
    rec.watch(block.scriptAdaptor(), {"eventChanged"});
    setMode(CObjectPropertySelector::ActualValue);
    // Only the dual row has a script value to drop: dbRowCount goes from 7 back to its design
    // value 0 and says so. The single rows keep 7 and true and stay silent, and the reset raises
    // no eventChanged.
    QCOMPARE(rec.records(), QStringList({"dbRowCountChanged(0)"}));
    QCOMPARE(block.dbRowNum(), 7);
    QVERIFY(block.isUserQuery());
    QCOMPARE(block.dbRowCount(), 0);

    // Text for a bool is compared exactly, so "True" is stored as false. The call still returns
    // true, because the result says that the row exists and not that the text was understood;
    // "many" for a number is accepted in the same way.
    QVERIFY(block.setProperty(57, QStringLiteral("True")));
    QVERIFY(!block.isLoaded());
    QVERIFY(block.setProperty(57, QStringLiteral("true")));
    QVERIFY(block.isLoaded());
    QVERIFY(block.setProperty(62, QStringLiteral("many")));
    QCOMPARE(block.dbFieldNum(), 0);

    // setProperty(51) changes the stored kind only.
    CAbstractDelegate *before = block.delegate();
    QVERIFY(block.setProperty(51, QStringLiteral("3")));
    QCOMPARE(block.delegateType(), CBlock::Web);
    QCOMPARE(block.delegate(), before);
}

void TestBlocks::settersRaiseChangeEvent()
{
    CBlock block(CBlock::Article, nullptr);
    CSignalRecorder rec;
    rec.watch(&block, {"xChanged", "databaseChanged", "dataSourceTypeChanged", "delegateTypeChanged"});
    rec.watch(block.scriptAdaptor(), {"eventChanged"});
    block.setX(0.5);
    // Setting the value already held emits nothing, which is why the list below has one xChanged
    // and not two.
    block.setX(0.5);
    block.setDatabase(QStringLiteral("db"));
    block.setDataSourceType(CBlock::ParseDataSource);
    block.setDelegateType(CBlock::Video);
    // One recorder watches both objects, so the list also fixes the order: the property's own
    // signal comes first and the adaptor's eventChanged follows it.
    QCOMPARE(rec.records(), QStringList({"xChanged(0.5)", "eventChanged()", "databaseChanged(db)", "eventChanged()",
                                         "dataSourceTypeChanged(ParseDataSource)", "eventChanged()",
                                         "delegateTypeChanged(Video)", "eventChanged()"}));
}

void TestBlocks::geometrySignals()
{
    CBlock block(CBlock::Article, nullptr);
    CSignalRecorder rec;
    rec.watch(&block, {"xChanged", "yChanged", "widthChanged", "heightChanged"});
    rec.watch(block.scriptAdaptor(), {"eventChanged"});
    QSignalSpy geometry(&block, &CPageItem::geometryChanged);
    // Unlike setX, setGeometry raises no eventChanged, although the adaptor is watched. It sends
    // geometryChanged once for each coordinate that changed, four times here.
    block.setGeometry(0.1, 0.2, 0.3, 0.4);
    QCOMPARE(rec.takeRecords(), QStringList({"xChanged(0.1)", "yChanged(0.2)", "widthChanged(0.3)", "heightChanged(0.4)"}));
    QCOMPARE(geometry.count(), 4);
    block.setGeometry(0.1, 0.2, 0.3, 0.4);
    QCOMPARE(rec.records(), QStringList());
    // Coordinates are compared one by one: x and width keep their values, so only y and height are
    // announced.
    block.setGeometry(0.1, 0.25, 0.3, 0.45);
    QCOMPARE(rec.records(), QStringList({"yChanged(0.25)", "heightChanged(0.45)"}));

    const CItemGeometry g = block.geometry();
    QCOMPARE(g.rect(), QRectF(0.1, 0.25, 0.3, 0.45));
}

void TestBlocks::geometryInScriptMode()
{
    CBlock block(CBlock::Article, nullptr);
    setMode(CObjectPropertySelector::ScriptValue);
    // Writes the script values alone. The design values stay at the constructor's 0.25 and 0.5,
    // and they show again once the selector leaves script mode.
    block.setGeometry(0.1, 0.2, 0.3, 0.4);
    QCOMPARE(block.x(), 0.1);
    QCOMPARE(block.xActual(), 0.25);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(block.x(), 0.25);
    QCOMPARE(block.height(), 0.5);
}

void TestBlocks::controlsText_data()
{
    QTest::addColumn<int>("blockKind");
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("model");
    QTest::addColumn<double>("index");
    QTest::addColumn<QString>("text");
    const QString abc = QStringLiteral("a\nb\nc");
    const QString before = QStringLiteral("before");
    const int list = CEnums::ListView;
    QTest::newRow("list 1") << int(CBlock::Controls) << list << abc << 1.0 << "b";
    QTest::newRow("list 1.9") << int(CBlock::Controls) << list << abc << 1.9 << "b";
    QTest::newRow("list 2") << int(CBlock::Controls) << list << abc << 2.0 << "c";
    // The range check uses the number before it is cut. The last index is 2, so 2.5 is past the
    // end and the text stays, although cutting it first would have picked "c".
    QTest::newRow("list 2.5") << int(CBlock::Controls) << list << abc << 2.5 << before;
    QTest::newRow("list 3") << int(CBlock::Controls) << list << abc << 3.0 << before;
    // A negative index clears the text of a list, while one past the end leaves it alone.
    QTest::newRow("list -1") << int(CBlock::Controls) << list << abc << -1.0 << "";
    // Empty lines in the model count as entries. Index 1 of "a\n\nc" is the empty line, so the
    // text becomes empty and not "c".
    QTest::newRow("empty line") << int(CBlock::Controls) << list << "a\n\nc" << 1.0 << "";
    QTest::newRow("empty model") << int(CBlock::Controls) << list << "" << 0.0 << before;
    // A tumbler takes the first line for 1 as well as for -1, so the list's index rules do not
    // carry over to it.
    QTest::newRow("tumbler 1") << int(CBlock::Controls) << int(CEnums::Tumbler) << abc << 1.0 << "a";
    QTest::newRow("tumbler -1") << int(CBlock::Controls) << int(CEnums::Tumbler) << abc << -1.0 << "a";
    QTest::newRow("button") << int(CBlock::Controls) << int(CEnums::Button) << abc << 1.0 << before;
    // The delegate in this row is still a form control set to a list; only the block's own kind
    // differs. That shows the helper checks the block's kind before it touches the delegate.
    QTest::newRow("other kind") << int(CBlock::Article) << list << abc << 1.0 << before;
}

void TestBlocks::controlsText()
{
    QFETCH(int, blockKind);
    QFETCH(int, control);
    QFETCH(QString, model);
    QFETCH(double, index);
    QFETCH(QString, text);
    CBlock block(CBlock::DelegateEnum(blockKind), nullptr);
    CTestDelegate *settings = hostIn(block, CBlock::Controls);
    settings->setControlType(CEnums::ControlType(control));
    settings->setModel(model);
    settings->setText(QStringLiteral("before"));
    block.setControlsText(index);
    QCOMPARE(settings->text(), text);
}

void TestBlocks::controlsExclusive()
{
    CPage page(nullptr);
    CBlock *a = addBlock(&page, CBlock::Controls);
    CBlock *b = addBlock(&page, CBlock::Controls);
    CBlock *c = addBlock(&page, CBlock::Controls);
    CBlock *notExclusive = addBlock(&page, CBlock::Controls);
    CBlock *otherKind = addBlock(&page, CBlock::Video);
    CTestDelegate *da = hostIn(*a);
    CTestDelegate *db = hostIn(*b);
    CTestDelegate *dc = hostIn(*c);
    CTestDelegate *dn = hostIn(*notExclusive);
    CTestDelegate *dv = hostIn(*otherKind, CBlock::Video);
    for (CTestDelegate *d : {da, db, dc, dn, dv}) {
        d->setChecked(true);
        // Leaves one form block out of the exclusive set. The video block is exclusive but of
        // another kind, so the two cover both conditions for being unchecked.
        d->setExclusive(d != dn);
    }
    CSignalRecorder rec;
    rec.watch(db, {"checkedChanged", "exclusiveHelperChanged"});
    a->setControlsExlusive();
    // exclusiveHelper is true for the duration of the uncheck, so a listener to checkedChanged can
    // tell this change from an ordinary one by reading the flag.
    QCOMPARE(rec.records(), QStringList({"exclusiveHelperChanged(true)", "checkedChanged(false)",
                                         "exclusiveHelperChanged(false)"}));
    QVERIFY(da->isChecked());
    QVERIFY(!db->isChecked());
    QVERIFY(!dc->isChecked());
    QVERIFY(dn->isChecked());
    QVERIFY(dv->isChecked());

    CBlock alone(CBlock::Controls, nullptr);
    hostIn(alone);
    // A block outside a page has no neighbours to uncheck. There is nothing to compare; the call
    // just has to return.
    alone.setControlsExlusive();
}

void TestBlocks::liveCopyFollowsOrigin()
{
    CPage page(nullptr);
    CBlock *origin = addBlock(&page);
    origin->setTitle(QStringLiteral("origin"));
    origin->setMarginLeft(0.1);
    origin->setDatabase(QStringLiteral("one"));
    origin->setDbRowId(QStringLiteral("5"));
    origin->setGeometry(0.1, 0.2, 0.3, 0.4);
    // The third argument makes this a live copy. The copy is declared after the page, so it is
    // destroyed first and never outlives its origin.
    CBlock copy(CBlock::Article, nullptr, origin);
    QCOMPARE(copy.origin(), origin);
    QCOMPARE(copy.title(), QStringLiteral("origin"));
    QCOMPARE(copy.marginLeft(), 0.1);
    QCOMPARE(copy.database(), QStringLiteral("one"));
    QCOMPARE(copy.dbRowId(), QStringLiteral("5"));
    QCOMPARE(copy.geometry().rect(), QRectF(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(copy.style()->parentStyle(), origin->style());

    origin->setX(0.6);
    QCOMPARE(copy.x(), 0.6);
    // The margin is taken over once, when the copy is made, and does not follow later changes: the
    // origin moves to 0.3 and the copy stays at 0.1. dbRowId behaves the same way below, so copies
    // can show different rows.
    origin->setMarginLeft(0.3);
    QCOMPARE(copy.marginLeft(), 0.1);
    origin->setTitle(QStringLiteral("renamed"));
    QCOMPARE(copy.title(), QStringLiteral("renamed"));
    origin->setRotationZ(30);
    QCOMPARE(copy.rotationZ(), 30.0);
    origin->setDatabase(QStringLiteral("two"));
    origin->setSqlQuery(QStringLiteral("SELECT 1"));
    origin->setUserQuery(true);
    QCOMPARE(copy.database(), QStringLiteral("two"));
    QCOMPARE(copy.sqlQuery(), QStringLiteral("SELECT 1"));
    QVERIFY(copy.isUserQuery());
    origin->setDbRowId(QStringLiteral("6"));
    QCOMPARE(copy.dbRowId(), QStringLiteral("5"));

    // In script mode only the copy's script value follows.
    setMode(CObjectPropertySelector::ScriptValue);
    origin->setY(0.7);
    QCOMPARE(copy.y(), 0.7);
    QCOMPARE(copy.yActual(), 0.2);
}

void TestBlocks::liveCopyRules()
{
    CPage page(nullptr);
    CBlock *origin = addBlock(&page);
    CBlock *other = addBlock(&page);
    origin->scriptAdaptor()->setEntries({ruleNaming(origin->id()), ruleNaming(other->id())});
    // While taking the rules over, the copy replaces the origin's id with its own at both ends.
    // The rule naming the other block keeps that block's id.
    CBlock copy(CBlock::Article, nullptr, origin);
    QVector<CScriptEntry> rules = copy.scriptAdaptor()->entries();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).source().id(), copy.id());
    QCOMPARE(rules.at(0).target().id(), copy.id());
    QCOMPARE(rules.at(1).source().id(), other->id());
    // The origin keeps its own.
    QCOMPARE(origin->scriptAdaptor()->entries().at(0).source().id(), origin->id());

    // A change of the origin's rules replaces the copy's whole list, with ids rewritten again, so
    // two rules become one here and clear() empties both.
    origin->scriptAdaptor()->setEntries({ruleNaming(origin->id())});
    rules = copy.scriptAdaptor()->entries();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules.at(0).source().id(), copy.id());
    origin->scriptAdaptor()->clear();
    QVERIFY(copy.scriptAdaptor()->entries().isEmpty());
}

void TestBlocks::copiesOfSettings()
{
    CBlock source(CBlock::Controls, nullptr);
    CTestDelegate *settings = hostIn(source);
    settings->setText(QStringLiteral("copied text"));
    source.setTitle(QStringLiteral("source"));
    source.setGeometry(0.1, 0.2, 0.3, 0.4);
    source.setDatabase(QStringLiteral("db"));
    source.setSqlQuery(QStringLiteral("SELECT *"));
    source.setUserQuery(true);
    source.setDataSourceType(CBlock::SqlDataSource);
    source.setDbRowId(QStringLiteral("3"));
    source.setDbFieldName(QStringLiteral("name"));
    source.setDbSelectedRowCount(2);
    source.setDbRowCount(9);
    source.setDbFieldNum(4);
    source.setContentFileName(QStringLiteral("a.png"));

    // clone keeps the id and sets no parent, so the caller owns the result. Data source settings
    // come along, but dbRowCount, dbFieldNum and contentFileName start again from their defaults.
    QScopedPointer<CBlock> clone(source.clone());
    QVERIFY(clone);
    QCOMPARE(clone->id(), source.id());
    QCOMPARE(clone->parent(), nullptr);
    QCOMPARE(clone->delegateType(), CBlock::Controls);
    QCOMPARE(clone->title(), QStringLiteral("source"));
    QCOMPARE(clone->geometry().rect(), QRectF(0.1, 0.2, 0.3, 0.4));
    QCOMPARE(clone->database(), QStringLiteral("db"));
    QCOMPARE(clone->sqlQuery(), QStringLiteral("SELECT *"));
    QVERIFY(clone->isUserQuery());
    QCOMPARE(clone->dataSourceType(), CBlock::SqlDataSource);
    QCOMPARE(clone->dbRowId(), QStringLiteral("3"));
    QCOMPARE(clone->dbFieldName(), QStringLiteral("name"));
    QCOMPARE(clone->dbSelectedRowCount(), 2);
    QCOMPARE(clone->dbRowCount(), 0);
    QCOMPARE(clone->dbFieldNum(), 0);
    QCOMPARE(clone->contentFileName(), QString());
    QCOMPARE(clone->origin(), nullptr);

    // copy differs from clone in giving a new id. The map argument may be null; when one is
    // passed, it records the old id against the new one.
    QScopedPointer<CBase> fresh(source.copy(nullptr));
    QVERIFY(fresh);
    QVERIFY(fresh->id() != source.id());

    // The processor copies delegate settings where both blocks have a delegate.
    CBlock target(CBlock::Controls, nullptr);
    CTestDelegate *targetSettings = hostIn(target);
    // The call is made on the receiving processor, with the source as its argument.
    target.processor()->copyData(source.processor());
    QCOMPARE(targetSettings->text(), QStringLiteral("copied text"));
}

void TestBlocks::threeCallKindChange()
{
    CBlock block(CBlock::Article, nullptr);
    CTestDelegate *first = hostIn(block, CBlock::Article);
    QCOMPARE(block.getPluggedObject(QStringLiteral("delegate")), first);
    QCOMPARE(block.pluggedObjectNames(), QStringList({"style", "scriptAdaptor", "delegate"}));
    // A null delegate is ignored, so this call cannot be used to remove the current one.
    block.processor()->replaceDelegate(nullptr);
    QCOMPARE(block.delegate(), first);

    auto *second = new CTestDelegate(nullptr, CBlock::Web);
    QPointer<CTestDelegate> old(first);
    block.processor()->replaceDelegate(second);
    block.setDelegateType(CBlock::Web);
    QCOMPARE(block.getPluggedObject(QStringLiteral("delegate")), first); // until the block plugs the new one
    block.changeDelegateType();
    QCOMPARE(block.getPluggedObject(QStringLiteral("delegate")), second);
    QCOMPARE(block.pluggedObjectNames().last(), QStringLiteral("delegate"));
    QCOMPARE(block.delegate(), second);
    QCOMPARE(second->parent(), block.processor());
    // The replaced delegate is released through deleteLater and lives on until deferred deletes
    // are delivered. No event loop runs here, so they are sent by hand before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());

    // A kind without a delegate leaves the delegate and the plugged entry as they are.
    block.processor()->setTransform(CBlock::QmlAddon);
    block.changeDelegateType();
    QCOMPARE(block.delegate(), second);
    QCOMPARE(block.getPluggedObject(QStringLiteral("delegate")), second);
}

void TestBlocks::unknownKindFromFile()
{
    CMagazine root;
    CPage *page = root.createPage();
    // A kind name that is not known still yields a block, placed on the page with kind Invalid.
    // The name itself is not kept: creationArguments gives "Invalid" and not "Hologram".
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Hologram")));
    QVERIFY(block);
    QCOMPARE(block->parentItem(), page);
    QCOMPARE(block->delegateType(), CBlock::Invalid);
    QCOMPARE(block->delegate(), nullptr);
    QCOMPARE(block->pluggedObjectNames(), QStringList({"style", "scriptAdaptor"}));
    QCOMPARE(block->creationArguments(), QStringLiteral("Invalid"));
    QCOMPARE(page->createChild(CEnums::Block, QStringLiteral("Video"))->property("delegateType").toInt(),
             int(CBlock::Video));
    // A block does not take another block as a child, so the result is null and callers have to
    // check it.
    QCOMPARE(block->createChild(CEnums::Block, QStringLiteral("Video")), nullptr);

    // What a writer reads: every row, its filter and enum key, and the plugged objects' rows.
    for (int i = 0; i < block->propertiesCount(); ++i) {
        // The results are dropped on purpose: the loop passes when reading each row works without
        // a delegate.
        block->getProperty(i);
        block->xmlFilterProperty(i);
        if (block->propertyEnumType(i) != CAbstractGeneratedClass::NoEnumType)
            block->propertyEnumKey(i, true);
    }
    QCOMPARE(block->propertyEnumKey(51, true), QStringLiteral("CBlock::Invalid"));
    for (const QString &name : block->pluggedObjectNames()) {
        CAbstractGeneratedClass *plugged = block->getPluggedObject(name);
        QVERIFY(plugged);
        for (int i = 0; i < plugged->propertiesCount(); ++i)
            plugged->getProperty(i);
    }

    // Files, copies, live copies and the kind-specific helpers cope without a delegate.
    block->setUserQml(QStringLiteral("user.qml"));
    block->setDatabase(QStringLiteral("db.sqlite"));
    QCOMPARE(block->files(), QStringList({"user.qml", "db.sqlite"}));
    QCOMPARE(block->filesRecursive(), QStringList({"user.qml", "db.sqlite"}));
    QScopedPointer<CBlock> clone(block->clone());
    QCOMPARE(clone->delegateType(), CBlock::Invalid);
    QCOMPARE(clone->delegate(), nullptr);
    QMap<uint, uint> mapping;
    QScopedPointer<CBase> copy(block->copy(&mapping));
    QVERIFY(copy);
    QCOMPARE(mapping.value(block->id()), copy->id());
    CBlock live(CBlock::Invalid, nullptr, block);
    QCOMPARE(live.database(), QStringLiteral("db.sqlite"));
    // Origin and live copy have different kinds here, so copyData below runs from a block of kind
    // Article into one that has no delegate to receive settings.
    CBlock liveOfArticle(CBlock::Article, nullptr, block);
    block->processor()->copyData(liveOfArticle.processor());
    block->changeDelegateType();
    QCOMPARE(block->pluggedObjectNames(), QStringList({"style", "scriptAdaptor"}));
    block->setControlsText(1);
    block->setControlsExlusive();
    QCOMPARE(block->getWebArchive(), QString());
    // Every block carries an item list, also a block without a delegate.
    QVERIFY(block->haveSpecialData());
}

void TestBlocks::sqlRowCount()
{
    CBlock block(CBlock::Table, nullptr);
    block.setDbRowLast(9);
    QSignalSpy spy(&block, &CBlock::dbRowLastChanged);
    // dbRowLast is an index, so ten rows give 9. That is the value already held and nothing is
    // announced. From 4 the same count raises it to 9, so the count sets the value instead of just
    // capping it, and no rows give -1.
    block.onSqlRowCountChanged(10);
    QCOMPARE(spy.count(), 0);
    block.setDbRowLast(4);
    block.onSqlRowCountChanged(10);
    QCOMPARE(block.dbRowLast(), 9);
    block.onSqlRowCountChanged(0);
    QCOMPARE(block.dbRowLast(), -1);
}

void TestBlocks::pathById()
{
    CBlock detached(CBlock::Article, nullptr);
    QVERIFY(detached.pathById(detached.id()).isNull());

    CMagazine root;
    root.createPage();
    CPage *second = root.createPage();
    CBlock *block = addBlock(second);
    CBlock *other = addBlock(second);
    // A path lists child positions from the root down, separated by spaces and counted from 0. The
    // second page is "1" and its second block "1 1"; the root itself has an empty path.
    QCOMPARE(block->pathById(second->id()), QStringLiteral("1"));
    QCOMPARE(block->pathById(other->id()), QStringLiteral("1 1"));
    QCOMPARE(block->pathById(block->id()), QStringLiteral("1 0"));
    QCOMPARE(block->pathById(root.id()), QString());
    const QString none = block->pathById(detached.id());
    QVERIFY(none.isEmpty());
}

void TestBlocks::filesAndWebArchive()
{
    CBlock block(CBlock::Controls, nullptr);
    QCOMPARE(block.files(), QStringList());
    CTestDelegate *settings = hostIn(block);
    settings->setImage(QStringLiteral("media/button.png"));
    block.setUserQml(QStringLiteral("view.qml"));
    block.setDatabase(QStringLiteral("data.sqlite"));
    setMode(CObjectPropertySelector::ScriptValue);
    block.setDatabase(QStringLiteral("script.sqlite")); // the design value is the one listed
    // The order is fixed: the user QML first, then the delegate's files, then the database.
    QCOMPARE(block.files(), QStringList({"view.qml", "media/button.png", "data.sqlite"}));
    setMode(CObjectPropertySelector::ActualValue);

    QCOMPARE(block.getWebArchive(), QString());
    CBlock web(CBlock::Web, nullptr);
    QCOMPARE(web.getWebArchive(), QString());
    CTestDelegate *webSettings = hostIn(web, CBlock::Web);
    // The qualified call selects QObject's setProperty by name, not the table's version that takes
    // a row index. getWebArchive finds the value by its property name, so a delegate without that
    // property gives an empty string.
    webSettings->QObject::setProperty("webArchive", QStringLiteral("a1b2c3")); // a dynamic property
    QCOMPARE(web.getWebArchive(), QStringLiteral("a1b2c3"));
}

void TestBlocks::indexInPage()
{
    CPage page(nullptr);
    addBlock(&page);
    CBlock *second = addBlock(&page);
    QCOMPARE(second->blockIndexInPage(), 1);
    CBlock detached(CBlock::Article, nullptr);
    // Without a page there is no position, and -1 says so; valid indexes start at 0.
    QCOMPARE(detached.blockIndexInPage(), -1);
}

KESTROVA_TEST_MAIN(TestBlocks)
#include "tst_blocks.moc"
