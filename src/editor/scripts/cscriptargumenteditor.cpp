/*
 * Loads one cell of the scripts model into widgets and turns widget changes into writes to that
 * cell. setIndex leads a load: updateArgument names the argument, shows the pages for its kind,
 * fills them and leaves in m_valueWidget the widget, if there is one, whose value setIndex then
 * writes back. Slots that store a change fetch the entry from the model again and write through
 * setData; they do not reload the editor, which takes another setIndex. Loads must not come back
 * as edits, so the slots test a change marker, and the two operator boxes, whose slots make no
 * such test, are loaded with their signals blocked.
 */
#include "cscriptargumenteditor.h"
#include "ui_cscriptargumenteditor.h"

#include "tree/cbase.h"
#include "ccoloredbutton.h"
#include "ceditorutils.h"
#include "cintrospection.h"
#include "tree/cproject.h"
#include "cscriptsmodel.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <cmath>
#include <cstring>

Q_LOGGING_CATEGORY(lcArgumentEditor, "editor.scripting.argumentEditor")

QStringList CScriptArgumentEditor::m_argumentTypeNames;
// Zero means not measured yet; the first showEvent of any editor fills it in for all of them.
int CScriptArgumentEditor::m_argumentTypeMaxWidth = 0;

namespace {

// Compared with the names the model delivers, so both strings have to match them exactly.
const QString arithmeticAction = QStringLiteral("actionArithmetic");
const QString operatorArgument = QStringLiteral("_ifop");

// Digits after the point of the shortest text that reads back as the number; none for non-numbers.
int decimalsOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // The 'f' format never gives an exponent, so the digits can be counted: 0.125 gives "0.125"
    // and 5 - 1 - 1 = 3, while 5 gives "5", which has no point and counts as 0.
    const QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    const int point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : text.size() - point - 1;
}

// Enough decimals that neither the stored value nor the bounds are rounded on load, at least Qt's two.
int neededDecimals(const QVariant &value, const QModelIndex &cell)
{
    const int wanted = qMax(decimalsOf(value), qMax(decimalsOf(cell.data(ItemModelExtensions::MinimumRole)),
                                                    decimalsOf(cell.data(ItemModelExtensions::MaximumRole))));
    // A value of 0.125 with bounds 0 and 1 gives 3 decimals, a value of 5 gives 2. Beyond 15 the
    // spin box rounds after all.
    return qBound(2, wanted, 15);
}

// Whether the widget carries a number in "uiValueFactor" and the value is a number too; both are given.
bool scaledNumber(const QObject *widget, const QVariant &value, double *factor, double *number)
{
    const QVariant factorValue = widget->property(CEditorUtils::uiValueFactor());
    bool factorOk = false;
    bool valueOk = false;
    *factor = factorValue.toDouble(&factorOk);
    *number = value.toDouble(&valueOk);
    // Both outputs are written even when the answer is false, so callers use them only after a
    // true result.
    return factorValue.isValid() && factorOk && valueOk;
}

// The entry of a property menu holding the catalogue record of the same property (name and object kind).
int propertyItem(const QComboBox *box, const CIntrospectionProperty &record)
{
    // A record without a name matches nothing; the -1 leaves the property menu with no current
    // item.
    if (record.name.isEmpty())
        return -1;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        // Menu entries that carry no property record can never be the answer and are passed over.
        if (!data.canConvert<CIntrospectionProperty>())
            continue;
        const CIntrospectionProperty item = data.value<CIntrospectionProperty>();
        // The name alone is not enough, since entries of different object kinds may share it.
        if (item.name == record.name && item.spec.toString() == record.spec.toString())
            return i;
    }
    return -1;
}

} // namespace

CScriptArgumentEditor::CScriptArgumentEditor(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CScriptArgumentEditor)
{
    // setupUi also connects on_arithmeticComboBox_currentIndexChanged by its name, so renaming the
    // slot or the combo box cuts that connection without a compile error. The connections below
    // come after it, so filling the form does not reach their slots.
    ui->setupUi(this);
    connect(ui->type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CScriptArgumentEditor::onArgumentTypeIndexChanged);
    connect(ui->conditionOperator, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CScriptArgumentEditor::onConditionOperatorIndexChanged);
    connect(ui->propertyObject, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CScriptArgumentEditor::onPropertyBaseChanged);
    connect(ui->propertyProperty, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CScriptArgumentEditor::onPropertyNameChanged);
    // The code box belongs to the form and is connected here once; the widgets made by
    // ensureWidget are connected there, to the same slot.
    connect(ui->codeEdit, &QPlainTextEdit::textChanged, this, &CScriptArgumentEditor::onArgumentDataUiChanged);
    if (m_argumentTypeNames.isEmpty())
        m_argumentTypeNames = CIntrospection::argumentTypeNames();
}

