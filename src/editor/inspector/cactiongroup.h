// An exclusive group of checkable actions that reports which of them is checked as its position in the
// group, so the editor binds it to a value like any other control.
#pragma once

#include <QActionGroup>

class CActionGroup : public QActionGroup
{
    Q_OBJECT
    Q_PROPERTY(int checkedActionId READ checkedActionId WRITE setCheckedActionId NOTIFY checkedActionIdChanged
                   USER true)

public:
    explicit CActionGroup(QObject *parent = nullptr);

    // Adds the action to the group and reports its check changes; returns the action.
    QAction *addAction(QAction *action);
    // The position of the checked action in the group; 0 also when none is checked.
    int checkedActionId() const;

public slots:
    // Checks the action at that position (the group unchecks the others); a position outside the group
    // does nothing.
    void setCheckedActionId(int newId);

signals:
    void checkedActionIdChanged(int id);

private slots:
    // Announces the checked action's position; nothing while none is checked.
    void updateCheckedId();
};
