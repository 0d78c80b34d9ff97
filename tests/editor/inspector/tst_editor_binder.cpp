// The editor binder without a window: the creation functions' tests, the value conversions, model to
// control, control to model through a stub editor on a registered project, and the guards against a gone
// control, a gone object and a missing editor.
#include "stubeditorhost.h"
#include "kinds/cabstractdelegate.h"
#include "cabstractgeneratedclasscommand.h"
#include "cbindingprocessor.h"
#include "ceditorbinder.h"
#include "ceditorproperties.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "widgetstestmain.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>

namespace {
using Binder = std::unique_ptr<CEditorBinder>;

// An indexed property interface without a QObject.
class NoQObject : public CAbstractGeneratedClass
{
public:
    // Both overloads return null while propertyName() still gives a valid name, so the "no
    // QObject" row differs from the "bound" row in this one respect.
    QObject *getQObject() override { return nullptr; }
    const QObject *getQObject() const override { return nullptr; }
    // The index is ignored: any index gets the same name, so a lookup by index cannot be what
    // makes a binder fail on this class.
    QString propertyName(int) override { return QStringLiteral("deviceWidth"); }
};

// A registered project with one page of blocks of the given kinds.
struct Fixture
{
    // Blocks are created in the order of the kinds, so blocks.at(i) belongs to kinds.at(i). Every
    // kind must yield a CBlock, because the cast result is stored as it is and paths()
    // dereferences each entry.
    explicit Fixture(const QStringList &kinds)
    {
        page = project.magazine()->createPage();
        for (const QString &kind : kinds)
            blocks.append(qobject_cast<CBlock *>(page->createChild(CEnums::Block, kind)));
    }
    // The paths keep the creation order. Tests rely on that when they compare them with the path
    // list of a command.
    QStringList paths() const
    {
        QStringList result;
        for (const CBlock *block : blocks)
            result.append(block->path());
        return result;
    }

    // The page and blocks are plain pointers into this project and the fixture never deletes them.
    // They are usable only while the fixture lives, so a test declares the fixture before the
    // binders that refer to its blocks.
    CProject project{nullptr, true};
    CPage *page = nullptr;
    QVector<CBlock *> blocks;
};

// Looks the index up by name, so the tests do not depend on the position of a property in its
// class. An unknown name stops at the assertion in debug builds; the index is meant for objects of
// the same class as the one passed in.
int indexOf(CAbstractGeneratedClass *object, const char *name)
{
    const int index = object->propertyIndexByName(QString::fromLatin1(name));
    Q_ASSERT(index >= 0);
    return index;
}

// Returns the last command on the stack, whether or not it has been undone. The cast is unchecked
// and an empty stack has no such command, so callers first compare the stack's count with 1 and
// use this only after an edit that pushes a property command.
const CAbstractGeneratedClassCommand *topCommand(const QUndoStack &stack)
{
    return static_cast<const CAbstractGeneratedClassCommand *>(stack.command(stack.count() - 1));
}
}

// Qt Test runs init() before and cleanup() after each test function, and for a data-driven test
// around each row. Thus no undo entry, selection or registered editor passes from one row to the
// next. The slots ending in _data only fill the table that the slot of the same name fetches from.
class TestEditorBinder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creationTests_data();
    void creationTests();
    void selectionKinds_data();
    void selectionKinds();
    void alwaysMade();
    void conversions_data();
    void conversions();
    void modelToControl();
    void scriptValues();
    void enumsAsNumbers();
    void blocksBothWays();
    void ownCommandNotWrittenBack();
    void stylesWithoutSelection();
    void delegatesOfKind();
    void uiToObject_data();
    void uiToObject();
    void goneControlOrObject();
    void noEditor();

private:
    StubEditorHost *host() { return m_host.get(); }

    std::unique_ptr<StubEditorHost> m_host;
};

// Every test has a fresh stub editor registered with both the binders and the command hand-off.
void TestEditorBinder::init()
{
    m_host = std::make_unique<StubEditorHost>();
    // Both registrations are raw pointers to the object that m_host owns, so they must be cleared
    // before m_host lets it go.
    CEditorBinder::m_editor = m_host.get();
    IEditor::setInstance(m_host.get());
}

