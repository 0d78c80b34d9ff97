#include "cactiongroup.h"

#include <QAction>

CActionGroup::CActionGroup(QObject *parent)
    : QObject(parent)
{
}

void CActionGroup::addAction(QAction *action)
{
    action->setCheckable(true);
    m_actions.append(action);
    connect(action, &QAction::toggled, this, [this, action](bool checked) { whenToggled(action, checked); });
    if (action->isChecked())
        whenToggled(action, true);
}

void CActionGroup::setCheckedActionId(int id)
{
    if (id == m_checkedId)
        return;
    if (id >= 0 && id < m_actions.size()) {
        m_actions.at(id)->setChecked(true);
        return;
    }
    if (m_checkedId >= 0)
        m_actions.at(m_checkedId)->setChecked(false);
}

void CActionGroup::whenToggled(QAction *action, bool checked)
{
    const int id = m_actions.indexOf(action);
    if (checked) {
        const int previous = m_checkedId;
        m_checkedId = id;
        if (previous >= 0 && previous != id)
            m_actions.at(previous)->setChecked(false);
        emit checkedActionIdChanged(m_checkedId);
    } else if (id == m_checkedId) {
        m_checkedId = -1;
        emit checkedActionIdChanged(m_checkedId);
    }
}
