// Stand-in: the object inspector panel ("CInspector"). It builds its generated form with the widget-settings
// panel on its first page and pages through the form with the tab buttons; the slots the form connects by
// name are declared here, most with empty bodies until the inspector area gives them their behaviour.
#pragma once

#include "iinspector.h"

#include <memory>

class CInspectorWidget;

namespace Ui {
class CInspector;
}

class CInspector : public IInspector
{
    Q_OBJECT

public:
    CInspector(IEditor *host, Type type, QWidget *parent = nullptr);
    ~CInspector() override;

private slots:
    // The tab buttons: each shows its page of the tab widget.
    void on_tbSettings_clicked();
    void on_tbGeometry_clicked();
    void on_tbStyle_clicked();
    void on_tbInteraction_clicked();
    void on_tbProject_clicked();
    void on_tbFont_clicked();
    void on_tbDatabases_clicked();
    void on_mainTabWidget_tabBarClicked(int index);

    // Geometry page.
    void on_blockXPx_editingFinished();
    void on_blockYPx_editingFinished();
    void on_blockWidthPx_editingFinished();
    void on_blockHeightPx_editingFinished();

    // Style page: the image buttons of blocks and pages and their clear buttons, the page icon.
    void on_stylePageItemBackgroundMedia_clicked();
    void on_stylePageItemBackgroundMediaClear_clicked();
    void on_stylePageItemMaskMedia_clicked();
    void on_stylePageItemMaskMediaClear_clicked();
    void on_stylePageItemOverlayMedia_clicked();
    void on_stylePageItemOverlayMediaClear_clicked();
    void on_stylePageItemEffectMedia_clicked();
    void on_stylePageItemEffectMediaClear_clicked();
    void on_stylePageBackgroundMedia_clicked();
    void on_stylePageBackgroundMediaClear_clicked();
    void on_stylePageOverlayMedia_clicked();
    void on_stylePageOverlayMediaClear_clicked();
    void on_pageIcon_clicked();
    void on_pageIconClear_clicked();
    void on_takeScreenShot_clicked();

    // Interaction page.
    void on_blockFixed_clicked();

    // Presentation page: the inner buttons, each showing the inner page of its own name.
    void on_tbProjectSettings_clicked();
    void on_tbProjectPublish_clicked();
    void on_tbProjectAnimation_clicked();
    void on_tbProjectSensors_clicked();
    void on_tbProjectParse_clicked();

    // Presentation page: device and orientation, downloads, splash images, system colours.
    void on_magazineTargetDevice_currentIndexChanged(const QString &device);
    void on_btnPortrait_clicked(bool checked);
    void on_btnLandscape_clicked(bool checked);
    void on_pushButtonOpenDownloads_clicked();
    void on_magazineStyleSplashScreen_clicked();
    void on_magazineStyleSplashScreenClear_clicked();
    void on_magazineStyleSplashIcon_clicked();
    void on_magazineStyleSplashIconClear_clicked();
    void on_tableSystemColor_cellClicked(int row, int column);

    // Databases page.
    void on_interactionDisconnectDatabase_clicked();
    void on_databaseUpdateFromRemote_clicked();
    void on_databasesIsLocalCheckBox_stateChanged(int state);
    void on_databasesDownloadOnStartupCheckBox_stateChanged(int state);
    void on_databaseRemoveParseQuery_clicked();
    void on_databaseCreateParseQuery_clicked();
    void on_databaseEditParseQuery_clicked();

private:
    // Makes page `index` current when it is not, and repaints the tab-button bar a moment later.
    void showPage(int index);

    CInspectorWidget *m_inspectorWidget = nullptr;
    std::unique_ptr<Ui::CInspector> ui;
};