void TestEditorBinder::cleanup()
{
    // The selector is one shared instance and scriptValues() switches it to script values.
    // Resetting it here, not at the end of that test, also works when a failed check returns
    // early.
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    // Both pointers are cleared before the host is destroyed, so neither is left pointing at a
    // deleted editor.
    CEditorBinder::m_editor = nullptr;
    IEditor::setInstance(nullptr);
    m_host.reset();
}

void TestEditorBinder::creationTests_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("controlProperty");
    QTest::addColumn<bool>("made");
    const int width = CEditorProperties::RowDeviceWidth;
    // This row is the working case. Each row below changes exactly one of its values, so a refusal
    // can be traced to that one value.
    QTest::newRow("bound") << "properties" << true << width << QByteArray("value") << true;
    QTest::newRow("no QObject") << "none" << true << width << QByteArray("value") << false;
    QTest::newRow("no object") << "null" << true << width << QByteArray("value") << false;
    QTest::newRow("no control") << "properties" << false << width << QByteArray("value") << false;
    QTest::newRow("index of no property") << "properties" << true << 11 << QByteArray("value") << false;
    // A spin box has no "checked" property, while the model side of this row is valid.
    QTest::newRow("control lacks property") << "properties" << true << width << QByteArray("checked") << false;
    QTest::newRow("no control property") << "properties" << true << width << QByteArray() << false;
}

// bindModelToUi and bindUiToObject make a binder only when both sides carry the named properties.
void TestEditorBinder::creationTests()
{
    QFETCH(QString, object);
    QFETCH(bool, control);
    QFETCH(int, index);
    QFETCH(QByteArray, controlProperty);
    QFETCH(bool, made);
    CEditorProperties properties;
    NoQObject bare;
    // Stays null for the "null" row, which matches neither name below.
    CAbstractGeneratedClass *target = nullptr;
    if (object == QLatin1String("properties"))
        target = &properties;
    else if (object == QLatin1String("none"))
        target = &bare;
    QSpinBox box;
    QObject *widget = control ? &box : nullptr;
    const Binder toUi(CEditorBinder::bindModelToUi(target, index, widget, controlProperty));
    // The same two sides are passed in the opposite order, with -1 as the command id, so each row
    // checks both directions against one expectation.
    const Binder toObject(CEditorBinder::bindUiToObject(widget, controlProperty, target, index, -1));
    QCOMPARE(bool(toUi), made);
    QCOMPARE(bool(toObject), made);
    // The refused rows end here, since both binders are null and must not be dereferenced below.
    if (!made)
        return;
    QCOMPARE(toUi->kind(), CEditorBinder::ModelToUi);
    QCOMPARE(toUi->parameter(), -1);
    QCOMPARE(toObject->kind(), CEditorBinder::UiToObject);
    QCOMPARE(toObject->parameter(), -1);
}

// The types 0 to 3 each select their own binder kind. The rows -1 and 4 lie just outside that
// range, and an expected kind of -1 means that no binder is made.
void TestEditorBinder::selectionKinds_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<int>("kind");
    QTest::newRow("-1") << -1 << -1;
    QTest::newRow("project") << 0 << int(CEditorBinder::UiToMagazine);
    QTest::newRow("pages") << 1 << int(CEditorBinder::UiToPages);
    QTest::newRow("groups") << 2 << int(CEditorBinder::UiToGroups);
    QTest::newRow("blocks") << 3 << int(CEditorBinder::UiToBlocks);
    QTest::newRow("4") << 4 << -1;
}

void TestEditorBinder::selectionKinds()
{
    QFETCH(int, objectType);
    QFETCH(int, kind);
    QSpinBox box;
    const Binder binder(CEditorBinder::bindUiToSelection(&box, "value", objectType, 0));
    // A null binder is turned into -1 so that one comparison covers both the made and the refused
    // rows.
    QCOMPARE(binder ? int(binder->kind()) : -1, kind);
    if (binder)
        QCOMPARE(binder->parameter(), -1);
}

