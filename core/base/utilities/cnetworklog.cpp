/*
 * Strips the parts of a URL that may hold secrets before it is shown, and replyError() applies
 * url() to the address quoted in a reply's error text.
 */
#include "utilities/cnetworklog.h"

#include <QNetworkReply>
#include <QUrl>

QString CNetworkLog::url(const QUrl &url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QString CNetworkLog::loggable(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

QString CNetworkLog::loggable(const QString &url)
{
    return loggable(QUrl(url, QUrl::TolerantMode));
}

QString CNetworkLog::replyError(const QNetworkReply *reply)
{
    QString text = reply->errorString();
    const QUrl address = reply->url();
    const QString safe = url(address);
    for (const QString &form :
         {address.toString(), QString::fromLatin1(address.toEncoded()), address.toDisplayString()}) {
        // Replacing an empty string would insert the address at every position of the text.
        if (!form.isEmpty())
            text.replace(form, safe);
    }
    return text;
}
