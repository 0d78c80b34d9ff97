// Styles: inherited values, parent forwarding, copy, the font style, the project-wide style, the
// system colour table and the QML face of the style objects.
#include "ccontentcontroller.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "csignalrecorder.h"
#include "ctextformcases.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "testmain.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

#include <memory>

namespace {
// The sentinel text of a row without a value of its own. It is matched with its exact case: the
// typedReadings rows store "inherited" under a parent that has 0.5 and read 0, so the lower-case
// form counts as an own value.
const QString inherited = QStringLiteral("Inherited");

// The selector is one shared object, so a switch to ScriptValue or ActualValue changes which value
// the styles of the whole process read and write. cleanup() sets it back to ActualValue.
CObjectPropertySelector *selector()
{
    return CObjectPropertySelector::instance();
}

// One text per kind of a text-inherited row that reads back unchanged and is not "Inherited".
QString sampleText(const CPropertyDescriptor &d)
{
    // The choice follows the reported index type, not the meaning of the row. Enumerations and
    // alignments report an integer type, so they take the default text "3" together with the plain
    // integers.
    switch (d.indexType) {
    case QMetaType::Bool:
        return QStringLiteral("true");
    case QMetaType::Double:
        return QStringLiteral("0.5");
    case QMetaType::QString:
        return QStringLiteral("#123456");
    default:
        return QStringLiteral("3");
    }
}

// Typed reading of "Inherited" at a style without parent: the text itself, or 0 / false.
void verifyUnresolvedTyped(QObject *object, const CPropertyDescriptor &d)
{
    // The value is read through QObject by name, so it comes from the typed getter and not from
    // the text interface. A failing check returns from this helper alone; the caller's loop goes
    // on, and d.name tells which row was missing.
    const QVariant v = object->property(d.name);
    QVERIFY2(v.isValid(), d.name);
    if (d.indexType == QMetaType::QString)
        QCOMPARE(v.toString(), inherited);
    else if (d.indexType == QMetaType::Bool)
        QCOMPARE(v.toBool(), false);
    else if (d.indexType == QMetaType::Double)
        QCOMPARE(v.toDouble(), 0.0);
    else
        QCOMPARE(v.toInt(), 0); // int, enumerations and alignments
}

// Returns the object through the common base class, so propertyTables() can run one loop over
// different classes. T needs a default constructor.
template<typename T>
std::unique_ptr<CAbstractGeneratedClass> make()
{
    return std::make_unique<T>();
}
}

Q_DECLARE_METATYPE(const QVector<CPropertyDescriptor> *)

class TestStyles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, with a few names treated apart: initTestCase() runs
    // once before the rest, cleanup() after each test function and data row, and a slot ending in
    // _data supplies the rows for the slot of the same name without the suffix.
    void initTestCase();
    void cleanup();

    // Generic over every table.
    void propertyTables_data();
    void propertyTables();
    void newStylesInheritEverything();
    void styleIndexFacts();

    // CStyle
    void resolutionThroughChain();
    void parentDestroyed();
    void forwarding();
    void repeatedConnectionUpdatesForwardOnce();
    void forwardingToEarlyListenersAndAfterParentDestroyed();
    void ownRowsIgnoreTheParent();
    void reparentAnnouncesInheritedOnly();
    void reparentAnnouncesRealChangesOnly();
    void reparentResolvesInTheCurrentMode();
    void cycleRefused();
    void setterRules();
    void typedSetterTexts_data();
    void typedSetterTexts();
    void typedReadings_data();
    void typedReadings();
    void alignmentKeysRoundTrip_data();
    void alignmentKeysRoundTrip();
    void copyResolved_data();
    void copyResolved();
    void copyKeepInheritedAndReset();
    void returnToDesignValues();
    void fontReturnsToDesignValues_data();
    void fontReturnsToDesignValues();
    void createdInScriptModeStillInherits();
    void systemColorAnnouncements();
    void customAndFiles();
    void ownerScriptEvents();

    // CStyleFont
    void fontFamilyPlaceholders_data();
    void fontFamilyPlaceholders();
    void fontPixelSize_data();
    void fontPixelSize();
    void fontSystemStyle();
    void fontUsedFamilies();
    void fontInheritanceAndCopy();
    void fontChangedWhileInheritedAnnounced();
    void fontActualColor();

    // CStyleMagazine and the colour table
    void magazineTextForms_data();
    void magazineTextForms();
    void magazineScriptReturn();
    void magazineFilesAndReset();
    void systemColorTable();
    void systemColorShortTables_data();
    void systemColorShortTables();
    void systemColorsFollowSelector();

    // QML
    void qmlInterface();
};

void TestStyles::initTestCase()
{
    // Enumeration arguments of recorded signals are shown by key.
    qRegisterMetaType<CStyleMagazine::PageChangerTypes>();
    qRegisterMetaType<CStyleMagazine::DarkModeOptions>();
    // Two different names, so that a test can tell which display font replaced a family
    // placeholder. They are static settings and stay in force for the whole run;
    // fontFamilyPlaceholders() and fontSystemStyle() compare against them.
    CContentController::setDisplayFont(QStringLiteral("DisplaySans"));
    CContentController::setDisplayFontSerif(QStringLiteral("DisplaySerif"));
}

void TestStyles::cleanup()
{
    // A failed check leaves its test function at once, possibly in script mode or with dark mode
    // on. Resetting both shared settings here keeps that state from reaching the next test. The
    // local styles of the finished test are already destroyed at this point.
    selector()->setType(CObjectPropertySelector::ActualValue);
    CContentController::setSystemDarkMode(false);
}

void TestStyles::propertyTables_data()
{
    QTest::addColumn<QString>("cls");
    QTest::newRow("CStyle") << "CStyle";
    QTest::newRow("CStyleFont") << "CStyleFont";
    QTest::newRow("CStyleMagazine") << "CStyleMagazine";
}

// Every row is a Qt property of its name with a "Changed" notify signal and the reported index type;
// text written through the interface reads back; indexes out of range answer the neutral values.
void TestStyles::propertyTables()
{
    // The data row carries just the class name. Object and table are then picked as a pair,
    // because the descriptor table is a static member of each class and cannot be reached through
    // the base pointer.
    QFETCH(QString, cls);
    std::unique_ptr<CAbstractGeneratedClass> object;
    const QVector<CPropertyDescriptor> *rows = nullptr;
    if (cls == "CStyle") {
        object = make<CStyle>();
        rows = &CStyle::propertyDescriptors();
    } else if (cls == "CStyleFont") {
        object = std::make_unique<CStyleFont>(CStyle::FontBody, nullptr);
        rows = &CStyleFont::propertyDescriptors();
    } else {
        object = make<CStyleMagazine>();
        rows = &CStyleMagazine::propertyDescriptors();
    }
    // CStyleMagazine rows do not take part in inheritance. For them the loop writes back the text
    // it has just read, which must be accepted and stay the same; the other two classes get a
    // sample text and are then put back to "Inherited".
    const bool textInherited = cls != "CStyleMagazine";
    // The table and the interface must agree on the number of rows, as the loop below takes its
    // indexes from the table while the range check further down uses propertiesCount().
    QCOMPARE(rows->size(), object->propertiesCount());
    for (const CPropertyDescriptor &d : *rows) {
        QCOMPARE(object->propertyName(d.index), QString::fromLatin1(d.name));
        QCOMPARE(object->propertyType(d.index), d.indexType);
        const QMetaObject *mo = object->metaObject();
        const int pi = mo->indexOfProperty(d.name);
        QVERIFY2(pi >= 0, d.name);
        const QMetaProperty p = mo->property(pi);
        QVERIFY(p.isWritable());
        // The notify signal is derived from the property name, for example pageItemOpacity and
        // pageItemOpacityChanged. The signal names given to the recorder in the other tests follow
        // the same pattern.
        QCOMPARE(QString::fromLatin1(p.notifySignal().name()), QString::fromLatin1(d.name) + "Changed");

        const QString text = textInherited ? sampleText(d) : object->getProperty(d.index);
        QVERIFY(object->setProperty(d.index, text));
        QCOMPARE(object->getProperty(d.index), text);
        // The filter answers true for a row whose text is "Inherited" and false for a row with its
        // own text. The magazine rows answer false here too, even though they still hold the text
        // they started with.
        QVERIFY(!object->xmlFilterProperty(d.index));
        if (textInherited) {
            QVERIFY(object->setProperty(d.index, inherited));
            QVERIFY(object->xmlFilterProperty(d.index));
        }
    }
    // The two nearest indexes outside the range: -1 and the row count itself, which for CStyle is
    // 74 while the last valid index is 73. Reads answer an empty text, -1 or NoEnumType, and a
    // write reports false.
    for (int index : {-1, object->propertiesCount()}) {
        QCOMPARE(object->propertyName(index), QString());
        QCOMPARE(object->propertyType(index), -1);
        QCOMPARE(object->propertyEnumType(index), CAbstractGeneratedClass::NoEnumType);
        QCOMPARE(object->getProperty(index), QString());
        QVERIFY(!object->setProperty(index, QStringLiteral("1")));
        QVERIFY(!object->xmlFilterProperty(index));
    }
}