// The delegate, style and style-font binders are made without tests; on a control without the named
// property they never react, even with a selection to act on.
void TestEditorBinder::alwaysMade()
{
    Fixture fixture({QStringLiteral("Gallery")});
    // Blocks and selection are both filled, so the empty undo stack at the end cannot be explained
    // by there being nothing to act on.
    host()->blocks = fixture.paths();
    host()->selection = fixture.paths();
    QSpinBox box;
    const Binder delegates(CEditorBinder::bindUiToDelegates(nullptr, "value", CBlock::Gallery, 3));
    const Binder styles(CEditorBinder::bindUiToStyles(&box, "noSuchProperty", 0));
    const Binder fonts(CEditorBinder::bindUiToStyleFonts(&box, QByteArray(), 0, 0));
    const Binder wrong(CEditorBinder::bindUiToDelegates(&box, "noSuchProperty", CBlock::Gallery, 3));
    QVERIFY(delegates && styles && fonts && wrong);
    QCOMPARE(delegates->kind(), CEditorBinder::UiToDelegates);
    // For a delegate binder the parameter is the block kind it was made for, whereas the style
    // binder reports -1.
    QCOMPARE(delegates->parameter(), int(CBlock::Gallery));
    QCOMPARE(styles->kind(), CEditorBinder::UiToStyles);
    QCOMPARE(styles->parameter(), -1);
    QCOMPARE(fonts->kind(), CEditorBinder::UiToStyleFonts);
    QCOMPARE(fonts->parameter(), 0);
    // The value goes from 0 to 3, so the box does emit its change signal. Three of the binders
    // hold this box and still push nothing.
    box.setValue(3);
    QCOMPARE(host()->stack.count(), 0);
}

void TestEditorBinder::conversions_data()
{
    QTest::addColumn<bool>("toControl");
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<QVariant>("factor");
    QTest::addColumn<QVariant>("addendum");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    const QVariant none;
    const QVariant letters = QVariantList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const int tInt = QMetaType::Int;
    const int tDouble = QMetaType::Double;
    const int tString = QMetaType::QString;
    // The rows fix the arithmetic. Showing gives (model - addendum) * factor, as in (1.5 - 0.5) *
    // 10 = 10; storing gives control / factor + addendum, as in 10 / 10 + 0.5 = 1.5. The two are
    // inverses, so a change to one needs the matching change to the other.
    QTest::newRow("factor shows") << true << none << QVariant(100) << none << tDouble << QVariant(0.25)
                                  << QVariant(25.0);
    QTest::newRow("factor stores") << false << none << QVariant(100) << none << tDouble << QVariant(30)
                                   << QVariant(0.3);
    QTest::newRow("addendum shows") << true << none << none << QVariant(1) << tInt << QVariant(1)
                                    << QVariant(0.0);
    QTest::newRow("addendum stores") << false << none << none << QVariant(1) << tInt << QVariant(4)
                                     << QVariant(5.0);
    QTest::newRow("both show") << true << none << QVariant(10) << QVariant(0.5) << tDouble << QVariant(1.5)
                               << QVariant(10.0);
    QTest::newRow("both store") << false << none << QVariant(10) << QVariant(0.5) << tDouble << QVariant(10)
                                << QVariant(1.5);
    // 251 / 100 is 2.51, which is stored as the int 3: rounded to the nearest number, not cut off.
    // Compare "addendum stores", where an int property with only an addendum gives the double 5.0.
    QTest::newRow("int nearest") << false << none << QVariant(100) << none << tInt << QVariant(251)
                                 << QVariant(3);
    // The property type decides, not the content: "5" could be read as a number, but a string
    // property passes it through unscaled.
    QTest::newRow("no numeric type") << true << none << QVariant(100) << QVariant(1) << tString
                                     << QVariant(QStringLiteral("5")) << QVariant(QStringLiteral("5"));
    QTest::newRow("text shows") << true << none << QVariant(100) << QVariant(1) << tDouble
                                << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("abc"));
    QTest::newRow("text stores") << false << none << QVariant(100) << QVariant(1) << tInt
                                 << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("abc"));
    // A factor that is not a number is ignored, and the input comes back with its own type, here
    // the int 30 and not a double.
    QTest::newRow("text factor") << false << none << QVariant(QStringLiteral("x")) << none << tDouble
                                 << QVariant(30) << QVariant(30);
    // With a value list the control holds a position and the model holds the entry: "b" shows as
    // 1, and position 2 stores "c". Whatever has no counterpart, such as -1, 3 or "z", is returned
    // unchanged.
    QTest::newRow("list shows") << true << letters << none << none << tString
                                << QVariant(QStringLiteral("b")) << QVariant(1);
    QTest::newRow("list stores") << false << letters << none << none << tString << QVariant(2)
                                 << QVariant(QStringLiteral("c"));
    QTest::newRow("list none") << false << letters << none << none << tString << QVariant(-1) << QVariant(-1);
    QTest::newRow("list beyond") << false << letters << none << none << tString << QVariant(3) << QVariant(3);
    QTest::newRow("list lacks") << true << letters << none << none << tString << QVariant(QStringLiteral("z"))
                                << QVariant(QStringLiteral("z"));
}

