#include "utilities/pendingoperation.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QTimer>

// Debug output of operations is off unless a logging rule turns it on.
Q_LOGGING_CATEGORY(lcOperations, "core.operations", QtInfoMsg)

namespace {
const int pendingOperationMetaId = qRegisterMetaType<PendingOperation *>("PendingOperation*");
}

PendingOperation::PendingOperation(QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(pendingOperationMetaId)
    qCDebug(lcOperations) << "constructed" << this;
}

void PendingOperation::setFinished()
{
    if (finish(QString()))
        qCDebug(lcOperations) << "finished" << this;
}

void PendingOperation::setFinishedWithError(const QString &error)
{
    if (finish(error))
        qCDebug(lcOperations) << "finished with error" << error << this;
}

bool PendingOperation::finish(const QString &error)
{
    if (m_finished) {
        qWarning() << "Operation is already finished" << this;
        return false;
    }
    m_finished = true;
    m_error = error;
    // Deferred, so a caller that gets an already finished operation can still connect to finished().
    QTimer::singleShot(0, this, &PendingOperation::emitFinished);
    return true;
}

void PendingOperation::emitFinished()
{
    qCDebug(lcOperations) << "emitFinished" << this;
    emit finished(this);
    deleteLater();
}
