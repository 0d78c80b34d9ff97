// The vocabulary through which an item model tells generic views and delegates how its cells want to be
// edited: the model's "capabilities" string list, item-data roles above Qt::UserRole, the tree record of
// choice menus, data transactions (several edits as one undo step) and deletion series. Everything travels
// through Qt's properties and roles, so any model can take part without a common base class.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QDoubleSpinBox;
class QModelIndex;
class QSpinBox;
class QUndoCommand;

// The scope of the vocabulary; never instantiated for its own sake.
class ItemModelExtensions : public QObject
{
    Q_OBJECT

public:
    // The editing capabilities of the "capabilities" list; each flag stands for one string
    // (capabilityString). "deletion-series" belongs to the list but not to the flags.
    enum Capability {
        EditTextList = 0x01,              // "edit-text-list": choices as display texts (TextListRole)
        EditDataList = 0x02,              // "edit-data-list": a parallel data list, values through ValueRole
        EditDataTree = 0x04,              // "edit-data-tree": choices as a tree (TreeDataRole)
        EditExtendedSpinBox = 0x08,       // "edit-extended-spinbox": integer spin boxes take roles 263-267
        EditExtendedDoubleSpinBox = 0x10, // "edit-extended-double-spinbox": floating ones take 262-267
        SetDataTransaction = 0x20,        // "set-data-transaction": the model supports data transactions
    };
    Q_DECLARE_FLAGS(Capabilities, Capability)
    Q_FLAG(Capabilities)

    // Roles of the vocabulary; models may use the numbers in between (258, 268) for their own purposes.
    enum Role {
        ValueRole = Qt::UserRole + 1, // the cell's value in data form
        TextListRole = 259,           // QStringList: the choices as display texts
        DataListRole = 260,           // QVariantList: one data value per text
        TreeDataRole = 261,           // QVector<TreeData>: the choices as a flattened tree
        DecimalsRole = 262,           // int: decimals of a floating-point spin box
        MinimumRole = 263,            // number: minimum of a spin box
        MaximumRole = 264,            // number: maximum of a spin box
        SingleStepRole = 265,         // number: single step of a spin box
        SuffixRole = 266,             // QString: suffix of a spin box
        PrefixRole = 267,             // QString: prefix of a spin box
        FileNameRole = 269,           // QString: the file the item refers to, empty for none
    };
    Q_ENUM(Role)

    // One node of a choice tree. A tree is a vector of these in depth-first pre-order: a submenu node
    // (data text starting with treeMenuEntryPrefix()) is followed by its children, one level deeper.
    struct TreeData
    {
        QString title;  // the text shown for the node
        QVariant data;  // a leaf's value, or the submenu marker
        QString icon;   // path of an image shown beside the node, empty for none
        int depth = 0;  // nesting level, 0 for the top level

        bool operator==(const TreeData &other) const;
        bool operator!=(const TreeData &other) const { return !(*this == other); }
    };
};
Q_DECLARE_OPERATORS_FOR_FLAGS(ItemModelExtensions::Capabilities)
Q_DECLARE_METATYPE(ItemModelExtensions::TreeData)

// The scripts editor's name of the same record (its menu text is `title`): one registered type, so that
// the trees of the scripts model are readable by every tree-menu consumer.
using TreeMenuItem = ItemModelExtensions::TreeData;

// Capability list
// The name of the model property that holds the list: "capabilities".
const char *capabilitiesPropertyName();
// The string of one flag ("edit-text-list" ...); empty for anything but a single flag.
QString capabilityString(ItemModelExtensions::Capability flag);
// "deletion-series": the model folds the row removals between beginDeletionSeries() and
// endDeletionSeries() (invokable methods) into one undo step.
QString deletionSeriesCapability();
// The model's list as it stands; empty when the property is absent or no string list.
QStringList modelCapabilityList(const QObject *model);
// Whether the list holds the string (exact, case-sensitive, whole elements).
bool hasModelCapability(const QObject *model, const QString &capability);
// Replaces the model's whole list by the strings of the set flags, in flag order.
void setModelCapabilities(int flags, QObject *model);
// The flags whose strings the model's list holds; other strings are ignored.
ItemModelExtensions::Capabilities modelCapabilities(const QObject *model);

// Data transactions
// "dataTransactionInProgress": the model's bool Qt property, true while a transaction is open.
const char *dataTransactionInProgressPropertyName();
// "dataTransactionCommand": the model's dynamic property holding the open transaction's parent command
// as a void*.
const char *dataTransactionCommandPropertyName();
// Opens a transaction; a given command becomes the parent of the transaction's edits and stays the
// caller's. False with a warning, and nothing changed, when the model does not support transactions or
// one is open already.
bool beginDataTransaction(QObject *model, QUndoCommand *command = nullptr);
// Closes the open transaction (a parent command the model made itself is pushed by the model). False with
// a warning when the model does not support transactions or none is open.
bool endDataTransaction(QObject *model);
// The parent command of the open transaction, or null (with a warning when the model does not support
// transactions). A caller may set its text before the close, which pushes it.
QUndoCommand *modelTransactionCommand(QObject *model);

// Choice trees
// "treeMenuEntry": the start of a submenu node's data text.
const QString &treeMenuEntryPrefix();
// Whether the node opens a submenu.
bool isTreeMenuEntry(const ItemModelExtensions::TreeData &node);
// The tree a variant holds; empty when it holds anything else.
QVector<ItemModelExtensions::TreeData> treeDataFromVariant(const QVariant &value);
// The depth rule every tree consumer applies. Element i is the index of the submenu node that record i
// belongs to, -1 for the top level. At the first record whose depth does not fit (the first record must
// have depth 0; a record may be at most one level deeper than the nearest open submenu node above it) the
// reading stops with a warning led by `caller` (the consumer's function signature), so the result is
// shorter than the tree; the records before it keep their places.
QVector<int> treeDataParents(const QVector<ItemModelExtensions::TreeData> &tree, const char *caller);

// Role readers of one index
QStringList indexTextList(const QModelIndex &index);
QVariantList indexDataList(const QModelIndex &index);
QVector<ItemModelExtensions::TreeData> indexTreeData(const QModelIndex &index);
QString indexFileName(const QModelIndex &index);

// Spin-box hints: each returns false and leaves the box alone without its gating flag; otherwise it
// applies every hint role the model gives a valid, convertible value for (decimals, minimum, maximum,
// single step, suffix, prefix in this order) and returns true.
// Gate EditExtendedSpinBox.
bool applySpinBoxHints(QSpinBox *spinBox, const QModelIndex &index);
// Gate EditExtendedDoubleSpinBox; decimals included.
bool applyDoubleSpinBoxHints(QDoubleSpinBox *spinBox, const QModelIndex &index);
// Gate EditExtendedDoubleSpinBox (the script argument editor's integer fields).
bool applyArgumentSpinBoxHints(QSpinBox *spinBox, const QModelIndex &index);
