#include "blockdata/cparsecachecontroller.h"

#include "utilities/cappaths.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequery.h"
#include "utilities/csavefile.h"
#include "utilities/jsonpendingoperation.h"

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace {
// Not Q_LOGGING_CATEGORY: the constructor switches its debug lines off.
QLoggingCategory &lcCacheController()
{
    static QLoggingCategory category("core.parse.cacheController");
    return category;
}

const QString loadFailedText = QStringLiteral("Error while loading json!");

// The cache files keep Qt's binary JSON (deprecated, still present in Qt 5), so files written by earlier
// versions stay readable.
QJsonObject fromBinary(const QByteArray &bytes, bool *ok)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QJsonDocument document = QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    QT_WARNING_POP
    *ok = document.isObject();
    return document.object();
}

QByteArray toBinary(const QJsonObject &json)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(json).toBinaryData();
    QT_WARNING_POP
}
}

CParseCacheController::CParseCacheController(CParse *parent)
    : QObject(parent)
{
    lcCacheController().setEnabled(QtDebugMsg, false);
}

QString CParseCacheController::cacheFilePath(const QByteArray &hash)
{
    return CAppPaths::cachePath() + QString::fromUtf8(hash);
}

CParseCacheController::~CParseCacheController()
{
    // The first of each list is the load itself, which belongs to the network side.
    for (const QList<JsonPendingOperation *> &operations : qAsConst(m_pending)) {
        for (JsonPendingOperation *waiter : operations.mid(1))
            waiter->setFinishedWithError(loadFailedText);
    }
}

bool CParseCacheController::hasCache(const CParseQuery &query) const
{
    const QByteArray hash = query.getHash();
    return m_pending.contains(hash) || m_cached.contains(hash) || QFile::exists(cacheFilePath(hash));
}

JsonPendingOperation *CParseCacheController::loadFromCache(const CParseQuery &query)
{
    const QByteArray hash = query.getHash();
    auto *operation = new JsonPendingOperation(0, nullptr);
    if (m_cached.contains(hash)) {
        qCDebug(lcCacheController) << Q_FUNC_INFO << "Load from file!";
        serveFromFile(hash, operation);
    } else if (m_pending.contains(hash)) {
        qCDebug(lcCacheController) << Q_FUNC_INFO << "Wait for network loading";
        m_pending[hash].append(operation);
    } else if (QFile::exists(cacheFilePath(hash))) {
        qCDebug(lcCacheController) << Q_FUNC_INFO << "Recover chache file";
        m_cached.insert(hash);
        serveFromFile(hash, operation);
    } else {
        operation->setFinishedWithError(loadFailedText);
    }
    return operation;
}

JsonPendingOperation *CParseCacheController::cacheOnLoad(const CParseQuery &query, JsonPendingOperation *operation)
{
    qCDebug(lcCacheController) << Q_FUNC_INFO << "Load from network";
    connect(operation, &PendingOperation::finished, this, &CParseCacheController::handleJsonLoaded);
    const QByteArray hash = query.getHash();
    m_cached.remove(hash);
    // The waiters of an earlier load move over; that load no longer fills the cache when it ends.
    QList<JsonPendingOperation *> waiters = m_pending.take(hash);
    if (!waiters.isEmpty())
        waiters.removeFirst();
    waiters.prepend(operation);
    m_pending.insert(hash, waiters);
    return operation;
}

void CParseCacheController::forgetCache(const QByteArray &hash)
{
    m_cached.remove(hash);
}

QStringList CParseCacheController::cachedFiles() const
{
    QStringList files;
    for (const QByteArray &hash : m_cached)
        files.append(QString::fromUtf8(hash));
    return files;
}

void CParseCacheController::handleJsonLoaded(PendingOperation *operation)
{
    auto *load = qobject_cast<JsonPendingOperation *>(operation);
    const QByteArray hash = load ? pendingHashOf(load) : QByteArray();
    if (hash.isEmpty())
        return;
    const QList<JsonPendingOperation *> waiters = m_pending.take(hash).mid(1);
    if (load->isValid()) {
        for (JsonPendingOperation *waiter : waiters) {
            waiter->setJson(load->json());
            waiter->setFinished();
        }
        writeCacheFile(hash, load->json());
        m_cached.insert(hash);
        return;
    }
    for (JsonPendingOperation *waiter : waiters) {
        if (QFile::exists(cacheFilePath(hash)))
            serveFromFile(hash, waiter);
        else
            waiter->setFinishedWithError(loadFailedText);
    }
}

bool CParseCacheController::readCacheFile(const QByteArray &hash, JsonPendingOperation *operation)
{
    QFile file(cacheFilePath(hash));
    bool ok = false;
    const QJsonObject json = file.open(QIODevice::ReadOnly) ? fromBinary(file.readAll(), &ok) : QJsonObject();
    if (!ok) {
        m_cached.remove(hash);
        return false;
    }
    operation->setJson(json);
    operation->setFinished();
    return true;
}

void CParseCacheController::serveFromFile(const QByteArray &hash, JsonPendingOperation *operation)
{
    if (!readCacheFile(hash, operation))
        operation->setFinishedWithError(loadFailedText);
}

QByteArray CParseCacheController::pendingHashOf(JsonPendingOperation *operation) const
{
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it.value().contains(operation))
            return it.key();
    }
    return QByteArray();
}

void CParseCacheController::writeCacheFile(const QByteArray &hash, const QJsonObject &json)
{
    CAppPaths::cacheDir();
    QString error;
    if (!CSaveFile::writeFile(cacheFilePath(hash), toBinary(json), &error))
        qCWarning(lcCacheController) << Q_FUNC_INFO << "Cannot write the cache file:" << error;
}
