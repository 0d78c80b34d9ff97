// The outcome of work that finishes later: a service returns one at once and finishes it when done.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT PendingOperation : public QObject
{
    Q_OBJECT

public:
    explicit PendingOperation(QObject *parent = nullptr);

    bool isFinished() const { return m_finished; }
    // An empty error text counts as success.
    bool isError() const { return !m_error.isEmpty(); }
    bool isValid() const { return m_finished && m_error.isEmpty(); }
    Q_INVOKABLE QString error() const { return m_error; }

signals:
    // Emitted once, on the event-loop pass after finishing; the operation deletes itself afterwards.
    void finished(PendingOperation *operation);

public slots:
    // The first finishing call decides the outcome; later ones are refused with a warning.
    void setFinished();
    void setFinishedWithError(const QString &error);

private slots:
    void emitFinished();

private:
    bool finish(const QString &error);

    QString m_error;
    bool m_finished = false;
};

Q_DECLARE_METATYPE(PendingOperation *)
