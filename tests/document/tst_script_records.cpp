// Script records (object kinds, arguments, methods, rules), the rule text forms, the rule commands of
// kestrova-tool and the script adaptor base.
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "csignalrecorder.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// addColumn and QFETCH carry values in a QVariant, so the types used as columns have to be
// declared as metatypes.
Q_DECLARE_METATYPE(CScriptObjectSpec)
Q_DECLARE_METATYPE(CScriptObject)

using RuleList = QVector<CScriptEntry>;
using IdMap = QMap<uint, uint>;
// The macro cannot take a type with a comma in it, such as QMap<uint, uint>, which is why the two
// containers have alias names.
Q_DECLARE_METATYPE(RuleList)
Q_DECLARE_METATYPE(IdMap)

namespace {
// Collects log messages while it lives, so a test can count them.
class MessageCapture
{
public:
    // s_current is set before the handler is installed, because handler() uses it without a check
    // and a message may arrive as soon as the handler is in place.
    MessageCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(handler);
    }
    // Undoes the constructor in reverse order: the previous handler is back before s_current
    // becomes null, so handler() is not called without a capture.
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    // A copy would run the destructor a second time, restoring the handler and clearing s_current
    // while the first object may still be in use.
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    // Counts messages of one severity that contain the text anywhere, so a test can tell one
    // warning from two.
    int count(QtMsgType type, const QString &text) const
    {
        int n = 0;
        for (const auto &message : m_messages)
            n += message.first == type && message.second.contains(text) ? 1 : 0;
        return n;
    }
    // Looks at messages of any severity, for tests that care about the text alone.
    bool contains(const QString &text) const
    {
        for (const auto &message : m_messages) {
            if (message.second.contains(text))
                return true;
        }
        return false;
    }

private:
    // Qt takes a plain function pointer here, so the handler is static and finds its object
    // through s_current. Messages are stored and not passed on, which keeps expected warnings out
    // of the test output; some tests create a capture just for that.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        s_current->m_messages.append({type, message});
    }

    // There is one slot, so one capture may live at a time. A nested one would leave it null while
    // the outer one still expects messages.
    static MessageCapture *s_current;
    QtMessageHandler m_previous = nullptr;
    QVector<QPair<QtMsgType, QString>> m_messages;
};
MessageCapture *MessageCapture::s_current = nullptr;

// An adaptor serving its QObject parent.
class CTestAdaptor : public CScriptAdaptor
{
public:
    // The served object becomes the QObject parent, and base() gets it back by casting parent().
    // The cast holds as long as the adaptor is not given another parent.
    explicit CTestAdaptor(CGeneratedClass *served)
        : CScriptAdaptor(served)
    {
    }
    CGeneratedClass *base() const override { return static_cast<CGeneratedClass *>(parent()); }
};

// Takes plain numbers and converts them unchecked, so that tests can also build specs from values
// that name no real kind.
CScriptObjectSpec spec(int type, int subType, int subObject)
{
    return CScriptObjectSpec(CEnums::ObjectType(type), subType, CEnums::SubObject(subObject));
}

// Gives type, sub-type and sub-object as numbers: the widget of a block with sub-type 13 reads
// "3,13,4". Failed comparisons then show the values.
QString describe(const CScriptObjectSpec &s)
{
    return QStringLiteral("%1,%2,%3").arg(int(s.type())).arg(s.subType()).arg(int(s.subObject()));
}

// Adds the id as a fourth number, as in "3,-1,1,17". The cast selects the overload for specs;
// without it the function would call itself without end.
QString describe(const CScriptObject &o)
{
    return describe(static_cast<const CScriptObjectSpec &>(o)) + QLatin1Char(',') + QString::number(o.id());
}

// Sub-type -1 stands for every kind of block. Tests that need one particular widget kind pass its
// number.
CScriptObject blockRef(uint id, int subType = -1)
{
    return CScriptObject(CEnums::Block, subType, CEnums::BaseSubObject, id);
}

// Pages have no sub-types, so it is fixed at -1; setSubType refuses 5 on a page.
CScriptObject pageRef(uint id)
{
    return CScriptObject(CEnums::Page, -1, CEnums::BaseSubObject, id);
}

// The constructor leaves the kind unset, and setAction refuses a method whose kind is not that of
// the target, so the kind is filled in here.
CScriptMethod method(const CScriptObjectSpec &kind, const QString &name, const QStringList &types = {},
                     CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptMethod m(name, types, animation);
    m.objectSpecRef() = kind;
    return m;
}

// A Connection from the source's change event to an action of the target with the given parameters.
CScriptEntry connection(const CScriptObject &source, const CScriptObject &target,
                        const QStringList &actionTypes = {},
                        CScriptMethod::Animation animation = CScriptMethod::NotAnimated)
{
    CScriptEntry entry(CScriptEntry::Connection);
    // The order of the setters matters: the event belongs to the source and the action to the
    // target. An event can also change the source's kind, but here it has the same kind, so the
    // source stays as given.
    entry.setSource(source);
    entry.setEvent(method(source, QStringLiteral("eventChanged")));
    entry.setTarget(target);
    entry.setAction(method(target, QStringLiteral("doActionSetText"), actionTypes, animation));
    return entry;
}

// Name and value are accepted because the rule was created as SetProperty; on a Connection
// setPropertyName returns false. The value may be an argument of any kind, such as a property or
// code.
CScriptEntry setPropertyRule(const CScriptObject &source, const CScriptObject &target, const QString &name,
                         const CScriptArgument &value)
{
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(source);
    entry.setEvent(method(source, QStringLiteral("eventChanged")));
    entry.setTarget(target);
    entry.setPropertyName(CScriptArgument::createConstArg(name));
    entry.setPropertyValue(value);
    return entry;
}

// QJsonObject returns its keys sorted, so expected lists must be in alphabetical order. Text that
// is not a JSON object gives an empty list.
QStringList jsonKeys(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object().keys();
}

// The rule's stored form as an object, which tests change before reading it again.
QJsonObject jsonOf(const CScriptEntry &entry)
{
    return QJsonDocument::fromJson(entry.toString().toUtf8()).object();
}

// One line with sorted keys, so two objects can be compared as text.
QString compact(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}


// The older text form: flags in the first parentheses, then source, event, target, action, and
// further items as the flags ask for. Here "delayed" makes 300 the delay, and a and b are left
// over.
const QString oldExample = QStringLiteral(
    "connection(delayed,have2ConstArguments)(page,eventX,block(5),doActionY,300,a,b)");
// What that rule becomes in JSON. A page without a number has id 0, the event and action come out
// empty, and the two constants are dropped.
const QString oldExampleJson = QStringLiteral(
    "{\"action\":{},\"delay\":300,\"event\":{},"
    "\"source\":{\"id\":0,\"subObject\":\"base\",\"subType\":-1,\"type\":\"page\"},"
    "\"target\":{\"id\":5,\"subObject\":\"base\",\"subType\":-1,\"type\":\"block\"},\"type\":\"Connection\"}");
}

// Most tests take a record through its stored form: build it, write it as text or JSON, read it
// back and compare. Records are compared through describe() or their own text, so a failure shows
// the values. The rule tests build on the object, argument and method tests above them, and the
// adaptor tests at the end use whole lists of rules. Tests that expect log messages hold a
// MessageCapture for as long as they read.
class TestScriptRecords : public QObject
{
    Q_OBJECT

private slots:
    // Object kinds and references.
    void specSetSubObject_data();
    void specSetSubObject();
    void specSetSubType_data();
    void specSetSubType();
    void specCompatible_data();
    void specCompatible();
    void specJson_data();
    void specJson();
    void objectIds_data();
    void objectIds();
    void fromStringDefaults_data();
    void fromStringDefaults();

    // Arguments.
    void argumentFromString_data();
    void argumentFromString();
    void argumentFields();

    // Methods.
    void methodSignatures_data();
    void methodSignatures();
    void methodReadSignature_data();
    void methodReadSignature();
    void methodJsonKeepsOnlyStoredParts();
    void methodTextsAndClear();

    // Rules.
    void ruleWrittenKeys_data();
    void ruleWrittenKeys();
    void ruleRepeatsAndDelay_data();
    void ruleRepeatsAndDelay();
    void ruleRoundTrip_data();
    void ruleRoundTrip();
    void ruleExtraArguments();
    void ruleReadDerivesMethodSpecs();
    void ruleSetters();
    void ruleEquality_data();
    void ruleEquality();
    void ruleEventKindFromMethod_data();
    void ruleEventKindFromMethod();
    void ruleValidity_data();
    void ruleValidity();
    void oldForm_data();
    void oldForm();

    // kestrova-tool.
    void toolRuleRead_data();
    void toolRuleRead();
    void toolRuleSig_data();
    void toolRuleSig();

    // Adaptor base.
    void adaptorMetaObject();
    void adaptorSetEntries();
    void adaptorClear();
    void adaptorScriptContent_data();
    void adaptorScriptContent();
    void adaptorPropertyInterface();
    void adaptorQmlInstances();
    void mapEntries_data();
    void mapEntries();
};

// ---- Object kinds and references -------------------------------------------------------------

