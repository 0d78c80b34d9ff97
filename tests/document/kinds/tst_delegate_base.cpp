// The delegate base and property pattern on a table-made delegate, and the registry of widget kinds.
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/cdelegatesinfo.h"
#include "csignalrecorder.h"
#include "ctestdelegate.h"
#include "ctextformcases.h"
#include "testmain.h"


// Tests what the delegate base promises to its kinds, using a small delegate of ten rows that
// stands in for a real one, and then the registry that names and makes the real kinds. Most
// property cases plug the test delegate into a block, record its change signals together with the
// block's eventChanged, and switch the shared value selector between design and script values. The
// order matters: a recorder started before a switch also sees what the switch emits. Cases without
// a block use a bare delegate, which has no adaptor and no owner to notify.
class TestDelegateBase : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void kindNames();
    void kindLookup_data();
    void kindLookup();
    void kindFactories();
    void toolListsKinds();
    void defaultsAndInterface();
    void sameValueEmitsNothing();
    void scriptModeChangesScriptValueOnly();
    void returnToDesign();
    void switchToScriptEmitsNothing();
    void singleRowIgnoresSelector();
    void textForms_data();
    void textForms();
    void textFormsReachTypedValues();
    void copy();
    void bind();
    void scriptAdaptorAndOwner();
    void outsideABlock();
    void files();

private:
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }
};

namespace {
// A block of kind Controls whose processor holds a test delegate, plugged as the block's "delegate".
CTestDelegate *hostIn(CBlock &block)
{
    // The delegate is made without a parent and belongs to the processor once replaceDelegate()
    // has taken it, so the tests must not delete it.
    auto *delegate = static_cast<CTestDelegate *>(CDelegatesInfo::make<CTestDelegate, CTestDelegateScriptAdaptor>(nullptr));
    block.processor()->replaceDelegate(delegate);
    // The block has to pick up the processor's new delegate; after this, block.delegate() returns
    // it and its changes raise the block's eventChanged.
    block.changeDelegateType();
    return delegate;
}

// Records the delegate's change signals and the owning block adaptor's eventChanged.
void watch(CSignalRecorder &rec, CTestDelegate *delegate, CBlock &block)
{
    // Signals are recorded with their arguments, as in "textChanged(run)". The delegate's own
    // adaptor is not watched, so a plain "eventChanged()" in the records comes from the block.
    rec.watch(delegate);
    rec.watch(block.scriptAdaptor(), {QStringLiteral("eventChanged")});
}
}

void TestDelegateBase::kindNames()
{
    QCOMPARE(CDelegatesInfo::typeToString(13), QStringLiteral("table"));
    QCOMPARE(CDelegatesInfo::typeToString(0), QStringLiteral("article"));
    QCOMPARE(CDelegatesInfo::typeToString(5), QStringLiteral("map"));
    QCOMPARE(CDelegatesInfo::typeToString(18), QStringLiteral("pdfviewer"));
    QCOMPARE(CDelegatesInfo::typeToString(26), QStringLiteral("purchase"));
    // DelegateTypeCount is the first number past the real kinds. Numbers outside the range on
    // either side give an empty name.
    QVERIFY(CDelegatesInfo::typeToString(CBlock::DelegateTypeCount).isEmpty());
    QVERIFY(CDelegatesInfo::typeToString(-1).isEmpty());
    QVERIFY(CDelegatesInfo::qmlFileName(CBlock::DelegateTypeCount).isNull());
    QVERIFY(CDelegatesInfo::qmlFileName(CBlock::Invalid).isNull());
    QCOMPARE(CDelegatesInfo::qmlFileName(CBlock::Table), QStringLiteral("TableDelegate.qml"));
    // The request's view is not named after its kind; the variables and the purchase have none.
    QCOMPARE(CDelegatesInfo::qmlFileName(CBlock::HttpRequest), QStringLiteral("HttpDelegate.qml"));
    QVERIFY(CDelegatesInfo::qmlFileName(CBlock::VarString).isNull());
    QVERIFY(CDelegatesInfo::qmlFileName(CBlock::Purchase).isNull());
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const auto k = CBlock::DelegateEnum(kind);
        // A kind whose blocks show on their page has a view.
        if (CDelegatesInfo::isShown(kind))
            QCOMPARE(CDelegatesInfo::qmlFileName(k), CBlock::qmlFileName(k));
        QVERIFY(!CDelegatesInfo::typeToString(kind).isEmpty());
        // The way there and back also proves that names are unique: if two kinds shared one, the
        // lookup could return only one of them.
        QCOMPARE(CDelegatesInfo::stringToType(CDelegatesInfo::typeToString(kind)), k);
    }
}

