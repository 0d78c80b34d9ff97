#include "adaptors/cscriptadaptor.h"

#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "rules/cscripthooks.h"
#include "styles/cstyle.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QHash>
#include <QMetaType>
#include <QMutex>
#include <QReadWriteLock>
#include <QSet>
#include <QThread>

#include <utility>

namespace {
const int scriptContentIndex = 0;
const QString scriptContentName = QStringLiteral("scriptContent");

// Not Q_LOGGING_CATEGORY: that object is const, and every adaptor switches its debug lines on.
QLoggingCategory &lcScriptAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor");
    return category;
}

// The object at the same child path below newRoot as item has below its page; null when the new
// tree has no object there.
const CBase *samePathBelow(const CBase *item, const CBase *oldRoot, const CBase *newRoot)
{
    QVector<int> path;
    for (const CBase *node = item; node && node != oldRoot; node = node->parentItem())
        path.prepend(node->indexInParent());
    const CBase *found = newRoot;
    for (int index : qAsConst(path))
        found = found ? found->childAt(index) : nullptr;
    return found;
}

// The adaptors holding rules, of every thread (copies are also made away from the main thread). Both
// are made once and never destroyed: an adaptor deleted while the program's statics go still finds them.
QMutex &ruleHoldersLock()
{
    static auto *lock = new QMutex;
    return *lock;
}

QSet<const CScriptAdaptor *> &ruleHolders()
{
    static auto *holders = new QSet<const CScriptAdaptor *>;
    return *holders;
}
}

const QStringList CScriptAdaptor::styleActions = {QStringLiteral("actionSetOpacity"),
                                                  QStringLiteral("actionSetColor"),
                                                  QStringLiteral("actionSetOverlayColor"),
                                                  QStringLiteral("actionSetBlur")};

CScriptAdaptor::CScriptAdaptor(QObject *parent)
    : CGeneratedClass(parent)
{
    lcScriptAdaptor().setEnabled(QtDebugMsg, true);
}

CScriptAdaptor::~CScriptAdaptor()
{
    if (m_holdsRules) {
        const QMutexLocker locker(&ruleHoldersLock());
        ruleHolders().remove(this);
    }
}

QVector<const CScriptAdaptor *> CScriptAdaptor::adaptorsWithRules()
{
    const QThread *thread = QThread::currentThread();
    QVector<const CScriptAdaptor *> adaptors;
    const QMutexLocker locker(&ruleHoldersLock());
    for (const CScriptAdaptor *adaptor : qAsConst(ruleHolders())) {
        if (adaptor->thread() == thread)
            adaptors.append(adaptor);
    }
    return adaptors;
}

int CScriptAdaptor::ruleHolderCount()
{
    const QMutexLocker locker(&ruleHoldersLock());
    return ruleHolders().size();
}

void CScriptAdaptor::updateRuleHolding()
{
    const bool holds = !m_entries.isEmpty();
    if (holds == m_holdsRules)
        return;
    m_holdsRules = holds;
    const QMutexLocker locker(&ruleHoldersLock());
    if (holds)
        ruleHolders().insert(this);
    else
        ruleHolders().remove(this);
}

void CScriptAdaptor::setEntries(const QVector<CScriptEntry> &entries)
{
    if (entries.isSharedWith(m_entries) || entries == m_entries)
        return;
    const bool wasActive = m_active;
    if (wasActive) {
        m_active = false;
        deactivate();
        emit activeChanged(false);
    }
    m_entries = entries;
    m_binders.fill(nullptr, m_entries.size());
    updateRuleHolding();
    emit entriesChanged();
    if (wasActive && !m_active) {
        m_active = true;
        tryActivate();
        emit activeChanged(true);
    }
}

void CScriptAdaptor::addEntry(const CScriptEntry &entry)
{
    m_entries.append(entry);
    m_binders.append(nullptr);
    updateRuleHolding();
    emit entriesChanged();
    if (m_active)
        activateEntry(m_entries.size() - 1);
}