void TestScriptRecords::specSetSubObject_data()
{
    // One character per sub-object 0..7: '1' accepted.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("accepted");
    // Read by position: "01110110" accepts sub-objects 1, 2, 3, 5 and 6. Position 1 is base, 2
    // style, 4 delegate and 6 parse.
    QTest::newRow("magazine") << int(CEnums::Magazine) << "01110110";
    QTest::newRow("page") << int(CEnums::Page) << "01110000";
    QTest::newRow("group") << int(CEnums::BlockGroup) << "01110000";
    QTest::newRow("pageitem") << int(CEnums::PageItem) << "01110000";
    // Blocks are the one concrete type that accepts the delegate, position 4.
    QTest::newRow("block") << int(CEnums::Block) << "01111000";
    // The count of types is not a type itself, so it accepts nothing, just like the invalid type.
    QTest::newRow("type count") << int(CEnums::ObjectTypeCount) << "00000000";
    QTest::newRow("invalid") << int(CEnums::InvalidObject) << "00000000";
    QTest::newRow("any") << int(CEnums::AnyObject) << "11111111";
}

void TestScriptRecords::specSetSubObject()
{
    QFETCH(int, type);
    QFETCH(QString, accepted);
    for (int subObject = 0; subObject < accepted.size(); ++subObject) {
        // A new spec for each sub-object, starting at style, so that a refused value can be seen
        // to leave the old one in place.
        CScriptObjectSpec s = spec(type, -1, CEnums::StyleSubObject);
        const bool expected = accepted.at(subObject) == QLatin1Char('1');
        // The message names the sub-object that failed, since one row covers eight of them.
        QVERIFY2(s.setSubObject(CEnums::SubObject(subObject)) == expected, qPrintable(QString::number(subObject)));
        QCOMPARE(int(s.subObject()), expected ? subObject : int(CEnums::StyleSubObject));
    }
}

void TestScriptRecords::specSetSubType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("kind on a page") << int(CEnums::Page) << 5 << false;
    // -1 means every kind, so it is accepted on types that have no kinds.
    QTest::newRow("every kind on a page") << int(CEnums::Page) << -1 << true;
    QTest::newRow("kind on a block") << int(CEnums::Block) << 5 << true;
    // 0 is already a real kind, so a page item refuses it. The limit lies between -1 and 0.
    QTest::newRow("first kind on a page item") << int(CEnums::PageItem) << 0 << false;
    // Negative values are not turned into -1; -3 is accepted and stored as it is.
    QTest::newRow("other negative on a page") << int(CEnums::Page) << -3 << true;
}

void TestScriptRecords::specSetSubType()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(bool, accepted);
    CScriptObjectSpec s = spec(type, -1, CEnums::BaseSubObject);
    QCOMPARE(s.setSubType(subType), accepted);
    // A refused sub-type leaves the -1 that the spec was created with.
    QCOMPARE(s.subType(), accepted ? subType : -1);
}

void TestScriptRecords::specCompatible_data()
{
    QTest::addColumn<CScriptObjectSpec>("a");
    QTest::addColumn<CScriptObjectSpec>("b");
    QTest::addColumn<bool>("compatible");
    // Three wildcards at work: page item stands for block, sub-type -1 for text block 0, and
    // NoSubObject for base.
    QTest::newRow("page item entry, text block")
        << spec(CEnums::PageItem, -1, CEnums::NoSubObject) << spec(CEnums::Block, 0, CEnums::BaseSubObject) << true;
    QTest::newRow("different widget kinds")
        << spec(CEnums::Block, 13, CEnums::DelegateSubObject) << spec(CEnums::Block, 3, CEnums::DelegateSubObject)
        << false;
    // Two concrete types are compared as they are; block and group meet only through the page item
    // wildcard.
    QTest::newRow("block, group")
        << spec(CEnums::Block, 3, CEnums::BaseSubObject) << spec(CEnums::BlockGroup, -1, CEnums::BaseSubObject)
        << false;
    QTest::newRow("page item, group")
        << spec(CEnums::PageItem, -1, CEnums::BaseSubObject) << spec(CEnums::BlockGroup, -1, CEnums::BaseSubObject)
        << true;
    // Page item covers blocks and groups but not pages.
    QTest::newRow("page item, page")
        << spec(CEnums::PageItem, -1, CEnums::BaseSubObject) << spec(CEnums::Page, -1, CEnums::BaseSubObject)
        << false;
    QTest::newRow("invalid sub-object is no wildcard")
        << spec(CEnums::Page, -1, CEnums::InvalidSubObject) << spec(CEnums::Page, -1, CEnums::BaseSubObject)
        << false;
    // NoSubObject is the wildcard among sub-objects and matches even the invalid one, while the
    // invalid one in the row above does not match base.
    QTest::newRow("no sub-object matches invalid")
        << spec(CEnums::Page, -1, CEnums::NoSubObject) << spec(CEnums::Page, -1, CEnums::InvalidSubObject) << true;
    QTest::newRow("any object")
        << spec(CEnums::AnyObject, -1, CEnums::StyleSubObject) << spec(CEnums::Magazine, -1, CEnums::StyleSubObject)
        << true;
    // Any object frees the type alone; the sub-objects still have to agree.
    QTest::newRow("sub-objects differ")
        << spec(CEnums::AnyObject, -1, CEnums::StyleSubObject) << spec(CEnums::Magazine, -1, CEnums::BaseSubObject)
        << false;
    QTest::newRow("every widget kind")
        << spec(CEnums::Block, -1, CEnums::DelegateSubObject) << spec(CEnums::Block, 7, CEnums::DelegateSubObject)
        << true;
}

void TestScriptRecords::specCompatible()
{
    QFETCH(CScriptObjectSpec, a);
    QFETCH(CScriptObjectSpec, b);
    QFETCH(bool, compatible);
    QCOMPARE(a.isCompatible(b), compatible);
    // Checked in both directions, since a wildcard may stand on either side.
    QCOMPARE(b.isCompatible(a), compatible);
}

void TestScriptRecords::specJson_data()
{
    QTest::addColumn<CScriptObjectSpec>("written");
    QTest::addColumn<QString>("readBack");
    // Block is 3 and delegate is 4, so with sub-type 13 the text read back is "3,13,4".
    QTest::newRow("widget of a block") << spec(CEnums::Block, 13, CEnums::DelegateSubObject) << "3,13,4";
    QTest::newRow("project parse") << spec(CEnums::Magazine, -1, CEnums::ParseSubObject) << "0,-1,6";
    QTest::newRow("page item style") << spec(CEnums::PageItem, -1, CEnums::StyleSubObject) << "6,-1,2";
    // The two wildcards do not survive being stored: type and sub-object both come back as 7, the
    // same values an empty text gives.
    QTest::newRow("wildcards read back invalid") << spec(CEnums::AnyObject, -1, CEnums::NoSubObject) << "7,-1,7";
}

void TestScriptRecords::specJson()
{
    QFETCH(CScriptObjectSpec, written);
    QFETCH(QString, readBack);
    QCOMPARE(describe(CScriptObjectSpec::fromString(written.toString())), readBack);
    QJsonObject json;
    written.write(json);
    // The three keys are written even where the sub-type is -1.
    QCOMPARE(json.keys(), (QStringList{"subObject", "subType", "type"}));
}

void TestScriptRecords::objectIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("object");
    QTest::newRow("block") << R"({"id":17,"subObject":"base","subType":-1,"type":"block"})" << "3,-1,1,17";
    // Both forms of a large id are the same 32 bits: 4000000000 - 4294967296 = -294967296. Reading
    // has to accept either and give the unsigned value.
    QTest::newRow("id above 2^31 as signed") << R"({"id":-294967296,"type":"page"})" << "1,-1,7,4000000000";
    QTest::newRow("id above 2^31 as unsigned") << R"({"id":4000000000,"type":"page"})" << "1,-1,7,4000000000";
    // 1.5 is not a whole number, so the id becomes 0 and is not rounded.
    QTest::newRow("fractional id") << R"({"id":1.5,"type":"page"})" << "1,-1,7,0";
    QTest::newRow("id as text") << R"({"id":"12","type":"page"})" << "1,-1,7,0";
    // A sub-type given as text is not converted and stays at -1. The missing sub-object reads as
    // 7.
    QTest::newRow("sub-type as text") << R"({"id":2,"subType":"4","type":"block"})" << "3,-1,7,2";
}

void TestScriptRecords::objectIds()
{
    QFETCH(QString, text);
    QFETCH(QString, object);
    const CScriptObject read = CScriptObject::fromString(text);
    QCOMPARE(describe(read), object);
    // Writes what was read and reads it again, which also takes the corrected values through the
    // text form.
    QCOMPARE(describe(CScriptObject::fromString(read.toString())), object);

    // Equality looks at id and type only.
    CScriptObject other = read;
    // A different sub-object leaves two references equal, while a different id makes them unequal.
    other.setSubObject(CEnums::StyleSubObject);
    QVERIFY(other == read);
    other.setId(read.id() + 1);
    QVERIFY(other != read);
}

