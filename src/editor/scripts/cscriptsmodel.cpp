/*
 * Presents the script rules of a magazine, the current page and that page's items as one flat
 * table, a row for a rule and a column for a part of it. Choosing a base picks the page; the
 * object lists are rebuilt, then the rows are copied from the script adaptors inside a model
 * reset. Views read through data(), which sends a cell to the general switch or, for argument
 * columns, to the argument helpers, with titles, types and limits taken from introspection. The
 * rows are copies, so pointers from entryAt() last only until the next reload.
 */
#include "cscriptsmodel.h"

#include "tree/cblock.h"
#include "ccontentmodel.h"
#include "cintrospection.h"
#include "cintrospectionmethod.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptseditor.h"
#include "cscriptsgenerator.h"
#include "treemenubuilder.h"

#include <QPixmap>

Q_LOGGING_CATEGORY(lcScriptsModel, "editor.scripting.model")

namespace {
// Pairs a text with its translator's comment, the two parts QT_TRANSLATE_NOOP3 leaves once it
// drops the context. The strings stay untranslated here; headerData() passes them to tr() on each
// request, so a newly installed language shows without rebuilding the table.
struct Header
{
    const char *source;
    const char *comment;
};
// Indexed directly by column number, so the order must follow the column enum: a header put in the
// wrong place renames the columns after it.
const Header columnHeaders[] = {
    QT_TRANSLATE_NOOP3("CScriptsModel", "Type", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Source", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Event", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Target", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Action", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Delay", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Repeats", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Repeat interval", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "First argument", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Second argument", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Third argument", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "4Third argument", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "5Third argument", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "6Third argument", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Animation type", "Script table"),
    QT_TRANSLATE_NOOP3("CScriptsModel", "Animation duration", "Script table"),
};

// Spin-box limits of the delay, repeats and repeat interval columns.
struct TimeLimits
{
    int minimum;
    int maximum;
    int step;
};
// Indexed by column minus DelayColumn: delay, repeats, repeat interval, in that order. Repeats may
// be 0, which the table shows as infinity, while the interval starts at 100, so an endless rule
// can't be given a zero interval through these limits.
const TimeLimits timeLimits[] = {{0, 600000, 100}, {0, 10000, 1}, {100, 600000, 100}};

// What an ordinary cell may do. Editing is left out on purpose of the constant and added by
// flags() for the cells that allow it.
const Qt::ItemFlags baseFlags =
    Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled
    | Qt::ItemNeverHasChildren;

// Kept in one place because constChoices(), which offers the pages, and whenPageCountChanged(),
// which refreshes that offer, must recognise the same action.
QString showObjectById()
{
    return QStringLiteral("actionShowObjectById");
}

QString constName(const CScriptArgument &argument)
{
    return argument.getConstValue().toString();
}

// Turns an empty list into an invalid variant, so that a caller can tell "no choices here" by
// isValid() alone.
QVariant invalidIfEmpty(const QVariantList &list)
{
    return list.isEmpty() ? QVariant() : QVariant(list);
}
}

CScriptsModel::CScriptsModel(CScriptsEditor *parent)
    : QAbstractTableModel(parent)
{
    setModelCapabilities(0x1f, this);
    // The category function returns a const reference, hence the cast. Debug output of the
    // category is switched off for the whole process each time a model is built; warnings still
    // come through.
    const_cast<QLoggingCategory &>(lcScriptsModel()).setEnabled(QtDebugMsg, false);
    if (CContentModel *contentModel = CContentModel::mainInstance())
        connect(contentModel, &QAbstractItemModel::dataChanged, this,
                &CScriptsModel::whenContentModelDataChanged);
    // Slots of one signal run in the order they were connected, so the flat lists are refreshed
    // before the tree, the same order that setMagazine() and setPage() use.
    if (CProject *project = CProject::instance()) {
        connect(project, &CProject::structureChanged, this, &CScriptsModel::rebuildObjectLists);
        connect(project, &CProject::structureChanged, this, &CScriptsModel::rebuildObjectTree);
    }
}

CScriptsModel::~CScriptsModel() = default;

int CScriptsModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows. Answering with the row count for a real cell would make
    // the table look like a tree.
    return parent.isValid() ? 0 : m_rows.size();
}

int CScriptsModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant CScriptsModel::data(const QModelIndex &index, int role) const
{
    return index.isValid() ? cellData(index.row(), index.column(), role) : QVariant();
}

QVariant CScriptsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The upper bound is SpareColumn, not ColumnCount: sections from there on have no header, and
    // the check also keeps the lookup below inside the table.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= SpareColumn)
        return QVariant();
    return tr(columnHeaders[section].source, columnHeaders[section].comment);
}