void TestStyles::newStylesInheritEverything()
{
    // One style is enough for both tables, since it brings its own font object. Without a parent
    // there is nothing to resolve to, so text rows answer "Inherited" and the others 0 or false.
    CStyle style;
    for (const CPropertyDescriptor &d : CStyle::propertyDescriptors()) {
        QCOMPARE(style.getProperty(d.index), inherited);
        QVERIFY(style.xmlFilterProperty(d.index));
        verifyUnresolvedTyped(&style, d);
    }
    for (const CPropertyDescriptor &d : CStyleFont::propertyDescriptors()) {
        QCOMPARE(style.font()->getProperty(d.index), inherited);
        verifyUnresolvedTyped(style.font(), d);
    }
    // The Str getter resolves through the parents, unlike getProperty(), which answers the stored
    // text. With no parent both give the sentinel.
    QCOMPARE(style.pageItemOpacityStr(), inherited);
    QVERIFY(!style.isCustom());
    QVERIFY(!style.font()->isCustom());
    QVERIFY(style.files().isEmpty());
    QCOMPARE(style.parentStyle(), nullptr);
    QCOMPARE(style.itemType(), CEnums::InvalidObject);
    // font(FontBody) and bodyFont() must return the same object, so that a change made through one
    // is seen through the other. FontInvalid has no font and gives a null pointer.
    QCOMPARE(style.font(CStyle::FontBody), style.bodyFont());
    QCOMPARE(style.font(CStyle::FontInvalid), nullptr);
    QCOMPARE(style.pluggedObjectNames(), QStringList{"style-font-block-body"});
    style.setBaseType(CEnums::Page);
    QCOMPARE(style.itemType(), CEnums::Page);
}

void TestStyles::styleIndexFacts()
{
    // Other tests address rows by plain number, such as 0 for pageItemOpacity or 47 and 48 for the
    // control button alignments. Inserting or moving a row shifts those numbers, and the checks
    // here show it first.
    CStyle s;
    QCOMPARE(s.propertiesCount(), 74);
    QCOMPARE(s.propertyName(73), QStringLiteral("blockGroupScrollColor"));
    QCOMPARE(s.propertyName(31), QStringLiteral("pageItemMarginRight"));
    QCOMPARE(s.propertyName(5), QStringLiteral("pageItemBorderTop"));
    const QVector<int> types = {s.propertyType(0), s.propertyType(1), s.propertyType(2), s.propertyType(47),
                                s.propertyType(24)};
    // The numbers are QMetaType ids: 6 is Double, 10 QString, 2 Int and 1 Bool. Row 47 reports 2
    // like the plain integer in row 2, although it is an enumeration row.
    QCOMPARE(types, (QVector<int>{6, 10, 2, 2, 1}));
    QVector<int> enumRows;
    for (int i = 0; i < s.propertiesCount(); ++i) {
        if (s.propertyEnumType(i) == CAbstractGeneratedClass::EnumType)
            enumRows.append(i);
    }
    // Since enumeration rows report the integer type, propertyEnumType() is what separates them
    // from plain numbers. The list therefore has to change whenever an enumeration row is added,
    // removed or moved.
    QCOMPARE(enumRows, (QVector<int>{10, 11, 20, 25, 28, 34, 47, 48, 66, 68}));
    CStyleFont f(CStyle::FontBody, nullptr);
    QCOMPARE(f.propertiesCount(), 14);
    enumRows.clear();
    for (int i = 0; i < f.propertiesCount(); ++i) {
        if (f.propertyEnumType(i) == CAbstractGeneratedClass::EnumType)
            enumRows.append(i);
    }
    QCOMPARE(enumRows, (QVector<int>{5, 6, 8, 9, 10}));
}

void TestStyles::resolutionThroughChain()
{
    // The lookup walks from item to page to root and stops at the first value that is not
    // "Inherited". Locals are destroyed in reverse order, so the children go before their parents
    // here.
    CStyle root, page, item;
    page.setParentStyle(&root);
    item.setParentStyle(&page);
    root.setPageItemOpacityStr(QStringLiteral("0.5"));
    QCOMPARE(item.pageItemOpacity(), 0.5);
    QCOMPARE(item.getProperty(0), inherited); // the interface answers the raw value

    // A row holds a design value and a script value. In script mode root gets 0.2 beside its
    // design value 0.5; item and page hold "Inherited" in both, so item reads 0.2 now and 0.5
    // again after the switch back.
    selector()->setType(CObjectPropertySelector::ScriptValue);
    root.setPageItemOpacityStr(QStringLiteral("0.2"));
    QCOMPARE(item.pageItemOpacity(), 0.2);
    selector()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(item.pageItemOpacity(), 0.5);

    // The nearest own value wins: item stops at its own 1 and does not see the 0.8 of page, while
    // page no longer reaches the 0.5 of root.
    item.setPageItemOpacityStr(QStringLiteral("1"));
    page.setPageItemOpacityStr(QStringLiteral("0.8"));
    QCOMPARE(item.pageItemOpacity(), 1.0);
    QCOMPARE(page.pageItemOpacity(), 0.8);
}

void TestStyles::parentDestroyed()
{
    CStyle item;
    // The parent lives on the heap so that it can be destroyed while item is still in use. Its two
    // values differ from what an unresolved row gives, so a stale lookup would show up as 0.5 or
    // #ff0000.
    auto parent = std::make_unique<CStyle>();
    parent->setPageItemOpacityStr(QStringLiteral("0.5"));
    parent->setPageItemBorderColorStr(QStringLiteral("#ff0000"));
    item.setParentStyle(parent.get());
    CSignalRecorder rec;
    rec.watch(&item);
    // The destruction is silent, although the resolved values change from 0.5 to 0 and from
    // #ff0000 to "Inherited". The parent pointer must be null afterwards, or the next getter would
    // follow a dangling pointer.
    parent.reset();
    QVERIFY(rec.records().isEmpty());
    QCOMPARE(item.parentStyle(), nullptr);
    QCOMPARE(item.pageItemOpacityStr(), inherited);
    QCOMPARE(item.pageItemOpacity(), 0.0);
    QCOMPARE(item.pageItemBorderColor(), inherited);
}

void TestStyles::forwarding()
{
    CStyle grand, parent, child;
    parent.setParentStyle(&grand);
    child.setParentStyle(&parent);
    CSignalRecorder rec;
    rec.watch(&child, {"pageItemOpacityChanged"});

    // The child has no value of its own, so the change has to arrive as the child's own signal
    // with the newly resolved value as argument. Exactly one record is expected; a second
    // connection to the parent would double it.
    parent.setPageItemOpacityStr(QStringLiteral("0.5"));
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemOpacityChanged(0.5)"});
    QCOMPARE(child.pageItemOpacityStr(), QStringLiteral("0.5"));

    child.setParentStyle(&parent); // the current parent: no second connection
    parent.setPageItemOpacityStr(QStringLiteral("0.25"));
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemOpacityChanged(0.25)"});

    // Putting the parent back to "Inherited" may itself be heard by the child, so the records are
    // cleared. The next change then has to travel two steps, from grand to parent and from parent
    // to child.
    parent.setPageItemOpacityStr(inherited);
    rec.clear();
    grand.setPageItemOpacityStr(QStringLiteral("0.75")); // through the parent
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemOpacityChanged(0.75)"});

    // Removing the parent must also cut the connections to it. Otherwise the 0.1 written below
    // would still be heard by a child that no longer resolves through that style.
    child.setParentStyle(nullptr);
    rec.clear();
    parent.setPageItemOpacityStr(QStringLiteral("0.1"));
    QVERIFY(rec.records().isEmpty());
}

