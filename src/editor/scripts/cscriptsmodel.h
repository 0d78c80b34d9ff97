// The table model of the scripts editor: one row per visual-script rule that concerns the current page (the
// project root's, the page's and those of every object on it), seventeen columns per rule. It answers the
// display, edit and value forms of every cell, the choice lists and menu trees of the table's editors, the
// spin-box limits and the highlight of the rows of one object. It reads the rules from the objects' script
// adaptors and never changes them itself: every edit (a cell, added, removed or dropped rules) becomes an
// undo command emitted with execCommand, which the editor pushes (and so executes) at once.
#pragma once

#include "cintrospectionproperty.h"
#include "rules/cscriptentry.h"
#include "itemmodelextensions.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QLoggingCategory>
#include <QPointer>

#include <functional>

class CBase;
class CBlock;
class CMagazine;
class CPage;
class CScriptsEditor;
class CUndoCommand;
class QMimeData;

Q_DECLARE_LOGGING_CATEGORY(lcScriptsModel)

class CScriptsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        TypeColumn = 0,
        SourceColumn = 1,
        EventColumn = 2,
        TargetColumn = 3,
        ActionColumn = 4,
        DelayColumn = 5,
        RepeatsColumn = 6,
        RepeatIntervalColumn = 7,
        FirstArgumentColumn = 8,
        LastArgumentColumn = 13,
        AnimationTypeColumn = 14,
        AnimationDurationColumn = 15,
        SpareColumn = 16,
        ColumnCount = 17,
    };
    enum Role {
        ValueRole = ItemModelExtensions::ValueRole,
        ObjectIdRole = 258,
        TextListRole = ItemModelExtensions::TextListRole,
        DataListRole = ItemModelExtensions::DataListRole,
        DataTreeRole = ItemModelExtensions::TreeDataRole,
        MinimumRole = ItemModelExtensions::MinimumRole,
        MaximumRole = ItemModelExtensions::MaximumRole,
        SingleStepRole = ItemModelExtensions::SingleStepRole,
        SuffixRole = ItemModelExtensions::SuffixRole,
        DetailsRole = 270,
    };

    explicit CScriptsModel(CScriptsEditor *parent);
    ~CScriptsModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edits one cell of a rule through an undo command; true when the cell holds the value afterwards
    // (also when it already did: then nothing is emitted), false and nothing changed otherwise.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    // The distinct rows of the indexes as rule texts; null for no index.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // Copied rules enter the table only (no undo step; the next reset replaces them); one object dropped
    // from the content tree on a source or target cell becomes that side (one undo step). A move of
    // rules gives false, so does every content-tree drop.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    // Removes rows row + count - 1 down to row in one undo step; false (nothing emitted) for rows that do
    // not all exist or a valid parent.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The catalogues of an object kind; tests give smaller ones.
    virtual QVector<CIntrospectionProperty> propertyInfos(const CScriptObjectSpec &spec) const;
    virtual QVector<CScriptMethod> methodInfos(const CScriptObjectSpec &spec) const;

    // The project root; follows its rules and page count and rebuilds the object lists.
    void setMagazine(CMagazine *magazine);
    CMagazine *magazine() const;
    CBase *base() const;
    CPage *page() const;
    // True while the model carries out its own change; a reset is then ignored.
    bool isBlocked() const { return m_blocked; }
    void setBlocked(bool blocked) { m_blocked = blocked; }

    // Highlighting: the rows whose source or target is the object get the brush as background.
    void setHighlightBase(CBase *object);
    void setHighlightBrush(const QBrush &brush);
    QVector<int> highlightedRows() const { return m_highlightedRows; }
    bool testHighlightNeeded(int row) const;
    void updateHighlight(int row);

    // The rule of a row; null outside the table.
    const CScriptEntry *entryAt(int row) const;
    QVariant cellData(int row, int column, int role) const;
    CBase *baseById(uint id) const;
    CBlock *blockById(uint id) const;
    // The first catalogue entry of the name; an empty method when there is none.
    CScriptMethod actionInfo(const CScriptObjectSpec &spec, const QString &name) const;
    CScriptMethod eventInfo(const CScriptObjectSpec &spec, const QString &name) const;

    // The display text of the row's event cell, kept until the next reset or change of the row (the filter
    // model sorts by it).
    QString eventTitle(int row) const;

    // Editing. Replaces the rule of a row through an undo command and keeps the row in step with the
    // stored rules (moved where a reload puts it when its owner changed); false and nothing emitted when
    // the row, its owner or the command cannot be had.
    bool setEntry(int row, const CScriptEntry &entry);
    // Adds the rule to its owner through an undo command; the reset the owner's change brings lists it.
    bool addScriptEntry(const CScriptEntry &entry);
    // Removes the distinct rows in one undo step ("Remove trigger(s)"); false before anything is emitted
    // when a row, its owner or a command cannot be had.
    bool removeRowList(const QVector<int> &rows);

    // Choices of the source, target, event and action cells.
    QVector<CBase *> allObjects() const;
    QStringList objectNames() const { return m_objectNames; }
    QVector<uint> objectIds() const { return m_objectIds; }
    QVector<TreeMenuItem> objectTree() const { return m_objectTree; }
    int objectTreeRevision() const { return m_objectTreeRevision; }
    QStringList eventTitles(CBase *object) const;
    QStringList eventValues(CBase *object) const;
    // The rule's event as its source's list of events gives it (the value role of the event cell).
    QString eventValue(const CScriptEntry &entry) const;
    QStringList actionTitles(CBase *object) const;
    QStringList actionValues(CBase *object) const;
    // The properties and actions of the object grouped for a tree menu; empty when one cannot be placed.
    QVector<TreeMenuItem> actionTree(CBase *object) const;

    // Argument cells (argument i is column 8 + i).
    QString getArgumentType(const CScriptEntry &entry, int i) const;
    QString argumentTypeName(const CScriptEntry &entry, int i) const;
    CScriptArgument createDefaultArgument(const CScriptEntry &entry, int i, CScriptArgument::Type kind) const;
    // The constant an argument starts with when its action is chosen: what its editor shows for no value
    // (the first of its choices, a number held to its range, false), so that showing the rule changes nothing.
    CScriptArgument startingArgument(const CScriptEntry &entry, int i) const;
    QVariant getArgumentDisplayValue(const CScriptEntry &entry, int i) const;
    QVariant argumentEditValue(const CScriptEntry &entry, int i) const;
    QVariant argumentValueList(const CScriptEntry &entry, int i) const;
    QVariant argumentTextList(const CScriptEntry &entry, int i) const;
    bool getArgumentTextAreaRole(const CScriptEntry &entry, int i) const;
    // The object's scriptable properties as a tree menu; each leaf holds its CIntrospectionProperty.
    QVector<TreeMenuItem> propertyTree(CBase *object) const;
    // The object's name in the form, or "Invalid<id>" when it has none.
    QString objectDisplayName(uint id, int form) const;

