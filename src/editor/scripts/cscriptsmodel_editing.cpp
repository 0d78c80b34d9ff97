// Editing of the scripts table: cells, added, duplicated and removed rules, and drag and drop. The model
// never writes a rule itself; it emits an undo command (execCommand) that the editor pushes, which runs it
// at once. For updates and removals the model keeps its rows in step itself and sets its blocked flag
// meanwhile, so that the reset the changed owners signal is ignored; additions are listed by that reset.
#include "cscriptsmodel.h"

#include "tree/cblock.h"
#include "ccontenttreedragdata.h"
#include "ceditorutils.h"
#include "cintrospection.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cscriptundocommand.h"
#include "cundocommand.h"

#include <QDataStream>
#include <QMimeData>

#include <algorithm>
#include <memory>

namespace {
// Names the private format that mimeData() writes and dropRules() reads: a 16-bit count, then the
// text of each rule. Both methods must change together.
const QString scriptEntriesMimeType = QStringLiteral("application/x-varnholmskade-script-entries");
const QString setPropertyPrefix = QStringLiteral("setProperty");
// "setProperty" and four digits of sub-object come before a property name.
const int setPropertyKeyLength = 15;
const int defaultAnimationDuration = 250;

// The column's object of the rule (source or target).
CScriptObject sideOf(const CScriptEntry &entry, int column)
{
    // Any column other than SourceColumn yields the target, so callers pass one of the two object
    // columns.
    return column == CScriptsModel::SourceColumn ? entry.source() : entry.target();
}
}

// ---- cells ------------------------------------------------------------------------------------------------

bool CScriptsModel::appliedValue(int row, int column, int role, const QVariant &value, QVariant *applied,
                                 int *appliedRole) const
{
    // These two roles carry the value in its stored form, so it passes through unchecked; only
    // text typed under EditRole has to be looked up below.
    if (role == ValueRole || role == ObjectIdRole) {
        *applied = value;
        *appliedRole = role;
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    const CScriptEntry &entry = m_rows.at(row);
    const QString text = value.toString();
    int at = -1;
    switch (column) {
    case SourceColumn:
    case TargetColumn:
        // m_objectNames and m_objectIds run in parallel: a name found at index 2 stands for the id
        // at index 2. When two objects share a name, the first one is taken.
        at = m_objectNames.indexOf(text);
        if (at < 0)
            return false;
        *applied = m_objectIds.at(at);
        *appliedRole = ObjectIdRole;
        return true;
    case EventColumn:
    case ActionColumn: {
        // Events are offered by the rule's source and actions by its target, so each column looks
        // its titles up in a different object.
        CBase *object = baseById(sideOf(entry, column == EventColumn ? SourceColumn : TargetColumn).id());
        const QStringList titles = column == EventColumn ? eventTitles(object) : actionTitles(object);
        at = titles.indexOf(text);
        if (at < 0)
            return false;
        *applied = (column == EventColumn ? eventValues(object) : actionValues(object)).value(at);
        *appliedRole = ValueRole;
        return true;
    }
    case DelayColumn:
    case RepeatsColumn:
    case RepeatIntervalColumn:
    case AnimationDurationColumn:
        *applied = value;
        *appliedRole = ValueRole;
        return true;
    // Columns not listed above, such as the animation type and the arguments, have no lookup from
    // typed text and are changed through ValueRole.
    default:
        return false;
    }
}

bool CScriptsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !entryAt(index.row()))
        return false;
    const int row = index.row();
    const int column = index.column();
    QVariant applied;
    int appliedRole = role;
    if (!appliedValue(row, column, role, value, &applied, &appliedRole))
        return false;
    // Writing back what the cell holds already counts as success and stops here, before any rule
    // is built or command made.
    if (cellData(row, column, appliedRole) == applied)
        return true;
    // The change is made on a copy, because applyCell() can fail after altering part of the rule;
    // the row itself stays as it was until replaceEntry().
    CScriptEntry entry = m_rows.at(row);
    if (!applyCell(entry, column, applied))
        return false;
    // A value that changes nothing (the same object, delay, ...) makes no undo step.
    if (entry == m_rows.at(row))
        return true;
    // A changed source can move the rule to another row or out of the table; replaceEntry()
    // reports the new row here, or -1 when it is gone.
    int finalRow = -1;
    if (!replaceEntry(row, entry, &finalRow))
        return false;
    if ((column == SourceColumn || column == TargetColumn) && finalRow >= 0)
        updateHighlight(finalRow);
    return true;
}