bool CScriptAdaptor::removeEntry(const CScriptEntry &entry)
{
    const QString text = entry.toString();
    int index = 0;
    while (index < m_entries.size() && m_entries.at(index).toString() != text)
        ++index;
    if (index == m_entries.size())
        return false;
    if (m_active && deactivateEntry(index))
        --m_activeEntryCount;
    m_entries.remove(index);
    m_binders.remove(index);
    updateRuleHolding();
    emit entriesChanged();
    return true;
}

void CScriptAdaptor::clear()
{
    if (m_entries.isEmpty())
        return;
    if (m_active)
        deactivate();
    m_entries.clear();
    m_binders.clear();
    updateRuleHolding();
    emit entriesChanged();
}

QVector<CScriptEntry> CScriptAdaptor::mapEntries(QVector<CScriptEntry> entries, const QMap<uint, uint> &map)
{
    if (entries.isEmpty() || map.isEmpty())
        return entries;
    for (CScriptEntry &entry : entries) {
        CScriptObject source = entry.source();
        source.setId(map.value(source.id(), source.id()));
        entry.setSource(source);
        CScriptObject target = entry.target();
        target.setId(map.value(target.id(), target.id()));
        entry.setTarget(target);
        for (int i = 0; i < entry.argsCount(); ++i) {
            CScriptArgument argument = entry.argument(i);
            // Only property arguments name objects; other kinds answer id 0 and must keep their value.
            if (argument.type() != CScriptArgument::Property || !map.contains(argument.propertyObjId()))
                continue;
            argument.setPropertyObjId(map.value(argument.propertyObjId()));
            entry.setArgument(i, argument);
        }
    }
    return entries;
}

QVector<CScriptEntry> CScriptAdaptor::mapEntriesPageCopy(QVector<CScriptEntry> entries,
                                                         const QVector<CScriptEntry> &oldEntries,
                                                         uint oldPageId, const CPage *newPage)
{
    const CProject *project = CProject::instance();
    if (entries.isEmpty() || oldEntries.isEmpty() || oldPageId == 0 || !newPage || !project)
        return entries;
    for (int k = 0; k < entries.size() && k < oldEntries.size(); ++k) {
        CScriptEntry &entry = entries[k];
        const CScriptEntry &oldEntry = oldEntries.at(k);
        for (int i = 0; i < entry.argsCount() && i < oldEntry.argsCount(); ++i) {
            CScriptArgument argument = entry.argument(i);
            if (argument.type() != CScriptArgument::Property
                || argument.propertyObjId() == entry.source().id())
                continue;
            const CBase *old = project->baseById(oldEntry.argument(i).propertyObjId());
            if (!old || (old->type() != CEnums::Block && old->type() != CEnums::BlockGroup))
                continue;
            const CPage *oldPage = static_cast<const CPageItem *>(old)->page();
            if (!oldPage || oldPage->id() != oldPageId)
                continue;
            // An item inside a group goes to the copy inside the copied group, not to a page child.
            const CBase *copy = samePathBelow(old, oldPage, newPage);
            if (!copy)
                continue;
            argument.setPropertyObjId(copy->id());
            entry.setArgument(i, argument);
        }
    }
    return entries;
}

void CScriptAdaptor::recursiveApplyScriptMapping(CBase *root, const QMap<uint, uint> &map)
{
    if (!root)
        return;
    const auto apply = [&map](CBase *object) {
        if (CScriptAdaptor *adaptor = object->scriptAdaptor())
            adaptor->setEntries(mapEntries(adaptor->entries(), map));
    };
    for (CBase *object : root->allItemsVar(CBase::WithPages))
        apply(object);
    apply(root);
}

CScriptObject CScriptAdaptor::objectForBase(const CBase *base, CEnums::SubObject subObject)
{
    if (!base)
        return CScriptObject(CEnums::InvalidObject, -1, CEnums::BaseSubObject, 0);
    return CScriptObject(base->type(), base->subType(), subObject, base->id());
}

int CScriptAdaptor::propertiesCount() const
{
    return 1;
}

QString CScriptAdaptor::propertyName(int index)
{
    return index == scriptContentIndex ? scriptContentName : QString();
}

int CScriptAdaptor::propertyType(int index) const
{
    return index == scriptContentIndex ? int(QMetaType::QString) : -1;
}

