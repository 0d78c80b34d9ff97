/*
 * Positions are indexes into actions(), so they follow the order in which the actions were added.
 */
#include "cactiongroup.h"

CActionGroup::CActionGroup(QObject *parent)
    : QActionGroup(parent)
{
}

QAction *CActionGroup::addAction(QAction *action)
{
    QActionGroup::addAction(action);
    // Unchecking emits toggled as well, so updateCheckedId asks the group which action is checked.
    connect(action, &QAction::toggled, this, &CActionGroup::updateCheckedId);
    return action;
}

int CActionGroup::checkedActionId() const
{
    return qMax(0, actions().indexOf(checkedAction()));
}

void CActionGroup::setCheckedActionId(int newId)
{
    const QList<QAction *> all = actions();
    if (newId >= 0 && newId < all.size())
        all.at(newId)->setChecked(true);
}

void CActionGroup::updateCheckedId()
{
    if (QAction *checked = checkedAction())
        emit checkedActionIdChanged(actions().indexOf(checked));
}
