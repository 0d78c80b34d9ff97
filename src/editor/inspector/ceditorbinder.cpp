/*
 * Carries values between a control and document objects, one direction per binder. A factory
 * method builds the binder, and its constructor connects one notify signal to one of two slots.
 * Toward the control, the object's value becomes a list index or a scaled number; toward the
 * document, the control's value goes through the reverse conversion into an undo command or
 * straight into the object. Both slots first ask CEditorUtils for the control's change type, which
 * stops a change from echoing back. Every control-to-model kind but UiToObject also needs the
 * shared m_editor when the change arrives.
 */
#include "ceditorbinder.h"

#include "properties/cabstractgeneratedclass.h"
#include "cabstractgeneratedclasscommand.h"
#include "ceditorutils.h"
#include "cintrospection.h"
#include "ieditor.h"
#include "propertycommandfactory.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <iterator>
#include <memory>

Q_LOGGING_CATEGORY(lcEditorBinder, "editor.binder")

IEditor *CEditorBinder::m_editor = nullptr;

namespace {
// The selection kinds in the order of CEnums::ObjectType (Magazine, Page, BlockGroup, Block).
constexpr CEditorBinder::Kind selectionKinds[] = {CEditorBinder::UiToMagazine, CEditorBinder::UiToPages,
                                                  CEditorBinder::UiToGroups, CEditorBinder::UiToBlocks};

// Only int and double properties are scaled by factor and addendum; a float property, for
// instance, gets the list lookup alone.
bool isNumericType(int type)
{
    return type == QMetaType::Int || type == QMetaType::Double;
}

// A number only when the variant holds one or a text that reads as one.
bool toNumber(const QVariant &value, double *number)
{
    bool ok = false;
    *number = value.toDouble(&ok);
    return value.isValid() && ok;
}

// The test looks at the control itself: a spin box or an editable combo box does not count,
// although it has a line edit inside.
bool isTextField(const QObject *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control)
           || qobject_cast<const QTextEdit *>(control);
}

// indexOfProperty knows declared properties only, so a name that was merely set as a dynamic
// property fails here.
bool hasProperty(const QMetaObject *meta, const QByteArray &name)
{
    return meta && !name.isEmpty() && meta->indexOfProperty(name.constData()) >= 0;
}

// The tests of bindModelToUi and bindUiToObject: both sides carry the named properties.
bool canBind(CAbstractGeneratedClass *object, int propertyIndex, QObject *control,
             const QByteArray &controlProperty)
{
    // Both sides must be known to exist before their meta objects are asked for the names below.
    if (!object || !object->getQObject() || !control)
        return false;
    return hasProperty(object->metaObject(), object->propertyName(propertyIndex).toLatin1())
           && hasProperty(control->metaObject(), controlProperty);
}

// Connects the notify signal of the named property of sender to the binder's slot; nothing when the
// property is missing or has no notify signal.
void connectNotifySignal(QObject *sender, const QMetaObject *meta, const QByteArray &property,
                         QObject *binder, int slot)
{
    if (!sender || !meta)
        return;
    // An unknown name gives index -1 and with it an invalid QMetaProperty, whose hasNotifySignal()
    // is false, so no test of its own is needed.
    const QMetaProperty found = meta->property(meta->indexOfProperty(property.constData()));
    // A connection by index does not compare parameter lists. Both slots take no arguments and
    // therefore fit whatever the notify signal carries.
    if (found.hasNotifySignal())
        QMetaObject::connect(sender, found.notifySignalIndex(), binder, slot);
}

// The signature is plain text, so the compiler does not notice a renamed slot; the lookup would
// then give -1 at run time.
int slotIndex(const char *signature)
{
    return CEditorBinder::staticMetaObject.indexOfSlot(signature);
}

// The sub-kind handed to the command factory: the widget kind or font index where the command takes one.
int subTypeOfKind(CEditorBinder::Kind kind, int parameter)
{
    // For UiToObject the parameter is a command id, and for the other kinds it is -1, so neither
    // may reach the factory as a sub-kind.
    return kind == CEditorBinder::UiToDelegates || kind == CEditorBinder::UiToStyleFonts ? parameter : 0;
}