void TestDelegateBase::kindLookup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("galleryList") << "galleryList" << int(CBlock::Gallery);
    QTest::newRow("table") << "table" << int(CBlock::Table);
    // "text" is a second name for the article kind, whose own name is "article". Such extra names
    // work only in this direction; typeToString() does not return them.
    QTest::newRow("text") << "text" << int(CBlock::Article);
    QTest::newRow("map") << "map" << int(CBlock::GoogleMaps);
    QTest::newRow("string") << "string" << int(CBlock::VarString);
    // The lookup knows type names, not enumeration keys, and it is case-sensitive, so neither
    // "Article" nor "Map" is found.
    QTest::newRow("key, not type string") << "Article" << int(CBlock::Invalid);
    QTest::newRow("case") << "Map" << int(CBlock::Invalid);
    QTest::newRow("empty") << "" << int(CBlock::Invalid);
}

void TestDelegateBase::kindLookup()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(int(CDelegatesInfo::stringToType(text)), kind);
}

void TestDelegateBase::kindFactories()
{
    // A kind with a factory makes its delegate with the adaptor plugged; the others make nothing.
    for (int kind = -1; kind <= CBlock::Invalid; ++kind) {
        // A new parent for each kind deletes the delegate at the end of the pass.
        QObject parent;
        CAbstractDelegate *delegate = CDelegatesInfo::createDelegate(kind, &parent);
        // hasDelegate() and the factory must agree for every number in the loop, including -1 and
        // the numbers past the last real kind.
        QCOMPARE(delegate != nullptr, CDelegatesInfo::hasDelegate(kind));
        // The row names the class its factory makes, for the QML type table.
        QCOMPARE(CDelegatesInfo::qmlRegistrar(kind) != nullptr, delegate != nullptr);
        if (!delegate) {
            QVERIFY(!CDelegatesInfo::className(kind));
            continue;
        }
        // Both names are wrapped because comparing plain char pointers would be easy to get wrong;
        // here the characters are compared.
        QCOMPARE(QByteArray(CDelegatesInfo::className(kind)),
                 QByteArray(delegate->metaObject()->className()));
        QCOMPARE(delegate->delegateKind(), kind);
        QCOMPARE(delegate->parent(), &parent);
        QVERIFY(delegate->scriptAdaptor());
        // The adaptor is a child of its delegate and is deleted with it, while base() is its way
        // back to the delegate.
        QCOMPARE(delegate->scriptAdaptor()->parent(), delegate);
        QCOMPARE(delegate->scriptAdaptor()->base(), delegate);
    }
    QVERIFY(!CDelegatesInfo::hasDelegate(CBlock::DelegateTypeCount));
    QVERIFY(!CDelegatesInfo::hasDelegate(CBlock::QmlAddon));
    QVERIFY(!CDelegatesInfo::hasDelegate(CBlock::Invalid));
}

void TestDelegateBase::toolListsKinds()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("kinds")});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(CBlock::DelegateTypeCount));
    QCOMPARE(lines.at(0), QStringLiteral("0 article ArticleDelegate.qml"));
    QCOMPARE(lines.at(13), QStringLiteral("13 table TableDelegate.qml"));
    QCOMPARE(lines.at(19), QStringLiteral("19 httprequest HttpDelegate.qml"));
    // A kind without a view prints a dash, so each line keeps three columns.
    QCOMPARE(lines.at(26), QStringLiteral("26 purchase -"));

    run = KestrovaTest::runTool({QStringLiteral("kinds"), QStringLiteral("extra")});
    // A kind name that is not known must fail with exactly one line on the error stream.
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
}

