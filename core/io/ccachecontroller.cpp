/*
 * Runs cache clean-ups, imports and exports one after another on a worker thread and reports each
 * through a PendingOperation. A request is appended to m_requests and its work posted to the
 * package in the same order; the package's signals come back to the controller's thread and answer
 * the first unanswered request. That request leaves the queue when its operation reports its end,
 * and the public state follows the head of the queue. A load takes two requests, a clean-up and
 * then an import, and can be started ahead of time and collected later.
 */
#include "ccachecontroller.h"

#include "utilities/cappaths.h"
#include "ccachepackage.h"
#include "utilities/cvariables.h"
#include "utilities/pendingfailure.h"
#include "utilities/pendingsuccess.h"

#include <QDir>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcCacheController, "core.cache.controller")

namespace {
// Long enough for a package item block on a slow disk; the abort flag is set before waiting.
constexpr int workerStopTimeoutMs = 30000;
const char busyText[] = "Cache controller is busy";
}

CCacheController::CCacheController(QObject *parent)
    : QObject(parent)
    , m_thread(std::make_unique<QThread>())
{
    // Lets the state type travel through queued signal connections.
    qRegisterMetaType<CCacheController::CacheControllerState>("CCacheController::CacheControllerState");
    m_thread->setObjectName(QStringLiteral("CacheControllerWorker"));
    // Created without a parent, since Qt does not move an object that has one to another thread.
    // The destructor deletes it.
    auto package = std::make_unique<CCachePackage>();
    package->moveToThread(m_thread.get());
    m_package = package.release();
    // The package lives in another thread, so signals it emits there are queued to this one. The
    // handlers can therefore change m_requests without a lock.
    connect(m_package, &CCachePackage::totalSizeChanged, this, &CCacheController::totalSizeChanged);
    connect(m_package, &CCachePackage::totalPosChanged, this, &CCacheController::totalPosChanged);
    connect(m_package, &CCachePackage::subSizeChanged, this, &CCacheController::subSizeChanged);
    connect(m_package, &CCachePackage::subPosChanged, this, &CCacheController::subPosChanged);
    connect(m_package, &CCachePackage::operationFinished, this, &CCacheController::onPackageFinished);
    connect(m_package, &CCachePackage::operationFailed, this, &CCacheController::onPackageFailed);
    connect(this, &CCacheController::doAbortSignal, m_package, &CCachePackage::doAbort);
    m_thread->start(QThread::InheritPriority);
}

CCacheController::~CCacheController()
{
    // Called directly, not posted: a posted call would wait behind the work it is meant to stop.
    // quit() likewise takes effect only once the worker is back in its event loop.
    m_package->doAbort();
    m_thread->quit();
    if (!m_thread->wait(workerStopTimeoutMs)) {
        // Deleting a running thread would crash; leaving it is the lesser harm at this point.
        qCCritical(lcCacheController) << "Worker thread did not stop; package and thread are left running";
        m_thread.release();
        return;
    }
    // The thread has ended by now, so the package can be deleted from this one.
    delete m_package;
}

// Both clean-up kinds show as Cleanup and both import kinds as Import, so a load is seen first as
// Cleanup and later as Import.
CCacheController::CacheControllerState CCacheController::stateOf(RequestKind kind)
{
    switch (kind) {
    case RequestKind::LoadCleanup:
    case RequestKind::Cleanup:
        return Cleanup;
    case RequestKind::Export:
        return Export;
    case RequestKind::Import:
    case RequestKind::ImportFiles:
        break;
    }
    return Import;
}

// onOperationFinished is connected before the caller gets the operation, so the request has left
// the queue by the time the caller's own slots run.
PendingOperation *CCacheController::createOperation()
{
    auto *operation = new PendingOperation(this);
    connect(operation, &PendingOperation::finished, this, &CCacheController::onOperationFinished);
    return operation;
}

// The request is recorded before its work is posted, so an answer finds it in the queue.
void CCacheController::enqueue(const Request &request, const std::function<void(CCachePackage *)> &work)
{
    m_requests.append(request);
    updateState();
    // A local copy, so that the code run by the worker does not reach into the controller.
    CCachePackage *package = m_package;
    // Queued calls reach the worker in the order they are made, so the package finishes the requests
    // in queue order: each finish signal belongs to the request at the head.
    QMetaObject::invokeMethod(
        m_package, [package, work] { work(package); }, Qt::QueuedConnection);
}