CScriptArgumentEditor::~CScriptArgumentEditor()
{
    delete ui;
}

void CScriptArgumentEditor::setModel(CScriptsModel *model)
{
    // The model is not owned and has to outlive the use of this editor.
    m_model = model;
}

int CScriptArgumentEditor::position() const
{
    // Negative for the columns before the arguments; setIndex refuses those, so the load steps can
    // count on a valid position. With the first argument in column 8, column 9 gives 1.
    return m_index.column() - CScriptsModel::FirstArgumentColumn;
}

const CScriptEntry *CScriptArgumentEditor::currentEntry() const
{
    // Null without a model, without a bound cell or when the model has no entry for the row. The
    // callers fetch it anew each time and do not touch it after a write, as the write may change
    // what it points to.
    return m_model && m_index.isValid() ? m_model->entryAt(m_index.row()) : nullptr;
}

void CScriptArgumentEditor::setIndex(const QModelIndex &index)
{
    // A plain QModelIndex does not follow inserted, removed or moved rows, so the cell has to be
    // bound again after such a change.
    m_index = index;
    const CScriptEntry *entry = currentEntry();
    const int p = position();
    const int n = entry ? entry->argsCount() : 0;
    const bool setProperty = entry && entry->type() == CScriptEntry::SetProperty;
    // The last three arguments of an action belong to the condition editors. With five arguments
    // an ordinary editor takes positions 0 and 1 and hides for 2 to 4; an assignment has no such
    // tail, so all its arguments count.
    const int editable = setProperty || m_conditionEditor ? n : n - 3;
    if (!entry || p < 0 || p >= editable) {
        hide();
        return;
    }
    // Shown before the load, because the steps below show and hide single parts and an
    // assignment's first argument hides the editor again at the end.
    show();
    updateArgument();
    // Writes what the widget holds after the load, so a value it clamped, rounded or replaced does
    // not stay different in the model. Property menus and failed loads leave m_valueWidget null
    // and write nothing.
    if (m_valueWidget)
        applyArgumentDataFromUi(m_valueWidget);
    // The property name of an assignment is chosen in the table's action cell, not here.
    if (setProperty && index.column() == CScriptsModel::FirstArgumentColumn)
        hide();
}

// Puts the argument's raw name into the name field, where showConditionParts later looks for the
// condition names. False ends the load before a value widget is chosen, so nothing is written
// back.
bool CScriptArgumentEditor::setupArgumentName()
{
    const CScriptEntry *entry = currentEntry();
    if (!entry)
        return false;
    const int column = m_index.column();
    if (entry->type() == CScriptEntry::SetProperty) {
        if (column == CScriptsModel::FirstArgumentColumn) {
            ui->name->setText(tr("Property name"));
            return true;
        }
        if (column == CScriptsModel::FirstArgumentColumn + 1) {
            // The value of an assignment is captioned with the property it sets, read from the
            // neighbouring cell.
            ui->name->setText(m_index.sibling(m_index.row(), CScriptsModel::FirstArgumentColumn).data().toString());
            return true;
        }
        qCWarning(lcArgumentEditor) << "setupArgumentName():"
                                    << "Invalid call. SetProperty must have only two arguments.";
        return false;
    }
    ui->nameLabel->setText(tr("Argument:"));
    const CScriptMethod action = m_model->actionInfo(entry->target(), entry->action().name());
    // An empty name marks an action that the model does not know for this target; the invalid
    // pages replace whatever the previous cell showed.
    if (action.name().isEmpty()) {
        qCWarning(lcArgumentEditor) << "setupArgumentName(): Could not find action descriptor for type and name:"
                                    << int(entry->target().type()) << entry->action().name();
        ui->dataStack->setCurrentWidget(ui->dataStackInvalidPage);
        ui->labelStack->setCurrentWidget(ui->labelStackInvalidPage);
        ui->name->clear();
        return false;
    }
    const QStringList texts = action.argumentTexts();
    // The description may list fewer texts than the entry has arguments, so the position is
    // checked before at() is used.
    if (position() >= texts.size()) {
        qCWarning(lcArgumentEditor) << "setupArgumentName():"
                                    << "Invalid ActionDescriptor" << entry->action().name();
        return false;
    }
    ui->name->setText(texts.at(position()));
    return true;
}