void TestDelegateBase::defaultsAndInterface()
{
    CTestDelegate d;
    QCOMPARE(d.delegateKind(), int(CBlock::Controls));
    QCOMPARE(d.propertiesCount(), 10);
    QCOMPARE(d.propertyName(3), QStringLiteral("model"));
    QCOMPARE(CTestDelegate::staticPropertyName(10), QString());
    QCOMPARE(d.propertyName(-1), QString());
    QCOMPARE(d.propertyType(0), 2);
    QCOMPARE(d.propertyType(1), 1);
    QCOMPARE(d.propertyType(2), 10);
    QCOMPARE(d.propertyType(6), 6);
    QCOMPARE(d.propertyType(10), -1);
    QCOMPARE(d.propertyEnumType(0), CAbstractGeneratedClass::EnumType);
    QCOMPARE(d.propertyEnumType(8), CAbstractGeneratedClass::EnumType);
    QCOMPARE(d.propertyEnumType(2), CAbstractGeneratedClass::NoEnumType);
    // The key and the stored text are two forms of the same value: the key is "Qt::Vertical",
    // while getProperty() below gives the number "2".
    QCOMPARE(d.propertyEnumKey(8, true), QStringLiteral("Qt::Vertical"));
    QCOMPARE(d.getProperty(3), QStringLiteral("Item 1\nItem 2\nItem 3"));
    QCOMPARE(d.getProperty(8), QStringLiteral("2"));
    QCOMPARE(d.getProperty(10), QString());
    // A row number outside 0 to 9 is refused with false, while the getter above returns an empty
    // text for it.
    QVERIFY(!d.setProperty(10, QStringLiteral("1")));
    QVERIFY(!d.setProperty(-1, QStringLiteral("1")));
    QVERIFY(d.xmlFilterProperty(9));
    QVERIFY(!d.xmlFilterProperty(0));
    QVERIFY(!d.xmlFilterProperty(10));
    // Every row is a Qt property of the same name, in row order, after the base's two.
    const QMetaObject *mo = d.metaObject();
    // propertyOffset() leaves out inherited properties, so this count covers what the class itself
    // declares. A row without its Qt property, or in another order, fails here.
    QCOMPARE(mo->propertyCount() - mo->propertyOffset(), d.propertiesCount());
    for (int i = 0; i < d.propertiesCount(); ++i)
        QCOMPARE(QString::fromLatin1(mo->property(mo->propertyOffset() + i).name()), d.propertyName(i));
    QVERIFY(mo->indexOfProperty("scriptAdaptor") >= 0);
    QVERIFY(mo->indexOfProperty("script") >= 0);
}

void TestDelegateBase::sameValueEmitsNothing()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    CSignalRecorder rec;
    watch(rec, d, block);
    // The values set here are the defaults, so each setter must notice that nothing differs,
    // whether it gets a typed value or a text.
    d->setText(QString());
    d->setModel(d->model());
    d->setNumber(0);
    d->setControlType(CEnums::Button);
    QVERIFY(d->setProperty(1, QStringLiteral("false")));
    // The same has to hold for script values that were not written yet, because they start out
    // equal to the design values.
    setMode(CObjectPropertySelector::ScriptValue);
    d->setCount(0);
    d->setOrientation(Qt::Vertical);
    QCOMPARE(rec.records(), QStringList());
}

void TestDelegateBase::scriptModeChangesScriptValueOnly()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    CSignalRecorder rec;
    watch(rec, d, block);
    setMode(CObjectPropertySelector::ScriptValue);
    d->setText(QStringLiteral("run"));
    QCOMPARE(d->text(), QStringLiteral("run"));
    // The delegate's signal comes first and the block's event second, so a handler of the event
    // already reads the new value.
    QCOMPARE(rec.takeRecords(), QStringList({"textChanged(run)", "eventChanged()"}));
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(d->text(), QString());
    QCOMPARE(d->getProperty(2), QString());
    // The return to design values tells the bindings through the change signal but raises no
    // eventChanged, since no script or user changed anything.
    QCOMPARE(rec.takeRecords(), QStringList({"textChanged()"}));
}