// A listener that connected before the parent was set hears the parent; after the parent is
// destroyed a new one is forwarded again.
void TestStyles::forwardingToEarlyListenersAndAfterParentDestroyed()
{
    CStyle child;
    CSignalRecorder rec;
    // The recorder connects while the child has no parent yet, so forwarding must work for
    // listeners that were there first and not just for those that connect later.
    rec.watch(&child, {"pageItemOpacityChanged"});
    {
        // This style ends with the inner block while the child still has it as parent. The child
        // must be left in a state in which setParentStyle() with second connects as usual.
        CStyle first;
        child.setParentStyle(&first);
        rec.clear();
        first.setPageItemOpacityStr(QStringLiteral("0.5"));
        QCOMPARE(rec.takeRecords(), QStringList{"pageItemOpacityChanged(0.5)"});
    }
    CStyle second;
    child.setParentStyle(&second);
    rec.clear();
    second.setPageItemOpacityStr(QStringLiteral("0.25"));
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemOpacityChanged(0.25)"});
}

// A row with its own value ignores its parent's changes, with or without a handler (the font's
// size rebuilds the QFont); once it inherits again it announces the values it resolves to.
void TestStyles::ownRowsIgnoreTheParent()
{
    CStyle grand, parent, child;
    parent.setParentStyle(&grand);
    child.setParentStyle(&parent);
    CStyleFont *font = child.font();
    // Three own values: one on the style and two on the font. The size matters most, because a
    // change of it also rebuilds the QFont, so a wrongly forwarded size would show as an extra
    // qFontChanged.
    child.setPageItemOpacityStr(QStringLiteral("1"));
    font->setSizeStr(QStringLiteral("14"));
    font->setColorStr(QStringLiteral("#123456"));
    CSignalRecorder rec;
    rec.watch(&child, {"pageItemOpacityChanged"});
    rec.watch(font, {"sizeChanged", "colorChanged", "qFontChanged"});

    parent.setPageItemOpacityStr(QStringLiteral("0.5"));
    parent.font()->setSizeStr(QStringLiteral("20"));
    parent.font()->setColorStr(QStringLiteral("#abcdef"));
    grand.font()->setSizeStr(QStringLiteral("30"));
    // Four changes above the child, one of them two levels up, and no record at all. Not even a
    // qFontChanged() may appear, since nothing the font resolves to has changed.
    QCOMPARE(rec.takeRecords(), QStringList());
    QCOMPARE(child.pageItemOpacity(), 1.0);
    QCOMPARE(font->size(), 14);
    QCOMPARE(font->color(), QStringLiteral("#123456"));

    // The size resolves to the parent's 20, not to the 30 of the grandparent, because the nearest
    // own value counts. qFontChanged() comes before sizeChanged(), so a listener of the size
    // already finds the rebuilt QFont.
    font->setSizeStr(inherited);
    QCOMPARE(rec.takeRecords(), QStringList({"qFontChanged()", "sizeChanged(20)"}));
    parent.font()->setSizeStr(inherited); // now through the parent from the grandparent
    QCOMPARE(rec.takeRecords(), QStringList({"qFontChanged()", "sizeChanged(30)"}));
    QCOMPARE(font->qFont().pixelSize(), 30);
    // Going back to "Inherited" announces 0.5, the value the parent has had since the first block.
    // The later change to 0.25 is then forwarded, which gives the two records in this order.
    child.setPageItemOpacityStr(inherited);
    parent.setPageItemOpacityStr(QStringLiteral("0.25"));
    QCOMPARE(rec.takeRecords(),
             QStringList({"pageItemOpacityChanged(0.5)", "pageItemOpacityChanged(0.25)"}));
}

// The public connection update may run any number of times: each change of the parent (style and
// font) still reaches the child once.
void TestStyles::repeatedConnectionUpdatesForwardOnce()
{
    CStyle parent, child;
    child.setParentStyle(&parent);
    // setParentStyle() has already connected the child, so these calls repeat existing
    // connections. They must replace or keep them and not add to them; otherwise one change of the
    // parent would give several records.
    child.updateParentConnections();
    child.updateParentConnections();
    CSignalRecorder rec;
    rec.watch(&child, {"pageItemOpacityChanged"});
    rec.watch(child.font(), {"sizeChanged"});

    parent.setPageItemOpacityStr(QStringLiteral("0.5"));
    parent.font()->setSizeStr(QStringLiteral("20"));
    QCOMPARE(rec.takeRecords(), QStringList({"pageItemOpacityChanged(0.5)", "sizeChanged(20)"}));

    // Disconnecting twice must do no harm, and it does not clear the parent:
    // updateParentConnections() below restores forwarding without another setParentStyle().
    child.disconnectParentConnections();
    child.disconnectParentConnections();
    parent.setPageItemOpacityStr(QStringLiteral("0.25"));
    QVERIFY(rec.records().isEmpty());
    // Reconnecting does not announce what was missed meanwhile. The parent went to 0.25 while the
    // child was cut off, and the records hold nothing but the later 0.75.
    child.updateParentConnections();
    parent.setPageItemOpacityStr(QStringLiteral("0.75"));
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemOpacityChanged(0.75)"});
}

