// Navigation: which page is current, and the page-change protocol with the page-changer scene. A
// non-forced change makes the new page current at once and starts a transition; while it runs further
// requests are refused, the last one is kept and replayed when the scene reports the end.
#include "ccontentcontroller.h"

#include "canalytics.h"
#include "tree/cpageitem.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "styles/cstylemagazine.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcNavigation, "core.engine.navigation")

namespace {
// The pause between the start of a transition and the turn request, and between the scene's report
// and the end of the transition.
constexpr int turnDelayMs = 50;
// How much longer than the changer's own duration a turn may run before it is ended without the
// changer's report.
constexpr int turnTimeoutMarginMs = 2000;
}

void CContentController::connectNavigation()
{
    connect(m_magazine, &CMagazine::pageCountAbsChanged, this, &CContentController::onPageCountChanged);
    connect(m_project, &CProject::structureChanged, this, &CContentController::onProjectStructureChanged);
    connect(m_project, &CProject::resetInProgressChanged, this, &CContentController::onResetInProgressChanged);
}

CMagazine *CContentController::magazine()
{
    return m_magazine;
}

void CContentController::setMagazine(CMagazine *magazine)
{
    m_magazine = magazine;
}

CPage *CContentController::currentPage()
{
    return m_currentPage;
}

QObject *CContentController::currentPageObject() const
{
    return m_currentPage;
}

int CContentController::skipMasterPage(int number)
{
    return number == 0 && m_appMode != Editor ? 1 : number;
}

bool CContentController::setCurrentPageNumber(int newNumber, bool force)
{
    if (m_pageChanging) {
        m_pendingPageNumber = newNumber;
        return false;
    }
    if (!m_magazine || newNumber < 0 || newNumber >= m_magazine->pageCountAbs())
        return false;
    newNumber = skipMasterPage(newNumber);
    if (!force && m_currentPageNumber != -1) {
        if (newNumber == m_currentPageNumber)
            return true;
        setPageChangingInProgress(true);
        m_turnForward = newNumber > m_currentPageNumber;
        privateSetCurrentPageNumber(newNumber);
        QTimer::singleShot(turnDelayMs, this, &CContentController::requestPageTurning);
        return true;
    }
    privateSetCurrentPageNumber(newNumber);
    return true;
}

void CContentController::setPageChangingInProgress(bool newState)
{
    if (newState == m_pageChanging)
        return;
    m_pageChanging = newState;
    emit pageChangingInProgressChanged(newState);
    if (m_pendingPageNumber >= 0) {
        const int pending = m_pendingPageNumber;
        m_pendingPageNumber = -1;
        setCurrentPageNumber(pending, false);
    }
}

void CContentController::requestPageTurning()
{
    if (!m_turnTimeout) {
        m_turnTimeout = new QTimer(this);
        m_turnTimeout->setSingleShot(true);
        connect(m_turnTimeout, &QTimer::timeout, this, &CContentController::onTurnTimedOut);
    }
    const CStyleMagazine *style = m_magazine ? m_magazine->magazineStyle() : nullptr;
    m_turnTimeout->start(qMax(0, style ? style->pageChangingDuration() : 0) + turnTimeoutMarginMs);
    emit rqTurnPage(m_currentPath);
    if (m_turnForward)
        emit rqTurnPageForward(m_currentPath);
    else
        emit rqTurnPageBackward(m_currentPath);
}

void CContentController::onTurnTimedOut()
{
    if (!m_pageChanging)
        return;
    qCWarning(lcNavigation) << "The page changer did not report the end of the turn to page" << m_currentPath
                            << "within" << m_turnTimeout->interval() << "ms; the turn ends now";
    delayedFinishPageChanging();
}

void CContentController::whenPageTurned()
{
    if (m_turnTimeout)
        m_turnTimeout->stop();
    QTimer::singleShot(turnDelayMs, this, &CContentController::delayedFinishPageChanging);
}

void CContentController::delayedFinishPageChanging()
{
    if (m_turnTimeout)
        m_turnTimeout->stop();
    if (!m_pageChanging)
        return;
    m_pageChanging = false;
    emit pageChangingInProgressChanged(false);
    if (m_pendingPageNumber >= 0) {
        const int pending = m_pendingPageNumber;
        m_pendingPageNumber = -1;
        setCurrentPageNumber(pending, false);
    }
}

