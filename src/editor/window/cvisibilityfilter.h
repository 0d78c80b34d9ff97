// Reports when the widget it filters is shown or hidden (a tool window closed by its title bar included).
#pragma once

#include <QObject>

class CVisibilityFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void visibleChanged(bool visible);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