// Builds a copy that is fit to display, with a constant in place of a missing argument. The
// model's entry is untouched; a replacement reaches it only through a later write.
CScriptEntry CScriptArgumentEditor::getFixedEntry(const CScriptEntry &entry) const
{
    CScriptEntry copy = entry;
    if (copy.type() == CScriptEntry::SetProperty) {
        // The property name of an assignment has to be a constant, so any other kind is replaced
        // by the model's default.
        if (copy.argument(0).type() != CScriptArgument::Const)
            copy.setArgument(0, m_model->createDefaultArgument(copy, 0, CScriptArgument::Const));
        if (copy.argument(1).type() == CScriptArgument::Invalid)
            copy.setArgument(1, m_model->createDefaultArgument(copy, 1, CScriptArgument::Const));
    }
    const int p = position();
    if (entry.argument(p).type() == CScriptArgument::Invalid) {
        copy.setArgument(p, CScriptArgument::createConstArg(QVariant()));
        qCDebug(lcArgumentEditor) << "getFixedEntry():" << "Invalid argument type forced to Const.";
    } else {
        qCDebug(lcArgumentEditor) << "getFixedEntry():" << "Argument type:" << entry.argument(p).type();
    }
    return copy;
}

void CScriptArgumentEditor::updateArgument()
{
    // Cleared first, so that signals from the previous widget are ignored during the load and an
    // early return leaves setIndex nothing to write back.
    m_valueWidget = nullptr;
    if (!setupArgumentName())
        return;
    const CScriptEntry *entry = currentEntry();
    // The kind comes from the repaired copy, so a missing argument is edited as a constant. The
    // values themselves are read from the cell further on.
    const CScriptEntry display = getFixedEntry(*entry);
    const int p = position();
    const CScriptArgument argument = display.argument(p);
    const int kind = argument.type();
    updateKindBox(*entry, kind);
    showKindPages(kind);
    // Ends here without a value widget, since this argument is not edited in this panel.
    if (entry->type() == CScriptEntry::SetProperty && p == 0) {
        if (kind != CScriptArgument::Const)
            qCWarning(lcArgumentEditor) << "updateArgument(): the first argument of SetProperty entry is not Const!";
        return;
    }
    switch (kind) {
    case CScriptArgument::Property:
        if (!loadProperty(argument))
            return;
        break;
    case CScriptArgument::JsCode:
        m_valueWidget = ui->codeEdit;
        CEditorUtils::setWidgetValue(ui->codeEdit, m_index.data(Qt::EditRole).toString());
        break;
    case CScriptArgument::Event:
    case CScriptArgument::Const:
        if (!loadValue(display, kind))
            return;
        break;
    default:
        break;
    }
    // The operator of an arithmetic action is a constant holding an item's index as text: "2"
    // selects item 2, and text that is no number selects item 0. The page replaces the constant
    // page chosen above, so this has to follow showKindPages.
    if (entry->action().name() == arithmeticAction && p == 1 && kind == CScriptArgument::Const) {
        ui->dataStack->setCurrentWidget(ui->dataStackArithmetic);
        // The slot of this box writes on every index change without asking who made it, so the
        // load has to be silent.
        const QSignalBlocker blocker(ui->arithmeticComboBox);
        bool ok = false;
        const int index = m_index.data(Qt::EditRole).toString().toInt(&ok);
        ui->arithmeticComboBox->setCurrentIndex(ok ? index : 0);
    }
    showConditionParts();
}

void CScriptArgumentEditor::updateKindBox(const CScriptEntry &entry, int kind)
{
    // Inserting, removing and selecting items all change the current index. Without the marker
    // onArgumentTypeIndexChanged would take that for a user's choice and overwrite the stored
    // argument with a default one.
    const CEditorUtils::ChangeHelper marker(ui->type, CEditorUtils::ProgrammaticalChange);
    int insertAt = 0;
    const auto offer = [this, &insertAt](int value) {
        // The kinds already in the box stay, so repeated loads add no duplicates. Kinds are looked
        // up by their data, never by their row, because the Event entry comes and goes.
        if (ui->type->findData(value) < 0)
            ui->type->insertItem(insertAt++, m_argumentTypeNames.value(value), value);
    };
    offer(CScriptArgument::Const);
    offer(CScriptArgument::Property);
    // An event without arguments has nothing to offer as a value, so that kind is taken out of the
    // menu.
    if (entry.event().argumentTypes().isEmpty()) {
        const int event = ui->type->findData(int(CScriptArgument::Event));
        if (event >= 0)
            ui->type->removeItem(event);
    } else {
        offer(CScriptArgument::Event);
    }
    offer(CScriptArgument::JsCode);
    ui->type->setCurrentIndex(ui->type->findData(kind));
    ui->typeLabel->show();
    ui->type->show();
}

