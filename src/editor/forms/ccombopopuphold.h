// Holds back, while it lives, the style and font changes sent to combo boxes that have no popup yet, so a
// large form's build does not make the popup of every box it holds.
#pragma once

#include <QObject>

class CComboPopupHold : public QObject
{
    Q_OBJECT

public:
    // Watches the application's events from now until it goes.
    CComboPopupHold();
    ~CComboPopupHold() override;

protected:
    // A box answers a style or font change by making its popup (its item view, delegate and frame) to
    // restyle it. While a box has none, holding the change back loses nothing: the popup takes the box's
    // delegate and the style sheet's look when it is first made, and the box measures its size first
    // when its layout is activated, after it was polished. A box that has its popup gets every change.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
