// The scripts editor dialog and its argument editors without a window, on a small project built in code:
// the two forms walked against tables, the dialog after construction, what selecting a rule shows and
// writes back, what the details pane writes, and the public slots.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditorhooks.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "cmenubox.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptargumenteditor.h"
#include "cscriptseditor.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsgenerator.h"
#include "cscriptsmodel.h"
#include "ctableview.h"
#include "cundocommand.h"
#include "widgetstestmain.h"

#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>

#include <memory>

namespace {

// Describes one end of a rule as the model stores it: type, delegate type, sub-object and id. The
// object is dereferenced at once, so it must not be null; `connection()` and `minScaleRule()` use
// this for both source and target.
CScriptObject side(const CBase *object, CEnums::SubObject subObject = CEnums::BaseSubObject)
{
    // Only blocks have a delegate type. For a page or the magazine the cast gives null and -1
    // takes its place.
    const auto *block = qobject_cast<const CBlock *>(object);
    return CScriptObject(object->type(), block ? int(block->delegateType()) : -1, subObject, object->id());
}

// A connection rule from the source's event to the target's action, both looked up in the catalogues.
CScriptEntry connection(const CBase *source, const QString &event, const CBase *target, const QString &action,
                        CEnums::SubObject subObject = CEnums::BaseSubObject)
{
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(side(source));
    const CScriptObject to = side(target, subObject);
    entry.setTarget(to);
    entry.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(source), event));
    // The action is looked up on the target together with its sub-object, because a block and its
    // delegate offer different methods. `arithmetic()` passes `DelegateSubObject` for this reason.
    CScriptMethod method = CIntrospection::methodInfo(to, action);
    method.objectSpecRef().setType(target->type());
    entry.setAction(method);
    // Arguments as the editors show them, so that loading the rule changes nothing.
    const QStringList types = method.argumentTypes();
    // `argsCount()` also covers the three trailing condition arguments. `value()` returns an empty
    // string for an index beyond the type list, so such an argument falls into the text case
    // instead of reading out of range.
    for (int i = 0; i < entry.argsCount(); ++i) {
        const QString type = types.value(i);
        const bool number = type == QLatin1String("int") || type == QLatin1String("double");
        // An int or double argument starts as 0 and any other as an empty string. Tests that need
        // a particular constant overwrite it afterwards.
        entry.setArgument(i, CScriptArgument::createConstArg(number ? QVariant(0) : QVariant(QString())));
    }
    return entry;
}

const QString opened = QStringLiteral("eventOpenedProject");

// The project with three pages; the first holds a diorama and a number variable.
struct Fixture
{
    Fixture()
    {
        magazine = project.magazine();
        for (const QString &title : {QStringLiteral("Home"), QStringLiteral("Second"), QStringLiteral("Third")}) {
            CPage *created = magazine->createPage();
            created->setTitle(title);
            pages.append(created);
        }
        page = pages.first();
        diorama = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Diorama")));
        diorama->setTitle(QStringLiteral("Map"));
        number = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("VarNumber")));
        number->setTitle(QStringLiteral("Counter"));
    }
    // The dialog over the project listing all rules, following the page; its commands run on the stack.
    CScriptsEditor &start(CBase *base = nullptr)
    {
        // Assigning the pointer destroys a dialog from an earlier call, so references obtained
        // from it end here. The tests put their rules into the adaptors before calling `start()`.
        editor = std::make_unique<CScriptsEditor>(nullptr);
        editor->resize(1200, 514);
        // The dialog only emits its commands; pushing one runs its `redo()` and hands ownership to
        // the stack. Without this connection no edit would reach the project. It also makes
        // `stack.count()` the measure the tests use: 0 after selecting a rule means that loading
        // it wrote nothing.
        QObject::connect(editor.get(), &CScriptsEditor::execCommand, &stack,
                         [this](CUndoCommand *command) { stack.push(command); });
        // Showing all rules comes first, so that rules held by the magazine or the diorama are
        // listed as well although the dialog follows the page.
        editor->on_showAll_toggled(true);
        editor->setBase(base ? base : page);
        return *editor;
    }
    int rowOf(const CScriptEntry &rule) const
    {
        // Compares by value and returns the first match as a row of the source model, not of the
        // table. Two equal rules cannot be told apart, which is why tests with two rules give the
        // second one a different delay. Once a rule has been edited, its old value no longer finds
        // it.
        CScriptsModel *model = editor->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (*model->entryAt(row) == rule)
                return row;
        }
        return -1;
    }
    // Selects the rule in the table as a click would.
    int select(const CScriptEntry &rule)
    {
        // The table shows the filter model, so the source row has to be mapped before it can be
        // selected. Column 1 is used because column 0 is hidden. The returned row is the source
        // row, comparable with `currentRow()`.
        const int row = rowOf(rule);
        const QModelIndex cell = editor->filterModel()->mapFromSource(editor->model()->index(row, 1));
        editor->table()->selectRow(cell.row());
        return row;
    }
    // Looks the rule up in the model at each call, so it shows what the last command stored. It
    // needs a selected rule, since `currentRow()` is -1 without one.
    const CScriptEntry &current() const { return *editor->model()->entryAt(editor->currentRow()); }
    template <class T>
    T *child(const char *name) const
    {
        // Finds a widget by its object name at any depth and gives null when there is none with
        // that name and type. It works only after `start()` has created the dialog.
        return editor->findChild<T *>(QLatin1String(name));
    }
    QTabWidget *tabs() const { return child<QTabWidget>("dataWidget"); }
    // The three editors of a group: "dataArguments" or "dataArguments_2".
    QList<CScriptArgumentEditor *> editors(const char *group) const
    {
        // Only direct children count, and they come in child order. The tests rely on that order:
        // in "dataArguments_2", 0 is the left operand, 1 the operator and 2 the right operand.
        return child<QWidget>(group)->findChildren<CScriptArgumentEditor *>(QString(), Qt::FindDirectChildrenOnly);
    }
    static QString nameOf(const CScriptArgumentEditor *editor)
    {
        return editor->findChild<QLabel *>(QStringLiteral("name"))->text();
    }

    // Members are destroyed in reverse order, so the dialog goes first, then the stack with its
    // commands, then the project they both refer to. Keep the project first and the dialog last.
    CProject project{nullptr, true};
    CMagazine *magazine = nullptr;
    QVector<CPage *> pages;
    CPage *page = nullptr;
    CBlock *diorama = nullptr;
    CBlock *number = nullptr;
    QUndoStack stack;
    std::unique_ptr<CScriptsEditor> editor;
};