void TestDelegateBase::returnToDesign()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    // Set as a design value before the switch, so the script value starts at 4 and the later call
    // with 4 changes nothing.
    d->setCount(4);
    setMode(CObjectPropertySelector::ScriptValue);
    d->setText(QStringLiteral("a"));
    d->setNumber(2.5);
    d->setCount(4); // the script value already is 4
    d->setChecked(true);
    d->setChecked(false); // back to the design value: nothing to restore
    CSignalRecorder rec;
    watch(rec, d, block);
    setMode(CObjectPropertySelector::ActualValue);
    // One signal per row whose script value differed, in row order, with the design value; no event.
    QCOMPARE(rec.records(), QStringList({"textChanged()", "numberChanged(0)"}));
    QCOMPARE(d->number(), 0.0);
    QCOMPARE(d->count(), 4);
}

void TestDelegateBase::switchToScriptEmitsNothing()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    d->setText(QStringLiteral("design"));
    CSignalRecorder rec;
    watch(rec, d, block);
    setMode(CObjectPropertySelector::ScriptValue);
    QCOMPARE(rec.records(), QStringList());
    // The script value takes over the design text at the switch, so there is no difference to
    // signal.
    QCOMPARE(d->text(), QStringLiteral("design"));
}

void TestDelegateBase::singleRowIgnoresSelector()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    setMode(CObjectPropertySelector::ScriptValue);
    CSignalRecorder rec;
    watch(rec, d, block);
    d->setExclusiveHelper(true);
    QCOMPARE(rec.takeRecords(), QStringList({"exclusiveHelperChanged(true)", "eventChanged()"}));
    setMode(CObjectPropertySelector::ActualValue);
    // This row has one value for both modes, so what was written under script values stays after
    // the return, and nothing is emitted.
    QVERIFY(d->isExclusiveHelper());
    QCOMPARE(rec.records(), QStringList());
}

void TestDelegateBase::textForms_data()
{
    CTextFormCases::addRows(CTestDelegate(), {6, 1, 7});
}

void TestDelegateBase::textForms()
{
    CTextFormCases::verifyRow<CTestDelegate>();
}

// Text set by number reaches the typed getters; an enumeration takes any number or its key text.
void TestDelegateBase::textFormsReachTypedValues()
{
    CTestDelegate d;
    QVERIFY(d.setProperty(7, QStringLiteral("-12")));
    QCOMPARE(d.count(), -12);
    // A text that is no number is accepted and stores 0; the return value does not tell the caller
    // that the text was unreadable.
    QVERIFY(d.setProperty(7, QStringLiteral("abc")));
    QCOMPARE(d.count(), 0);
    QVERIFY(d.setProperty(0, QStringLiteral("12")));
    QCOMPARE(d.controlType(), CEnums::ListView);
    // An enumeration row takes its number as text and gives the same text back; the key goes
    // through its own setter, as below.
    QCOMPARE(d.getProperty(0), QStringLiteral("12"));
    QVERIFY(d.setPropertyByEnumKey(8, QStringLiteral("Qt::Horizontal")));
    QCOMPARE(d.orientation(), int(Qt::Horizontal));
}

