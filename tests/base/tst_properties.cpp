// The indexed property interface, design and script values, and the generated tables.
#include "csignalrecorder.h"
#include "ctestrecord.h"
#include "cteststyle.h"
#include "ctextformcases.h"
#include "testmain.h"

#include <QMetaProperty>

// The tests address the rows of CTestRecord and CTestStyle by index, so a change in the order of
// those rows has to be followed here. Many of them switch the selector between design and script
// values, and that selector is one shared instance.
class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, failed ones included. A failed
    // comparison leaves its function at once, so without this the next test could start in script
    // mode.
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void textForms_data();
    void textForms();
    void outOfRange();
    void enumKeys_data();
    void enumKeys();
    void enumKeyRefusals();
    void plugRules();
    void unplug();
    void filesRecursive();
    void selectorScriptMode();
    void selectorSameTypeIsQuiet();
    void singleSurvivesRevert();
    void nanIsAlwaysAChange();
    void preHookRejects();
    void documentFilter();
    void descriptorsMatchMetaObject();
    void copyCarriesFlaggedRows();
    void inheritedResolution();
    void inheritedCopyAndCustom();
    void inheritedHandlerFollowsParent();
};

// No column is added here, so addRows() has to come first: the two further rows fill the columns
// it sets up.
void TestProperties::textForms_data()
{
    CTextFormCases::addRows(CTestRecord(), {0, 1, 2, 3, 4});
    QTest::newRow("enum as number") << 5 << "3" << "3";
    // The plain text interface reads an enumeration as a number. "Tile" is none and ends as 0; key
    // texts go through setPropertyByEnumKey().
    QTest::newRow("enum key text is no number") << 5 << "Tile" << "0";
}

void TestProperties::textForms()
{
    CTextFormCases::verifyRow<CTestRecord>();
}

void TestProperties::outOfRange()
{
    CTestRecord r;
    // Tries one index below the first row and one past the last. Reading gives neutral answers and
    // writing is refused, so a caller may probe an index without checking it first.
    for (int index : {-1, r.propertiesCount()}) {
        QCOMPARE(r.getProperty(index), QString());
        QCOMPARE(r.propertyName(index), QString());
        QCOMPARE(r.propertyType(index), -1);
        QCOMPARE(r.propertyEnumType(index), CAbstractGeneratedClass::NoEnumType);
        QVERIFY(!r.setProperty(index, QStringLiteral("1")));
        QVERIFY(!r.xmlFilterProperty(index));
    }
    QCOMPARE(r.propertyType(0), int(QMetaType::Double));
    QCOMPARE(r.propertyType(4), int(QMetaType::UInt));
    // A row of flags reports itself as a plain int; propertyEnumKey() is what gives its keys.
    QCOMPARE(r.propertyType(6), int(QMetaType::Int));
    QCOMPARE(r.propertyIndexByName(QStringLiteral("caption")), 3);
    // The name is matched with its case, and -1 means not found.
    QCOMPARE(r.propertyIndexByName(QStringLiteral("Caption")), -1);
}

// Each row gives a property index, a number and the key texts expected for it, with and without
// the scope.
void TestProperties::enumKeys_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("withPrefix");
    QTest::addColumn<QString>("bare");
    // 132 is 4 + 128, the horizontal and the vertical centre. It comes out as these two keys, not
    // as Qt::AlignCenter, which has the same value.
    QTest::newRow("flags 132") << 6 << 132 << "Qt::AlignHCenter|Qt::AlignVCenter" << "AlignHCenter|AlignVCenter";
    QTest::newRow("flags 0") << 6 << 0 << "" << "";
    QTest::newRow("enum key") << 5 << 3 << "CEnums::Tile" << "Tile";
    // No key has the value 42, so both texts are empty.
    QTest::newRow("enum no key") << 5 << 42 << "" << "";
    // 33 is 1 + 32, left and top.
    QTest::newRow("alignment combination") << 7 << 33 << "Qt::AlignLeft|Qt::AlignTop" << "AlignLeft|AlignTop";
    // Row 8 gives no key even for 4, which row 6 would name; enumKeyRefusals() shows that it takes
    // none either.
    QTest::newRow("registered only") << 8 << 4 << "" << "";
    // The prefix is the class that declares the enumeration, here one of Qt's.
    QTest::newRow("other class") << 12 << int(QEasingCurve::OutCirc) << "QEasingCurve::OutCirc" << "OutCirc";
}

