// Built into the ThreadSanitizer build only (KESTROVA_SANITIZE_THREAD). Qt's library is not built with the
// sanitizer, so what its locks and queues do is invisible to it: two threads taking turns under a QMutex, or
// a functor handed to another thread's event loop, look like races on the data they hand over. The engine's
// library comes before Qt's in every program's lookup order, so these definitions take the calls made by the
// engine, the programs, the tests and Qt's other libraries (Qt's core library calls its own directly). Each
// passes the call on to Qt's and tells the sanitizer what it did: taking a lock acquires the lock's address,
// giving it back releases it; a hand-over releases an address that the receiving side acquires.
#include <QCoreApplication>
#include <QFutureInterfaceBase>
#include <QFutureWatcherBase>
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

extern "C" void __tsan_acquire(void *address);
extern "C" void __tsan_release(void *address);

namespace {

// Qt's own definition of a member function, found past this library by its symbol (once per function).
template<typename Function>
Function qtDefinition(const char *symbol)
{
    void *found = dlsym(RTLD_NEXT, symbol);
    if (!found) {
        std::fprintf(stderr, "ThreadSanitizer hand-off annotations: Qt has no %s\n", symbol);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

template<typename Lock, typename... Arguments>
void take(Lock *lock, void (*qtTake)(Lock *, Arguments...), Arguments... arguments)
{
    qtTake(lock, arguments...);
    __tsan_acquire(lock);
}

template<typename Lock, typename... Arguments>
bool tryTake(Lock *lock, bool (*qtTryTake)(Lock *, Arguments...), Arguments... arguments)
{
    const bool taken = qtTryTake(lock, arguments...);
    if (taken)
        __tsan_acquire(lock);
    return taken;
}

template<typename Lock, typename... Arguments>
void giveBack(Lock *lock, void (*qtGiveBack)(Lock *, Arguments...), Arguments... arguments)
{
    __tsan_release(lock);
    qtGiveBack(lock, arguments...);
}

// A wait gives the lock back while it sleeps and takes it again before it returns.
template<typename Lock, typename Deadline>
bool waitOn(QWaitCondition *condition, bool (*qtWait)(QWaitCondition *, Lock *, Deadline), Lock *lock,
            Deadline deadline)
{
    __tsan_release(lock);
    const bool woken = qtWait(condition, lock, deadline);
    __tsan_acquire(lock);
    return woken;
}

// What a task did before it finished is seen by whoever learns that it finished: a future's watcher
// through its call-out events, or a wait. One address serves every future (a watcher does not tell which
// of Qt's shared future states it follows).
char finishedTasks;

// What a thread did before it emitted a signal is seen by the slots its queued connections run. The
// queued call comes as a meta call event to the receiver, which does not tell the sender (its class is
// Qt's own): one address serves every emission and every delivery.
char emittedSignals;

// Deliveries of events handed over inside Qt: a functor queued to an object (QMetaObject::invokeMethod
// below) comes as a meta call event, a future's news to its watcher as a call-out event. The event was
// made and handed over out of the sanitizer's sight: reading its type here must not count as an access.
__attribute__((no_sanitize("thread"))) bool acquireDelivered(void **notified)
{
    const QEvent::Type type = static_cast<QEvent *>(notified[1])->type();
    if (type == QEvent::MetaCall) {
        __tsan_acquire(notified[0]);
        __tsan_acquire(&emittedSignals);
    } else if (type == QEvent::FutureCallOut) {
        __tsan_acquire(&finishedTasks);
    }
    return false; // the event goes on as usual
}

[[maybe_unused]] const bool deliveriesAnnotated =
    QInternal::registerCallback(QInternal::EventNotifyCallback, acquireDelivered);

// Qt's hook into every signal's emission, as its library exports it (its header is not installed).
struct SignalSpyCallbacks
{
    void (*signalBegin)(QObject *sender, int signalIndex, void **arguments);
    void (*slotBegin)(QObject *receiver, int methodIndex, void **arguments);
    void (*signalEnd)(QObject *sender, int signalIndex);
    void (*slotEnd)(QObject *receiver, int methodIndex);
};

// An object's signal releases the object: a thread's finished signal, emitted on the thread after its run,
// is what QThread::wait below waits for and acquires. It releases the emissions' address as well, for the
// queued calls it makes.
void releaseSender(QObject *sender, int, void **)
{
    __tsan_release(sender);
    __tsan_release(&emittedSignals);
}

SignalSpyCallbacks signalCallbacks = {releaseSender, nullptr, nullptr, nullptr};

bool registerSignalCallbacks()
{
    qtDefinition<void (*)(SignalSpyCallbacks *)>(
        "_Z32qt_register_signal_spy_callbacksP21QSignalSpyCallbackSet")(&signalCallbacks);
    return true;
}

[[maybe_unused]] const bool signalsAnnotated = registerSignalCallbacks();

} // namespace

// Each definition looks Qt's up once, on its first call.
#define KESTROVA_QT_DEFINITION(type, symbol) static const auto qt = qtDefinition<type>(symbol)

void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT
{
    KESTROVA_QT_DEFINITION(void (*)(QMutex *), "_ZN6QMutex4lockEv");
    take(this, qt);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    KESTROVA_QT_DEFINITION(bool (*)(QMutex *, int), "_ZN6QMutex7tryLockEi");
    return tryTake(this, qt, timeout);
}

void QMutex::unlock() noexcept
{
    KESTROVA_QT_DEFINITION(void (*)(QMutex *), "_ZN6QMutex6unlockEv");
    giveBack(this, qt);
}

// The slow paths of QBasicMutex's inline lock and unlock (a static mutex under contention); their fast
// paths are atomic operations compiled into our own code, which the sanitizer sees.
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT
{
    KESTROVA_QT_DEFINITION(void (*)(QBasicMutex *), "_ZN11QBasicMutex12lockInternalEv");
    take(this, qt);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT
{
    KESTROVA_QT_DEFINITION(bool (*)(QBasicMutex *, int), "_ZN11QBasicMutex12lockInternalEi");
    return tryTake(this, qt, timeout);
}

void QBasicMutex::unlockInternal() noexcept
{
    KESTROVA_QT_DEFINITION(void (*)(QBasicMutex *), "_ZN11QBasicMutex14unlockInternalEv");
    giveBack(this, qt);
}

void QReadWriteLock::lockForRead()
{
    KESTROVA_QT_DEFINITION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock11lockForReadEv");
    take(this, qt);
}

bool QReadWriteLock::tryLockForRead()
{
    KESTROVA_QT_DEFINITION(bool (*)(QReadWriteLock *), "_ZN14QReadWriteLock14tryLockForReadEv");
    return tryTake(this, qt);
}

bool QReadWriteLock::tryLockForRead(int timeout)
{
    KESTROVA_QT_DEFINITION(bool (*)(QReadWriteLock *, int), "_ZN14QReadWriteLock14tryLockForReadEi");
    return tryTake(this, qt, timeout);
}

void QReadWriteLock::lockForWrite()
{
    KESTROVA_QT_DEFINITION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock12lockForWriteEv");
    take(this, qt);
}

bool QReadWriteLock::tryLockForWrite()
{
    KESTROVA_QT_DEFINITION(bool (*)(QReadWriteLock *), "_ZN14QReadWriteLock15tryLockForWriteEv");
    return tryTake(this, qt);
}

bool QReadWriteLock::tryLockForWrite(int timeout)
{
    KESTROVA_QT_DEFINITION(bool (*)(QReadWriteLock *, int), "_ZN14QReadWriteLock15tryLockForWriteEi");
    return tryTake(this, qt, timeout);
}

void QReadWriteLock::unlock()
{
    KESTROVA_QT_DEFINITION(void (*)(QReadWriteLock *), "_ZN14QReadWriteLock6unlockEv");
    giveBack(this, qt);
}

void QSemaphore::acquire(int n)
{
    KESTROVA_QT_DEFINITION(void (*)(QSemaphore *, int), "_ZN10QSemaphore7acquireEi");
    take(this, qt, n);
}

bool QSemaphore::tryAcquire(int n)
{
    KESTROVA_QT_DEFINITION(bool (*)(QSemaphore *, int), "_ZN10QSemaphore10tryAcquireEi");
    return tryTake(this, qt, n);
}

bool QSemaphore::tryAcquire(int n, int timeout)
{
    KESTROVA_QT_DEFINITION(bool (*)(QSemaphore *, int, int), "_ZN10QSemaphore10tryAcquireEii");
    return tryTake(this, qt, n, timeout);
}

void QSemaphore::release(int n)
{
    KESTROVA_QT_DEFINITION(void (*)(QSemaphore *, int), "_ZN10QSemaphore7releaseEi");
    giveBack(this, qt, n);
}

bool QWaitCondition::wait(QMutex *lockedMutex, QDeadlineTimer deadline)
{
    KESTROVA_QT_DEFINITION(bool (*)(QWaitCondition *, QMutex *, QDeadlineTimer),
                           "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer");
    return waitOn(this, qt, lockedMutex, deadline);
}

bool QWaitCondition::wait(QMutex *lockedMutex, unsigned long time)
{
    KESTROVA_QT_DEFINITION(bool (*)(QWaitCondition *, QMutex *, unsigned long),
                           "_ZN14QWaitCondition4waitEP6QMutexm");
    return waitOn(this, qt, lockedMutex, time);
}

bool QWaitCondition::wait(QReadWriteLock *lockedReadWriteLock, QDeadlineTimer deadline)
{
    KESTROVA_QT_DEFINITION(bool (*)(QWaitCondition *, QReadWriteLock *, QDeadlineTimer),
                           "_ZN14QWaitCondition4waitEP14QReadWriteLock14QDeadlineTimer");
    return waitOn(this, qt, lockedReadWriteLock, deadline);
}

bool QWaitCondition::wait(QReadWriteLock *lockedReadWriteLock, unsigned long time)
{
    KESTROVA_QT_DEFINITION(bool (*)(QWaitCondition *, QReadWriteLock *, unsigned long),
                           "_ZN14QWaitCondition4waitEP14QReadWriteLockm");
    return waitOn(this, qt, lockedReadWriteLock, time);
}

// A functor run by another object's thread: what the caller wrote before (the functor's captures) is seen by
// the receiver when the call is delivered (acquireDelivered).
bool QMetaObject::invokeMethodImpl(QObject *object, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type,
                                   void *ret)
{
    KESTROVA_QT_DEFINITION(bool (*)(QObject *, QtPrivate::QSlotObjectBase *, Qt::ConnectionType, void *),
                           "_ZN11QMetaObject16invokeMethodImplEP7QObject"
                           "PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv");
    __tsan_release(object);
    return qt(object, slot, type, ret);
}

// A task started on a thread pool (QtConcurrent::run) reports itself started and then asks, on the pool's
// thread, whether it was cancelled before it runs.
void QFutureInterfaceBase::reportStarted()
{
    KESTROVA_QT_DEFINITION(void (*)(QFutureInterfaceBase *), "_ZN20QFutureInterfaceBase13reportStartedEv");
    giveBack(this, qt);
}

bool QFutureInterfaceBase::isCanceled() const
{
    KESTROVA_QT_DEFINITION(bool (*)(const QFutureInterfaceBase *),
                           "_ZNK20QFutureInterfaceBase10isCanceledEv");
    const bool canceled = qt(this);
    __tsan_acquire(const_cast<QFutureInterfaceBase *>(this));
    return canceled;
}

void QFutureInterfaceBase::reportFinished()
{
    KESTROVA_QT_DEFINITION(void (*)(QFutureInterfaceBase *), "_ZN20QFutureInterfaceBase14reportFinishedEv");
    __tsan_release(&finishedTasks);
    qt(this);
}

void QFutureInterfaceBase::waitForFinished()
{
    KESTROVA_QT_DEFINITION(void (*)(QFutureInterfaceBase *), "_ZN20QFutureInterfaceBase15waitForFinishedEv");
    qt(this);
    __tsan_acquire(&finishedTasks);
}

bool QFutureInterfaceBase::isFinished() const
{
    KESTROVA_QT_DEFINITION(bool (*)(const QFutureInterfaceBase *),
                           "_ZNK20QFutureInterfaceBase10isFinishedEv");
    const bool finished = qt(this);
    if (finished)
        __tsan_acquire(&finishedTasks);
    return finished;
}

// The typed results of a future are freed by whichever holder of the shared state lets go of it last (a
// future, a watcher, the pool's task): letting go releases the state, and the last one acquires what every
// other holder did before, the task's writing of its result among it.
bool QFutureInterfaceBase::derefT() const
{
    KESTROVA_QT_DEFINITION(bool (*)(const QFutureInterfaceBase *), "_ZNK20QFutureInterfaceBase6derefTEv");
    __tsan_release(d);
    const bool held = qt(this);
    if (!held)
        __tsan_acquire(d);
    return held;
}

void QFutureWatcherBase::waitForFinished()
{
    KESTROVA_QT_DEFINITION(void (*)(QFutureWatcherBase *), "_ZN18QFutureWatcherBase15waitForFinishedEv");
    qt(this);
    __tsan_acquire(&finishedTasks);
}

bool QFutureWatcherBase::isFinished() const
{
    KESTROVA_QT_DEFINITION(bool (*)(const QFutureWatcherBase *), "_ZNK18QFutureWatcherBase10isFinishedEv");
    const bool finished = qt(this);
    if (finished)
        __tsan_acquire(&finishedTasks);
    return finished;
}

bool QThread::wait(QDeadlineTimer deadline)
{
    KESTROVA_QT_DEFINITION(bool (*)(QThread *, QDeadlineTimer), "_ZN7QThread4waitE14QDeadlineTimer");
    const bool finished = qt(this, deadline);
    if (finished)
        __tsan_acquire(this);
    return finished;
}

bool QThread::wait(unsigned long time)
{
    KESTROVA_QT_DEFINITION(bool (*)(QThread *, unsigned long), "_ZN7QThread4waitEm");
    const bool finished = qt(this, time);
    if (finished)
        __tsan_acquire(this);
    return finished;
}

#undef KESTROVA_QT_DEFINITION