void TestDelegateBase::copy()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    CTestDelegate source;
    source.setText(QStringLiteral("copied"));
    source.setNumber(7);
    source.setExclusiveHelper(true);
    setMode(CObjectPropertySelector::ScriptValue);
    source.setCount(9); // a script value: not copied
    // This gives the target a script value that differs from its design value, to show that
    // copying does not overwrite it.
    d->setModel(QStringLiteral("script"));

    CSignalRecorder rec;
    watch(rec, d, block);
    d->copy(&source);
    // Copying is silent, so views bound to the delegate are told nothing until the mode switches.
    QCOMPARE(rec.records(), QStringList());
    // Design values arrive; the script values stay until the next return to design values.
    QCOMPARE(d->text(), QString());
    QCOMPARE(d->model(), QStringLiteral("script"));
    // A row with a single value has no script value to hide behind, so the copied one is visible
    // at once.
    QVERIFY(d->isExclusiveHelper());
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(d->text(), QStringLiteral("copied"));
    QCOMPARE(d->number(), 7.0);
    // The 9 was a script value of the source, so its design value of 0 is what arrived.
    QCOMPARE(d->count(), 0);
    QCOMPARE(d->model(), QStringLiteral("Item 1\nItem 2\nItem 3"));

    // Another kind, or nothing, changes nothing.
    CTestDelegate other(nullptr, CBlock::Article);
    other.setText(QStringLiteral("other"));
    d->copy(&other);
    d->copy(nullptr);
    QCOMPARE(d->text(), QStringLiteral("copied"));
}

void TestDelegateBase::bind()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    CTestDelegate source;
    CTestDelegate otherKind(nullptr, CBlock::Article);
    // A source of another kind and a null source are ignored, and neither may get in the way of
    // the valid binding that follows.
    d->bind(&otherKind);
    d->bind(nullptr);
    d->bind(&source);
    otherKind.setText(QStringLiteral("ignored"));
    QCOMPARE(d->text(), QString());

    CSignalRecorder rec;
    watch(rec, d, block);
    source.setText(QStringLiteral("follows"));
    source.setExclusiveHelper(true);
    // A bound change behaves like a direct one: for each row the delegate's signal and then the
    // block's event, in the order in which the source changed.
    QCOMPARE(rec.takeRecords(), QStringList({"textChanged(follows)", "eventChanged()",
                                             "exclusiveHelperChanged(true)", "eventChanged()"}));
    setMode(CObjectPropertySelector::ScriptValue);
    source.setNumber(3);
    QCOMPARE(rec.takeRecords(), QStringList({"numberChanged(3)", "eventChanged()"}));
    setMode(CObjectPropertySelector::ActualValue);
    // The number came in under script values and so was stored as one; the text was bound under
    // design values and remains.
    QCOMPARE(d->number(), 0.0);
    QCOMPARE(d->text(), QStringLiteral("follows"));
}

void TestDelegateBase::scriptAdaptorAndOwner()
{
    CBlock block(CBlock::Controls, nullptr);
    CTestDelegate *d = hostIn(block);
    QCOMPARE(block.delegate(), d);
    // The processor owns the delegate; the chain from processor to block is how a change finds the
    // block's adaptor.
    QCOMPARE(d->parent(), block.processor());
    QVERIFY(d->scriptAdaptor());
    QCOMPARE(d->property("scriptAdaptor").value<CScriptAdaptor *>(), d->scriptAdaptor());
    QCOMPARE(d->property("script").value<CScriptAdaptor *>(), d->scriptAdaptor());
    // The change event goes to the block's adaptor, never to the delegate's own.
    QSignalSpy own(d->scriptAdaptor(), &CScriptAdaptor::eventChanged);
    QSignalSpy blocks(block.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    d->setCount(1);
    QCOMPARE(own.count(), 0);
    QCOMPARE(blocks.count(), 1);
}

void TestDelegateBase::outsideABlock()
{
    // Without a processor and block above it, setters still store and signal.
    CTestDelegate d;
    // The adaptor is plugged in by CDelegatesInfo::make(); a delegate built directly has none, and
    // its setters must cope with that.
    QCOMPARE(d.scriptAdaptor(), nullptr);
    QSignalSpy spy(&d, &CTestDelegate::countChanged);
    d.setCount(3);
    QCOMPARE(d.count(), 3);
    QCOMPARE(spy.count(), 1);
}

void TestDelegateBase::files()
{
    CTestDelegate d;
    // An image row left empty adds nothing, not even an empty entry.
    QCOMPARE(d.files(), QStringList());
    d.setImage(QStringLiteral("media/a.png"));
    QCOMPARE(d.files(), QStringList({"media/a.png"}));
}

KESTROVA_TEST_MAIN(TestDelegateBase)
#include "tst_delegate_base.moc"