// Moving an item to another page: the old page no longer reaches it, every property whose design
// value is "Inherited" is announced once with the new value, own values stay silent.
void TestStyles::reparentAnnouncesInheritedOnly()
{
    // The pages differ in two rows. The border colour is inherited by item and must be announced;
    // the opacity of newPage must stay silent, because item has its own 1.
    CStyle oldPage, newPage, item;
    oldPage.setPageItemBorderColorStr(QStringLiteral("#111111"));
    newPage.setPageItemBorderColorStr(QStringLiteral("#222222"));
    newPage.setPageItemOpacityStr(QStringLiteral("0.3"));
    item.setParentStyle(&oldPage);
    item.setPageItemOpacityStr(QStringLiteral("1"));
    selector()->setType(CObjectPropertySelector::ScriptValue);
    item.setPageItemMarginLeftStr(QStringLiteral("4")); // only the script value: still announced
    selector()->setType(CObjectPropertySelector::ActualValue);

    CSignalRecorder rec;
    rec.watch(&item);
    item.setParentStyle(&newPage);
    // Only the value that resolves differently is announced; the margin's script value is its own only
    // in script mode, so in design mode it still inherits the same value from both parents.
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemBorderColorChanged(#222222)"});

    // The connection to oldPage has to be gone after the move. If it stayed, this change would be
    // announced on item with a value from a page it no longer belongs to.
    oldPage.setPageItemBorderColorStr(QStringLiteral("#333333"));
    QVERIFY(rec.records().isEmpty());
    newPage.setPageItemBorderColorStr(QStringLiteral("#444444"));
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemBorderColorChanged(#444444)"});
    QCOMPARE(item.pageItemBorderColor(), QStringLiteral("#444444"));
}

// A block moving between two page styles: its style and font rows are heard only where the value they
// resolve to changes, with the new value, however many rows the move touches.
void TestStyles::reparentAnnouncesRealChangesOnly()
{
    CStyle first, second, item;
    // Both pages get the same three values, so the first move changes the parent but no resolved
    // value. An announcement made without comparing old and new values would fail the empty check
    // that follows.
    for (CStyle *page : {&first, &second}) {
        page->setPageItemBorderColorStr(QStringLiteral("#111111"));
        page->font()->setFamilyStr(QStringLiteral("Arial"));
        page->font()->setSizeStr(QStringLiteral("20"));
    }
    item.setParentStyle(&first);
    CSignalRecorder rec;
    rec.watch(&item);
    rec.watch(item.font(), {"familyChanged", "sizeChanged", "colorChanged", "weightChanged"});

    item.setParentStyle(&second);
    QVERIFY(rec.records().isEmpty());

    // The move back to first is silent as well. The pages are then made to differ in the font size
    // alone, 24 against 20, and the clear drops the record of that change before the move under
    // test.
    item.setParentStyle(&first);
    first.font()->setSizeStr(QStringLiteral("24"));
    rec.clear();
    item.setParentStyle(&second);
    QCOMPARE(rec.takeRecords(), QStringList{"sizeChanged(20)"});
    QCOMPARE(item.font()->qFont().pixelSize(), 20);
    QCOMPARE(item.font()->qFont().family(), QStringLiteral("Arial"));

    second.font()->setSizeStr(QStringLiteral("24"));
    QCOMPARE(rec.takeRecords(), QStringList{"sizeChanged(24)"});
    item.setParentStyle(nullptr); // back to the unresolved texts: every row set above changes
    // The three rows fall back to the unresolved forms: the border colour and the family to the
    // text "Inherited", the size from 24 to 0. The expression is anchored at the start, so that
    // just signals with exactly these names count.
    QCOMPARE(rec.takeRecords().filter(QRegularExpression("^(pageItemBorderColor|family|size)Changed")).size(), 3);
}

// The rows that announce at a move are those inheriting in the current mode, resolved in that mode.
void TestStyles::reparentResolvesInTheCurrentMode()
{
    // The margins 1 and 2 tell which page a value came from, and the 4 written to item in script
    // mode tells whether its own value was used.
    CStyle first, second, item;
    first.setPageItemMarginLeftStr(QStringLiteral("1"));
    second.setPageItemMarginLeftStr(QStringLiteral("2"));
    item.setParentStyle(&first);
    selector()->setType(CObjectPropertySelector::ScriptValue);
    item.setPageItemMarginLeftStr(QStringLiteral("4")); // own in script mode, inherited in design mode
    CSignalRecorder rec;
    rec.watch(&item, {"pageItemMarginLeftChanged"});

    item.setParentStyle(&second);
    QVERIFY(rec.records().isEmpty());
    QCOMPARE(item.pageItemMarginLeft(), 4.0);
    // item goes back to first while script values still apply. The return to design values then
    // drops the 4, so item inherits 1 from first, and the clear removes whatever was announced on
    // the way. The next move changes 1 to 2 and must be heard.
    item.setParentStyle(&first);
    selector()->setType(CObjectPropertySelector::ActualValue);
    rec.clear();
    item.setParentStyle(&second);
    QCOMPARE(rec.takeRecords(), QStringList{"pageItemMarginLeftChanged(2)"});
}

void TestStyles::cycleRefused()
{
    CStyle a, b, c;
    // The chain is a, then b below it, then c. Making c the parent of a would close a loop in
    // which a lookup of an inherited row has no end, so the call is refused and a keeps having no
    // parent.
    b.setParentStyle(&a);
    c.setParentStyle(&b);
    // ignoreMessage() covers one message and fails the test if that message does not come, so it
    // also proves that the refusal is reported. It is needed again for the second attempt, where a
    // style is made its own parent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("own ancestor"));
    a.setParentStyle(&c);
    QCOMPARE(a.parentStyle(), nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("own ancestor"));
    a.setParentStyle(&a);
    QCOMPARE(a.parentStyle(), nullptr);
    QCOMPARE(a.pageItemOpacityStr(), inherited); // resolution still ends
}

void TestStyles::setterRules()
{
    CStyle s;
    CSignalRecorder rec;
    rec.watch(&s, {"pageItemOpacityChanged", "controlSeparatorChanged", "pageItemBorderWidthChanged"});
    // Whether something changed is decided by the stored text. The repeated "0.5" is silent, while
    // "TRUE" and "abc" are announced although the typed values stay at false and 0, because the
    // text before was "Inherited".
    s.setPageItemOpacityStr(QStringLiteral("0.5"));
    s.setPageItemOpacityStr(QStringLiteral("0.5"));
    QVERIFY(s.setProperty(0, QStringLiteral("0.5"))); // true although nothing changes
    s.setControlSeparatorStr(QStringLiteral("TRUE"));
    s.setPageItemBorderWidthStr(QStringLiteral("abc"));
    QCOMPARE(rec.takeRecords(), QStringList({"pageItemOpacityChanged(0.5)", "controlSeparatorChanged(false)",
                                             "pageItemBorderWidthChanged(0)"}));
    // The text is kept as written, even if it does not convert. The typed getter is what turns
    // "TRUE" into false.
    QCOMPARE(s.controlSeparatorValue(), QStringLiteral("TRUE"));

    selector()->setType(CObjectPropertySelector::ScriptValue);
    s.setPageItemOpacityStr(QStringLiteral("0.2"));
    QCOMPARE(s.pageItemOpacity(), 0.2);
    // Design mode: a value equal to the design value changes nothing, even with another script value.
    selector()->blockSignals(true);
    // With the selector's signals blocked the styles do not hear about the return to design
    // values, so the script value 0.2 stays in place. That gives the otherwise short-lived state
    // of design mode with a differing script value.
    selector()->setType(CObjectPropertySelector::ActualValue);
    selector()->blockSignals(false);
    rec.clear();
    s.setPageItemOpacityStr(QStringLiteral("0.5"));
    QVERIFY(rec.records().isEmpty());
    // Back in script mode the 0.2 is still there, which shows that the ignored write of 0.5 in
    // design mode did not overwrite it.
    selector()->setType(CObjectPropertySelector::ScriptValue);
    QCOMPARE(s.pageItemOpacity(), 0.2);
}

void TestStyles::typedSetterTexts_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    // Real numbers are stored with six significant digits, so 1200000 turns into "1.2e+06". Flags
    // and enumerations are stored as decimal numbers: Qt::AlignLeft is 1 and Qt::AlignTop is 32,
    // which gives "33".
    QTest::newRow("real, six digits") << "pageItemOpacity" << QVariant(1200000.0) << "1.2e+06";
    QTest::newRow("real 0.1") << "pageItemOpacity" << QVariant(0.1) << "0.1";
    QTest::newRow("int") << "pageItemBorderWidth" << QVariant(-3) << "-3";
    QTest::newRow("bool") << "controlSeparator" << QVariant(true) << "true";
    QTest::newRow("fill mode") << "pageBackgroundFillMode" << QVariant::fromValue(CEnums::Tile) << "3";
    QTest::newRow("alignment left|top") << "controlButtonImageAlign"
                                        << QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)) << "33";
    QTest::newRow("colour name") << "controlColor" << QVariant("separator") << "separator";
}

// Typed setters (reached as Qt property writes, as QML does) store the text forms.
void TestStyles::typedSetterTexts()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    CStyle s;
    // The qualified name is needed because the text interface has its own setProperty(int,
    // QString), which hides the QObject function that takes a name and a QVariant.
    QVERIFY(s.QObject::setProperty(property.toLatin1().constData(), value));
    QCOMPARE(s.getProperty(s.propertyIndexByName(property)), stored);
}

void TestStyles::typedReadings_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("typed");
    // Just the text "true" reads as true; "True" and "1" give false. "2.7" is not an integer text
    // and gives 0 instead of 2, while a real number may use an exponent, so "1e3" gives 1000.
    QTest::newRow("bool True") << "controlSeparator" << "True" << QVariant(false);
    QTest::newRow("bool 1") << "controlSeparator" << "1" << QVariant(false);
    QTest::newRow("int 2.7") << "controlRadius" << "2.7" << QVariant(0);
    QTest::newRow("real 1e3") << "controlSliderSize" << "1e3" << QVariant(1000.0);
    QTest::newRow("lower-case sentinel") << "pageItemOpacity" << "inherited" << QVariant(0.0);
    QTest::newRow("lower-case sentinel text") << "controlColor" << "inherited" << QVariant("inherited");
}

void TestStyles::typedReadings()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(QVariant, typed);
    // The parent has real values for both rows of the sentinel cases. Were "inherited" taken for
    // the sentinel, the readings would be 0.5 and #ffffff instead of 0 and the text itself.
    CStyle parent, s;
    parent.setPageItemOpacityStr(QStringLiteral("0.5"));
    parent.setControlColorStr(QStringLiteral("#ffffff"));
    s.setParentStyle(&parent);
    QVERIFY(s.setProperty(s.propertyIndexByName(property), text));
    QCOMPARE(s.property(property.toLatin1().constData()), typed);
}

void TestStyles::alignmentKeysRoundTrip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("keys");
    QTest::newRow("align left|top") << 48 << "33" << "Qt::AlignLeft|Qt::AlignTop";
    QTest::newRow("place top") << 47 << "32" << "Qt::AlignTop";
    QTest::newRow("fill mode tile") << 66 << "3" << "CEnums::Tile";
    QTest::newRow("controls never") << 34 << "2" << "CEnums::Never";
    // Indexes from 100 on stand for rows of the font: 108 selects the font, and the remainder of
    // the division by 100 gives its row 8.
    QTest::newRow("font alignment left|top") << 100 + 8 << "33" << "Qt::AlignLeft|Qt::AlignTop";
}