void CContentController::privateSetCurrentPageNumber(int newNumber)
{
    if (m_magazine)
        m_magazine->setPrevPageNumber(m_currentPageNumber);
    m_currentPageNumber = newNumber;
    privateSetCurrentPage(m_magazine ? m_magazine->pageAtAbs(newNumber) : nullptr);
    emit currentPageNumberChanged(newNumber);
    if (m_currentPage && m_magazine) {
        m_magazine->setPrevPageTitle(m_magazine->currentPageTitle());
        m_magazine->setCurrentPageTitle(m_currentPage->title());
    }
}

void CContentController::privateSetCurrentPage(CPage *page)
{
    if (m_currentPage)
        disconnect(m_currentPage, &CPage::pageDestroyed, this, &CContentController::onCurrentPageDestroyed);
    m_currentPage = page;
    emit currentPageChanged(page);
    if (page) {
        privateSetCurrentPath(page->path());
        connect(page, &CPage::pageDestroyed, this, &CContentController::onCurrentPageDestroyed);
    } else {
        privateSetCurrentPath(QString());
    }
}

void CContentController::privateSetCurrentPath(const QString &path)
{
    if (path == m_currentPath)
        return;
    m_currentPath = path;
    emit currentPathChanged(path);
    if (m_appSingle && m_currentPage)
        CAnalytics::sendAppview(m_currentPage->title(), QString(), QString());
}

void CContentController::onCurrentPageDestroyed()
{
    m_currentPage = nullptr;
    emit currentPageChanged(nullptr);
}

bool CContentController::turnLeft()
{
    return setCurrentPageNumber(m_currentPageNumber - 1, false);
}

bool CContentController::turnRight()
{
    return setCurrentPageNumber(m_currentPageNumber + 1, false);
}

bool CContentController::setCurrentPath(const QString &newPath)
{
    CPage *page = m_project ? m_project->pageByPath(newPath) : nullptr;
    return page && setCurrentPageNumber(page->indexAbs(), false);
}

CPage *CContentController::pageOfObject(uint id) const
{
    // A bare controller (tests, tools) has no project of its own and looks in the registered one.
    const CProject *project = m_project ? m_project : CProject::instance();
    CBase *object = project ? project->baseById(id) : nullptr;
    if (!object) {
        qCWarning(lcNavigation) << "id" << id << "is not valid";
        return nullptr;
    }
    if (auto *page = qobject_cast<CPage *>(object))
        return page;
    if (auto *item = qobject_cast<CPageItem *>(object))
        return item->page();
    qCWarning(lcNavigation) << "id" << id << "belongs to magazine";
    return nullptr;
}

bool CContentController::showObjectById(uint id, bool force)
{
    CPage *page = pageOfObject(id);
    return page && setCurrentPageNumber(page->indexAbs(), force);
}

void CContentController::initStartPage(uint id)
{
    if (CPage *page = pageOfObject(id))
        privateSetCurrentPageNumber(page->indexAbs());
}

QString CContentController::pageNumberToPath(int pageNumber) const
{
    const CPage *page = m_magazine ? m_magazine->pageAtAbs(pageNumber) : nullptr;
    return page ? page->path() : QString();
}

void CContentController::onPageCountChanged(int newCount)
{
    if (newCount == 0) {
        // The current page goes with its destruction (onCurrentPageDestroyed).
        m_currentPageNumber = -1;
        return;
    }
    const int count = m_magazine->pageCountAbs();
    if (m_currentPageNumber >= 0) {
        if (m_currentPageNumber >= count)
            setCurrentPageNumber(count - 1, true);
        return;
    }
    const int first = m_magazine->pageCount() > 1 ? 1 : 0;
    if (m_pageChanging)
        m_pendingPageNumber = first;
    else if (first < count)
        privateSetCurrentPageNumber(skipMasterPage(first));
}

void CContentController::onProjectStructureChanged(const QString &basePath)
{
    if (!m_currentPage)
        return;
    if (m_currentPath.startsWith(basePath))
        emit currentPathChanged(m_currentPath);
    if (m_currentPage->path() == m_currentPath)
        return;
    const int moved = m_currentPage->indexAbs();
    if (m_pageChanging)
        m_pendingPageNumber = moved;
    else if (moved >= 0 && moved < m_magazine->pageCountAbs())
        privateSetCurrentPageNumber(skipMasterPage(moved));
}

void CContentController::onResetInProgressChanged(bool inProgress)
{
    if (!inProgress)
        return;
    delayedFinishPageChanging();
    privateSetCurrentPageNumber(-1);
}