void CScriptArgumentEditor::showKindPages(int kind)
{
    switch (kind) {
    // Constants and event arguments share a page; ensureWidget tells their widgets apart by the
    // kind it stores on them.
    case CScriptArgument::Event:
    case CScriptArgument::Const:
        ui->labelStack->setCurrentWidget(ui->labelStackConstPage);
        ui->dataStack->setCurrentWidget(ui->dataStackConstPage);
        break;
    case CScriptArgument::Property:
        ui->labelStack->setCurrentWidget(ui->labelStackPropertyPage);
        ui->dataStack->setCurrentWidget(ui->dataStackPropertyPage);
        break;
    case CScriptArgument::JsCode:
        ui->labelStack->setCurrentWidget(ui->labelStackCodePage);
        ui->dataStack->setCurrentWidget(ui->dataStackCodePage);
        break;
    default:
        ui->labelStack->setCurrentWidget(ui->labelStackInvalidPage);
        ui->dataStack->setCurrentWidget(ui->dataStackInvalidPage);
        break;
    }
}

bool CScriptArgumentEditor::loadProperty(const CScriptArgument &argument)
{
    const int revision = m_model->objectTreeRevision();
    qCDebug(lcArgumentEditor) << "updateArgument(): Data key for property base:" << revision;
    // The object menu remembers the tree revision it was filled from and is rebuilt only when the
    // model reports another one. A fresh box has no key and is always filled.
    const QVariant key = ui->propertyObject->property(CEditorUtils::uiDataKey());
    if (!key.isValid() || key.toInt() != revision) {
        const CEditorUtils::ChangeHelper marker(ui->propertyObject, CEditorUtils::ProgrammaticalChange);
        ui->propertyObject->setTreeData(QVariant::fromValue(m_model->objectTree()));
        ui->propertyObject->setProperty(CEditorUtils::uiDataKey(), revision);
    }
    CEditorUtils::setWidgetValue(ui->propertyObject, QVariant(argument.propertyObjId()));
    CProject *project = CProject::instance();
    CBase *object = project ? project->baseById(argument.propertyObjId()) : nullptr;
    // Without an object there are no properties to offer. The menu is emptied so that names of the
    // previous object cannot be chosen.
    if (!object) {
        qCDebug(lcArgumentEditor) << "updateArgument():" << "Base for property is not selected yet.";
        const CEditorUtils::ChangeHelper marker(ui->propertyProperty, CEditorUtils::ProgrammaticalChange);
        ui->propertyProperty->clear();
        return false;
    }
    qCDebug(lcArgumentEditor) << "updateArgument():" << "Setup property names.";
    // Stays in force to the end of the method, because both the refill and the selection change
    // the current item, and onPropertyNameChanged would store it.
    const CEditorUtils::ChangeHelper marker(ui->propertyProperty, CEditorUtils::ProgrammaticalChange);
    ui->propertyProperty->setTreeData(QVariant::fromValue(m_model->propertyTree(object)));
    qCDebug(lcArgumentEditor) << "updateArgument():" << ui->propertyProperty->count() << "property names in total";
    // The records carry no equality of their own: the entry is found by property name and object kind.
    const CIntrospectionProperty record =
        CIntrospection::propertyInfo(CIntrospection::objectSpec(object), argument.propertyName());
    ui->propertyProperty->setCurrentIndex(propertyItem(ui->propertyProperty, record));
    return true;
}

bool CScriptArgumentEditor::loadValue(const CScriptEntry &display, int kind)
{
    // A list of allowed values takes precedence over the argument's declared type.
    const QVariantList values = m_index.data(CScriptsModel::DataListRole).toList();
    if (!values.isEmpty())
        return loadChoices(display, kind, values);
    // The widget is made and given its range before the value is set; in the other order the range
    // left by an earlier argument could clamp the value.
    QObject *widget = valueWidgetForType(display, kind);
    m_valueWidget = widget;
    QVariant value = m_index.data(Qt::EditRole);
    double factor = 1;
    double number = 0;
    // Shows the stored number multiplied by the factor; applyArgumentDataFromUi divides again.
    // With a factor of 100 a stored 0.5 appears as 50 and is saved as 0.5.
    if (scaledNumber(widget, value, &factor, &number))
        value = number * factor;
    // Cell data may be text, so it is converted to the type the box holds: "12" becomes 12, and
    // text that is no number becomes 0, which setIndex then writes back.
    if (qobject_cast<QSpinBox *>(widget))
        value = value.toInt();
    else if (qobject_cast<QDoubleSpinBox *>(widget))
        value = value.toDouble();
    CEditorUtils::setWidgetValue(widget, value);
    return true;
}