Qt::DropActions CScriptsModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags CScriptsModel::flags(const QModelIndex &index) const
{
    // An invalid index stands for the space outside the rows. It accepts drops, so a rule can be
    // dropped where there is no row.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    const int column = index.column();
    // These columns are editable whatever the rule holds, so the entry is needed only for the
    // argument and animation columns below.
    if (column >= SourceColumn && column <= DelayColumn)
        return baseFlags | Qt::ItemIsEditable;
    const CScriptEntry *entry = entryAt(index.row());
    if (column >= FirstArgumentColumn && column <= LastArgumentColumn) {
        const int i = column - FirstArgumentColumn;
        // A rule with two arguments leaves the later argument cells without the enabled and
        // selectable flags, so they show as dead space.
        if (!entry || i >= entry->argsCount())
            return Qt::ItemNeverHasChildren;
        // Only constants are edited in place; event, property and script-code arguments can be
        // selected and dragged but get no editable flag.
        return entry->argument(i).type() == CScriptArgument::Const ? baseFlags | Qt::ItemIsEditable : baseFlags;
    }
    if (column == AnimationTypeColumn || column == AnimationDurationColumn)
        return entry && entry->isAnimated() ? baseFlags | Qt::ItemIsEditable : Qt::ItemNeverHasChildren;
    return baseFlags;
}

QVector<CIntrospectionProperty> CScriptsModel::propertyInfos(const CScriptObjectSpec &spec) const
{
    return CIntrospection::propertyInfos(spec);
}

QVector<CScriptMethod> CScriptsModel::methodInfos(const CScriptObjectSpec &spec) const
{
    return CIntrospection::methodInfos(spec);
}

void CScriptsModel::setMagazine(CMagazine *magazine)
{
    m_magazine = magazine;
    if (magazine) {
        // The unique connection lets the same magazine be set again without each change then
        // causing two resets.
        connect(magazine->scriptAdaptor(), &CScriptAdaptor::entriesChanged, this, &CScriptsModel::reset,
                Qt::UniqueConnection);
        connect(magazine, &CMagazine::pageCountAbsChanged, this, &CScriptsModel::whenPageCountChanged,
                Qt::UniqueConnection);
    }
    // The lists must come before reset(): loadRows() drops magazine rules whose target is not in
    // m_objectIds, so stale ids would hide valid rules or let old ones through.
    rebuildObjectLists();
    rebuildObjectTree();
    reset();
}

CMagazine *CScriptsModel::magazine() const
{
    return m_magazine;
}

CBase *CScriptsModel::base() const
{
    return m_base;
}

CPage *CScriptsModel::page() const
{
    return m_page;
}

// The pointer leads into m_rows and is null for a row out of range. Don't keep it across reload(),
// which replaces the vector.
const CScriptEntry *CScriptsModel::entryAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

// Resolves ids within the current magazine. Null is an ordinary result, for instance when there is
// no project, so callers must check or pass it to something that takes null.
CBase *CScriptsModel::baseById(uint id) const
{
    CProject *project = CProject::instance();
    return project ? project->baseById(id, m_magazine.data()) : nullptr;
}

// Null both when the id is unknown and when the object is something other than a block.
CBlock *CScriptsModel::blockById(uint id) const
{
    return qobject_cast<CBlock *>(baseById(id));
}

CScriptMethod CScriptsModel::actionInfo(const CScriptObjectSpec &spec, const QString &name) const
{
    const QVector<CScriptMethod> methods = methodInfos(spec);
    for (const CScriptMethod &method : methods) {
        if (method.name() == name)
            return method;
    }
    // An unknown name gives a default-built method; cellData() tests it with isValid() and shows
    // "Unknown action".
    return CScriptMethod();
}

CScriptMethod CScriptsModel::eventInfo(const CScriptObjectSpec &spec, const QString &name) const
{
    const QVector<CScriptMethod> events = CIntrospection::eventInfos(spec);
    for (const CScriptMethod &event : events) {
        if (event.name() == name)
            return event;
    }
    return CScriptMethod();
}

// ---- rows -------------------------------------------------------------------------------------------------

QVector<CScriptEntry> CScriptsModel::loadRows() const
{
    qCDebug(lcScriptsModel) << "reload()";
    // Rules are grouped by the type of their source, not by where they are stored: a page or an
    // item may hold rules whose source is the magazine, and those join the first group. Within a
    // group the stored order is kept.
    QVector<CScriptEntry> project;
    QVector<CScriptEntry> page;
    QVector<CScriptEntry> items;
    if (m_magazine) {
        const QVector<CScriptEntry> entries = m_magazine->scriptAdaptor()->entries();
        for (int i = 0; i < entries.size(); ++i) {
            // A magazine rule needs a target that both resolves and is in the object list of the
            // current page. A rule that fails is left out of the rows but stays in the adaptor.
            // Row numbers can therefore differ from adaptor positions: with entries 0, 1, 2 and
            // entry 1 dropped, row 1 shows entry 2.
            const uint target = entries.at(i).target().id();
            if (target == 0)
                qCWarning(lcScriptsModel) << "reload(): zero destination in magazine entry" << i;
            else if (!baseById(target) || !m_objectIds.contains(target))
                qCWarning(lcScriptsModel) << "reload(): invalid base for magazine entry" << i;
            else
                project.append(entries.at(i));
        }
    }
    if (m_page) {
        for (const CScriptEntry &entry : m_page->scriptAdaptor()->entries()) {
            if (entry.source().type() == CEnums::Magazine)
                project.append(entry);
            else if (entry.source().type() == CEnums::Page)
                page.append(entry);
            else
                qCWarning(lcScriptsModel) << "reload(): unexpected source type for entry in page."
                                          << entry.toString();
        }
        // Pages are left out of the walk because the page's own rules were read just above;
        // including it would list them twice.
        for (const CBase *item : m_page->allItems(CBase::WithoutPages)) {
            for (const CScriptEntry &entry : item->scriptAdaptor()->entries()) {
                const CEnums::ObjectType type = entry.source().type();
                if (type == CEnums::Magazine)
                    project.append(entry);
                else if (type == CEnums::BlockGroup || type == CEnums::Block)
                    items.append(entry);
                else
                    qCWarning(lcScriptsModel) << "reload(): unexpected source type for entry in block."
                                              << entry.toString();
            }
        }
    }
    qCDebug(lcScriptsModel) << "reload finished (" << "magazine:" << project.size() << "page:" << page.size()
                            << "items:" << items.size() << ")";
    // This order fixes the row numbers: magazine rules first, then page rules, then those of
    // groups and blocks.
    return project + page + items;
}

