// The object inspector ("CInspector"): a tool window whose pages edit the current object's widget settings,
// geometry, style, interaction and font, the project as a whole and its databases. Almost every control is
// bound once to a document property through the editor's binding processor; the bindings that follow the
// current object are made again whenever the editor announces a new current base, pages container or page.
// The first page hosts the widget-settings panel, made when a block is first current. The slots named after a form widget and one of its signals
// are connected by name when the form is set up.
#pragma once

#include "cbindingprocessor.h"
#include "iinspector.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class CAbstractGeneratedClass;
class CInspectorWidget;
class QComboBox;
class QModelIndex;
class QTableView;

namespace Ui {
class CInspector;
}

class CInspector : public IInspector
{
    Q_OBJECT

public:
    CInspector(IEditor *host, int type, QWidget *parent = nullptr);
    ~CInspector() override;

    // Selects the whole text of a plain spin box shortly after it takes the focus; never consumes.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The inspector's own value lists: translated items and their stored values in "uiValuesList".
    static void setupDarkMode(QComboBox *box);
    static void setupFloatingBlocks(QComboBox *box);
    static void setupGroupLayout(QComboBox *box);
    static void setupListViewOrientation(QComboBox *box);
    static void setupSwipeDirection(QComboBox *box);
    static void setupAllowOrientation(QComboBox *box);
    static void setupRatioFillMode(QComboBox *box);
    static void setupRatioAnchorsHorizontal(QComboBox *box);
    static void setupRatioAnchorsVertical(QComboBox *box);
    static void setupVideoRenderer(QComboBox *box);
    static void setupWindowMode(QComboBox *box);
    // "Default" and every page of the project in document order, the stored start page current.
    void setupStartPage(QComboBox *box);
    // The devices of the editor's device list by name (headings left out), remembered in devices().
    void setupTargetDevices(QComboBox *box);
    // The fields of each device's line in the device list, by name.
    const QMap<QString, QStringList> &devices() const { return m_devices; }

    // Shows page index of the tab widget and repaints the tab buttons a moment later; the page shown
    // already changes nothing.
    void switchToTab(int index);

    // The database panel's views and buttons.
    void setupDatabasesView(QTableView *view);
    void setupParseQueriesView(QTableView *view);
    void updateDatabaseButtons();

public slots:
    // Following the current object.
    void whenCurrentBaseChanged();
    void whenCurrentPagesContainerChanged();
    void whenCurrentPageChanged();
    void whenGroupXChanged(float x);
    void whenGroupYChanged(float y);
    void whenSystemFontChanged();
    void whenPageChangerTypeChanged();
    void updateBaseToUiBindings();
    void updateContainerToUiBindings();
    void updatePageToUiBindings();
    void updatePageItemToUiBindings();
    void updateBlockToUiBindings();