signals:
    void execCommand(CUndoCommand *command);
    void currentBaseChanged(CBase *newBase);

public slots:
    // A new empty rule on the current object (else the project root, else the page); its row, or -1.
    int addRow();
    // A copy of the row's rule added to its owner; the copy's row, or -1.
    int duplicateRow(int row);
    void reset();
    void setBase(CBase *newBase);
    // The quick actions of the main window: one rule from the source's event to the target's action with
    // the arguments as constants (the action's own arguments kept when the count differs), and its
    // removal.
    void addAction(const CBase *source, const QString &eventName, const CBase *target,
                   const QString &actionName, const QVariantList &args = QVariantList());
    void removeFastAction(const CBase *source, const QString &eventName, const CBase *target,
                          const QString &actionName);
    // An object renamed in the main content tree: patches the object lists and the cells naming it.
    void whenContentModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                     const QVector<int> &roles);

private slots:
    void rebuildObjectLists();
    void rebuildObjectTree();
    void whenPageCountChanged();
    void clearPageConnections();

private:
    // The rows as the stored rules give them, without touching the table.
    QVector<CScriptEntry> loadRows() const;
    void reload();
    void setPage(CPage *page);
    // setEntry, giving the rule's row afterwards (-1 when it left the table).
    bool replaceEntry(int row, const CScriptEntry &entry, int *finalRow);
    // The rule with the cell's value applied; false when the value cannot be applied.
    bool applyObject(CScriptEntry &entry, int column, const QVariant &value) const;
    bool applyAction(CScriptEntry &entry, const QString &value) const;
    bool applyCell(CScriptEntry &entry, int column, const QVariant &value) const;
    // The value and role setData applies for the role it was given; false when the role or value has none.
    bool appliedValue(int row, int column, int role, const QVariant &value, QVariant *applied,
                      int *appliedRole) const;
    bool dropContentTree(const QMimeData *data, const QModelIndex &parent);
    bool dropRules(const QMimeData *data, Qt::DropAction action, int row, const QModelIndex &parent);
    // The last row holding the rule, or -1.
    int lastRowOf(const CScriptEntry &entry) const;
    // Highlighted rows follow their rules when rows are inserted, removed or moved: mapRow gives a row's
    // new number, or -1 when it is gone.
    void renumberHighlight(const std::function<int(int)> &mapRow);
    void recomputeHighlight();
    void emitRowBackground(int row);
    void emitCellChanged(int row, int column, const QVector<int> &roles);
    void appendObjectTree(CBase *object);
    QVariant argumentCellData(const CScriptEntry &entry, int i, int role) const;
    QVariant argumentLimit(const CScriptEntry &entry, int i, bool maximum) const;
    QVariant detailsText(const CScriptEntry &entry) const;
    CIntrospectionProperty setPropertyInfo(const CScriptEntry &entry) const;
    QVariantList constChoices(const CScriptEntry &entry, int i, bool texts) const;

    QStringList m_objectNames;
    QVector<uint> m_objectIds;
    QVector<TreeMenuItem> m_objectTree;
    int m_objectTreeRevision = 0;
    bool m_blocked = false;
    QPointer<CPage> m_page;
    QPointer<CMagazine> m_magazine;
    QPointer<CBase> m_base;
    QVector<CScriptEntry> m_rows;
    QVector<int> m_highlightedRows;
    QPointer<CBase> m_highlightBase;
    QBrush m_highlightBrush;
    QVector<QMetaObject::Connection> m_pageConnections;
    // Per row, the event cell's display text once asked for (null: not yet).
    mutable QVector<QString> m_eventTitles;
};

// The object's heading name, two spaces in front for every level it lies below its page.
QString indentedDisplayName(const CBase *object);
// The sub-objects a SetProperty rule can address on an object type, in menu order.
QVector<int> subObjectsOfType(CEnums::ObjectType type);
// The title of the SetProperty pseudo-action for the kind ("Set page style option"); "Invalid" for none.
QString setPropertyActionText(const CScriptObjectSpec &spec);
// The value converted to the C++ type of an argument ("int", "bool", "double", "float", "qreal",
// "QString"); unchanged for any other name.
QVariant convertArgumentValue(const QVariant &value, const QString &typeName);