void TestProperties::enumKeys()
{
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, withPrefix);
    QFETCH(QString, bare);
    CTestRecord r;
    r.setProperty(index, QString::number(value));
    QCOMPARE(r.propertyEnumKey(index, true), withPrefix);
    QCOMPARE(r.propertyEnumKey(index, false), bare);
    // An empty key text is refused when written, so there is nothing to read back.
    if (withPrefix.isEmpty())
        return;
    // Every key text written reads back to the same value, with or without the prefix.
    for (const QString &text : {withPrefix, bare}) {
        // Set to 0 in between, so that the number found afterwards can come from the key text
        // alone.
        r.setProperty(index, QStringLiteral("0"));
        QVERIFY(r.setPropertyByEnumKey(index, text));
        QCOMPARE(r.getProperty(index), QString::number(value));
    }
}

// Row 6 starts at 132 and is checked after all the refusals: a refused text must not change the
// value, not even by its valid parts.
void TestProperties::enumKeyRefusals()
{
    CTestRecord r;
    r.setProperty(6, QStringLiteral("132"));
    // An empty part between two bars spoils the whole text, as does the one after a trailing bar
    // further down.
    QVERIFY(!r.setPropertyByEnumKey(6, QStringLiteral("Qt::AlignLeft||Qt::AlignTop")));
    QVERIFY(!r.setPropertyByEnumKey(6, QString()));
    QVERIFY(!r.setPropertyByEnumKey(5, QStringLiteral("CEnums::Nothing")));
    // Rows 8 and 1 refuse a key that is valid for row 6.
    QVERIFY(!r.setPropertyByEnumKey(8, QStringLiteral("Qt::AlignLeft")));
    QVERIFY(!r.setPropertyByEnumKey(1, QStringLiteral("Qt::AlignLeft")));
    QVERIFY(!r.setPropertyByEnumKey(6, QStringLiteral("Qt::AlignLeft|")));
    // Blanks are not trimmed: "Tile" alone would be accepted.
    QVERIFY(!r.setPropertyByEnumKey(5, QStringLiteral(" Tile")));
    QCOMPARE(r.getProperty(6), QStringLiteral("132"));
    // Parts of a combination may each come with or without the prefix.
    QVERIFY(r.setPropertyByEnumKey(6, QStringLiteral("Qt::AlignLeft|AlignTop")));
    // The new combination replaces the old one: 1 + 32 gives 33, while adding it to 132 would give
    // 165.
    QCOMPARE(r.getProperty(6), QStringLiteral("33"));
}

void TestProperties::plugRules()
{
    // Locals are destroyed in reverse order, so the plugged records go while owner still exists.
    CTestRecord owner, a, b, c;
    QVERIFY(owner.pluggedObjectNames().isEmpty());
    QVERIFY(!owner.plugObject(nullptr, QStringLiteral("style")));
    QVERIFY(owner.plugObject(&a, QStringLiteral("style")));
    // The name "style" is taken and cannot be plugged again; the first object stays.
    QVERIFY(!owner.plugObject(&b, QStringLiteral("style")));
    QCOMPARE(owner.getPluggedObject(QStringLiteral("style")), &a);
    QVERIFY(owner.plugObject(&b, QStringLiteral("delegate")));
    QVERIFY(owner.plugObject(&c, QStringLiteral("scriptAdaptor")));
    // "delegate" behaves differently from "style": the new object replaces the old one. The same
    // object may also sit under two names.
    QVERIFY(owner.plugObject(&c, QStringLiteral("delegate")));
    // "delegate" comes last although it was first plugged before "scriptAdaptor": after the
    // replacement it is listed as if newly plugged.
    QCOMPARE(owner.pluggedObjectNames(),
             QStringList({QStringLiteral("style"), QStringLiteral("scriptAdaptor"), QStringLiteral("delegate")}));
    QCOMPARE(owner.getPluggedObject(QStringLiteral("delegate")), &c);
    // Names are matched with their case; an unknown one gives null.
    QCOMPARE(owner.getPluggedObject(QStringLiteral("Style")), nullptr);
}

