/*
 * Reads the path decoded, cleans it and writes it back.
 */
#include "cqrcurlinterceptor.h"

#include <QDir>

QUrl CQrcUrlInterceptor::intercept(const QUrl &url, DataType type)
{
    Q_UNUSED(type)
    return normalized(url);
}

QUrl CQrcUrlInterceptor::normalized(const QUrl &url)
{
    if (url.scheme() != QLatin1String("qrc"))
        return url;
    QString path = QDir::cleanPath(url.path(QUrl::FullyDecoded));
    if (path.isEmpty() || path == QLatin1String("."))
        return url;
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    QUrl result(url);
    // DecodedMode matches the decoded reading above: a literal "%" in a file name is encoded again
    // and not taken for an escape.
    result.setPath(path, QUrl::DecodedMode);
    return result;
}