QString CScriptAdaptor::getProperty(int index)
{
    if (index != scriptContentIndex)
        return QString();
    QStringList lines;
    lines.reserve(m_entries.size());
    for (const CScriptEntry &entry : qAsConst(m_entries))
        lines.append(entry.toString());
    return lines.join(QLatin1Char('\n'));
}

bool CScriptAdaptor::setProperty(int index, const QString &value)
{
    if (index != scriptContentIndex)
        return false;
    QVector<CScriptEntry> entries;
    const QStringList lines = value.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Trimmed, so "\r\n" line ends and blank lines with spaces add no invalid rules.
        const QString text = line.trimmed();
        if (!text.isEmpty())
            entries.append(CScriptEntry::fromStr(text));
    }
    setEntries(entries);
    return true;
}

bool CScriptAdaptor::xmlFilterProperty(int index) const
{
    return index == scriptContentIndex && m_entries.isEmpty();
}

void CScriptAdaptor::setActive(bool newActive)
{
    if (m_active == newActive)
        return;
    m_active = newActive;
    if (newActive)
        tryActivate();
    else
        deactivate();
    emit activeChanged(newActive);
}

void CScriptAdaptor::addQmlInstance()
{
    qCDebug(lcScriptAdaptor) << "addQmlInstance()" << base() << "(was" << m_qmlInstanceCount << ")";
    ++m_qmlInstanceCount;
}

void CScriptAdaptor::removeQmlInstance()
{
    qCDebug(lcScriptAdaptor) << "removeQmlInstance()" << base() << "(was" << m_qmlInstanceCount << ")";
    // An unmatched removal would leave the count below zero and hide the next view that attaches.
    if (m_qmlInstanceCount <= 0) {
        qCWarning(lcScriptAdaptor) << "removeQmlInstance() without a registered view:" << base();
        return;
    }
    --m_qmlInstanceCount;
}

bool CScriptAdaptor::activateEntry(int index)
{
    qCDebug(lcScriptAdaptor).nospace() << "activateEntry(" << index << ")";
    const CScriptEntry &entry = m_entries.at(index);
    if (!entry.isValid()) {
        qCDebug(lcScriptAdaptor) << QStringLiteral("activateEntry: Skip invalid entry: %2").arg(index);
        return false;
    }
    m_binders[index] = CScriptHooks::bindScript(entry, this);
    if (!m_binders.at(index)) {
        qCDebug(lcScriptAdaptor).noquote()
            << QStringLiteral("activateEntry: Can not activate script (%1): %2")
                   .arg(index)
                   .arg(entry.toString());
        return false;
    }
    ++m_activeEntryCount;
    markTarget(entry);
    return true;
}

namespace {
// The (action signal, slot) method index pairs of the classes registered by connectActions, each class
// with the action signals it declares itself; filled once per class.
class CActionSlotTable
{
public:
    void registerClass(const QMetaObject &metaObject)
    {
        {
            QReadLocker reading(&m_lock);
            if (m_pairs.contains(&metaObject))
                return;
        }
        const QVector<QPair<int, int>> pairs = pairsOf(metaObject);
        QWriteLocker writing(&m_lock);
        m_pairs.insert(&metaObject, pairs);
    }

    // The pairs of every registered class from the base classes down to metaObject's.
    QVector<QPair<int, int>> pairsFor(const QMetaObject *metaObject) const
    {
        QVector<QPair<int, int>> all;
        QReadLocker reading(&m_lock);
        for (const QMetaObject *m = metaObject; m; m = m->superClass())
            all = m_pairs.value(m) + all;
        return all;
    }

private:
    static QVector<QPair<int, int>> pairsOf(const QMetaObject &metaObject)
    {
        const QByteArray prefix = QByteArrayLiteral("action");
        QVector<QPair<int, int>> pairs;
        for (int i = metaObject.methodOffset(); i < metaObject.methodCount(); ++i) {
            const QMetaMethod signal = metaObject.method(i);
            if (signal.methodType() != QMetaMethod::Signal || !signal.name().startsWith(prefix))
                continue;
            const QByteArray slotSignature = "doA" + signal.methodSignature().mid(1);
            const int slot = metaObject.indexOfSlot(slotSignature.constData());
            if (slot < 0) {
                qCWarning(lcScriptAdaptor) << "No slot for action" << signal.methodSignature();
                continue;
            }
            pairs.append({i, slot});
        }
        return pairs;
    }