// A plugged object that goes first leaves the list; its name is free again.
void TestProperties::unplug()
{
    CTestRecord owner, a, b;
    owner.plugObject(&a, QStringLiteral("style"));
    owner.plugObject(&b, QStringLiteral("editorProperties"));
    QVERIFY(owner.unplugObject(&a));
    // The second call finds nothing to remove and says so.
    QVERIFY(!owner.unplugObject(&a));
    QCOMPARE(owner.pluggedObjectNames(), QStringList({QStringLiteral("editorProperties")}));
    QCOMPARE(owner.getPluggedObject(QStringLiteral("style")), nullptr);
    QVERIFY(owner.plugObject(&a, QStringLiteral("style")));
    // None of the three records has a file, so walking the plugged objects gives an empty list.
    QCOMPARE(owner.filesRecursive(), QStringList());
}

// The owner's own files come first, then those of what is plugged into it.
void TestProperties::filesRecursive()
{
    CTestRecord owner, style;
    owner.setMedia(QStringLiteral("own.png"));
    style.setMedia(QStringLiteral("style.png"));
    owner.plugObject(&style, QStringLiteral("style"));
    QCOMPARE(owner.filesRecursive(), QStringList({QStringLiteral("own.png"), QStringLiteral("style.png")}));
}

// Follows one record through design mode, script mode and back, checking its values, the signals
// it emits and the notifications to its owner.
void TestProperties::selectorScriptMode()
{
    auto *selector = CObjectPropertySelector::instance();
    CTestRecord r;
    r.setCaption(QStringLiteral("design"));
    r.setCount(5);
    CSignalRecorder rec;
    // Watching starts after the two design values are set, so their signals are not recorded,
    // though the owner's counter has already counted them.
    rec.watch(&r);

    // The value is the same as before, so no signal is sent.
    r.setCaption(QStringLiteral("design"));
    QVERIFY(rec.takeRecords().isEmpty());

    // From here on the setters write script values and the design values stay underneath.
    selector->setType(CObjectPropertySelector::ScriptValue);
    r.setCaption(QStringLiteral("script"));
    r.setCount(7);
    r.setOpacity(0.5);
    QCOMPARE(r.caption(), QStringLiteral("script"));
    QCOMPARE(rec.takeRecords(), QStringList({"captionChanged(script)", "countChanged(7)", "opacityChanged(0.5)"}));
    // Two design changes and three script changes make 5; setting the equal caption added none.
    QCOMPARE(r.ownerNotifications, 5);

    // Leaving script mode drops the script values, so each getter gives its design value again.
    selector->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(r.caption(), QStringLiteral("design"));
    QCOMPARE(r.count(), 5);
    QCOMPARE(r.opacityDesign(), 1.0);
    // One signal per differing row, index order, and no owner notification.
    QCOMPARE(rec.takeRecords(), QStringList({"opacityChanged(1)", "countChanged(5)", "captionChanged(design)"}));
    QCOMPARE(r.ownerNotifications, 5);

    // In design mode a value equal to the design value changes nothing even if the script differs.
    selector->setType(CObjectPropertySelector::ScriptValue);
    // The script value is now 9 while the design value is still 5.
    r.setCount(9);
    // With its signals blocked, the selector changes mode without telling the record, which
    // therefore keeps the script value 9. A normal switch would have reverted it and left nothing
    // to test.
    selector->blockSignals(true);
    selector->setType(CObjectPropertySelector::ActualValue);
    selector->blockSignals(false);
    // Drops the signal that setting 9 caused.
    rec.clear();
    r.setCount(5);
    QVERIFY(rec.records().isEmpty());
}

