// How network addresses and failures may appear in error texts and log lines: without the query (which
// may carry a password or an access token) and without user information.
#pragma once

#include "coreglobal.h"

#include <QString>

class QNetworkReply;
class QUrl;

class CORE_EXPORT CNetworkLog
{
public:
    static QString url(const QUrl &url);
    // The URL as it may appear in a log line of the downloads: without user information and query.
    static QString loggable(const QUrl &url);
    // The same for the text of a URL (as scripts give it), read in tolerant mode.
    static QString loggable(const QString &url);
    // The network layer's description of the reply's failure, which quotes the whole URL for HTTP
    // errors, with the URL in the form of url().
    static QString replyError(const QNetworkReply *reply);
};