void TestScriptRecords::fromStringDefaults_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spec, empty") << "spec" << "" << "7,-1,7";
    QTest::newRow("spec, no JSON") << "spec" << "block" << "7,-1,7";
    // Text that is no JSON gives the default object, whose sub-object is base, 1. The empty JSON
    // object two rows below goes through the reader instead and gets the invalid sub-object, 7,
    // for the missing key.
    QTest::newRow("object, empty") << "object" << "" << "7,-1,1,0";
    QTest::newRow("object, no JSON") << "object" << "{id:3" << "7,-1,1,0";
    QTest::newRow("object, empty JSON") << "object" << "{}" << "7,-1,7,0";
    QTest::newRow("object, JSON array") << "object" << "[1,2]" << "7,-1,7,0";
    QTest::newRow("argument, empty") << "argument" << "" << "0:";
    // Empty name, not animated, and the kind of a spec that was not filled in.
    QTest::newRow("method, empty") << "method" << "" << "|0|7,-1,7";
    QTest::newRow("method, no JSON") << "method" << "doActionShow()" << "|0|7,-1,7";
    QTest::newRow("method, empty JSON") << "method" << "{}" << "|0|7,-1,7";
    QTest::newRow("rule, empty") << "rule" << "" << "0";
    QTest::newRow("rule, empty JSON") << "rule" << "{}" << "0";
    QTest::newRow("rule, JSON array") << "rule" << "[{\"type\":\"Connection\"}]" << "0";
    QTest::newRow("rule, unknown type") << "rule" << R"({"type":"Binding"})" << "0";
    QTest::newRow("rule, neither form") << "rule" << "when clicked" << "0";
    // Type 1, then source and target, then the defaults: delay 0, one run, an interval of 1000 and
    // no arguments.
    QTest::newRow("rule, bare connection")
        << "rule" << R"({"type":"Connection"})" << "1|7,-1,7,0|7,-1,7,0|0|1|1000|0";
    // The same defaults, but with two arguments, since a set-property rule has places for its name
    // and value from the start.
    QTest::newRow("rule, bare set-property")
        << "rule" << R"({"type":"SetProperty"})" << "2|7,-1,7,0|7,-1,7,0|0|1|1000|2";
}

void TestScriptRecords::fromStringDefaults()
{
    QFETCH(QString, record);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString actual;
    const QString bar = QStringLiteral("|");
    if (record == QLatin1String("spec")) {
        actual = describe(CScriptObjectSpec::fromString(text));
    } else if (record == QLatin1String("object")) {
        actual = describe(CScriptObject::fromString(text));
    } else if (record == QLatin1String("argument")) {
        const CScriptArgument a = CScriptArgument::fromString(text);
        actual = QString::number(int(a.type())) + QLatin1Char(':') + a.value().toString();
        // The value has to be a null variant, which the text comparison at the end could not tell
        // from an empty string.
        QVERIFY(a.value().isNull());
    } else if (record == QLatin1String("method")) {
        const CScriptMethod m = CScriptMethod::fromString(text);
        actual = m.name() + bar + QString::number(int(m.isAnimated())) + bar + describe(m.objectSpec());
    } else {
        // Unreadable rules may log a message, which is kept out of the output here.
        MessageCapture quiet;
        const CScriptEntry e = CScriptEntry::fromStr(text);
        actual = QString::number(int(e.type()));
        // For an invalid rule the type is the whole description, so those rows expect just "0".
        if (e.type() != CScriptEntry::Invalid)
            actual += bar + describe(e.source()) + bar + describe(e.target()) + bar + QString::number(e.delay())
                + bar + QString::number(e.repeats()) + bar + QString::number(e.repeatInterval()) + bar
                + QString::number(e.argsCount());
    }
    QCOMPARE(actual, expected);
}

// ---- Arguments ------------------------------------------------------------------------------

void TestScriptRecords::argumentFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<uint>("objectId");
    QTest::addColumn<int>("subObject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // The part before the first bar is the kind and the rest is the value. In a property the value
    // holds object id 12, sub-object 1 and the name.
    QTest::newRow("property") << "Property|12|1|opacity" << int(CScriptArgument::Property) << "12|1|opacity" << 12u
                              << 1 << "opacity" << "Property|12|1|opacity";
    // An unknown kind makes the whole text a constant, and writing puts "Const|" in front of it.
    // The sub-object is still taken from the second field of any value, hence 5.
    QTest::newRow("kind names are case-sensitive")
        << "const|5" << int(CScriptArgument::Const) << "const|5" << 0u << 5 << "" << "Const|const|5";
    // The second field, "world", is no number, so the sub-object is 0.
    QTest::newRow("no kind name") << "hello|world" << int(CScriptArgument::Const) << "hello|world" << 0u << 0 << ""
                                  << "Const|hello|world";
    // The value is kept in memory, but an invalid argument has no text form.
    QTest::newRow("invalid keeps its value")
        << "Invalid|x" << int(CScriptArgument::Invalid) << "x" << 0u << 0 << "" << "";
    // The text is split once for the kind, so the code keeps its bars. Field access splits the
    // value again: "a || b" has the fields "a ", an empty one and " b", and the third is returned
    // as the name.
    QTest::newRow("code keeps further bars")
        << "JSCode|a || b" << int(CScriptArgument::JsCode) << "a || b" << 0u << 0 << " b" << "JSCode|a || b";
    QTest::newRow("event index") << "Event|0" << int(CScriptArgument::Event) << "0" << 0u << 0 << ""
                                 << "Event|0";
    // The id that cannot be read counts as 0, but the value text is kept, so writing gives back
    // what was read.
    QTest::newRow("property, non-numeric id")
        << "Property|x|4|text" << int(CScriptArgument::Property) << "x|4|text" << 0u << 4 << "text"
        << "Property|x|4|text";
    // 99 names no sub-object, so the getter returns the invalid one while the stored text keeps
    // the 99.
    QTest::newRow("property, sub-object out of range")
        << "Property|3|99|text" << int(CScriptArgument::Property) << "3|99|text" << 3u
        << int(CEnums::InvalidSubObject) << "text" << "Property|3|99|text";
    // "Animation" is not recognised as a kind in text, so this becomes a constant. Its fields are
    // "Animation", "3" and "500", which explains the sub-object 3 and the name "500".
    QTest::newRow("animation has no name") << "Animation|3|500" << int(CScriptArgument::Const) << "Animation|3|500"
                                           << 0u << 3 << "500" << "Const|Animation|3|500";
}

void TestScriptRecords::argumentFromString()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(uint, objectId);
    QFETCH(int, subObject);
    QFETCH(QString, name);
    QFETCH(QString, written);
    const CScriptArgument a = CScriptArgument::fromString(text);
    QCOMPARE(int(a.type()), type);
    QCOMPARE(a.value().toString(), value);
    QCOMPARE(a.propertyObjId(), objectId);
    QCOMPARE(int(a.propertySubObject()), subObject);
    QCOMPARE(a.propertyName(), name);
    QCOMPARE(a.toString(), written);

    // The JSON form keeps kind and value text.
    QJsonObject json;
    a.write(json);
    CScriptArgument back;
    // Holds for the invalid argument as well, whose value the plain text form had lost.
    back.read(json);
    QVERIFY(back == a);
}

void TestScriptRecords::argumentFields()
{
    // The value is type and duration joined by a bar, "3|500".
    CScriptArgument animation = CScriptArgument::createAnimationArgument(3, 500);
    QCOMPARE(animation.animationType(), 3);
    QCOMPARE(animation.animationDuration(), 500);
    animation.setAnimationDuration(0);
    // Changing the duration keeps the type field in front of it.
    QCOMPARE(animation.value().toString(), QStringLiteral("3|0"));
    QCOMPARE(animation.typeStr(), QStringLiteral("Invalid"));

    // Only a property argument names an object; the name field is read from any text.
    const CScriptArgument constant = CScriptArgument::createConstArg(QStringLiteral("7|1|x"));
    // The first field is 7, yet the id is 0 because the argument is a constant.
    QCOMPARE(constant.propertyObjId(), 0u);
    QCOMPARE(constant.propertyName(), QStringLiteral("x"));

    // Rebuilding the value keeps a name that looks like a placeholder.
    CScriptArgument property = CScriptArgument::createDelegatePropertyArg(5, QStringLiteral("a%1b|c"));
    QVERIFY(property.isDelegate());
    property.setPropertyObjId(6);
    // The value is put together again from its fields. "%1" in the name must not be filled in as a
    // placeholder, and "|c" is lost because the name ends at the next bar.
    QCOMPARE(property.value().toString(), QStringLiteral("6|4|a%1b"));
    property.setPropertyObjSubObject(CEnums::StyleSubObject);
    property.setPropertyName(QStringLiteral("color"));
    QCOMPARE(property.toString(), QStringLiteral("Property|6|2|color"));

    // Values are compared by their text, so the number 5 equals "5"; the kind must match too.
    QVERIFY(CScriptArgument::createConstArg(5) == CScriptArgument::createConstArg(QStringLiteral("5")));
    QVERIFY(CScriptArgument::createConstArg(5) != CScriptArgument::createJsCodeArg(QStringLiteral("5")));
    // A kind name that is not known drops the value along with it, leaving a null variant.
    QCOMPARE(CScriptArgument(QStringLiteral("Nope"), 3).value(), QVariant());
    QCOMPARE(int(CScriptArgument(QStringLiteral("JSCode"), 3).type()), int(CScriptArgument::JsCode));

    // Stored and read back, a constant becomes its text.
    QJsonObject json;
    CScriptArgument::createConstArg(true).write(json);
    CScriptArgument back;
    back.read(json);
    // The type of the value is not stored: the boolean true comes back as the text "true".
    QCOMPARE(back.getConstValue(), QVariant(QStringLiteral("true")));
    QCOMPARE(compact(json), QStringLiteral(R"({"type":"Const","value":"true"})"));
}

// ---- Methods --------------------------------------------------------------------------------

