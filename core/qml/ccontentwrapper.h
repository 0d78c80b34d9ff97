// Turns a path into typed references to the document object that has that path now, and binds again
// when the project's structure changes under the path. Scenes bind their properties to it.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CBase;
class CBlock;
class CBlockGroup;
class CPage;
class CPageItem;
class CPagesContainer;
class CProject;
class CStyle;

// Owns none of the objects it refers to. The references are QPointers, so a reader gets null
// instead of a dangling pointer once an object is destroyed.
class CORE_EXPORT CContentWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString parentPath READ parentPath NOTIFY parentPathChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(int indexInParent READ indexInParent NOTIFY indexInParentChanged)
    Q_PROPERTY(CBase *base READ base NOTIFY baseChanged)
    Q_PROPERTY(CBlock *block READ block NOTIFY blockChanged)
    Q_PROPERTY(CBlockGroup *blockGroup READ blockGroup NOTIFY blockGroupChanged)
    Q_PROPERTY(CPageItem *pageItem READ pageItem NOTIFY pageItemChanged)
    Q_PROPERTY(CPage *page READ page NOTIFY pageChanged)
    Q_PROPERTY(CPagesContainer *pagesContainer READ pagesContainer NOTIFY pagesContainerChanged)
    Q_PROPERTY(bool isBlock READ isBlock NOTIFY isBlockChanged)
    Q_PROPERTY(bool isPage READ isPage NOTIFY isPageChanged)
    Q_PROPERTY(CStyle *style READ style NOTIFY styleChanged)

public:
    // Follows the registered project; made while none is registered it stays unbound.
    explicit CContentWrapper(QObject *parent = nullptr);

    QString path() const { return m_path; }
    QString parentPath() const { return m_parentPath; }
    QString title() const;
    // The value read when the object was bound; 0 stands both for the first child and for nothing
    // bound.
    int indexInParent() const { return m_indexInParent; }
    CBase *base() const;
    CBlock *block() const;
    CBlockGroup *blockGroup() const;
    CPageItem *pageItem() const;
    CPage *page() const;
    CPagesContainer *pagesContainer() const;
    bool isBlock() const { return !m_block.isNull(); }
    bool isPage() const { return !m_page.isNull(); }
    CStyle *style() const;

public slots:
    // Takes the same path again without harm: an object still bound there is kept. Outside a reset
    // the references are announced first, then the path, then the parent path, the last two only
    // when they differ.
    void setPath(const QString &newPath);

signals:
    void pathChanged(const QString &newPath);
    void parentPathChanged(const QString &actualParentPath);
    // Sent at each binding, and passed on whenever the bound object sends its own titleChanged.
    void titleChanged(const QString &newTitle);
    void indexInParentChanged(int index);
    void baseChanged(CBase *object);
    void blockChanged(CBlock *newBlock);
    void blockGroupChanged(CBlockGroup *group);
    void pageItemChanged(CPageItem *newPageItem);
    void pageChanged(CPage *newPage);
    void pagesContainerChanged(CPagesContainer *newPagesContainer);
    void isBlockChanged(bool newIsBlock);
    void isPageChanged(bool newIsPage);
    void styleChanged(CStyle *newStyle);

protected slots:
    // Ignores changes whose base path is not a prefix of the current path.
    void whenStructureChanged(const QString &basePath);

protected:
    // Asks the bound object's parent rather than cutting the path text; empty when nothing is
    // bound or the object has no parent.
    QString actualParentPath() const;

private:
    // False also when the object at hand has moved to another path, which makes setPath() look the
    // path up again.
    bool stillBound(const QString &newPath) const;
    // Stores the references of object (null: none) and announces them all.
    void bind(CBase *object);
    // Reads the stored references back to send them, so bind() must have replaced them first.
    void emitReferences();

    // Taken once, in the constructor. While it is null a lookup gives no object.
    QPointer<CProject> m_project;
    QString m_path;
    // The last announced value, kept so that parentPathChanged is sent only on a difference.
    QString m_parentPath;
    // The bound object itself; the typed pointers below refer to the same object or are null.
    QPointer<CBase> m_base;
    QPointer<CBlock> m_block;
    QPointer<CBlockGroup> m_blockGroup;
    QPointer<CPageItem> m_pageItem;
    QPointer<CPage> m_page;
    QPointer<CPagesContainer> m_pagesContainer;
    int m_indexInParent = 0;
};