// The diorama's minimum scale set to a value below Qt's two decimals.
CScriptEntry minScaleRule(const Fixture &f, const QString &value)
{
    // A property rule keeps the property's name and its new value as two separate constants in
    // place of an action with arguments. The value is passed as text, so `loadAdjusts()` can check
    // that it is stored character for character.
    CScriptEntry entry(CScriptEntry::SetProperty);
    entry.setSource(side(f.diorama));
    entry.setEvent(CIntrospection::eventInfo(CIntrospection::objectSpec(f.diorama), QStringLiteral("eventChanged")));
    // The event comes from the block itself, but the property belongs to its delegate, so source
    // and target differ in their sub-object while sharing one id.
    entry.setTarget(side(f.diorama, CEnums::DelegateSubObject));
    entry.setPropertyName(CScriptArgument::createConstArg(QStringLiteral("minScale")));
    entry.setPropertyValue(CScriptArgument::createConstArg(value));
    return entry;
}

// Reads one value of a form for the table in `forms_data()`. "items", "tabs" and "class" are not
// Qt properties and are put together here; any other name goes to `QObject::property()`, which
// returns an invalid variant for an unknown name.
QVariant formValue(QObject *object, const QString &property)
{
    if (property == QLatin1String("items")) {
        auto *box = qobject_cast<QComboBox *>(object);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
    if (property == QLatin1String("tabs")) {
        auto *tabs = qobject_cast<QTabWidget *>(object);
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts.append(tabs->tabText(i));
        return texts;
    }
    // The meta-object reports the real class of the widget, so a table that was created as a plain
    // `QTableView` instead of `CTableView` would be noticed.
    if (property == QLatin1String("class"))
        return QString::fromLatin1(object->metaObject()->className());
    return object->property(property.toLatin1().constData());
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with `initTestCase()` once at the
// start and `cleanup()` after each test function and data row. A slot ending in `_data` supplies
// the rows for the slot it is named after. Each test builds its own `Fixture`, so no project or
// undo stack carries over.
class TestScriptsEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void forms_data();
    void forms();
    void construction();
    void selectingRules();
    void colours_data();
    void colours();
    void setPropertyRule();
    void argumentWidths();
    void loadAdjusts();
    void sameRowKeepsTab();
    void animationNone();
    void arithmetic();
    void conditionOperator();
    void kindProperty();
    void kindWithoutSource();
    void publicSlots();
    void copyAsCode();
    void sizes();
    void spinBoxSelectsOnFocus();
};

void TestScriptsEditor::initTestCase()
{
    // Registers the pointer type by name at run time, which Qt needs to carry it as an argument in
    // queued connections and signal spies.
    qRegisterMetaType<CBase *>();
    // The dialog's and the model's own debug lines stay out of the test log.
    QLoggingCategory::setFilterRules(QStringLiteral("editor.scripting.*.debug=false\ndefault.debug=false"));
}

void TestScriptsEditor::cleanup()
{
    // A failed check returns from the test at once, so the hook is removed here and not at the end
    // of the test. The hook in `copyAsCode()` refers to a local list and must not outlive that
    // function.
    CEditorHooks::setMessageBoxHook({});
}

void TestScriptsEditor::forms_data()
{
    // The first column chooses the form to build: false for the dialog, true for a single argument
    // editor. The two lambdas below fill it in, so a row states only the object, the property and
    // the expected value.
    QTest::addColumn<bool>("argumentEditor");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const auto dialog = [](const char *tag, const char *object, const char *property, const QVariant &value) {
        QTest::newRow(tag) << false << QString::fromLatin1(object) << QString::fromLatin1(property) << value;
    };
    const auto argument = [](const char *tag, const char *object, const char *property, const QVariant &value) {
        QTest::newRow(tag) << true << QString::fromLatin1(object) << QString::fromLatin1(property) << value;
    };
    dialog("dialog size", "CScriptsEditor", "size", QSize(800, 514));
    dialog("dialog minimum width", "CScriptsEditor", "minimumWidth", 800);
    dialog("dialog title", "CScriptsEditor", "windowTitle", "Actions");
    dialog("table class", "scriptTable", "class", "CTableView");
    dialog("table drag", "scriptTable", "dragEnabled", true);
    // Enum values are listed as int, because `forms()` converts the value it reads to int whenever
    // the expected one is an int.
    dialog("table drag and drop", "scriptTable", "dragDropMode", int(QAbstractItemView::DragDrop));
    dialog("table drop action", "scriptTable", "defaultDropAction", int(Qt::MoveAction));
    dialog("table selection", "scriptTable", "selectionMode", int(QAbstractItemView::SingleSelection));
    dialog("table rows", "scriptTable", "selectionBehavior", int(QAbstractItemView::SelectRows));
    dialog("table menu", "scriptTable", "contextMenuPolicy", int(Qt::CustomContextMenu));
    dialog("tabs", "dataWidget", "tabs",
          QStringList{"Arguments", "IF (condition)", "Animation", "Repeats"});
    dialog("tab bar selector", "dataWidget", "styleSheet",
          "QWidget#dataWidget {width: 60%}\nQTabBar1::tab {max-height:0px;max-width:0px;}\n\n");
    dialog("duration minimum", "dataAnimationDuration", "minimum", 0);
    dialog("duration maximum", "dataAnimationDuration", "maximum", 60000);
    dialog("duration step", "dataAnimationDuration", "singleStep", 100);
    dialog("duration suffix", "dataAnimationDuration", "suffix", " ms");
    // Qt shows this text in place of the number while the box stands at its minimum. A rule that
    // repeats without end stores 0 repeats, as in the second row of `colours_data()`.
    dialog("repeats special text", "dataRepeats", "specialValueText", "Infinity");
    dialog("interval suffix", "dataRepeatInterval", "suffix", " ms");
    dialog("info tool tip", "pushButtonInfo", "toolTip", "Documentation");
    dialog("info flat", "pushButtonInfo", "flat", true);
    dialog("add tool tip", "addScript", "toolTip", "Click to add a new action");
    dialog("show all", "showAll", "text", "Show all");
    dialog("action name", "dataActionName", "text", "Select action");
    dialog("action name indent", "dataActionName", "indent", 24);
    dialog("animation type tip", "dataAnimationType", "toolTip",
          "Specifies the easing curve used for the animation");
    dialog("frame minimum width", "frame", "minimumWidth", 250);

    argument("editor size", "CScriptArgumentEditor", "size", QSize(500, 292));
    argument("editor title", "CScriptArgumentEditor", "windowTitle", "Form");
    // The order matters to `conditionOperator()`, which selects by index: 1 has to be "equal to
    // (==)" and 0 has to be "None".
    argument("operators", "conditionOperator", "items",
             QStringList{"None", "equal to (==)", "not equal (!=)", "greater than (>)", "less than (<)",
                         "greater than or equal to (>=)", "less than or equal to (<=)", "contains (includes)",
                         "starts with (startsWith)", "ends with (endsWith)"});
    // The stored argument is the index into this list, so reordering it would change the meaning
    // of existing rules: 1 stands for "-" and 4 for "%".
    argument("arithmetic", "arithmeticComboBox", "items", QStringList{"+", "-", "*", "/", "%"});
    argument("object menu class", "propertyObject", "class", "CMenuBox");
    argument("object menu width", "propertyObject", "maximumWidth", 200);
    argument("property menu class", "propertyProperty", "class", "CMenuBox");
    argument("property menu width", "propertyProperty", "maximumWidth", 200);
    argument("label stack page", "labelStack", "currentIndex", 2);
    argument("data stack page", "dataStack", "currentIndex", 1);
    argument("name", "name", "text", "Name");
    argument("argument label", "nameLabel", "text", "Argument:");
    argument("operator label", "labelOperator", "text", "Comparison Operator");
    argument("code without wrapping", "codeEdit", "lineWrapMode", int(QPlainTextEdit::NoWrap));
}

void TestScriptsEditor::forms()
{
    QFETCH(bool, argumentEditor);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // The form as set up, before any load or show changes it.
    Fixture f;
    std::unique_ptr<QWidget> top;
    if (argumentEditor)
        top = std::make_unique<CScriptArgumentEditor>(nullptr);
    else
        top = std::make_unique<CScriptsEditor>(nullptr);
    // `findChild()` searches below the widget but never returns the widget itself, so rows about
    // the form as a whole are matched by its own object name first.
    QObject *found = top->objectName() == object ? top.get() : top->findChild<QObject *>(object);
    QVERIFY2(found, qPrintable(object));
    QVariant actual = formValue(found, property);
    // An enum property such as `dragDropMode` can come back as a variant of its enum type, which
    // would not compare equal to the plain int in the table.
    if (expected.userType() == QMetaType::Int)
        actual = actual.toInt();
    QCOMPARE(actual, expected);
}

void TestScriptsEditor::construction()
{
    Fixture f;
    CScriptsEditor &editor = f.start();
    CTableView *table = editor.table();
    // `QCOMPARE` needs the same type on both sides, hence the cast to the base class.
    QCOMPARE(table->model(), static_cast<QAbstractItemModel *>(editor.filterModel()));
    // Columns 1 to 5 stay visible. The hidden ones still carry data; the tests below read column 8
    // for the property title and the list of choices.
    for (int column = 0; column < CScriptsModel::ColumnCount; ++column)
        QCOMPARE(table->isColumnHidden(column), column == 0 || column >= 6);
    // Column 5 is left out because it is the last visible one and takes the remaining width
    // through the stretched last section.
    for (int column = 1; column <= 4; ++column)
        QCOMPARE(table->columnWidth(column), 110);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    // The dialog is not shown here, so `isVisible()` would be false for every child. `isHidden()`
    // tells whether the widget itself was hidden, which is what has to be checked; the other tests
    // use it for the same reason.
    QVERIFY(f.child<QWidget>("frameBottomBar")->isHidden());
    QVERIFY(f.child<QWidget>("dataCondition")->isHidden());
    QCOMPARE(f.child<QLabel>("dataConditionLabel")->text(), QString());
    QTabBar *bar = f.tabs()->tabBar();
    // With no rule selected, the condition, animation and repeats tabs are off and have the same
    // text colour as the first tab, which serves as the neutral colour throughout.
    for (int tab = 1; tab <= 3; ++tab) {
        QVERIFY(!f.tabs()->isTabEnabled(tab));
        QCOMPARE(bar->tabTextColor(tab), bar->tabTextColor(0));
    }
    QVERIFY(f.child<QWidget>("dataArguments")->isHidden());
    QVERIFY(f.child<QWidget>("dataArguments_2")->isHidden());
    QCOMPARE(editor.currentRow(), -1);

    auto *types = f.child<QComboBox>("dataAnimationType");
    const QStringList names = CIntrospection::easingTypeNames();
    const QVariantList values = CIntrospection::easingTypeValues();
    QCOMPARE(names.size(), 17);
    // Two entries precede the 17 easing types: "None" with -2 and "Default" with -1. Easing i is
    // therefore at box index i + 2, from 2 for the first to 18 for the last.
    QCOMPARE(types->count(), 19);
    QCOMPARE(types->itemText(0), QStringLiteral("None"));
    QCOMPARE(types->itemData(0).toInt(), -2);
    QCOMPARE(types->itemText(1), QStringLiteral("Default"));
    QCOMPARE(types->itemData(1).toInt(), -1);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(types->itemText(i + 2), names.at(i));
        QCOMPARE(types->itemData(i + 2), values.at(i));
    }
    // Every editor of the groups is a child of its group, three each.
    QCOMPARE(f.editors("dataArguments").size(), 3);
    QCOMPARE(f.editors("dataArguments_2").size(), 3);
}