void CScriptsModel::reload()
{
    // No model signals are sent from here, so a caller must wrap the call in a model reset, as
    // reset() does. The title cache is keyed by row number and has to go with the old rows.
    m_rows = loadRows();
    m_eventTitles.clear();
}

void CScriptsModel::reset()
{
    qCDebug(lcScriptsModel) << "reset(blocked:" << int(m_blocked) << ")";
    // A request that comes while blocked is dropped, not remembered. Whoever lifts the block has
    // to bring the rows up to date.
    if (m_blocked)
        return;
    // Rows, title cache and highlighted rows all change between begin and end, so views ask again
    // only once the three agree.
    beginResetModel();
    reload();
    // The highlight follows the rules, not the old row numbers.
    recomputeHighlight();
    endResetModel();
}

void CScriptsModel::setBase(CBase *newBase)
{
    if (newBase == m_base)
        return;
    // A null or invalid object leaves the stored base and page, and so the rows, as they were; the
    // signal below still carries it.
    if (newBase && newBase->type() != CEnums::InvalidObject) {
        m_base = newBase;
        CPage *page = nullptr;
        // An item leads to its page and a page to itself. For any other object, such as the
        // magazine, the page becomes null and only the magazine's own rules remain in the table.
        if (auto *item = qobject_cast<CPageItem *>(newBase))
            page = item->page();
        else
            page = qobject_cast<CPage *>(newBase);
        setPage(page);
    }
    // Sent after the page switch, so a listener that reads the model finds the rows of the new
    // page.
    emit currentBaseChanged(newBase);
}

void CScriptsModel::setPage(CPage *page)
{
    if (page == m_page)
        return;
    // Has to run before m_page is assigned. When a signal is being handled further up the call
    // stack, the call also sets m_page to null, which would wipe out the new page if done
    // afterwards.
    clearPageConnections();
    m_page = page;
    if (page) {
        // The handles are kept so that exactly these connections can be cut when the page changes,
        // without touching the model's other connections.
        m_pageConnections = {
            connect(page, &CPage::aggregatedScriptContentChanged, this, &CScriptsModel::reset),
            connect(page, &CPage::pageDestroyed, this, &CScriptsModel::clearPageConnections)};
    }
    // Same order as in setMagazine(): the ids that loadRows() checks against must belong to the
    // new page before the rows are read.
    rebuildObjectLists();
    rebuildObjectTree();
    reset();
}

void CScriptsModel::clearPageConnections()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_pageConnections))
        disconnect(connection);
    m_pageConnections.clear();
    // sender() is set only while a slot runs because of a signal. That is the case when the page
    // reports its destruction, and the pointer must then be dropped; on a direct call from
    // setPage() the caller sets it. The rows are not reloaded here.
    if (sender())
        m_page = nullptr;
}

// ---- highlighting -----------------------------------------------------------------------------------------

bool CScriptsModel::testHighlightNeeded(int row) const
{
    // Needed before the comparison below: ids that don't resolve give null, which would equal a
    // null highlight object and mark rules with missing objects.
    if (!m_highlightBase)
        return false;
    const CScriptEntry *entry = entryAt(row);
    if (!entry) {
        qCWarning(lcScriptsModel) << "testHighlightNeeded(): No entry" << row;
        return false;
    }
    // Compares resolved objects rather than ids, so a rule counts whether the object is its source
    // or its target.
    return baseById(entry->source().id()) == m_highlightBase
           || baseById(entry->target().id()) == m_highlightBase;
}

void CScriptsModel::recomputeHighlight()
{
    // Rebuilds the list from nothing and sends no signal, since reset() calls it in the middle of
    // a model reset. Without a highlight object the loop ends at once and the list stays empty.
    m_highlightedRows.clear();
    for (int row = 0; m_highlightBase && row < m_rows.size(); ++row) {
        if (testHighlightNeeded(row))
            m_highlightedRows.append(row);
    }
}

