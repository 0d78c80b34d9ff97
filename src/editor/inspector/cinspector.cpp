#include "cinspector.h"

#include "cinspectorwidget.h"
#include "ui_cinspector.h"

#include <QTimer>

namespace {
// The tab-button bar is repainted this long after a page change, once the new page has been laid out.
constexpr int tabsRepaintDelayMs = 50;
}

CInspector::CInspector(IEditor *host, int type, QWidget *parent)
    : IInspector(host, type, parent)
    , ui(std::make_unique<Ui::CInspector>())
    , m_inspectorWidget(new CInspectorWidget(host, IInspector::Type(type), this))
{
    ui->setupUi(this);
    ui->tabWidgetFrame->layout()->addWidget(m_inspectorWidget);
}

CInspector::~CInspector() = default;

bool CInspector::eventFilter(QObject *watched, QEvent *event)
{
    return IInspector::eventFilter(watched, event);
}

void CInspector::setupDarkMode(QComboBox *) {}
void CInspector::setupFloatingBlocks(QComboBox *) {}
void CInspector::setupGroupLayout(QComboBox *) {}
void CInspector::setupListViewOrientation(QComboBox *) {}
void CInspector::setupSwipeDirection(QComboBox *) {}
void CInspector::setupAllowOrientation(QComboBox *) {}
void CInspector::setupRatioFillMode(QComboBox *) {}
void CInspector::setupRatioAnchorsHorizontal(QComboBox *) {}
void CInspector::setupRatioAnchorsVertical(QComboBox *) {}
void CInspector::setupVideoRenderer(QComboBox *) {}
void CInspector::setupWindowMode(QComboBox *) {}
void CInspector::setupStartPage(QComboBox *) {}
void CInspector::setupTargetDevices(QComboBox *) {}

void CInspector::switchToTab(int index)
{
    if (ui->mainTabWidget->currentIndex() == index)
        return;
    ui->mainTabWidget->setCurrentIndex(index);
    QTimer::singleShot(tabsRepaintDelayMs, ui->frameTabsButtons, QOverload<>::of(&QWidget::update));
}

void CInspector::on_tbSettings_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabWidget));
}

void CInspector::on_tbGeometry_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabWidgetGeometry));
}

void CInspector::on_tbStyle_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabWidgetFill));
}

void CInspector::on_tbInteraction_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabWidgetInteraction));
}

void CInspector::on_tbFont_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabFont));
}

void CInspector::on_tbProject_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabPresentation));
}

void CInspector::on_tbDatabases_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabDatabases));
}

void CInspector::on_tbProjectSettings_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectSettings);
}

void CInspector::on_tbProjectAnimation_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectAnimation);
}

void CInspector::on_tbProjectPublish_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectPublish);
}

void CInspector::on_tbProjectSensors_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectSensors);
}

void CInspector::on_tbProjectParse_clicked()
{
    ui->tabWidgetProject->setCurrentWidget(ui->tabProjectParse);
}

// The refresh, the lists and the panes follow in the next steps; until then these do nothing.

void CInspector::whenCurrentBaseChanged()
{
}

void CInspector::whenCurrentPagesContainerChanged()
{
}

void CInspector::whenCurrentPageChanged()
{
}

void CInspector::whenGroupXChanged(float)
{
}

void CInspector::whenGroupYChanged(float)
{
}

void CInspector::whenSystemFontChanged()
{
}

void CInspector::whenPageChangerTypeChanged()
{
}

void CInspector::updateBaseToUiBindings()
{
}

void CInspector::updateContainerToUiBindings()
{
}

void CInspector::updatePageToUiBindings()
{
}

void CInspector::updatePageItemToUiBindings()
{
}

void CInspector::updateBlockToUiBindings()
{
}

void CInspector::whenModelDataChanged(const QModelIndex &, const QModelIndex &, const QVector<int> &)
{
}

void CInspector::whenModelReset(bool)
{
}

void CInspector::whenStructureChanged(const QString &)
{
}

void CInspector::whenTargetDeviceChanged()
{
}

void CInspector::updateTabsEnablement()
{
}

void CInspector::whenControlTypeChanged(const QString &)
{
}

void CInspector::setMarginEnabled()
{
}

void CInspector::setFixedWidth(bool)
{
}

void CInspector::setFixedHeight(bool)
{
}

void CInspector::whenParticlesVisibleChanged()
{
}

void CInspector::selectPageBackgroundColor()
{
}

void CInspector::selectBlockGroupScrollBackgroundColor()
{
}

void CInspector::selectBlockGroupScrollColor()
{
}