void TestScriptRecords::methodSignatures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("animated");
    // "color" is a type name used for parameters in the program; signatures have to name the C++
    // type, QString. The animated form has another name and two int parameters at the end.
    QTest::newRow("colour") << "doActionSetColor" << QStringList{"color"} << "doActionSetColor(QString)"
                            << "doActionSetColorWithAnimation(QString,int,int)";
    QTest::newRow("every colour replaced") << "doActionPaint" << QStringList{"color", "int", "color"}
                                           << "doActionPaint(QString,int,QString)"
                                           << "doActionPaintWithAnimation(QString,int,QString,int,int)";
    // With no parameters of its own, the animated form must not begin its list with a comma.
    QTest::newRow("no parameters") << "doActionExpand" << QStringList() << "doActionExpand()"
                                   << "doActionExpandWithAnimation(int,int)";
}

void TestScriptRecords::methodSignatures()
{
    QFETCH(QString, name);
    QFETCH(QStringList, types);
    QFETCH(QString, plain);
    QFETCH(QString, animated);
    const CScriptMethod m(name, types, CScriptMethod::Animated);
    QCOMPARE(m.signature(), plain);
    QCOMPARE(m.animatedSignature(), animated);
    // The animated signature can also be derived from the plain text alone, and the two ways must
    // agree.
    QCOMPARE(CScriptMethod::animatedSignatureFromSignature(plain), animated);
    // The method keeps "color" as its type; the replacement takes place when a signature is
    // written.
    QCOMPARE(m.argumentTypes(), types);
}

void TestScriptRecords::methodReadSignature_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("type");
    // 7 is the kind of a method whose text names none.
    QTest::newRow("no parameters") << "open()" << "open" << QStringList() << false << 7;
    QTest::newRow("parameters") << "f(int,QString)" << "f" << QStringList{"int", "QString"} << false << 7;
    // One comma separates two parameters, and empty ones are counted: "(,)" gives two.
    QTest::newRow("empty parameters kept") << "f(,)" << "f" << QStringList{"", ""} << false << 7;
    // This and the next three rows lack a part of the signature. Name and types stay empty then,
    // with no half-read result.
    QTest::newRow("no parentheses") << "open" << "" << QStringList() << false << 7;
    QTest::newRow("no name") << "(int)" << "" << QStringList() << false << 7;
    QTest::newRow("closing only") << "abc)" << "" << QStringList() << false << 7;
    QTest::newRow("not closed") << "f(int" << "" << QStringList() << false << 7;
    // After the signature come parts separated by bars, one for the kind and one in parentheses
    // for the flags. This row and the next show that they may stand in either order.
    QTest::newRow("kind and flags") << "doActionShow(int)|block|(animated)" << "doActionShow" << QStringList{"int"}
                                    << true << int(CEnums::Block);
    QTest::newRow("flags without animation") << "doActionHide()|(plain)|page" << "doActionHide" << QStringList()
                                             << false << int(CEnums::Page);
}

void TestScriptRecords::methodReadSignature()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QStringList, types);
    QFETCH(bool, animated);
    QFETCH(int, type);
    const CScriptMethod compat = CScriptMethod::fromStringCompat(text);
    QCOMPARE(compat.name(), name);
    QCOMPARE(compat.argumentTypes(), types);
    QCOMPARE(compat.isAnimated(), animated);
    QCOMPARE(int(compat.objectSpec().type()), type);

    // The JSON reader takes its "signature" the same way.
    if (!text.contains(QLatin1Char('|'))) {
        // Texts with a bar are left out, since the kind and flags after it belong to the older
        // form; in JSON they have keys of their own.
        const CScriptMethod json = CScriptMethod::fromString(compact(QJsonObject{{"signature", text}}));
        QCOMPARE(json.name(), name);
        QCOMPARE(json.argumentTypes(), types);
    }
}

void TestScriptRecords::methodJsonKeepsOnlyStoredParts()
{
    CScriptMethod m = method(spec(CEnums::Block, 13, CEnums::DelegateSubObject), QStringLiteral("doActionSetColor"),
                             {QStringLiteral("color"), QStringLiteral("int")}, CScriptMethod::Animated);
    // From here to setTextArea the method gets what is meant for display and editing, none of
    // which may turn up in the stored form.
    m.setTranslatedName(QStringLiteral("Set colour"));
    m.setTooltip(QStringLiteral("help"));
    m.setArgumentNames({QStringLiteral("Colour"), QStringLiteral("Alpha")});
    m.setMinMaxArgVals({{QVariant(), QVariant()}, {0, 255}});
    m.setTextArea(true);

    const CScriptMethod back = CScriptMethod::fromString(m.toString());
    QCOMPARE(back.name(), m.name());
    // "color" was stored as part of the signature and so comes back as QString.
    QCOMPARE(back.argumentTypes(), (QStringList{"QString", "int"}));
    QVERIFY(back.isAnimated());
    QCOMPARE(describe(back.objectSpec()), QStringLiteral("3,13,4"));
    QVERIFY(back.text().isEmpty() && back.tooltip().isEmpty() && back.argumentTexts().isEmpty());
    QVERIFY(back.minMaxArgVals().isEmpty());
    QVERIFY(!back.isTextArea());
    // Writing the method read back gives the same text again, since both "color" and QString
    // appear as QString in a signature.
    QCOMPARE(back.toString(), m.toString());

    // A copy through a pointer leaves the ranges behind; a null pointer gives the default method.
    const CScriptMethod copy(&m);
    QCOMPARE(copy.argumentTexts(), m.argumentTexts());
    QVERIFY(copy.isTextArea());
    QVERIFY(copy.minMaxArgVals().isEmpty());
    // The cast selects the constructor that takes a pointer.
    QVERIFY(!CScriptMethod(static_cast<const CScriptMethod *>(nullptr)).isValid());

    QJsonObject json;
    // A method without a name adds no keys at all, which is why rules without event or action show
    // "event":{} and "action":{}.
    CScriptMethod().write(json);
    QVERIFY(json.isEmpty());
}

void TestScriptRecords::methodTextsAndClear()
{
    CScriptMethod m(QStringLiteral("doActionSay"), {QStringLiteral("QString")}, CScriptMethod::Animated);
    // The numbers are character codes: 40 and 41 are parentheses, 34 and 39 quotes, 38 the
    // ampersand. Backticks are removed. "&#38;#40;" must end as "&#40;", so the result of decoding
    // an ampersand is not decoded again.
    m.setTooltip(QStringLiteral("Say &#40;x&#41; &#34;hi&#34; &#39;you&#39; `a` &#38;#40;"));
    QCOMPARE(m.tooltip(), QStringLiteral("Say (x) \"hi\" 'you' a &#40;"));

    m.objectSpecRef() = spec(CEnums::Page, -1, CEnums::BaseSubObject);
    // Clearing resets name, parameter types and kind. Tooltip and animation flag survive, so a
    // method used again keeps them.
    m.clear();
    QVERIFY(!m.isValid());
    QVERIFY(m.argumentTypes().isEmpty());
    QCOMPARE(int(m.objectSpec().type()), int(CEnums::InvalidObject));
    QCOMPARE(m.tooltip(), QStringLiteral("Say (x) \"hi\" 'you' a &#40;"));
    QVERIFY(m.isAnimated());
}

// ---- Rules ----------------------------------------------------------------------------------

void TestScriptRecords::ruleWrittenKeys_data()
{
    QTest::addColumn<CScriptEntry>("rule");
    QTest::addColumn<QStringList>("keys");
    // Sorted, as jsonKeys returns them. These five keys are written for a connection even when
    // nothing else is set.
    const QStringList base{"action", "event", "source", "target", "type"};
    QTest::newRow("plain connection") << connection(pageRef(1), blockRef(2)) << base;

    CScriptEntry delayed = connection(pageRef(1), blockRef(2));
    delayed.setDelay(250);
    QTest::newRow("delay") << delayed << QStringList{"action", "delay", "event", "source", "target", "type"};

    CScriptEntry repeated = connection(pageRef(1), blockRef(2));
    // 0 means repeating without end. It differs from the default of 1, so the number and the
    // interval are both written.
    repeated.setRepeats(0);
    QTest::newRow("repeats without end")
        << repeated << QStringList{"action", "event", "repeatInterval", "repeats", "source", "target", "type"};

    QTest::newRow("arguments and animation")
        << connection(pageRef(1), blockRef(2), {"double"}, CScriptMethod::Animated)
        << QStringList{"action", "animation", "arguments", "event", "source", "target", "type"};

    CScriptEntry property = setPropertyRule(pageRef(1), blockRef(2), QStringLiteral("opacity"),
                                        CScriptArgument::createConstArg(0.5));
    // The repeat count is set on purpose: a set-property rule must leave it out of its stored
    // form. Name and value are found under "property", so there is no "action" or "arguments"
    // either.
    property.setRepeats(3);
    QTest::newRow("set-property writes no repeats")
        << property << QStringList{"event", "property", "source", "target", "type"};
}

void TestScriptRecords::ruleWrittenKeys()
{
    QFETCH(CScriptEntry, rule);
    QFETCH(QStringList, keys);
    QCOMPARE(jsonKeys(rule.toString()), keys);
    // The compact form must stay on one line, because an adaptor's scriptContent holds one rule
    // per line.
    QCOMPARE(rule.toString().count(QLatin1Char('\n')), 0);
    QCOMPARE(jsonKeys(rule.toString(QJsonDocument::Indented)), keys);
}

