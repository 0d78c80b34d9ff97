/*
 * Answers catalogue questions by replaying a constant table into a builder that is set to one
 * object kind. Actions and events are built afresh on every call, while property lists are kept in
 * a store guarded by a mutex and dropped when the language generation changes. Callers that hold
 * an object rather than a kind go through objectSpec first. The remaining functions supply the
 * texts, icon paths and mark flags that describe an object or a value to the user, translated when
 * they are called.
 */
#include "cintrospection.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccataloguetable.h"
#include "ccontentcontroller.h"
#include "utilities/clanguagewatch.h"
#include "tree/cpage.h"
#include "cpropertycatalogue.h"
#include "adaptors/cscriptadaptor.h"
#include "introspectionmethodinfobuilder.h"
#include "introspectionpropertyinfobuilder.h"

#include <QEasingCurve>
#include <QHash>
#include <QMutex>
#include <QPair>

namespace {
// The builder writes into result through the pointer, so result is declared first and outlives it.
// The requested kind has to be set before the replay, since rows are kept or dropped against it as
// they arrive.
QVector<CScriptMethod> build(const CCatalogueTable &table, const CScriptObjectSpec &kind)
{
    QVector<CScriptMethod> result;
    IntrospectionMethodInfoBuilder builder(&result);
    builder.setRequestedSpec(kind);
    table.replay(builder);
    return result;
}

// Where several rows share a name, the earliest in catalogue order wins, the same rule the
// property store applies to its name index.
CScriptMethod firstNamed(const QVector<CScriptMethod> &methods, const QString &name)
{
    for (const CScriptMethod &method : methods) {
        if (method.name() == name)
            return method;
    }
    return CScriptMethod();
}

CScriptObjectSpec documentSpec(CEnums::ObjectType type, int subType = -1)
{
    return CScriptObjectSpec(type, subType, CEnums::NoSubObject);
}

// The costly step behind the store: it replays the whole property table, so it runs only when a
// kind is first asked for in the current language.
QVector<CIntrospectionProperty> buildProperties(const CScriptObjectSpec &kind)
{
    QVector<CIntrospectionProperty> result;
    IntrospectionPropertyInfoBuilder builder(&result);
    builder.setRequestedSpec(kind);
    CPropertyCatalogue::properties().replay(builder);
    return result;
}

// The property lists built so far, one per object kind, each with its first row of every name: the
// catalogue is fixed while the program runs, only its titles follow the language, so a change of
// translators empties the store.
class PropertyStore
{
public:
    QVector<CIntrospectionProperty> properties(const CScriptObjectSpec &kind)
    {
        // The result is copied out before the lock is released, so a later clearing of the store
        // cannot affect what the caller holds.
        QMutexLocker lock(&m_mutex);
        return list(kind).properties;
    }

    CIntrospectionProperty property(const CScriptObjectSpec &kind, const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        const CIntrospectionProperty *found = named(kind, name);
        return found ? *found : CIntrospectionProperty();
    }

    // The title alone, or null with *found false: the undo commands' texts ask for it at every edit, and
    // a whole record costs several times the look-up.
    QString title(const CScriptObjectSpec &kind, const QString &name, bool *found)
    {
        QMutexLocker lock(&m_mutex);
        // The pointer leads into the store and is valid only under the lock, so the title is
        // copied here and the pointer is never handed out. The flag is written in both cases,
        // which lets a caller tell a missing property from one with an empty title.
        const CIntrospectionProperty *property = named(kind, name);
        *found = property != nullptr;
        return property ? property->title : QString();
    }

private:
    using Key = QPair<int, QPair<int, int>>;
    struct List
    {
        QVector<CIntrospectionProperty> properties;
        // Holds row numbers rather than pointers, so the index stays right when the List is copied
        // into the hash.
        QHash<QString, int> rowByName;
    };

    // Called with the mutex held; null when the kind has no property of that name.
    const CIntrospectionProperty *named(const CScriptObjectSpec &kind, const QString &name)
    {
        const List &found = list(kind);
        // Rows count from 0, so -1 can stand for a name that is not there.
        const int row = found.rowByName.value(name, -1);
        return row < 0 ? nullptr : &found.properties.at(row);
    }

