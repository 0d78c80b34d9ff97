#include "cwebenginepage.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>

#include <memory>

Q_LOGGING_CATEGORY(lcCloudPage, "kestrova.editor.cloud")

namespace {

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// The origin of the frame that holds the focus, which is the frame whose field asks for a file: the
// focused element of each document is followed into its frame. A frame of another origin cannot be
// entered and gives "" (as does one with an opaque origin, "null").
const char *const focusedFrameOrigin = R"((function () {
    var doc = document;
    for (var depth = 0; depth < 32; ++depth) {
        var active = doc.activeElement;
        if (!active || (active.tagName !== 'IFRAME' && active.tagName !== 'FRAME'))
            return doc.location.origin;
        var inner = null;
        try { inner = active.contentDocument; } catch (e) {}
        if (!inner)
            return '';
        doc = inner;
    }
    return '';
})())";
constexpr int frameCheckMs = 5000;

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

// The package goes only to the service's own fields: the page and the frame that holds the field are
// the service's. Any other field gets nothing and no dialog.
QStringList CWebEnginePage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    if (m_uploadFile.isEmpty() || !sameOrigin(m_service, url())
        || !sameOrigin(m_service, fieldFrameOrigin())) {
        qCInfo(lcCloudPage) << "A file field outside the publishing service gets no file";
        return {};
    }
    return {m_uploadFile};
}

// Asked while the field waits for its answer, as a file dialog would be; no answer in time is no origin.
QUrl CWebEnginePage::fieldFrameOrigin()
{
    QPointer<CWebEnginePage> self(this);
    // Shared with the answer, which may come after the time is up.
    auto loop = std::make_shared<QEventLoop>();
    auto origin = std::make_shared<QString>();
    runJavaScript(QString::fromLatin1(focusedFrameOrigin), QWebEngineScript::ApplicationWorld,
                  [origin, loop](const QVariant &answer) {
                      *origin = answer.toString();
                      loop->quit();
                  });
    QTimer::singleShot(frameCheckMs, loop.get(), &QEventLoop::quit);
    loop->exec();
    return self ? QUrl(*origin) : QUrl();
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
