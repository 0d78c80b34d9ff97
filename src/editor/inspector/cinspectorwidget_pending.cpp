// Stand-in: the widget-settings panel's handlers, its refresh for the current block, its list-layout presets
// and group selection, and its media, item-view and value setters. Each body here is neutral (the few
// plain signal hand-offs of the buttons excepted) so the panel's meta-object is whole and every slot that
// the form connects by name finds its control; the panel's behaviour for them replaces this file.
#include "cinspectorwidget.h"

// Defines slots of the settings panel, most of them with empty bodies that accept the call and
// change nothing. The others pass a user action on: three kinds of request leave as the signals
// resetWidget, openFontTab and openDatabaseConnection, and the eight template buttons all end in
// whenSqlTemplateSelected with their own number. No member is written here, so the slots depend on
// no order of calls. Parameters are left unnamed where a body does not use them, which avoids
// unused-parameter warnings.
void CInspectorWidget::whenCurrentBaseChanged()
{
}

void CInspectorWidget::setControlsText(double)
{
}

void CInspectorWidget::whenSqlTemplateSelected(int)
{
}

void CInspectorWidget::whenDatabaseSelected()
{
}

void CInspectorWidget::whenTableSelected()
{
}

void CInspectorWidget::setDefaultRecordDelegate()
{
}

void CInspectorWidget::addMapModelCustomItem()
{
}

void CInspectorWidget::addMapModelItem()
{
}

void CInspectorWidget::addMapModelText()
{
}

void CInspectorWidget::addMapModelUrl()
{
}

void CInspectorWidget::errorDialog()
{
}

void CInspectorWidget::setComponentDelegateKeyChanged(bool)
{
}

void CInspectorWidget::onDelegateChartsLineColorChanged(const QString &)
{
}

// Qt's connection by name needs the form object's name between "on_" and the signal name, and
// matching argument types. Renaming the control or changing the int here breaks the link at run
// time, with a warning but no compile error.
void CInspectorWidget::on_delegateCameraDevice_currentIndexChanged(int)
{
}

void CInspectorWidget::on_delegateAnimationSelectButton_clicked()
{
}

void CInspectorWidget::on_delegatePdfSelectPdfButton_clicked()
{
}

void CInspectorWidget::on_delegateModel3DSelectFile_clicked()
{
}

void CInspectorWidget::on_delegateAudioSelectFileButton_clicked()
{
}

void CInspectorWidget::on_delegateDioramaSelectBackgroundButton_clicked()
{
}

void CInspectorWidget::on_delegateDioramaSelectMaskButton_clicked()
{
}

void CInspectorWidget::on_delegateTableLayoutType_currentIndexChanged(int)
{
}

void CInspectorWidget::on_delegateTableDelegateSize_clicked(bool)
{
}

void CInspectorWidget::on_delegateWebCreateSnapshot_clicked()
{
}

void CInspectorWidget::on_delegateWebClearSnapshot_clicked()
{
}

void CInspectorWidget::on_delegateGalleryRemoveAll_clicked()
{
}

void CInspectorWidget::on_delegateCustomRemoveAll_clicked()
{
}

void CInspectorWidget::on_delegateVideoRemoveAll_clicked()
{
}

void CInspectorWidget::on_delegateGalleryStyle_currentIndexChanged(int)
{
}

void CInspectorWidget::on_mapMaskRemove_clicked()
{
}

void CInspectorWidget::on_pushButtonInfo_clicked()
{
}

void CInspectorWidget::on_delegateModel3DSelectTextureDiffuse_clicked()
{
}

void CInspectorWidget::on_delegateModel3DRemoveTextureDiffuse_clicked()
{
}

void CInspectorWidget::on_delegateModel3DSelectTextureNormal_clicked()
{
}

void CInspectorWidget::on_delegateModel3DRemoveTextureNormal_clicked()
{
}

void CInspectorWidget::on_delegateModel3DSelectTextureSpecular_clicked()
{
}

void CInspectorWidget::on_delegateModel3DRemoveTextureSpecular_clicked()
{
}

void CInspectorWidget::on_delegateControlsButtonImage_clicked()
{
}

void CInspectorWidget::on_delegateControlsButtonSelectedImage_clicked()
{
}

void CInspectorWidget::on_delegateControlsRemoveButtonImage_clicked()
{
}

void CInspectorWidget::on_delegateControlsRemoveSelectedImage_clicked()
{
}

// QTableWidget passes the new current item first and the previous one second; either can be null,
// for example when the table is cleared or gets its first current item.
void CInspectorWidget::on_delegateChartsLineName_currentItemChanged(QTableWidgetItem *, QTableWidgetItem *)
{
}

void CInspectorWidget::on_delegateComponentEditable_toggled(bool)
{
}

void CInspectorWidget::on_delegateWebArchive_clicked()
{
}

