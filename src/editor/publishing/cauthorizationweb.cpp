/*
 * Shows the configured publishing service in a web view and closes when the page reports the end
 * of a run. The result starts as five empty strings, and endRun replaces it in live-update mode
 * before the dialog is accepted.
 */
#include "cauthorizationweb.h"

#include "cwebenginepage.h"

#include <QSettings>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

const int InfoCount = 5;

QStringList emptyInfo()
{
    // A failed or unfinished run has the same length as a complete one, so a caller can index the
    // result without checking its size.
    QStringList info;
    for (int i = 0; i < InfoCount; ++i)
        info.append(QString());
    return info;
}

} // namespace

QUrl CAuthorizationWeb::serviceUrl()
{
    const QString text = QSettings().value(QStringLiteral("network/cloudPublishUrl")).toString().trimmed();
    return text.isEmpty() ? QUrl() : QUrl(text);
}

QUrl CAuthorizationWeb::startUrl(const QUrl &service, Mode mode)
{
    QUrl url = service;
    QUrlQuery query(url);
    // addQueryItem would put a second "mode" beside an existing one. In export mode
    // "?mode=live&x=1" becomes "?x=1&mode=export".
    query.removeAllQueryItems(QStringLiteral("mode"));
    query.addQueryItem(QStringLiteral("mode"), mode == Mode::Export ? QStringLiteral("export")
                                                                    : QStringLiteral("live"));
    url.setQuery(query);
    return url;
}

QStringList CAuthorizationWeb::infoFrom(const QUrl &runEnd)
{
    const QUrlQuery query(runEnd);
    QStringList info;
    for (int i = 0; i < InfoCount; ++i) {
        const QString key = QStringLiteral("info%1").arg(i);
        // Presence counts, not content: "info2=" is accepted as an empty string, while a missing
        // key discards the strings read so far.
        if (!query.hasQueryItem(key))
            return emptyInfo();
        info.append(query.queryItemValue(key, QUrl::FullyDecoded));
    }
    return info;
}

CAuthorizationWeb::CAuthorizationWeb(Mode mode, const QString &package, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_info(emptyInfo())
{
    setWindowTitle(mode == Mode::Export ? tr("Publish to the cloud") : tr("Live update"));
    resize(900, 700);
    const QUrl service = serviceUrl();
    m_view = new QWebEngineView(this);
    m_page = new CWebEnginePage(service, m_view);
    if (mode == Mode::Export)
        m_page->setUploadFile(package);
    m_view->setPage(m_page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Connected before the load starts, so the end of a run cannot be missed.
    connect(m_page, &CWebEnginePage::runEnded, this, &CAuthorizationWeb::endRun);
    if (service.isValid())
        m_view->load(startUrl(service, mode));
}

void CAuthorizationWeb::endRun(const QUrl &target)
{
    if (m_mode == Mode::LiveUpdate)
        m_info = infoFrom(target);
    accept();
}
