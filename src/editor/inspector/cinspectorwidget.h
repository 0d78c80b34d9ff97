// The widget-settings panel of the inspector: one form page per widget kind, whose controls edit the
// delegate of the current block. Every control tied to a delegate property turns a user edit into one undo
// command on the delegates of all selected blocks of its kind; the panel fills the option lists, the group
// lists and the field table of the table page, and handles the file choosers, item tables and buttons.
#pragma once

#include "ceditordataprocessor.h"
#include "iinspector.h"

#include <QFileSystemModel>
#include <QPointer>
#include <QRect>
#include <QVector>

class CChartModel;
class CBlock;
class CMapModelEditor;
class CTableView;
class QAction;
class QComboBox;
class QModelIndex;
class QTableView;
class QTableWidgetItem;

namespace Ui {
class CInspectorWidget;
}

class CInspectorWidget : public IInspector
{
    Q_OBJECT

public:
    // How a control follows the block's data source: read-only, or disabled, while the block has one.
    enum SourceLock { NoSourceLock, ReadOnlyWithSource, DisabledWithSource };

    // One control of the form tied to one delegate property: the widget kind (CBlock::DelegateEnum), the
    // property's index and name in that kind's delegate, the control's object name and how the control
    // follows the block's data source.
    struct DelegateControlBinding
    {
        int kind;
        int index;
        const char *property;
        const char *control;
        SourceLock sourceLock = NoSourceLock;
    };
    // One delegate property of a widget kind.
    struct DelegateRow
    {
        int kind;
        int index;
    };
    // What a reset of a block's widget settings does for its kind: nothing, the settings return to the
    // editor's defaults, and besides them the playback bar's or the form controls' colours of the block's
    // style return to the project's style.
    enum SettingsReset { NoSettingsReset, DefaultSettings, DefaultSettingsAndPlayback,
                         DefaultSettingsAndControlColours };

    CInspectorWidget(IEditor *host, IInspector::Type type, QWidget *parent);
    ~CInspectorWidget() override;

    // Every control-to-property pair of the panel, by widget kind and property index; both directions of
    // binding walk it. Generated from the rows of the kinds' property tables that name a control (ui=).
    static const QVector<DelegateControlBinding> &delegateControlBindings();
    // The object name of the widget kind's page on the form (varStringDelegate).
    static QString kindPageName(int kind);
    // The delegate properties that a reset of a block's widget settings leaves as they are, what the user
    // made the widget show (the rows flagged ui-keep), by widget kind and index.
    static const QVector<DelegateRow> &keptDelegateRows();
    // What a reset does for the widget kind; kinds past the widget kinds have nothing to reset.
    static SettingsReset settingsReset(int kind);
    // After a reset of the block's widget settings: the kind's page shows the defaults of its lists that
    // no property holds.
    void whenSettingsReset(const CBlock *block);

    // The panel's fixed option lists: each clears the box, adds its items and sets "uiValuesList".
    static void setupCalendarEventFill(QComboBox *combo);
    static void setupLegendAlignment(QComboBox *combo);
    static void setupFrameRate(QComboBox *combo);
    static void setupOrientation(QComboBox *combo);
    static void setupMapType(QComboBox *combo);

    // The part of the presentation view that shows a block, in view pixels: the editor's scale, the project's
    // size, the view widget's size and the block's size as fractions of the page; values cut toward zero.
    static QRect snapshotCropRect(double scale, const QSize &projectSize, const QSize &viewSize,
                                  const QSizeF &blockSize);
    // A fresh folder name for a web archive: 32 characters drawn from A-Z, a-z and 0-9.
    static QString randomArchiveName();

    // Adds the cameras present when the camera list is still empty; a second call changes nothing.
    void setupCameraDevices();
    // Rebuilds the field table of the current block's table for a layout style (CEnums::LayoutStyle);
    // without a current block it stays as it is.
    void setupTableItemFields(int layoutType);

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
    // Both group lists of the table page from the open project, without recording a command.
    void setupTableComboBox();
    void whenTableSelected();
    void setDefaultRecordDelegate();

private slots:
    void addMapModelCustomItem();
    void addMapModelItem();
    void addMapModelText();
    void addMapModelUrl();
    void errorDialog();
    void setComponentDelegateKeyChanged(bool enable);
    void onDelegateChartsLineColorChanged(const QString &newColor);

