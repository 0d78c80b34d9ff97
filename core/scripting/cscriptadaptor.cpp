/*
 * Keeps a list of script rules and one binder slot per rule, null while that rule is not bound.
 * Text arrives through setProperty(), becomes entries and ends in setEntries(); getProperty()
 * writes the same list back. The active flag is the wish and the active count the result:
 * tryActivate() binds what it can, so the flag may be on with fewer live binders than rules.
 */
#include "cscriptadaptor.h"

#include "cbinder.h"

#include <QLoggingCategory>
#include <QMetaType>

namespace {
const int scriptContentIndex = 0;
const QString scriptContentName = QStringLiteral("scriptContent");

// Not Q_LOGGING_CATEGORY: that object is const, and every adaptor switches its debug lines on.
QLoggingCategory &lcScriptAdaptor()
{
    static QLoggingCategory category("core.scripting.adaptor");
    return category;
}
}

CScriptAdaptor::CScriptAdaptor(QObject *parent)
    : CGeneratedClass(parent)
{
    lcScriptAdaptor().setEnabled(QtDebugMsg, true);
}

void CScriptAdaptor::setEntries(const QVector<CScriptEntry> &entries)
{
    // The shared-data test is a cheap way out before the rule-by-rule comparison.
    if (entries.isSharedWith(m_entries) || entries == m_entries)
        return;
    const bool wasActive = m_active;
    if (wasActive) {
        // The flag drops before the signal, so a listener that asks isActive() on
        // activeChanged(false) gets false.
        m_active = false;
        deactivate();
        emit activeChanged(false);
    }
    m_entries = entries;
    // One slot per rule: activateEntry() uses the same index for both lists.
    m_binders.fill(nullptr, m_entries.size());
    emit entriesChanged();
    // A listener of entriesChanged() may already have called setActive(true); binding and
    // announcing again would repeat its work.
    if (wasActive && !m_active) {
        m_active = true;
        tryActivate();
        emit activeChanged(true);
    }
}

void CScriptAdaptor::clear()
{
    if (m_entries.isEmpty())
        return;
    // Binders go first, since clearing a vector of raw pointers deletes none of them.
    if (m_active)
        deactivate();
    m_entries.clear();
    m_binders.clear();
    emit entriesChanged();
}

QVector<CScriptEntry> CScriptAdaptor::mapEntries(QVector<CScriptEntry> entries, const QMap<uint, uint> &map)
{
    if (entries.isEmpty() || map.isEmpty())
        return entries;
    for (CScriptEntry &entry : entries) {
        CScriptObject source = entry.source();
        // Each id is looked up once, so a swap works: with the map {1: 2, 2: 1}, id 1 becomes 2
        // and is not turned back. An id without a key falls back to itself.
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
    // Also true when the list was unchanged: the result only says that the index is known.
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
    // Set before the call, because tryActivate() returns at once while the flag is off.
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

// The index must be valid for both the rules and the slots. On failure the slot stays null and the
// count unchanged, and tryActivate() goes on with the next rule.
bool CScriptAdaptor::activateEntry(int index)
{
    qCDebug(lcScriptAdaptor).nospace() << "activateEntry(" << index << ")";
    const CScriptEntry &entry = m_entries.at(index);
    if (!entry.isValid()) {
        qCDebug(lcScriptAdaptor) << QStringLiteral("activateEntry: Skip invalid entry: %2").arg(index);
        return false;
    }
    m_binders[index] = CBinder::bindScript(entry, this);
    if (!m_binders.at(index)) {
        qCDebug(lcScriptAdaptor).noquote()
            << QStringLiteral("activateEntry: Can not activate script (%1): %2")
                   .arg(index)
                   .arg(entry.toString());
        return false;
    }
    ++m_activeEntryCount;
    return true;
}

void CScriptAdaptor::tryActivate()
{
    if (!m_active)
        return;
    // The fill() below overwrites pointers without deleting them, so live binders must be
    // destroyed first.
    if (m_activeEntryCount > 0)
        deactivate();
    m_binders.fill(nullptr, m_entries.size());
    m_activeEntryCount = 0;
    for (int i = 0; i < m_entries.size(); ++i)
        activateEntry(i);
    // With three rules, one of them invalid, the count is 2 and the warning shows 2/3. An empty
    // list gives 0 == 0 and counts as complete.
    if (m_activeEntryCount == m_entries.size()) {
        qCDebug(lcScriptAdaptor) << base() << "activated (" << m_activeEntryCount << ")";
    } else {
        qCWarning(lcScriptAdaptor).nospace() << "Incomplete activation: " << base() << "("
                                             << m_activeEntryCount << "/" << m_entries.size() << ")";
    }
}

void CScriptAdaptor::deactivate()
{
    // The count rises with each binder stored, so at zero there is nothing to delete.
    if (m_activeEntryCount == 0)
        return;
    for (CBinder *&binder : m_binders) {
        delete binder;
        binder = nullptr;
    }
    m_activeEntryCount = 0;
}