// An action without own arguments hides the three argument editors; the condition editors name the
// operands and show the operator box.
void TestScriptsEditor::selectingRules()
{
    Fixture f;
    const CScriptEntry shrink =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    f.page->scriptAdaptor()->setEntries({shrink});
    f.start();
    QCOMPARE(f.select(shrink), f.rowOf(shrink));
    QVERIFY(f.editor->currentRow() >= 0);
    QCOMPARE(f.child<QLabel>("dataActionName")->text(), QStringLiteral("Minimize all"));
    for (CScriptArgumentEditor *editor : f.editors("dataArguments"))
        QVERIFY(editor->isHidden());
    const QList<CScriptArgumentEditor *> conditions = f.editors("dataArguments_2");
    for (CScriptArgumentEditor *editor : conditions)
        QVERIFY(!editor->isHidden());
    QCOMPARE(Fixture::nameOf(conditions.at(0)), QStringLiteral("Variable 1"));
    QCOMPARE(Fixture::nameOf(conditions.at(2)), QStringLiteral("Variable 2"));
    // The middle editor of the condition group shows the operator box instead of a name, while the
    // operand editors keep that box hidden.
    auto *operatorBox = conditions.at(1)->findChild<QComboBox *>(QStringLiteral("conditionOperator"));
    QVERIFY(!operatorBox->isHidden());
    QVERIFY(conditions.at(1)->findChild<QWidget *>(QStringLiteral("name"))->isHidden());
    QVERIFY(conditions.at(0)->findChild<QWidget *>(QStringLiteral("conditionOperator"))->isHidden());
    QCOMPARE(operatorBox->currentText(), QStringLiteral("None"));
    QVERIFY(f.tabs()->isTabEnabled(1));
    QVERIFY(f.tabs()->isTabEnabled(3));
    // This action is not animated, so its animation tab stays off. The rule in `colours()` reports
    // `isAnimated()` and gets the tab enabled.
    QVERIFY(!f.tabs()->isTabEnabled(2));
    QCOMPARE(f.stack.count(), 0);
}

