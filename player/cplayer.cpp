/*
 * Brings the player's window up in order: a package may be read ahead, makeWindow() creates the
 * view and its first-page watcher, and start() wires the filters and queues the file. A file-open
 * event reaches the scene as its packageFile property; the scene's loadingFinished then goes
 * through the loading helper to the window operations.
 */
#include "cplayer.h"

#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "cplayerstartup.h"
#include "cplayerwindowsizing.h"
#include "cviewereventsfilter.h"

#include <QCoreApplication>
#include <QFileOpenEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

CPlayer::CPlayer(QObject *parent)
    : QObject(parent)
{
}

CPlayer::~CPlayer()
{
    // The application object may already be gone, and then there is nothing to remove the filter
    // from.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(&m_applicationFilter);
}

void CPlayer::prepareProject(const QStringList &commandLine)
{
    // The same call as in start(), so the package read ahead is the one opened later.
    const QString file = CPlayerStartup::fileToOpen(commandLine, QCoreApplication::applicationDirPath());
    if (!file.isEmpty() && CCacheController::fileIsPackage(file))
        CContentController::instance()->preparePackedProject(file);
}

bool CPlayer::makeWindow()
{
    QQmlEngine *engine = CContentController::instance()->qmlEngine();
    m_startIncubation.install(engine);
    m_view = std::make_unique<CQuickView>(engine, nullptr);
    m_firstPage = std::make_unique<CFirstPageWatcher>(m_view.get());
    connect(m_firstPage.get(), &CFirstPageWatcher::pageReady, &m_startIncubation,
            [this]() { m_startIncubation.handOver(m_view.get()); });
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->setTitle(CContentController::appTitle());
    m_view->setSource(QUrl(QStringLiteral("qrc:/qml/viewer.qml"), QUrl::TolerantMode));
    const QQuickView::Status status = m_view->status();
    CContentController::setView(m_view.get());
    return status == QQuickView::Ready;
}

QQuickItem *CPlayer::viewer() const
{
    return m_view ? m_view->rootObject() : nullptr;
}

// Needs a successful makeWindow() first: the view and the scene's root are used here without a
// check.
void CPlayer::start(const QStringList &commandLine)
{
    // The view is the filter's parent and deletes it.
    auto *inputFilter = new CViewerEventsFilter(m_view.get());
    inputFilter->setPointersModel(CContentController::instance()->pointersModel());
    m_view->installEventFilter(inputFilter);
    QCoreApplication::instance()->installEventFilter(&m_applicationFilter);
    QQuickItem *root = viewer();
    connect(&m_applicationFilter, &CApplicationEventFilter::fileEvent, &m_applicationFilter,
            [root](const QString &file) { root->setProperty("packageFile", file); });
    connect(&m_applicationFilter, &CApplicationEventFilter::urlEvent, inputFilter,
            &CViewerEventsFilter::handleURL);

    const QString file = CPlayerStartup::fileToOpen(commandLine, QCoreApplication::applicationDirPath());
    // Posted, not sent: the event waits in the queue, which owns it, until the event loop runs, so
    // the loadingFinished connections below are in place before the file opens.
    if (!file.isEmpty())
        QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(file));

    m_view->setFlags(Qt::Window | Qt::FramelessWindowHint);
    m_view->setGeometry(CPlayerWindowSizing::loadingGeometry(CPlayerWindowSizing::desktopSize()));
    m_view->show();

    CPlayerStartup::connectLoadingFinished(root, &m_loadingHelper, commandLine);
    CPlayerWindowSizing::connectOperations(&m_loadingHelper, m_view.get(), commandLine);
    m_firstPage->start(root);
}
