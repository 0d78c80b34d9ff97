/*
 * Filters events for the whole application and swallows style and font changes meant for combo
 * boxes without a popup.
 */
#include "ccombopopuphold.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

namespace {
// A combo box's popup is the one window among its children.
bool hasPopup(const QComboBox *box)
{
    for (const QObject *child : box->children()) {
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isWindow())
            return true;
    }
    return false;
}
}

CComboPopupHold::CComboPopupHold()
{
    // The application object must exist before this one and outlive it.
    QCoreApplication::instance()->installEventFilter(this);
}

CComboPopupHold::~CComboPopupHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CComboPopupHold::eventFilter(QObject *watched, QEvent *event)
{
    // Every event passes here, so the cheap type test comes first.
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::FontChange)
        return false;
    const auto *box = qobject_cast<const QComboBox *>(watched);
    // True stops the event before the box sees it.
    return box && !hasPopup(box);
}
