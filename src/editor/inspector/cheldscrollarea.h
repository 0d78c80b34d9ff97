// A scroll area for the pages of a form's tab widget: it keeps the widget the form's generated code gives
// it until the page is placed in the form.
#pragma once

#include <QPointer>
#include <QScrollArea>

#include <memory>

class CHeldScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CHeldScrollArea(QWidget *parent = nullptr);
    ~CHeldScrollArea() override;

    // The generated form calls this one (it hides QScrollArea::setWidget for a CHeldScrollArea pointer).
    // The form builds each page without a parent and places it last, and a scroll area shows the widget
    // it is given, which polishes every control inside: in a page not placed yet that is done under the
    // application's style sheet alone, and again, control by control, once the page is placed under the
    // form's own style sheets. So while the area's window (its top widget, the page) is hidden, the
    // widget is kept, and placed when that top widget is given a parent (the page is placed) or when the
    // area is first polished, whichever comes first; an area that is its own window or sits in a shown
    // one places it at once.
    void setWidget(QWidget *widget);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeHeld();

    std::unique_ptr<QWidget> m_held;
    QPointer<QWidget> m_unplacedTop;
};