// On false the entry may be left half changed, so the caller must discard it.
bool CScriptsModel::applyCell(CScriptEntry &entry, int column, const QVariant &value) const
{
    switch (column) {
    case SourceColumn:
    case TargetColumn:
        return applyObject(entry, column, value);
    case EventColumn: {
        CScriptMethod event = CScriptMethod::fromString(value.toString());
        if (event.name().isEmpty())
            return false;
        // The event is kept with the type of the rule's own source, even when the text names
        // another type.
        if (event.objectSpec().type() != entry.source().type())
            event.objectSpecRef().setType(entry.source().type());
        entry.setEvent(event);
        return true;
    }
    case ActionColumn:
        return applyAction(entry, value.toString());
    case DelayColumn:
        qDebug() << "set entry delay";
        entry.setDelay(value.toUInt());
        return true;
    case RepeatsColumn:
        entry.setRepeats(value.toUInt());
        return true;
    case RepeatIntervalColumn:
        entry.setRepeatInterval(value.toUInt());
        return true;
    case AnimationTypeColumn:
    case AnimationDurationColumn:
        // Only a rule with an animated action has these two values; for others the edit is
        // refused.
        if (!entry.isAnimated())
            return false;
        if (column == AnimationTypeColumn)
            entry.setAnimationType(value.toInt());
        else
            entry.setAnimationDuration(value.toInt());
        return true;
    default:
        break;
    }
    // Argument columns are numbered from FirstArgumentColumn: the column after it gives i = 1,
    // which is accepted only when the rule has at least two arguments.
    const int i = column - FirstArgumentColumn;
    if (i < 0 || i > LastArgumentColumn - FirstArgumentColumn || i >= entry.argsCount())
        return false;
    entry.setArgument(i, CScriptArgument::fromString(value.toString()));
    return true;
}

bool CScriptsModel::applyObject(CScriptEntry &entry, int column, const QVariant &value) const
{
    // A value that converts to a number is taken as an object id, a string of digits included;
    // anything else is read as the text form of an object, which can also name a sub-object.
    bool isId = false;
    const uint id = value.toUInt(&isId);
    CScriptObject object;
    if (isId) {
        CBase *base = baseById(id);
        if (!base) {
            qCDebug(lcScriptsModel) << "setData(): Unable to get a base from passed id value" << value;
            return false;
        }
        object = CScriptObject(base->type(), CEnums::BaseSubObject, id);
    } else {
        object = CScriptObject::fromString(value.toString());
    }
    if (!object.isValid())
        return false;
    if (object == sideOf(entry, column))
        return true;
    CBase *base = baseById(object.id());
    // Events and actions are looked up by the live object's spec; when the object is not found,
    // the spec given in the value itself serves instead.
    const CScriptObjectSpec catalogueSpec = base ? CIntrospection::objectSpec(base) : object;
    // Taken before the entry changes, since the event name, action, animation settings and
    // arguments to carry over are read from it below.
    const CScriptEntry old = entry;
    if (column == SourceColumn) {
        entry.setSource(object);
        // The event of the same name is taken from the new source's own list. When that source has
        // none, no event is set here and the change of source still succeeds. The loop variable is
        // a copy, so changing its type does not touch the list.
        for (CScriptMethod event : CIntrospection::eventInfos(catalogueSpec)) {
            if (event.name() != old.event().name())
                continue;
            if (event.objectSpec().type() != object.type())
                event.objectSpecRef().setType(object.type());
            entry.setEvent(event);
            break;
        }
        return true;
    }
    if (entry.type() == CScriptEntry::SetProperty) {
        // The property set belongs to the sub-object (a style, a widget): the new target keeps it.
        const CEnums::SubObject subObject = old.target().subObject();
        // Any sub-type that came with the value is dropped first; only a delegate gets one again,
        // below.
        if (!object.setSubType(-1) || !object.setSubObject(subObject))
            return false;
        // A delegate's sub-type is the delegate type of the block that holds it, so an object that
        // is not a block cannot become the target here.
        if (subObject == CEnums::DelegateSubObject) {
            const CBlock *block = blockById(object.id());
            if (!block || !object.setSubType(int(block->delegateType())))
                return false;
        }
        entry.setTarget(object);
        return true;
    }
    entry.setTarget(object);
    const QString name = old.action().name();
    if (name.isEmpty())
        return true;
    // The new target keeps the rule's action when it offers one of the same name; otherwise no
    // action is set here and the new target is still accepted.
    for (CScriptMethod action : CIntrospection::methodInfos(catalogueSpec)) {
        if (action.name() != name)
            continue;
        if (action.objectSpec().type() != object.type())
            action.objectSpecRef().setType(object.type());
        if (!entry.setAction(action)) {
            qCDebug(lcScriptsModel) << "setData(): Unable to set action with a similar name" << name;
            return false;
        }
        if (old.isAnimated() && action.isAnimated()) {
            entry.setAnimationType(old.animationType());
            entry.setAnimationDuration(old.animationDuration());
        }
        // Arguments are carried over only when both actions take the same types in the same order.
        // Failing to restore them is logged but does not refuse the new target.
        if (old.action().argumentTypes() == action.argumentTypes() && !entry.setArguments(old.getArguments()))
            qCDebug(lcScriptsModel) << "setData(): Unable to restore arguments";
        break;
    }
    return true;
}

