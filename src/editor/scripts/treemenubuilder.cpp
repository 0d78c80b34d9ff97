/*
 * Builds the tree as two parallel lists, the group paths and the items of each group, which must
 * be changed at the same index. add() remembers the current group, so enterGroup() runs only when
 * the path changes. result() joins the item lists into one flat list, where depth alone tells the
 * nesting.
 */
#include "treemenubuilder.h"

TreeMenuBuilder::TreeMenuBuilder()
{
    m_groups.reserve(20);
    m_items.reserve(20);
}

int TreeMenuBuilder::lastIndexUnder(const QString &prefix) const
{
    // The slash keeps "Actions/Commonly" from counting as a subgroup of "Actions/Common".
    const QString below = prefix + QLatin1Char('/');
    int last = -1;
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i) == prefix || m_groups.at(i).startsWith(below))
            last = i;
    }
    return last;
}

void TreeMenuBuilder::enterGroup(const QString &groupPath, const QString &groupIcon)
{
    const QStringList parts = groupPath.split(QLatin1Char('/'));
    m_insertAt = -1;
    for (int k = 0; k < parts.size(); ++k) {
        const QString prefix = QStringList(parts.mid(0, k + 1)).join(QLatin1Char('/'));
        if (m_groups.contains(prefix)) {
            // With groups A, A/B and C, entering A/D finds A and sets the position to 2, in front
            // of C.
            m_insertAt = lastIndexUnder(prefix) + 1;
            continue;
        }
        QString icon;
        if (k > 0 && groupIcon != m_lastGroupIcon) {
            icon = groupIcon;
            m_lastGroupIcon = groupIcon;
        }
        const int at = m_insertAt < 0 ? m_groups.size() : m_insertAt;
        m_groups.insert(at, prefix);
        m_items.insert(at, {TreeMenuItem{parts.at(k), treeMenuEntryPrefix(), icon, k}});
        m_insertAt = at + 1;
    }
    m_currentGroup = groupPath;
    // Looked up after the insertions, which may have shifted the groups.
    m_current = m_groups.indexOf(groupPath);
}

bool TreeMenuBuilder::add(const QString &groupPath, const QString &groupIcon, const QString &title,
                          const QVariant &data)
{
    if (m_current < 0 || groupPath != m_currentGroup)
        enterGroup(groupPath, groupIcon);
    if (m_current < 0)
        return false;
    const int depth = groupPath.count(QLatin1Char('/')) + 1;
    m_items[m_current].append(TreeMenuItem{title, data, QString(), depth});
    return true;
}

QVector<TreeMenuItem> TreeMenuBuilder::result(int reserve) const
{
    QVector<TreeMenuItem> tree;
    tree.reserve(reserve);
    for (const QVector<TreeMenuItem> &group : m_items)
        tree += group;
    return tree;
}