// The prepared load is looked up before the busy test, because while it runs it is itself what
// keeps the controller busy.
PendingOperation *CCacheController::loadCacheFile(const QString &fileName)
{
    if (PendingOperation *prepared = takePrepared(fileName))
        return prepared;
    if (m_currentOperation != Idle)
        return new PendingFailure(QLatin1String(busyText), this);
    auto *cleanup = createOperation();
    auto *load = new PendingOperation(this);
    connect(load, &PendingOperation::finished, this, &CCacheController::onOperationFinished);
    // Shared with the request, which is already removed from the queue when the lambda below reads
    // the flag.
    auto aborted = std::make_shared<bool>(false);
    enqueue({RequestKind::LoadCleanup, cleanup, load, aborted},
            [](CCachePackage *package) { package->cleanupCache(); });
    // Connected after onOperationFinished, so the clean-up step is reported before the import starts.
    connect(cleanup, &PendingOperation::finished, this,
            [this, load, fileName, aborted] { startLoadImport(load, fileName, *aborted); });
    return load;
}

// Starts a load nobody has asked for yet. Does nothing while the controller is busy or another
// prepared load is held.
void CCacheController::prepareCacheFile(const QString &fileName)
{
    if (m_currentOperation != Idle || m_prepared)
        return;
    PendingOperation *load = loadCacheFile(fileName);
    m_prepared = PreparedLoad{fileName, load, false, QString(), QString()};
}

// Hands out the prepared load once. Asking for a different file gives it up: a load still running
// then goes on and reports like an ordinary one.
PendingOperation *CCacheController::takePrepared(const QString &fileName)
{
    if (!m_prepared)
        return nullptr;
    const PreparedLoad prepared = *m_prepared;
    m_prepared.reset();
    if (prepared.fileName != fileName)
        return nullptr;
    // Still running: its end reports as any load's does.
    if (!prepared.finished && prepared.load)
        return prepared.load;
    if (!prepared.finished)
        return nullptr;
    // Finished before anyone asked: reported now, in the order a load reports (the import, then the
    // operation's end), once the caller has had the chance to connect.
    auto *replay = new PendingOperation(this);
    // The replay is not connected to onOperationFinished, which has already run for the real load,
    // so operationFinished is not emitted twice. What is made up for here is cacheImported, held
    // back at that time.
    if (prepared.error.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this, xml = prepared.xmlFilename] { emit cacheImported(xml); }, Qt::QueuedConnection);
        replay->setFinished();
    } else {
        replay->setFinishedWithError(prepared.error);
    }
    return replay;
}

PendingOperation *CCacheController::loadCacheFile(const QUrl &url)
{
    return loadCacheFile(url.toLocalFile());
}

// An aborted load has no request in the queue at this point; finishing it also ends the abort
// operations filed under it.
void CCacheController::startLoadImport(PendingOperation *load, const QString &fileName, bool aborted)
{
    if (aborted) {
        finishOperation(load, Outcome::Failed, QStringLiteral("Aborted"));
        return;
    }
    enqueue({RequestKind::Import, load, nullptr, nullptr},
            [fileName](CCachePackage *package) { package->importPackage(fileName); });
}

PendingOperation *CCacheController::saveCacheFile(const QString &fileName)
{
    if (m_currentOperation != Idle)
        return new PendingFailure(QLatin1String(busyText), this);
    auto *operation = createOperation();
    // Read here, so the worker never walks the project the GUI thread keeps changing.
    const CCachePackage::ExportContent content = CCachePackage::collectExportContent();
    enqueue({RequestKind::Export, operation, nullptr, nullptr},
            [fileName, content](CCachePackage *package) { package->exportContent(fileName, content); });
    return operation;
}

PendingOperation *CCacheController::saveCacheFile(const QUrl &url)
{
    return saveCacheFile(url.toLocalFile());
}

// The returned operation ends together with the one being aborted and with the same outcome. If an
// export still completes, both report success. Requests queued behind are not removed.
PendingOperation *CCacheController::doAbort()
{
    Request *running = runningRequest();
    if (m_currentOperation == Idle || !running)
        return new PendingSuccess(this);
    auto *operation = createOperation();
    if (running->kind == RequestKind::LoadCleanup && running->load) {
        // The import of this load has not been handed to the worker yet: drop it, so the abort is not
        // forgotten when the import would reset the package's flag.
        *running->loadAborted = true;
        // Filed under the load, not the clean-up: the clean-up runs to its end, then load and
        // abort both finish with "Aborted".
        m_followers[running->load.data()].append(operation);
        return operation;
    }
    m_followers[running->operation.data()].append(operation);
    m_package->doAbort();
    return operation;
}

// Unlike loading and saving, this is not refused when busy; it waits its turn in the queue.
PendingOperation *CCacheController::cleanupCache()
{
    auto *operation = createOperation();
    enqueue({RequestKind::Cleanup, operation, nullptr, nullptr},
            [](CCachePackage *package) { package->cleanupCache(); });
    return operation;
}

PendingOperation *CCacheController::importFiles(const QString &package, const QStringList &fileNames)
{
    QStringList names = fileNames;
    names.removeDuplicates();
    // An empty QString equals a null one, so this drops both.
    names.removeAll(QString());
    auto *operation = createOperation();
    enqueue({RequestKind::ImportFiles, operation, nullptr, nullptr},
            [package, names](CCachePackage *worker) { worker->importFiles(package, names); });
    return operation;
}