// Takes two forms of value: a property key, which makes the rule set a property, or the text of a
// method, which makes it a connection. The entry may be partly changed when this returns false.
bool CScriptsModel::applyAction(CScriptEntry &entry, const QString &value) const
{
    if (value.startsWith(setPropertyPrefix)) {
        bool isNumber = false;
        // For "setProperty0003width" the four characters after the 11-letter prefix are "0003", so
        // the sub-object is 3; the name "width" starts at position 15.
        const uint subObject = value.mid(setPropertyPrefix.size(), 4).toUInt(&isNumber, 10);
        if (!isNumber) {
            qCWarning(lcScriptsModel) << "setData(): Unable to encode setProperty action";
            return false;
        }
        // An action of a connection does not outlive it.
        if (entry.type() == CScriptEntry::Connection)
            entry.setAction(CScriptMethod());
        entry.setType(CScriptEntry::SetProperty);
        CScriptObject target = entry.target();
        if (!target.setSubObject(CEnums::SubObject(subObject)))
            return false;
        // The sub-type stays -1 unless the sub-object is a delegate, matching what applyObject()
        // does for a new target.
        int subType = -1;
        if (subObject == CEnums::DelegateSubObject) {
            const CBlock *block = blockById(target.id());
            if (!block)
                return false;
            subType = int(block->delegateType());
        }
        if (!target.setSubType(subType))
            return false;
        entry.setTarget(target);
        // A key that ends after its digits is valid: the rule becomes a property rule for that
        // sub-object and no property name is set.
        const QString name = value.mid(setPropertyKeyLength);
        if (!name.isEmpty() && !entry.setPropertyName(CScriptArgument::fromString(name)))
            return false;
        return true;
    }
    CScriptMethod action = CScriptMethod::fromString(value);
    if (action.name().isEmpty())
        return false;
    // The action the rule has, named with the catalogue's kind: keeps the arguments set for it (an
    // editor closed on the same choice writes it back).
    if (entry.type() == CScriptEntry::Connection && action.signature() == entry.action().signature()
        && action.isAnimated() == entry.isAnimated())
        return true;
    if (action.objectSpec().type() != entry.target().type())
        action.objectSpecRef().setType(entry.target().type());
    const CBase *object = baseById(entry.target().id());
    if (!object)
        return false;
    // The type recorded in the rule's target can differ from the type of the object itself. The
    // action is then accepted only if the object is compatible with the recorded type.
    if (action.objectSpec().type() != object->type()) {
        if (!object->isCompatible(action.objectSpec().type()))
            return false;
        CScriptObject target = entry.target();
        target = action.objectSpec();
        entry.setTarget(target);
    }
    entry.setType(CScriptEntry::Connection);
    if (!entry.setAction(action))
        return false;
    // Each starting value is worked out from the entry as it stands, so the action must be set
    // before this loop, and a later argument can depend on an earlier one.
    for (int i = 0; i < action.argumentTypes().size(); ++i)
        entry.setArgument(i, startingArgument(entry, i));
    // A newly chosen animated action starts from these defaults, whatever the previous action had.
    if (action.isAnimated()) {
        entry.setAnimationType(-1);
        entry.setAnimationDuration(defaultAnimationDuration);
    }
    return true;
}

