// Shared enumerations and their texts.
#include "properties/cenums.h"
#include "testmain.h"

#include <QMetaEnum>

// The two table-driven tests convert texts in both directions; the other two pin the order in
// which the enumerations are registered and the numbers behind selected values.
class TestEnums : public QObject
{
    Q_OBJECT

private slots:
    void objectTypeTexts_data();
    void objectTypeTexts();
    void subObjectTexts_data();
    void subObjectTexts();
    void metaObjectOrder();
    void fileFormatValues();
};

// Each row holds a text, the type it must read as and the text that type must give back. The last
// column differs from the first where reading fails.
void TestEnums::objectTypeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("back");
    QTest::newRow("magazine") << "magazine" << int(CEnums::Magazine) << "magazine";
    QTest::newRow("page") << "page" << int(CEnums::Page) << "page";
    QTest::newRow("group") << "group" << int(CEnums::BlockGroup) << "group";
    QTest::newRow("block") << "block" << int(CEnums::Block) << "block";
    QTest::newRow("pageitem") << "pageitem" << int(CEnums::PageItem) << "pageitem";
    // Reading is case-sensitive: "Page" gives InvalidObject, whose own text is empty, so nothing
    // comes back.
    QTest::newRow("case matters") << "Page" << int(CEnums::InvalidObject) << "";
    QTest::newRow("empty") << "" << int(CEnums::InvalidObject) << "";
}

void TestEnums::objectTypeTexts()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(QString, back);
    QCOMPARE(int(CEnums::objectTypeFromStr(text)), type);
    QCOMPARE(CEnums::objectTypeToStr(CEnums::ObjectType(type)), back);
    // AnyObject has no text either, although it is a different value from InvalidObject.
    QCOMPARE(CEnums::objectTypeToStr(CEnums::AnyObject), QString());
}

// Rows start from the number, as several values share the empty text and readBack can then differ
// from subObject.
void TestEnums::subObjectTexts_data()
{
    QTest::addColumn<int>("subObject");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("readBack");
    // This value does not survive the round trip: it is written as an empty text, and an empty
    // text reads as InvalidSubObject.
    QTest::newRow("none") << int(CEnums::NoSubObject) << "" << int(CEnums::InvalidSubObject);
    QTest::newRow("base") << int(CEnums::BaseSubObject) << "base" << int(CEnums::BaseSubObject);
    QTest::newRow("style") << int(CEnums::StyleSubObject) << "style" << int(CEnums::StyleSubObject);
    QTest::newRow("font") << int(CEnums::StyleFontSubObject) << "style-font-block-body"
                          << int(CEnums::StyleFontSubObject);
    QTest::newRow("delegate") << int(CEnums::DelegateSubObject) << "delegate" << int(CEnums::DelegateSubObject);
    QTest::newRow("magazineStyle") << int(CEnums::MagazineStyleSubObject) << "magazineStyle"
                                   << int(CEnums::MagazineStyleSubObject);
    QTest::newRow("parse") << int(CEnums::ParseSubObject) << "parse" << int(CEnums::ParseSubObject);
    QTest::newRow("invalid") << int(CEnums::InvalidSubObject) << "" << int(CEnums::InvalidSubObject);
    // The number 42 is cast as it stands. It must give the empty text, which reads back as
    // InvalidSubObject and not as 42.
    QTest::newRow("out of range") << 42 << "" << int(CEnums::InvalidSubObject);
}

void TestEnums::subObjectTexts()
{
    QFETCH(int, subObject);
    QFETCH(QString, text);
    QFETCH(int, readBack);
    QCOMPARE(CEnums::subObjectToStr(CEnums::SubObject(subObject)), text);
    QCOMPARE(int(CEnums::subObjectFromStr(text)), readBack);
}

void TestEnums::metaObjectOrder()
{
    // The whole list is compared in order, so an enumeration that is added, removed, renamed or
    // moved in the class must be changed here too.
    const QStringList expected = {
        "ObjectType", "EasingTypes", "FillMode", "WrapMode", "PageLayout", "FontWeight", "FontCapitalization",
        "Controls3d", "LayoutStyle", "ControlType", "WebPopupBehavior", "AudioFormat", "RecorderState", "TextHint",
        "Arithmetic", "InitDate", "HttpContentType", "HttpCacheType", "CalendarEventStyle", "GradientType",
        "MessageDate", "MessageName", "MessageBubble", "CellPressed", "PurchaseType", "GroupLayout"};
    const QMetaObject &mo = CEnums::staticMetaObject;
    QStringList names;
    // Begins at the offset because enumeratorCount() also counts what base classes register.
    for (int i = mo.enumeratorOffset(); i < mo.enumeratorCount(); ++i) {
        // Holds for enumerations registered as plain ones; one registered as flags would fail
        // here.
        QVERIFY(!mo.enumerator(i).isFlag());
        names << QString::fromLatin1(mo.enumerator(i).name());
    }
    QCOMPARE(names, expected);
    // Looking a type up by name gives UnknownType until it is registered, so this shows that
    // ObjectType is known under its qualified name.
    QCOMPARE(QMetaType::type("CEnums::ObjectType") != QMetaType::UnknownType, true);
}

// Compares with literal numbers, so a shift shows up: a new enumerator put before LayoutCard
// without a value of its own would make that 4 instead of 3.
void TestEnums::fileFormatValues()
{
    QCOMPARE(int(CEnums::Auto), -1);
    QCOMPARE(int(CEnums::WrapAnywhere), 3);
    QCOMPARE(int(CEnums::Black), 87);
    QCOMPARE(int(CEnums::MessageBubbleSquareBottom), 6);
    QCOMPARE(int(CEnums::LayoutCard), 3);
    QCOMPARE(int(CEnums::MsgBox), 13);
    QCOMPARE(int(CEnums::OutBounce), 38);
}

KESTROVA_TEST_MAIN(TestEnums)
#include "tst_enums.moc"
