/*
 * The bind methods look up the control's value property, have CEditorBinder make a binder for it
 * and file the result in m_lists, whose index is the BindingType. From then on the list owns the
 * binder. The three slots delete the lists that follow the current base, pages container and page,
 * while the other two lists last until the destructor. A missing control, value property or binder
 * leaves the lists as they were.
 */
#include "cbindingprocessor.h"

#include "properties/cabstractgeneratedclass.h"
#include "ceditorbinder.h"
#include "ceditorutils.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QSpinBox>

Q_LOGGING_CATEGORY(lcBindingProcessor, "editor.binder")

namespace {
// Name of a dynamic property set on a prepared widget. It stays when the binders are deleted, so a
// later binding keeps the first tool tip, caption and range.
const char preparedMarker[] = "has-tooltip-or-label";

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

// The range bound as a number; false when the catalogue gives none or no number.
bool toBound(const QVariant &bound, double *number)
{
    bool ok = false;
    *number = bound.toDouble(&ok);
    // On failure the number is 0, which is no usable bound, so callers must test the result first.
    return bound.isValid() && ok;
}

void applyRange(QWidget *widget, const QVariant &minimum, const QVariant &maximum)
{
    double low = 0;
    double high = 0;
    const bool hasLow = toBound(minimum, &low);
    const bool hasHigh = toBound(maximum, &high);
    // A missing bound leaves the box's own limit. Integer boxes drop the fraction: 99.9 becomes
    // 99. The maximum is set last and wins a conflict, so minimum 10 with maximum 5 ends as 5 to
    // 5.
    if (auto *spinBox = qobject_cast<QSpinBox *>(widget)) {
        if (hasLow)
            spinBox->setMinimum(int(low));
        if (hasHigh)
            spinBox->setMaximum(int(high));
    } else if (auto *doubleSpinBox = qobject_cast<QDoubleSpinBox *>(widget)) {
        if (hasLow)
            doubleSpinBox->setMinimum(low);
        if (hasHigh)
            doubleSpinBox->setMaximum(high);
    }
}
}

CBindingProcessor::CBindingProcessor(QObject *parent)
    : QObject(parent)
{
}

CBindingProcessor::~CBindingProcessor()
{
    for (QList<CEditorBinder *> &list : m_lists)
        qDeleteAll(list);
}

bool CBindingProcessor::bindProperty(CAbstractGeneratedClass *object, const int &index, QObject *control,
                                     BindingType type, QObject *label)
{
    const char *name = control ? CEditorUtils::getValuePropertyName(control) : nullptr;
    if (!name)
        return false;
    CEditorBinder *binder = CEditorBinder::bindModelToUi(object, index, control, name);
    if (!binder) {
        qCDebug(lcBindingProcessor) << "Editor: Can not bind property " << name << "of object" << control
                                    << "to property" << index << "of object"
                                    << static_cast<const void *>(object);
        return false;
    }
    // Runs only after a binder exists, so a failed binding leaves the control unmarked and a later
    // one can still prepare it.
    prepareControl(object, index, control, label);
    addBinder(binder, type);
    return true;
}

void CBindingProcessor::addBinder(CEditorBinder *binder, BindingType type)
{
    if (int(type) < 0 || int(type) >= listCount) {
        qCDebug(lcBindingProcessor)
            << "void CBindingProcessor::addBinder(CEditorBinder*, CBindingProcessor::BindingType)"
            << "Unknown binding type" << int(type);
        // The binder belongs to this method from the call on, so callers must not use it after a
        // rejected type.
        delete binder;
        return;
    }
    m_lists[type].append(binder);
}

bool CBindingProcessor::bindUiValue(QObject *control, CAbstractGeneratedClass *object, int index, int commandId)
{
    const char *name = control ? CEditorUtils::getValuePropertyName(control) : nullptr;
    if (!name)
        return false;
    CEditorBinder *binder = CEditorBinder::bindUiToObject(control, name, object, index, commandId);
    // A null binder is ignored here and reported by the return value below.
    addUiBinder(binder);
    return binder != nullptr;
}

void CBindingProcessor::bindSelectedItemsValue(QObject *control, int selectionKind, int index)
{
    if (const char *name = control ? CEditorUtils::getValuePropertyName(control) : nullptr)
        addUiBinder(CEditorBinder::bindUiToSelection(control, name, selectionKind, index));
}

void CBindingProcessor::bindDelegateValue(QObject *control, int delegateKind, int index)
{
    if (const char *name = control ? CEditorUtils::getValuePropertyName(control) : nullptr)
        addUiBinder(CEditorBinder::bindUiToDelegates(control, name, delegateKind, index));
}

void CBindingProcessor::bindStyleValue(QObject *control, int index)
{
    if (const char *name = control ? CEditorUtils::getValuePropertyName(control) : nullptr)
        addUiBinder(CEditorBinder::bindUiToStyles(control, name, index));
}

void CBindingProcessor::bindStyleFontValue(QObject *control, int fontIndex, int index)
{
    if (const char *name = control ? CEditorUtils::getValuePropertyName(control) : nullptr)
        addUiBinder(CEditorBinder::bindUiToStyleFonts(control, name, fontIndex, index));
}

const QList<CEditorBinder *> &CBindingProcessor::binders(BindingType type) const
{
    // Gives an unknown type an empty list to refer to. For a known type the caller gets the live
    // list, which clear empties.
    static const QList<CEditorBinder *> none;
    return int(type) >= 0 && int(type) < listCount ? m_lists[type] : none;
}

void CBindingProcessor::addUiBinder(CEditorBinder *binder)
{
    if (binder)
        m_lists[UiToModelBinding].append(binder);
}

void CBindingProcessor::clear(BindingType type)
{
    // The type is not range-checked as in addBinder; the slots below pass constants.
    QList<CEditorBinder *> &list = m_lists[type];
    for (CEditorBinder *binder : qAsConst(list))
        delete binder;
    list.clear();
}

void CBindingProcessor::prepareControl(CAbstractGeneratedClass *object, int index, QObject *control,
                                       QObject *label)
{
    // Also skips the label, so only the label of the first binding gets the title.
    if (control->property(preparedMarker).toBool())
        return;
    // Setting a range can move the control's value, so the steps below run under a ChangeHelper
    // set to ProgrammaticalChange.
    CEditorUtils::ChangeHelper programmatical(control, CEditorUtils::ProgrammaticalChange);
    const auto info = CEditorUtils::getPropertyInfo(object, index);
    if (auto *widget = qobject_cast<QWidget *>(control)) {
        if (!info.description.isEmpty())
            widget->setToolTip(info.description);
        if (auto *checkBox = qobject_cast<QCheckBox *>(widget); checkBox && !info.title.isEmpty())
            checkBox->setText(capitalized(info.title));
        applyRange(widget, info.minimum, info.maximum);
        widget->setProperty(preparedMarker, true);
    }
    if (auto *caption = qobject_cast<QLabel *>(label); caption && !info.title.isEmpty())
        caption->setText(capitalized(info.title));
}

void CBindingProcessor::whenCurrentBaseChanged()
{
    // Deletes whatever is filed under this type, so binders for the new base must be added after
    // this slot has run.
    clear(CurrentBaseBinding);
}

void CBindingProcessor::whenCurrentPagesContainerChanged()
{
    clear(CurrentPagesContainerBinding);
}

void CBindingProcessor::whenCurrentPageChanged()
{
    clear(CurrentPageBinding);
}
