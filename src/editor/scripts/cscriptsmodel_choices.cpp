// The choices of the scripts table: the object lists and tree, the event and action lists of an object,
// its grouped action tree, and how the object lists follow renamed objects.
#include "cscriptsmodel.h"

#include "ccontentmodel.h"
#include "cintrospection.h"
#include "cintrospectionmethod.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "treemenubuilder.h"

namespace {
// The SetProperty pseudo-action titles by object type (rows) and sub-object 1 to 5 (columns).
const char *const setPropertyTexts[4][5] = {
    {QT_TRANSLATE_NOOP("CScriptsModel", "Set project property"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set project style option"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set project font option"), nullptr,
     QT_TRANSLATE_NOOP("CScriptsModel", "Set project style option")},
    {QT_TRANSLATE_NOOP("CScriptsModel", "Set page property"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set page style option"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set page font option"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CScriptsModel", "Set group property"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set group style option"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set group font option"), nullptr, nullptr},
    {QT_TRANSLATE_NOOP("CScriptsModel", "Set property"), QT_TRANSLATE_NOOP("CScriptsModel", "Set style option"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set font option"),
     QT_TRANSLATE_NOOP("CScriptsModel", "Set content property"), nullptr},
};

// Gives the data of an object's heading entry in the object tree. It is a string, while the
// object's own entry holds the bare id as a uint, so the variant's type alone tells the two apart.
// whenContentModelDataChanged relies on that, so build and match headings only through this
// function.
QString treeNodeData(uint id)
{
    return treeMenuEntryPrefix() + QString::number(id);
}
}

// The indent is the object's depth less its page's: an item at depth 3 on a page at depth 1 gets 4
// spaces. An object that is no page item, or has no page, gets none, and qMax keeps the count from
// going negative.
QString indentedDisplayName(const CBase *object)
{
    const QString name = CIntrospection::baseDisplayName(object, 0);
    const auto *item = qobject_cast<const CPageItem *>(object);
    const CBase *page = item ? item->page() : nullptr;
    const int levels = page ? object->depth() - page->depth() : 0;
    return QString(2 * qMax(levels, 0), QLatin1Char(' ')) + name;
}

// The order counts as well as the content: actionTitles and actionValues both walk this list, and
// their entries correspond by position. An unlisted type gives an empty list, so such an object
// offers no SetProperty entries.
QVector<int> subObjectsOfType(CEnums::ObjectType type)
{
    switch (type) {
    case CEnums::Magazine:
        return {1, 2, 3, 5};
    case CEnums::Page:
    case CEnums::BlockGroup:
        return {1, 2, 3};
    case CEnums::Block:
        return {1, 2, 4, 3};
    default:
        return {};
    }
}

// The type value is the table row, so the rows must stay in the order of the enumerator values.
// Sub-objects count from 1: type 1 with sub-object 2 reads row 1, column 1, "Set page style
// option". The range test must come before the lookup, and a null cell, such as type 0 with
// sub-object 4, ends as "Invalid" too.
QString setPropertyActionText(const CScriptObjectSpec &spec)
{
    const int type = spec.type();
    const int subObject = spec.subObject();
    const char *text = nullptr;
    if (type >= 0 && type < 4 && subObject >= 1 && subObject <= 5)
        text = setPropertyTexts[type][subObject - 1];
    // The table holds untranslated literals that are only marked for translation; they are
    // translated here on each call, so the text follows the language then installed.
    return text ? CScriptsModel::tr(text) : CScriptsModel::tr("Invalid");
}

QVector<CBase *> CScriptsModel::allObjects() const
{
    QVector<CBase *> objects;
    if (!m_magazine)
        return objects;
    objects.append(m_magazine);
    for (CBase *object : m_magazine->allItemsVar(CBase::WithPages))
        objects.append(object);
    return objects;
}

// Fills two parallel lists: position i in both is the same object. A rename finds the position in
// the id list and patches the name there, so neither list may be filtered or sorted alone.
void CScriptsModel::rebuildObjectLists()
{
    m_objectNames.clear();
    m_objectIds.clear();
    for (const CBase *object : allObjects()) {
        m_objectIds.append(object->id());
        m_objectNames.append(indentedDisplayName(object));
    }
}

// Walks the objects depth first, each parent before its children. An object with children appears
// twice: as a heading at depth - 1, then as its own entry one level deeper, ahead of its children,
// so that it can be chosen itself. For an object at depth 1 with a childless child at depth 2, the
// heading is at level 0 and both the object and the child are at level 1.
void CScriptsModel::appendObjectTree(CBase *object)
{
    const QString text = CIntrospection::baseDisplayName(object, 2);
    const QString icon = CIntrospection::baseIconPath(object);
    const int depth = object->depth();
    if (object->childCount() == 0) {
        m_objectTree.append(TreeMenuItem{text, object->id(), icon, depth - 1});
        return;
    }
    // The root of the walk has no parent and gets no heading, so its children's entries are not
    // nested under one.
    if (object->parentItem())
        m_objectTree.append(TreeMenuItem{text, treeNodeData(object->id()), icon, depth - 1});
    m_objectTree.append(TreeMenuItem{text, object->id(), icon, depth});
    for (int i = 0; i < object->childCount(); ++i)
        appendObjectTree(object->childAt(i));
}

void CScriptsModel::rebuildObjectTree()
{
    m_objectTree.clear();
    if (m_magazine)
        appendObjectTree(m_magazine);
    // Raised even when the tree ends up empty, because objectTree() hands out copies and the
    // number is how a holder can tell that its copy is out of date.
    ++m_objectTreeRevision;
}

// Walks the same catalogue in the same order as eventValues, so title i belongs to value i; a
// filter added to one must go into the other.
QStringList CScriptsModel::eventTitles(CBase *object) const
{
    QStringList titles;
    for (const CScriptMethod &event : CIntrospection::eventInfos(CIntrospection::objectSpec(object)))
        titles.append(event.text());
    return titles;
}

QStringList CScriptsModel::eventValues(CBase *object) const
{
    QStringList values;
    for (const CScriptMethod &event : CIntrospection::eventInfos(CIntrospection::objectSpec(object)))
        values.append(event.toString());
    return values;
}

// A rule's event may name its source's own kind where the catalogue names the kind that declares
// it: the choice with the same signature stands for it, so that an editor shows it chosen and writing it
// back changes nothing.
QString CScriptsModel::eventValue(const CScriptEntry &entry) const
{
    const QString own = entry.event().toString();
    for (const QString &value : eventValues(baseById(entry.source().id()))) {
        if (value == own)
            return value;
        const CScriptMethod choice = CScriptMethod::fromString(value);
        // The animated flag is compared as well, so an animated and a plain event with equal
        // signatures are not taken for each other.
        if (choice.signature() == entry.event().signature() && choice.isAnimated() == entry.event().isAnimated())
            return value;
    }
    // With no matching choice the rule's own text is returned, so the cell still has a value.
    return own;
}

QStringList CScriptsModel::actionTitles(CBase *object) const
{
    QStringList titles;
    if (!object)
        return titles;
    for (int subObject : subObjectsOfType(object->type())) {
        CScriptObjectSpec spec;
        spec.setType(object->type());
        // A refused sub-object still adds a title. Skipping it would shift every later title
        // against actionValues, which adds a value for each sub-object.
        if (!spec.setSubObject(CEnums::SubObject(subObject)))
            spec = CScriptObjectSpec();
        titles.append(setPropertyActionText(spec));
    }
    for (const CScriptMethod &action : methodInfos(CIntrospection::objectSpec(object)))
        titles.append(action.text());
    return titles;
}

QStringList CScriptsModel::actionValues(CBase *object) const
{
    QStringList values;
    if (!object)
        return values;
    for (int subObject : subObjectsOfType(object->type()))
        values.append(CIntrospection::propertyKeyPrefix(subObject));
    // The loop variable is a copy on purpose: its object type is set to that of the given object
    // before it is turned into text, and the catalogue's entry stays as it was.
    for (CScriptMethod action : methodInfos(CIntrospection::objectSpec(object))) {
        action.objectSpecRef().setType(object->type());
        values.append(action.toString());
    }
    return values;
}

QVector<TreeMenuItem> CScriptsModel::actionTree(CBase *object) const
{
    const CScriptObjectSpec spec = CIntrospection::objectSpec(object);
    TreeMenuBuilder builder;
    for (const CIntrospectionProperty &property : propertyInfos(spec)) {
        // Properties that are not scriptable are passed over before the builder sees them; a
        // scriptable one that the builder refuses empties the whole result.
        if (property.scriptable && !builder.add(property.group, property.groupIcon, property.title,
                                                property.toString()))
            return {};
    }
    // Only blocks and block groups have their actions split into animated and common ones; other
    // objects, and null, use the single "Actions" group.
    const bool item = object && (object->type() == CEnums::Block || object->type() == CEnums::BlockGroup);
    for (const CScriptMethod &action : methodInfos(spec)) {
        const CIntrospectionMethod entry(action);
        QString group;
        switch (action.objectSpec().subObject()) {
        case CEnums::BaseSubObject:
            group = !item                ? tr("Actions")
                    : action.isAnimated() ? tr("Actions/Animation")
                                          : tr("Actions/Common");
            break;
        case CEnums::DelegateSubObject:
            group = tr("Actions/Content");
            break;
        case CEnums::ParseSubObject:
            group = tr("Parse");
            break;
        default:
            return {};
        }
        if (!builder.add(group, QString(), entry.title, entry.toString()))
            return {};
    }
    return builder.result(200);
}

void CScriptsModel::whenContentModelDataChanged(const QModelIndex &topLeft, const QModelIndex &,
                                                const QVector<int> &roles)
{
    // The index must come straight from the content model: an index of a proxy model fails this
    // cast and the change is ignored.
    auto *contentModel = qobject_cast<const CContentModel *>(topLeft.model());
    if (roles.isEmpty() || !roles.contains(Qt::DisplayRole) || !contentModel || topLeft.column() != 0)
        return;
    CBase *object = contentModel->baseByIndex(topLeft);
    if (!object)
        return;
    const uint id = object->id();
    const int at = m_objectIds.indexOf(id);
    if (at > 0)
        m_objectNames[at] = indentedDisplayName(object);
    // The title form, as a rebuild of the tree writes it.
    const QString text = CIntrospection::baseDisplayName(object, 2);
    for (TreeMenuItem &item : m_objectTree) {
        const int type = item.data.userType();
        // An object with children matches twice, once by its uint entry and once by its string
        // heading, so both titles change and the revision goes up by two.
        if ((type == QMetaType::UInt && item.data.toUInt() == id)
            || (type == QMetaType::QString && item.data.toString() == treeNodeData(id))) {
            item.title = text;
            ++m_objectTreeRevision;
        }
    }
    const QVector<int> shown{Qt::DisplayRole, Qt::EditRole};
    for (int row = 0; row < m_rows.size(); ++row) {
        const CScriptEntry &entry = m_rows.at(row);
        if (entry.source().id() == id)
            emitCellChanged(row, SourceColumn, shown);
        // Not an else branch: a rule may have the same object as source and target, and then both
        // cells need repainting.
        if (entry.target().id() == id)
            emitCellChanged(row, TargetColumn, shown);
        // The table has 13 - 8 + 1 = 6 argument columns; an argument beyond the sixth has no cell
        // to announce.
        for (int j = 0; j < qMin(entry.argsCount(), LastArgumentColumn - FirstArgumentColumn + 1); ++j) {
            const CScriptArgument &argument = entry.argument(j);
            if (argument.type() == CScriptArgument::Property && argument.propertyObjId() == id)
                emitCellChanged(row, FirstArgumentColumn + j, shown);
        }
    }
    qDebug() << Q_FUNC_INFO << "emit data changed";
    // In an empty table the last row would be -1, which gives no valid index to emit.
    if (!m_rows.isEmpty()) {
        const int last = m_rows.size() - 1;
        // The choice lists go out for every row, not just those naming the object, since the
        // renamed object is a choice in all source and target cells.
        emit dataChanged(index(0, SourceColumn), index(last, SourceColumn), {TextListRole, DataTreeRole});
        emit dataChanged(index(0, TargetColumn), index(last, TargetColumn), {TextListRole, DataTreeRole});
    }
    whenPageCountChanged();
}