// Maps the model's type name to a widget; a name not listed here is edited as plain text in a line
// edit.
QObject *CScriptArgumentEditor::valueWidgetForType(const CScriptEntry &display, int kind)
{
    const QString typeName = m_model->argumentTypeName(display, position());
    if (typeName == QLatin1String("bool"))
        return ensureWidget<QCheckBox>(ui->dataWidget, kind);
    if (typeName == QLatin1String("int")) {
        auto *box = ensureWidget<QSpinBox>(ui->dataWidget, kind);
        {
            // New bounds may clamp the value still in a reused box and make it report a change,
            // which must not count as an edit.
            const CEditorUtils::ChangeHelper marker(box, CEditorUtils::ProgrammaticalChange);
            applyArgumentSpinBoxHints(box, m_index);
        }
        // Installing the same filter again on a reused box only moves it to the front, so one
        // focus event is not handled twice.
        box->installEventFilter(this);
        return box;
    }
    if (typeName == QLatin1String("double")) {
        auto *box = ensureWidget<QDoubleSpinBox>(ui->dataWidget, kind);
        {
            const CEditorUtils::ChangeHelper marker(box, CEditorUtils::ProgrammaticalChange);
            // The model gives no decimals: Qt's two would round a small constant or bound on load.
            box->setDecimals(neededDecimals(m_index.data(Qt::EditRole), m_index));
            // Has to follow setDecimals, because a QDoubleSpinBox rounds its bounds to the
            // decimals it has at that moment: with two, a minimum of 0.001 would become 0.
            applyDoubleSpinBoxHints(box, m_index);
        }
        box->installEventFilter(this);
        return box;
    }
    // Text gets the multi-line box only where the model asks for it; other strings fall through to
    // the line edit.
    if (typeName == QLatin1String("QString") && m_model->getArgumentTextAreaRole(display, position()))
        return ensureWidget<QPlainTextEdit>(ui->dataWidget, kind);
    if (typeName == QLatin1String("color")) {
        auto *button = ensureWidget<CColoredButton>(ui->dataWidget, kind);
        button->setMaximumSize(25, 25);
        ui->dataWidget->layout()->setAlignment(button, Qt::AlignLeft);
        return button;
    }
    return ensureWidget<QLineEdit>(ui->dataWidget, kind);
}

bool CScriptArgumentEditor::loadChoices(const CScriptEntry &display, int kind, const QVariantList &values)
{
    auto *box = ensureWidget<QComboBox>(ui->dataWidget, kind);
    const QVariant key = dataListKey(display);
    // Refills the box unless it was filled under the same key. An invalid or empty key means the
    // list cannot be reused and is read every time.
    if (!key.isValid() || key.toString().isEmpty() || key != box->property(CEditorUtils::uiDataKey())) {
        const QStringList texts = m_index.data(CScriptsModel::TextListRole).toStringList();
        // Texts and values are paired by index, so lists of different length cannot be shown.
        // m_valueWidget is still null here, so nothing is written back.
        if (texts.size() != values.size()) {
            qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "textList.count != dataList.count";
            return false;
        }
        const CEditorUtils::ChangeHelper marker(box, CEditorUtils::ProgrammaticalChange);
        box->clear();
        for (int i = 0; i < values.size(); ++i)
            box->addItem(texts.at(i), values.at(i));
        box->setProperty(CEditorUtils::uiDataKey(), key);
    }
    m_valueWidget = box;
    // The items carry the same text form as the value role, so the stored argument can be looked
    // up directly.
    int current = box->findData(m_index.data(CScriptsModel::ValueRole).toString());
    if (current < 0) {
        qCDebug(lcArgumentEditor) << "updateArgument():" << "Const argument value is not in the DataList.";
        // A stored value outside the list falls back to the first item, and setIndex then writes
        // that item to the model. Merely selecting such a cell therefore changes the rule.
        current = 0;
    }
    CEditorUtils::setWidgetValue(box, current);
    return true;
}