    // Connected by name when the form is set up.
    void on_delegateCameraDevice_currentIndexChanged(int index);
    void on_delegateAnimationSelectButton_clicked();
    void on_delegatePdfSelectPdfButton_clicked();
    void on_delegateModel3DSelectFile_clicked();
    void on_delegateAudioSelectFileButton_clicked();
    void on_delegateDioramaSelectBackgroundButton_clicked();
    void on_delegateDioramaSelectMaskButton_clicked();
    void on_delegateTableLayoutType_currentIndexChanged(int index);
    void on_delegateTableDelegateSize_clicked(bool checked);
    void on_delegateWebCreateSnapshot_clicked();
    void on_delegateWebClearSnapshot_clicked();
    void on_delegateGalleryRemoveAll_clicked();
    void on_delegateCustomRemoveAll_clicked();
    void on_delegateVideoRemoveAll_clicked();
    void on_delegateGalleryStyle_currentIndexChanged(int index);
    void on_mapMaskRemove_clicked();
    void on_pushButtonInfo_clicked();
    void on_delegateModel3DSelectTextureDiffuse_clicked();
    void on_delegateModel3DRemoveTextureDiffuse_clicked();
    void on_delegateModel3DSelectTextureNormal_clicked();
    void on_delegateModel3DRemoveTextureNormal_clicked();
    void on_delegateModel3DSelectTextureSpecular_clicked();
    void on_delegateModel3DRemoveTextureSpecular_clicked();
    void on_delegateControlsButtonImage_clicked();
    void on_delegateControlsButtonSelectedImage_clicked();
    void on_delegateControlsRemoveButtonImage_clicked();
    void on_delegateControlsRemoveSelectedImage_clicked();
    void on_delegateChartsLineName_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *previous);
    void on_delegateComponentEditable_toggled(bool checked);
    void on_pushButtonTemplate_1_clicked();
    void on_pushButtonTemplate_2_clicked();
    void on_pushButtonTemplate_3_clicked();
    void on_pushButtonTemplate_4_clicked();
    void on_pushButtonTemplate_5_clicked();
    void on_pushButtonTemplate_6_clicked();
    void on_pushButtonTemplate_7_clicked();
    void on_pushButtonTemplate_8_clicked();
    void on_delegateWebArchive_clicked();
    // The combo box's text overload of currentIndexChanged (deprecated in Qt 5.15, still emitted).
    void on_delegateTableSelectedGroup_currentIndexChanged(const QString &arg1);
    void on_delegateTableSelectedGroupActive_currentIndexChanged(const QString &arg1);
    void on_delegateWebBlockTree_doubleClicked(const QModelIndex &index);
    void on_pushButtonResetWidgetWidget_clicked();
    void on_calendarFixedInterval_toggled(bool checked);
    void on_toolButtonGotoFont_clicked();
    void on_pushButtonTableFields_clicked();
    void on_tableItemFields_doubleClicked(const QModelIndex &index);
    void on_pdfViewerDelegateSelectFile_clicked();

    void updateData(int row, int column);
    void updateColumnsVisibility();
    void tableDelegateApplyPath();
    void whenFileHashed(const QString &fileName, const QString &relativePath);
    void wheMapViewCustomClicked(const QModelIndex &index);
    void whenMapViewDoubleClicked(const QModelIndex &index);
    void whenMapViewClicked(const QModelIndex &index);
    void whenDelegateControlTypeChanged(int index);
    void whenDelegateChartsTypeChanged(int index);
    void whenDelegateRecordAudioFormatChanged(int index);
    void whenDelegateRecordFileContainerChanged(int index);
    void whenDelegateRecordChannelsChanged(int index);
    void whenDelegateRecordSampleRateChanged(int index);
    void whenSelectedDateTypeChanged(int index);
    void showIconMenu();

    // Does nothing: the group boxes' binders store the choice.
    void whenSelectedGroupChanged(int index);

