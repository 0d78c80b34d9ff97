/*
 * Connects the page scene with the content controller. A new path or a change in the controller's
 * page-changing state leads to updateLastActive, which compares the path with the current one.
 * Block lookups go the other way, calling functions of the scene by name.
 */
#include "cqmlpage.h"

#include "ccontentcontroller.h"

#include <QTimer>

CQmlPage::CQmlPage(QQuickItem *parent)
    : QQuickItem(parent)
{
    if (CContentController *controller = CContentController::instance())
        connect(controller, &CContentController::pageChangingInProgressChanged, this,
                &CQmlPage::updateLastActive);
}

void CQmlPage::setPath(const QString &newPath)
{
    if (newPath == m_path)
        return;
    m_path = newPath;
    emit pathChanged(newPath);
    updateLastActive();
}

void CQmlPage::setLoadProgress(double newLoadProgress)
{
    // The comparison is relative, so a stored 0 equals only an exact 0 and a step from 0 to 0.01
    // is reported.
    if (qFuzzyCompare(newLoadProgress, m_loadProgress))
        return;
    m_loadProgress = newLoadProgress;
    emit loadProgressChanged(newLoadProgress);
}

void CQmlPage::updateLoadProgress()
{
    // With this page as the timer's context, a page destroyed before the event loop returns is not
    // called.
    QTimer::singleShot(0, this, [this] { QMetaObject::invokeMethod(this, "updateLoadProgressImpl"); });
}

void CQmlPage::updateLastActive()
{
    CContentController *controller = CContentController::instance();
    // The value stays as it was during a page change; the controller's signal brings control back
    // here when the state changes again.
    if (controller && controller->pageChangingInProgress())
        return;
    m_lastActive = !m_path.isEmpty() && controller && m_path == controller->currentPath();
    emit lastActiveChanged(m_lastActive);
}

QQuickItem *CQmlPage::invokeItemLookup(const char *function, const QString &path)
{
    QVariant result;
    // The call must be direct because the result is read at once. Functions written in QML take
    // and return QVariant.
    QMetaObject::invokeMethod(this, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, path));
    return result.value<QQuickItem *>();
}

QQuickItem *CQmlPage::getBlockByPath(const QString &path)
{
    return invokeItemLookup("getBlockByPathImpl", path);
}

QQuickItem *CQmlPage::getBlockGroupByPath(const QString &path)
{
    return invokeItemLookup("getBlockGroupByPathImpl", path);
}

QQuickItem *CQmlPage::getDelegateByPath(const QString &path)
{
    QQuickItem *block = getBlockByPath(path);
    return block ? block->property("subItem").value<QQuickItem *>() : nullptr;
}

namespace {
QQuickItem *findItemNamed(const QQuickItem *item, const QString &name)
{
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        // Depth first: a child is tested before its own descendants, and those before its next
        // sibling.
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItemNamed(child, name))
            return found;
    }
    return nullptr;
}
}

QQuickItem *CQmlPage::pageItemContainer() const
{
    return findItemNamed(this, QStringLiteral("pageItemContainer"));
}
