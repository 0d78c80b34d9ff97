// A page of the cloud publishing service: hands the project package to the service's own file fields
// without a dialog, and reports when the service sends the user to its end of a run.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

class CWebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    // service: the configured address; only pages of its origin get the package or end a run.
    explicit CWebEnginePage(const QUrl &service, QObject *parent = nullptr);

    // The file a file field of the service receives; empty: file fields receive nothing.
    void setUploadFile(const QString &path) { m_uploadFile = path; }

    static bool sameOrigin(const QUrl &a, const QUrl &b);
    // True for the service's "/editor/done" asked for by one of the service's pages.
    static bool isRunEnd(const QUrl &service, const QUrl &page, const QUrl &target);

signals:
    // The run ended at target ("/editor/done" with its query); emitted once, on the next turn of the loop.
    void runEnded(const QUrl &target);

protected:
    QStringList chooseFiles(FileSelectionMode mode, const QStringList &oldFiles,
                            const QStringList &acceptedMimeTypes) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QUrl m_service;
    QString m_uploadFile;
    bool m_ended = false;
};