void CScriptArgumentEditor::showConditionParts()
{
    // The name field still holds the raw name from setupArgumentName at this point; it is compared
    // first and only then replaced by a readable caption.
    const QString name = ui->name->text();
    const bool isOperator = name == operatorArgument;
    ui->labelOperator->setVisible(isOperator);
    ui->conditionOperator->setVisible(isOperator);
    // Set on every pass in both directions, as the editor may have shown an operator before and
    // has to bring these parts back.
    for (QWidget *widget : {static_cast<QWidget *>(ui->nameLabel), static_cast<QWidget *>(ui->name),
                            static_cast<QWidget *>(ui->typeLabel), static_cast<QWidget *>(ui->type),
                            static_cast<QWidget *>(ui->labelStack), static_cast<QWidget *>(ui->dataStack)})
        widget->setVisible(!isOperator);
    if (name == QLatin1String("_cond1"))
        ui->name->setText(QStringLiteral("Variable 1"));
    else if (name == QLatin1String("_cond2"))
        ui->name->setText(QStringLiteral("Variable 2"));
    if (!isOperator)
        return;
    // The operator slot does not test the change marker either, so only blocked signals keep this
    // selection from being written.
    const QSignalBlocker blocker(ui->conditionOperator);
    const QString value = m_index.data(Qt::EditRole).toString();
    // An empty text is item 0, no condition. Text that no caption matches gives -1 and leaves the
    // box as it is.
    const int item = value.isEmpty() ? 0 : ui->conditionOperator->findText(value);
    if (item >= 0)
        ui->conditionOperator->setCurrentIndex(item);
}

// Names the list of choices an entry offers, so that loadChoices can keep a filled box. An invalid
// key turns the reuse off, as for the one action singled out here and for entries that are neither
// connections nor assignments.
QVariant CScriptArgumentEditor::dataListKey(const CScriptEntry &entry)
{
    if (entry.type() == CScriptEntry::Connection) {
        if (entry.action().name() == QLatin1String("actionShowObjectById"))
            return QVariant();
        return entry.action().toString();
    }
    if (entry.type() == CScriptEntry::SetProperty)
        return entry.target().toString();
    return QVariant();
}

// Returns a T as the only widget of the container, keeping the present one if its class and kind
// fit. Reuse keeps its connections and dynamic properties, such as the list key of a choice box,
// while range and value have to be set again by the caller.
template <class T>
T *CScriptArgumentEditor::ensureWidget(QWidget *container, int kind)
{
    QLayout *layout = container->layout();
    T *kept = nullptr;
    if (layout->count() > 0) {
        QWidget *first = layout->itemAt(0)->widget();
        const QVariant firstKind = first ? first->property("uiArgumentType") : QVariant();
        // Compares the exact class, so a subclass of T is not taken for T and the static_cast
        // below holds.
        if (first && std::strcmp(first->metaObject()->className(), T::staticMetaObject.className()) == 0
            && firstKind.isValid() && firstKind.toInt() == kind)
            kept = static_cast<T *>(first);
    }
    // Runs from the end, so taking an item does not shift those still to be visited, and stops
    // before item 0 when that one is kept.
    for (int i = layout->count() - 1; i >= (kept ? 1 : 0); --i) {
        QLayoutItem *item = layout->takeAt(i);
        if (QWidget *widget = item->widget()) {
            // Hidden at once but deleted later, since the widget may still be in the middle of
            // emitting the signal that led here.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, which does not own its widget, so the two are
        // released separately.
        delete item;
    }
    if (!kept) {
        kept = new T(container);
        layout->addWidget(kept);
        const char *valueName = CEditorUtils::getValuePropertyName(kept);
        const QMetaObject *meta = kept->metaObject();
        // The slot is looked up by its text, so renaming it means changing this string too. It
        // takes no parameters and thus fits the notify signal of any value property.
        const QMetaMethod changed = metaObject()->method(metaObject()->indexOfSlot("onArgumentDataUiChanged()"));
        if (valueName) {
            const QMetaProperty property = meta->property(meta->indexOfProperty(valueName));
            if (property.hasNotifySignal())
                connect(kept, property.notifySignal(), this, changed);
        }
        // Connected by text because not every T has this signal; a spin box does not. A check box
        // does, and onArgumentWidgetClicked ignores it.
        if (meta->indexOfSignal("clicked(bool)") >= 0)
            connect(kept, SIGNAL(clicked(bool)), this, SLOT(onArgumentWidgetClicked()));
    }
    kept->setProperty("uiArgumentType", kind);
    return kept;
}

bool CScriptArgumentEditor::writeArgument(const CScriptArgument &argument)
{
    return m_model->setData(m_index, argument.toString(), CScriptsModel::ValueRole);
}

void CScriptArgumentEditor::applyArgumentDataFromUi(QObject *editor)
{
    const CScriptEntry *entry = currentEntry();
    if (!entry) {
        qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "The entry does not exists!";
        return;
    }
    // Without a list of choices the widget's value is wrapped in an argument of the kind it
    // already had. Editing a value never changes the kind, except that a missing argument becomes
    // a constant.
    if (!m_index.data(CScriptsModel::DataListRole).isValid()) {
        const CScriptArgument old = entry->argument(position());
        const CScriptArgument::Type kind =
            old.type() == CScriptArgument::Invalid ? CScriptArgument::Const : old.type();
        const char *valueName = CEditorUtils::getValuePropertyName(editor);
        QVariant value = valueName ? editor->property(valueName) : QVariant();
        double factor = 1;
        double number = 0;
        // Reverses the scaling done in loadValue; a factor of 0 is left out, as it cannot be
        // divided by.
        if (scaledNumber(editor, value, &factor, &number) && factor != 0)
            value = number / factor;
        writeArgument(CScriptArgument(kind, value));
        return;
    }
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) {
        qCWarning(lcArgumentEditor) << "applyArgumentDataFromUi: There must be a box!" << editor;
        return;
    }
    // The items already hold complete argument texts, so the choice goes to the model without
    // being wrapped again.
    m_model->setData(m_index, box->currentData(), CScriptsModel::ValueRole);
}

