// One HTTP request built and sent from QML: URL, query items, headers and a multipart form body of text
// parts and files from the cache folder; the reply text and error text come back through finished().
#pragma once

#include "coreglobal.h"

#include <QHttpPart>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QUrlQuery>

class QNetworkReply;

class CORE_EXPORT CNetworkAccessManager : public QObject
{
    Q_OBJECT

public:
    explicit CNetworkAccessManager(QObject *parent = nullptr);

    Q_INVOKABLE void setUrl(const QUrl &url);
    Q_INVOKABLE void addQueryItem(const QString &key, const QString &value);
    Q_INVOKABLE void setRequestHeader(const QString &headerName, const QString &headerValue);
    Q_INVOKABLE void setPartHeader(int partIndex, const QString &headerName, const QString &headerValue);
    // A text body, or with isFile a file named relative to the cache folder; names that leave it are ignored.
    Q_INVOKABLE void setPartBody(int index, bool isFile, const QString &data);
    Q_INVOKABLE int partsCount() const { return m_parts.size(); }
    Q_INVOKABLE void addPart();
    Q_INVOKABLE void removePart(int index);
    Q_INVOKABLE void sendCustomRequest(const QString &verb);
    Q_INVOKABLE void get();
    Q_INVOKABLE void post();
    Q_INVOKABLE void clearAll();
    // URL-safe Base64 with padding of the Latin-1 bytes of string.
    Q_INVOKABLE QByteArray toBase64(const QString &string) const;

signals:
    void finished(const QString &reply, const QString &errorString);

private:
    enum Send { Post, Get, Custom };

    void send(Send kind, const QByteArray &verb = QByteArray());
    void onFinished(QNetworkReply *reply);

    QNetworkAccessManager m_manager;
    QNetworkRequest m_request;
    QUrlQuery m_query;
    QList<QHttpPart> m_parts;
};