void TestEditorBinder::conversions()
{
    QFETCH(bool, toControl);
    QFETCH(QVariant, list);
    QFETCH(QVariant, factor);
    QFETCH(QVariant, addendum);
    QFETCH(int, type);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    QObject control;
    // An invalid QVariant leaves a dynamic property unset, so "none" in the table means that the
    // control lacks that setting altogether.
    control.setProperty(CEditorUtils::uiValuesList(), list);
    control.setProperty(CEditorUtils::uiValueFactor(), factor);
    control.setProperty(CEditorUtils::uiValueAddendum(), addendum);
    const QVariant result = toControl ? CEditorBinder::toControlValue(&control, input, type)
                                      : CEditorBinder::toModelValue(&control, input, type);
    // The types are compared first because QVariant treats an int and a double of equal value as
    // equal. Without this line a result of 5 would pass for 5.0.
    QCOMPARE(result.userType(), expected.userType());
    QCOMPARE(result, expected);
}

// A model-to-control binder shows the value at once and follows each change, pushing nothing.
void TestEditorBinder::modelToControl()
{
    CEditorProperties properties;
    properties.setDeviceWidth(1000);
    QSpinBox box;
    // A spin box stops at 99 by default, so without the wider range the scaled values 2000 and
    // 2400 would be clamped.
    box.setRange(0, 5000);
    box.setProperty(CEditorUtils::uiValueFactor(), 2);
    // The spy exists before the binder and so counts the first showing as well: 1000 * 2 = 2000,
    // then 1200 * 2 = 2400, two signals in all.
    QSignalSpy shown(&box, qOverload<int>(&QSpinBox::valueChanged));
    const Binder binder(CEditorBinder::bindModelToUi(&properties, CEditorProperties::RowDeviceWidth, &box,
                                                     "value"));
    QVERIFY(binder);
    QCOMPARE(box.value(), 2000);
    properties.setDeviceWidth(1200);
    QCOMPARE(box.value(), 2400);
    QCOMPARE(shown.count(), 2);
    // The change type is back at 0 once the binder has finished writing, so a later edit of the
    // box is not taken for a programmatic one.
    QCOMPARE(CEditorUtils::getChangeType(&box), 0);
    QCOMPARE(host()->stack.count(), 0);
    QCOMPARE(properties.deviceWidth(), 1200);
}

// The value is read through the object's getter, so it follows the design/script selection.
void TestEditorBinder::scriptValues()
{
    CBlock block(CBlock::Article, nullptr);
    const int index = indexOf(&block, "rotationX");
    // The property is written twice, "2" before the selector switches and "5" after it. The box
    // must show 5, the value that belongs to the selection in force when it is bound.
    QVERIFY(block.setProperty(index, QStringLiteral("2")));
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ScriptValue);
    QVERIFY(block.setProperty(index, QStringLiteral("5")));
    QDoubleSpinBox box;
    const Binder binder(CEditorBinder::bindModelToUi(&block, index, &box, "value"));
    QCOMPARE(box.value(), 5.0);
}

