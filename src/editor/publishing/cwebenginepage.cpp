#include "cwebenginepage.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

Q_LOGGING_CATEGORY(lcCloudPage, "kestrova.editor.cloud")

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// Run in every frame, in a world of its own that the page's scripts cannot reach: in a frame of another
// origin than the service's (an opaque origin, "null", among them), a file field never opens, whether the
// user or a script clicks it. %1 is the service's origin as a quoted script string.
const char *const foreignFileFieldGuard = R"((function () {
    if (location.origin === %1)
        return;
    document.addEventListener('click', function (event) {
        var target = event.target;
        if (target && target.tagName === 'INPUT' && String(target.type).toLowerCase() === 'file')
            event.preventDefault();
    }, true);
})())";

// The service's origin as the page's scripts spell it: host in lower case, no default port.
QString originText(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    QString text = scheme + QLatin1String("://") + url.host().toLower();
    const int port = url.port(-1);
    const bool defaultPort = (scheme == QLatin1String("https") && port == 443)
        || (scheme == QLatin1String("http") && port == 80);
    if (port >= 0 && !defaultPort)
        text += QLatin1Char(':') + QString::number(port);
    return text;
}

QString quotedScriptString(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

CWebEnginePage::CWebEnginePage(const QUrl &service, QObject *parent)
    : QWebEnginePage(parent)
    , m_service(service)
{
    QWebEngineScript guard;
    guard.setName(QStringLiteral("foreign-file-field-guard"));
    guard.setSourceCode(
        QString::fromLatin1(foreignFileFieldGuard).arg(quotedScriptString(originText(service))));
    guard.setWorldId(QWebEngineScript::ApplicationWorld);
    guard.setInjectionPoint(QWebEngineScript::DocumentCreation);
    guard.setRunsOnSubFrames(true);
    scripts().insert(guard);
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

// The package goes only to the service's own fields: the page is the service's, and a field in a frame
// of another origin never asks (see the guard above). Any other field gets nothing and no dialog.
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