private:
    // Construction, step by step.
    void createButtonImageActions();
    void fillOptionLists();
    void setInitialVisibility();
    void connectItemTables();
    void bindDelegateControls();
    void connectHelpButtons();
    void setupRecorderLists();

    // The item-map editor shared by the four item tables, made on first use.
    CMapModelEditor *mapModelEditor();
    void setDelegateChartsModel(CChartModel *model);
    void fillChartLines();
    void setupMapView(QTableView *view);
    void selectCameraDevice(const QString &deviceId);
    void chooseButtonIcon();
    // Opens the menu of the button-image actions at the cursor.
    void execIconMenu();
    // One command on the selected blocks of a kind that sets a property to a value.
    void pushDelegateProperty(int kind, int index, const QVariant &value);
    // A file of a kind for the selected blocks.
    void browseForSelected(CEditorDataProcessor::QueriedFileType type);
    // The current block's web archive folder in the media cache; empty, logged, when the stored name is
    // not a safe name inside the cache.
    QString webArchiveFolder(const CBlock *block) const;
    void showWebArchive(const CBlock *block);
    // The recorder lists show the block's own container, rate and channels without writing them.
    void showRecorderValues(const CBlock *block);
    // Selects in a group list the item of a group id as the table block stores it.
    void selectGroup(QComboBox *groups, int groupId);
    // Moves a group list from a page heading on to the page's first group.
    void skipPageHeading(QComboBox *groups, const QString &text);
    void selectAllAndDelete(CTableView *view);
    void findBoundControls();
    // How the animation page describes its source: by the file name's suffix, else the frame count of the
    // image list.
    static QString animationSourceText(const QString &fileName, const QString &imagesList);

    // The control and row label of each pair of delegateControlBindings(), in its order.
    struct BoundControl
    {
        QWidget *control;
        QObject *label;
    };
    // A step of a kind's page with the current block, which has the page's kind.
    using PageStep = void (CInspectorWidget::*)(const CBlock *block);
    // The item table (a CTableView) of a kind's page: its object name, how many of its leading columns
    // (x, y, key) stay hidden and the width of its file column (0: as it is).
    struct ItemTable
    {
        const char *view;
        int hiddenColumns;
        int fileColumnWidth;
    };
    // The page of one widget kind on the form and what the panel does there for the kind alone.
    struct KindPage
    {
        // The page's object name, the panel's height limit on it (0: none) and its help page.
        const char *page;
        int maximumHeight;
        const char *help;
        SettingsReset reset;
        ItemTable items;
        // The page's controls enabled only while the block has no data source (besides the bound
        // controls' locks).
        const char *enabledWithoutSource[2];
        // After the page is shown, after the block's values are bound, after a reset of its settings.
        PageStep shown;
        PageStep bound;
        PageStep afterReset;
    };
    // The page of a widget kind; the unknown page for a value outside the widget kinds.
    static const KindPage &kindPage(int kind);
    // One page a kind, in CBlock::DelegateEnum order: the kinds' own rows over the plain pages.
    static QVector<KindPage> kindPages();
    static KindPage plainPage(int kind);
    // The help page of the kind whose page has that object name; empty for none.
    static QString kindHelpPage(const QString &page);
    // Locks the kind's controls that follow the block's data source, as it has one or not.
    void lockToDataSource(int kind, bool withSource);
    // The steps of the kinds' pages.
    void showAnimationSource(const CBlock *block);
    void showTableFields(const CBlock *block);
    void showComponentItems(const CBlock *block);
    void showCamera(const CBlock *block);
    void showChart(const CBlock *block);
    void showTableGroups(const CBlock *block);
    void resetRecorderLists(const CBlock *block);
    // The item table's columns as the page wants them.
    static void fitItemColumns(QTableView *view, const ItemTable &items);
    // Asks for the image file of the button image the menu was opened for.
    void queryButtonImage();
    // Shows the page of the current block's kind, then loads the block's values into it.
    void updateBlockPage();
    void updateBlockProperties();

    Ui::CInspectorWidget *ui;
    CMapModelEditor *m_mapModelEditor;
    QPointer<CChartModel> m_chartModel;
    QVector<BoundControl> m_boundControls;
    QFileSystemModel m_webArchiveModel;
    QAction *m_iconAction;
    QAction *m_imageAction;
    // The image the button-image menu works on; the button image until a selected-image button is used.
    CEditorDataProcessor::QueriedFileType m_queriedImageType =
        CEditorDataProcessor::QueriedDelegateControlsButtonImageFile;
};