// What the document writer emits for an enumeration row reads back to the same value.
void TestStyles::alignmentKeysRoundTrip()
{
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, keys);
    CStyle s;
    CAbstractGeneratedClass *target = index >= 100 ? static_cast<CAbstractGeneratedClass *>(s.font()) : &s;
    index %= 100;
    QVERIFY(target->setProperty(index, value));
    QCOMPARE(target->propertyEnumKey(index, true), keys);
    // The row is put back to "Inherited" before the key is read in. Without this step the old
    // number would still be there, and the last comparison would pass even if
    // setPropertyByEnumKey() stored nothing.
    QVERIFY(target->setProperty(index, inherited));
    QVERIFY(target->setPropertyByEnumKey(index, keys));
    QCOMPARE(target->getProperty(index), value);
}

void TestStyles::copyResolved_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("copied");
    // A resolved copy passes through the typed value, so the text is normalised: "007" becomes
    // "7", "033" becomes "33", and 1234567 is cut to six digits as "1.23457e+06". "True" reads as
    // false and is copied as "false".
    QTest::newRow("int 007") << "pageItemBorderWidth" << "007" << "7";
    QTest::newRow("real 1.50") << "pageItemOpacity" << "1.50" << "1.5";
    QTest::newRow("real 1234567") << "pageItemOpacity" << "1234567" << "1.23457e+06";
    QTest::newRow("bool True") << "controlSeparator" << "True" << "false";
    QTest::newRow("bool true") << "controlSeparator" << "true" << "true";
    QTest::newRow("inherited real") << "pageItemBorderRadius" << "Inherited" << "0.25";
    QTest::newRow("inherited text") << "controlColor" << "Inherited" << "#abcdef";
    // A row that nobody in the chain sets has no value to copy. Text rows then keep "Inherited",
    // whereas number and boolean rows get the text of their neutral value, "0" or "false", and
    // from then on have a value of their own.
    QTest::newRow("unresolved text") << "pageItemMaskMedia" << "Inherited" << "Inherited";
    QTest::newRow("unresolved number") << "controlRadius" << "Inherited" << "0";
    QTest::newRow("unresolved bool") << "blockGroupShowScrollBar" << "Inherited" << "false";
    QTest::newRow("alignment") << "controlButtonImagePlace" << "033" << "33";
}

void TestStyles::copyResolved()
{
    QFETCH(QString, property);
    QFETCH(QString, source);
    QFETCH(QString, copied);
    // The target has no parent, so 0.25 and #abcdef can get there just by being written into it.
    // getProperty() reads the stored text and confirms that they were.
    CStyle parent, from, to;
    parent.setPageItemBorderRadiusStr(QStringLiteral("0.25"));
    parent.setControlColorStr(QStringLiteral("#abcdef"));
    from.setParentStyle(&parent);
    const int index = from.propertyIndexByName(property);
    from.setProperty(index, source);
    to.copy(&from); // the one-argument slot copies resolved values
    QCOMPARE(to.getProperty(index), copied);
}

void TestStyles::copyKeepInheritedAndReset()
{
    CStyle parent, from, to;
    parent.setPageItemOpacityStr(QStringLiteral("0.25"));
    parent.font()->setUnderlineStr(QStringLiteral("true"));
    from.setParentStyle(&parent);
    from.setControlColorStr(QStringLiteral("#010203"));
    from.font()->setSizeStr(QStringLiteral("12"));

    // With true the stored texts are taken over, so inherited rows stay inherited in the copy.
    // With false the resolved values are stored instead: the opacity becomes the parent's 0.25 and
    // the underline "true". Either way the font is copied along with the style.
    to.copy(&from, true);
    QCOMPARE(to.pageItemOpacityValue(), inherited);
    QCOMPARE(to.controlColorValue(), QStringLiteral("#010203"));
    QCOMPARE(to.font()->underlineValue(), inherited);
    QCOMPARE(to.font()->sizeValue(), QStringLiteral("12"));

    to.copy(&from, false);
    QCOMPARE(to.pageItemOpacityValue(), QStringLiteral("0.25"));
    QCOMPARE(to.font()->underlineValue(), QStringLiteral("true"));

    CSignalRecorder rec;
    rec.watch(&to);
    // Copying a style onto itself must not disturb it, and a second equal copy must not announce
    // anything, since the texts to be stored are already there.
    to.copy(&to, false);
    to.copy(&from, false); // same values: nothing changes
    QVERIFY(rec.records().isEmpty());

    // A null source means a reset: the style and its font go back to "Inherited" in their rows, so
    // neither counts as custom afterwards.
    to.copy(nullptr);
    QVERIFY(!to.isCustom());
    QVERIFY(!to.font()->isCustom());
}

void TestStyles::returnToDesignValues()
{
    CStyle s;
    s.setPageItemOpacityStr(QStringLiteral("0.5"));
    s.setControlColorStr(QStringLiteral("#000000"));
    CSignalRecorder rec;
    rec.watch(&s);
    rec.watch(s.font(), {"sizeChanged"}, QStringLiteral("font."));
    selector()->setType(CObjectPropertySelector::ScriptValue);
    // Entering script mode is silent, because the design texts written before also serve as the
    // script values until a script changes them.
    QVERIFY(rec.records().isEmpty());
    s.reset(); // script mode: only script values become "Inherited"
    // isCustom() looks at the design values, which the reset in script mode leaves alone, while
    // controlColorValue() answers the value of the current mode.
    QVERIFY(s.isCustom());
    QCOMPARE(s.controlColorValue(), inherited);
    s.setPageItemOpacityStr(QStringLiteral("0.2"));
    s.font()->setSizeStr(QStringLiteral("20"));
    rec.clear();
    selector()->setType(CObjectPropertySelector::ActualValue);
    // Just the rows whose script value differs are announced, with the design value: the opacity
    // goes from 0.2 to 0.5, the colour from "Inherited" to #000000, and the font size from 20 to
    // "Inherited", which reads as 0.
    QCOMPARE(rec.takeRecords(), QStringList({"font.sizeChanged(0)", "pageItemOpacityChanged(0.5)",
                                             "controlColorChanged(#000000)"}));
    QCOMPARE(s.controlColorValue(), QStringLiteral("#000000"));
}

void TestStyles::fontReturnsToDesignValues_data()
{
    QTest::addColumn<bool>("ofStyle");
    QTest::newRow("a style's font") << true;
    QTest::newRow("a font made from QML") << false;
}

// Every font drops its script values at the return to design values, however it was made.
void TestStyles::fontReturnsToDesignValues()
{
    QFETCH(bool, ofStyle);
    CStyle style;
    QObject owner;
    // The second kind of font has a plain QObject as owner and no style around it that could pass
    // the return on, so it must react to the selector by itself. The owner deletes it at the end
    // of the test.
    CStyleFont *font = ofStyle ? style.font() : new CStyleFont(&owner);
    font->setSizeStr(QStringLiteral("12"));
    selector()->setType(CObjectPropertySelector::ScriptValue);
    font->setSizeStr(QStringLiteral("20"));
    QCOMPARE(font->sizeValue(), QStringLiteral("20"));
    selector()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(font->sizeValue(), QStringLiteral("12"));
    selector()->setType(CObjectPropertySelector::ScriptValue);
    // Entering script mode again shows 12, so the script value 20 was replaced at the return and
    // not merely hidden by the design value.
    QCOMPARE(font->sizeValue(), QStringLiteral("12"));
}

// A style made while scripts run holds "Inherited" in both values, so it inherits after the return.
void TestStyles::createdInScriptModeStillInherits()
{
    CStyle parent;
    parent.setPageItemOpacityStr(QStringLiteral("0.5"));
    selector()->setType(CObjectPropertySelector::ScriptValue);
    CStyle made;
    made.setParentStyle(&parent);
    selector()->setType(CObjectPropertySelector::ActualValue);
    // Had the new style kept something else as its design value, the 0.5 of the parent would not
    // come through here. It must also not count as custom, and the filter must still answer true
    // for row 0, the opacity.
    QCOMPARE(made.pageItemOpacity(), 0.5);
    QVERIFY(!made.isCustom());
    QVERIFY(made.xmlFilterProperty(0));
}