void TestScriptRecords::ruleRepeatsAndDelay_data()
{
    // Each row adds keys to the same stored connection. A written text of "" means that none of
    // the three keys comes back.
    QTest::addColumn<QString>("extra"); // keys added to a plain stored connection
    QTest::addColumn<uint>("repeats");
    QTest::addColumn<uint>("interval");
    QTest::addColumn<uint>("delay");
    QTest::addColumn<QString>("written"); // the same keys as written back, "" for none
    // A count without an interval gives interval 0, not the default of 1000.
    QTest::newRow("repeats without interval") << R"("repeats":3)" << 3u << 0u << 0u
                                              << R"("repeatInterval":0,"repeats":3)";
    // The interval is read only together with a count. Alone it is ignored, and the default of
    // 1000 stays.
    QTest::newRow("interval without repeats") << R"("repeatInterval":500)" << 1u << 1000u << 0u << "";
    QTest::newRow("both") << R"("repeatInterval":1000,"repeats":3)" << 3u << 1000u << 0u
                          << R"("repeatInterval":1000,"repeats":3)";
    QTest::newRow("without end") << R"("repeats":0,"repeatInterval":20)" << 0u << 20u << 0u
                                 << R"("repeatInterval":20,"repeats":0)";
    // A negative count becomes 1 while the interval of 20 is still taken. With a count of 1
    // neither key is written.
    QTest::newRow("negative repeats") << R"("repeats":-1,"repeatInterval":20)" << 1u << 20u << 0u << "";
    QTest::newRow("delay") << R"("delay":300)" << 1u << 1000u << 300u << R"("delay":300)";
    // Negative, fractional and text delays are not converted or rounded; in these three rows the
    // delay is 0 and is not written.
    QTest::newRow("negative delay") << R"("delay":-5)" << 1u << 1000u << 0u << "";
    QTest::newRow("fractional delay") << R"("delay":2.5)" << 1u << 1000u << 0u << "";
    QTest::newRow("delay as text") << R"("delay":"300")" << 1u << 1000u << 0u << "";
}

void TestScriptRecords::ruleRepeatsAndDelay()
{
    QFETCH(QString, extra);
    QFETCH(uint, repeats);
    QFETCH(uint, interval);
    QFETCH(uint, delay);
    QFETCH(QString, written);
    const QString plain = connection(pageRef(1), blockRef(2)).toString();
    // Cuts off the closing brace and puts the extra keys before a new one, so {...} becomes
    // {...,"delay":300}.
    const QString text = plain.left(plain.size() - 1) + QLatin1Char(',') + extra + QLatin1Char('}');
    const CScriptEntry rule = CScriptEntry::fromStr(text);
    QCOMPARE(int(rule.type()), int(CScriptEntry::Connection));
    QCOMPARE(rule.repeats(), repeats);
    QCOMPARE(rule.repeatInterval(), interval);
    QCOMPARE(rule.delay(), delay);

    QJsonObject json = jsonOf(rule);
    QJsonObject writtenKeys;
    // Picks the three keys out of the written rule. The object sorts them, so "repeatInterval"
    // comes before "repeats" whatever the order here.
    for (const QString &key : QStringList{"delay", "repeats", "repeatInterval"}) {
        if (json.contains(key))
            writtenKeys.insert(key, json.value(key));
    }
    QCOMPARE(compact(writtenKeys), QString(QLatin1Char('{') + written + QLatin1Char('}')));
}

void TestScriptRecords::ruleRoundTrip_data()
{
    QTest::addColumn<CScriptEntry>("rule");
    // An id above 2^31 and a block kind, so that number handling is tested along with the rest.
    CScriptEntry everything = connection(pageRef(1), blockRef(4000000000u, 13), {"int", "QString", "double", "bool"},
                                         CScriptMethod::Animated);
    // The four arguments are of four kinds: event, property, code and constant.
    everything.setArgument(0, CScriptArgument::createEventArg(1));
    everything.setArgument(1, CScriptArgument::createPropertyArg(9, CEnums::StyleSubObject, QStringLiteral("x")));
    // The code has a bar, quotes and a line break, which have to survive both JSON and the
    // splitting at bars.
    everything.setArgument(2, CScriptArgument::createJsCodeArg(QStringLiteral("a.text + \"|\"\n")));
    everything.setConstArgument(3, true);
    everything.setAnimationType(38);
    everything.setAnimationDuration(750);
    everything.setDelay(10);
    everything.setRepeats(4);
    everything.setRepeatInterval(100);
    QTest::newRow("connection with everything") << everything;

    // Neither argument is set. The rule must still come back with two, or the positions would no
    // longer fit the parameters.
    CScriptEntry unfilled = connection(pageRef(1), blockRef(2), {"int", "int"});
    QTest::newRow("unfilled arguments") << unfilled;

    // Source and target are the same block, id 3; the target is its delegate sub-object.
    CScriptEntry property = setPropertyRule(blockRef(3, 20), CScriptObject(CEnums::Block, 20, CEnums::DelegateSubObject, 3),
                                        QStringLiteral("value"), CScriptArgument::createJsCodeArg("1 + 1"));
    property.setDelay(5);
    QTest::newRow("set-property") << property;

    // Read from text because connection() always sets an event and an action.
    QTest::newRow("no event, no action") << CScriptEntry::fromStr(oldExampleJson);
}

void TestScriptRecords::ruleRoundTrip()
{
    QFETCH(CScriptEntry, rule);
    // Indentation may not matter to the reader, so both forms have to give the same rule.
    for (const QJsonDocument::JsonFormat format : {QJsonDocument::Compact, QJsonDocument::Indented}) {
        const CScriptEntry back = CScriptEntry::fromStr(rule.toString(format));
        QCOMPARE(back.toString(), rule.toString());
        QVERIFY(back == rule);
        QCOMPARE(back.argsCount(), rule.argsCount());
        QCOMPARE(back.animationType(), rule.animationType());
        QCOMPARE(back.animationDuration(), rule.animationDuration());
        QCOMPARE(describe(back.source()), describe(rule.source()));
        QCOMPARE(describe(back.target()), describe(rule.target()));
    }
}

void TestScriptRecords::ruleExtraArguments()
{
    CScriptEntry stored = connection(pageRef(1), blockRef(2), {"int", "int"});
    QJsonObject json = jsonOf(stored);
    // Four stored arguments for an action with two parameters.
    json.insert(QStringLiteral("arguments"), QJsonArray{QJsonObject{{"type", "Const"}, {"value", "1"}},
                                                        QJsonObject{{"type", "Const"}, {"value", "2"}},
                                                        QJsonObject{{"type", "Const"}, {"value", "3"}},
                                                        QJsonObject{{"type", "Const"}, {"value", "4"}}});
    MessageCapture messages;
    const CScriptEntry rule = CScriptEntry::fromStr(compact(json));
    // Two arguments are too many, but there is one message, not one for each.
    QCOMPARE(messages.count(QtWarningMsg, QStringLiteral("Extra argument ignored.")), 1);
    QCOMPARE(rule.argsCount(), 2);
    // The first two are kept in order, so index 1 holds the value 2.
    QCOMPARE(rule.argument(1).toString(), QStringLiteral("Const|2"));

    // Fewer stored arguments than parameters leave the list short, without a message.
    json.insert(QStringLiteral("arguments"), QJsonArray{QJsonObject{{"type", "Event"}, {"value", "0"}}});
    QCOMPARE(CScriptEntry::fromStr(compact(json)).argsCount(), 1);
    // The capture has been collecting since the first read, so an unchanged count of 1 means that
    // the second read logged no such warning.
    QCOMPARE(messages.count(QtWarningMsg, QStringLiteral("Extra argument ignored.")), 1);
}

void TestScriptRecords::ruleReadDerivesMethodSpecs()
{
    // The kinds stored inside "event" and "action" are replaced by those of source and target.
    const CScriptEntry rule = connection(blockRef(4, 3), pageRef(6), {"int"});
    QJsonObject json = jsonOf(rule);
    QJsonObject event = json.value(QStringLiteral("event")).toObject();
    // A kind that contradicts the source, which is a block. If the reader used it, the event would
    // belong to the wrong type.
    event.insert(QStringLiteral("spec"), QJsonObject{{"type", "magazine"}, {"subObject", "parse"}});
    json.insert(QStringLiteral("event"), event);
    const CScriptEntry back = CScriptEntry::fromStr(compact(json));
    QCOMPARE(describe(back.event().objectSpec()), describe(CScriptObjectSpec(back.source())));
    QCOMPARE(describe(back.action().objectSpec()), describe(CScriptObjectSpec(back.target())));
    QVERIFY(back == rule);

    // An argument held as a number and one held as text are the same rule.
    CScriptEntry number = rule;
    // Held as an integer here and as text below. Both are written as "5", and that is what the
    // comparison goes by.
    number.setConstArgument(0, 5);
    CScriptEntry text = rule;
    text.setConstArgument(0, QStringLiteral("5"));
    QVERIFY(number == text);
    text.setConstArgument(0, QStringLiteral("6"));
    QVERIFY(number != text);
}

void TestScriptRecords::ruleEquality_data()
{
    QTest::addColumn<CScriptEntry>("first");
    QTest::addColumn<CScriptEntry>("second");
    QTest::addColumn<bool>("equal");
    const CScriptEntry plain = connection(pageRef(1), blockRef(2));
    // Starts as a copy of plain, so the delay is the one difference between the two rules.
    CScriptEntry delayed = plain;
    delayed.setDelay(300);
    CScriptEntry otherAction = plain;
    otherAction.setAction(method(blockRef(2), QStringLiteral("doActionHide")));
    QTest::newRow("read back from its text") << plain << CScriptEntry::fromStr(plain.toString()) << true;
    QTest::newRow("other source") << plain << connection(pageRef(3), blockRef(2)) << false;
    QTest::newRow("other target") << plain << connection(pageRef(1), blockRef(3)) << false;
    QTest::newRow("other delay") << plain << delayed << false;
    // Source and target are the same, so the action has to be part of the comparison.
    QTest::newRow("other action, same ends") << plain << otherAction << false;
    const CScriptEntry setX = setPropertyRule(pageRef(1), blockRef(2), QStringLiteral("x"),
                                              CScriptArgument::createConstArg(QStringLiteral("1")));
    QTest::newRow("other kind, same ends") << plain << setX << false;
    QTest::newRow("invalid and valid") << CScriptEntry() << plain << false;
    // Invalid rules have an empty text whatever their source is, and by that measure they are
    // equal.
    QTest::newRow("two invalid of other ends") << CScriptEntry() << [] {
        CScriptEntry invalid;
        invalid.setSource(pageRef(9));
        return invalid;
    }() << true;
}

