// CInspector: the tool-button row kept in step with the page shown, a usage-statistics screen view when a
// tab is clicked, the relayout of a block group after its layout settings change, and the downloads folder.
#include "cinspector.h"

#include "canalytics.h"
#include "utilities/cappaths.h"
#include "tree/cblockgroup.h"
#include "ceditorhooks.h"
#include "ui_cinspector.h"

#include <QTimer>
#include <QUrl>

namespace {
// The group lays its children out this long after a layout setting changed, once the change's property
// commands have been applied.
constexpr int relayoutDelayMs = 15;
}

void CInspector::currentTabChanged(int)
{
    const QWidget *page = ui->mainTabWidget->currentWidget();
    const std::pair<QWidget *, QToolButton *> buttons[] = {
        {ui->tabWidget, ui->tbSettings},        {ui->tabWidgetFill, ui->tbStyle},
        {ui->tabWidgetGeometry, ui->tbGeometry}, {ui->tabWidgetInteraction, ui->tbInteraction},
        {ui->tabFont, ui->tbFont},               {ui->tabPresentation, ui->tbProject},
        {ui->tabDatabases, ui->tbDatabases},
    };
    for (const auto &[tab, button] : buttons) {
        if (tab == page)
            button->setChecked(true);
    }
}

void CInspector::on_mainTabWidget_tabBarClicked(int index)
{
    CAnalytics::sendAppview(QStringLiteral("I_") + IInspector::typeName(index), QString(), QString());
}

void CInspector::groupLayoutChanged()
{
    CBlockGroup *group = host ? currentBlockGroup() : nullptr;
    if (!group || group->childCount() == 0)
        return;
    // The group is the timer's context: one deleted meanwhile is skipped.
    QTimer::singleShot(relayoutDelayMs, group, &CBlockGroup::childrenGeometryChanged);
}

void CInspector::on_pushButtonOpenDownloads_clicked()
{
    // A folder given as a "file:" address is read as its local file, so the scheme is never doubled.
    QString folder = CAppPaths::downloadsPath();
    if (folder.startsWith(QLatin1String("file:")))
        folder = QUrl(folder).toLocalFile();
    CEditorHooks::openUrl(QUrl::fromLocalFile(folder));
}