void CScriptsModel::emitRowBackground(int row)
{
    // Names the background role alone, so views can repaint the row without fetching its texts
    // again.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {Qt::BackgroundRole});
}

void CScriptsModel::setHighlightBase(CBase *object)
{
    // The old list is copied because recomputing clears it, and rows that lose the highlight need
    // a repaint too. With rows 1 and 3 before and 3 and 5 after, signals go out for 1, 3, 3 and 5;
    // the repeated one costs only a repaint.
    const QVector<int> former = m_highlightedRows;
    m_highlightBase = object;
    recomputeHighlight();
    for (int row : former)
        emitRowBackground(row);
    for (int row : qAsConst(m_highlightedRows))
        emitRowBackground(row);
}

void CScriptsModel::setHighlightBrush(const QBrush &brush)
{
    m_highlightBrush = brush;
    for (int row : qAsConst(m_highlightedRows))
        emitRowBackground(row);
}

// Brings one row up to date after its rule changed and stays silent when its state is the same.
// Rows are appended as they come, so the list need not be sorted; the code here only searches and
// walks it.
void CScriptsModel::updateHighlight(int row)
{
    const bool needed = testHighlightNeeded(row);
    if (needed == m_highlightedRows.contains(row))
        return;
    if (needed)
        m_highlightedRows.append(row);
    else
        m_highlightedRows.removeAll(row);
    emitRowBackground(row);
}

// ---- cells ------------------------------------------------------------------------------------------------

CIntrospectionProperty CScriptsModel::setPropertyInfo(const CScriptEntry &entry) const
{
    // A lookup despite the name, it changes nothing: it finds the description of the property that
    // a set-property rule writes. It makes sense only for such rules, whose first argument is the
    // property name.
    return CIntrospection::propertyInfo(entry.target(), constName(entry.propertyName()));
}

QVariant CScriptsModel::detailsText(const CScriptEntry &entry) const
{
    if (entry.type() == CScriptEntry::SetProperty) {
        const CIntrospectionProperty property = setPropertyInfo(entry);
        return property.description.isEmpty() ? property.title : property.description;
    }
    // Without an action name there is nothing to look up, so the text stored in the rule itself is
    // used.
    if (entry.action().name().isEmpty())
        return entry.action().text();
    const CScriptMethod method = CIntrospection::methodInfo(entry.target(), entry.action().name());
    return method.tooltip().isEmpty() ? method.text() : method.tooltip();
}

QString CScriptsModel::eventTitle(int row) const
{
    const CScriptEntry *entry = entryAt(row);
    if (!entry)
        return QString();
    // Titles are looked up on demand and kept by row. reload() empties the cache, and the size
    // difference seen here then makes a fresh one with null titles. A change that keeps the number
    // of rows would go unnoticed, so it must clear the cache itself.
    if (m_eventTitles.size() != m_rows.size())
        m_eventTitles = QVector<QString>(m_rows.size());
    QString &title = m_eventTitles[row];
    // A null string marks a title not looked up yet, which is why the test isn't isEmpty().
    if (title.isNull()) {
        if (entry->event().name().isEmpty()) {
            title = tr("<Select event>");
        } else {
            const CScriptMethod event = eventInfo(entry->source(), entry->event().name());
            title = event.isValid() ? event.text() : tr("Unknown event");
        }
    }
    return title;
}