    // Called with the mutex held.
    const List &list(const CScriptObjectSpec &kind)
    {
        // All three parts of the kind belong in the key: two kinds that differ only in sub-object
        // can have different properties.
        const Key key(int(kind.type()), qMakePair(kind.subType(), int(kind.subObject())));
        // Read before anything is built. If the translators change during a build, the list stays
        // filed under the older count and the next call discards it, instead of keeping titles in
        // the wrong language.
        const int generation = CLanguageWatch::generation();
        if (generation != m_generation) {
            m_lists.clear();
            m_generation = generation;
        }
        auto found = m_lists.constFind(key);
        if (found == m_lists.constEnd()) {
            List made{buildProperties(kind), {}};
            for (int row = 0; row < made.properties.size(); ++row) {
                // Inserting into a QHash replaces an existing value, so without this check the
                // last row of a repeated name would win. With a name at rows 3 and 8, the index
                // keeps 3.
                if (!made.rowByName.contains(made.properties.at(row).name))
                    made.rowByName.insert(made.properties.at(row).name, row);
            }
            found = m_lists.insert(key, made);
        }
        // This reference lasts only until the next insert or clear of m_lists, which is why
        // callers must still hold the mutex while they use it.
        return found.value();
    }

    // Not recursive: the public methods lock it once and the private ones rely on that. A public
    // method that called another public one would deadlock.
    QMutex m_mutex;
    QHash<Key, List> m_lists;
    // The translators' count the lists were built at.
    int m_generation = -1;
};

PropertyStore &propertyStore()
{
    // Made once and never destroyed: the application object may outlive any static.
    static PropertyStore *store = new PropertyStore;
    return *store;
}
}

QVector<CScriptMethod> CIntrospection::methodInfos(const CScriptObjectSpec &kind)
{
    return build(CCatalogueTable::actions(), kind);
}

// Builds the kind's complete action list to find a single name, and nothing is kept for the next
// call. Code that needs several actions of one kind does less work by calling methodInfos once and
// searching the result.
CScriptMethod CIntrospection::methodInfo(const CScriptObjectSpec &kind, const QString &name)
{
    return firstNamed(methodInfos(kind), name);
}

QVector<CScriptMethod> CIntrospection::eventInfos(const CScriptObjectSpec &kind)
{
    return build(CCatalogueTable::events(), kind);
}

CScriptMethod CIntrospection::eventInfo(const CScriptObjectSpec &kind, const QString &name)
{
    return firstNamed(eventInfos(kind), name);
}

QVector<CIntrospectionProperty> CIntrospection::propertyInfos(const CScriptObjectSpec &kind)
{
    return propertyStore().properties(kind);
}

CIntrospectionProperty CIntrospection::propertyInfo(const CScriptObjectSpec &kind, const QString &name)
{
    return propertyStore().property(kind, name);
}

QString CIntrospection::propertyTitle(const CScriptObjectSpec &kind, const QString &name)
{
    bool found = false;
    return propertyStore().title(kind, name, &found);
}

// Uses the title look-up for its flag alone, which avoids copying a whole property record. An
// empty title could not serve as the test, because a property may exist without one.
bool CIntrospection::hasProperty(const CScriptObjectSpec &kind, const QString &name)
{
    bool found = false;
    propertyStore().title(kind, name, &found);
    return found;
}

// For example, a page gives (Page, -1, no sub-object), and a block whose delegate type is 5 gives
// (Block, 5, no sub-object). A base that reports the Block type but is not a CBlock gets the
// default kind, as null does.
CScriptObjectSpec CIntrospection::objectSpec(const CBase *base)
{
    if (!base)
        return CScriptObjectSpec();
    switch (base->type()) {
    case CEnums::Magazine:
    case CEnums::Page:
    case CEnums::BlockGroup:
        return documentSpec(base->type());
    case CEnums::Block:
        if (const auto *block = qobject_cast<const CBlock *>(base))
            return documentSpec(CEnums::Block, block->delegateType());
        return CScriptObjectSpec();
    default:
        return CScriptObjectSpec();
    }
}