// Equal exactly when the two rules read the same.
void TestScriptRecords::ruleEquality()
{
    QFETCH(CScriptEntry, first);
    QFETCH(CScriptEntry, second);
    QFETCH(bool, equal);
    QCOMPARE(first == second, equal);
    QCOMPARE(second == first, equal);
    // Ties the operator to the stored text: a field added to one and not to the other would show
    // up here.
    QCOMPARE(first.toString() == second.toString(), equal);
}

void TestScriptRecords::ruleSetters()
{
    CScriptEntry rule = connection(pageRef(1), blockRef(2, 0), {"int", "QString"});
    rule.setArgument(0, CScriptArgument::createEventArg(0));
    rule.setConstArgument(1, QStringLiteral("x"));

    // The action must name the target's own type.
    QVERIFY(!rule.setAction(method(spec(CEnums::PageItem, -1, CEnums::BaseSubObject), QStringLiteral("doActionHide"))));
    // The refused action must leave the present action's arguments alone.
    QCOMPARE(rule.argsCount(), 2);
    QVERIFY(rule.setAction(method(blockRef(2, 0), QStringLiteral("doActionMove"), {"double", "double", "int"},
                                   CScriptMethod::Animated)));
    // A new action starts with a fresh list, one default argument per parameter; the event
    // argument and the "x" set above are gone.
    QCOMPARE(rule.getArguments(), QVector<CScriptArgument>(3));
    // The animation counts as one more argument at the end: 3 + 1 = 4.
    QCOMPARE(rule.getArgumentsWithAnimation().size(), 4);
    QCOMPARE(rule.animationType(), 0);
    QVERIFY(rule.setAction(method(blockRef(2, 0), QStringLiteral("doActionHide"))));
    // -2 is returned when the action is not animated, as distinct from type 0 of an animated one.
    QCOMPARE(rule.animationType(), -2);
    QVERIFY(rule.getArgumentsWithAnimation().isEmpty());

    // Same source type keeps the event; another type drops it and turns event arguments invalid.
    rule.setAction(method(blockRef(2, 0), QStringLiteral("doActionSet"), {"int"}));
    rule.setArgument(0, CScriptArgument::createEventArg(2));
    // From page 1 to page 7: the type is the same, so just the id changes.
    rule.setSource(pageRef(7));
    QCOMPARE(rule.event().name(), QStringLiteral("eventChanged"));
    QCOMPARE(int(rule.argument(0).type()), int(CScriptArgument::Event));
    rule.setSource(blockRef(8));
    QVERIFY(!rule.event().isValid());
    // The argument referred to a value of the event that has been dropped, so its kind turns
    // invalid. Its text stays.
    QCOMPARE(int(rule.argument(0).type()), int(CScriptArgument::Invalid));
    QCOMPARE(rule.argument(0).value().toString(), QStringLiteral("2"));

    // Another target type drops the action and its arguments; the same type keeps them.
    rule.setTarget(blockRef(9, 0));
    QCOMPARE(rule.action().name(), QStringLiteral("doActionSet"));
    // The target was of kind 0 and is now of kind 5. A different sub-type is enough to count as
    // another type here.
    rule.setTarget(blockRef(9, 5));
    QVERIFY(!rule.action().isValid());
    QCOMPARE(rule.argsCount(), 0);

    // Property setters belong to set-property rules; out-of-range arguments are one shared invalid one.
    QVERIFY(!rule.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("opacity"))));
    // The rule has no arguments at this point, so a list of one does not fit and is refused.
    QVERIFY(!rule.setArguments(QVector<CScriptArgument>(1)));
    rule.setType(CScriptEntry::SetProperty);
    // Changing the type to SetProperty makes room for two arguments, name and value.
    QCOMPARE(rule.getArguments(), QVector<CScriptArgument>(2));
    QVERIFY(rule.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("opacity"))));
    QCOMPARE(rule.propertyName().toString(), QStringLiteral("Const|opacity"));
    // The kind fits the target this time; the action is refused because a set-property rule has
    // none.
    QVERIFY(!rule.setAction(method(blockRef(9, 5), QStringLiteral("doActionShow"))));
    // The addresses are compared to show that both calls return the same object. Being shared, it
    // must not be changed through such a reference.
    QCOMPARE(&rule.argument(5), &rule.argument(-1));
    QCOMPARE(int(rule.argument(5).type()), int(CScriptArgument::Invalid));
    rule.resizeArgumentsList(3);
    // With three arguments the rule no longer has the shape of a set-property rule, so the name
    // reads as invalid although the first argument is still there.
    QVERIFY(rule.propertyName().type() == CScriptArgument::Invalid);
    // A negative size counts as 0.
    rule.resizeArgumentsList(-4);
    QCOMPARE(rule.argsCount(), 0);
}

void TestScriptRecords::ruleEventKindFromMethod_data()
{
    QTest::addColumn<CScriptObjectSpec>("eventKind");
    QTest::addColumn<QString>("source");
    // The source starts as "3,13,1,8". The event's kind replaces type, sub-type and sub-object,
    // while the id 8 belongs to the object and stays.
    QTest::newRow("concrete kind replaces") << spec(CEnums::Block, 3, CEnums::DelegateSubObject) << "3,3,4,8";
    // The event asks for sub-type 2, but pages have none, so -1 is stored.
    QTest::newRow("other type, no widget kind") << spec(CEnums::Page, 2, CEnums::StyleSubObject) << "1,-1,2,8";
    // A wildcard says nothing about the source, so type, kind and sub-object all stay.
    QTest::newRow("wildcards keep the source")
        << spec(CEnums::AnyObject, -1, CEnums::NoSubObject) << "3,13,1,8";
    // Page item includes blocks, so type 3 and kind 13 stay. Style is a concrete sub-object and
    // replaces base.
    QTest::newRow("page item keeps a block") << spec(CEnums::PageItem, -1, CEnums::StyleSubObject) << "3,13,2,8";
    QTest::newRow("invalid kind keeps the source")
        << spec(CEnums::InvalidObject, -1, CEnums::InvalidSubObject) << "3,13,1,8";
}

void TestScriptRecords::ruleEventKindFromMethod()
{
    QFETCH(CScriptObjectSpec, eventKind);
    QFETCH(QString, source);
    CScriptEntry rule = connection(blockRef(8, 13), pageRef(1));
    // setEvent is what changes the source here, so the order in connection(), source first and
    // then event, has a visible effect.
    rule.setEvent(method(eventKind, QStringLiteral("eventClicked")));
    QCOMPARE(describe(rule.source()), source);
    // The stored rule reads back as the same, valid rule.
    const CScriptEntry back = CScriptEntry::fromStr(rule.toString());
    // Reading derives the event's kind from the source, so the two must already agree for the rule
    // to come back the same.
    QVERIFY(back == rule);
    QVERIFY(back.isValid());
}

void TestScriptRecords::ruleValidity_data()
{
    QTest::addColumn<CScriptEntry>("rule");
    QTest::addColumn<bool>("valid");
    QTest::newRow("invalid type") << CScriptEntry() << false;
    CScriptEntry ends(CScriptEntry::Connection);
    ends.setSource(pageRef(1));
    ends.setTarget(blockRef(2));
    // Two valid ends are enough; event and action may still be empty.
    QTest::newRow("connection without event or action") << ends << true;
    CScriptEntry noTarget = ends;
    // A default object is of the invalid type, so it does not count as an end.
    noTarget.setTarget(CScriptObject());
    QTest::newRow("connection without target") << noTarget << false;
    // The value may be an unset argument; validity goes by the number of arguments.
    CScriptEntry property = setPropertyRule(pageRef(1), blockRef(2), QStringLiteral("x"), CScriptArgument());
    QTest::newRow("set-property") << property << true;
    property.resizeArgumentsList(3);
    QTest::newRow("set-property with three arguments") << property << false;
}

void TestScriptRecords::ruleValidity()
{
    QFETCH(CScriptEntry, rule);
    QFETCH(bool, valid);
    QCOMPARE(rule.isValid(), valid);
}