void TestProperties::selectorSameTypeIsQuiet()
{
    auto *selector = CObjectPropertySelector::instance();
    QSignalSpy spy(selector, &CObjectPropertySelector::typeChanged);
    // The selector is in this mode already, so the call must stay silent.
    selector->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(spy.count(), 0);
    selector->setType(CObjectPropertySelector::ScriptValue);
    selector->setType(CObjectPropertySelector::ScriptValue);
    // Two calls but one change of mode, hence one signal.
    QCOMPARE(spy.count(), 1);
}

// These rows keep a single value instead of a design and script pair: what is set in script mode
// is still there after the switch back.
void TestProperties::singleSurvivesRevert()
{
    CTestRecord r;
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    r.setIdent(12);
    r.setLabel(QStringLiteral("plain"));
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    QCOMPARE(r.ident(), 12u);
    QCOMPARE(r.label(), QStringLiteral("plain"));
    QCOMPARE(r.ownerNotifications, 1); // plain rows notify nobody
}

// NaN is not equal to itself, so a comparison with the old value cannot find it unchanged, and the
// second call signals again.
void TestProperties::nanIsAlwaysAChange()
{
    CTestRecord r;
    QSignalSpy spy(&r, &CTestRecord::opacityChanged);
    r.setOpacity(qQNaN());
    r.setOpacity(qQNaN());
    QCOMPARE(spy.count(), 2);
}

// Infinity is turned down and the ratio stays at its default of 0.5; an ordinary number passes.
void TestProperties::preHookRejects()
{
    CTestRecord r;
    r.setRatio(qInf());
    QCOMPARE(r.ratio(), 0.5);
    r.setRatio(0.75);
    QCOMPARE(r.ratio(), 0.75);
}

// A true answer means that the row is left out of the document because it holds its default.
void TestProperties::documentFilter()
{
    CTestRecord r;
    QVERIFY(r.xmlFilterProperty(0)); // opacity 1 is left out
    // Numbers are compared with a tolerance: 1e-13 away from 1 still counts as the default, 0.001
    // away does not.
    r.setOpacity(1.0 + 1e-13);
    QVERIFY(r.xmlFilterProperty(0));
    r.setOpacity(1.001);
    QVERIFY(!r.xmlFilterProperty(0));
    QVERIFY(r.xmlFilterProperty(2)); // enabled true is left out
    r.setEnabled(false);
    QVERIFY(!r.xmlFilterProperty(2));
    QVERIFY(r.xmlFilterProperty(9));
    // Row 3, the caption, is written even though nothing has set it here.
    QVERIFY(!r.xmlFilterProperty(3));
}

void TestProperties::descriptorsMatchMetaObject()
{
    // Every row is a Qt property of the same name with a notify signal; defaults read back as text.
    CTestRecord r;
    const auto &rows = CTestRecord::propertyDescriptors();
    // The table and the count must agree, or the loop below would miss rows.
    QCOMPARE(rows.size(), r.propertiesCount());
    for (const CPropertyDescriptor &d : rows) {
        QCOMPARE(r.propertyName(d.index), QString::fromLatin1(d.name));
        const int pi = r.metaObject()->indexOfProperty(d.name);
        QVERIFY2(pi >= 0, d.name);
        const QMetaProperty p = r.metaObject()->property(pi);
        QVERIFY(p.hasNotifySignal());
        // The table's flag must say the same as the Qt property, as both describe one setter.
        QCOMPARE(p.isWritable(), d.writable);
        QCOMPARE(QString::fromLatin1(p.notifySignal().name()), QString::fromLatin1(d.name) + "Changed");
        // The text interface round-trips its own output.
        const QString text = r.getProperty(d.index);
        // Writing the current text must return true, so the result means accepted, not changed.
        QVERIFY(r.setProperty(d.index, text));
        QCOMPARE(r.getProperty(d.index), text);
    }
    // The loop wrote back just what it had read, so the defaults must have come through unchanged.
    QCOMPARE(r.caption(), QStringLiteral("Untitled"));
    QCOMPARE(int(r.snap()), 132);
}