QVector<CIntrospectionProperty> CIntrospection::baseProperties(const CBase *base)
{
    return propertyInfos(objectSpec(base));
}

QString CIntrospection::setPropertyName()
{
    static const QString name = QStringLiteral("setProperty");
    return name;
}

QString CIntrospection::propertyKeyPrefix(int subObject)
{
    // The width of 4 is a minimum: 37 gives "setProperty0037", while a five-digit number is
    // written in full and makes the key longer.
    return setPropertyName() + QStringLiteral("%1").arg(subObject, 4, 10, QLatin1Char('0'));
}

QStringList CIntrospection::alignmentNames()
{
    return {tr("Top", "Alignment"), tr("Bottom", "Alignment"), tr("Left", "Alignment"),
            tr("Right", "Alignment")};
}

namespace {
// The easing names, translated with disambiguation "Easing types", and their curve types.
struct EasingType
{
    const char *name;
    QEasingCurve::Type value;
};
// Both easing functions walk this one table, so a name and its value share an index, such as 1 for
// InBounce. A new curve needs one row here, and inserting it in the middle shifts the index of
// those after it.
const EasingType easingTypes[] = {
    {"Linear", QEasingCurve::Linear},
    {"InBounce", QEasingCurve::InBounce},
    {"OutBounce", QEasingCurve::OutBounce},
    {"InOutBounce", QEasingCurve::InOutBounce},
    {"OutInBounce", QEasingCurve::OutInBounce},
    {"InElastic", QEasingCurve::InElastic},
    {"OutElastic", QEasingCurve::OutElastic},
    {"InOutElastic", QEasingCurve::InOutElastic},
    {"OutInElastic", QEasingCurve::OutInElastic},
    {"InBack", QEasingCurve::InBack},
    {"OutBack", QEasingCurve::OutBack},
    {"InOutBack", QEasingCurve::InOutBack},
    {"OutInBack", QEasingCurve::OutInBack},
    {"InCirc", QEasingCurve::InCirc},
    {"OutCirc", QEasingCurve::OutCirc},
    {"InOutCirc", QEasingCurve::InOutCirc},
    {"OutInCirc", QEasingCurve::OutInCirc},
};
}

QStringList CIntrospection::easingTypeNames()
{
    QStringList names;
    for (const EasingType &type : easingTypes)
        names.append(tr(type.name, "Easing types"));
    return names;
}

QVariantList CIntrospection::easingTypeValues()
{
    QVariantList values;
    for (const EasingType &type : easingTypes)
        values.append(int(type.value));
    return values;
}

QStringList CIntrospection::enumValueNames(const QString &typeName)
{
    return typeName == QLatin1String("Qt::Alignment") ? alignmentNames() : QStringList();
}

QStringList CIntrospection::argumentTypeNames()
{
    return {tr("Invalid"), tr("Event"), tr("Const"), tr("Property"), tr("Script code"), tr("Animation")};
}

QString CIntrospection::valueDisplayText(const QString &value)
{
    // 61 characters and three dots make 64, so a shortened text is never longer than the longest
    // one shown whole: 64 characters stay as they are, and 65 become 64.
    constexpr int longest = 64;
    constexpr int kept = 61;
    if (value == QLatin1String("true"))
        return tr("on");
    if (value == QLatin1String("false"))
        return tr("off");
    if (value.size() > longest)
        return value.left(kept) + QLatin1String("...");
    return value;
}