void TestScriptRecords::oldForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json"); // "" for an invalid rule
    QTest::addColumn<QString>("message");
    // Items after the delay are dropped with a message, and the rule itself remains valid.
    QTest::newRow("delayed with constants") << oldExample << oldExampleJson
                                            << "Too many arguments. Extra args discarded.";
    const QString ends = QStringLiteral(
        R"({"action":{},"event":{},"source":{"id":0,"subObject":"base","subType":-1,"type":"magazine"},)"
        R"("target":{"id":7,"subObject":"delegate","subType":-1,"type":"block"},"type":"Connection"})");
    // "delegate(7)" is a reference to block 7 with the delegate sub-object, not a type of its own.
    QTest::newRow("magazine to delegate") << "connection()(magazine,e,delegate(7),a)" << ends << "";
    const QString pages = QStringLiteral(
        R"({"action":{},"delay":250,"event":{},"source":{"id":3,"subObject":"base","subType":-1,"type":"page"},)"
        R"("target":{"id":4,"subObject":"base","subType":-1,"type":"magazine"},"type":"Connection"})");
    // The flag haveCondition also makes the fifth item a delay, so 250 is read although "delayed"
    // is missing.
    QTest::newRow("condition marks a delay") << "connection(haveCondition)(page(3),e,magazine(4),a,250)" << pages
                                             << "";
    const QString noDelay = QStringLiteral(
        R"({"action":{},"event":{},"source":{"id":0,"subObject":"base","subType":-1,"type":"page"},)"
        R"("target":{"id":3,"subObject":"base","subType":-1,"type":"page"},"type":"Connection"})");
    // Without a readable delay the rule is kept with a delay of 0, which is not written. The same
    // holds for "soon" in the next row.
    QTest::newRow("delay missing") << "connection(delayed)(page,e,page(3),a)" << noDelay
                                   << "Can not read \"delay\" parameter.";
    QTest::newRow("delay no number") << "connection(delayed)(page,e,page(3),a,soon)" << noDelay
                                     << "Can not read \"delay\" parameter.";
    QTest::newRow("unknown flag") << "connection( bogus ,)(page,e,page(3),a)" << noDelay << "Unknown flag:";
    // "[3]" says that the next three characters, "e,b", are one item, so the comma in it does not
    // separate. The items are page, "e,b", page(3) and a.
    QTest::newRow("length-prefixed item") << "connection()(page,[3]e,b,page(3),a)" << noDelay << "";
    // The four characters after the prefix are "e)(x", so parentheses inside an item must not end
    // the list.
    QTest::newRow("parentheses in a prefixed item") << "connection()(page,[4]e)(x,page(3),a)" << noDelay << "";
    const QString unknownKind = QStringLiteral(
        R"({"action":{},"event":{},"source":{"id":0,"subObject":"base","subType":-1,"type":"page"},)"
        R"("target":{"id":0,"subObject":"base","subType":-1,"type":""},"type":"Connection"})");
    // A kind that is not known gives an invalid target, and the number 3 is dropped with it. The
    // rule is still read as a connection.
    QTest::newRow("unknown kind") << "connection()(page,e,widget(3),a)" << unknownKind << "";
    // Source, event, target and action are all required. With three items the whole rule is
    // invalid.
    QTest::newRow("three items") << "connection()(page,e,block(1))" << "" << "";
    // This row and the next two have a length prefix that cannot be used: not closed, not a
    // number, or negative. The rule is invalid then.
    QTest::newRow("bracket without end") << "connection()(page,[5e,block(1),a)" << "" << "";
    QTest::newRow("length no number") << "connection()(page,[x]e,block(1),a)" << "" << "";
    QTest::newRow("negative length") << "connection()(page,[-2]e,block(1),a)" << "" << "";
    QTest::newRow("not the old form") << "connect(page)" << "" << "Failed to match:";
}

void TestScriptRecords::oldForm()
{
    QFETCH(QString, text);
    QFETCH(QString, json);
    QFETCH(QString, message);
    MessageCapture messages;
    const CScriptEntry rule = CScriptEntry::fromStr(text);
    QCOMPARE(rule.toString(), json);
    // No argument is taken over from this form in any row, not even the constants of the first.
    QCOMPARE(rule.argsCount(), 0);
    // Rows without a message make no statement about what is logged.
    if (!message.isEmpty())
        QVERIFY2(messages.contains(message), qPrintable(message));
}

// ---- kestrova-tool --------------------------------------------------------------------------

void TestScriptRecords::toolRuleRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("out"); // "" for a failure
    QTest::newRow("old form") << oldExample << oldExampleJson;
    // toJson() indents by default, so this checks that the tool writes the compact form whatever
    // it was given.
    QTest::newRow("indented JSON") << QString::fromUtf8(QJsonDocument::fromJson(oldExampleJson.toUtf8()).toJson())
                                   << oldExampleJson;
    QTest::newRow("unreadable") << "connection(x" << "";
    QTest::newRow("empty") << "" << "";
}

void TestScriptRecords::toolRuleRead()
{
    QFETCH(QString, text);
    QFETCH(QString, out);
    const KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("rule"), QStringLiteral("read"), text});
    if (out.isEmpty()) {
        // A failure has three signs: a positive exit code, nothing on standard output and exactly
        // one line on standard error.
        QVERIFY(run.exitCode > 0);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    } else {
        QCOMPARE(run.exitCode, 0);
        // The rule is followed by one line break and nothing else.
        QCOMPARE(run.out, QString(out + QLatin1Char('\n')));
    }
}

void TestScriptRecords::toolRuleSig_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out"); // "" for a failure
    QTest::newRow("colour") << QStringList{"doActionSetColor", "color"}
                            << "doActionSetColor(QString)\ndoActionSetColorWithAnimation(QString,int,int)\n";
    // Types may come in one argument, separated by commas, or in several. They are joined in order
    // to int, double, bool.
    QTest::newRow("types joined and separate") << QStringList{"f", "int,double", "bool"}
                                               << "f(int,double,bool)\nfWithAnimation(int,double,bool,int,int)\n";
    QTest::newRow("no types") << QStringList{"doActionExpand"}
                              << "doActionExpand()\ndoActionExpandWithAnimation(int,int)\n";
    QTest::newRow("no name") << QStringList() << "";
    // The name has to be a bare name. A whole signature is refused, as is a type with a
    // parenthesis in the next row.
    QTest::newRow("not a name") << QStringList{"f(int)"} << "";
    QTest::newRow("not a type") << QStringList{"f", "int)"} << "";
}

void TestScriptRecords::toolRuleSig()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    // Some rows pass no arguments at all, so the tool is called with "rule sig" alone and has to
    // report that.
    const KestrovaTest::ToolResult run = KestrovaTest::runTool(QStringList{"rule", "sig"} + args);
    if (out.isEmpty()) {
        QVERIFY(run.exitCode > 0);
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    } else {
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out);
    }
}

// ---- Adaptor base ---------------------------------------------------------------------------

void TestScriptRecords::adaptorMetaObject()
{
    const QMetaObject &mo = CScriptAdaptor::staticMetaObject;
    // Pins eventChanged as the first method the class declares; a signal or slot declared ahead of
    // it would shift the indexes.
    QCOMPARE(QByteArray(mo.method(mo.methodOffset()).methodSignature()), QByteArray("eventChanged()"));

    CGeneratedClass served;
    // Not deleted here: served is its parent and deletes it on leaving the function.
    auto *adaptor = new CTestAdaptor(&served);
    // Reads base() through the property system, the way QML reaches it.
    QCOMPARE(adaptor->property("base").value<CGeneratedClass *>(), &served);
    QVERIFY(!adaptor->isActive());
    QVERIFY(adaptor->entries().isEmpty());
    QCOMPARE(adaptor->getNumberOfActiveEntries(), 0);
}

void TestScriptRecords::adaptorSetEntries()
{
    CGeneratedClass served;
    CTestAdaptor adaptor(&served);
    CSignalRecorder recorder;
    recorder.watch(&adaptor);
    // The two rules differ in source and target, so the shorter list used further down is a real
    // change.
    const RuleList rules{connection(pageRef(1), blockRef(2)), connection(blockRef(2), pageRef(1), {"int"})};

    adaptor.setEntries(rules);
    QCOMPARE(recorder.takeRecords(), QStringList{"entriesChanged()"});
    // An equal list built separately (here read back from text) changes nothing.
    RuleList same;
    for (const CScriptEntry &rule : rules)
        same.append(CScriptEntry::fromStr(rule.toString()));
    // The list is compared by value before anything is done, so setting an equal one sends no
    // signal.
    adaptor.setEntries(same);
    QCOMPARE(recorder.takeRecords(), QStringList());

    adaptor.setActive(true);
    // The second call changes nothing, so activeChanged is recorded once.
    adaptor.setActive(true);
    QCOMPARE(recorder.takeRecords(), QStringList{"activeChanged(true)"});
    // On an active adaptor an equal list must not cause it to be switched off and on either.
    adaptor.setEntries(same);
    QCOMPARE(recorder.takeRecords(), QStringList());
    adaptor.setEntries(RuleList{rules.at(1)});
    // A different list makes an active adaptor go inactive, change its rules and become active
    // again, in that order. Old rules are thereby released before new ones are bound.
    QCOMPARE(recorder.takeRecords(),
             (QStringList{"activeChanged(false)", "entriesChanged()", "activeChanged(true)"}));
    QVERIFY(adaptor.isActive());
    QCOMPARE(adaptor.entries(), RuleList{rules.at(1)});
}

void TestScriptRecords::adaptorClear()
{
    CGeneratedClass served;
    CTestAdaptor adaptor(&served);
    CSignalRecorder recorder;
    recorder.watch(&adaptor);
    // Nothing to clear means nothing to announce.
    adaptor.clear();
    QCOMPARE(recorder.takeRecords(), QStringList());

    adaptor.setEntries({connection(pageRef(1), blockRef(2))});
    adaptor.setActive(true);
    recorder.clear();
    adaptor.clear();
    // Unlike setEntries with a new list, clear() does not switch the adaptor off and on; it
    // reports the change of rules alone.
    QCOMPARE(recorder.takeRecords(), QStringList{"entriesChanged()"});
    QVERIFY(adaptor.isActive());
    QVERIFY(adaptor.entries().isEmpty());
}

