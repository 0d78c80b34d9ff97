/*
 * Announces mouse moves and touches before the view handles them, and takes on the new geometry
 * whenever the screen it is on changes its own.
 */
#include "cquickview.h"

#include <QLoggingCategory>
#include <QScreen>

Q_LOGGING_CATEGORY(lcPlayerView, "player.view")

CQuickView::CQuickView(QQmlEngine *engine, QWindow *parent)
    : QQuickView(engine, parent)
{
    connect(this, SIGNAL(screenChanged(QScreen *)), this, SLOT(on_screenChanged(QScreen *)));
    qCInfo(lcPlayerView) << "CNetWorkImporter started";
    // screenChanged reports only later changes, so the first screen is taken up by hand.
    on_screenChanged(screen());
}

void CQuickView::on_screenGeometryChanged(QRect geometry)
{
    setGeometry(geometry);
}

void CQuickView::on_screenChanged(QScreen *screen)
{
    // A null screen leaves the earlier connection as it is, and a repeated one is not connected
    // twice.
    if (!screen || screen == m_screen)
        return;
    // Dropping the old screen first keeps its later changes from moving a window that has left it.
    if (m_screen)
        disconnect(m_screen, SIGNAL(geometryChanged(QRect)), this, SLOT(on_screenGeometryChanged(QRect)));
    m_screen = screen;
    connect(m_screen, SIGNAL(geometryChanged(QRect)), this, SLOT(on_screenGeometryChanged(QRect)));
}

void CQuickView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    QQuickView::mouseMoveEvent(event);
}

// Qt Quick takes touches in event() and never passes them to touchEvent(); they are reported here and
// still delivered to the scene.
bool CQuickView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        emit touched();
        break;
    default:
        break;
    }
    return QQuickView::event(event);
}