bool CScriptsModel::setEntry(int row, const CScriptEntry &entry)
{
    int finalRow = -1;
    return replaceEntry(row, entry, &finalRow);
}

// Replaces the rule through an undo command, then brings the row to its place in the reloaded
// order. finalRow is written only once the command has been sent, so callers start it at -1.
bool CScriptsModel::replaceEntry(int row, const CScriptEntry &entry, int *finalRow)
{
    qCDebug(lcScriptsModel).noquote() << "setEntry: arguments:" << row << "," << entry.toString();
    if (row < 0 || row >= m_rows.size()) {
        qCWarning(lcScriptsModel) << "setEntry: entry index is out of range";
        return false;
    }
    const CScriptEntry old = m_rows.at(row);
    qCDebug(lcScriptsModel).noquote() << "setEntry: old:" << old.toString();
    if (!m_base && !m_page && !m_magazine)
        return false;
    // The command is addressed to the owner of the old rule, found before anything changes,
    // because a new source can mean a different owner.
    const CBase *owner = CScriptUndoCommand::ownerOf(old);
    if (!owner)
        return false;
    // Held here until the cast succeeds, so a command of another kind is deleted on return; a null
    // result fails the cast as well.
    std::unique_ptr<QUndoCommand> made(CScriptUndoCommand::updateEntry(old, entry, owner->path(), nullptr));
    auto *command = dynamic_cast<CUndoCommand *>(made.get());
    if (!command)
        return false;
    // From here the receiver of execCommand owns the command, so it must not be deleted in this
    // method.
    made.release();

    m_rows[row] = entry;
    // The title list may have been cleared and be shorter than the rows; it is brought to full
    // length before the title of this row is emptied.
    m_eventTitles.resize(m_rows.size());
    m_eventTitles[row].clear();
    // Set before the signal, since the command runs inside it. Each return from here on has to
    // clear the flag again, or later resets would be ignored too.
    m_blocked = true;
    emit execCommand(command);
    *finalRow = row;
    if (entry.source().id() != old.source().id()) {
        // The rule may have changed owner, and so its place among the rows.
        const QVector<CScriptEntry> rows = loadRows();
        // The reloaded rows show the order after the command has run. Among equal rules the last
        // is taken as the changed one.
        const int m = rows.lastIndexOf(entry);
        if (m < 0) {
            qCDebug(lcScriptsModel) << "setEntry: can't find the new entry after reload.";
            beginRemoveRows(QModelIndex(), row, row);
            m_rows = rows;
            m_eventTitles.clear();
            // With row 2 removed, a highlight on row 1 stays, one on row 3 becomes 2, and one on
            // row 2 is dropped through -1.
            renumberHighlight([row](int r) { return r < row ? r : r > row ? r - 1 : -1; });
            endRemoveRows();
            m_blocked = false;
            *finalRow = -1;
            return true;
        }
        if (m != row) {
            // Qt counts the destination in the numbering before the move. To bring row 1 to row 3
            // it must be 4, the row it goes in front of; to bring row 3 to row 1 it is simply 1.
            const int destination = row < m ? m + 1 : m;
            qCDebug(lcScriptsModel) << "setEntry: move row from" << row << "to" << destination;
            beginMoveRows(QModelIndex(), row, row, QModelIndex(), destination);
            m_rows = rows;
            // The titles can follow the move only if there is one for each reloaded row; otherwise
            // all are dropped.
            if (m_eventTitles.size() == rows.size())
                m_eventTitles.move(row, m);
            else
                m_eventTitles.clear();
            // Moving row 1 to row 3 turns highlights 1, 2, 3 into 3, 1, 2; moving row 3 to row 1
            // turns 1, 2, 3 into 2, 3, 1. Rows outside that span keep their numbers.
            renumberHighlight([row, m](int r) {
                if (r == row)
                    return m;
                if (row < m && r > row && r <= m)
                    return r - 1;
                if (m < row && r >= m && r < row)
                    return r + 1;
                return r;
            });
            endMoveRows();
            *finalRow = m;
        } else {
            qCDebug(lcScriptsModel) << "setEntry: entry added to the right place. Row movement omitted";
            m_rows = rows;
        }
    }
    // The whole row is announced, not just the edited cell, because a new source or target can
    // also change the event, the action and the arguments.
    emit dataChanged(index(*finalRow, 0), index(*finalRow, SpareColumn),
                     {Qt::DisplayRole, Qt::EditRole, ValueRole, TextListRole, DataListRole});
    m_blocked = false;
    return true;
}