void TestStyles::systemColorAnnouncements()
{
    CStyle s;
    s.setControlColorStr(QStringLiteral("label"));
    s.setPageBackgroundColorStr(QStringLiteral("#ffffff"));
    s.setControlBorderColorStr(QStringLiteral("#ff00ff00"));
    s.setPageItemBackgroundMediaStr(QStringLiteral("image.png"));
    s.font()->setColorStr(QStringLiteral("#000000"));
    CSignalRecorder rec;
    rec.watch(&s);
    rec.watch(s.font(), {}, QStringLiteral("font."));
    // A named colour such as "label" keeps its text when the system colours change, but the colour
    // behind it does not. The call therefore announces colour rows whose value is unchanged,
    // except those that start with "#".
    s.updateSystemColors();
    const QStringList records = rec.takeRecords();
    // The 23 records are "label" and 22 rows that still read "Inherited". The two literals are
    // left out in both the short and the long form with alpha, and the media row is no colour and
    // is not counted.
    QCOMPARE(records.size(), 23); // 25 colours minus the two "#" literals
    QCOMPARE(records.filter("controlColorChanged(label)").size(), 1);
    QVERIFY(records.filter("pageBackgroundColorChanged").isEmpty());
    QVERIFY(records.filter("font.").isEmpty()); // the font answers for itself
    // The font held a literal so far. With a named colour its own updateSystemColors() announces
    // the colour row once, with the unchanged name as argument.
    s.font()->setColorStr(QStringLiteral("link"));
    rec.clear();
    s.font()->updateSystemColors();
    QCOMPARE(rec.takeRecords(), QStringList{"font.colorChanged(link)"});
}

void TestStyles::customAndFiles()
{
    CStyle parent, s;
    parent.setPageItemEffectMediaStr(QStringLiteral("effect.png"));
    parent.setPageItemBackgroundMediaStr(QStringLiteral("parent-bg.png"));
    s.setParentStyle(&parent);
    selector()->setType(CObjectPropertySelector::ScriptValue);
    s.setPageItemOpacityStr(QStringLiteral("1"));
    QVERIFY(!s.isCustom()); // script values do not count
    selector()->setType(CObjectPropertySelector::ActualValue);
    s.setPageItemMaskMediaStr(QString());
    QVERIFY(s.isCustom()); // the empty text is a value of its own
    s.setPageBackgroundMediaStr(QStringLiteral("page.png"));
    s.setPageOverlayMediaStr(QStringLiteral("page.png"));
    // The list holds resolved values, so the parent's effect.png is in it, while the empty mask is
    // left out. A file used by two rows is listed twice, and the inherited pageItemBackgroundMedia
    // is not part of the list.
    QCOMPARE(s.files(), QStringList({"effect.png", "page.png", "page.png"}));
}

// A change of a style, of its font or of the project-wide style raises the owner's script event;
// forwarded changes, the return to design values and owners the style check refuses raise none.
void TestStyles::ownerScriptEvents()
{
    CMagazine root;
    root.style()->reset(); // the counts below start from a style without the project defaults
    CPage *page = root.createPage();
    CStyleMagazine projectStyle(&root);
    QSignalSpy pageEvents(page->scriptAdaptor(), &CScriptAdaptor::eventChanged);
    QSignalSpy rootEvents(root.scriptAdaptor(), &CScriptAdaptor::eventChanged);

    // Three writes but two events: the second write stores the same text and changes nothing. The
    // change of the font counts for the page that owns the style.
    page->style()->setPageItemOpacityStr(QStringLiteral("0.5"));
    page->style()->setPageItemOpacityStr(QStringLiteral("0.5"));
    page->style()->font()->setSizeStr(QStringLiteral("12"));
    QCOMPARE(pageEvents.count(), 2);

    root.style()->setPageItemBorderColorStr(QStringLiteral("#ff0000")); // the root's style: refused owner
    QCOMPARE(pageEvents.count(), 2);
    QCOMPARE(rootEvents.count(), 0);

    selector()->setType(CObjectPropertySelector::ScriptValue);
    page->style()->setPageItemOpacityStr(QStringLiteral("0.2"));
    QCOMPARE(pageEvents.count(), 3);
    selector()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(pageEvents.count(), 3);

    // One event per changed value: the colour, the 37 numeric and 5 boolean rows (unresolved texts
    // stay "Inherited"), and the font's 12 non-text rows.
    page->style()->copy(root.style());
    QCOMPARE(pageEvents.count(), 3 + 1 + 37 + 5 + 12);

    // The project-wide style has root as its owner, so its two changes are the first events root
    // receives; the change of root.style() above raised none.
    projectStyle.setDarkMode(CStyleMagazine::DarkModeOn);
    projectStyle.setSplashScreen(QStringLiteral("splash.png"));
    QCOMPARE(rootEvents.count(), 2);
}

void TestStyles::fontFamilyPlaceholders_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("built");
    // The two placeholders are replaced by the names set in initTestCase(). The match with the
    // placeholder must be exact: "KestrovaX" is neither a placeholder nor treated as an ordinary
    // family, so the QFont stays at the family it had before.
    QTest::newRow("display") << "Kestrova" << "DisplaySans";
    QTest::newRow("serif display") << "Kestrova Serif" << "DisplaySerif";
    QTest::newRow("ordinary") << "Arial" << "Arial";
    QTest::newRow("other placeholder-like text keeps the family") << "KestrovaX" << "Before";
}

void TestStyles::fontFamilyPlaceholders()
{
    QFETCH(QString, family);
    QFETCH(QString, built);
    CStyle s;
    // A known family is set first, so that a row that leaves the QFont alone can be told from one
    // that sets it. The stored text takes the new value in either case.
    s.font()->setFamilyStr(QStringLiteral("Before"));
    s.font()->setFamilyStr(family);
    QCOMPARE(s.font()->qFont().family(), built);
    QCOMPARE(s.font()->familyValue(), family);
}

void TestStyles::fontPixelSize_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("pixels");
    // The text must be a whole number. "12.5" and "abc" convert to 0 and are raised to 1 like "0"
    // and "-5", because QFont does not accept a pixel size of zero or below.
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("-5") << "-5" << 1;
    QTest::newRow("12.5") << "12.5" << 1;
    QTest::newRow("abc") << "abc" << 1;
    QTest::newRow("14") << "14" << 14;
}

void TestStyles::fontPixelSize()
{
    QFETCH(QString, size);
    QFETCH(int, pixels);
    CStyle s;
    // Starting from 30 shows that an unusable size really sets one pixel and does not leave the
    // former size in the QFont.
    s.font()->setSizeStr(QStringLiteral("30"));
    s.font()->setSizeStr(size);
    QCOMPARE(s.font()->qFont().pixelSize(), pixels);
}

void TestStyles::fontSystemStyle()
{
    const QStringList saved = CContentController::systemFontParagraphSerif();
    // The list gives size, weight and colour of one preset, in this order. It is a static setting,
    // so the former list is saved first and put back at the end of the test.
    CContentController::setSystemFontParagraphSerif({"18", "63", "secondaryLabel"});
    CStyle s;
    CStyleFont *f = s.font();
    f->setFamilyStr(QStringLiteral("Arial"));
    f->setItalicStr(QStringLiteral("true"));
    QSignalSpy rebuilt(f, &CStyleFont::qFontChanged);
    // Number 4 picks the preset set above. Its size, weight and colour and the serif placeholder
    // are written into the font's own rows, yet the QFont is rebuilt once and not once per row.
    // The italic flag is not part of a preset and stays.
    f->setSystemFontStr(QStringLiteral("4"));
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(f->sizeValue(), QStringLiteral("18"));
    QCOMPARE(f->familyValue(), QStringLiteral("Kestrova Serif"));
    QCOMPARE(f->weightValue(), QStringLiteral("63"));
    QCOMPARE(f->colorValue(), QStringLiteral("secondaryLabel"));
    QCOMPARE(f->qFont().family(), QStringLiteral("DisplaySerif"));
    QCOMPARE(f->qFont().pixelSize(), 18);
    QCOMPARE(f->qFont().weight(), 63);
    QVERIFY(f->qFont().italic());

    // A number without a preset writes nothing, so the values left by the preset remain the font's
    // own and the size is still 18.
    f->setSystemFontStr(QStringLiteral("12")); // no preset: the font's own values
    QCOMPARE(f->qFont().pixelSize(), 18);
    CContentController::setSystemFontParagraphSerif(saved);
}