void CScriptArgumentEditor::onArgumentDataUiChanged()
{
    QObject *source = sender();
    if (!source) {
        if (!m_valueWidget)
            qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "The method must not be called directly!";
        return;
    }
    // Drops signals from widgets that are no longer the current one, from a load that has not set
    // its widget yet, and from changes marked as the program's own.
    if (source != m_valueWidget || CEditorUtils::getChangeType(source) == CEditorUtils::ProgrammaticalChange)
        return;
    applyArgumentDataFromUi(source);
}

void CScriptArgumentEditor::onArgumentTypeIndexChanged()
{
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "The method must not be called directly!";
        return;
    }
    if (CEditorUtils::getChangeType(box) == CEditorUtils::ProgrammaticalChange)
        return;
    const CScriptEntry *entry = currentEntry();
    if (!entry)
        return;
    qDebug() << Q_FUNC_INFO << box->currentIndex() << box->currentData();
    const auto kind = CScriptArgument::Type(box->currentData().toInt());
    // A change of kind starts from the model's default for the new kind; the old value is not
    // carried over. The pages follow only when the cell is loaded again.
    const CScriptArgument argument = m_model->createDefaultArgument(*entry, position(), kind);
    if (argument.type() == CScriptArgument::Invalid) {
        qCWarning(lcArgumentEditor) << "onArgumentTypeIndexChanged(): Invalid default argument.";
        return;
    }
    if (!writeArgument(argument))
        qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "Unable to set model data!";
}

void CScriptArgumentEditor::onArgumentWidgetClicked()
{
    if (auto *button = qobject_cast<CColoredButton *>(sender()))
        button->pickColor(tr("Select color..."));
}

// The property box the user changed and the rule being edited, or null (with a warning naming the slot)
// when the change was the program's own, the sender is no box or there is no rule.
QComboBox *CScriptArgumentEditor::userChangedPropertyBox(const char *slot, const CScriptEntry **entry)
{
    // sender() still answers in a helper as long as it is called from within the slot, so this
    // must not be called from ordinary code.
    auto *box = qobject_cast<QComboBox *>(sender());
    if (box && CEditorUtils::getChangeType(box) == CEditorUtils::ProgrammaticalChange)
        return nullptr;
    if (!box) {
        qCWarning(lcArgumentEditor) << slot << "Sender class type is not valid!";
        return nullptr;
    }
    *entry = currentEntry();
    if (!*entry) {
        qCWarning(lcArgumentEditor) << slot << "The entry does not exists!";
        return nullptr;
    }
    return box;
}

void CScriptArgumentEditor::onPropertyBaseChanged()
{
    const CScriptEntry *entry = nullptr;
    QComboBox *box = userChangedPropertyBox(Q_FUNC_INFO, &entry);
    if (!box)
        return;
    // Works on a copy and replaces only the object id; the property name stays as it was until the
    // user picks another.
    CScriptArgument argument = entry->argument(position());
    const uint id = box->currentData().toUInt();
    qCDebug(lcArgumentEditor) << "onPropertyBaseChanged():" << argument.propertyObjId() << "changed to " << id;
    argument.setPropertyObjId(id);
    if (!writeArgument(argument))
        qCWarning(lcArgumentEditor) << "onPropertyBaseChanged(): Unable to set data!" << m_index << "newId:" << id
                                    << "argument:" << argument.toString();
}

