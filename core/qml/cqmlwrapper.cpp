/*
 * Walks down from the controller's root object to the magazine item, its pages zone, a page and at
 * last a block, each lookup starting from the one above it. The magazine item and the zone are
 * remembered in static guarded pointers; pages and blocks are looked up afresh on each call. A
 * missing step gives null.
 */
#include "cqmlwrapper.h"

#include "tree/cbase.h"
#include "ccontentcontroller.h"
#include "cqmlmagazine.h"
#include "cqmlpage.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcQmlWrapper, "core.engine.qmlwrapper")

CQmlMagazine *CQmlWrapper::getMagazineItem()
{
    // The guarded pointer turns null when its item is destroyed, so the next call searches again.
    // A failed search leaves it null too and is repeated.
    if (m_magazineItem)
        return m_magazineItem;
    CContentController *controller = CContentController::instance();
    QQuickItem *root = controller ? controller->rootObject() : nullptr;
    m_magazineItem = root ? qobject_cast<CQmlMagazine *>(root->property("magazineRoot").value<QObject *>())
                          : nullptr;
    if (!m_magazineItem)
        qCWarning(lcQmlWrapper) << "Can not access to the magazine item";
    return m_magazineItem;
}

QQuickItem *CQmlWrapper::getPagesZone()
{
    if (!m_pagesZone) {
        CQmlMagazine *magazine = getMagazineItem();
        m_pagesZone = magazine ? magazine->property("pagesZone").value<QQuickItem *>() : nullptr;
    }
    return m_pagesZone;
}

CQmlPage *CQmlWrapper::getPageQml(const QString &path)
{
    QQuickItem *zone = getPagesZone();
    if (!zone) {
        qCWarning(lcQmlWrapper) << "Can not access to pages zone";
        return nullptr;
    }
    QVariant result;
    // Direct, because the result is read in the next statement.
    QMetaObject::invokeMethod(zone, "getPageByPath", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, path));
    return qobject_cast<CQmlPage *>(result.value<QObject *>());
}

CQmlPage *CQmlWrapper::getPageQml(PageZonePages which)
{
    // Indexed by PageZonePages, so the order has to follow the enumeration's values 0 to 3.
    static const char *const names[] = {"currentPage", "previousPage", "nextPage", "masterPage"};
    QQuickItem *zone = getPagesZone();
    if (!zone) {
        qCWarning(lcQmlWrapper) << "No pages zone";
        return nullptr;
    }
    // Keeps a number cast to the enumeration from indexing outside the array.
    if (which < CurrentPage || which > MasterPage)
        return nullptr;
    return qobject_cast<CQmlPage *>(zone->property(names[which]).value<QObject *>());
}

CQmlPage *CQmlWrapper::getPageQmlForBlockPath(const QString &blockPath)
{
    QStringList parts = blockPath.split(QLatin1Char(' '));
    // "1 4 0" has three parts and leads to page "1 4". A path of one part, or an empty one, names
    // no page and is refused.
    if (parts.size() < 2) {
        qCWarning(lcQmlWrapper) << "Invalid block path" << blockPath;
        return nullptr;
    }
    parts.removeLast();
    return getPageQml(parts.join(QLatin1Char(' ')));
}

QQuickItem *CQmlWrapper::getBlock(const QString &blockPath)
{
    CQmlPage *page = getPageQmlForBlockPath(blockPath);
    return page ? page->getBlockByPath(blockPath) : nullptr;
}

QQuickItem *CQmlWrapper::getBlockDelegate(const QString &blockPath)
{
    CQmlPage *page = getPageQmlForBlockPath(blockPath);
    return page ? page->getDelegateByPath(blockPath) : nullptr;
}

QObject *CQmlWrapper::getObjectForBase(const CBase *object)
{
    if (!object)
        return nullptr;
    switch (object->type()) {
    case CEnums::Magazine:
        return getMagazineItem();
    case CEnums::Page:
        return getPageQml(object->path());
    case CEnums::Block:
        return getBlock(object->path());
    default:
        return nullptr;
    }
}