void TestStyles::fontUsedFamilies()
{
    std::vector<std::unique_ptr<CStyleFont>> fonts;
    // Of the five fonts two names are left: "Arial" is reported once, and "arial" separately
    // because case matters. The sentinel and the empty text are not families.
    for (const char *family : {"Arial", "Inherited", "", "Arial", "arial"}) {
        fonts.push_back(std::make_unique<CStyleFont>());
        fonts.back()->setFamilyStr(QString::fromLatin1(family));
    }
    QCOMPARE(CStyleFont::getUsedFamilies(), QStringList({"Arial", "arial"}));
    // The list reflects the fonts alive at the moment, so it is empty again once these are
    // destroyed. The exact comparisons need every font of the earlier tests to be gone as well.
    fonts.clear();
    QVERIFY(CStyleFont::getUsedFamilies().isEmpty());
}

void TestStyles::fontInheritanceAndCopy()
{
    CStyle parent, child;
    parent.font()->setFamilyStr(QStringLiteral("Arial"));
    parent.font()->setUnderlineStr(QStringLiteral("true"));
    CSignalRecorder rec;
    // The recorder is connected before the parent is set, because setParentStyle() itself
    // announces the inherited values and rebuilds the QFont.
    rec.watch(child.font(), {"familyChanged", "qFontChanged"});
    child.setParentStyle(&parent);
    const QStringList announced = rec.takeRecords();
    // The rebuild must come before the row signals, so that a listener of familyChanged finds the
    // new family in qFont(). At the move this test fixes just the first record and the single
    // family record.
    QCOMPARE(announced.first(), QStringLiteral("qFontChanged()")); // the rebuild comes first
    QCOMPARE(announced.filter("familyChanged"), QStringList{"familyChanged(Arial)"});
    QCOMPARE(child.font()->family(), QStringLiteral("Arial"));
    QCOMPARE(child.font()->qFont().family(), QStringLiteral("Arial"));
    QVERIFY(child.font()->qFont().underline());

    parent.font()->setFamilyStr(QStringLiteral("Serif"));
    QCOMPARE(rec.takeRecords(), QStringList({"qFontChanged()", "familyChanged(Serif)"}));
    QCOMPARE(child.font()->qFont().family(), QStringLiteral("Serif"));

    CStyleFont copy;
    // This font stands alone without a style. The resolved copy stores the parent's underline, and
    // "0" for the size that nobody set; with true the underline goes back to the sentinel.
    copy.copy(child.font(), false);
    QCOMPARE(copy.underlineValue(), QStringLiteral("true"));
    QCOMPARE(copy.sizeValue(), QStringLiteral("0"));
    QCOMPARE(copy.familyValue(), QStringLiteral("Serif"));
    copy.copy(child.font(), true);
    QCOMPARE(copy.underlineValue(), inherited);
    copy.copy(nullptr);
    QVERIFY(!copy.isCustom());
}

// A view that changes the font while its inherited values are announced: the QFont follows that
// change too, not only the inherited values.
void TestStyles::fontChangedWhileInheritedAnnounced()
{
    CStyle parent, child;
    parent.font()->setFamilyStr(QStringLiteral("Arial"));
    CStyleFont *font = child.font();
    // The listener writes to the font while setParentStyle() is still announcing. Setting the size
    // does not emit familyChanged again, so the handler does not call itself.
    connect(font, &CStyleFont::familyChanged, font, [font] { font->setSizeStr(QStringLiteral("31")); });
    QSignalSpy rebuilt(font, &CStyleFont::qFontChanged);
    child.setParentStyle(&parent);
    QCOMPARE(font->qFont().family(), QStringLiteral("Arial"));
    // If the QFont were built from values collected before the announcements, it would have the
    // family Arial but miss the 31. How many rebuilds this takes is left open, so the spy is just
    // checked for not being empty.
    QCOMPARE(font->qFont().pixelSize(), 31);
    QVERIFY(!rebuilt.isEmpty());
}

void TestStyles::fontActualColor()
{
    CStyleFont f(CStyle::FontBody, nullptr);
    f.setColorStr(QStringLiteral("#000000"));
    selector()->setType(CObjectPropertySelector::ScriptValue);
    // Unlike the ordinary setters in script mode, this one also replaces the design value. The red
    // therefore survives the return, where #000000 would otherwise come back.
    f.setActualFontColor(QStringLiteral("#ff0000"));
    QCOMPARE(f.colorValue(), QStringLiteral("#ff0000"));
    selector()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(f.colorValue(), QStringLiteral("#ff0000"));
    // The font has 14 rows, so 13 is the last valid index and 14 is refused.
    QVERIFY(!f.setProperty(14, QStringLiteral("x")));
}

void TestStyles::magazineTextForms_data()
{
    CTextFormCases::addRows(CStyleMagazine(), {6, 3});
    // These rows come on top of those the helper adds and give an index, a text and the expected
    // text. The ones named as defaults pass a null text, for instance with "26" expected at index
    // 2 and an empty text at index 0.
    QTest::newRow("2 default") << 2 << QString() << "26";
    QTest::newRow("11 default") << 11 << QString() << "0.01";
    QTest::newRow("14 default") << 14 << QString() << "#00ffffff";
    QTest::newRow("15 default") << 15 << QString() << "false";
    QTest::newRow("21 default") << 21 << QString() << "2.55";
    QTest::newRow("38 default") << 38 << QString() << "0";
    QTest::newRow("0 default") << 0 << QString() << "";
    QTest::newRow("4 any number") << 4 << "42" << "42";
}

void TestStyles::magazineTextForms()
{
    CTextFormCases::verifyRow<CStyleMagazine>();
}

void TestStyles::magazineScriptReturn()
{
    CStyleMagazine m;
    // Index 39 is the first one refused; 38 is still used in the data rows above.
    QVERIFY(!m.setProperty(39, QStringLiteral("x")));
    CSignalRecorder rec;
    rec.watch(&m, {"pageChangerTypeChanged", "splashScreenChanged"});
    selector()->setType(CObjectPropertySelector::ScriptValue);
    m.setPageChangerType(CStyleMagazine::SwipePageChanger);
    m.setSplashScreen(QStringLiteral("splash.png"));
    QCOMPARE(m.pageChangerType(), CStyleMagazine::SwipePageChanger);
    selector()->setType(CObjectPropertySelector::ActualValue);
    // pageChangerType has separate design and script values, so the return brings back
    // TurnerPageChanger and announces it. splashScreen holds a single value: what the script wrote
    // stays, and nothing is announced for it at the return.
    QCOMPARE(m.pageChangerType(), CStyleMagazine::TurnerPageChanger);
    QCOMPARE(m.splashScreen(), QStringLiteral("splash.png")); // single value survives
    QCOMPARE(rec.takeRecords(), QStringList({"pageChangerTypeChanged(SwipePageChanger)",
                                             "splashScreenChanged(splash.png)",
                                             "pageChangerTypeChanged(TurnerPageChanger)"}));
}

void TestStyles::magazineFilesAndReset()
{
    CStyleMagazine m;
    CSignalRecorder rec;
    rec.watch(&m);
    // A new object already has the default values, so a reset finds nothing to change and stays
    // silent.
    m.reset();
    QVERIFY(rec.records().isEmpty());
    m.setSplashIcon(QStringLiteral("icon.png"));
    QCOMPARE(m.files(), QStringList{"icon.png"});
    m.setFontTitleSize(3.0);
    m.setDarkMode(CStyleMagazine::DarkModeOn);
    rec.clear();
    m.reset();
    // The three changed rows are announced, the size with its default 2.55. The splash icon's
    // signal has no argument, so its record has empty brackets.
    QCOMPARE(rec.takeRecords(), QStringList({"splashIconChanged()", "fontTitleSizeChanged(2.55)",
                                             "darkModeChanged(DarkModeAuto)"}));
}