void TestProperties::copyCarriesFlaggedRows()
{
    // Rows flagged for copies take the source's values; the others keep their own.
    CTestRecord source, copy, fresh;
    // Gives every row of the source a text that suits its type. A bool is turned round, since a
    // fixed text could happen to be its default.
    for (const CPropertyDescriptor &d : CTestRecord::propertyDescriptors()) {
        QString text = QStringLiteral("2");
        if (d.indexType == QMetaType::QString)
            text = QStringLiteral("copied");
        else if (d.indexType == QMetaType::Bool)
            text = source.getProperty(d.index) == "true" ? QStringLiteral("false") : QStringLiteral("true");
        QVERIFY(source.setProperty(d.index, text));
    }
    copy.copyFrom(&source);
    bool anyCopied = false;
    for (const CPropertyDescriptor &d : CTestRecord::propertyDescriptors()) {
        // A flagged row is compared with the source and any other with an untouched record, so
        // copying too much fails as well as copying too little.
        CTestRecord &expected = d.copied ? source : fresh;
        QVERIFY2(copy.getProperty(d.index) == expected.getProperty(d.index), d.name);
        anyCopied = anyCopied || d.copied;
    }
    // With no row flagged, the loop would pass even if copyFrom() did nothing.
    QVERIFY(anyCopied);
}

void TestProperties::inheritedResolution()
{
    auto *selector = CObjectPropertySelector::instance();
    CTestStyle root, item;
    // Without a parent the text says "Inherited" and the value falls back to 0, or to false for a
    // switch.
    QCOMPARE(item.opacityStr(), QStringLiteral("Inherited"));
    QCOMPARE(item.opacity(), 0.0);
    QVERIFY(!item.isShadow());
    QVERIFY(!item.isCustom());
    QVERIFY(item.files().isEmpty());

    // The root sets its own value before it becomes the parent, so the item goes from 0 to 0.5
    // when it is attached.
    root.setOpacityStr(QStringLiteral("0.5"));
    QSignalSpy announced(&item, &CTestStyle::opacityChanged);
    item.setParentStyle(&root);
    QCOMPARE(item.opacity(), 0.5);
    QCOMPARE(announced.count(), 1); // the new parent's value, announced to an earlier listener
    // A new spy starts at zero, so it counts the parent's later change apart from the attachment.
    QSignalSpy forwarded(&item, &CTestStyle::opacityChanged);
    selector->setType(CObjectPropertySelector::ScriptValue);
    // A script value set on the parent reaches the inheriting item too, with one signal.
    root.setOpacity(0.2);
    QCOMPARE(forwarded.count(), 1);
    QCOMPARE(item.opacity(), 0.2);
    selector->setType(CObjectPropertySelector::ActualValue);
    // Back in design mode the item follows the parent's design value, 0.5, again.
    QCOMPARE(item.opacity(), 0.5);

    item.setAlign(Qt::AlignLeft | Qt::AlignTop);
    // The combination is kept as the text of its number: left 1 plus top 32.
    QCOMPARE(item.alignValue(), QStringLiteral("33"));
    QCOMPARE(item.propertyEnumKey(3, true), QStringLiteral("Qt::AlignLeft|Qt::AlignTop"));
    item.setBorderColorStr(QStringLiteral("inherited"));
    // The text is returned as it was given, in lower case, and is not changed to "Inherited".
    QCOMPARE(item.borderColorStr(), QStringLiteral("inherited"));
    QVERIFY(item.xmlFilterProperty(0));
    QVERIFY(!item.xmlFilterProperty(1));
}

