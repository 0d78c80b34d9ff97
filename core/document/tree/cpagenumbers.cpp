/*
 * Two signals drive the history: the property selector's type change starts or stops recording,
 * and the engine context's page change adds a number. Stepping back or forward moves only the
 * index, so the numbers ahead stay available until the next recorded page cuts them off.
 */
#include "tree/cpagenumbers.h"

#include "utilities/cenginecontext.h"
#include "properties/cobjectpropertyselector.h"

CPageNumbers::CPageNumbers(QObject *parent)
    : QObject(parent)
{
    connect(CObjectPropertySelector::instance(), &CObjectPropertySelector::typeChanged, this,
            [this](CObjectPropertySelector::PropertyValueType type) { whenScriptingChanged(int(type)); });
    if (CEngineContext *context = CEngineContext::instance())
        connect(context, &CEngineContext::currentPageNumberChanged, this,
                &CPageNumbers::whenPageChanged);
}

void CPageNumbers::whenScriptingChanged(int type)
{
    if (type == CObjectPropertySelector::ScriptValue) {
        m_changeFromAction = true;
        append(CEngineContext::currentPageNumber());
    } else if (type == CObjectPropertySelector::ActualValue) {
        clear();
        m_changeFromAction = false;
    }
}

void CPageNumbers::whenPageChanged(int pageNumber)
{
    if (!isPage(pageNumber) || !m_changeFromAction || m_changeForBackward)
        return;
    // A new page after going back replaces the pages ahead. With 3, 5, 8 and index 1, visiting 9
    // erases 8 and gives 3, 5, 9 with index 2.
    if (!m_history.isEmpty())
        m_history.erase(m_history.begin() + m_currentIndex + 1, m_history.end());
    append(pageNumber);
}

bool CPageNumbers::indexBackward()
{
    if (m_currentIndex - 1 < 0)
        return false;
    --m_currentIndex;
    return true;
}

bool CPageNumbers::indexForward()
{
    if (m_currentIndex + 1 > m_history.size() - 1)
        return false;
    ++m_currentIndex;
    return true;
}

void CPageNumbers::append(int pageNumber)
{
    if (!isPage(pageNumber))
        return;
    m_history.append(pageNumber);
    m_currentIndex = m_history.size() - 1;
}

void CPageNumbers::clear()
{
    m_history.clear();
    m_currentIndex = 0;
}
