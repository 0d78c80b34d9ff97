// Serves project files to the QML engine and the engine controller, either from the unpacked cache
// folder or straight out of a package through its index, without unpacking it.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QReadWriteLock>

#include <memory>

class CCachePackageItem;
class CNAMFactory;
class QIODevice;

class CORE_EXPORT CResourceManager : public QObject
{
    Q_OBJECT

public:
    explicit CResourceManager(QObject *parent = nullptr);
    ~CResourceManager() override;

    // The factory to give the QML engine; owned by the manager, so the engine must go first.
    CNAMFactory *factory() const { return m_factory.get(); }
    // True while a package's index is in use.
    bool isPackageMode() const;

    // An open, read-only device for a resource path, or null; the caller owns it. In package mode the
    // path (one leading "/" dropped) is an item's file name; otherwise a file inside the cache folder.
    // Safe to call from the QML engine's loading threads.
    QIODevice *getDevice(const QString &path) const;
    // The whole content of getDevice(path); *ok tells whether a readable device was found.
    QByteArray getFile(const QString &path, bool *ok = nullptr) const;

public slots:
    // Switches to package mode for this package; a package without readable index means cache folder mode.
    void setCachePackage(QString fileName);

private:
    QIODevice *packageDevice(const QString &path) const;
    static QIODevice *cacheFolderDevice(const QString &path);

    std::unique_ptr<CNAMFactory> m_factory;
    QString m_packagePath;
    QHash<QString, CCachePackageItem *> m_items;
    // setCachePackage runs on the GUI thread while loading threads may look items up.
    mutable QReadWriteLock m_lock;
};