void TestScriptsEditor::colours_data()
{
    QTest::addColumn<uint>("repeats");
    QTest::addColumn<int>("animationType");
    QTest::addColumn<bool>("repeatsGreen");
    QTest::addColumn<bool>("animationGreen");
    QTest::addColumn<bool>("durationEnabled");
    QTest::addColumn<QString>("typeText");

    // Green marks a setting that differs from the default of one run and easing -1. Both 0 and 2
    // repeats count as different, and so does "None" (-2), although it leaves the duration
    // disabled. The u suffix is needed because Qt Test requires the streamed type to match the
    // uint column exactly.
    QTest::newRow("once, default easing") << 1u << -1 << false << false << false << "Default";
    QTest::newRow("endless, third easing") << 0u << CIntrospection::easingTypeValues().at(2).toInt() << true
                                           << true << true << CIntrospection::easingTypeNames().at(2);
    QTest::newRow("twice, no animation type") << 2u << -2 << true << true << false << "None";
}

void TestScriptsEditor::colours()
{
    QFETCH(uint, repeats);
    QFETCH(int, animationType);
    QFETCH(bool, repeatsGreen);
    QFETCH(bool, animationGreen);
    QFETCH(bool, durationEnabled);
    QFETCH(QString, typeText);

    Fixture f;
    CScriptEntry move = connection(f.magazine, opened, f.diorama, QStringLiteral("actionSetPosition"));
    QVERIFY(move.isAnimated());
    move.setRepeats(repeats);
    move.setAnimationType(animationType);
    move.setAnimationDuration(300);
    // The first two arguments are numbers; the rest, including the condition triple, stay empty so
    // that selecting the rule has nothing to adjust.
    for (int i = 0; i < move.argsCount(); ++i)
        move.setArgument(i, CScriptArgument::createConstArg(i < 2 ? QVariant(0.5) : QVariant(QString())));
    f.magazine->scriptAdaptor()->setEntries({move});
    f.start();
    f.select(move);
    QTabBar *bar = f.tabs()->tabBar();
    const QColor normal = bar->tabTextColor(0);
    QCOMPARE(bar->tabTextColor(3), repeatsGreen ? QColor(Qt::green) : normal);
    QCOMPARE(bar->tabTextColor(2), animationGreen ? QColor(Qt::green) : normal);
    QVERIFY(f.tabs()->isTabEnabled(2));
    auto *duration = f.child<QSpinBox>("dataAnimationDuration");
    QCOMPARE(duration->isEnabled(), durationEnabled);
    // The rule stores 300 in every row, but the box shows 0 when it is disabled. The empty stack
    // at the end proves that this 0 is display only and is not written back.
    QCOMPARE(duration->value(), durationEnabled ? 300 : 0);
    QCOMPARE(f.child<QComboBox>("dataAnimationType")->currentText(), typeText);
    QCOMPARE(f.child<QSpinBox>("dataRepeats")->value(), int(repeats));
    QCOMPARE(f.stack.count(), 0);
}

