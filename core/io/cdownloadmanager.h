// Downloads started by scripts, QML and the live updater: files fetched over HTTP(S) into the data folder
// (project packages) or the downloads folder, with progress, errors, redirects and a download history kept
// in the settings (preview packages, cloud packages, other downloads).
#pragma once

#include "coreglobal.h"
#include "tree/cdownloads.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QSslError>
#include <QStringList>
#include <QVariant>

class QIODevice;

class CORE_EXPORT CDownloadManager : public CDownloads
{
    Q_OBJECT
    Q_PROPERTY(QList<QVariant> previewList READ previewList NOTIFY previewListChanged)
    Q_PROPERTY(QList<QVariant> cloudList READ cloudList NOTIFY cloudListChanged)
    Q_PROPERTY(QList<QVariant> downloadsList READ downloadsList NOTIFY downloadsListChanged)

public:
    explicit CDownloadManager(QObject *parent = nullptr);

    bool overwrite() const { return m_overwrite; }
    bool persist() const { return m_persist; }
    bool multiTask() const { return m_multiTask; }
    int progress() const override { return m_progress; }
    qint64 bytesReceived() const override { return m_bytesReceived; }
    qint64 bytesTotal() const override { return m_bytesTotal; }
    QList<QVariant> previewList() const { return m_previewList; }
    QList<QVariant> cloudList() const { return m_cloudList; }
    QList<QVariant> downloadsList() const { return m_downloadsList; }

    Q_INVOKABLE double okaUsedMb() const { return m_okaUsedMb; }
    Q_INVOKABLE double downloadsUsedMb() const { return m_downloadsUsedMb; }

    void setMultiTask(bool multiTask) { m_multiTask = multiTask; }
    // The local path a download of url is stored at: the URL's last segment when it is a bare file name,
    // else "download"; packages (no suffix, persist off) get the package extension.
    QString saveFileName(const QUrl &url) const override;
    // Writes all of data to path through a save file: an older file survives a failed or short write.
    bool saveToDisk(const QString &path, QIODevice *data);

    // Keeps the byte figures of the running download and emits progressChanged with the share received
    // in percent (0 to 100; 0 while the total is unknown).
    void reportProgress(const QString &fileName, qint64 received, qint64 total);

    // CNetworkLog::loggable, kept for the callers that name the download manager.
    static QString loggable(const QUrl &url);

signals:
    void fileExist(const QString &filename);
    void previewListChanged();
    void cloudListChanged();
    void downloadsListChanged();

public slots:
    void setOverwrite(bool overwrite) override { m_overwrite = overwrite; }
    void setPersist(bool persist) override { m_persist = persist; }
    void execute();
    void downloadFinished(QNetworkReply *reply);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void sslErrors(const QList<QSslError> &errors);
    QString doDownload(const QUrl &url) override;
    void doCheckExist(const QUrl &url);
    void doAbort() override;
    void doClearDownloads();
    void printError(QNetworkReply::NetworkError code);
    void saveDownloadHistory(const QString &url, const QString &filename, qint64 size);
    void initDownloadHistory();

private:
    enum History { Preview, Cloud, Downloads };

    QNetworkReply *startTransfer(const QUrl &url, const QString &path, int redirects);
    // The error text of a finished reply, empty when it may be stored; follows a redirect when it has one.
    QString failureOf(QNetworkReply *reply, bool *redirected);
    void finishTransfer(QNetworkReply *reply);
    void setProgress(int progress, const QString &fileName);

    History historyFor(const QString &url, const QString &path) const;
    QStringList &rawList(History history);
    QList<QVariant> &publishedList(History history);
    void emitHistoryChanged(History history);
    static QString historyKey(History history);
    static double usedMb(const QString &folder, const QString &nameFilter);
    static void removeDownloads(const QString &keep);

    QNetworkAccessManager m_network;
    QList<QNetworkReply *> m_current;
    QStringList m_rawLists[3];
    QList<QVariant> m_previewList;
    QList<QVariant> m_cloudList;
    QList<QVariant> m_downloadsList;
    double m_okaUsedMb = 0;
    double m_downloadsUsedMb = 0;
    qint64 m_bytesReceived = 0;
    qint64 m_bytesTotal = 0;
    int m_progress = 0;
    bool m_multiTask = false;
    bool m_overwrite = false;
    bool m_persist = false;
};
