/*
 * Builds a tree of records from dropped URLs or text and then tidies it. start() copies the input
 * into members and hands run() to runWalk(); run() fills m_root through analizeObject() and
 * analizeLink(), merges like files, and last removes folders that hold no blocks of their own.
 * Both tidying passes delete records while they recurse, so each loops over a copy of the child
 * list. Each step looks at isCanceled() first, so a canceled run can leave a half-built tree.
 */
#include "cdataanalizer.h"

#include "cdatablocktreeitem.h"
#include "utilities/cdatatype.h"
#include "cintakefile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeData>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAnalizer, "editor.data.processor.analizer")

CDataAnalizer::CDataAnalizer(QObject *parent)
    : CDataPipelineStage(parent)
{
}

CDataAnalizer::~CDataAnalizer()
{
    // The walk uses members of this class, so it has to end before they are destroyed; the base
    // destructor would run too late for that.
    cancelAndWait();
}

bool CDataAnalizer::start(const QMimeData *data, const CDataAnalizerRules &rules, bool sort)
{
    // Tested before anything is cleared, because a running walk still reads m_urls, m_text and
    // m_rules.
    if (isRunning()) {
        qCDebug(lcAnalizer) << "CDnDAnalizer: already running";
        return false;
    }
    resetRun(0);
    m_urls.clear();
    m_text.clear();
    m_notTaken.clear();
    if (data && data->hasUrls()) {
        m_urls = data->urls();
        if (sort)
            std::sort(m_urls.begin(), m_urls.end());
    }
    // Text counts only when there are no URLs: a drop that carries both gives blocks for the URLs
    // alone.
    if (m_urls.isEmpty() && data && data->hasText())
        m_text = data->text();
    if (m_urls.isEmpty() && m_text.isEmpty()) {
        qCDebug(lcAnalizer) << "CDnDAnalizer: no data to analize";
        return false;
    }
    m_rules = rules;
    runWalk([this] { run(); });
    return true;
}

void CDataAnalizer::cancel()
{
    m_cancelFlag.testAndSetOrdered(0, 1);
    watcher().cancel();
    emit canceled();
}

void CDataAnalizer::run()
{
    m_root = std::make_unique<CDataBlockTreeItem>(CDataBlockTreeItem::RootItem);
    // Counts what was dropped, not what is found inside it: two pictures and a folder of fifty
    // files add 3.
    m_total.fetchAndAddOrdered(m_urls.size() + (m_text.isEmpty() ? 0 : 1));
    emit started();
    if (!m_urls.isEmpty()) {
        for (const QUrl &url : qAsConst(m_urls)) {
            if (url.isLocalFile())
                analizeObject(url.toLocalFile(), m_root.get());
            else
                analizeLink(url);
        }
        // Merging comes first because it can turn a folder into a single block of its parent, and
        // the second pass decides by the blocks each folder is left with.
        analizeForMultiFileBlocks(m_root.get());
        analizeForEmptyPages(m_root.get());
    }
    if (!m_text.isEmpty() && !isCanceled()) {
        emit analizeObjectStarted(m_text);
        CDataBlockTreeItem *block = addBlock(m_root.get(), QStringLiteral("raw text"), QString(),
                                             m_rules.widgetFor(CDataType::Text, false));
        block->text = m_text;
        emit analizeObjectFinished(m_text);
    }
    if (isCanceled())
        emit canceled();
    else
        emit finished();
}

// The new record belongs to parent, whose child list it joins at the end. Its dataType stays 0
// until the caller sets it.
CDataBlockTreeItem *CDataAnalizer::addBlock(CDataBlockTreeItem *parent, const QString &title,
                                            const QString &path, int blockType)
{
    auto *block = new CDataBlockTreeItem(CDataBlockTreeItem::BlockItem, parent);
    block->setTitle(title);
    block->setPath(path);
    block->blockType = blockType;
    return block;
}

