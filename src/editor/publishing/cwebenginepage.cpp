#include "cwebenginepage.h"

#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcCloudPage, "kestrova.editor.cloud")

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

} // namespace

CWebEnginePage::CWebEnginePage(const QUrl &service, QObject *parent)
    : QWebEnginePage(parent)
    , m_service(service)
{
}

bool CWebEnginePage::sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty()
        && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

bool CWebEnginePage::isRunEnd(const QUrl &service, const QUrl &page, const QUrl &target)
{
    return sameOrigin(service, page) && sameOrigin(service, target)
        && target.path() == QLatin1String("/editor/done");
}

// The package goes only to the service's own pages; any other page's field gets nothing and no dialog.
QStringList CWebEnginePage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    if (m_uploadFile.isEmpty() || !sameOrigin(m_service, url())) {
        qCInfo(lcCloudPage) << "A file field outside the publishing service gets no file";
        return {};
    }
    return {m_uploadFile};
}

bool CWebEnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isRunEnd(m_service, this->url(), url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    if (!m_ended) {
        m_ended = true;
        QTimer::singleShot(0, this, [this, url]() { emit runEnded(url); });
    }
    return false;
}