// The QString argument selects the combo box signal that carries the item's text; with int the
// slot would be tied to the overload that carries the index.
void CInspectorWidget::on_delegateTableSelectedGroup_currentIndexChanged(const QString &)
{
}

void CInspectorWidget::on_delegateTableSelectedGroupActive_currentIndexChanged(const QString &)
{
}

void CInspectorWidget::on_delegateWebBlockTree_doubleClicked(const QModelIndex &)
{
}

void CInspectorWidget::on_calendarFixedInterval_toggled(bool)
{
}

void CInspectorWidget::on_pdfViewerDelegateSelectFile_clicked()
{
}

void CInspectorWidget::updateData(int, int)
{
}

void CInspectorWidget::updateColumnsVisibility()
{
}

void CInspectorWidget::tableDelegateApplyPath()
{
}

void CInspectorWidget::whenFileHashed(const QString &, const QString &)
{
}

void CInspectorWidget::wheMapViewCustomClicked(const QModelIndex &)
{
}

void CInspectorWidget::whenMapViewDoubleClicked(const QModelIndex &)
{
}

void CInspectorWidget::whenMapViewClicked(const QModelIndex &)
{
}

void CInspectorWidget::whenDelegateControlTypeChanged(int)
{
}

void CInspectorWidget::whenDelegateChartsTypeChanged(int)
{
}

void CInspectorWidget::whenDelegateRecordAudioFormatChanged(int)
{
}

void CInspectorWidget::whenDelegateRecordFileContainerChanged(int)
{
}

void CInspectorWidget::whenDelegateRecordChannelsChanged(int)
{
}

void CInspectorWidget::whenDelegateRecordSampleRateChanged(int)
{
}

void CInspectorWidget::whenSelectedDateTypeChanged(int)
{
}

void CInspectorWidget::showIconMenu()
{
}

void CInspectorWidget::setDelegateChartsModel(CChartModel *)
{
}

void CInspectorWidget::fillChartLines()
{
}

void CInspectorWidget::setupMapView(QTableView *)
{
}

void CInspectorWidget::selectCameraDevice(const QString &)
{
}

void CInspectorWidget::chooseButtonIcon()
{
}

void CInspectorWidget::queryButtonImage()
{
}

void CInspectorWidget::updateBlockPage()
{
}

void CInspectorWidget::updateBlockProperties()
{
}

CMapModelEditor *CInspectorWidget::mapModelEditor()
{
    // The member is handed out as it stands, neither checked nor created on demand, so the result
    // is only as valid as the member is at the time of the call.
    return m_mapModelEditor;
}

void CInspectorWidget::on_pushButtonResetWidgetWidget_clicked()
{
    // The panel resets nothing itself; whatever is connected to resetWidget does the work, and
    // without a connection the click has no effect.
    emit resetWidget();
}

void CInspectorWidget::on_toolButtonGotoFont_clicked()
{
    emit openFontTab();
}

void CInspectorWidget::on_pushButtonTableFields_clicked()
{
    emit openDatabaseConnection();
}

void CInspectorWidget::on_tableItemFields_doubleClicked(const QModelIndex &)
{
    // Any cell leads to the same request as the fields button, so the index is ignored and the
    // receiver does not learn which field was double-clicked.
    emit openDatabaseConnection();
}

void CInspectorWidget::on_pushButtonTemplate_1_clicked()
{
    // Template numbers start at 1 while the preset list starts at 0: number 1 is presets().at(0),
    // listPreset(0, 1, 3), which is one row of three columns. The number must match the button, as
    // nothing else tells the templates apart.
    whenSqlTemplateSelected(1);
}

void CInspectorWidget::on_pushButtonTemplate_2_clicked()
{
    whenSqlTemplateSelected(2);
}

void CInspectorWidget::on_pushButtonTemplate_3_clicked()
{
    whenSqlTemplateSelected(3);
}

void CInspectorWidget::on_pushButtonTemplate_4_clicked()
{
    whenSqlTemplateSelected(4);
}

void CInspectorWidget::on_pushButtonTemplate_5_clicked()
{
    // Templates 5 to 8 set layout type 0 and templates 1 to 4 set type 1. These are the same types
    // under which layoutSections shows the buttons, so applying a template leaves its own group of
    // buttons visible.
    whenSqlTemplateSelected(5);
}

void CInspectorWidget::on_pushButtonTemplate_6_clicked()
{
    whenSqlTemplateSelected(6);
}

void CInspectorWidget::on_pushButtonTemplate_7_clicked()
{
    whenSqlTemplateSelected(7);
}

void CInspectorWidget::on_pushButtonTemplate_8_clicked()
{
    // 8 is the last number with a preset, at index 7; a number outside 1 to 8 would apply the
    // common values alone.
    whenSqlTemplateSelected(8);
}
