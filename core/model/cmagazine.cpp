/*
 * Holds the root of a document tree with its page size, loaded state and page count. The setters
 * signal only a real change. The count is a stored number, so countPages() keeps its old answer
 * until updatePagesCount() runs.
 */
#include "cmagazine.h"

#include "cmagazinescriptadaptor.h"
#include "cpage.h"

CMagazine::CMagazine(QObject *parent)
    : CPagesContainer(CEnums::Magazine, parent)
    , m_scriptAdaptor(new CMagazineScriptAdaptor(this))
{
    plugObject(m_scriptAdaptor, QStringLiteral("scriptAdaptor"));
    movedEvent(this, QString());
}

CMagazine::~CMagazine()
{
    goDown();
    // The pages go while the root is still a complete CMagazine for virtual calls.
    clear();
    invalidate();
}

CScriptAdaptor *CMagazine::scriptAdaptor() const
{
    return m_scriptAdaptor;
}

void CMagazine::setWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged(width);
}

void CMagazine::setHeight(int height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit heightChanged(height);
}

void CMagazine::setMagazineLoaded(bool loaded)
{
    if (m_magazineLoaded == loaded)
        return;
    m_magazineLoaded = loaded;
    emit magazineLoadedChanged(loaded);
}

void CMagazine::updatePagesCount()
{
    const int count = pageCountAbs();
    if (count == m_countPages)
        return;
    m_countPages = count;
    emit countPagesChanged(count);
}

void CMagazine::updatePagesModel(int fromIndex)
{
    // Has no stored value to compare with, so each call sends the signal.
    emit pagesModelChanged(fromIndex);
}

CBase *CMagazine::standaloneCopy(bool keepIds) const
{
    auto *copy = new CMagazine;
    copy->copyHelper(this);
    copy->copyStyle(this);
    copy->copyHelperPagesContainer(this, keepIds);
    if (keepIds)
        copy->setId(id());
    return copy;
}
