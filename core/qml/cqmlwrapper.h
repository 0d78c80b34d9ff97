// Lookups of the scene items that show the open project: the magazine item, its pages zone, page
// items by path or role, and block items, through the names the scenes provide ("magazineRoot",
// "pagesZone", "getPageByPath", "currentPage", ...).
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>

class CBase;
class CQmlMagazine;
class CQmlPage;
class QQuickItem;

class CORE_EXPORT CQmlWrapper : public QObject
{
    Q_OBJECT

public:
    enum PageZonePages { CurrentPage = 0, PreviousPage = 1, NextPage = 2, MasterPage = 3 };
    Q_ENUM(PageZonePages)

    static CQmlMagazine *getMagazineItem();
    static QQuickItem *getPagesZone();
    static CQmlPage *getPageQml(const QString &path);
    static CQmlPage *getPageQml(PageZonePages which);
    // The page item of the block's page: the path without its last index.
    static CQmlPage *getPageQmlForBlockPath(const QString &blockPath);
    static QQuickItem *getBlock(const QString &blockPath);
    static QQuickItem *getBlockDelegate(const QString &blockPath);
    // The scene item that shows a magazine, page or block; null for anything else.
    static QObject *getObjectForBase(const CBase *object);

private:
    // Guarded: a root scene made again during a run gives up the destroyed items.
    static inline QPointer<CQmlMagazine> m_magazineItem;
    static inline QPointer<QQuickItem> m_pagesZone;
};
