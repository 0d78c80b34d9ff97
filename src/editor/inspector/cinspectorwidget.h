// Stand-in: the widget-settings panel ("CInspectorWidget"). It builds the widget-settings form on itself and
// declares the panel's signals and slots, the slots that the form connects by name included; it binds nothing
// yet, so the slots do nothing.
#pragma once

#include "iinspector.h"

#include <memory>

class QModelIndex;
class QTableWidgetItem;

namespace Ui {
class CInspectorWidget;
}

class CInspectorWidget : public IInspector
{
    Q_OBJECT

public:
    CInspectorWidget(IEditor *host, IInspector::Type type, QWidget *parent);
    ~CInspectorWidget() override;

signals:
    void openDatabase();
    void openFontTab();
    void resetWidget();
    void controlType(const QString &type);
    void openDatabaseConnection();

public slots:
    void whenCurrentBaseChanged();
    void setControlsText(double newIndex);
    void whenMobileOSCompatibilityModeChanged(bool newMobileOSCompatibilityMode);
    void whenSqlTemplateSelected(int newTemplate);
    void whenDatabaseSelected();
    void setupTableComboBox();
    void whenTableSelected();
    void setDefaultRecordDelegate();

private slots:
    // Connected by name by the form's set-up: the header bar.
    void on_pushButtonInfo_clicked();
    void on_pushButtonResetWidgetWidget_clicked();
    // Connected by name: pages 0 to 14.
    void on_delegateGalleryRemoveAll_clicked();
    void on_delegateGalleryStyle_currentIndexChanged(int index);
    void on_delegateWebArchive_clicked();
    void on_delegateWebClearSnapshot_clicked();
    void on_delegateWebCreateSnapshot_clicked();
    void on_delegateWebBlockTree_doubleClicked(const QModelIndex &index);
    void on_delegateVideoRemoveAll_clicked();
    void on_delegateAnimationSelectButton_clicked();
    void on_delegateModel3DSelectFile_clicked();
    void on_delegateModel3DSelectTextureDiffuse_clicked();
    void on_delegateModel3DRemoveTextureDiffuse_clicked();
    void on_delegateModel3DSelectTextureNormal_clicked();
    void on_delegateModel3DRemoveTextureNormal_clicked();
    void on_delegateModel3DSelectTextureSpecular_clicked();
    void on_delegateModel3DRemoveTextureSpecular_clicked();
    void on_delegateChartsLineName_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void on_delegateControlsButtonImage_clicked();
    void on_delegateControlsButtonSelectedImage_clicked();
    void on_delegateControlsRemoveButtonImage_clicked();
    void on_delegateControlsRemoveSelectedImage_clicked();
    void on_delegatePdfSelectPdfButton_clicked();
    void on_delegateCameraDevice_currentIndexChanged(int index);
    void on_delegateAudioSelectFileButton_clicked();
    void on_delegateDioramaSelectBackgroundButton_clicked();
    void on_delegateDioramaSelectMaskButton_clicked();
    void on_mapMaskRemove_clicked();
    // Connected by name: pages 15 to 28.
    void on_delegateTableLayoutType_currentIndexChanged(int index);
    void on_delegateTableSelectedGroup_currentIndexChanged(const QString &text);
    void on_delegateTableSelectedGroupActive_currentIndexChanged(const QString &text);
    void on_delegateTableDelegateSize_clicked(bool checked);
    void on_pushButtonTableFields_clicked();
    void on_tableItemFields_doubleClicked(const QModelIndex &index);
    void on_pushButtonTemplate_1_clicked();
    void on_pushButtonTemplate_2_clicked();
    void on_pushButtonTemplate_3_clicked();
    void on_pushButtonTemplate_4_clicked();
    void on_pushButtonTemplate_5_clicked();
    void on_pushButtonTemplate_6_clicked();
    void on_pushButtonTemplate_7_clicked();
    void on_pushButtonTemplate_8_clicked();
    void on_calendarFixedInterval_toggled(bool checked);
    void on_toolButtonGotoFont_clicked();
    void on_delegateCustomRemoveAll_clicked();
    void on_delegateComponentEditable_toggled(bool checked);
    void on_pdfViewerDelegateSelectFile_clicked();

private:
    std::unique_ptr<Ui::CInspectorWidget> ui;
};