// mapRow gives the new number of a row, or a negative one for a row that is gone, whose highlight
// is then dropped.
void CScriptsModel::renumberHighlight(const std::function<int(int)> &mapRow)
{
    QVector<int> rows;
    rows.reserve(m_highlightedRows.size());
    for (int row : qAsConst(m_highlightedRows)) {
        const int mapped = mapRow(row);
        if (mapped >= 0)
            rows.append(mapped);
    }
    m_highlightedRows = rows;
}

int CScriptsModel::lastRowOf(const CScriptEntry &entry) const
{
    return m_rows.lastIndexOf(entry);
}

// ---- adding -----------------------------------------------------------------------------------------------

bool CScriptsModel::addScriptEntry(const CScriptEntry &entry)
{
    const CBase *owner = m_base || m_page || m_magazine ? CScriptUndoCommand::ownerOf(entry) : nullptr;
    if (!owner) {
        qCWarning(lcScriptsModel) << "addScriptEntry(): Unable to resolve a base for entry.";
        return false;
    }
    CScriptUndoCommand *command = CScriptUndoCommand::addEntry(entry, owner->path(), nullptr);
    if (!command)
        return false;
    // The rule has been added and listed when this returns, which lets callers find it with
    // lastRowOf() straight afterwards.
    emit execCommand(command);
    return true;
}

int CScriptsModel::addRow()
{
    // The new rule goes to the model's base if there is one, then to the magazine, then to the
    // page.
    CBase *object = m_base.data();
    if (!object)
        object = m_magazine ? static_cast<CBase *>(m_magazine.data()) : m_page.data();
    if (!object) {
        qCWarning(lcScriptsModel) << "addRow(): Unable to add row, because there is no any CBase known.";
        return -1;
    }
    // The rule starts with the same object on both sides and with neither event nor action; the
    // user fills these in through the cells.
    CScriptEntry entry(CScriptEntry::Connection);
    const CScriptObject side(object->type(), CEnums::BaseSubObject, object->id());
    entry.setSource(side);
    entry.setTarget(side);
    qCDebug(lcScriptsModel).noquote() << "addRow()" << entry.toString();
    if (!addScriptEntry(entry))
        return -1;
    const int row = lastRowOf(entry);
    if (row >= 0)
        updateHighlight(row);
    return row;
}

int CScriptsModel::duplicateRow(int row)
{
    const CScriptEntry *entry = entryAt(row);
    if (!entry)
        return -1;
    // Copied by value because adding resets the rows, after which the pointer from entryAt() can
    // no longer be used.
    const CScriptEntry copy = *entry;
    if (!addScriptEntry(copy))
        return -1;
    // The copy equals its original, so the search runs from the end and highlights the last of the
    // equal rules.
    const int copyRow = lastRowOf(copy);
    if (copyRow >= 0)
        updateHighlight(copyRow);
    return copyRow;
}

