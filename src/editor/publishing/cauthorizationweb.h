// The dialog of the cloud publishing service: its sign-in and project pages in a web view, in export mode
// (the package goes to the service) or live-update mode (the service returns the project's cloud details).
#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>

class QWebEngineView;
class CWebEnginePage;

class CAuthorizationWeb : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Export, LiveUpdate };

    // The service's address, the setting "network/cloudPublishUrl"; empty when none is configured.
    static QUrl serviceUrl();
    // The service's address with the query item "mode" ("export" or "live").
    static QUrl startUrl(const QUrl &service, Mode mode);
    // The five strings "info0" … "info4" of the run's end; five empty strings unless all five are there.
    static QStringList infoFrom(const QUrl &runEnd);

    // package: the file the service's file fields receive in export mode.
    CAuthorizationWeb(Mode mode, const QString &package, QWidget *parent = nullptr);

    // What the run returned: five strings, empty ones while the run has not ended with them.
    QStringList info() const { return m_info; }
    QWebEngineView *view() const { return m_view; }

private:
    void endRun(const QUrl &target);

    Mode m_mode;
    QWebEngineView *m_view = nullptr;
    CWebEnginePage *m_page = nullptr;
    QStringList m_info;
};
