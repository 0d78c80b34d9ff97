// CInspector: the help links. Each information button names a page and anchor of the documentation site,
// whose address comes from the engine controller; the editor decides how an address is shown.
#include "cinspector.h"

#include "ccontentcontroller.h"
#include "tree/cbase.h"
#include "ieditor.h"

#include <QHash>

namespace {
// The documentation target of each information button.
const QHash<QString, QString> &helpTargets()
{
    // Built on the first call and shared from then on. Each key is a button's object name, which
    // showHelp looks up as text, so renaming a button in the form breaks its link without any
    // compile error. The interaction button is absent because its page depends on the current
    // object.
    static const QHash<QString, QString> targets = {
        {QStringLiteral("pushButtonInfoControlsStyle"), QStringLiteral("widget.html#controls")},
        {QStringLiteral("pushButtonInfoPlayBack"), QStringLiteral("widget.html#playback")},
        {QStringLiteral("pushButtonInfoWidgetGeometry"), QStringLiteral("widget.html#geometry")},
        {QStringLiteral("pushButtonInfoWidgetGeometryRotation"), QStringLiteral("widget.html#rotation")},
        {QStringLiteral("pushButtonInfoPageScroll"), QStringLiteral("page.html#scroll")},
        {QStringLiteral("pushButtonInfoWidgetStyle"), QStringLiteral("widget.html#style")},
        {QStringLiteral("pushButtonInfoWidgetStyleBorder"), QStringLiteral("widget.html#border")},
        {QStringLiteral("pushButtonInfoWidgetStyleBackground"), QStringLiteral("widget.html#background")},
        {QStringLiteral("pushButtonInfoWidgetStyleMask"), QStringLiteral("widget.html#mask")},
        {QStringLiteral("pushButtonInfoWidgetStyleOverlay"), QStringLiteral("widget.html#overlay")},
        {QStringLiteral("pushButtonInfoWidgetStyleMargins"), QStringLiteral("widget.html#margins")},
        {QStringLiteral("pushButtonInfoWidgetStyleBlur"), QStringLiteral("widget.html#blur")},
        {QStringLiteral("pushButtonInfoWidgetStyleShadow"), QStringLiteral("widget.html#shadow")},
        {QStringLiteral("pushButtonInfoPageBackground"), QStringLiteral("page.html#background")},
        {QStringLiteral("pushButtonInfoPageOverlay"), QStringLiteral("page.html#overlay")},
        {QStringLiteral("pushButtonInfoPageIcon"), QStringLiteral("page.html#scrollbar")},
        {QStringLiteral("pushButtonInfoBlockGroupStyleScrollbar"), QStringLiteral("page.html#scrollbar")},
        {QStringLiteral("pushButtonInfoProjectSettings"), QStringLiteral("project.html#settings")},
        {QStringLiteral("pushButtonInfoProjectStatusBar"), QStringLiteral("project.html#status-bar")},
        {QStringLiteral("pushButtonInfoProjectMouseTrail"), QStringLiteral("project.html#mouse-trail")},
        {QStringLiteral("pushButtonInfoProjectPublish"), QStringLiteral("project.html#publish")},
        {QStringLiteral("pushButtonInfoProjectInteraction"), QStringLiteral("project.html#interaction")},
        {QStringLiteral("pushButtonInfoProjectNavBar"), QStringLiteral("project.html#navigation-bar")},
        {QStringLiteral("pushButtonInfoProjectDownload"), QStringLiteral("project.html#download")},
        {QStringLiteral("pushButtonInfoFullscreenAnimation"), QStringLiteral("project.html#default-animation")},
        {QStringLiteral("pushButtonInfoPageAnimation"), QStringLiteral("project.html#page-animation")},
        {QStringLiteral("pushButtonInfoProjectSensors"), QStringLiteral("project.html#sensors")},
        {QStringLiteral("pushButtonInfoFont"), QStringLiteral("widget.html#font")},
        {QStringLiteral("pushButtonInfoWidgetDb"), QStringLiteral("widget.html#database")},
        {QStringLiteral("pushButtonInfoDb"), QStringLiteral("widget.html#database")},
    };
    return targets;
}

// The site address followed by the path, in Latin-1 as the addresses are plain ASCII.
QString siteAddress(const QString &path)
{
    // Nothing is put between the two parts, so a path has to bring its own leading slash.
    // toLatin1() cannot represent characters beyond Latin-1, so paths must stay plain.
    const QByteArray address = CContentController::docsDomain().toLatin1() + path.toLatin1();
    return QString::fromLatin1(address.constData());
}
}

// One slot serves the information buttons: the sender's object name selects the target. For
// pushButtonInfoFont the table gives widget.html#font, and the path becomes /api/widget.html#font.
void CInspector::showHelp()
{
    // sender() is null when this is called directly rather than through a signal; the name is then
    // empty and matches no button.
    const QString name = sender() ? sender()->objectName() : QString();
    QString target = helpTargets().value(name);
    if (name == QLatin1String("pushButtonInfoWidgetInteraction")) {
        // currentBase() is tested before its type is read; with no current object the widget's
        // interaction page is chosen.
        const bool page = currentBase() && currentBase()->type() == CEnums::Page;
        target = page ? QStringLiteral("page.html#interaction") : QStringLiteral("widget.html#interaction");
    }
    // A name missing from the table leaves the target empty, so the path ends at /api/ instead of
    // the call being dropped.
    host->showHelpUrl(siteAddress(QStringLiteral("/api/") + target));
}

// The tab name is appended as it is: code leads to /reference/inspector/code. An empty name adds
// no path at all, so the bare site address is shown.
void CInspector::showHelpForTab(const QString &tab)
{
    host->showHelpUrl(siteAddress(tab.isEmpty() ? QString() : QStringLiteral("/reference/inspector/") + tab));
}

void CInspector::showHelpForTab()
{
    // The explicit empty string selects the overload with a parameter; a call without an argument
    // would come back here and recurse without end.
    showHelpForTab(QString());
}

void CInspector::on_pushButtonInfoCode_clicked()
{
    showHelpForTab(QStringLiteral("code"));
}