void TestStyles::systemColorTable()
{
    // The default table is one long text constant. The fixed length, together with the 35 entries
    // counted below, shows a lost or doubled character in it.
    QCOMPARE(QString(CStyleMagazine::defaultSystemColors).size(), 1180);
    CStyleMagazine m;
    const QStringList names = m.getSystemColorsNames();
    QCOMPARE(names.size(), 35);
    QCOMPARE(names.mid(0, 3), QStringList({"label", "secondaryLabel", "tertiaryLabel"}));
    // Names, light colours and dark colours are three lists that belong together by position, so
    // they must have the same length. Entry 0 is "label", black in light mode and white in dark
    // mode.
    QCOMPARE(m.getSystemColors(false).size(), 35);
    QCOMPARE(m.getSystemColors(true).size(), 35);
    QCOMPARE(m.getSystemColors(false).first(), QStringLiteral("#ff000000"));
    QCOMPARE(m.getSystemColors(true).first(), QStringLiteral("#ffffffff"));
    QCOMPARE(m.getSystemColors(true).at(21), QStringLiteral("#ff30d158")); // trailing ";" ignored

    QCOMPARE(CContentController::systemColor(QStringLiteral("label")), QStringLiteral("#ff000000"));
    // A text that is not a name in the table is returned unchanged, so literals pass through in
    // both modes. Names are matched with their case, which is why "Label" is not replaced.
    QCOMPARE(CContentController::systemColor(QStringLiteral("#123456")), QStringLiteral("#123456"));
    CContentController::setSystemDarkMode(true);
    QCOMPARE(CContentController::systemColor(QStringLiteral("label")), QStringLiteral("#ffffffff"));
    QCOMPARE(CContentController::systemColor(QStringLiteral("#123456")), QStringLiteral("#123456"));
    QCOMPARE(CContentController::systemColor(QStringLiteral("Label")), QStringLiteral("Label"));
}

void TestStyles::systemColorShortTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");
    // Entries are separated by "|" and their fields by ";" in the order name, light, dark. A
    // missing field gives an empty colour. A trailing bar adds an entry with an empty name, and
    // the empty table has one such entry; "accent" is then unknown and comes back as it is.
    QTest::newRow("one entry") << "accent;#ff112233;#ff445566" << QStringList{"accent"} << "#ff112233" << "#ff445566";
    QTest::newRow("missing dark") << "accent;#ff112233" << QStringList{"accent"} << "#ff112233" << "";
    QTest::newRow("name only and stray bar") << "accent|" << QStringList({"accent", ""}) << "" << "";
    QTest::newRow("empty") << "" << QStringList{""} << "accent" << "accent";
}

// Tables with fewer fields or entries than the code reads stay in range, and the lists stay equal.
void TestStyles::systemColorShortTables()
{
    QFETCH(QString, table);
    QFETCH(QStringList, names);
    QFETCH(QString, light);
    QFETCH(QString, dark);
    CStyleMagazine m;
    m.setSystemColors(table);
    QCOMPARE(m.getSystemColorsNames(), names);
    QCOMPARE(m.getSystemColors(false).size(), names.size());
    QCOMPARE(m.getSystemColors(true).size(), names.size());
    QCOMPARE(m.systemColorName(0), names.first());
    QCOMPARE(m.systemColorName(4), QString()); // the project root reads entry 4 for links
    // setSystemColors() also hands the table to CContentController, whose static lookup is what
    // the comparison reads. Dark mode decides which of the two colours comes back.
    QCOMPARE(CContentController::systemColor(QStringLiteral("accent")), light);
    CContentController::setSystemDarkMode(true);
    QCOMPARE(CContentController::systemColor(QStringLiteral("accent")), dark);
    QCOMPARE(CContentController::systemColor(QStringLiteral("#ff000000")), QStringLiteral("#ff000000"));

    // Dark mode is still on, so the lookup of "b" meets an empty dark list. Its name is known, so
    // the answer is an empty text and not the name itself.
    CContentController::setSystemColor({"a", "b"}, {"#1"}, {}); // shorter colour lists
    QCOMPARE(CContentController::systemColor(QStringLiteral("b")), QString());
    m.reset();
    QCOMPARE(m.getSystemColorsNames().size(), 35);
}

void TestStyles::systemColorsFollowSelector()
{
    CStyleMagazine m;
    selector()->setType(CObjectPropertySelector::ScriptValue);
    // The table written in script mode replaces the 35 default entries as a whole; it is not
    // merged with them.
    m.setSystemColors(QStringLiteral("accent;#ff112233;#ff445566"));
    QCOMPARE(m.getSystemColorsNames(), QStringList{"accent"});
    selector()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(m.getSystemColorsNames().size(), 35);
    // The return must also reach the static lookup. Once the script table is gone, "accent" is no
    // known name any more and is returned unchanged.
    QCOMPARE(CContentController::systemColor(QStringLiteral("accent")), QStringLiteral("accent"));
}

void TestStyles::qmlInterface()
{
    const char *reason = "You try to construct C++-only class!";
    // The types are registered as not creatable: QML can use their enumerations and the objects
    // handed to it but cannot declare one. The reason text comes back in the error checked at the
    // end.
    qmlRegisterUncreatableType<CStyle>("CStyle", 1, 0, "CStyle", QString::fromLatin1(reason));
    qmlRegisterUncreatableType<CStyleFont>("CStyleFont", 1, 0, "CStyleFont", QString::fromLatin1(reason));
    qmlRegisterUncreatableType<CStyleMagazine>("CMagazineStyle", 1, 0, "CMagazineStyle",
                                               QString::fromLatin1(reason));
    CStyle parent, style;
    parent.setPageItemOpacityStr(QStringLiteral("0.25"));
    style.setParentStyle(&parent);
    QQmlEngine engine;
    // A context property does not take ownership of the object. parent and style are declared
    // before the engine, so they outlive it and the bindings that read them.
    engine.rootContext()->setContextProperty(QStringLiteral("style"), &style);
    QQmlComponent component(&engine);
    // The small document exercises the object from the QML side: a comparison of object identity,
    // enumeration values through the type names, a binding on a property, a typed write and a call
    // of the one-argument copy slot.
    component.setData("import QtQml 2.0\n"
                      "import CStyle 1.0\n"
                      "import CMagazineStyle 1.0\n"
                      "QtObject {\n"
                      "  property bool sameFont: style.font === style.bodyFont\n"
                      "  property int bounce: CStyle.OutBounce\n"
                      "  property int body: CStyle.FontBody\n"
                      "  property int tile: CStyle.Tile\n"
                      "  property int card: CMagazineStyle.CardPageChanger\n"
                      "  property real opacity: style.pageItemOpacity\n"
                      "  function write(v) { style.pageItemOpacity = v }\n"
                      "  function copyFrom(s) { style.copy(s) }\n"
                      "}\n",
                      QUrl());
    // The unique pointer owns the created object. It is declared after the engine and the
    // component, so it is deleted before them.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("sameFont").toBool(), true);
    QCOMPARE(root->property("bounce").toInt(), 38);
    QCOMPARE(root->property("body").toInt(), 0);
    QCOMPARE(root->property("tile").toInt(), 3);
    QCOMPARE(root->property("card").toInt(), 5);
    QCOMPARE(root->property("opacity").toDouble(), 0.25);

    // A QML write in script mode changes the script value; the binding follows the return.
    selector()->setType(CObjectPropertySelector::ScriptValue);
    // The function is written in QML, so its argument has to be passed as a QVariant. The typed
    // write stores 0.5 as the script value; at the return the row is "Inherited" again, and the
    // notify signal moves the binding back to the parent's 0.25.
    QMetaObject::invokeMethod(root.get(), "write", Q_ARG(QVariant, 0.5));
    QCOMPARE(root->property("opacity").toDouble(), 0.5);
    selector()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(root->property("opacity").toDouble(), 0.25);

    parent.setPageItemOpacityStr(QStringLiteral("0.75")); // forwarded to the binding
    QCOMPARE(root->property("opacity").toDouble(), 0.75);

    CStyle source;
    source.setControlColorStr(QStringLiteral("#00ff00"));
    QMetaObject::invokeMethod(root.get(), "copyFrom", Q_ARG(QVariant, QVariant::fromValue<QObject *>(&source)));
    QCOMPARE(style.controlColorValue(), QStringLiteral("#00ff00"));
    // The source has just a colour. Its opacity resolves to 0 and is copied as the text "0", so
    // style no longer inherits the 0.75 of its parent.
    QCOMPARE(style.pageItemOpacityValue(), QStringLiteral("0")); // resolved copy of an unresolved source

    QQmlComponent declare(&engine);
    declare.setData("import QtQml 2.0\nimport CStyle 1.0\nCStyle {}\n", QUrl());
    // The declaration is refused when the document is compiled, so the error is already there
    // without a call to create().
    QVERIFY(declare.isError());
    QVERIFY(declare.errorString().contains(QLatin1String(reason)));
}

// The test class is declared in a source file and not in a header, so the code generated by moc
// for its slots has to be included in this same file, after the class.
KESTROVA_TEST_MAIN(TestStyles)
#include "tst_styles.moc"
