/*
 * Maps widget kind and content digests to cache names and titles, and keeps that map in an XML
 * file between runs. load merges stored entries and save writes the map back; in between,
 * checkBlock fills a block from a matching entry and addBlockTree adds entries from blocks. One
 * non-recursive mutex guards the map and is locked inside the methods that touch it, so none of
 * them may call another while holding it. load reads and parses before it locks, so a slow disk
 * does not hold up a lookup.
 */
#include "cdatacollection.h"

#include "utilities/cappaths.h"
#include "cdatablocktreeitem.h"
#include "kinds/cdelegatesinfo.h"
#include "utilities/csavefile.h"
#include "utilities/cxmlguard.h"

#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

Q_LOGGING_CATEGORY(lcCollection, "editor.data.processor.collection")

const QString CDataCollection::collectionFileName = QStringLiteral("collection.xml");

namespace {
const QString itemTag = QStringLiteral("item");
const QString rootTag = QStringLiteral("collection");

// Digests are plain hexadecimal text.
QByteArray digestFromText(const QString &text)
{
    return text.toLatin1();
}

QString childText(const QDomElement &element, const QString &tag)
{
    return element.firstChildElement(tag).text();
}

}

CDataCollection::CDataCollection(QObject *parent)
    : QObject(parent)
{
}

CDataCollection *CDataCollection::instance()
{
    static CDataCollection collection;
    return &collection;
}

int CDataCollection::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_map.size();
}

QString CDataCollection::fileFor(const QString &collectionFile)
{
    return collectionFile.isEmpty() ? CAppPaths::cacheDir().absoluteFilePath(collectionFileName)
                                    : collectionFile;
}

CDataCollectionKey CDataCollection::keyOf(const CDataBlockTreeItem *item)
{
    // Value digests count in their order: "D1\nD2" and "D2\nD1" are different keys, so the same
    // files listed in another order get an entry of their own.
    return CDataCollectionKey{item->blockType, item->pathHash(), item->valueHash()};
}

bool CDataCollection::load(const QString &collectionFile)
{
    QFile file(fileFor(collectionFile));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    file.close();
    // A damaged file adds nothing: its partly read elements are dropped with the document. The index can
    // come in a package, so it is checked as any outside XML first.
    QXmlStreamReader check(text);
    QDomDocument document;
    if (!CXmlGuard::scan(&check) || !document.setContent(text, true))
        document = QDomDocument();
    const QDomElement root = document.firstChildElement(rootTag);

    // Parsing is done by now, so the lock covers just the merge. With an empty document root is
    // null, the loop does not run and load still returns true.
    QMutexLocker lock(&m_mutex);
    for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        CDataCollectionKey key;
        key.blockType = CDelegatesInfo::stringToType(childText(item, QStringLiteral("blockType")));
        key.pathHash = digestFromText(childText(item, QStringLiteral("pathHash")));
        key.valueHash = digestFromText(childText(item, QStringLiteral("valueHash")));
        CDataCollectionValue value;
        value.pathCached = childText(item, QStringLiteral("pathCached"));
        value.valueCached = childText(item, QStringLiteral("valueCached"));
        value.valueConverted = childText(item, QStringLiteral("valueConverted"));
        value.knownTitles = childText(item, QStringLiteral("knownTitles")).split(QLatin1Char('\n'));
        // insert replaces the value of an equal key whole: titles gathered in memory for it give
        // way to those in the file.
        m_map.insert(key, value);
    }
    return true;
}

bool CDataCollection::save(const QString &collectionFile)
{
    CSaveFile file(fileFor(collectionFile));
    if (!file.open()) {
        qCWarning(lcCollection).noquote() << file.errorText();
        return false;
    }
    // UTF-8 without a declaration: the encoding a reader assumes, whatever the locale's codec.
    QXmlStreamWriter writer(&file);
    // Indented by 4 below the root, which starts the file (formatting would put a line break before it).
    writer.writeStartElement(rootTag);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    {
        QMutexLocker lock(&m_mutex);
        // The map is walked in key order, so the output does not depend on the order in which
        // blocks were added.
        for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) {
            writer.writeStartElement(itemTag);
            writer.writeTextElement(QStringLiteral("blockType"), CDelegatesInfo::typeToString(it.key().blockType));
            writer.writeTextElement(QStringLiteral("pathHash"), QString::fromLatin1(it.key().pathHash));
            writer.writeTextElement(QStringLiteral("pathCached"), it.value().pathCached);
            writer.writeTextElement(QStringLiteral("valueHash"), QString::fromLatin1(it.key().valueHash));
            writer.writeTextElement(QStringLiteral("valueCached"), it.value().valueCached);
            writer.writeTextElement(QStringLiteral("valueConverted"), it.value().valueConverted);
            writer.writeTextElement(QStringLiteral("knownTitles"), it.value().knownTitles.join(QLatin1Char('\n')));
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
    writer.writeCharacters(QStringLiteral("\n"));
    // finish is reached only when the writer met no write error, so a cut-off document is not
    // completed as the new index.
    if (!writer.hasError() && file.finish())
        return true;
    qCWarning(lcCollection).noquote() << file.errorText();
    return false;
}

void CDataCollection::addBlockTree(CDataBlockTreeItem *tree)
{
    if (!tree)
        return;
    // A block ends the descent: its own children are not visited. No lock is held here, because
    // addItem locks for each block and one thread cannot take this mutex twice.
    if (tree->isBlock()) {
        addItem(tree);
        return;
    }
    const QList<CDataBlockTreeItem *> children = tree->children();
    for (CDataBlockTreeItem *child : children)
        addBlockTree(child);
}

void CDataCollection::addItem(CDataBlockTreeItem *item)
{
    // Links and dropped text have no content digest: under one empty key they would all share an entry.
    if (item->pathHash().isEmpty())
        return;
    const CDataCollectionKey key = keyOf(item);
    QMutexLocker lock(&m_mutex);
    auto it = m_map.find(key);
    if (it != m_map.end()) {
        // The stored names stay as first added: those the item carries now are not copied in, so
        // an item needs its cache names before its first add.
        it->addTitle(item->title());
        return;
    }
    CDataCollectionValue value{item->pathCached(), item->valueCached(), item->valueConverted(), {}};
    // Unlike addTitle, a new entry takes no empty title.
    if (!item->title().isEmpty())
        value.knownTitles.append(item->title());
    m_map.insert(key, value);
}

bool CDataCollection::checkBlock(CDataBlockTreeItem *item)
{
    if (!item || item->pathHash().isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_map.find(keyOf(item));
    if (it == m_map.end())
        return false;
    it->addTitle(item->title());
    // An item that is not a block can match too: it returns true with its title added but receives
    // no names.
    if (item->isBlock()) {
        item->setPathCached(it->pathCached);
        item->setValueCached(it->valueCached);
        item->setValueConverted(it->valueConverted);
        item->exists = true;
    }
    return true;
}

void CDataCollection::clear()
{
    QMutexLocker lock(&m_mutex);
    m_map.clear();
}

CDataCollectionValue *CDataCollection::getValueByKey(const CDataCollectionKey &key)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_map.find(key);
    // Points into the map itself, so writes through it change the entry; the lock ends with this
    // return and does not cover them.
    return it == m_map.end() ? nullptr : &it.value();
}