void TestScriptRecords::adaptorScriptContent_data()
{
    const QString a = connection(pageRef(1), blockRef(2)).toString();
    const QString b = setPropertyRule(pageRef(1), blockRef(3), QStringLiteral("opacity"),
                                  CScriptArgument::createConstArg(1)).toString();
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("written");
    // One rule per line with no line break at the end, which is the form getProperty(0) gives
    // back.
    const QString both = a + QLatin1Char('\n') + b;
    QTest::newRow("two rules") << both << 2 << both;
    // Empty lines and lines of blanks are skipped and do not become invalid rules.
    QTest::newRow("blank lines") << QString("\n\n" + a + "\n\n  \n" + b + "\n") << 2 << both;
    // The carriage return before each line break must not become part of the rule.
    QTest::newRow("CRLF line ends") << QString(a + "\r\n" + b + "\r\n") << 2 << both;
    QTest::newRow("old form") << oldExample << 1 << oldExampleJson;
    QTest::newRow("nothing") << "" << 0 << "";
    // An unreadable line stays in the list as an invalid rule, which has no text of its own.
    QTest::newRow("unreadable line") << QString(a + "\nnot a rule") << 2 << QString(a + "\n");
}

void TestScriptRecords::adaptorScriptContent()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, written);
    CGeneratedClass served;
    CTestAdaptor adaptor(&served);
    MessageCapture quiet;
    QVERIFY(adaptor.setProperty(0, text));
    QCOMPARE(adaptor.entries().size(), count);
    QCOMPARE(adaptor.getProperty(0), written);
    // The filter answers true exactly when there are no rules.
    QCOMPARE(adaptor.xmlFilterProperty(0), count == 0);

    // What one adaptor writes, another reads back to the same rules.
    CTestAdaptor copy(&served);
    // An invalid rule was written as an empty line, and reading skips that line. The copy is
    // therefore compared with the readable rules, not with the full list.
    copy.setProperty(0, adaptor.getProperty(0));
    RuleList readable;
    for (const CScriptEntry &rule : adaptor.entries()) {
        if (rule.type() != CScriptEntry::Invalid)
            readable.append(rule);
    }
    QCOMPARE(copy.entries(), readable);
}

void TestScriptRecords::adaptorPropertyInterface()
{
    CGeneratedClass served;
    CTestAdaptor adaptor(&served);
    QCOMPARE(adaptor.propertiesCount(), 1);
    QCOMPARE(adaptor.propertyName(0), QStringLiteral("scriptContent"));
    QCOMPARE(adaptor.propertyType(0), int(QMetaType::QString));
    QCOMPARE(adaptor.propertyIndexByName(QStringLiteral("scriptContent")), 0);
    // The two indexes next to the single valid one, 0. Each call has to return its neutral answer.
    for (const int index : {-1, 1}) {
        QVERIFY(adaptor.propertyName(index).isEmpty());
        QCOMPARE(adaptor.propertyType(index), -1);
        QVERIFY(adaptor.getProperty(index).isEmpty());
        QVERIFY(!adaptor.setProperty(index, oldExample));
        QVERIFY(!adaptor.xmlFilterProperty(index));
    }
    // The refused setProperty calls were given a readable rule, so an empty list shows that they
    // stored nothing.
    QVERIFY(adaptor.entries().isEmpty());
}

void TestScriptRecords::adaptorQmlInstances()
{
    CGeneratedClass served;
    CTestAdaptor adaptor(&served);
    MessageCapture quiet;
    QVERIFY(!adaptor.haveQmlInstance());
    adaptor.addQmlInstance();
    adaptor.addQmlInstance();
    // Two views added and one removed leaves one, so the adaptor still reports a view. Instances
    // are counted, not held as a flag.
    adaptor.removeQmlInstance();
    QVERIFY(adaptor.haveQmlInstance());
    adaptor.removeQmlInstance();
    QVERIFY(!adaptor.haveQmlInstance());
    // An unmatched removal does not hide the next view.
    adaptor.removeQmlInstance();
    adaptor.addQmlInstance();
    // The count must not drop below 0: from -1 the added view would bring it to just 0, and it
    // would go unseen.
    QVERIFY(adaptor.haveQmlInstance());
}

void TestScriptRecords::mapEntries_data()
{
    QTest::addColumn<RuleList>("rules");
    QTest::addColumn<IdMap>("map");
    QTest::addColumn<RuleList>("expected");
    // Old ids on the left, new ones on the right. Ids such as 50 and 60 are left out on purpose
    // and stand for objects that were not copied.
    const IdMap map{{1, 101}, {2, 102}, {3, 103}};

    const CScriptEntry inside = connection(blockRef(1, 0), blockRef(2, 0), {"int"});
    // With no ids to map the rules come back as they are.
    QTest::newRow("empty map") << RuleList{inside} << IdMap() << RuleList{inside};
    QTest::newRow("empty list") << RuleList() << map << RuleList();

    CScriptEntry insideMapped = connection(blockRef(101, 0), blockRef(102, 0), {"int"});
    QTest::newRow("source and target copied") << RuleList{inside} << map << RuleList{insideMapped};

    // The target, page 50, is not in the map, so the copied source goes on acting on the original
    // page.
    const CScriptEntry outside = connection(blockRef(1, 0), pageRef(50), {"int"});
    QTest::newRow("target outside") << RuleList{inside, outside} << map
                                    << RuleList{insideMapped, connection(blockRef(101, 0), pageRef(50), {"int"})};

    CScriptEntry withProperties = connection(blockRef(1, 0), pageRef(50), {"double", "double", "double", "int"});
    // Two property arguments read objects in the map, 1 and 3, and one reads object 60, which is
    // not. For 3 the delegate sub-object must be kept as well.
    withProperties.setArgument(0, CScriptArgument::createPropertyArg(1, QStringLiteral("x")));
    withProperties.setArgument(1, CScriptArgument::createDelegatePropertyArg(3, QStringLiteral("value")));
    withProperties.setArgument(2, CScriptArgument::createPropertyArg(60, QStringLiteral("y")));
    withProperties.setArgument(3, CScriptArgument::createEventArg(0));
    CScriptEntry propertiesMapped = connection(blockRef(101, 0), pageRef(50), {"double", "double", "double", "int"});
    propertiesMapped.setArgument(0, CScriptArgument::createPropertyArg(101, QStringLiteral("x")));
    propertiesMapped.setArgument(1, CScriptArgument::createDelegatePropertyArg(103, QStringLiteral("value")));
    propertiesMapped.setArgument(2, CScriptArgument::createPropertyArg(60, QStringLiteral("y")));
    propertiesMapped.setArgument(3, CScriptArgument::createEventArg(0));
    QTest::newRow("property arguments") << RuleList{withProperties} << map << RuleList{propertiesMapped};

    // Arguments of other kinds name no object, even when the source's id is 0.
    CScriptEntry fromZero = connection(pageRef(0), blockRef(2, 0), {"QString", "QString", "int"});
    // propertyObjId() returns 0 for arguments that are not properties. The map below contains 0,
    // so going by the id without the kind would rewrite this text.
    fromZero.setConstArgument(0, QStringLiteral("hello"));
    fromZero.setArgument(1, CScriptArgument::createJsCodeArg(QStringLiteral("a|b")));
    CScriptEntry fromZeroMapped = fromZero;
    fromZeroMapped.setTarget(blockRef(102, 0));
    // Source 0 becomes page 7 and target 2 becomes block 102, while the constant and the code stay
    // as they are.
    QTest::newRow("other kinds untouched") << RuleList{fromZero} << IdMap{{0, 7}, {2, 102}}
                                           << RuleList{[&] {
                                                  CScriptEntry e = fromZeroMapped;
                                                  e.setSource(pageRef(7));
                                                  return e;
                                              }()};

    CScriptEntry property = setPropertyRule(blockRef(1, 0), blockRef(2, 0), QStringLiteral("opacity"),
                                        CScriptArgument::createPropertyArg(3, QStringLiteral("opacity")));
    // In a set-property rule the value can name an object too. Source, target and value are mapped
    // here, 1, 2 and 3 to 101, 102 and 103.
    QTest::newRow("set-property value") << RuleList{property} << map
                                        << RuleList{setPropertyRule(blockRef(101, 0), blockRef(102, 0),
                                                                QStringLiteral("opacity"),
                                                                CScriptArgument::createPropertyArg(
                                                                    103, QStringLiteral("opacity")))};
}

void TestScriptRecords::mapEntries()
{
    QFETCH(RuleList, rules);
    QFETCH(IdMap, map);
    QFETCH(RuleList, expected);
    const RuleList mapped = CScriptAdaptor::mapEntries(rules, map);
    QCOMPARE(mapped.size(), expected.size());
    for (int i = 0; i < mapped.size(); ++i) {
        // Compared as text, which covers what is stored and shows both rules when they differ.
        QCOMPARE(mapped.at(i).toString(), expected.at(i).toString());
        // A changed source or target id must not drop the event or action. The setters drop them
        // when the type changes, and mapping an id leaves the type as it is.
        QCOMPARE(mapped.at(i).event().name(), rules.at(i).event().name());
        QCOMPARE(mapped.at(i).action().name(), rules.at(i).action().name());
    }
}

// Needed together with the moc include below, because the test class is defined in this .cpp.
KESTROVA_TEST_MAIN(TestScriptRecords)
#include "tst_script_records.moc"
