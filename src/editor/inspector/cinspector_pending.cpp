// CInspector: the handlers whose behaviour is still to come (pixel geometry and devices, media pickers,
// databases and parse queries, tab buttons' check marks and small actions, the database panel, resets,
// the system colour table, help links and the page icon from a screenshot). Until then each does nothing,
// so the form's connections and the refresh can already reach them.
#include "cinspector.h"

// Sets no model or columns on the view. The parameter is unnamed because nothing reads it, which
// also keeps compilers from warning about it.
void CInspector::setupDatabasesView(QTableView *)
{
}

void CInspector::setupParseQueriesView(QTableView *)
{
}

void CInspector::updateDatabaseButtons()
{
}

void CInspector::showTableImportForm()
{
}

void CInspector::showSqlSettingsForm()
{
}

void CInspector::updateDatabsesView()
{
}

void CInspector::whenDatabaseCahnged()
{
}

void CInspector::resetSettings()
{
}

void CInspector::resetDelegateButton(const QString &)
{
}

void CInspector::resetPlaybackMenu()
{
}

void CInspector::setupTableSystemColor()
{
}

// QTableWidget::cellClicked passes the row first and then the column.
void CInspector::on_tableSystemColor_cellClicked(int, int)
{
}

void CInspector::showHelp()
{
}

void CInspector::showHelpForTab(const QString &)
{
}

void CInspector::showHelpForTab()
{
}

void CInspector::on_pushButtonInfoCode_clicked()
{
}

void CInspector::on_takeScreenShot_clicked()
{
}

void CInspector::onGeometryChanged()
{
}

void CInspector::onMagazineGeometryChanged()
{
}

void CInspector::on_blockFixed_clicked()
{
}

// editingFinished comes when Return is pressed or the field loses focus, so a typed number arrives
// as one finished entry and not digit by digit. The same holds for the other three pixel fields.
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

// The argument is the button's checked state, which is false for a button that is not checkable.
void CInspector::on_btnPortrait_clicked(bool)
{
}

void CInspector::on_btnLandscape_clicked(bool)
{
}

// Qt's connection by name compares signatures as well, so the QString parameter picks the text
// overload of currentIndexChanged rather than the index one.
void CInspector::on_magazineTargetDevice_currentIndexChanged(const QString &)
{
}

void CInspector::on_pageIcon_clicked()
{
}

void CInspector::on_pageIconClear_clicked()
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

void CInspector::deleteDatabase()
{
}

void CInspector::onDatabaseNameEdited(QWidget *)
{
}

// Slots named on_, then the object, then the signal are matched to the form's widgets by name at
// run time, so renaming a widget or its slot alone breaks the link without a compile error.
void CInspector::on_databaseCreateParseQuery_clicked()
{
}

void CInspector::on_databaseEditParseQuery_clicked()
{
}

void CInspector::on_databaseRemoveParseQuery_clicked()
{
}

void CInspector::on_databaseUpdateFromRemote_clicked()
{
}

// stateChanged carries a Qt::CheckState, so a checked box arrives as 2 and not as 1.
void CInspector::on_databasesIsLocalCheckBox_stateChanged(int)
{
}

void CInspector::on_databasesDownloadOnStartupCheckBox_stateChanged(int)
{
}

void CInspector::on_interactionDisconnectDatabase_clicked()
{
}

void CInspector::on_interactionResultPane_doubleClicked(const QModelIndex &)
{
}

void CInspector::currentTabChanged(int)
{
}

// Qt sends this also for a click on the tab that is already current, unlike a change of the
// current tab; the index is -1 when the click hits no tab.
void CInspector::on_mainTabWidget_tabBarClicked(int)
{
}

void CInspector::groupLayoutChanged()
{
}

void CInspector::on_pushButtonOpenDownloads_clicked()
{
}
