/*
 * Keeps one bound document object, and typed references to it, in step with a path. setPath() is
 * the centre: it asks the project for the object at the path, bind() casts that object to each
 * type and announces the result, and then the path and the parent path are announced if they
 * differ from before. A structure change sends the current path through setPath() again, which
 * binds anew only if the bound object is gone, invalid or now at another path. While the project
 * is being reset, nothing is bound.
 */
#include "ccontentwrapper.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cpage.h"
#include "tree/cproject.h"

CContentWrapper::CContentWrapper(QObject *parent)
    : QObject(parent)
    , m_project(CProject::instance())
{
    if (m_project)
        connect(m_project, &CProject::structureChanged, this, &CContentWrapper::whenStructureChanged);
    setPath(QString());
}

CBase *CContentWrapper::base() const
{
    return m_base;
}

CBlock *CContentWrapper::block() const
{
    return m_block;
}

CBlockGroup *CContentWrapper::blockGroup() const
{
    return m_blockGroup;
}

CPageItem *CContentWrapper::pageItem() const
{
    return m_pageItem;
}

CPage *CContentWrapper::page() const
{
    return m_page;
}

CPagesContainer *CContentWrapper::pagesContainer() const
{
    return m_pagesContainer;
}

QString CContentWrapper::title() const
{
    return m_base ? m_base->title() : QString();
}

CStyle *CContentWrapper::style() const
{
    return m_base ? m_base->style() : nullptr;
}

void CContentWrapper::setPath(const QString &newPath)
{
    // During a reset no object is looked up; the path is only remembered, so that a later
    // structureChanged covering it can bind it.
    if (m_project && m_project->isResetInProgress()) {
        m_path = newPath;
        emit pathChanged(newPath);
        bind(nullptr);
        return;
    }
    if (!stillBound(newPath))
        bind(m_project ? m_project->baseByPath(newPath) : nullptr);
    if (newPath != m_path) {
        m_path = newPath;
        emit pathChanged(newPath);
    }
    const QString parentPath = actualParentPath();
    if (parentPath != m_parentPath) {
        m_parentPath = parentPath;
        emit parentPathChanged(parentPath);
    }
}

bool CContentWrapper::stillBound(const QString &newPath) const
{
    // m_base is a QPointer and null once its object is destroyed, so the first test guards the two
    // calls after it.
    return m_base && m_base->isValid() && m_base->path() == newPath;
}

void CContentWrapper::bind(CBase *object)
{
    if (m_base)
        disconnect(m_base, SIGNAL(titleChanged(QString)), this, SIGNAL(titleChanged(QString)));
    // All references are replaced before the first signal goes out, so a handler that reads
    // another reference finds the new object there too. A cast to a type the object does not have
    // gives null.
    m_base = object;
    m_block = qobject_cast<CBlock *>(object);
    m_pageItem = qobject_cast<CPageItem *>(object);
    m_blockGroup = qobject_cast<CBlockGroup *>(object);
    m_page = qobject_cast<CPage *>(object);
    m_pagesContainer = qobject_cast<CPagesContainer *>(object);
    // The page scene marks the page loaded again once its blocks are ready.
    if (m_page)
        m_page->setLoaded(false);
    emitReferences();
    if (object) {
        connect(object, SIGNAL(titleChanged(QString)), this, SIGNAL(titleChanged(QString)));
        m_indexInParent = object->indexInParent();
    } else {
        m_indexInParent = 0;
    }
    emit indexInParentChanged(m_indexInParent);
}

void CContentWrapper::emitReferences()
{
    emit baseChanged(m_base);
    emit blockChanged(m_block);
    emit blockGroupChanged(m_blockGroup);
    emit pageItemChanged(m_pageItem);
    emit pageChanged(m_page);
    emit pagesContainerChanged(m_pagesContainer);
    emit isBlockChanged(isBlock());
    emit isPageChanged(isPage());
    emit titleChanged(title());
    emit styleChanged(style());
}

QString CContentWrapper::actualParentPath() const
{
    const CBase *parent = m_base ? m_base->parentItem() : nullptr;
    return parent ? parent->path() : QString();
}

void CContentWrapper::whenStructureChanged(const QString &basePath)
{
    // A plain text prefix: a change at "a/1" also reaches a wrapper at "a/10", where setPath()
    // finds the object still bound and keeps it.
    if (m_path.startsWith(basePath))
        setPath(m_path);
}