QVariant CScriptsModel::cellData(int row, int column, int role) const
{
    const CScriptEntry *entry = entryAt(row);
    if (!entry)
        return QVariant();
    // The highlight and the details text belong to the whole rule, so they are answered before the
    // column is looked at, argument columns included.
    if (role == Qt::BackgroundRole)
        return m_highlightedRows.contains(row) ? QVariant(m_highlightBrush) : QVariant();
    if (role == DetailsRole)
        return detailsText(*entry);
    if (column >= FirstArgumentColumn && column <= LastArgumentColumn)
        return argumentCellData(*entry, column - FirstArgumentColumn, role);
    const bool source = column == SourceColumn;
    // The target stands in for every column but the source column, so `side` means something only
    // where the code has checked for one of the two object columns.
    const CScriptObject side = source ? entry->source() : entry->target();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case TypeColumn:
            return entry->type() == CScriptEntry::Connection ? tr("Connection") : tr("Unknown");
        case SourceColumn:
        case TargetColumn:
            return CIntrospection::baseDisplayName(baseById(side.id()), 2);
        case EventColumn:
            return eventTitle(row);
        case ActionColumn: {
            if (entry->type() == CScriptEntry::SetProperty)
                return QString(QStringLiteral("Set ") + setPropertyInfo(*entry).title);
            if (entry->action().name().isEmpty())
                return tr("<Select action>");
            const CScriptMethod action = actionInfo(entry->target(), entry->action().name());
            return action.isValid() ? action.text() : tr("Unknown action");
        }
        case DelayColumn:
            return tr("%1 ms").arg(entry->delay());
        case RepeatsColumn:
            // Zero repeats means no end. The edit role still returns the plain 0, so the spin box
            // and the text differ here.
            return entry->repeats() != 0 ? QVariant(entry->repeats()) : QVariant(tr("Infinity"));
        case RepeatIntervalColumn:
            return tr("%1 ms").arg(entry->repeatInterval());
        case AnimationTypeColumn: {
            // Easing values and names are parallel lists: the position of the value picks the
            // name. An unknown value gives -1 and is shown as "None", like a rule without
            // animation.
            const int at = CIntrospection::easingTypeValues().indexOf(entry->animationType());
            return entry->isAnimated() && at >= 0 ? CIntrospection::easingTypeNames().at(at) : tr("None");
        }
        case AnimationDurationColumn:
            return entry->isAnimated() ? QVariant(entry->animationDuration()) : QVariant(tr("None"));
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        if (source || column == TargetColumn)
            return CIntrospection::baseSmallIcon(baseById(side.id()));
        return QVariant();
    case Qt::EditRole:
        // Bare numbers for editors, without the unit: a delay shown as "500 ms" is edited as 500.
        switch (column) {
        case DelayColumn:
            return entry->delay();
        case RepeatsColumn:
            return entry->repeats();
        case RepeatIntervalColumn:
            return entry->repeatInterval();
        case AnimationDurationColumn:
            return entry->animationDuration();
        default:
            return QVariant();
        }
    case Qt::ToolTipRole:
        if (column == ActionColumn)
            return detailsText(*entry);
        if (column == EventColumn) {
            if (entry->event().name().isEmpty())
                return entry->event().text();
            const CScriptMethod event = CIntrospection::eventInfo(entry->source(), entry->event().name());
            return event.tooltip().isEmpty() ? event.text() : event.tooltip();
        }
        return QVariant();
    case ValueRole:
        switch (column) {
        case SourceColumn:
        case TargetColumn:
            return side.toString();
        case EventColumn:
            return eventValue(*entry);
        case ActionColumn:
            if (entry->type() == CScriptEntry::Connection)
                return entry->action().toString();
            if (entry->type() == CScriptEntry::SetProperty)
                return CIntrospection::propertyKeyPrefix(entry->target().subObject());
            return QVariant();
        case AnimationTypeColumn:
            return entry->animationType();
        case AnimationDurationColumn:
            return entry->animationDuration();
        default:
            return QVariant();
        }
    case ObjectIdRole:
        return source || column == TargetColumn ? QVariant(side.id()) : QVariant();
    case TextListRole:
    case DataListRole: {
        // Both roles share one switch because a chooser needs a text and its value at the same
        // position; a change to one list has to be matched in the other.
        const bool texts = role == TextListRole;
        switch (column) {
        case SourceColumn:
        case TargetColumn:
            return texts ? QVariant(m_objectNames) : QVariant::fromValue(m_objectIds);
        case EventColumn: {
            CBase *object = baseById(entry->source().id());
            return texts ? eventTitles(object) : eventValues(object);
        }
        case ActionColumn: {
            CBase *object = baseById(entry->target().id());
            return texts ? actionTitles(object) : actionValues(object);
        }
        case AnimationTypeColumn:
            return texts ? QVariant(CIntrospection::easingTypeNames())
                         : QVariant(CIntrospection::easingTypeValues());
        default:
            return QVariant();
        }
    }
    case DataTreeRole:
        if (source || column == TargetColumn)
            return QVariant::fromValue(m_objectTree);
        if (column == ActionColumn)
            return QVariant::fromValue(actionTree(baseById(entry->target().id())));
        return QVariant();
    case MinimumRole:
    case MaximumRole:
    case SingleStepRole: {
        if (column < DelayColumn || column > RepeatIntervalColumn)
            return QVariant();
        // The range check above keeps the index between 0 and 2. The repeat interval column, for
        // example, gives 2 and so a minimum of 100.
        const TimeLimits &limits = timeLimits[column - DelayColumn];
        return role == MinimumRole ? limits.minimum : role == MaximumRole ? limits.maximum : limits.step;
    }
    case SuffixRole:
        return column == DelayColumn ? QVariant(tr(" ms", "Delay")) : QVariant();
    default:
        return QVariant();
    }
}

// ---- arguments --------------------------------------------------------------------------------------------

QVariant CScriptsModel::argumentCellData(const CScriptEntry &entry, int i, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return getArgumentDisplayValue(entry, i);
    case Qt::EditRole:
        return argumentEditValue(entry, i);
    case ValueRole:
        return i < entry.argsCount() ? QVariant(entry.argument(i).toString()) : QVariant();
    case TextListRole:
        return argumentTextList(entry, i);
    case DataListRole:
        return argumentValueList(entry, i);
    case MinimumRole:
        return argumentLimit(entry, i, false);
    case MaximumRole:
        return argumentLimit(entry, i, true);
    case SingleStepRole:
        // Whole numbers step by 1. Other types, the unknown one included, step by 0.01.
        return argumentTypeName(entry, i) == QLatin1String("int") ? QVariant(1) : QVariant(0.01);
    default:
        return QVariant();
    }
}