// A property assignment: no condition, the property-name editor hidden, the value editor named after
// the property.
void TestScriptsEditor::setPropertyRule()
{
    Fixture f;
    const CScriptEntry rule = minScaleRule(f, QStringLiteral("0.5"));
    f.diorama->scriptAdaptor()->setEntries({rule});
    f.start();
    const int row = f.select(rule);
    QVERIFY(!f.tabs()->isTabEnabled(1));
    QCOMPARE(f.tabs()->tabBar()->tabTextColor(1), f.tabs()->tabBar()->tabTextColor(0));
    const QList<CScriptArgumentEditor *> editors = f.editors("dataArguments");
    QVERIFY(editors.at(0)->isHidden());
    QVERIFY(!editors.at(1)->isHidden());
    QVERIFY(editors.at(2)->isHidden());
    // The expected name is taken from hidden column 8 of the model instead of being spelled out,
    // so the check follows the catalogue's title for the property. The check for an empty title
    // keeps two empty strings from passing as a match.
    const QString propertyTitle = f.editor->model()->index(row, 8).data().toString();
    QVERIFY(!propertyTitle.isEmpty());
    QCOMPARE(Fixture::nameOf(editors.at(1)), propertyTitle);
    QVERIFY(editors.at(1)->findChild<QDoubleSpinBox *>());
}

void TestScriptsEditor::argumentWidths()
{
    Fixture f;
    // Three own arguments and the condition triple.
    const CScriptEntry section = connection(f.magazine, opened, f.magazine, QStringLiteral("actionSaveToFile"));
    QCOMPARE(section.argsCount(), 6);
    const CScriptEntry shrink =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    f.magazine->scriptAdaptor()->setEntries({section});
    f.page->scriptAdaptor()->setEntries({shrink});
    f.start();
    // The widths depend on the laid-out size of "frame_2", so this test needs a window that is
    // really on screen before it measures.
    f.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
    const int frameWidth = f.child<QWidget>("frame_2")->width();
    // Each of the three editors gets a third of the room divided by 1.75, less 15 pixels, with the
    // fraction dropped. A frame 1200 wide gives 685.7, then 228.5, and finally 213.
    const int expected = int(frameWidth / 1.75 / 3 - 15);
    f.select(section);
    for (CScriptArgumentEditor *editor : f.editors("dataArguments")) {
        QVERIFY(!editor->isHidden());
        QCOMPARE(editor->minimumWidth(), expected);
    }
    // Three arguments leave the widths alone.
    for (CScriptArgumentEditor *editor : f.editors("dataArguments"))
        editor->setMinimumWidth(7);
    // The 7 set above is a marker. If selecting a rule that has only the condition triple
    // recalculated the widths, the marker would be overwritten.
    f.select(shrink);
    for (CScriptArgumentEditor *editor : f.editors("dataArguments"))
        QCOMPARE(editor->minimumWidth(), 7);
}

