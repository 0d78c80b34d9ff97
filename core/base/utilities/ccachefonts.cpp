#include "utilities/ccachefonts.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <ft2build.h>
#include FT_FREETYPE_H

Q_LOGGING_CATEGORY(lcFonts, "core.fonts")

CCacheFonts *CCacheFonts::m_instance = nullptr;

namespace {
class FreeTypeLibrary
{
public:
    FreeTypeLibrary() { m_ok = FT_Init_FreeType(&m_library) == 0; }
    ~FreeTypeLibrary()
    {
        if (m_ok)
            FT_Done_FreeType(m_library);
    }
    FreeTypeLibrary(const FreeTypeLibrary &) = delete;
    FreeTypeLibrary &operator=(const FreeTypeLibrary &) = delete;

    bool isValid() const { return m_ok; }
    FT_Library handle() const { return m_library; }

private:
    FT_Library m_library = nullptr;
    bool m_ok = false;
};

// Adds the family and "family style" keys of the file's first face; false when FreeType cannot read it.
bool indexFontFile(FT_Library library, const QString &path, const QString &entry,
                   CCacheFonts::FolderIndex &index)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, QFile::encodeName(path).constData(), 0, &face) != 0)
        return false;
    const QString family = QString::fromUtf8(face->family_name);
    const QString style = QString::fromUtf8(face->style_name);
    FT_Done_Face(face);
    if (family.isEmpty())
        return false;
    index.insert(family, entry);
    if (!style.isEmpty())
        index.insert(family + QLatin1Char(' ') + style, entry);
    return true;
}
}

CCacheFonts::CCacheFonts(bool makeShared)
{
    if (makeShared)
        m_instance = this;
}

CCacheFonts::~CCacheFonts()
{
    wait();
    if (m_instance == this)
        m_instance = nullptr;
}

CCacheFonts *CCacheFonts::instance()
{
    return m_instance;
}

void CCacheFonts::setSystemFontPath(const QStringList &folders)
{
    QMutexLocker locker(&m_mutex);
    m_systemFontFolders = folders;
}

void CCacheFonts::setResourceFontPath(const QString &folder)
{
    QMutexLocker locker(&m_mutex);
    m_resourceFontFolder = folder;
}

void CCacheFonts::setCacheFontPath(const QString &folder)
{
    QMutexLocker locker(&m_mutex);
    m_cacheFontFolder = folder;
}

QString CCacheFonts::resourceFontPath() const
{
    QMutexLocker locker(&m_mutex);
    return m_resourceFontFolder;
}

QString CCacheFonts::systemFontPath() const
{
    QMutexLocker locker(&m_mutex);
    return m_systemFontFolders.value(0);
}

void CCacheFonts::refreshResourceFontCache()
{
    fillResourceFontCache();
}

void CCacheFonts::refreshCacheFontCache()
{
    fillCacheFontCache();
}

CCacheFonts::SystemIndex CCacheFonts::cacheSystemFonts() const
{
    // Waiting does not change the cache; QThread::wait() is simply not const.
    if (QThread::currentThread() != this)
        const_cast<CCacheFonts *>(this)->wait();
    QMutexLocker locker(&m_mutex);
    return m_systemFonts;
}

CCacheFonts::FolderIndex CCacheFonts::cacheResourceFonts() const
{
    QMutexLocker locker(&m_mutex);
    return m_resourceFonts;
}

CCacheFonts::FolderIndex CCacheFonts::cacheCacheFonts() const
{
    QMutexLocker locker(&m_mutex);
    return m_cacheFonts;
}

void CCacheFonts::run()
{
    fillSystemFontCache();
}

CCacheFonts::FolderIndex CCacheFonts::fillCache(const QString &folder)
{
    FolderIndex index;
    if (folder.isEmpty())
        return index;
    FreeTypeLibrary library;
    if (!library.isValid()) {
        qCWarning(lcFonts) << "FreeType could not be initialised";
        return index;
    }
    const QDir dir(folder, QString(), QDir::NoSort, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    const QStringList entries =
        dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.fon")});
    for (const QString &entry : entries) {
        if (!indexFontFile(library.handle(), dir.filePath(entry), entry, index))
            qCDebug(lcFonts) << "not a readable font:" << dir.filePath(entry);
    }
    return index;
}

void CCacheFonts::fillSystemFontCache()
{
    QStringList folders;
    {
        QMutexLocker locker(&m_mutex);
        folders = m_systemFontFolders;
    }
    SystemIndex systemFonts;
    for (const QString &folder : qAsConst(folders))
        systemFonts.insert(folder, fillCache(folder));
    QMutexLocker locker(&m_mutex);
    m_systemFonts = systemFonts;
}

void CCacheFonts::fillResourceFontCache()
{
    const FolderIndex index = fillCache(resourceFontPath());
    QMutexLocker locker(&m_mutex);
    m_resourceFonts = index;
}

void CCacheFonts::fillCacheFontCache()
{
    QString folder;
    {
        QMutexLocker locker(&m_mutex);
        folder = m_cacheFontFolder;
    }
    const FolderIndex index = fillCache(folder);
    QMutexLocker locker(&m_mutex);
    m_cacheFonts = index;
}