QVariant CScriptsModel::argumentLimit(const CScriptEntry &entry, int i, bool maximum) const
{
    QVariant limit;
    // A set-property rule takes the limits of the property being written and doesn't look at the
    // argument's position; a connection takes those of the action's argument at that position.
    if (entry.type() == CScriptEntry::SetProperty) {
        const CIntrospectionProperty property = setPropertyInfo(entry);
        limit = maximum ? property.maximum : property.minimum;
    } else {
        const CScriptMethod::MinMaxList ranges =
            CIntrospection::methodInfo(entry.target(), entry.action().name()).minMaxArgVals();
        if (i >= 0 && i < ranges.size())
            limit = maximum ? ranges.at(i).second : ranges.at(i).first;
    }
    // Applies when introspection gives no limit, so a spin box still gets a range, -999 to 999.
    // The two sides are handled apart: a property with only a minimum of 0 ranges from 0 to 999.
    if (!limit.isValid())
        return maximum ? 999 : -999;
    return limit;
}

QString CScriptsModel::getArgumentType(const CScriptEntry &entry, int i) const
{
    switch (entry.type()) {
    case CScriptEntry::SetProperty:
        // Both arguments of a set-property rule, name and value, count as text here, whatever the
        // property's real type is. argumentTypeName() gives that real type.
        if (i >= 0 && i < 2)
            return QStringLiteral("QString");
        qCDebug(lcScriptsModel) << "getArgumentType: argument index is not valid for SetProperty the entry type"
                                << i;
        return QString();
    case CScriptEntry::Connection: {
        const QStringList types = entry.action().argumentTypes();
        // Both bounds are needed, as the arguments a rule holds and the types its action declares
        // are separate lists that may differ in length.
        if (i >= 0 && i < entry.argsCount() && i < types.size())
            return types.at(i);
        qCDebug(lcScriptsModel) << "getArgumentType: argument index is not valid for the action" << i
                                << entry.action().toString();
        return QString();
    }
    default:
        qCWarning(lcScriptsModel) << "getArgumentType: Unknown entry type";
        return QString();
    }
}

QString CScriptsModel::argumentTypeName(const CScriptEntry &entry, int i) const
{
    if (i < 0 || i >= entry.argsCount())
        return QString();
    // The type comes from introspection, not from the signature stored in the rule; value() gives
    // an empty string past the end of the list.
    if (entry.type() == CScriptEntry::Connection)
        return CIntrospection::methodInfo(entry.target(), entry.action().name()).argumentTypes().value(i);
    // Only the value argument has a property type, and only when property name and value are both
    // constants. A computed name can't be looked up before the rule runs.
    if (entry.type() != CScriptEntry::SetProperty || i != 1
        || entry.propertyName().type() != CScriptArgument::Const
        || entry.argument(1).type() != CScriptArgument::Const)
        return QString();
    const QString name = constName(entry.propertyName());
    for (const CIntrospectionProperty &property : propertyInfos(entry.target())) {
        if (property.name == name)
            return property.typeName;
    }
    return QString();
}

CScriptArgument CScriptsModel::startingArgument(const CScriptEntry &entry, int i) const
{
    // Where there is a fixed choice, the first one is the start. The choices are requested in
    // their stored text form, which fromString() reads back.
    const QVariantList choices = constChoices(entry, i, false);
    if (!choices.isEmpty())
        return CScriptArgument::fromString(choices.first().toString());
    const QString type = argumentTypeName(entry, i);
    if (type == QLatin1String("int")) {
        // Zero, or the nearest allowed number: a range of 5 to 10 gives 5, -10 to -2 gives -2, and
        // the fallback range gives 0.
        return CScriptArgument::createConstArg(
            qBound(argumentLimit(entry, i, false).toInt(), 0, argumentLimit(entry, i, true).toInt()));
    }
    if (type == QLatin1String("double")) {
        return CScriptArgument::createConstArg(
            qBound(argumentLimit(entry, i, false).toDouble(), 0.0, argumentLimit(entry, i, true).toDouble()));
    }
    if (type == QLatin1String("bool"))
        return CScriptArgument::createConstArg(false);
    return CScriptArgument::createConstArg(QVariant());
}