void CScriptsModel::addAction(const CBase *source, const QString &eventName, const CBase *target,
                              const QString &actionName, const QVariantList &args)
{
    if (!source || !target)
        return;
    const CScriptObjectSpec sourceSpec = CIntrospection::objectSpec(source);
    const CScriptObjectSpec targetSpec = CIntrospection::objectSpec(target);
    CScriptEntry entry(CScriptEntry::Connection);
    entry.setSource(CScriptObject(sourceSpec, source->id()));
    entry.setEvent(CIntrospection::eventInfo(sourceSpec, eventName));
    entry.setTarget(CScriptObject(targetSpec, target->id()));
    CScriptMethod action = CIntrospection::methodInfo(targetSpec, actionName);
    // The looked-up action is given the target's own type, so that rule and target agree.
    action.objectSpecRef().setType(target->type());
    entry.setAction(action);
    QVector<CScriptArgument> arguments;
    for (const QVariant &value : args)
        arguments.append(CScriptArgument::createConstArg(value));
    entry.setArguments(arguments);
    if (!addScriptEntry(entry))
        return;
    const int row = lastRowOf(entry);
    if (row >= 0)
        updateHighlight(row);
}

// ---- removing ---------------------------------------------------------------------------------------------

bool CScriptsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    QVector<int> rows;
    // Rows 2 to 4 are passed as 4, 3, 2, and the removal commands are made in that order.
    for (int r = row + count - 1; r >= row; --r)
        rows.append(r);
    return removeRowList(rows);
}

// Removes the rules as one undo step. The row numbers must be distinct but may come in any order.
bool CScriptsModel::removeRowList(const QVector<int> &rows)
{
    if (rows.isEmpty() || (!m_base && !m_page && !m_magazine))
        return false;
    // Discarded, with the removals made under it, when one of them cannot be made.
    const QString text = rows.size() == 1 ? tr("Remove trigger") : tr("Remove triggers");
    auto group = std::make_unique<CUndoCommand>(text);
    // All commands are made before any row goes, so the numbers still fit the unchanged table.
    // Each command becomes a child of the group, which owns it.
    for (int row : rows) {
        const CScriptEntry *entry = entryAt(row);
        const CBase *owner = entry ? CScriptUndoCommand::ownerOf(*entry) : nullptr;
        if (!owner || !CScriptUndoCommand::removeEntry(*entry, owner->path(), group.get()))
            return false;
    }
    m_blocked = true;
    emit execCommand(group.release());
    QVector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    m_eventTitles.resize(m_rows.size());
    // Neighbouring rows are removed as one run, from the last run to the first, so that the
    // numbers still to come stay valid. Rows 5, 2 and 3 go as 5, then as 2 to 3.
    int last = sorted.size() - 1;
    while (last >= 0) {
        int first = last;
        while (first > 0 && sorted.at(first - 1) == sorted.at(first) - 1)
            --first;
        const int from = sorted.at(first);
        const int to = sorted.at(last);
        beginRemoveRows(QModelIndex(), from, to);
        const int count = to - from + 1;
        m_rows.remove(from, count);
        m_eventTitles.remove(from, count);
        // After rows 2 to 3 are removed, a highlight on row 5 becomes 3, while those on rows 2 and
        // 3 are dropped.
        renumberHighlight([from, to, count](int r) { return r < from ? r : r > to ? r - count : -1; });
        endRemoveRows();
        last = first - 1;
    }
    m_blocked = false;
    return true;
}

void CScriptsModel::removeFastAction(const CBase *source, const QString &eventName, const CBase *target,
                                     const QString &actionName)
{
    if (!source || !target)
        return;
    for (int row = 0; row < m_rows.size(); ++row) {
        const CScriptEntry &entry = m_rows.at(row);
        // Ids and names decide the match; arguments, delay and repeats are not compared, and only
        // the first matching rule is removed.
        if (entry.source().id() == source->id() && entry.event().name() == eventName
            && entry.target().id() == target->id() && entry.action().name() == actionName) {
            removeRowList({m_rows.indexOf(entry)});
            // The removal changes m_rows, so neither the reference nor the loop may go on after
            // it.
            return;
        }
    }
}