// Handles one local path; a folder becomes a container and its entries are handled the same way,
// in name order. Symbolic links are filtered out, so a link back to an outer folder cannot make
// the recursion endless.
void CDataAnalizer::analizeObject(const QString &path, CDataBlockTreeItem *parent)
{
    if (isCanceled())
        return;
    // A block keeps its files one a line: a name with a line break in it (a folder's, then of everything
    // in it) would come back as two files.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r'))) {
        QString shown = path;
        shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
        m_notTaken.append(
            QStringLiteral("%1: its name holds a line break, which a block's list of files cannot keep").arg(shown));
        return;
    }
    const CDataType::DataTypes type = CDataType::type(path);
    if (type == CDataType::Directory) {
        auto *container = new CDataBlockTreeItem(CDataBlockTreeItem::ContainerItem, parent);
        container->setTitle(QFileInfo(path).fileName());
        container->setPath(path);
        // Hidden and system entries are left out because the filter does not ask for them.
        const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries)
            analizeObject(entry.absoluteFilePath(), container);
        return;
    }

    // Only a regular file within the size bound makes a block: a FIFO or a device would never end.
    QString error;
    // An unknown kind skips this test, since its content is not read; the switch below lists it as
    // not taken.
    if (type != CDataType::Unknown && !CIntakeFile::isReadable(path, limits(), &error)) {
        emit fileRefused(error);
        return;
    }
    emit analizeObjectStarted(path);
    const QString title = QFileInfo(path).completeBaseName();
    CDataBlockTreeItem *block = nullptr;
    switch (type) {
    case CDataType::Image:
    case CDataType::Video:
    case CDataType::Audio:
    case CDataType::Pdf:
    case CDataType::Model3D:
    case CDataType::Charts:
    case CDataType::SQLITE:
    case CDataType::Icns:
    case CDataType::PdfViewer:
        // The value is the path itself here. Text and QML blocks leave the value empty, which
        // makes CDataCacher::cacheBlock() copy the file named by path() instead.
        block = addBlock(parent, title, path, m_rules.widgetFor(type, false));
        block->setValue(path);
        break;
    case CDataType::Text: {
        QFile file(path);
        if (CIntakeFile::open(&file, limits(), &error)) {
            block = addBlock(parent, title, path, m_rules.widgetFor(CDataType::Text, false));
            block->text = QString::fromLocal8Bit(file.readAll());
        } else {
            m_notTaken.append(error);
        }
        break;
    }
    case CDataType::QmlFile:
        block = addBlock(parent, title, path, m_rules.widgetFor(CDataType::QmlFile, false));
        break;
    default:
        m_notTaken.append(QStringLiteral("%1: not a kind of file the intake takes").arg(path));
        break;
    }
    if (block)
        block->setDataType(type);
    emit analizeObjectFinished(path);
}

void CDataAnalizer::analizeLink(const QUrl &url)
{
    if (isCanceled())
        return;
    const QString link = url.toString();
    emit analizeObjectStarted(link);
    const bool videoSite
        = std::any_of(CDataAnalizerRules::videoSiteHosts.cbegin(), CDataAnalizerRules::videoSiteHosts.cend(),
                      [&link](const QString &host) { return link.contains(host); });
    if (videoSite) {
        addVideoSiteBlock(link);
    } else {
        addBlock(m_root.get(), QStringLiteral("web browser"), QString(), m_rules.linkWidget)->setValue(link);
    }
    emit analizeObjectFinished(link);
}

// Tells channel from video by the marker in the link, channel first. The part
// ".../user/abc/videos" gives the value "abc", and ".../watch?v=abc123" gives "video:abc123"; the
// prefix keeps a video apart from a bare channel name.
void CDataAnalizer::addVideoSiteBlock(const QString &link)
{
    static const QString watch = QStringLiteral("/watch?v=");
    static const QString user = QStringLiteral("/user/");
    CDataBlockTreeItem *block = nullptr;
    if (link.contains(user)) {
        const QString channel = link.split(user).value(1).section(QLatin1Char('/'), 0, 0);
        block = addBlock(m_root.get(), QStringLiteral("youtube channel"), QString(), m_rules.videoLinkWidget);
        block->setValue(channel);
    } else if (link.contains(watch)) {
        block = addBlock(m_root.get(), QStringLiteral("youtube video"), QString(), m_rules.videoLinkWidget);
        block->setValue(QStringLiteral("video:") + link.split(watch).value(1));
    } else {
        // Neither a video nor a channel: shown as the web page it is.
        block = addBlock(m_root.get(), QStringLiteral("web browser"), QString(), m_rules.linkWidget);
        block->setValue(link);
    }
}

