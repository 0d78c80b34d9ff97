/*
 * Lets item models and generic editors exchange editing hints through Qt properties and item roles
 * alone. One table pairs flags with strings, and both the writing and the reading of the
 * capability list go through it. The spin-box and transaction functions first look a flag up in
 * that list and leave their target unchanged when it is missing. A transaction lives in two
 * properties of the model, so begin, command look-up and end belong in this order on the same
 * object. Choice trees arrive as flat vectors, and treeDataParents rebuilds their nesting.
 */
#include "itemmodelextensions.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QModelIndex>
#include <QSpinBox>

namespace {
using Ext = ItemModelExtensions;

// A new Capability needs a row here as well: without one it has no string, is not written to a
// model and is not read back.
struct CapabilityName
{
    Ext::Capability flag;
    const char *name;
};
// In flag order: the order in which setModelCapabilities writes the list.
constexpr CapabilityName capabilityNames[] = {
    {Ext::EditTextList, "edit-text-list"},
    {Ext::EditDataList, "edit-data-list"},
    {Ext::EditDataTree, "edit-data-tree"},
    {Ext::EditExtendedSpinBox, "edit-extended-spinbox"},
    {Ext::EditExtendedDoubleSpinBox, "edit-extended-double-spinbox"},
    {Ext::SetDataTransaction, "set-data-transaction"},
};

void registerTreeDataTypes()
{
    qRegisterMetaType<Ext::TreeData>("ItemModelExtensions::TreeData");
    qRegisterMetaType<QVector<Ext::TreeData>>();
    // In Qt 5, QVariants holding a custom type without a registered comparator compare by address,
    // so two equal trees would count as different.
    QMetaType::registerEqualsComparator<Ext::TreeData>();
    QMetaType::registerEqualsComparator<QVector<Ext::TreeData>>();
}
// Name look-ups (queued connections, QML) find the types before any tree was made.
Q_CONSTRUCTOR_FUNCTION(registerTreeDataTypes)

// The transaction functions' common check: the model announces transactions, else a warning.
bool supportsTransactions(QObject *model)
{
    if (modelCapabilities(model).testFlag(Ext::SetDataTransaction))
        return true;
    qWarning() << "The model" << model << "does not support transactions";
    return false;
}

bool transactionInProgress(const QObject *model)
{
    // A property that was never set reads as an invalid variant, which toBool() turns into false:
    // such a model counts as idle.
    return model->property(dataTransactionInProgressPropertyName()).toBool();
}

bool readNumber(const QVariant &value, int *number)
{
    // The target is overwritten even when the conversion fails, with 0, so a caller must look at
    // the result before it uses the number.
    bool ok = false;
    *number = value.toInt(&ok);
    return ok;
}

bool readNumber(const QVariant &value, double *number)
{
    bool ok = false;
    *number = value.toDouble(&ok);
    return ok;
}

// Reads a hint role; true only for a valid value that converts.
template<typename Number>
bool numberHint(const QModelIndex &index, int role, Number *number)
{
    const QVariant value = index.data(role);
    // The text "12" passes as a number, "abc" does not; a role the model leaves unanswered gives
    // an invalid variant and fails too.
    return value.isValid() && readNumber(value, number);
}

bool textHint(const QModelIndex &index, int role, QString *text)
{
    const QVariant value = index.data(role);
    // An empty but valid text is still a hint and clears the box's suffix or prefix; an unanswered
    // role keeps what the box has.
    if (!value.isValid())
        return false;
    *text = value.toString();
    return true;
}

// Minimum, maximum, single step, suffix and prefix, in this order; Number is the box's value type.
template<typename Number, typename Box>
void applyRangeHints(Box *box, const QModelIndex &index)
{
    Number number {};
    if (numberHint(index, Ext::MinimumRole, &number))
        box->setMinimum(number);
    // Each setter moves the other bound when the two contradict, so the later call wins: minimum
    // 10 followed by maximum 5 leaves the range 5 to 5.
    if (numberHint(index, Ext::MaximumRole, &number))
        box->setMaximum(number);
    if (numberHint(index, Ext::SingleStepRole, &number))
        box->setSingleStep(number);
    QString text;
    if (textHint(index, Ext::SuffixRole, &text))
        box->setSuffix(text);
    if (textHint(index, Ext::PrefixRole, &text))
        box->setPrefix(text);
}

bool hasIndexCapability(const QModelIndex &index, Ext::Capability flag)
{
    // An invalid index has a null model, which modelCapabilityList answers with an empty list, so
    // the flag counts as not set.
    return modelCapabilities(index.model()).testFlag(flag);
}
}