// The command's text without the value it shows after the title: "Password: abc" becomes "Password". A
// text that does not end in the value gets a plain one.
void hideValueInText(CAbstractGeneratedClassCommand *command)
{
    // The suffix is rebuilt from the command's new value, so this has to run after
    // setPropertyValue. When the suffix does not match, the whole text is replaced, since the
    // value might stand elsewhere in it.
    const QString shown = QLatin1String(": ") + CIntrospection::valueDisplayText(command->newValue());
    QString text = command->text();
    if (text.endsWith(shown))
        text.chop(shown.size());
    else
        text = QCoreApplication::translate("CEditorBinder", "Change secret value");
    command->setText(text);
}

// The default covers the project, page, group and block kinds, which differ in their paths and not
// in their command. UiToObject brings its own command id and does not come through here.
CommandId commandOfKind(CEditorBinder::Kind kind)
{
    switch (kind) {
    case CEditorBinder::UiToDelegates:
        return CommandId::DelegateProperty;
    case CEditorBinder::UiToStyles:
        return CommandId::StyleProperty;
    case CEditorBinder::UiToStyleFonts:
        return CommandId::StyleFontProperty;
    default:
        return CommandId::BaseProperty;
    }
}
}

const char *CEditorBinder::secretValueMarker()
{
    return "secretValue";
}

CEditorBinder *CEditorBinder::bindModelToUi(CAbstractGeneratedClass *object, int propertyIndex,
                                            QObject *control, const QByteArray &controlProperty)
{
    if (!canBind(object, propertyIndex, control, controlProperty))
        return nullptr;
    return new CEditorBinder(ModelToUi, object, propertyIndex, control, controlProperty, -1);
}

CEditorBinder *CEditorBinder::bindUiToObject(QObject *control, const QByteArray &controlProperty,
                                             CAbstractGeneratedClass *object, int propertyIndex, int commandId)
{
    if (!canBind(object, propertyIndex, control, controlProperty))
        return nullptr;
    return new CEditorBinder(UiToObject, object, propertyIndex, control, controlProperty, commandId);
}

CEditorBinder *CEditorBinder::bindUiToSelection(QObject *control, const QByteArray &controlProperty,
                                                int objectType, int propertyIndex)
{
    // The type is used as an array index: 1 gives UiToPages, 3 gives UiToBlocks, and 4 is already
    // outside. The control is not tested; with a null one the binder simply connects nothing.
    if (objectType < 0 || objectType >= int(std::size(selectionKinds)))
        return nullptr;
    return new CEditorBinder(selectionKinds[objectType], nullptr, propertyIndex, control, controlProperty, -1);
}

CEditorBinder *CEditorBinder::bindUiToDelegates(QObject *control, const QByteArray &controlProperty,
                                                int delegateKind, int propertyIndex)
{
    return new CEditorBinder(UiToDelegates, nullptr, propertyIndex, control, controlProperty, delegateKind);
}

CEditorBinder *CEditorBinder::bindUiToStyles(QObject *control, const QByteArray &controlProperty,
                                             int propertyIndex)
{
    return new CEditorBinder(UiToStyles, nullptr, propertyIndex, control, controlProperty, -1);
}

CEditorBinder *CEditorBinder::bindUiToStyleFonts(QObject *control, const QByteArray &controlProperty,
                                                 int fontIndex, int propertyIndex)
{
    return new CEditorBinder(UiToStyleFonts, nullptr, propertyIndex, control, controlProperty, fontIndex);
}