// Loading writes back what the widgets had to adjust, and nothing else: a page id not among the pages
// becomes the first page; a small floating-point constant is not rounded away.
void TestScriptsEditor::loadAdjusts()
{
    Fixture f;
    CScriptEntry goTo = connection(f.magazine, opened, f.magazine, QStringLiteral("actionShowObjectById"));
    goTo.setArgument(0, CScriptArgument::createConstArg(9999));
    const CScriptEntry scale = minScaleRule(f, QStringLiteral("0.0005"));
    f.magazine->scriptAdaptor()->setEntries({goTo});
    f.diorama->scriptAdaptor()->setEntries({scale});
    f.start();

    // This rule is selected first because the stack's count is cumulative: it has to be still 0
    // after the small constant and exactly 1 after the page id is replaced.
    f.select(scale);
    auto *box = f.editors("dataArguments").at(1)->findChild<QDoubleSpinBox *>();
    QVERIFY(box);
    // With two decimals the box would turn 0.0005 into 0.00. That change would then be stored in
    // the rule, so the box has to offer enough decimals and a minimum that is small but above
    // zero.
    QCOMPARE(box->value(), 0.0005);
    QVERIFY(box->minimum() > 0);
    QCOMPARE(f.current().propertyValue().toString(), QStringLiteral("Const|0.0005"));
    QCOMPARE(f.stack.count(), 0);

    const int row = f.select(goTo);
    const QVariantList choices = f.editor->model()->index(row, 8).data(CScriptsModel::DataListRole).toList();
    QVERIFY(!choices.isEmpty());
    // Selecting the rule is itself the edit here: the box cannot show 9999, falls back to its
    // first choice and stores it with a single command.
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.current().argument(0).toString(), choices.first().toString());
    auto *choiceBox = f.editors("dataArguments").at(0)->findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    Q_UNUSED(choiceBox)
    f.stack.undo();
    // Reads the project's adaptor and not the dialog's model, which shows that undoing the
    // adjustment brings the original id back in the project itself.
    QCOMPARE(f.magazine->scriptAdaptor()->entries().first().argument(0).getConstValue().toInt(), 9999);
}

void TestScriptsEditor::sameRowKeepsTab()
{
    Fixture f;
    const CScriptEntry first =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    CScriptEntry second = first;
    // The delay is the only difference between the two rules; without it `rowOf()` would find the
    // first one for both.
    second.setDelay(500);
    f.page->scriptAdaptor()->setEntries({first, second});
    f.start();
    f.select(first);
    f.tabs()->setCurrentIndex(3);
    // Another cell of the same row: the current index changes, but the selected rule does not.
    const QModelIndex other = f.editor->currentIndex().sibling(f.editor->currentIndex().row(), 3);
    // The slot is called by name through the meta-object. The call returns false if no slot fits,
    // so the check also catches a changed name or signature.
    QVERIFY(QMetaObject::invokeMethod(f.editor.get(), "setActiveIndex", Q_ARG(QModelIndex, other)));
    QCOMPARE(f.editor->currentIndex(), other);
    QCOMPARE(f.tabs()->currentIndex(), 3);
    // Moving to a different rule, in contrast, brings the first tab back.
    f.select(second);
    QCOMPARE(f.tabs()->currentIndex(), 0);
}

// "None" disables the duration at once and stores -2; "Default" stores -1.
void TestScriptsEditor::animationNone()
{
    Fixture f;
    CScriptEntry move = connection(f.magazine, opened, f.diorama, QStringLiteral("actionSetPosition"));
    // A real easing type is the starting point, so that the duration is enabled and its switching
    // off can be observed.
    move.setAnimationType(2);
    move.setAnimationDuration(300);
    for (int i = 0; i < move.argsCount(); ++i)
        move.setArgument(i, CScriptArgument::createConstArg(i < 2 ? QVariant(0.5) : QVariant(QString())));
    f.magazine->scriptAdaptor()->setEntries({move});
    f.start();
    f.select(move);
    auto *duration = f.child<QSpinBox>("dataAnimationDuration");
    QVERIFY(duration->isEnabled());
    auto *types = f.child<QComboBox>("dataAnimationType");
    types->setCurrentIndex(0);
    QCOMPARE(duration->value(), 0);
    QVERIFY(!duration->isEnabled());
    // The type and the duration box both change, yet only one command may result, so that one undo
    // takes back the whole choice.
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.current().animationType(), -2);
    types->setCurrentIndex(1);
    QCOMPARE(f.current().animationType(), -1);
    QVERIFY(!duration->isEnabled());
}