void TestProperties::inheritedCopyAndCustom()
{
    CTestStyle source, target;
    source.setOpacityStr(QStringLiteral("1.50"));
    source.setShadowStr(QStringLiteral("True"));
    // With false, the resolved values are copied, written out afresh: "1.50" becomes "1.5", and a
    // fill that inherits from nobody becomes "0".
    target.copy(&source, false);
    QCOMPARE(target.opacityValue(), QStringLiteral("1.5"));
    // The source's "True" has a capital letter and resolves to false.
    QCOMPARE(target.shadowValue(), QStringLiteral("false"));
    QCOMPARE(target.fillValue(), QStringLiteral("0"));
    // With true, the texts themselves are copied, so "1.50" keeps its zero and the fill goes on
    // inheriting.
    target.copy(&source, true);
    QCOMPARE(target.opacityValue(), QStringLiteral("1.50"));
    QCOMPARE(target.fillValue(), QStringLiteral("Inherited"));
    QVERIFY(target.isCustom());

    CTestStyle fresh;
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    fresh.setOpacityStr(QStringLiteral("0.3"));
    // A script value alone does not make a style custom. The test ends in script mode, which
    // cleanup() undoes.
    QVERIFY(!fresh.isCustom());
}

void TestProperties::inheritedHandlerFollowsParent()
{
    // A row's handler runs on every change of its value, its own or its parent's while it inherits,
    // whether or not anyone listens to the signal; not while signals are blocked, and no more for a
    // parent that was replaced.
    CTestStyle other;
    CTestStyle item;
    // The counts are taken relative to this number, as the handler may have run during
    // construction.
    const int initial = item.shadowHandlerCalls;
    item.setShadow(true);
    QCOMPARE(item.shadowHandlerCalls, initial + 1);
    // There is no parent yet, so the value falls from true back to false and the handler runs.
    item.setShadowStr(QStringLiteral("Inherited"));
    QCOMPARE(item.shadowHandlerCalls, initial + 2);
    {
        CTestStyle root;
        const int beforeParent = item.shadowHandlerCalls;
        // The item resolves to false before and after, yet taking a parent runs the handler all
        // the same.
        item.setParentStyle(&root);
        // Taking a parent announces the inherited value; the handler runs with no listener too.
        QCOMPARE(item.shadowHandlerCalls, beforeParent + 1);
        const int afterParent = item.shadowHandlerCalls;
        root.setShadow(true);
        QCOMPARE(item.shadowHandlerCalls, afterParent + 1);
        QVERIFY(item.isShadow());
        QSignalSpy shadow(&item, &CTestStyle::shadowChanged);
        root.setShadow(false);
        QCOMPARE(item.shadowHandlerCalls, afterParent + 2);
        QCOMPARE(shadow.count(), 1);
        // While the item's signals are blocked, the parent's change does not run the handler, and
        // unblocking does not make up for it.
        item.blockSignals(true);
        root.setShadow(true);
        item.blockSignals(false);
        QCOMPARE(item.shadowHandlerCalls, afterParent + 2);

        shadow.clear();
        // Changing parents runs the handler once more, and from now on the item listens to other
        // instead of root.
        item.setParentStyle(&other);
        QCOMPARE(item.shadowHandlerCalls, afterParent + 3);
        QCOMPARE(shadow.count(), 1); // and with a listener, the signal after it
        const int afterSwitch = item.shadowHandlerCalls;
        // The former parent changes, but the item no longer follows it.
        root.setShadow(false);
        QCOMPARE(item.shadowHandlerCalls, afterSwitch);
        other.setShadow(true);
        QCOMPARE(item.shadowHandlerCalls, afterSwitch + 1);
        // Makes root the parent again just before the block ends, so root is destroyed while the
        // item still inherits from it.
        item.setParentStyle(&root);
    }
    // Taken after the block, so a call made during root's destruction would not disturb the last
    // check.
    const int afterDestroyed = item.shadowHandlerCalls;
    // This style was replaced as the parent, so its change must not reach the item, even now that
    // the item's last parent is gone.
    other.setShadow(false);
    QCOMPARE(item.shadowHandlerCalls, afterDestroyed);
}

KESTROVA_TEST_MAIN(TestProperties)
#include "tst_properties.moc"