bool ItemModelExtensions::TreeData::operator==(const TreeData &other) const
{
    return title == other.title && data == other.data && icon == other.icon && depth == other.depth;
}

const char *capabilitiesPropertyName()
{
    return "capabilities";
}

QString capabilityString(ItemModelExtensions::Capability flag)
{
    for (const CapabilityName &entry : capabilityNames) {
        // Compared as a whole, not bit by bit: the combination 0x03 matches no row and gives the
        // empty string.
        if (entry.flag == flag)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

QString deletionSeriesCapability()
{
    return QStringLiteral("deletion-series");
}

QStringList modelCapabilityList(const QObject *model)
{
    return model ? model->property(capabilitiesPropertyName()).toStringList() : QStringList();
}

bool hasModelCapability(const QObject *model, const QString &capability)
{
    return modelCapabilityList(model).contains(capability);
}

void setModelCapabilities(int flags, QObject *model)
{
    // The list starts empty, so strings without a flag, such as "deletion-series", are lost here
    // and have to be added after this call. Flags 0x05 give "edit-text-list", "edit-data-tree".
    QStringList list;
    for (const CapabilityName &entry : capabilityNames) {
        if (flags & entry.flag)
            list.append(QString::fromLatin1(entry.name));
    }
    model->setProperty(capabilitiesPropertyName(), list);
}

ItemModelExtensions::Capabilities modelCapabilities(const QObject *model)
{
    const QStringList list = modelCapabilityList(model);
    ItemModelExtensions::Capabilities flags;
    for (const CapabilityName &entry : capabilityNames) {
        if (list.contains(QLatin1String(entry.name)))
            flags |= entry.flag;
    }
    return flags;
}

const char *dataTransactionInProgressPropertyName()
{
    return "dataTransactionInProgress";
}

const char *dataTransactionCommandPropertyName()
{
    return "dataTransactionCommand";
}

// The command is published before the flag turns: the model takes it up when the flag changes.
bool beginDataTransaction(QObject *model, QUndoCommand *command)
{
    if (!supportsTransactions(model))
        return false;
    // Transactions do not nest: a second begin would replace the command the open one is still
    // using.
    if (transactionInProgress(model)) {
        qWarning() << "The model" << model << "already has a transaction in progress";
        return false;
    }
    // Without a command the property is not touched at all, which leaves the choice of a parent to
    // the model.
    if (command)
        model->setProperty(dataTransactionCommandPropertyName(), QVariant::fromValue<void *>(command));
    model->setProperty(dataTransactionInProgressPropertyName(), true);
    return true;
}

bool endDataTransaction(QObject *model)
{
    if (!supportsTransactions(model))
        return false;
    if (!transactionInProgress(model)) {
        qWarning() << "The model" << model << "has no transaction in progress";
        return false;
    }
    // The flag falls while the command is still published, so a model that reacts to the change
    // can read it. Clearing it afterwards keeps the next transaction, if begun without a command,
    // from finding this one.
    model->setProperty(dataTransactionInProgressPropertyName(), false);
    model->setProperty(dataTransactionCommandPropertyName(), QVariant::fromValue<void *>(nullptr));
    return true;
}

QUndoCommand *modelTransactionCommand(QObject *model)
{
    if (!supportsTransactions(model))
        return nullptr;
    const QVariant value = model->property(dataTransactionCommandPropertyName());
    // Null has two silent causes: the property was never set, or it holds the null pointer that
    // endDataTransaction leaves behind.
    if (!value.isValid() || !value.canConvert<void *>())
        return nullptr;
    return static_cast<QUndoCommand *>(value.value<void *>());
}

const QString &treeMenuEntryPrefix()
{
    static const QString prefix = QStringLiteral("treeMenuEntry");
    return prefix;
}

bool isTreeMenuEntry(const ItemModelExtensions::TreeData &node)
{
    // Only the start of the text counts, so "treeMenuEntry2" opens a submenu too, and a leaf's
    // value must not begin with this prefix.
    return node.data.toString().startsWith(treeMenuEntryPrefix());
}

QVector<ItemModelExtensions::TreeData> treeDataFromVariant(const QVariant &value)
{
    return value.value<QVector<ItemModelExtensions::TreeData>>();
}

// The open menus form a stack whose bottom is the top level (-1); a record belongs to the menu at its depth
// once the deeper menus are closed, and a submenu node opens one more.
QVector<int> treeDataParents(const QVector<ItemModelExtensions::TreeData> &tree, const char *caller)
{
    QVector<int> parents;
    parents.reserve(tree.size());
    // Submenus at depths 0 and 1, written S, and leaves, written L: S0 L1 S1 L2 L0 gives the
    // parents -1, 0, 0, 2, -1. The last record closes both menus and is back at the top level.
    QVector<int> open{-1};
    for (int i = 0; i < tree.size(); ++i) {
        const ItemModelExtensions::TreeData &node = tree.at(i);
        // A negative depth would pop the -1 at the bottom as well; it skips the loop and is
        // rejected below.
        if (node.depth >= 0) {
            while (open.size() - 1 > node.depth)
                open.removeLast();
        }
        // A leaf at depth 0 followed by a record at depth 1 ends here: no submenu was opened, the
        // stack has one entry, and 1 is not below its size.
        if (node.depth < 0 || node.depth >= open.size()) {
            qWarning() << caller << "Inconsistent depth data" << node.title << node.depth << node.data;
            break;
        }
        parents.append(open.at(node.depth));
        // The stack holds exactly depth + 1 entries at this point, so the pushed node lands at the
        // index its children will look up.
        if (isTreeMenuEntry(node))
            open.append(i);
    }
    return parents;
}

QStringList indexTextList(const QModelIndex &index)
{
    return index.data(ItemModelExtensions::TextListRole).toStringList();
}

QVariantList indexDataList(const QModelIndex &index)
{
    return index.data(ItemModelExtensions::DataListRole).toList();
}

QVector<ItemModelExtensions::TreeData> indexTreeData(const QModelIndex &index)
{
    return treeDataFromVariant(index.data(ItemModelExtensions::TreeDataRole));
}

QString indexFileName(const QModelIndex &index)
{
    return index.data(ItemModelExtensions::FileNameRole).toString();
}

bool applySpinBoxHints(QSpinBox *spinBox, const QModelIndex &index)
{
    if (!hasIndexCapability(index, ItemModelExtensions::EditExtendedSpinBox))
        return false;
    // The number type is spelled out because it appears in no parameter and cannot be deduced.
    applyRangeHints<int>(spinBox, index);
    return true;
}

bool applyDoubleSpinBoxHints(QDoubleSpinBox *spinBox, const QModelIndex &index)
{
    if (!hasIndexCapability(index, ItemModelExtensions::EditExtendedDoubleSpinBox))
        return false;
    // Decimals come before the range because the box rounds its bounds to them: with the default
    // of two, a minimum of 0.001 would become 0.
    int decimals = 0;
    if (numberHint(index, ItemModelExtensions::DecimalsRole, &decimals))
        spinBox->setDecimals(decimals);
    applyRangeHints<double>(spinBox, index);
    return true;
}

bool applyArgumentSpinBoxHints(QSpinBox *spinBox, const QModelIndex &index)
{
    if (!hasIndexCapability(index, ItemModelExtensions::EditExtendedDoubleSpinBox))
        return false;
    // The same roles as for the floating box, read as integers; the decimals role has no use in an
    // integer box.
    applyRangeHints<int>(spinBox, index);
    return true;
}
