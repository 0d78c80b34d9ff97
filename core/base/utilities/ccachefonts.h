// Index of font files by family and style name, read from the files with FreeType: the system font folders
// (scanned on the object's own thread), the fonts shipped with the program and the fonts in the cache.
#pragma once

#include "coreglobal.h"

#include <QMultiMap>
#include <QMutex>
#include <QStringList>
#include <QThread>

class CORE_EXPORT CCacheFonts : public QThread
{
    Q_OBJECT

public:
    // Name key ("Family" and "Family Style") → file name inside the folder; a key may hold many files.
    using FolderIndex = QMultiMap<QString, QString>;
    // System font folder, as given → that folder's index.
    using SystemIndex = QMultiMap<QString, FolderIndex>;

    // With makeShared the new object becomes instance().
    explicit CCacheFonts(bool makeShared = false);
    // Waits for a running scan.
    ~CCacheFonts() override;

    // The process-wide cache, or null when none was made.
    static CCacheFonts *instance();

    void setSystemFontPath(const QStringList &folders);
    void setResourceFontPath(const QString &folder);
    void setCacheFontPath(const QString &folder);
    QString resourceFontPath() const;
    // The first system font folder; empty when none is set.
    QString systemFontPath() const;

    // Refill the index on the calling thread.
    void refreshResourceFontCache();
    void refreshCacheFontCache();

    // Waits for a running system scan, so the copy is never half filled.
    SystemIndex cacheSystemFonts() const;
    FolderIndex cacheResourceFonts() const;
    FolderIndex cacheCacheFonts() const;

protected:
    void run() override;

private:
    // Each call opens its own FreeType library, so the scan thread and refreshes share no FreeType state.
    static FolderIndex fillCache(const QString &folder);
    void fillSystemFontCache();
    void fillResourceFontCache();
    void fillCacheFontCache();

    mutable QMutex m_mutex;
    QStringList m_systemFontFolders;
    QString m_resourceFontFolder;
    QString m_cacheFontFolder;
    SystemIndex m_systemFonts;
    FolderIndex m_resourceFonts;
    FolderIndex m_cacheFonts;

    static CCacheFonts *m_instance;
};