// ---- drag and drop ----------------------------------------------------------------------------------------

QStringList CScriptsModel::mimeTypes() const
{
    return {scriptEntriesMimeType, CEditorUtils::contentTreeMimeType};
}

QMimeData *CScriptsModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    QVector<int> rows;
    for (const QModelIndex &index : indexes) {
        // A selected row arrives as one index for each of its cells, so it is kept only the first
        // time.
        if (index.isValid() && entryAt(index.row()) && !rows.contains(index.row()))
            rows.append(index.row());
    }
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // dropRules() reads this count as quint16, which has the same width in the stream.
    stream << qint16(rows.size());
    for (int row : qAsConst(rows))
        stream << m_rows.at(row).toString();
    auto *data = new QMimeData;
    data->setData(scriptEntriesMimeType, bytes);
    return data;
}

bool CScriptsModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                 const QModelIndex &parent)
{
    if (!data)
        return false;
    if (data->hasFormat(scriptEntriesMimeType))
        return dropRules(data, action, row, parent);
    // The drop sets a cell and inserts no rows; false is returned whether or not the object was
    // set, so the view does not accept the drop.
    if (data->hasFormat(CEditorUtils::contentTreeMimeType))
        dropContentTree(data, parent);
    return false;
}

bool CScriptsModel::dropRules(const QMimeData *data, Qt::DropAction action, int row, const QModelIndex &parent)
{
    if (action != Qt::CopyAction)
        return false;
    // A drop on a cell inserts in front of its row and a drop between rows uses the given
    // position; -1, as for a drop below the last row, appends.
    int at = parent.isValid() ? parent.row() : row;
    if (at < 0 || at > m_rows.size())
        at = m_rows.size();
    QDataStream stream(data->data(scriptEntriesMimeType));
    quint16 count = 0;
    stream >> count;
    // The count is a claim: only the rules the data holds are taken.
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        QString text;
        stream >> text;
        if (stream.status() != QDataStream::Ok)
            break;
        texts.append(text);
    }
    // Must come before beginInsertRows(), which needs at least one row.
    if (texts.isEmpty())
        return false;
    const int n = texts.size();
    beginInsertRows(QModelIndex(), at, at + n - 1);
    m_eventTitles.resize(m_rows.size());
    // The rows are put together anew, so the rows after the dropped ones move once.
    QVector<CScriptEntry> rows;
    rows.reserve(m_rows.size() + n);
    std::copy(m_rows.cbegin(), m_rows.cbegin() + at, std::back_inserter(rows));
    for (const QString &text : qAsConst(texts))
        rows.append(CScriptEntry::fromStr(text));
    std::copy(m_rows.cbegin() + at, m_rows.cend(), std::back_inserter(rows));
    m_rows = std::move(rows);
    m_eventTitles.insert(at, n, QString());
    // With three rules dropped at row 2, a highlight on row 1 stays and one on row 2 becomes 5.
    renumberHighlight([at, n](int r) { return r < at ? r : r + n; });
    endInsertRows();
    return true;
}

bool CScriptsModel::dropContentTree(const QMimeData *data, const QModelIndex &parent)
{
    if (!parent.isValid() || (parent.column() != SourceColumn && parent.column() != TargetColumn))
        return false;
    CContentTreeDragData drag;
    // A cell holds one object, so a drag of several is refused, as is one from an import.
    if (!drag.read(data) || drag.fromImport || drag.pathList.size() != 1)
        return false;
    CProject *project = CProject::instance();
    const CBase *object = project ? project->baseByPath(drag.pathList.first()) : nullptr;
    // Goes through setData(), so the drop gets the same checks and undo step as an edit of the
    // cell.
    return object && setData(parent, object->id(), ObjectIdRole);
}