void TestScriptsEditor::arithmetic()
{
    Fixture f;
    // The action belongs to the variable's delegate, so the sub-object is needed for the lookup to
    // find it.
    CScriptEntry rule =
        connection(f.magazine, opened, f.number, QStringLiteral("actionArithmetic"), CEnums::DelegateSubObject);
    QCOMPARE(rule.argsCount(), 6);
    // Argument 1 is the operation. Its constant 1 is an index into the box, so "-" is expected to
    // be shown; all other arguments are empty.
    for (int i = 0; i < rule.argsCount(); ++i)
        rule.setArgument(i, CScriptArgument::createConstArg(i == 1 ? QVariant(1) : QVariant(QString())));
    f.magazine->scriptAdaptor()->setEntries({rule});
    f.start();
    f.select(rule);
    CScriptArgumentEditor *operation = f.editors("dataArguments").at(1);
    auto *stack = operation->findChild<QStackedWidget *>(QStringLiteral("dataStack"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("dataStackArithmetic"));
    auto *box = operation->findChild<QComboBox *>(QStringLiteral("arithmeticComboBox"));
    QCOMPARE(box->currentText(), QStringLiteral("-"));
    // The other arguments keep their value widgets.
    QCOMPARE(f.editors("dataArguments").at(0)->findChild<QStackedWidget *>(QStringLiteral("dataStack"))
                 ->currentWidget()->objectName(),
             QStringLiteral("dataStackConstPage"));
    // Choosing "%" at index 4 stores "4", the index and not the sign. The condition operator works
    // differently and stores its text.
    box->setCurrentIndex(4);
    QCOMPARE(f.current().argument(1).getConstValue().toString(), QStringLiteral("4"));
    QCOMPARE(f.stack.count(), 1);
}

void TestScriptsEditor::conditionOperator()
{
    Fixture f;
    const CScriptEntry shrink =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    f.page->scriptAdaptor()->setEntries({shrink});
    f.start();
    f.select(shrink);
    auto *box = f.editors("dataArguments_2").at(1)->findChild<QComboBox *>(QStringLiteral("conditionOperator"));
    // The condition triple closes the argument list: left operand at count - 3, operator at count
    // - 2, right operand at count - 1. With six arguments the operator is number 4.
    const int ifop = f.current().argsCount() - 2;
    box->setCurrentIndex(1);
    QCOMPARE(f.current().argument(ifop).getConstValue().toString(), QStringLiteral("equal to (==)"));
    QCOMPARE(f.tabs()->tabBar()->tabTextColor(1), QColor(Qt::green));
    // "None" is stored as an empty string and not as its caption, which also returns the tab to
    // the neutral colour. Setting and clearing the operator are two separate undo steps.
    box->setCurrentIndex(0);
    QCOMPARE(f.current().argument(ifop).getConstValue().toString(), QString());
    QCOMPARE(f.tabs()->tabBar()->tabTextColor(1), f.tabs()->tabBar()->tabTextColor(0));
    QCOMPARE(f.stack.count(), 2);
}

// Choosing the kind Property stores the source's first property in one undo step.
void TestScriptsEditor::kindProperty()
{
    Fixture f;
    CScriptEntry goTo = connection(f.page, QStringLiteral("eventEntered"), f.magazine,
                                   QStringLiteral("actionShowObjectByNum"));
    goTo.setArgument(0, CScriptArgument::createConstArg(1));
    f.page->scriptAdaptor()->setEntries({goTo});
    f.start();
    f.select(goTo);
    QCOMPARE(f.stack.count(), 0);
    auto *kinds = f.editors("dataArguments").at(0)->findChild<QComboBox *>(QStringLiteral("type"));
    QCOMPARE(kinds->currentData().toInt(), int(CScriptArgument::Const));
    // The entry is found by its stored enum value, so the test does not depend on the order of the
    // kinds in the box.
    kinds->setCurrentIndex(kinds->findData(int(CScriptArgument::Property)));
    QCOMPARE(f.stack.count(), 1);
    const CIntrospectionProperty first = CIntrospection::baseProperties(f.page).first();
    // A property argument is written as kind, object id, sub-object and property name, joined by
    // bars. The expected name comes from the first entry of the page's property list.
    QCOMPARE(f.current().argument(0).toString(), QStringLiteral("Property|%1|%2|%3")
                                                     .arg(f.page->id())
                                                     .arg(int(first.spec.subObject()))
                                                     .arg(first.name));
}

void TestScriptsEditor::kindWithoutSource()
{
    Fixture f;
    CScriptEntry goTo = connection(f.page, QStringLiteral("eventEntered"), f.magazine,
                                   QStringLiteral("actionShowObjectByNum"));
    goTo.setArgument(0, CScriptArgument::createConstArg(1));
    // The rule's source gets an id that no object in the project has. The rule is therefore kept
    // in the magazine's adaptor, and it still has to be listed and selectable.
    CScriptObject gone = goTo.source();
    gone.setId(9999);
    goTo.setSource(gone);
    f.magazine->scriptAdaptor()->setEntries({goTo});
    f.start();
    QVERIFY(f.rowOf(goTo) >= 0);
    f.select(goTo);
    auto *kinds = f.editors("dataArguments").at(0)->findChild<QComboBox *>(QStringLiteral("type"));
    // The expected warnings are announced before the action that causes them. Qt Test fails the
    // test if an announced message does not appear, so these lines also check that both warnings
    // are given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not resolve a base for id 9999")));
    QTest::ignoreMessage(QtWarningMsg, "onArgumentTypeIndexChanged(): Invalid default argument.");
    kinds->setCurrentIndex(kinds->findData(int(CScriptArgument::Property)));
    // Without a source there is no first property to offer, so the choice is dropped: no command
    // is issued and the rule keeps its constant.
    QCOMPARE(f.stack.count(), 0);
    QCOMPARE(f.current().argument(0).type(), CScriptArgument::Const);
}

void TestScriptsEditor::publicSlots()
{
    Fixture f;
    const CScriptEntry shrink =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    CScriptEntry other = shrink;
    other.setDelay(700);
    f.page->scriptAdaptor()->setEntries({shrink, other});
    CScriptsEditor &editor = f.start();

    QSignalSpy bases(&editor, &CScriptsEditor::baseChanged);
    editor.setBase(f.page);
    // `start()` has already set the page, so setting it again must not announce a change; only the
    // diorama, a different base, does.
    QCOMPARE(bases.count(), 0);
    editor.setBase(f.diorama);
    QCOMPARE(bases.count(), 1);
    editor.setBase(f.page);

    // Without a selected rule nothing is duplicated.
    editor.duplicateScript();
    QCOMPARE(f.stack.count(), 0);

    QSignalSpy help(&editor, &CScriptsEditor::showHelp);
    f.child<QPushButton>("pushButtonInfo")->click();
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.first().first().toString(),
             CContentController::docsDomain() + QStringLiteral("/reference/actions_editor.html"));

    // Turning "Show all" on and off keeps the selected rule selected.
    const int row = f.select(other);
    editor.on_showAll_toggled(false);
    editor.on_showAll_toggled(true);
    QCOMPARE(editor.currentRow(), row);
    const QModelIndexList selected = editor.table()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(editor.filterModel()->mapToSource(selected.first()).row(), row);

    editor.duplicateScript();
    QCOMPARE(f.stack.count(), 1);
    QCOMPARE(f.page->scriptAdaptor()->entries().size(), 3);
}

