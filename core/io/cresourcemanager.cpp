/*
 * Turns resource paths into open devices, from a package's index or from the cache folder.
 * setCachePackage replaces the index and getDevice looks paths up in it; an empty index is what
 * selects the cache folder. Both go through one read-write lock, so lookups on several threads run
 * side by side and wait only while the index is swapped.
 */
#include "cresourcemanager.h"

#include "utilities/cappaths.h"
#include "ccachepackage.h"
#include "utilities/cfilepart.h"
#include "cnamfactory.h"
#include "utilities/csafepath.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcResources, "core.resources")

CResourceManager::CResourceManager(QObject *parent)
    : QObject(parent)
    , m_factory(std::make_unique<CNAMFactory>(this))
{
}

CResourceManager::~CResourceManager() = default;

bool CResourceManager::isPackageMode() const
{
    QReadLocker locker(&m_lock);
    return !m_items.isEmpty();
}

void CResourceManager::setCachePackage(QString fileName)
{
    QString error;
    // The index is read before the lock is taken, so file access doesn't hold up lookups.
    CCachePackage::ItemList items = CCachePackage::getItemsList(fileName, &error);
    if (!error.isEmpty())
        qCDebug(lcResources) << "Package without readable index, cache folder mode:" << error;
    QWriteLocker locker(&m_lock);
    // Devices already handed out survive this: they were given the offset and size as numbers, not
    // the item.
    qDeleteAll(m_items);
    m_items.clear();
    m_packagePath = fileName;
    for (auto &item : items) {
        // A later item of the same name replaces the earlier one.
        CCachePackageItem *&slot = m_items[item->fileName()];
        // A new hash entry starts as null, and deleting null does nothing.
        delete slot;
        // The parent link is what frees the items when the manager is destroyed.
        item->setParent(this);
        slot = item.release();
    }
}

QIODevice *CResourceManager::getDevice(const QString &path) const
{
    qCDebug(lcResources) << Q_FUNC_INFO << path;
    QIODevice *device = nullptr;
    {
        QReadLocker locker(&m_lock);
        device = m_items.isEmpty() ? cacheFolderDevice(path) : packageDevice(path);
    }
    if (!device)
        return nullptr;
    // Opened after the lock is released, as the device belongs to this call alone by now.
    if (!device->open(QIODevice::ReadOnly)) {
        delete device;
        return nullptr;
    }
    return device;
}

// Called with the lock held.
QIODevice *CResourceManager::packageDevice(const QString &path) const
{
    const QString name = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    const CCachePackageItem *item = m_items.value(name);
    if (!item)
        return nullptr;
    auto *part = new CFilePart(path);
    part->setFileName(m_packagePath);
    part->setOffset(item->offset());
    part->setSize(item->size());
    return part;
}

QIODevice *CResourceManager::cacheFolderDevice(const QString &path)
{
    // Resource paths come from scenes and documents: they must name a file inside the cache folder.
    QString name = path;
    // Dropping all leading slashes makes the path relative: "//a/b.png" is resolved as "a/b.png".
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    QString error;
    const QString file = CSafePath::resolve(CAppPaths::cachePath(), name, &error);
    if (file.isEmpty()) {
        qCWarning(lcResources) << "Resource path refused:" << error;
        return nullptr;
    }
    return new QFile(file);
}

QByteArray CResourceManager::getFile(const QString &path, bool *ok) const
{
    std::unique_ptr<QIODevice> device(getDevice(path));
    // An empty file and a missing one both give an empty array; only this flag tells them apart.
    if (ok)
        *ok = device != nullptr;
    return device ? device->readAll() : QByteArray();
}