// Merges the like files of one folder, sub-folders first. A folder with three pictures and nothing
// else is replaced by one gallery under the default rules; with two pictures and two videos it
// stays and holds one block for each kind. May delete item, so a caller must not use a folder
// after passing it in.
void CDataAnalizer::analizeForMultiFileBlocks(CDataBlockTreeItem *item)
{
    if (isCanceled())
        return;
    const bool isRoot = item == m_root.get();
    if (isRoot)
        emit analizeForMultiFileBlocksStarted();

    if (!item->children().isEmpty() && m_rules.hasMultiRules()) {
        const QVector<int> &groupTypes = CDataAnalizerRules::multiFileGroups();
        const int groupCount = groupTypes.size();
        QVector<QList<CDataBlockTreeItem *>> groups(groupCount);
        bool mixed = false;
        QString folderPath = item->path();

        // Sub-folders may delete themselves or put their merged block into item during the loop;
        // this copy is unaffected, and such new blocks are not grouped again.
        const QList<CDataBlockTreeItem *> children = item->children();
        for (CDataBlockTreeItem *child : children) {
            if (!child->isBlock()) {
                analizeForMultiFileBlocks(child);
                // A sub-folder counts as other content even if the call has just dissolved it, so
                // this folder is not replaced.
                mixed = true;
                continue;
            }
            if (folderPath.isEmpty())
                folderPath = QFileInfo(child->path()).absolutePath();
            // Only a block that still has the widget of its single-file rule may be merged.
            const bool untouched = child->blockType == m_rules.widgetFor(child->dataType, false);
            const int group = m_rules.multiFileGroup(child->dataType);
            if (untouched && group >= 0)
                groups[group].append(child);
            else
                mixed = true;
        }
        if (!mixed) {
            const int filled = int(std::count_if(groups.cbegin(), groups.cend(),
                                                 [](const QList<CDataBlockTreeItem *> &list) {
                                                     return !list.isEmpty();
                                                 }));
            // Two filled groups need a block each, so neither can stand in for the folder.
            mixed = filled > 1;
        }
        const QString folderName = QFileInfo(folderPath).fileName();
        for (int group = 0; group < groupCount; ++group) {
            const QList<CDataBlockTreeItem *> &list = groups.at(group);
            // A lone file keeps its own block, and its folder stays with it.
            if (list.size() < 2)
                continue;
            const int kind = m_rules.widgetFor(groupTypes.at(group), true);
            // A folder that held nothing else is replaced by its one block, in the folder's place.
            const bool replacesFolder = !mixed && !isRoot;
            CDataBlockTreeItem *parent = replacesFolder ? item->parent : item;
            CDataBlockTreeItem *block = addBlock(parent, folderName, folderPath, kind);
            // addBlock() put the block last. With children A, item, B, block, it moves to index 1,
            // just before item; once item is deleted below, A, block, B remain.
            if (replacesFolder)
                parent->moveChild(block, parent->children().indexOf(item));
            QStringList paths;
            for (CDataBlockTreeItem *member : list) {
                paths.append(member->path());
                // Deleting a member also takes it out of item's child list, which is what can
                // leave item empty for the test after the loop.
                delete member;
            }
            block->setValue(paths.join(QLatin1Char('\n')));
        }
        if (!isRoot && item->children().isEmpty()) {
            delete item;
            return;
        }
    }
    if (isRoot)
        emit analizeForMultiFileBlocksFinished();
}

// Works from the innermost folder outwards. An empty folder is deleted, and one that holds only
// folders hands them to its parent: "Trip" with just "Day1" and "Day2", each holding a picture,
// disappears and leaves the two in its place's parent, behind the children already there.
void CDataAnalizer::analizeForEmptyPages(CDataBlockTreeItem *item)
{
    if (isCanceled())
        return;
    const bool isRoot = item == m_root.get();
    if (isRoot)
        emit analizeForEmptyPagesStarted();
    int nonContainers = 0;
    const QList<CDataBlockTreeItem *> children = item->children();
    for (CDataBlockTreeItem *child : children) {
        if (child->kind == CDataBlockTreeItem::ContainerItem)
            analizeForEmptyPages(child);
        else
            ++nonContainers;
    }
    // The recursion enters containers only, so this is the root, which is kept even when empty.
    if (item->kind != CDataBlockTreeItem::ContainerItem) {
        emit analizeForEmptyPagesFinished();
        return;
    }
    // The children are read again, as the loop may have deleted sub-folders or lifted their
    // folders into this one.
    if (item->children().isEmpty()) {
        delete item;
    } else if (nonContainers == 0) {
        const QList<CDataBlockTreeItem *> folders = item->children();
        // The folders must move out before the delete, because a record destroys the children it
        // still has.
        for (CDataBlockTreeItem *folder : folders)
            folder->setParent(item->parent);
        delete item;
    }
}