void TestScriptsEditor::copyAsCode()
{
    Fixture f;
    const CScriptEntry shrink =
        connection(f.page, QStringLiteral("eventEntered"), f.page, QStringLiteral("actionShrinkAll"));
    f.page->scriptAdaptor()->setEntries({shrink});
    f.start();
    QStringList boxes;
    // The hook answers in place of the message box, so the test does not stop at a modal dialog.
    // Title and text are joined into one string, which lets the final comparison also check that
    // exactly one box appeared.
    CEditorHooks::setMessageBoxHook([&boxes](QMessageBox &box) {
        boxes.append(box.windowTitle() + QLatin1Char(':') + box.text());
        return int(QMessageBox::Ok);
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // Nothing selected: no code, neither the clipboard nor a box.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid model")));
    f.editor->copyScriptToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(boxes.isEmpty());

    const int row = f.select(shrink);
    // The expected text comes from the generator itself, so this test covers how the code reaches
    // the clipboard and the box, not what the code says.
    const QString code = CScriptsGenerator::generateConnection(f.editor->model()->index(row, 1));
    QVERIFY(!code.isEmpty());
    f.editor->copyScriptToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
    QCOMPARE(boxes, QStringList{QStringLiteral("Generated script:") + code});
}

// The table's size is announced and the two halves get their shares of the room.
void TestScriptsEditor::sizes()
{
    Fixture f;
    CScriptsEditor &editor = f.start();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy sizes(&editor, &CScriptsEditor::tableSize);
    editor.resize(1500, 600);
    // The new size may reach the table only after further events, so the check runs the event loop
    // until the signal arrives. Several sizes can be announced on the way, and only the last has
    // to match the table.
    QTRY_VERIFY(!sizes.isEmpty());
    QCOMPARE(sizes.last().first().toSize(), editor.table()->size());
    // The shares are taken from the frame's width less 20 pixels, with fractions dropped. A width
    // of 1496 leaves 1476, which gives 442 for "frame" and 885 for "dataWidget".
    const double room = f.child<QWidget>("frame_2")->width() - 20;
    QCOMPARE(f.child<QWidget>("frame")->minimumWidth(), int(room * 0.3));
    QCOMPARE(f.child<QWidget>("dataWidget")->minimumWidth(), int(room * 0.6));
}

// A number argument's box selects its whole text shortly after it gets the focus.
void TestScriptsEditor::spinBoxSelectsOnFocus()
{
    Fixture f;
    CScriptEntry goTo = connection(f.page, QStringLiteral("eventEntered"), f.magazine,
                                   QStringLiteral("actionShowObjectByNum"));
    goTo.setArgument(0, CScriptArgument::createConstArg(42));
    f.page->scriptAdaptor()->setEntries({goTo});
    f.start();
    f.select(goTo);
    auto *box = f.editors("dataArguments").at(0)->findChild<QSpinBox *>();
    QVERIFY(box);
    QCOMPARE(box->value(), 42);
    auto *text = box->findChild<QLineEdit *>();
    // Clears any selection left from loading the value, so that the selected text found below can
    // only come from the focus event.
    text->deselect();
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    // The event is sent straight to the box, because a dialog that is not shown cannot receive
    // real focus. The selection follows with a delay, so the check after it keeps trying instead
    // of comparing once.
    QApplication::sendEvent(box, &focus);
    QTRY_COMPARE(text->selectedText(), QStringLiteral("42"));
}

KESTROVA_WIDGETS_TEST_MAIN(TestScriptsEditor)
#include "tst_scripts_editor.moc"
