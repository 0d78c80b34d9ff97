// Reports double clicks on the objects it watches; the events still reach them.
#pragma once

#include <QObject>
#include <QPoint>

class CGuiEventFilter : public QObject
{
    Q_OBJECT

public:
    explicit CGuiEventFilter(QObject *parent = nullptr);

    // Emits doubleClicked for a double click; always false.
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // pos: the click's position in the watched widget.
    void doubleClicked(QObject *obj, QPoint pos);
};