// m_object is a plain pointer that does not notice the object's end. m_objectGuard follows the
// QObject behind it, so it must be tested before m_object is used in a slot.
CEditorBinder::CEditorBinder(Kind kind, CAbstractGeneratedClass *object, int propertyIndex, QObject *control,
                             const QByteArray &controlProperty, int parameter)
    : m_kind(kind)
    , m_object(object)
    , m_propertyIndex(propertyIndex)
    , m_control(control)
    , m_controlProperty(controlProperty)
    , m_parameter(parameter)
    , m_objectGuard(object ? object->getQObject() : nullptr)
{
    // The slot indexes are the same for all binders, so they are looked up once, when the first
    // binder is made.
    static const int modelSlot = slotIndex("onGeneratedClassPropertyChanged()");
    static const int uiSlot = slotIndex("onUiPropertyChanged()");
    if (kind == ModelToUi) {
        if (!m_objectGuard)
            return;
        connectNotifySignal(m_objectGuard, object->metaObject(), objectPropertyName(), this, modelSlot);
        onGeneratedClassPropertyChanged();
    } else if (control) {
        connectNotifySignal(control, control->metaObject(), controlProperty, this, uiSlot);
    }
}

QByteArray CEditorBinder::objectPropertyName() const
{
    // m_object is null for the selection kinds, so callers must already know that there is an
    // object.
    return m_object->propertyName(m_propertyIndex).toLatin1();
}

QVariant CEditorBinder::toControlValue(const QObject *control, QVariant value, int type)
{
    const QVariant list = control->property(CEditorUtils::uiValuesList());
    if (list.isValid()) {
        const QVariantList values = list.toList();
        const QString text = value.toString();
        for (int i = 0; i < values.size(); ++i) {
            // Values are compared as text, so the number 400 matches a list entry "400". With the
            // list 100, 400, 700 it becomes index 1; the first of equal entries wins, and a value
            // not in the list stays as it is.
            if (values.at(i).toString() == text) {
                value = i;
                break;
            }
        }
    }
    if (!isNumericType(type))
        return value;
    // The addendum goes first and the factor second, and toModelValue undoes them in the opposite
    // order. With addendum 10 and factor 100, a stored 10.5 becomes 0.5 and is shown as 50.
    double number = 0;
    double addendum = 0;
    if (toNumber(control->property(CEditorUtils::uiValueAddendum()), &addendum) && toNumber(value, &number))
        value = number - addendum;
    double factor = 0;
    if (toNumber(control->property(CEditorUtils::uiValueFactor()), &factor) && toNumber(value, &number))
        value = number * factor;
    return value;
}

QVariant CEditorBinder::toModelValue(const QObject *control, QVariant value, int type)
{
    const QVariant list = control->property(CEditorUtils::uiValuesList());
    if (list.isValid()) {
        const QVariantList values = list.toList();
        bool ok = false;
        // Text that is no number, or an index outside the list, keeps the control's value instead
        // of picking an element.
        const int index = value.toInt(&ok);
        if (ok && index >= 0 && index < values.size())
            value = values.at(index);
    }
    if (!isNumericType(type))
        return value;
    double number = 0;
    double factor = 0;
    if (toNumber(control->property(CEditorUtils::uiValueFactor()), &factor)) {
        // A value that is no number is left as it is, not turned into 0.
        if (toNumber(value, &number)) {
            // The reverse of the example in toControlValue: 50 / 100 is 0.5, and the addendum 10
            // below makes it 10.5. An int property is rounded between the two steps: 10 with
            // factor 3 gives 3.33, then 3, and an addendum of 1 makes it 4.
            value = number / factor;
            if (type == QMetaType::Int)
                value.convert(QMetaType::Int);
        }
    }
    double addendum = 0;
    if (toNumber(control->property(CEditorUtils::uiValueAddendum()), &addendum) && toNumber(value, &number))
        value = number + addendum;
    return value;
}

quint64 CEditorBinder::typingSession()
{
    // One counter serves all binders, so sessions of two fields never share a number. It is raised
    // before use, which keeps 0 free to mean no session.
    static quint64 sessions = 0;
    auto *field = qobject_cast<QWidget *>(m_control.data());
    if (!field || !isTextField(field) || !field->hasFocus())
        return 0;
    if (!m_watchingFocus) {
        // The field is watched from its first edit with the focus on; the flag keeps later edits
        // from installing the filter again.
        field->installEventFilter(this);
        m_watchingFocus = true;
    }
    if (m_typingSession == 0)
        m_typingSession = ++sessions;
    return m_typingSession;
}