void CCacheController::onPackageFinished(const QStringList &itemErrors, const QString &xmlFilename)
{
    Request *request = runningRequest();
    // Only a whole import replaces m_errors; clean-ups, exports and importFiles leave the last
    // load's list in place.
    if (request && request->kind == RequestKind::Import) {
        m_errors = itemErrors;
        request->xmlFilename = xmlFilename;
    }
    answerRunning(Outcome::Succeeded, QString());
}

void CCacheController::onPackageFailed(const QString &error)
{
    Request *request = runningRequest();
    if (request && request->kind == RequestKind::Import)
        m_errors.clear();
    answerRunning(Outcome::Failed, error);
}

// Answered requests stay queued until their operation reports its end, so the running one need not
// be the head. The pointer is valid only until m_requests changes.
CCacheController::Request *CCacheController::runningRequest()
{
    for (Request &request : m_requests) {
        if (!request.answered)
            return &request;
    }
    return nullptr;
}

void CCacheController::answerRunning(Outcome outcome, const QString &error)
{
    Request *request = runningRequest();
    if (!request) {
        qCWarning(lcCacheController) << "Package reported an outcome without a request" << error;
        return;
    }
    // Marked before finishing, since slots run by the finish may call back and must not find this
    // request as the running one.
    request->answered = true;
    if (request->operation)
        finishOperation(request->operation, outcome, error);
}

void CCacheController::finishOperation(PendingOperation *operation, Outcome outcome, const QString &error)
{
    // A failure always carries a text: an operation finished with an empty one would read as success.
    const QString text = error.isEmpty() ? QStringLiteral("Operation failed") : error;
    // Collected before any is finished, and taken out of m_followers, so slots that add new
    // followers do not disturb the loop.
    QList<PendingOperation *> all{operation};
    for (const QPointer<PendingOperation> &follower : m_followers.take(operation)) {
        if (follower)
            all.append(follower);
    }
    for (PendingOperation *each : all) {
        if (outcome == Outcome::Succeeded)
            each->setFinished();
        else
            each->setFinishedWithError(text);
    }
}

// Operations without a request, such as those of doAbort(), match nothing here and are only
// reported.
void CCacheController::onOperationFinished(PendingOperation *operation)
{
    bool wholeImport = false;
    QString xmlFilename;
    for (int i = 0; i < m_requests.size(); ++i) {
        if (m_requests.at(i).operation == operation) {
            wholeImport = m_requests.at(i).kind == RequestKind::Import;
            xmlFilename = m_requests.at(i).xmlFilename;
            m_requests.removeAt(i);
            break;
        }
    }
    emit operationFinished(operation);
    // Tested after the signal above, because a slot may have collected the prepared load just
    // then; in that case cacheImported is emitted below as usual.
    const bool held = m_prepared && m_prepared->load == operation;
    if (held) {
        m_prepared->finished = true;
        m_prepared->error = operation->isValid() ? QString() : operation->error();
        m_prepared->xmlFilename = xmlFilename;
    }
    if (!operation->isValid())
        qCWarning(lcCacheController) << Q_FUNC_INFO << operation->error();
    else if (wholeImport && !held)
        emit cacheImported(xmlFilename);
    // Comes last, so slots of the signals above still see the old state, and a load started
    // directly from them is refused as busy.
    updateState();
}

// With a clean-up queued behind an export the state goes Export, Cleanup, Idle.
void CCacheController::updateState()
{
    privateSetCurrentOperation(m_requests.isEmpty() ? Idle : stateOf(m_requests.first().kind));
}

void CCacheController::privateSetCurrentOperation(CacheControllerState state)
{
    if (m_currentOperation == state)
        return;
    m_currentOperation = state;
    emit currentOperationChanged(state);
}

// Judges by the file name's ending alone; the file is not opened and need not exist.
bool CCacheController::fileIsPackage(const QString &fileName)
{
    return fileName.endsWith(CVariables::cacheFileExtension(), Qt::CaseInsensitive);
}

bool CCacheController::fileIsPackage(const QUrl &url)
{
    return fileIsPackage(url.toLocalFile());
}

// A missing cache folder lists no entries and so counts as not dirty.
bool CCacheController::isDirty()
{
    return !CAppPaths::cacheDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

// Works in the calling thread with a package of its own and blocks until done. The queue and the
// current state take no notice of it.
void CCacheController::cleanupCacheSync()
{
    CCachePackage package;
    package.cleanupCache();
}

void CCacheController::cleanupUnneededCacheSync()
{
    CCachePackage package;
    package.cleanupUnneededCache(CCachePackage::collectExportContent());
}
