// What the controller publishes to the scenes once a view is set: the screen grabber of the view.
#include "ccontentcontroller.h"

#include "cgrabscreen.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>

void CContentController::publishGrab(QQuickView *view)
{
    delete m_grab;
    m_grab = new CGrabScreen(view, this);
    QQmlContext *context = view->rootContext();
    context->setContextProperty(QStringLiteral("grab"), m_grab);
    context->setContextProperty(QStringLiteral("grabEnabled"), true);
}