bool CEditorBinder::eventFilter(QObject *watched, QEvent *event)
{
    // Ending the session here makes the next edit draw a new number. The event itself is passed on
    // to the field.
    if (watched == m_control && event->type() == QEvent::FocusOut)
        m_typingSession = 0;
    return QObject::eventFilter(watched, event);
}

void CEditorBinder::onGeneratedClassPropertyChanged()
{
    // A control whose own command is running already shows the value.
    if (!m_control || !m_objectGuard
        || CEditorUtils::getChangeType(m_control) == CEditorUtils::ReactiveChange)
        return;
    const QVariant value = toControlValue(m_control, modelValue(), m_object->propertyType(m_propertyIndex));
    // This write can fire the control's own notify signal. A binder of the other direction then
    // drops it as long as the control is marked ProgrammaticalChange.
    CEditorUtils::setPropertyValue(m_control, m_controlProperty.constData(), value);
}

QVariant CEditorBinder::modelValue() const
{
    const QMetaObject *meta = m_object->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(objectPropertyName().constData()));
    const QVariant value = property.read(m_objectGuard);
    // Enumerations and flags travel as their numbers: a variant of an enumeration reads as its key name,
    // which matches no number of a value list, and one of flags converts to nothing at all.
    if (property.isEnumType()) {
        bool ok = false;
        const int number = m_object->getProperty(m_propertyIndex).toInt(&ok);
        if (ok)
            return number;
    }
    return value;
}

QStringList CEditorBinder::targetPaths() const
{
    // One null path stands for a single target and is not the same as an empty list, on which the
    // caller gives up. This kind is answered before the editor test because it does not need an
    // editor.
    if (m_kind == UiToObject)
        return {QString()};
    if (!m_editor) {
        qCWarning(lcEditorBinder) << "void CEditorBinder::onUiPropertyChanged() no editor: the change of"
                                  << m_controlProperty << "of" << m_control << "is dropped";
        return {};
    }
    switch (m_kind) {
    case UiToMagazine:
        return {QString()};
    case UiToPages:
        return m_editor->selectedPagePaths();
    case UiToGroups:
        return m_editor->selectedBlockGroupPaths();
    case UiToBlocks:
        return m_editor->selectedBlockPaths();
    case UiToDelegates:
        return m_editor->selectedBlockPathsOfType(m_parameter);
    // The style and style font kinds end here: they apply to whatever is selected, whatever its
    // type.
    default:
        return m_editor->selectedPaths();
    }
}

void CEditorBinder::onUiPropertyChanged()
{
    // The sender test also means that a direct call, which has no sender, does nothing.
    if (!m_control || sender() != m_control
        || CEditorUtils::getChangeType(m_control) == CEditorUtils::ProgrammaticalChange)
        return;
    // The object of UiToObject may have gone while the control stayed.
    if (m_kind == UiToObject && !m_objectGuard)
        return;
    QVariant value = m_control->property(m_controlProperty.constData());
    if (m_kind == UiToObject && m_parameter < 0) {
        value = toModelValue(m_control, value, m_object->propertyType(m_propertyIndex));
        // A negative command id means an editor setting: it is written as text at once and leaves
        // no undo entry.
        m_object->setProperty(m_propertyIndex, value.toString());
        return;
    }
    const QStringList paths = targetPaths();
    if (paths.isEmpty())
        return;
    // The smart pointer owns the command until it is pushed, so an early return leaks nothing.
    std::unique_ptr<CAbstractGeneratedClassCommand> command(
        m_kind == UiToObject ? createObjectPropertyCommand(CommandId(m_parameter), m_object)
                             : createPropertyCommand(commandOfKind(m_kind), paths,
                                                   subTypeOfKind(m_kind, m_parameter), QString()));
    if (!command)
        return;
    // The type comes from the command, because the selection kinds have no object to ask.
    value = toModelValue(m_control, value, command->propertyType(m_propertyIndex));
    command->setPropertyValue(m_propertyIndex, value);
    command->setTypingSession(typingSession());
    if (m_control->property(secretValueMarker()).toBool())
        hideValueInText(command.get());
    // release() gives up ownership here, so the command must not be used through this pointer
    // afterwards.
    CEditorUtils::pushCommand(m_control, command.release());
}
