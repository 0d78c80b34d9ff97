// One record of a media intake tree: the root of one analysis, a container (a folder, later a page) or a
// block (later one widget). The analyser builds the tree; the later stages fill in digests, cache names and
// conversion results. A record owns its children.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

class CDataBlockTreeItem {
public:
    enum ItemKind : int { RootItem = 0, ContainerItem = 1, BlockItem = 2 };

    // With a parent given, the record appends itself to the parent's children.
    explicit CDataBlockTreeItem(ItemKind kind, CDataBlockTreeItem *parent = nullptr);
    // Leaves the parent's children first, then destroys the subtree depth first.
    ~CDataBlockTreeItem();
    CDataBlockTreeItem(const CDataBlockTreeItem &) = delete;
    CDataBlockTreeItem &operator=(const CDataBlockTreeItem &) = delete;

    // Appends the child unless it is already listed.
    void addChild(CDataBlockTreeItem *child);
    // Moves a listed child to that position among the children (the end for a position outside the
    // list); nothing happens for a record that is not a child.
    void moveChild(CDataBlockTreeItem *child, int position);
    // Moves the record under newParent (never null); nothing happens when it is the current parent.
    void setParent(CDataBlockTreeItem *newParent);
    // 0 for a block; otherwise the block children, plus with recursive the blocks of every other child.
    int blockCount(bool recursive) const;
    void setDataType(int type) { dataType = type; }
    bool isBlock() const { return kind == BlockItem; }

    QList<CDataBlockTreeItem *> children() const { return m_children; }
    QString title() const { return m_title; }
    QString path() const { return m_path; }
    QByteArray pathHash() const { return m_pathHash; }
    QString pathCached() const { return m_pathCached; }
    QString value() const { return m_value; }
    QByteArray valueHash() const { return m_valueHash; }
    QString valueCached() const { return m_valueCached; }
    QString valueConverted() const { return m_valueConverted; }

    void setTitle(const QString &title) { m_title = title; }
    void setPath(const QString &path) { m_path = path; }
    void setPathHash(const QByteArray &hash) { m_pathHash = hash; }
    void setPathCached(const QString &pathCached) { m_pathCached = pathCached; }
    void setValue(const QString &value) { m_value = value; }
    void setValueHash(const QByteArray &hash) { m_valueHash = hash; }
    void setValueCached(const QString &valueCached) { m_valueCached = valueCached; }
    void setValueConverted(const QString &valueConverted) { m_valueConverted = valueConverted; }

    ItemKind kind;
    int dataType = 0; // a CDataType::DataTypes value; 0 for multi-file blocks
    CDataBlockTreeItem *parent = nullptr; // null for the root
    int blockType; // a CBlock::DelegateEnum value; Invalid when no rule applies
    QString text;
    bool exists = false; // the cache index already knew the block

private:
    QList<CDataBlockTreeItem *> m_children;
    QString m_title;
    QString m_path;
    QByteArray m_pathHash;
    QString m_pathCached;
    QString m_value;
    QByteArray m_valueHash;
    QString m_valueCached;
    QString m_valueConverted;
};

Q_DECLARE_METATYPE(CDataBlockTreeItem *)
