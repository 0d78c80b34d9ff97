// Stand-in: an exclusive group of checkable actions that reports the index of its checked action
// (-1 when none is checked).
#pragma once

#include <QList>
#include <QObject>

class QAction;

class CActionGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int checkedActionId READ checkedActionId WRITE setCheckedActionId NOTIFY checkedActionIdChanged)

public:
    explicit CActionGroup(QObject *parent = nullptr);
    void addAction(QAction *action);
    int checkedActionId() const { return m_checkedId; }

public slots:
    void setCheckedActionId(int id);

signals:
    void checkedActionIdChanged(int id);

private:
    void whenToggled(QAction *action, bool checked);

    QList<QAction *> m_actions;
    int m_checkedId = -1;
};