    // The start page and target device lists.
    void whenModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                              const QVector<int> &roles);
    void whenModelReset(bool inProgress);
    void whenStructureChanged(const QString &path);
    void whenTargetDeviceChanged();

    // Pages, buttons and panes.
    void updateTabsEnablement();
    void whenControlTypeChanged(const QString &type);
    void setMarginEnabled();
    void setFixedWidth(bool);
    void setFixedHeight(bool);
    void on_tbSettings_clicked();
    void on_tbGeometry_clicked();
    void on_tbStyle_clicked();
    void on_tbInteraction_clicked();
    void on_tbFont_clicked();
    void on_tbProject_clicked();
    void on_tbDatabases_clicked();
    void on_tbProjectSettings_clicked();
    void on_tbProjectAnimation_clicked();
    void on_tbProjectPublish_clicked();
    void on_tbProjectSensors_clicked();
    void on_tbProjectParse_clicked();

    // The database panel.
    void showTableImportForm();
    void showSqlSettingsForm();
    void updateDatabsesView();
    void whenDatabaseCahnged();

    // Resets of item settings.
    void resetSettings();
    void resetDelegateButton(const QString &path);
    void resetPlaybackMenu();

    // The system colour table.
    void setupTableSystemColor();
    void on_tableSystemColor_cellClicked(int row, int column);

    // Help links; the form has no code help button, so nothing connects the last one by name.
    void showHelp();
    void showHelpForTab(const QString &tab);
    void showHelpForTab();
    void on_pushButtonInfoCode_clicked();

    // The page icon from a screenshot.
    void on_takeScreenShot_clicked();

    // Geometry in pixels, project size and device.
    void onGeometryChanged();
    void onMagazineGeometryChanged();
    void on_blockFixed_clicked();
    void on_blockXPx_editingFinished();
    void on_blockYPx_editingFinished();
    void on_blockWidthPx_editingFinished();
    void on_blockHeightPx_editingFinished();
    void on_btnPortrait_clicked(bool checked);
    void on_btnLandscape_clicked(bool checked);
    void on_magazineTargetDevice_currentIndexChanged(const QString &name);

    // Media pickers and their clear buttons.
    void on_pageIcon_clicked();
    void on_pageIconClear_clicked();
    void on_stylePageBackgroundMedia_clicked();
    void on_stylePageBackgroundMediaClear_clicked();
    void on_stylePageOverlayMedia_clicked();
    void on_stylePageOverlayMediaClear_clicked();
    void on_magazineStyleSplashScreen_clicked();
    void on_magazineStyleSplashScreenClear_clicked();
    void on_magazineStyleSplashIcon_clicked();
    void on_magazineStyleSplashIconClear_clicked();
    void on_stylePageItemBackgroundMedia_clicked();
    void on_stylePageItemBackgroundMediaClear_clicked();
    void on_stylePageItemMaskMedia_clicked();
    void on_stylePageItemMaskMediaClear_clicked();
    void on_stylePageItemOverlayMedia_clicked();
    void on_stylePageItemOverlayMediaClear_clicked();
    void on_stylePageItemEffectMedia_clicked();
    void on_stylePageItemEffectMediaClear_clicked();

    // Databases and parse queries; the form has no result pane, so nothing connects the last one by name.
    void deleteDatabase();
    void onDatabaseNameEdited(QWidget *editor);
    void on_databaseCreateParseQuery_clicked();
    void on_databaseEditParseQuery_clicked();
    void on_databaseRemoveParseQuery_clicked();
    void on_databaseUpdateFromRemote_clicked();
    void on_databasesIsLocalCheckBox_stateChanged(int state);
    void on_databasesDownloadOnStartupCheckBox_stateChanged(int state);
    void on_interactionDisconnectDatabase_clicked();
    void on_interactionResultPane_doubleClicked(const QModelIndex &index);

    // Tabs and small actions.
    void currentTabChanged(int index);
    void on_mainTabWidget_tabBarClicked(int index);
    void groupLayoutChanged();
    void on_pushButtonOpenDownloads_clicked();

    // Kept for the connections that reach them; they do nothing.
    void whenParticlesVisibleChanged();
    void selectPageBackgroundColor();
    void selectBlockGroupScrollBackgroundColor();
    void selectBlockGroupScrollColor();

private:
    // Construction steps.
    // The widget-settings panel, made on the first call.
    CInspectorWidget *widgetPanel();
    void fillValueLists();
    void connectMediaButtons();
    void hideUnusedControls();
    void connectFormControls();
    void connectProject();
    // The plain spin boxes under root select their text when they take the focus.
    void installSpinBoxFilters(QWidget *root);
    void connectHelpAndResetButtons();
    // The bindings made once: both directions of the project style and the project, the control-to-model
    // side of the selection's styles, fonts and geometry.
    void bindProjectStyle();
    void bindProject();
    void bindStyle();
    void bindSelection();

    // The inspector's descendant of that name (as findChild answers); null when there is none. The form's
    // names are indexed at the first look-up, so a refresh, which asks for hundreds, walks the form once.
    QObject *control(const QString &name) const;
    // Model to control for property index of object, with the control's caption label; no control, no
    // binding.
    void bindToUi(CAbstractGeneratedClass *object, int index, QObject *box,
                  CBindingProcessor::BindingType type);
    // prefix + the property name with its first letter upper-cased (the name alone without a prefix).
    static QString controlName(const QString &prefix, const QString &property);

    std::unique_ptr<Ui::CInspector> ui;
    CInspectorWidget *m_inspectorWidget = nullptr;
    // The table-import and SQL-settings dialogs, made on first use.
    QWidget *m_importDialog = nullptr;
    QWidget *m_sqlDialog = nullptr;
    QMap<QString, QStringList> m_devices;
    mutable QHash<QString, QPointer<QObject>> m_controls;
};
