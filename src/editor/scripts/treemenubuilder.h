// Groups catalogue entries into a tree menu: every entry names a group path ("Actions/Common"), each path
// becomes a chain of submenu nodes made once, and the entries of a group follow its node. Groups made later
// under a known path are placed after that path's existing subgroups.
#pragma once

#include "itemmodelextensions.h"

class TreeMenuBuilder
{
public:
    TreeMenuBuilder();

    // Appends a leaf {title, data} to the group of the path, making the groups of the path first; the
    // groupIcon is drawn on a new group node below the top level when it differs from the last one used.
    // False when the path could not be made a group (the tree is then to be dropped).
    bool add(const QString &groupPath, const QString &groupIcon, const QString &title, const QVariant &data);
    // Every group's list, in group order.
    QVector<TreeMenuItem> result(int reserve) const;

private:
    void enterGroup(const QString &groupPath, const QString &groupIcon);
    int lastIndexUnder(const QString &prefix) const;

    QStringList m_groups;
    QVector<QVector<TreeMenuItem>> m_items;
    QString m_currentGroup;
    QString m_lastGroupIcon;
    int m_current = -1;
    int m_insertAt = -1;
};