// Enumeration and flags properties reach a combo box's value list as numbers, and come back from it.
void TestEditorBinder::enumsAsNumbers()
{
    CEditorProperties properties;
    QComboBox modes;
    modes.addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                    QStringLiteral("100%"), QStringLiteral("Fit")});
    // The list is ordered by combo box position and holds the numbers of the enumeration. Scale to
    // fit is 0, found at position 4; position 0 stores 4, which is Scale25; Scale75 is 2, found at
    // position 2.
    modes.setProperty(CEditorUtils::uiValuesList(), QVariantList{4, 3, 2, 1, 0});
    const int scaleIndex = CEditorProperties::RowScale;
    const Binder showMode(CEditorBinder::bindModelToUi(&properties, scaleIndex, &modes, "currentIndex"));
    // Both binders join the same combo box and property in opposite directions. With -1 as the
    // command id the edit below reaches the property without an undo entry.
    const Binder storeMode(CEditorBinder::bindUiToObject(&modes, "currentIndex", &properties, scaleIndex, -1));
    QCOMPARE(properties.scale(), CEditorProperties::ScaleToFit);
    QCOMPARE(modes.currentIndex(), 4);
    modes.setCurrentIndex(0);
    QCOMPARE(properties.scale(), CEditorProperties::Scale25);
    properties.setScale(CEditorProperties::Scale75);
    QCOMPARE(modes.currentIndex(), 2);

    CBlock block(CBlock::Gallery, nullptr);
    CAbstractGeneratedClass *gallery = block.delegate();
    const int alignIndex = indexOf(gallery, "verticalAlignment");
    QComboBox alignments;
    alignments.addItems({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Centre")});
    alignments.setProperty(CEditorUtils::uiValuesList(), QVariantList{32, 64, 128});
    const Binder showAlignment(CEditorBinder::bindModelToUi(gallery, alignIndex, &alignments, "currentIndex"));
    // The getter returns the number as text, yet the combo box finds the integer 64 at position 1
    // of its list. Setting "128" then moves it to position 2.
    QCOMPARE(gallery->getProperty(alignIndex), QStringLiteral("64"));
    QCOMPARE(alignments.currentIndex(), 1);
    QVERIFY(gallery->setProperty(alignIndex, QStringLiteral("128")));
    QCOMPARE(alignments.currentIndex(), 2);
}

// A box bound both ways to a block property, two blocks selected: one key press is one command on both
// blocks, the box is not written back while its command runs, and other boxes follow.
void TestEditorBinder::blocksBothWays()
{
    Fixture fixture({QStringLiteral("Article"), QStringLiteral("Article")});
    host()->blocks = fixture.paths();
    CBlock *first = fixture.blocks.at(0);
    CBlock *second = fixture.blocks.at(1);
    const int index = indexOf(first, "rotationX");
    QDoubleSpinBox box;
    box.setRange(-360, 360);
    QDoubleSpinBox other;
    other.setRange(-360, 360);
    // The edit goes to every block in the host's list, while the two binders below read from the
    // first block only.
    const Binder toModel(CEditorBinder::bindUiToSelection(&box, "value", CEnums::Block, index));
    const Binder toBox(CEditorBinder::bindModelToUi(first, index, &box, "value"));
    const Binder toOther(CEditorBinder::bindModelToUi(first, index, &other, "value"));
    QVERIFY(toModel && toBox && toOther);
    QList<int> markers;
    // Records the change type in force at each value signal: 0 for an edit by the user, 1 for a
    // value written by the program. It is connected after the binders, so their first showing of
    // the value is not in the list.
    connect(&box, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [&] { markers.append(CEditorUtils::getChangeType(&box)); });

    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(host()->stack.count(), 1);
    QCOMPARE(topCommand(host()->stack)->paths(), fixture.paths());
    QCOMPARE(first->getProperty(index), QStringLiteral("1"));
    QCOMPARE(second->getProperty(index), QStringLiteral("1"));
    // One entry means one signal, that of the key press itself. A write-back of the same edit with
    // a different value would add a second entry.
    QCOMPARE(markers, QList<int>{0});
    QCOMPARE(box.value(), 1.0);
    QCOMPARE(other.value(), 1.0);

    // A value the program writes is no user edit.
    CEditorUtils::setPropertyValue(&box, "value", 7.0);
    // The box now shows 7 while the block still holds 1. The undo below therefore has a visible
    // difference to correct in the box.
    QCOMPARE(host()->stack.count(), 1);
    QCOMPARE(first->getProperty(index), QStringLiteral("1"));

    // Undo is a model change from outside: both boxes show it, marked programmatic, and nothing is pushed.
    host()->stack.undo();
    QCOMPARE(first->getProperty(index), QStringLiteral("0"));
    QCOMPARE(box.value(), 0.0);
    QCOMPARE(other.value(), 0.0);
    // The 0 is the key press, the first 1 is the written value 7, and the second 1 is the undo
    // taking the box from 7 to 0.
    QCOMPARE(markers, (QList<int>{0, 1, 1}));
    // Undo only moves the stack's index back to 0. A count of 2, or of 1 with the index at 1,
    // would mean that showing the undone value had been taken for a new edit.
    QCOMPARE(host()->stack.count(), 1);
    QCOMPARE(host()->stack.index(), 0);
}

// While its own command runs the box is not rewritten, even where the stored value shows differently
// (6 entered, scaled by 10 and rounded, stores 1, which shows as 10 in the other box).
void TestEditorBinder::ownCommandNotWrittenBack()
{
    Fixture fixture({QStringLiteral("Article")});
    host()->blocks = fixture.paths();
    CBlock *block = fixture.blocks.at(0);
    const int index = indexOf(block, "zOrder");
    // Written straight to the block, so it sets a known start without adding to the undo count
    // checked at the end.
    QVERIFY(block->setProperty(index, QStringLiteral("0")));
    QSpinBox box;
    QSpinBox other;
    for (QSpinBox *spin : {&box, &other}) {
        spin->setRange(0, 100);
        spin->setProperty(CEditorUtils::uiValueFactor(), 10);
    }
    // One key press must land on a value that does not survive rounding: 0 + 6 = 6, and 6 / 10 =
    // 0.6 is stored as 1.
    box.setSingleStep(6);
    const Binder toModel(CEditorBinder::bindUiToSelection(&box, "value", CEnums::Block, index));
    const Binder toBox(CEditorBinder::bindModelToUi(block, index, &box, "value"));
    const Binder toOther(CEditorBinder::bindModelToUi(block, index, &other, "value"));
    QSignalSpy changed(&box, qOverload<int>(&QSpinBox::valueChanged));
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(block->getProperty(index), QStringLiteral("1"));
    // A write-back would turn the 6 into 1 * 10 = 10 under the user's hands and emit a second
    // signal. The other box has no command of its own running and so does show 10.
    QCOMPARE(box.value(), 6);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(other.value(), 10);
    QCOMPARE(host()->stack.count(), 1);
}

void TestEditorBinder::stylesWithoutSelection()
{
    Fixture fixture({QStringLiteral("Article")});
    QSpinBox box;
    const Binder binder(CEditorBinder::bindUiToStyles(&box, "value", 0));
    // The fixture has a block, but nothing is handed to the host as selected, so the edit has no
    // target.
    box.setValue(4);
    QCOMPARE(host()->stack.count(), 0);
    QCOMPARE(host()->commands, 0);
}

// Of the selected blocks only those of the binder's widget kind are changed, by one command.
void TestEditorBinder::delegatesOfKind()
{
    Fixture fixture({QStringLiteral("Gallery"), QStringLiteral("Article"), QStringLiteral("Gallery")});
    host()->blocks = fixture.paths();
    CAbstractDelegate *gallery = fixture.blocks.at(0)->delegate();
    // The index is looked up on the gallery delegate. On the article's delegate the same number
    // serves only to compare its value before and after the edit.
    const int index = indexOf(gallery, "radius");
    CAbstractDelegate *text = fixture.blocks.at(1)->delegate();
    const QString textBefore = text->getProperty(index);
    QDoubleSpinBox box;
    const Binder binder(CEditorBinder::bindUiToDelegates(&box, "value", CBlock::Gallery, index));
    // A direct setValue() counts as a user edit, unlike CEditorUtils::setPropertyValue(), because
    // nothing marks it as programmatic.
    box.setValue(4);
    QCOMPARE(host()->stack.count(), 1);
    const CAbstractGeneratedClassCommand *command = topCommand(host()->stack);
    QCOMPARE(command->id(), int(CommandId::DelegateProperty));
    // The first and third blocks are listed in selection order, and the article between them is
    // left out.
    QCOMPARE(command->paths(), (QStringList{fixture.blocks.at(0)->path(), fixture.blocks.at(2)->path()}));
    QCOMPARE(gallery->getProperty(index), QStringLiteral("4"));
    QCOMPARE(fixture.blocks.at(2)->delegate()->getProperty(index), QStringLiteral("4"));
    QCOMPARE(text->getProperty(index), textBefore);
}

void TestEditorBinder::uiToObject_data()
{
    QTest::addColumn<int>("commandId");
    QTest::addColumn<bool>("withEditor");
    QTest::addColumn<int>("pushed");
    QTest::newRow("direct") << -1 << true << 0;
    QTest::newRow("direct without editor") << -1 << false << 0;
    QTest::newRow("generated object command") << 15 << true << 1;
    // This id yields no command for the object. The edit is then dropped: nothing is pushed and
    // the width keeps its default, with no fallback to a direct write.
    QTest::newRow("command that does not fit") << 20 << true << 0;
}

// A negative command id writes the object at once; a command id pushes that command.
void TestEditorBinder::uiToObject()
{
    QFETCH(int, commandId);
    QFETCH(bool, withEditor);
    QFETCH(int, pushed);
    // Only the binders' pointer is cleared. The host stays alive, so its stack can still be
    // checked below.
    if (!withEditor)
        CEditorBinder::m_editor = nullptr;
    CEditorProperties properties;
    QSpinBox box;
    box.setRange(0, 5000);
    const int index = CEditorProperties::RowDeviceWidth;
    const Binder binder(CEditorBinder::bindUiToObject(&box, "value", &properties, index, commandId));
    QVERIFY(binder);
    QCOMPARE(binder->parameter(), commandId);
    box.setValue(800);
    QCOMPARE(host()->stack.count(), pushed);
    // The width becomes 800 when it was written directly or through a command; otherwise it
    // remains at its default of 1920.
    QCOMPARE(properties.deviceWidth(), pushed || commandId < 0 ? 800 : 1920);
    if (pushed) {
        host()->stack.undo();
        QCOMPARE(properties.deviceWidth(), 1920);
    }
}

// A binder outliving its control or its object does nothing.
void TestEditorBinder::goneControlOrObject()
{
    // Held by pointer so that each can be destroyed while the binders still exist; as plain locals
    // they would outlive the binders declared after them.
    auto properties = std::make_unique<CEditorProperties>();
    auto box = std::make_unique<QSpinBox>();
    box->setRange(0, 5000);
    const Binder toBox(CEditorBinder::bindModelToUi(properties.get(), CEditorProperties::RowDeviceWidth,
                                                    box.get(), "value"));
    QSpinBox other;
    other.setRange(0, 5000);
    const Binder fromOther(CEditorBinder::bindUiToObject(&other, "value", properties.get(),
                                                         CEditorProperties::RowDeviceWidth, 15));
    QVERIFY(toBox && fromOther);
    // The order matters. The box goes first while the object can still signal a change, then the
    // object goes while the other box can still be edited, so each binder is triggered with its
    // far side gone.
    box.reset();
    properties->setDeviceWidth(640);
    properties.reset();
    other.setValue(300);
    QCOMPARE(host()->stack.count(), 0);
}

// Without an editor a selection edit is dropped with one log line.
void TestEditorBinder::noEditor()
{
    Fixture fixture({QStringLiteral("Article")});
    host()->blocks = fixture.paths();
    CEditorBinder::m_editor = nullptr;
    const int index = indexOf(fixture.blocks.at(0), "rotationX");
    QDoubleSpinBox box;
    const Binder binder(CEditorBinder::bindUiToSelection(&box, "value", CEnums::Block, index));
    // Created just before the edit, so the lines it collects come from that edit and not from the
    // setup.
    CMessageLog log;
    box.setValue(12);
    QCOMPARE(host()->stack.count(), 0);
    // The block keeps its value, so the edit is not applied behind the undo stack's back. A binder
    // to a single object with a negative command id differs: it writes even without an editor.
    QCOMPARE(fixture.blocks.at(0)->getProperty(index), QStringLiteral("0"));
    QCOMPARE(log.lines().filter(QStringLiteral("no editor")).size(), 1);
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorBinder)
#include "tst_editor_binder.moc"
