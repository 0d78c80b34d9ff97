// What the controller publishes to the scenes once a view is set: the screen grabber of the view.
#include "ccontentcontroller.h"

#include "cgrabscreen.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

QQuickItem *CContentController::rootObject() const
{
    return m_rootObject.data();
}

QQuickView *CContentController::view() const
{
    return m_view.data();
}

void CContentController::publishGrab(QQuickView *view)
{
    delete m_grab;
    m_grab = new CGrabScreen(view, this);
    QQmlContext *context = view->rootContext();
    context->setContextProperty(QStringLiteral("grab"), m_grab);
    context->setContextProperty(QStringLiteral("grabEnabled"), true);
}
