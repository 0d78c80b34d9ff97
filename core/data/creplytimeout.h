// Aborts a network reply that is still running after a given time; lives as the reply's child.
#pragma once

#include "coreglobal.h"

#include <QObject>

class QNetworkReply;

class CORE_EXPORT CReplyTimeout : public QObject
{
    Q_OBJECT

public:
    // Does nothing for a null reply. The aborted reply finishes with an error like any failed one.
    static void set(QNetworkReply *reply, int milliseconds);

private slots:
    void timeout();

private:
    explicit CReplyTimeout(QNetworkReply *reply);
};