CScriptArgument CScriptsModel::createDefaultArgument(const CScriptEntry &entry, int i,
                                                     CScriptArgument::Type kind) const
{
    // The first argument of a set-property rule is the property name and so stays a constant,
    // whichever kind was asked for.
    if (entry.type() == CScriptEntry::SetProperty && i == 0)
        return CScriptArgument::createConstArg(QString());
    switch (kind) {
    case CScriptArgument::Event:
        // Starts with the event's first argument; the number is a position, as
        // getArgumentDisplayValue() reads it.
        return CScriptArgument::createEventArg(0);
    case CScriptArgument::Const:
        if (getArgumentType(entry, i) == QLatin1String("QString"))
            return CScriptArgument::createConstArg(QString());
        return CScriptArgument::createConstArg(0);
    case CScriptArgument::Property: {
        // The default comes from the rule's source, not its target: the first property
        // introspection lists for it. If the source can't be resolved or has no properties, an
        // invalid argument is returned.
        const uint id = entry.source().id();
        CBase *object = baseById(id);
        if (!object) {
            qCWarning(lcScriptsModel) << Q_FUNC_INFO << "Could not resolve a base for id" << id;
            return CScriptArgument();
        }
        const QVector<CIntrospectionProperty> properties = CIntrospection::baseProperties(object);
        if (properties.isEmpty()) {
            qCWarning(lcScriptsModel) << Q_FUNC_INFO << "The base have no properties." << object->path();
            return CScriptArgument();
        }
        const CIntrospectionProperty &first = properties.first();
        return CScriptArgument::createPropertyArg(id, first.spec.subObject(), first.name);
    }
    case CScriptArgument::JsCode:
        return CScriptArgument::createJsCodeArg(CScriptsGenerator::argumentFunctionCode(this, &entry, i));
    default:
        return CScriptArgument();
    }
}

QString CScriptsModel::objectDisplayName(uint id, int form) const
{
    const QString name = CIntrospection::baseDisplayName(baseById(id), form);
    // Keeps a rule readable when its object is gone: id 17 then shows as "Invalid17".
    return name.isEmpty() ? QStringLiteral("Invalid%1").arg(id) : name;
}