    mutable QReadWriteLock m_lock;
    QHash<const QMetaObject *, QVector<QPair<int, int>>> m_pairs;
};

CActionSlotTable &actionSlotTable()
{
    static CActionSlotTable table;
    return table;
}
}

void CScriptAdaptor::connectActions(const QMetaObject &metaObject)
{
    actionSlotTable().registerClass(metaObject);
}

void CScriptAdaptor::ensureActionsConnected()
{
    if (m_actionsConnected)
        return;
    m_actionsConnected = true;
    const QVector<QPair<int, int>> pairs = actionSlotTable().pairsFor(metaObject());
    for (const QPair<int, int> &pair : pairs)
        QMetaObject::connect(this, pair.first, this, pair.second);
}

bool CScriptAdaptor::deactivateEntry(int index)
{
    CBinder *&binder = m_binders[index];
    if (!binder)
        return false;
    CScriptHooks::release(binder);
    binder = nullptr;
    return true;
}

void CScriptAdaptor::markTarget(const CScriptEntry &entry)
{
    const CProject *project = CProject::instance();
    CBase *target = project ? project->baseById(entry.target().id()) : nullptr;
    if (!target || (target->type() != CEnums::Block && target->type() != CEnums::BlockGroup))
        return;
    auto *item = static_cast<CPageItem *>(target);
    const QString action = entry.action().name();
    if (!item->isStyled()) {
        bool styled = false;
        if (entry.type() == CScriptEntry::SetProperty) {
            const QString name = entry.propertyName().toString().section(QLatin1Char('|'), 1, 1);
            const int count = item->style() ? item->style()->propertiesCount() : 0;
            for (int k = 0; k < count && !styled; ++k)
                styled = CStyle::staticPropertyName(k) == name;
        } else {
            styled = styleActions.contains(action);
        }
        if (styled)
            item->setIsStyled(true);
    }
    if (!item->isHaveScripts()
        && (entry.animationType() != -2 || action == QLatin1String("actionSetSizeAndPosition")
            || action == QLatin1String("actionSetSizeAndPositionCancel")))
        item->setIsHaveScripts(true);
}

void CScriptAdaptor::tryActivate()
{
    if (!m_active)
        return;
    // An adaptor without rules logs nothing: most objects of a large project have none, and a load
    // would format two lines for each of them. It still waits for a reset's end like one with rules,
    // since a rule added meanwhile is bound afresh then.
    const bool logs = !m_entries.isEmpty();
    CProject *project = CProject::instance();
    if (project && project->isResetInProgress()) {
        if (logs)
            qCDebug(lcScriptAdaptor) << base() << "tryActivate (skipped due to reset in progress)";
        // The objects a load inserts take the active state of their parent while the tree is still
        // being built: their rules are bound once it is complete, or no rule of a project opened
        // while scripts run would ever fire.
        if (!std::exchange(m_waitsForReset, true))
            project->activateAfterReset(this);
        return;
    }
    if (m_activeEntryCount > 0)
        deactivate();
    m_binders.fill(nullptr, m_entries.size());
    m_activeEntryCount = 0;
    for (int i = 0; i < m_entries.size(); ++i)
        activateEntry(i);
    if (!logs)
        return;
    if (m_activeEntryCount == m_entries.size()) {
        qCDebug(lcScriptAdaptor) << base() << "activated (" << m_activeEntryCount << ")";
    } else {
        qCWarning(lcScriptAdaptor).nospace() << "Incomplete activation: " << base() << "("
                                             << m_activeEntryCount << "/" << m_entries.size() << ")";
    }
}

void CScriptAdaptor::deactivate()
{
    if (m_activeEntryCount == 0)
        return;
    for (CBinder *&binder : m_binders) {
        CScriptHooks::release(binder);
        binder = nullptr;
    }
    m_activeEntryCount = 0;
}
