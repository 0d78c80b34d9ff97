/*
 * Gives every tree object its id, its style and its link to a script adaptor, and creates children
 * through a constructor table indexed by type. Depth, root and path come from walking up
 * parentItem(). Copying pairs the items of source and copy to map old ids to new ones. The id
 * counter and the constructor table are shared by all objects, whatever tree they are in.
 */
#include "tree/cbase.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"

#include <QLoggingCategory>
#include <QMetaMethod>

Q_LOGGING_CATEGORY(lcBase, "core.base")

namespace {
// Incremented before use, so the first id is 1 and 0 can mean "no id", as isValidForStyle() takes
// it.
uint idCounter = 0;
CBase *createPageChild(CBase *parent, CEnums::ObjectType type, const QString &)
{
    auto *container = qobject_cast<CPagesContainer *>(parent);
    return type == CEnums::Page && container ? container->createPage() : nullptr;
}

// The kinds the document reader can create, indexed by kind; the project root has no constructor.
CBase::ItemConstructor itemConstructors[CEnums::ObjectTypeCount] = {
    nullptr, createPageChild, CBlockGroup::createChildOf, CBlock::createChildOf};
}

CBase::CBase(CEnums::ObjectType type, QObject *parent)
    : CGeneratedClass(parent)
    , m_style(new CStyle(type, this))
    , m_type(type)
{
    m_id = getNewId();
    m_style->setBaseType(type);
    plugObject(m_style, QStringLiteral("style"));
    // A new object has no connection yet: a unique connection would only scan the selector's
    // connections, one per object of every open project.
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            &CBase::whenPropertySelectorTypeChanged);
}

CBase::~CBase()
{
    // Deleting the style here removes it from the QObject children, so the base class does not
    // delete it again, and it goes while this object's members still exist.
    delete m_style;
}

uint CBase::getNewId()
{
    return ++idCounter;
}

void CBase::protectedSetIdCounter(uint value)
{
    // The next id is value + 1: after 41 comes 42. Ids stay unique only if value is not below the
    // highest id in use.
    idCounter = value;
}

void CBase::registerItemConstructor(CEnums::ObjectType type, ItemConstructor constructor)
{
    // Replaces the entry for that type; a null constructor makes createChild() answer null for it.
    if (type >= 0 && type < CEnums::ObjectTypeCount)
        itemConstructors[type] = constructor;
}

CBase *CBase::createChild(CEnums::ObjectType type, const QString &arguments)
{
    if (type < 0 || type >= CEnums::ObjectTypeCount || !itemConstructors[type])
        return nullptr;
    return itemConstructors[type](this, type, arguments);
}

bool CBase::isValidForStyle(const CBase *object)
{
    if (!object || object->id() == 0 || object->isGoingDown() || !object->magazine())
        return false;
    const QString own = CEnums::objectTypeToStr(object->type());
    const auto *parent = qobject_cast<const CBase *>(object->parent());
    if (own.isEmpty() || !object->parent())
        return false;
    // The QObject parent need not be a CBase. Its text is then empty, which differs from the
    // object's own text, so the object is accepted.
    const QString parentText = parent ? CEnums::objectTypeToStr(parent->type()) : QString();
    if (parentText == QLatin1String("group") && own == QLatin1String("magazine"))
        return false;
    // An object directly inside a parent of its own type is refused.
    return parentText != own;
}

int CBase::depth() const
{
    // The root has depth 0, its children 1.
    int d = 0;
    for (const CBase *p = parentItem(); p; p = p->parentItem())
        ++d;
    return d;
}

CBase *CBase::getRootItem()
{
    CBase *item = this;
    while (CBase *p = item->parentItem())
        item = p;
    return item;
}

const CBase *CBase::getRootItem() const
{
    return const_cast<CBase *>(this)->getRootItem();
}

CBase *CBase::childByName(const QString &title)
{
    // Titles may repeat; the first match in the order of allItemsVar() wins.
    for (CBase *item : allItemsVar(WithPages)) {
        if (item->title() == title)
            return item;
    }
    return nullptr;
}

QString CBase::path() const
{
    // A block at index 2 of a page at index 0 in the magazine has the path "0 2"; the page itself
    // has "0". The magazine adds no index, and a top object with a negative index gets a null
    // string.
    const CBase *parent = parentItem();
    if (!parent || parent->type() == CEnums::Magazine) {
        const int index = indexInParent();
        return index < 0 ? QString() : QString::number(index);
    }
    return parent->childPath(indexInParent());
}

