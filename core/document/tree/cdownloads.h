// The downloads a project and its widgets start: the calls and signals the document makes of the download
// manager, whose class lives with the file formats and sets the factory the project root makes its one from.
#pragma once

#include "coreglobal.h"

#include <QObject>
#include <QString>

#include <functional>

class QUrl;

class CORE_EXPORT CDownloads : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)

public:
    using Factory = std::function<CDownloads *(QObject *parent)>;

    // A new download manager owned by parent, made by the factory; a program without one stops here.
    static CDownloads *create(QObject *parent);
    static void setFactory(Factory factory);

    virtual int progress() const = 0;
    // Bytes of the running download as last reported; the total is -1 when the server gave no size.
    virtual qint64 bytesReceived() const = 0;
    virtual qint64 bytesTotal() const = 0;
    // The local path a download of url is stored at.
    virtual QString saveFileName(const QUrl &url) const = 0;
    // Starts fetching url and returns the path it will be stored at (empty when it may not be fetched).
    virtual QString doDownload(const QUrl &url) = 0;
    virtual void doAbort() = 0;
    virtual void setOverwrite(bool overwrite) = 0;
    virtual void setPersist(bool persist) = 0;

signals:
    void downloadEnd(const QString &filename, int filesize);
    void downloadError(const QString &errors);
    void progressChanged(int progress, const QString &fileName);

protected:
    explicit CDownloads(QObject *parent = nullptr);

private:
    static Factory &factory();
};