QString CIntrospection::baseDisplayName(const CBase *base, int form)
{
    // Types above Block up to 7 are treated like no object and get an empty text. Other unlisted
    // types fall through to the "Unknown" text, such as "Unknown12" for id 12.
    if (!base || (base->type() > CEnums::Block && base->type() <= 7))
        return QString();
    const QString unknown = QStringLiteral("Unknown%1").arg(base->id());
    switch (base->type()) {
    case CEnums::Magazine:
        return form == 1 ? tr("the project") : tr("Project");
    case CEnums::Page:
        return form == 0 ? tr("Page (%1)").arg(base->title())
             : form == 1 ? tr("page (%1)").arg(base->title())
                         : base->title();
    case CEnums::BlockGroup:
        return form == 0 ? tr("Group (%1)").arg(base->title())
             : form == 1 ? tr("group (%1)").arg(base->title())
                         : base->title();
    case CEnums::Block: {
        const auto *block = qobject_cast<const CBlock *>(base);
        // A block accepts only forms 0 to 2. Pages and groups are looser and answer any form other
        // than 0 and 1 with their title.
        if (!block || form < 0 || form > 2)
            return unknown;
        // The index counts from 0 and users count from 1, so the block at index 2 is shown as
        // number 3.
        const int number = block->blockIndexInPage() + 1;
        if (form == 2)
            return block->title();
        if (form == 1)
            return tr("item #%1 (%2)").arg(number).arg(block->title());
        QString kind = block->typeStr();
        if (!kind.isEmpty())
            kind[0] = kind.at(0).toUpper();
        // Title and kind are filled in by a single arg call, so a title that itself contains "%3"
        // is not mistaken for the place of the kind.
        return tr("%1. %2 (%3)").arg(number).arg(block->title(), kind);
    }
    default:
        return unknown;
    }
}

QString CIntrospection::baseIconPath(const CBase *base)
{
    if (!base)
        return QString();
    const QString prefix = QStringLiteral(":/resources/designer/");
    switch (base->type()) {
    case CEnums::Magazine:
        return prefix + QStringLiteral("inspector/cellphone.svg");
    case CEnums::Page: {
        const auto *page = qobject_cast<const CPage *>(base);
        if (!page)
            return QString();
        const CContentController *controller = CContentController::instance();
        const QString path = page->path();
        // Without a controller the master path falls back to "0", so a page at that path still
        // gets the master icon, and no page counts as current.
        const QString masterPath = controller ? controller->masterPagePath() : QStringLiteral("0");
        // Tested first, so being current or static makes no difference to the master page's icon.
        if (path == masterPath)
            return prefix + QStringLiteral("tree/tree_master_page.svg");
        const bool current = controller && path == controller->currentPath();
        QString name = current ? QStringLiteral("tree/tree_page_disabled") : QStringLiteral("tree/tree_page");
        // The suffix combines with either base name: a current static page gives
        // "tree/tree_page_disabled_static.svg".
        if (page->isStatic())
            name += QStringLiteral("_static");
        return prefix + name + QStringLiteral(".svg");
    }
    case CEnums::BlockGroup: {
        const auto *group = qobject_cast<const CBlockGroup *>(base);
        if (!group)
            return QString();
        switch (group->groupLayout()) {
        case CEnums::LayoutCard:
            return prefix + QStringLiteral("tree/tree_group_list.svg");
        case CEnums::LayoutList:
            return prefix + QStringLiteral("tree/tree_group_stack.svg");
        case CEnums::LayoutGrid:
            return prefix + QStringLiteral("tree/tree_group_grid.svg");
        default:
            return prefix + QStringLiteral("tree/tree_group.svg");
        }
    }
    case CEnums::Block: {
        const auto *block = qobject_cast<const CBlock *>(base);
        // The file name comes straight from the block's type string, so each widget kind needs an
        // icon resource of exactly that name.
        return block ? prefix + QStringLiteral("blockstree12/%1.svg").arg(block->typeStr()) : QString();
    }
    default:
        return QString();
    }
}

// Dereferences base at once, so callers must rule out null. The marks are independent bits: an
// object with both script entries and user QML gives 3.
int CIntrospection::extraBaseIcons(const CBase *base)
{
    if (base->type() == CEnums::Magazine)
        return None;
    int flags = None;
    const CScriptAdaptor *adaptor = base->scriptAdaptor();
    // An adaptor alone earns no mark; it must hold at least one entry.
    if (adaptor && !adaptor->entries().isEmpty())
        flags |= Script;
    if (!base->userQml().isEmpty())
        flags |= UserQml;
    return flags;
}
