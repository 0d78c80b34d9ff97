#include "cinspector.h"

#include "cinspectorwidget.h"
#include "ui_cinspector.h"

#include <QTimer>

namespace {
// The pages of the tab widget that the tab buttons show.
enum Page { SettingsPage = 0, GeometryPage, StylePage, InteractionPage, ProjectPage, FontPage, DatabasesPage };
// The tab-button bar is repainted this long after a page change, once the new page has been laid out.
constexpr int tabsRepaintDelayMs = 50;
}

CInspector::CInspector(IEditor *host, Type type, QWidget *parent)
    : IInspector(host, type, parent)
    , m_inspectorWidget(new CInspectorWidget(host, type, this))
    , ui(std::make_unique<Ui::CInspector>())
{
    ui->setupUi(this);
    ui->verticalLayout_11->addWidget(m_inspectorWidget);
}

CInspector::~CInspector() = default;

void CInspector::showPage(int index)
{
    if (ui->mainTabWidget->currentIndex() == index)
        return;
    ui->mainTabWidget->setCurrentIndex(index);
    QTimer::singleShot(tabsRepaintDelayMs, ui->frameTabsButtons, QOverload<>::of(&QWidget::repaint));
}

void CInspector::on_tbSettings_clicked()
{
    showPage(SettingsPage);
}

void CInspector::on_tbGeometry_clicked()
{
    showPage(GeometryPage);
}

void CInspector::on_tbStyle_clicked()
{
    showPage(StylePage);
}

void CInspector::on_tbInteraction_clicked()
{
    showPage(InteractionPage);
}

void CInspector::on_tbProject_clicked()
{
    showPage(ProjectPage);
}

void CInspector::on_tbFont_clicked()
{
    showPage(FontPage);
}

void CInspector::on_tbDatabases_clicked()
{
    showPage(DatabasesPage);
}

void CInspector::on_tbProjectSettings_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectSettings);
}

void CInspector::on_tbProjectPublish_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectPublish);
}

void CInspector::on_tbProjectAnimation_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectAnimation);
}

void CInspector::on_tbProjectSensors_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectSensors);
}

void CInspector::on_tbProjectParse_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectParse);
}

// The handlers below get their behaviour with the inspector's pages; until then they do nothing.

void CInspector::on_mainTabWidget_tabBarClicked(int)
{
}

void CInspector::on_blockXPx_editingFinished()
{
}

void CInspector::on_blockYPx_editingFinished()
{
}

void CInspector::on_blockWidthPx_editingFinished()
{
}

void CInspector::on_blockHeightPx_editingFinished()
{
}

void CInspector::on_stylePageItemBackgroundMedia_clicked()
{
}

void CInspector::on_stylePageItemBackgroundMediaClear_clicked()
{
}

void CInspector::on_stylePageItemMaskMedia_clicked()
{
}

void CInspector::on_stylePageItemMaskMediaClear_clicked()
{
}

void CInspector::on_stylePageItemOverlayMedia_clicked()
{
}

void CInspector::on_stylePageItemOverlayMediaClear_clicked()
{
}

void CInspector::on_stylePageItemEffectMedia_clicked()
{
}

void CInspector::on_stylePageItemEffectMediaClear_clicked()
{
}

void CInspector::on_stylePageBackgroundMedia_clicked()
{
}

void CInspector::on_stylePageBackgroundMediaClear_clicked()
{
}

void CInspector::on_stylePageOverlayMedia_clicked()
{
}

void CInspector::on_stylePageOverlayMediaClear_clicked()
{
}

void CInspector::on_pageIcon_clicked()
{
}

void CInspector::on_pageIconClear_clicked()
{
}

void CInspector::on_takeScreenShot_clicked()
{
}

void CInspector::on_blockFixed_clicked()
{
}

void CInspector::on_magazineTargetDevice_currentIndexChanged(const QString &)
{
}

void CInspector::on_btnPortrait_clicked(bool)
{
}

void CInspector::on_btnLandscape_clicked(bool)
{
}

void CInspector::on_pushButtonOpenDownloads_clicked()
{
}

void CInspector::on_magazineStyleSplashScreen_clicked()
{
}

void CInspector::on_magazineStyleSplashScreenClear_clicked()
{
}

void CInspector::on_magazineStyleSplashIcon_clicked()
{
}

void CInspector::on_magazineStyleSplashIconClear_clicked()
{
}

void CInspector::on_tableSystemColor_cellClicked(int, int)
{
}

void CInspector::on_interactionDisconnectDatabase_clicked()
{
}

void CInspector::on_databaseUpdateFromRemote_clicked()
{
}

void CInspector::on_databasesIsLocalCheckBox_stateChanged(int)
{
}

void CInspector::on_databasesDownloadOnStartupCheckBox_stateChanged(int)
{
}

void CInspector::on_databaseRemoveParseQuery_clicked()
{
}

void CInspector::on_databaseCreateParseQuery_clicked()
{
}

void CInspector::on_databaseEditParseQuery_clicked()
{
}