QVariant CScriptsModel::getArgumentDisplayValue(const CScriptEntry &entry, int i) const
{
    const CScriptArgument argument = entry.argument(i);
    switch (argument.type()) {
    case CScriptArgument::Event: {
        // An event argument stores a position, so it is turned into the argument's title. A
        // position beyond the event's argument list, or an unknown event, gives an empty cell.
        const int n = argument.value().toInt();
        const CScriptObjectSpec spec(entry.source().type(), CEnums::BaseSubObject);
        const QStringList texts = eventInfo(spec, entry.event().name()).argumentTexts();
        return n >= 0 && n < texts.size() ? QVariant(texts.at(n)) : QVariant();
    }
    case CScriptArgument::Const:
        // The first constant of a set-property rule is a property's internal name; users see its
        // title instead.
        if (entry.type() == CScriptEntry::SetProperty && i == 0) {
            for (const CIntrospectionProperty &property : propertyInfos(entry.target())) {
                if (property.name == constName(argument))
                    return property.title;
            }
            return tr("Invalid");
        }
        return argument.value();
    case CScriptArgument::JsCode:
        return argument.value();
    case CScriptArgument::Property: {
        const uint id = argument.propertyObjId();
        CBase *object = baseById(id);
        if (!object) {
            qDebug() << Q_FUNC_INFO << "Could not resolve a base for the property. Base id:" << id;
            return QVariant();
        }
        for (const CIntrospectionProperty &property : CIntrospection::baseProperties(object)) {
            if (property.name == argument.propertyName())
                return tr("%1 of %2").arg(property.title, objectDisplayName(id, 1));
        }
        qDebug() << Q_FUNC_INFO << "Could not find the property name in base properties list (base:"
                 << objectDisplayName(id, 0) << "prop:" << argument.propertyName();
        return QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant CScriptsModel::argumentEditValue(const CScriptEntry &entry, int i) const
{
    if (i < 0 || i >= entry.argsCount())
        return QVariant();
    const CScriptArgument &argument = entry.argument(i);
    if (argument.type() == CScriptArgument::JsCode)
        return argument.jsCode();
    // An argument not set yet is treated like a constant, so the conversion below gives the editor
    // a typed start: an invalid value for an "int" argument becomes 0.
    const bool constOrInvalid =
        argument.type() == CScriptArgument::Const || argument.type() == CScriptArgument::Invalid;
    if (entry.type() == CScriptEntry::Connection && constOrInvalid)
        return convertArgumentValue(argument.value(), entry.action().argumentTypes().value(i));
    if (entry.type() == CScriptEntry::SetProperty && argument.type() == CScriptArgument::Const)
        return argument.value();
    // Event and property arguments, and whatever the cases above leave, go to the editor in their
    // stored text form.
    return argument.toString();
}

QVariantList CScriptsModel::constChoices(const CScriptEntry &entry, int i, bool texts) const
{
    // The flag picks between titles and stored values. For properties and pages both calls walk
    // the same objects in the same order, so the two results match by position.
    QVariantList choices;
    const QString action = entry.action().name();
    if (entry.type() == CScriptEntry::SetProperty && i == 0) {
        for (const CIntrospectionProperty &property : propertyInfos(entry.target()))
            choices.append(texts ? property.title : CScriptArgument::createConstArg(property.name).toString());
    } else if (entry.type() != CScriptEntry::Connection) {
        return choices;
    } else if (i == 0 && action == showObjectById() && entry.target().type() == CEnums::Magazine) {
        // Page index 0 is not offered, and the label counts from one: index 1 appears as "2 - "
        // and the page title. A null page is skipped in both forms, which keeps texts and values
        // aligned. Without a magazine the loop doesn't start.
        for (int p = 1; m_magazine && p < m_magazine->pageCountAbs(); ++p) {
            const CPage *page = m_magazine->pageAtAbs(p);
            if (!page)
                continue;
            choices.append(texts ? QStringLiteral("%1 - %2").arg(p + 1).arg(page->title())
                                 : CScriptArgument::createConstArg(page->id()).toString());
        }
    } else if (i == 1 && texts && action == QLatin1String("actionSetDelegateProperty")) {
        // Only texts are offered for the delegate property's value; the value form of the call
        // stays empty, so startingArgument() goes by type instead. The first argument names the
        // property, whose enum type supplies the names.
        const CBlock *block = blockById(entry.target().id());
        if (!block || entry.target().type() != CEnums::Block)
            return choices;
        const CScriptObjectSpec spec(CEnums::Block, int(block->delegateType()), CEnums::NoSubObject);
        const QString typeName = CIntrospection::propertyInfo(spec, constName(entry.argument(0))).typeName;
        for (const QString &name : CIntrospection::enumValueNames(typeName))
            choices.append(name);
    }
    return choices;
}

QVariant CScriptsModel::argumentValueList(const CScriptEntry &entry, int i) const
{
    const CScriptArgument argument = entry.argument(i);
    QVariantList values;
    if (argument.type() == CScriptArgument::Const) {
        values = constChoices(entry, i, false);
    } else if (argument.type() == CScriptArgument::Property) {
        // The properties of the object the argument already refers to are offered, not those of
        // the rule's source, so choosing another one keeps the object.
        const uint id = argument.propertyObjId();
        if (CBase *object = baseById(id)) {
            for (const CIntrospectionProperty &property : CIntrospection::baseProperties(object))
                values.append(CScriptArgument::createPropertyArg(id, property.name).toString());
        }
    }
    return invalidIfEmpty(values);
}

QVariant CScriptsModel::argumentTextList(const CScriptEntry &entry, int i) const
{
    const CScriptArgument argument = entry.argument(i);
    QStringList texts;
    if (argument.type() == CScriptArgument::Const) {
        for (const QVariant &text : constChoices(entry, i, true))
            texts.append(text.toString());
    } else if (argument.type() == CScriptArgument::Property) {
        // Walks the same property list as argumentValueList(), so a title and its value share a
        // position. An object that can't be resolved gives no list.
        if (CBase *object = baseById(argument.propertyObjId())) {
            for (const CIntrospectionProperty &property : CIntrospection::baseProperties(object))
                texts.append(property.title);
        }
    }
    return texts.isEmpty() ? QVariant() : QVariant(texts);
}

bool CScriptsModel::getArgumentTextAreaRole(const CScriptEntry &entry, int i) const
{
    // For an action the flag covers the whole method, so the answer is the same for each of its
    // arguments.
    if (entry.type() == CScriptEntry::Connection)
        return actionInfo(entry.target(), entry.action().name()).isTextArea();
    if (entry.type() == CScriptEntry::SetProperty)
        return i == 1 && entry.propertyName().type() == CScriptArgument::Const
               && setPropertyInfo(entry).textArea;
    qWarning() << Q_FUNC_INFO << "Unhandled";
    return false;
}

QVector<TreeMenuItem> CScriptsModel::propertyTree(CBase *object) const
{
    TreeMenuBuilder builder;
    // Properties not marked scriptable are skipped before the builder sees them. If the builder
    // refuses one, the whole tree is given up and an empty one returned, not a partial menu.
    for (const CIntrospectionProperty &property : propertyInfos(CIntrospection::objectSpec(object))) {
        if (property.scriptable
            && !builder.add(property.group, property.groupIcon, property.title, QVariant::fromValue(property)))
            return {};
    }
    return builder.result(100);
}

void CScriptsModel::whenPageCountChanged()
{
    // Only rules that show a page by id offer a page list, so just their first argument cells are
    // announced. No reset is needed because the rules themselves are unchanged, and selection and
    // open editors survive.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).action().name() == showObjectById())
            emitCellChanged(row, FirstArgumentColumn,
                            {Qt::DisplayRole, Qt::EditRole, TextListRole, DataListRole});
    }
}

void CScriptsModel::emitCellChanged(int row, int column, const QVector<int> &roles)
{
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, roles);
}

// Gives an editor a value of the type the action declares. By QVariant's rules the text "12" as
// "int" becomes 12 and "abc" becomes 0, while "false", "0" and empty text become false. A type
// name not listed leaves the value as it is.
QVariant convertArgumentValue(const QVariant &value, const QString &typeName)
{
    if (typeName == QLatin1String("int"))
        return value.toInt();
    if (typeName == QLatin1String("bool"))
        return value.toBool();
    if (typeName == QLatin1String("double"))
        return value.toDouble();
    if (typeName == QLatin1String("float"))
        return value.toFloat();
    if (typeName == QLatin1String("qreal"))
        return value.toReal();
    if (typeName == QLatin1String("QString"))
        return value.toString();
    return value;
}
