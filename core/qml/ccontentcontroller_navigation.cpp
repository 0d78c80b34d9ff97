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
    connect(magazine(), &CMagazine::pageCountAbsChanged, this, &CContentController::onPageCountChanged);
    connect(m_project, &CProject::structureChanged, this, &CContentController::onProjectStructureChanged);
    connect(m_project, &CProject::resetInProgressChanged, this, &CContentController::onResetInProgressChanged);
}

CMagazine *CContentController::magazine()
{
    return CEngineContext::magazine();
}

void CContentController::setMagazine(CMagazine *magazine)
{
    CEngineContext::setMagazine(magazine);
}

QObject *CContentController::currentPageObject() const
{
    return currentPage();
}

int CContentController::skipMasterPage(int number)
{
    return number == 0 && appMode() != Editor ? 1 : number;
}

bool CContentController::setCurrentPageNumber(int newNumber, bool force)
{
    if (pageChangingInProgress()) {
        m_pendingPageNumber = newNumber;
        return false;
    }
    if (!magazine() || newNumber < 0 || newNumber >= magazine()->pageCountAbs())
        return false;
    newNumber = skipMasterPage(newNumber);
    if (!force && currentPageNumber() != -1) {
        if (newNumber == currentPageNumber())
            return true;
        setPageChangingInProgress(true);
        m_turnForward = newNumber > currentPageNumber();
        privateSetCurrentPageNumber(newNumber);
        QTimer::singleShot(turnDelayMs, this, &CContentController::requestPageTurning);
        return true;
    }
    privateSetCurrentPageNumber(newNumber);
    return true;
}

void CContentController::setPageChangingInProgress(bool newState)
{
    if (newState == pageChangingInProgress())
        return;
    announcePageChanging(newState);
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
    const CStyleMagazine *style = magazine() ? magazine()->magazineStyle() : nullptr;
    m_turnTimeout->start(qMax(0, style ? style->pageChangingDuration() : 0) + turnTimeoutMarginMs);
    emit rqTurnPage(currentPath());
    if (m_turnForward)
        emit rqTurnPageForward(currentPath());
    else
        emit rqTurnPageBackward(currentPath());
}

void CContentController::onTurnTimedOut()
{
    if (!pageChangingInProgress())
        return;
    qCWarning(lcNavigation) << "The page changer did not report the end of the turn to page" << currentPath()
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
    if (!pageChangingInProgress())
        return;
    announcePageChanging(false);
    if (m_pendingPageNumber >= 0) {
        const int pending = m_pendingPageNumber;
        m_pendingPageNumber = -1;
        setCurrentPageNumber(pending, false);
    }
}

void CContentController::announcePageChanging(bool changing)
{
    m_context->setPageChangingInProgress(changing);
    emit m_context->pageChangingInProgressChanged(changing);
    emit pageChangingInProgressChanged(changing);
}

void CContentController::announceCurrentPage(CPage *page)
{
    emit m_context->currentPageChanged(page);
    emit currentPageChanged(page);
}

void CContentController::announceCurrentPath()
{
    const QString path = currentPath();
    emit m_context->currentPathChanged(path);
    emit currentPathChanged(path);
}

void CContentController::privateSetCurrentPageNumber(int newNumber)
{
    if (magazine())
        magazine()->setPrevPageNumber(currentPageNumber());
    CEngineContext::setCurrentPageNumber(newNumber);
    privateSetCurrentPage(magazine() ? magazine()->pageAtAbs(newNumber) : nullptr);
    emit m_context->currentPageNumberChanged(newNumber);
    emit currentPageNumberChanged(newNumber);
    if (CPage *page = currentPage(); page && magazine()) {
        magazine()->setPrevPageTitle(magazine()->currentPageTitle());
        magazine()->setCurrentPageTitle(page->title());
    }
}

void CContentController::privateSetCurrentPage(CPage *page)
{
    if (CPage *previous = currentPage())
        disconnect(previous, &CPage::pageDestroyed, this, &CContentController::onCurrentPageDestroyed);
    CEngineContext::setCurrentPage(page);
    announceCurrentPage(page);
    if (page) {
        privateSetCurrentPath(page->path());
        connect(page, &CPage::pageDestroyed, this, &CContentController::onCurrentPageDestroyed);
    } else {
        privateSetCurrentPath(QString());
    }
}

void CContentController::privateSetCurrentPath(const QString &path)
{
    if (path == currentPath())
        return;
    m_context->setCurrentPath(path);
    announceCurrentPath();
    if (appSingle() && currentPage())
        CAnalytics::sendAppview(currentPage()->title(), QString(), QString());
}

void CContentController::onCurrentPageDestroyed()
{
    CEngineContext::setCurrentPage<CPage>(nullptr);
    announceCurrentPage(nullptr);
}

bool CContentController::turnLeft()
{
    return setCurrentPageNumber(currentPageNumber() - 1, false);
}

bool CContentController::turnRight()
{
    return setCurrentPageNumber(currentPageNumber() + 1, false);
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
    const CPage *page = magazine() ? magazine()->pageAtAbs(pageNumber) : nullptr;
    return page ? page->path() : QString();
}

void CContentController::onPageCountChanged(int newCount)
{
    if (newCount == 0) {
        // The current page goes with its destruction (onCurrentPageDestroyed).
        CEngineContext::setCurrentPageNumber(-1);
        return;
    }
    const int count = magazine()->pageCountAbs();
    if (currentPageNumber() >= 0) {
        if (currentPageNumber() >= count)
            setCurrentPageNumber(count - 1, true);
        return;
    }
    const int first = magazine()->pageCount() > 1 ? 1 : 0;
    if (pageChangingInProgress())
        m_pendingPageNumber = first;
    else if (first < count)
        privateSetCurrentPageNumber(skipMasterPage(first));
}

void CContentController::onProjectStructureChanged(const QString &basePath)
{
    const CPage *page = currentPage();
    if (!page)
        return;
    if (currentPath().startsWith(basePath))
        announceCurrentPath();
    if (page->path() == currentPath())
        return;
    const int moved = page->indexAbs();
    if (pageChangingInProgress())
        m_pendingPageNumber = moved;
    else if (moved >= 0 && moved < magazine()->pageCountAbs())
        privateSetCurrentPageNumber(skipMasterPage(moved));
}

void CContentController::onResetInProgressChanged(bool inProgress)
{
    if (!inProgress)
        return;
    delayedFinishPageChanging();
    privateSetCurrentPageNumber(-1);
}
