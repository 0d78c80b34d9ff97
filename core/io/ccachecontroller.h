// Runs the package operations (import, export, selective import, clean-up) on a worker thread of its
// own, one at a time, and hands each caller a PendingOperation that finishes with that request's own
// outcome. Reports the running operation and the progress, and tells when a package was unpacked.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class CCachePackage;
class PendingOperation;
class QThread;

class CORE_EXPORT CCacheController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CacheControllerState currentOperation READ currentOperation NOTIFY currentOperationChanged)

public:
    enum CacheControllerState { Import = 0, Export = 1, Cleanup = 2, Idle = 3 };
    Q_ENUM(CacheControllerState)

    explicit CCacheController(QObject *parent = nullptr);
    // Asks a running import to stop, ends the worker's event loop and waits (bounded) for it.
    ~CCacheController() override;

    // The state of the request being worked on; Idle only when no request is queued.
    CacheControllerState currentOperation() const { return m_currentOperation; }
    // Texts of the items that failed in the last whole-package import that finished.
    QStringList errors() const { return m_errors; }
    // The package object on the worker thread, for tests and diagnostics; call its slots queued only.
    CCachePackage *package() const { return m_package; }

signals:
    void operationFinished(PendingOperation *operation);
    void currentOperationChanged(CCacheController::CacheControllerState operation);
    void cacheImported(QString magazineFilename);
    void totalSizeChanged(int newSize);
    void totalPosChanged(int newPos);
    void subSizeChanged(int newSize);
    void subPosChanged(int newPos);
    // Queues the package's doAbort behind the running operation.
    void doAbortSignal();

public slots:
    // Cleans the cache, then imports the package; refused at once while another request runs. A load
    // prepared for the same file is handed over instead: still running, or reported anew once finished.
    PendingOperation *loadCacheFile(const QString &fileName);
    PendingOperation *loadCacheFile(const QUrl &url);
    // Refused at once while another request runs. What the export needs is read from the open project
    // here, on the calling thread, which must be the one that owns the project.
    PendingOperation *saveCacheFile(const QString &fileName);
    PendingOperation *saveCacheFile(const QUrl &url);
    // Stops the running import; the result finishes with the outcome of the request it stopped.
    PendingOperation *doAbort();
    // Queued behind the running request.
    PendingOperation *cleanupCache();
    PendingOperation *importFiles(const QString &package, const QStringList &fileNames);

    // Starts loading a package before anyone waits for it (the player, while it makes its window); its
    // outcome and cacheImported are held until loadCacheFile asks for the same file.
    void prepareCacheFile(const QString &fileName);

    static bool fileIsPackage(const QString &fileName);
    static bool fileIsPackage(const QUrl &url);
    static bool isDirty();
    static void cleanupCacheSync();
    // Keeps what the open project refers to; call it on the thread that owns the project.
    static void cleanupUnneededCacheSync();

private slots:
    void onOperationFinished(PendingOperation *operation);
    void onPackageFinished(const QStringList &itemErrors, const QString &xmlFilename);
    void onPackageFailed(const QString &error);

private:
    enum class RequestKind { LoadCleanup, Import, Export, Cleanup, ImportFiles };
    enum class Outcome { Succeeded, Failed };
    struct Request
    {
        RequestKind kind;
        QPointer<PendingOperation> operation;
        // For the clean-up step of a load: the load operation, and the flag an abort sets to drop the
        // import that follows.
        QPointer<PendingOperation> load;
        std::shared_ptr<bool> loadAborted;
        // The package has answered; the request stays listed until its operation has reported.
        bool answered = false;
        // The document a whole-package import wrote, as the package reported it.
        QString xmlFilename{};
    };

    // A load started by prepareCacheFile, until loadCacheFile takes it.
    struct PreparedLoad
    {
        QString fileName;
        QPointer<PendingOperation> load;
        bool finished = false;
        QString error;
        QString xmlFilename;
    };

    PendingOperation *createOperation();
    // The prepared load of the file as the caller's operation; null when none was prepared for it.
    PendingOperation *takePrepared(const QString &fileName);
    // Lists a request and hands its work to the worker thread.
    void enqueue(const Request &request, const std::function<void(CCachePackage *)> &work);
    void startLoadImport(PendingOperation *load, const QString &fileName, bool aborted);
    // The first request the package has not answered yet; null when there is none.
    Request *runningRequest();
    // Marks the running request answered and finishes its operation.
    void answerRunning(Outcome outcome, const QString &error);
    // Finishes the operation and the abort requests that wait for its outcome; error is the failure's text.
    void finishOperation(PendingOperation *operation, Outcome outcome, const QString &error = QString());
    void updateState();
    void privateSetCurrentOperation(CacheControllerState state);
    static CacheControllerState stateOf(RequestKind kind);

    CacheControllerState m_currentOperation = Idle;
    std::unique_ptr<QThread> m_thread;
    CCachePackage *m_package = nullptr;
    // Requests in the order they were handed to the worker, which answers them in that order.
    QList<Request> m_requests;
    QHash<PendingOperation *, QList<QPointer<PendingOperation>>> m_followers;
    // The copy of the item errors of the last whole-package import that finished.
    QStringList m_errors;
    std::optional<PreparedLoad> m_prepared;
};
