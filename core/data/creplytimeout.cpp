/*
 * Starts a single-shot timer with a child of the reply as its context, so deleting the reply early
 * also cancels the pending abort.
 */
#include "creplytimeout.h"

#include <QNetworkReply>
#include <QTimer>

CReplyTimeout::CReplyTimeout(QNetworkReply *reply)
    : QObject(reply)
{
}

void CReplyTimeout::set(QNetworkReply *reply, int milliseconds)
{
    if (!reply)
        return;
    auto *guard = new CReplyTimeout(reply); // owned by the reply
    QTimer::singleShot(milliseconds, guard, &CReplyTimeout::timeout);
}

void CReplyTimeout::timeout()
{
    auto *reply = static_cast<QNetworkReply *>(parent());
    if (reply->isRunning())
        reply->abort();
}