void CScriptArgumentEditor::onPropertyNameChanged()
{
    const CScriptEntry *entry = nullptr;
    QComboBox *box = userChangedPropertyBox(Q_FUNC_INFO, &entry);
    if (!box)
        return;
    CScriptArgument argument = entry->argument(position());
    const CIntrospectionProperty record = box->currentData().value<CIntrospectionProperty>();
    qCDebug(lcArgumentEditor) << "onPropertyNameChanged():" << argument.propertyName() << "changed to "
                              << record.name;
    argument.setPropertyName(record.name);
    // Name and sub-object come from the same record and are stored together, since the name alone
    // may not identify the property.
    argument.setPropertyObjSubObject(record.spec.subObject());
    if (!writeArgument(argument))
        qCWarning(lcArgumentEditor) << "onPropertyNameChanged(): Unable to set data!" << m_index
                                    << "newProperty:" << record.name << "argument:" << argument.toString();
}

void CScriptArgumentEditor::onConditionOperatorIndexChanged()
{
    const CScriptEntry *entry = currentEntry();
    if (!entry) {
        qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "The entry does not exists!";
        return;
    }
    CScriptArgument argument = entry->argument(position());
    // Item 0 is "None": no condition. Any other operator is stored as its caption.
    const QString text = ui->conditionOperator->currentText();
    // The caption itself is the stored value and is found again with findText, so rewording or
    // translating the items would cut off rules already saved.
    argument.setJsCode(ui->conditionOperator->currentIndex() == 0 ? QString() : text);
    if (!writeArgument(argument))
        qCWarning(lcArgumentEditor) << "conditionOperator(): Unable to set data!" << m_index
                                    << "newProperty:" << text << "argument:" << argument.toString();
}

void CScriptArgumentEditor::on_arithmeticComboBox_currentIndexChanged(int index)
{
    const CScriptEntry *entry = currentEntry();
    if (!entry) {
        qCWarning(lcArgumentEditor) << Q_FUNC_INFO << "The entry does not exists!";
        return;
    }
    CScriptArgument argument = entry->argument(position());
    // Stores the item's index as text, so the order of the items is part of the saved form: moving
    // one changes the meaning of existing rules.
    argument.setJsCode(QString::number(ui->arithmeticComboBox->currentIndex()));
    qDebug() << Q_FUNC_INFO << argument.getConstValue() << argument.jsCode() << index;
    if (!writeArgument(argument))
        qCWarning(lcArgumentEditor) << "conditionOperator(): Unable to set data!" << m_index
                                    << argument.toString();
}

void CScriptArgumentEditor::showEvent(QShowEvent *event)
{
    if (m_argumentTypeMaxWidth == 0) {
        const QFontMetrics metrics(ui->type->font());
        int widest = 0;
        // Counts through the kinds as consecutive numbers from Invalid to JsCode; a kind added
        // after JsCode would not be measured.
        for (int kind = CScriptArgument::Invalid; kind <= CScriptArgument::JsCode; ++kind)
            widest = qMax(widest, metrics.boundingRect(m_argumentTypeNames.value(kind)).width());
        // A widest name of 60 pixels gives 88. The font of the first editor shown decides for all.
        m_argumentTypeMaxWidth = widest + 28;
        qCDebug(lcArgumentEditor) << Q_FUNC_INFO << "arg type max width:" << m_argumentTypeMaxWidth;
    }
    ui->type->setMinimumWidth(m_argumentTypeMaxWidth);
    ui->type->setMaximumWidth(m_argumentTypeMaxWidth);
    QWidget::showEvent(event);
}

void CScriptArgumentEditor::paintEvent(QPaintEvent *event)
{
    // Repeated on every paint to follow the current height; setting an unchanged minimum does
    // nothing in Qt, so this does not cause endless repaints.
    ui->valueLabel->setMinimumHeight(ui->dataWidget->height());
    QWidget::paintEvent(event);
}

bool CScriptArgumentEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // A mouse press places the cursor after the focus has arrived and would undo a selection
        // made at once, hence the short delay. With the spin box as context the call is dropped if
        // the box is deleted first.
        if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(watched))
            QTimer::singleShot(5, spinBox, &QAbstractSpinBox::selectAll);
    }
    return QWidget::eventFilter(watched, event);
}