QString CBase::childPath(int index) const
{
    return childPathPrefix() + QString::number(index);
}

QString CBase::childPathPrefix() const
{
    QString result;
    // Prepending while walking up puts the outermost index first, and the space after each index
    // lets childPath() append its own.
    for (const CBase *p = this; p && p->type() != CEnums::Magazine; p = p->parentItem())
        result.prepend(QString::number(p->indexInParent()) + QLatin1Char(' '));
    return result;
}

CBase *CBase::standaloneCopy(bool) const
{
    return nullptr;
}

CBase *CBase::copy(QMap<uint, uint> *mapping) const
{
    CBase *result = standaloneCopy(false);
    if (m_type == CEnums::Magazine) {
        if (mapping)
            qCDebug(lcBase) << "Mapping info is not supported for magazine.";
        return result;
    }
    if (!result)
        return nullptr;
    if (!mapping)
        return result;
    // Cleared only once a copy exists, so a copy that could not be made leaves the caller's map as
    // it was.
    mapping->clear();
    mapping->insert(id(), result->id());
    auto copyIt = result->allItems(WithPages).begin();
    const auto copyEnd = result->allItems(WithPages).end();
    // Items are paired by position, which relies on both trees listing them in the same order:
    // sources 5, 6 and copies 9, 10 give 5 to 9 and 6 to 10. If the copy runs out of items it is
    // deleted, and the map keeps the pairs entered so far.
    for (const CBase *source : allItems(WithPages)) {
        if (copyIt == copyEnd) {
            qCWarning(lcBase) << Q_FUNC_INFO << "Copy have different items count.";
            delete result;
            return nullptr;
        }
        mapping->insert(source->id(), (*copyIt)->id());
        ++copyIt;
    }
    return result;
}

void CBase::movedEvent(CMagazine *magazine, const QString &path)
{
    // Children come first, so the whole subtree has its new magazine before this object announces
    // the move. The null path makes each child work out its own.
    for (int i = 0; i < childCount(); ++i) {
        CBase *child = childAt(i);
        if (child)
            child->movedEvent(magazine, QString());
    }
    m_magazine = magazine;
    // Paths are built from the indexes up to the root; an insertion builds one only for listeners.
    static const QMetaMethod movedSignal = QMetaMethod::fromSignal(&CBase::moved);
    if (isSignalConnected(movedSignal))
        emit moved(magazine, path.isNull() ? this->path() : path);
}

void CBase::copyHelper(const CBase *other)
{
    copyOwnRows(other);
    if (CScriptAdaptor *adaptor = scriptAdaptor()) {
        // Switched off before the entries are replaced, and not switched on again here;
        // insertionHelper() later gives the child its parent's state.
        adaptor->setActive(false);
        if (const CScriptAdaptor *source = other->scriptAdaptor())
            adaptor->setEntries(source->entries());
    }
}

void CBase::copyStyle(const CBase *other)
{
    m_style->copy(other->style(), true);
}

void CBase::insertionHelper(CBase *child, int) const
{
    CScriptAdaptor *own = scriptAdaptor();
    CScriptAdaptor *theirs = child ? child->scriptAdaptor() : nullptr;
    if (own && theirs)
        theirs->setActive(own->isActive());
}

void CBase::setParentStyleHelper(const CBase *parent)
{
    // A null parent detaches the style from its parent style; CStyle refuses a parent that would
    // close a cycle.
    m_style->setParentStyle(parent ? parent->style() : nullptr);
}

void CBase::resetBase()
{
    // Only the title and the script entries are reset; the id and the style stay.
    m_title.clear();
    if (CScriptAdaptor *adaptor = scriptAdaptor())
        adaptor->clear();
}

void CBase::emitScriptChanged()
{
    if (CScriptAdaptor *adaptor = scriptAdaptor())
        emit adaptor->eventChanged();
}

QVector<const CBase *> baseVectorToConst(const QVector<CBase *> &items)
{
    // Qt treats vectors of const and non-const pointers as unrelated types, so the pointers are
    // copied one by one, in order and with nulls kept.
    QVector<const CBase *> result;
    result.reserve(items.size());
    for (CBase *item : items)
        result.append(item);
    return result;
}
