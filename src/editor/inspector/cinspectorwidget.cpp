/*
 * Sets up the panel that edits a block's widget settings: the constructor fills the combo boxes,
 * chooses which controls start visible, connects signals and then binds the controls to the model.
 * Fixed choices are kept as two parallel lists, the shown texts and a value list stored as a
 * property of the box, while the recorder and camera boxes carry their values as item data. The
 * value lists have to be in place before binding. The group boxes and the field table are instead
 * filled from the current project and block, and without a host those steps find nothing to read.
 */
#include "cinspectorwidget.h"

#include "cbindingprocessor.h"
#include "tree/cblock.h"
#include "blockdata/cchartmodel.h"
#include "ceditorbinder.h"
#include "ceditorutils.h"
#include "properties/cenums.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "ctablefieldroles.h"
#include "ctableview.h"
#include "ui_cinspectorwidget.h"

#include <QAction>
#include <QAudioEncoderSettings>
#include <QAudioRecorder>
#include <QCameraInfo>
#include <QHeaderView>
#include <QScopedPointer>
#include <QTextOption>

namespace {
// Must equal the context written in the QT_TRANSLATE_NOOP calls, or the lookup at run time misses
// the texts collected under that name.
const char panelContext[] = "CInspectorWidget";

// One item of a fixed option list: its source text and the value stored for it.
struct OptionItem
{
    // Only the pointer is kept, so the text has to outlive the item; the tables below use string
    // literals.
    const char *text;
    // A variant, so that one kind of table can store numbers such as 64 as well as texts such as
    // roadmap.
    QVariant value;
};

// Clears the box and fills it with the items, translated under the disambiguation unless it is null
// (then the texts stand as they are), and their values as "uiValuesList". The box's binder ignores the
// refill.
template<size_t size>
void fillOptions(QComboBox *combo, const OptionItem (&items)[size], const char *disambiguation)
{
    // Comes before clear() and lasts to the end of the function, because clear() and addItems()
    // both move the current index.
    CEditorUtils::ChangeHelper programmatical(combo, CEditorUtils::ProgrammaticalChange);
    QStringList texts;
    QVariantList values;
    for (const OptionItem &item : items) {
        // Translation happens on each fill and not when the static tables are built, so a refill
        // follows the translator installed at that time. A text without a translation comes back
        // unchanged.
        texts.append(disambiguation ? QCoreApplication::translate(panelContext, item.text, disambiguation)
                                    : QString::fromUtf8(item.text));
        values.append(item.value);
    }
    combo->clear();
    combo->addItems(texts);
    // Entry n of this list belongs to item n of the box, so the two must be replaced together. In
    // the legend list, choosing Top at index 2 means the value 32.
    combo->setProperty(CEditorUtils::uiValuesList(), values);
}

// The field table's number column is this wide.
constexpr int fieldNumberWidth = 30;
// Rows of the gallery's item table are this high, whatever they hold.
constexpr int galleryRowHeight = 40;
}

// Without a host (a form check) the panel binds and lists nothing from a project.
CInspectorWidget::CInspectorWidget(IEditor *host, IInspector::Type type, QWidget *parent)
    : IInspector(host, type, parent)
    , ui(new Ui::CInspectorWidget)
    , m_mapModelEditor(nullptr)
    , m_chartModel(nullptr)
{
    // Creates the widgets behind the ui pointers, so it has to precede every step below that uses
    // one.
    ui->setupUi(this);
    createButtonImageActions();
    fillOptionLists();
    // The clear button follows the snapshot: it appears when an image is reported and goes when
    // the image does. setInitialVisibility hides it for the time before the first report.
    connect(ui->delegateWebSnapshot, &CIconedButton::haveImageChanged, ui->delegateWebClearSnapshot,
            &QWidget::setVisible);
    setInitialVisibility();
    connectItemTables();
    for (CTableView *view : {ui->delegateDioramaMapView, ui->delegateGalleryMapView, ui->delegateVideoMapView,
                             ui->delegateCustomMapView})
        view->setDeleteEnabled(true);
    QHeaderView *rows = ui->delegateGalleryMapView->verticalHeader();
    // Fixed mode stops both the user and the contents from resizing rows, so the default section
    // size set next holds for them.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(galleryRowHeight);
    // Connected after fillOptionLists, so filling the boxes does not call these handlers.
    // QOverload picks the index version, as Qt 5 also has a currentIndexChanged that carries the
    // text.
    connect(ui->delegateControlsControlsType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenDelegateControlTypeChanged);
    connect(ui->delegateChartsType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenDelegateChartsTypeChanged);
    connect(ui->delegateInitDateType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenSelectedDateTypeChanged);
    // Must run before bindDelegateControls, which takes its controls from m_boundControls.
    findBoundControls();
    bindDelegateControls();
    updateBlockPage();
    updateBlockProperties();
    ui->delegateComponentEditable->hide();
    ui->delegateComponentName->setReadOnly(true);
    ui->delegateComponentTitle->setReadOnly(true);
    connectHelpButtons();
    setupRecorderLists();
    for (QComboBox *groups : {ui->delegateTableSelectedGroup, ui->delegateTableSelectedGroupActive})
        connect(groups, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CInspectorWidget::whenSelectedGroupChanged);
    // Hidden after the block refresh above, so the date field starts out of sight whatever the
    // refresh did.
    ui->delegateInitialDate->hide();
    ui->delegateInitialDateLabel->hide();
    // Addresses, headers, fingerprints and cookies contain long runs without spaces; wrapping
    // anywhere breaks such a run at the edge of the field instead of letting it run out of view.
    for (QPlainTextEdit *edit : {ui->httpUrl, ui->httpRequestHeader, ui->httpSslFingerprint, ui->httpCookies})
        edit->setWordWrapMode(QTextOption::WrapAnywhere);
    // The host is tested first, so dataProcessor() is not called at all for a panel without one; a
    // null processor just leaves the hash signal unconnected.
    if (CEditorDataProcessor *processor = host ? dataProcessor() : nullptr)
        connect(processor, &CEditorDataProcessor::fileHashed, this, &CInspectorWidget::whenFileHashed);
}

CInspectorWidget::~CInspectorWidget()
{
    // Frees only the structure of pointers. The widgets are children in the panel's object tree
    // and are deleted by the QWidget and QObject destructors afterwards.
    delete ui;
}

void CInspectorWidget::createButtonImageActions()
{
    // The panel is both the parent of the actions and the context of their connections, so the
    // actions are deleted with it and the lambdas cannot run on a destroyed panel.
    m_iconAction = new QAction(tr("Icon"), this);
    m_imageAction = new QAction(tr("Image"), this);
    connect(m_iconAction, &QAction::triggered, this, [this] { chooseButtonIcon(); });
    connect(m_imageAction, &QAction::triggered, this, [this] { queryButtonImage(); });
}

void CInspectorWidget::fillOptionLists()
{
    CEditorUtils::setupControlsType(ui->delegateControlsControlsType);
    CEditorUtils::setupAudioRecordFormat(ui->delegateRecordAudioFormat);
    for (QComboBox *combo : {ui->delegateCameraFillMode, ui->delegateAnimationFillMode,
                             ui->delegateGalleryFillMode, ui->tableFillMode, ui->pdfFillMode})
        CEditorUtils::setupFillMode(combo);
    CEditorUtils::setupVideoFillMode(ui->delegateVideoFillMode);
    CEditorUtils::setupChartType(ui->delegateChartsType);
    CEditorUtils::setupControlsInputType(ui->delegateControlsInputMask);
    CEditorUtils::setupVarDate(ui->delegateInitDateType);
    CEditorUtils::setupHttpRequestFormat(ui->httpContentType);
    CEditorUtils::setupHttpRequestCacheMode(ui->httpCacheLoad);
    CEditorUtils::setupTableLayout(ui->delegateTableLayoutType);
    CEditorUtils::setupPosition(ui->tableTextAlignment);
    CEditorUtils::setupMessageDateAlign(ui->tableMessageDateAlign);
    CEditorUtils::setupMessageName(ui->tableMessageNameAlign);
    CEditorUtils::setupMessageBubble(ui->tableMessageBubble);
    CEditorUtils::setupTableItemPressed(ui->tableItemPressed);
    setupFrameRate(ui->delegateAnimationFrameRate);
    for (QComboBox *combo : {ui->delegateGalleryOrientation, ui->delegateTableDelegateOrientation,
                             ui->delegateControlsOrientation, ui->delegateCalendarOrientation})
        setupOrientation(combo);
    setupMapType(ui->delegateGoogleMapsMapType);
    setupLegendAlignment(ui->delegateChartsLegendAlignment);
    setupCalendarEventFill(ui->delegateCalendarEventFill);
    CEditorUtils::setupPurchaseType(ui->purchaseProductType);
    CEditorUtils::setupAlignmentVertical(ui->delegateGalleryVerticalAlignment);
    CEditorUtils::setupWebPopupBehavior(ui->delegateWebPopupBehavior);
    setupCameraDevices();
}

// The form-control page starts in the state of a button.
void CInspectorWidget::setInitialVisibility()
{
    // The type box's change handler is not connected yet when this runs, so filling that box
    // leaves these controls as the form made them and their first state is set by hand.
    const QList<QWidget *> hidden = {
        ui->delegateWebClearSnapshot, ui->frameGalleryBookSettings, ui->frameGalleryCarouselSettings,
        ui->delegateControlsValue, ui->delegateControlsValueLabel, ui->delegateControlsPlaceholderText,
        ui->delegateControlsPlaceholderTextLabel, ui->delegateControlsInputMask,
        ui->delegateControlsInputMaskLabel, ui->delegateControlsReadOnly, ui->delegateControlsSelectByMouse,
        ui->delegateControlsInputValidator, ui->delegateControlsInputValidatorLabel,
        ui->delegateControlsMaxTextLength, ui->delegateControlsMaxTextLengthLabel,
        ui->delegateControlsCurrentIndex, ui->delegateControlsLabelCurrentIndex, ui->sliderRangeFrame,
        ui->delegateControlsMinimumValueLabel, ui->delegateControlsStepSize, ui->delegateControlsStepSizeLabel,
        ui->delegateControlsModel, ui->delegateControlsModelLabel, ui->delegateControlsModelData,
        ui->delegateControlsModelDataLabel, ui->delegateControlsOrientation, ui->delegateControlsOrientationLabel,
        ui->controlImageFrame, ui->delegateControlsButtonImageLabel, ui->controlSelectedImageFrame,
        ui->delegateControlsButtonSelectedImageLabel, ui->delegateControlsOkButton,
        ui->delegateControlsCancelButton, ui->delegateControlsMsgBoxInfo};
    for (QWidget *widget : hidden)
        widget->hide();
    // show() on a child of a hidden panel only clears its hidden flag; the control appears
    // together with the panel.
    const QList<QWidget *> shown = {ui->delegateControlsCheckable, ui->delegateControlsChecked,
                                    ui->delegateControlsExclusive, ui->delegateControlsLabel,
                                    ui->delegateControlsLabelLabel};
    for (QWidget *widget : shown)
        widget->show();
}

void CInspectorWidget::connectItemTables()
{
    // Each remove button acts straight on its own table, so a new item table needs a pair here to
    // get a working button.
    const QList<QPair<QPushButton *, CTableView *>> removers = {
        {ui->delegateGalleryRemoveItem, ui->delegateGalleryMapView},
        {ui->delegateDioramaRemoveItem, ui->delegateDioramaMapView},
        {ui->delegateVideoRemoveItem, ui->delegateVideoMapView},
        {ui->delegateCustomRemoveItem, ui->delegateCustomMapView}};
    for (const auto &remover : removers)
        connect(remover.first, &QPushButton::clicked, remover.second, &CTableView::deleteSelectedRows);
    // The connection hands over no table, so the shared slot has to find out for itself which of
    // the three lists is meant.
    for (QPushButton *add : {ui->delegateGalleryAddItem, ui->delegateDioramaAddItem, ui->delegateVideoAddItem})
        connect(add, &QPushButton::clicked, this, &CInspectorWidget::addMapModelItem);
    for (QPushButton *add : {ui->delegateGalleryAddUrl, ui->delegateVideoAddUrl})
        connect(add, &QPushButton::clicked, this, &CInspectorWidget::addMapModelUrl);
    connect(ui->delegateCustomAddItem, &QPushButton::clicked, this, &CInspectorWidget::addMapModelCustomItem);
    connect(ui->delegateGalleryMapView, &QAbstractItemView::doubleClicked, this,
            &CInspectorWidget::whenMapViewDoubleClicked);
    // The gallery reports single clicks as well; the other three tables are connected for double
    // clicks alone.
    connect(ui->delegateGalleryMapView, &QAbstractItemView::clicked, this, &CInspectorWidget::whenMapViewClicked);
    for (CTableView *view : {ui->delegateDioramaMapView, ui->delegateVideoMapView, ui->delegateCustomMapView})
        connect(view, &QAbstractItemView::doubleClicked, this, &CInspectorWidget::whenMapViewDoubleClicked);
    connect(ui->delegateChartsLineColor, &CColorWidget::colorChanged, this,
            &CInspectorWidget::onDelegateChartsLineColorChanged);
    // cellChanged is also sent when code sets a cell, not just when the user edits one, so filling
    // this table runs updateData too unless its signals are blocked.
    connect(ui->delegateChartsLineName, &QTableWidget::cellChanged, this, &CInspectorWidget::updateData);
    connect(ui->delegateControlsCurrentIndex, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CInspectorWidget::setControlsText);
}

// The control-to-model side of every pair; the combo boxes carry their value lists by now. The password
// control is marked so that its undo entry never shows the typed value.
void CInspectorWidget::bindDelegateControls()
{
    CBindingProcessor *processor = host ? bindingProcessor() : nullptr;
    if (!processor)
        return;
    ui->httpRequestUserPassword->setProperty(CEditorBinder::secretValueMarker(), true);
    // Controls and bindings are matched by position: control 3 gets the kind and index of binding
    // 3. m_boundControls therefore needs at least as many entries, in the same order, or values go
    // to the wrong property.
    const QVector<DelegateControlBinding> &pairs = delegateControlBindings();
    for (int pair = 0; pair < pairs.size(); ++pair)
        processor->bindDelegateValue(m_boundControls.at(pair).control, pairs.at(pair).kind, pairs.at(pair).index);
}

// Only these section help buttons open a help page; the form's others stay unconnected.
void CInspectorWidget::connectHelpButtons()
{
    // Several buttons share one slot, so they are connected by hand; Qt's connection by name would
    // look for a single object called pushButtonInfo.
    for (QPushButton *button :
         {ui->pushButtonInfoImageStyle, ui->pushButtonInfoImageSettings, ui->pushButtonInfoImageLabels,
          ui->pushButtonInfoMapCustomAPI, ui->pushButtonInfoMapIframe, ui->pushButtonInfoAudioEq,
          ui->pushButtonInfoDioramaMask, ui->pushButtonInfoTableItem, ui->pushButtonInfoTableTemplates,
          ui->pushButtonInfoCalendarColors})
        connect(button, &QPushButton::clicked, this, &CInspectorWidget::on_pushButtonInfo_clicked);
    connect(ui->delegateTablePathActivate, &QPushButton::clicked, this, &CInspectorWidget::tableDelegateApplyPath);
}

// The recorder's lists hold what the multimedia back end offers; they are appended to the form's empty
// boxes and carry their values as item data, not as value lists.
void CInspectorWidget::setupRecorderLists()
{
    // The recorder is needed only to ask what is supported. deleteLater() destroys it once control
    // is back in the event loop, not at the end of this function.
    QScopedPointer<QAudioRecorder, QScopedPointerDeleteLater> recorder(new QAudioRecorder);
    // Default comes first with an empty value; the real containers follow, each with its name as
    // both text and data.
    ui->delegateRecordFileContainer->addItem(tr("Default"), QString());
    for (const QString &container : recorder->supportedContainers())
        ui->delegateRecordFileContainer->addItem(container, container);
    ui->delegateRecordSampleRate->addItem(tr("Default"), 0);
    // Empty encoder settings leave the question open to all formats, and the null pointer means
    // that the answer whether rates between the listed ones also work is not requested.
    for (int rate : recorder->supportedAudioSampleRates(QAudioEncoderSettings(), nullptr))
        ui->delegateRecordSampleRate->addItem(QString::number(rate), rate);
    // The channel counts are a fixed choice and are not asked from the back end; -1 marks the
    // default, as 0 does for the sample rate and an empty text for the container.
    ui->delegateRecordChannels->addItem(tr("Default"), -1);
    for (int channels : {1, 2, 4})
        ui->delegateRecordChannels->addItem(QString::number(channels), channels);
    // Connected last, because adding the first item to an empty box moves its index from -1 to 0
    // and would otherwise call the handler during the fill.
    connect(ui->delegateRecordAudioFormat, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenDelegateRecordAudioFormatChanged);
    connect(ui->delegateRecordFileContainer, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenDelegateRecordFileContainerChanged);
    connect(ui->delegateRecordSampleRate, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenDelegateRecordSampleRateChanged);
    connect(ui->delegateRecordChannels, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CInspectorWidget::whenDelegateRecordChannelsChanged);
}

void CInspectorWidget::setupCalendarEventFill(QComboBox *combo)
{
    static const OptionItem items[] = {{QT_TRANSLATE_NOOP("CInspectorWidget", "Solid"), 0},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Border"), 1},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Dot"), 2}};
    fillOptions(combo, items, "CalendarEventFill");
}

void CInspectorWidget::setupLegendAlignment(QComboBox *combo)
{
    static const OptionItem items[] = {{QT_TRANSLATE_NOOP("CInspectorWidget", "Bottom"), 64},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Left"), 1},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Top"), 32},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Right"), 2}};
    fillOptions(combo, items, "Legend alignment");
}

void CInspectorWidget::setupFrameRate(QComboBox *combo)
{
    // The null disambiguation below leaves these texts untranslated, which suits plain numbers.
    // The default is stored as -1, apart from the real rates.
    static const OptionItem items[] = {{"Default", -1}, {"1", 1},   {"10", 10}, {"24", 24},
                                       {"25", 25},      {"30", 30}, {"50", 50}, {"60", 60}};
    fillOptions(combo, items, nullptr);
}

void CInspectorWidget::setupOrientation(QComboBox *combo)
{
    // The casts store Qt's values as plain integers, 1 for horizontal and 2 for vertical, the same
    // pair that CInspector's ListViewOrientation list uses.
    static const OptionItem items[] = {
        {QT_TRANSLATE_NOOP("CInspectorWidget", "Horizontal"), int(Qt::Horizontal)},
        {QT_TRANSLATE_NOOP("CInspectorWidget", "Vertical"), int(Qt::Vertical)}};
    fillOptions(combo, items, "ListView orientations");
}

void CInspectorWidget::setupMapType(QComboBox *combo)
{
    // This list stores words and not numbers, so the values must keep their exact spelling
    // whatever the translated text says.
    static const OptionItem items[] = {{QT_TRANSLATE_NOOP("CInspectorWidget", "Roadmap"), "roadmap"},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Satellite"), "satellite"},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Hybrid"), "hybrid"},
                                       {QT_TRANSLATE_NOOP("CInspectorWidget", "Terrain"), "terrain"}};
    fillOptions(combo, items, "Map type");
}

// The item data is the device name, which the camera handler stores; there is no value list.
void CInspectorWidget::setupCameraDevices()
{
    // A filled list is kept with its selection, so a camera plugged in later does not appear. If
    // no camera was found, the next call tries again.
    if (ui->delegateCameraDevice->count() > 0)
        return;
    // Two cameras of the same model may show the same description; the device name kept as data
    // still tells them apart.
    for (const QCameraInfo &camera : QCameraInfo::availableCameras())
        ui->delegateCameraDevice->addItem(camera.description(), camera.deviceName());
}

// Lists the groups directly under each page, each page's groups under a heading with the page's title
// (one heading per page, even where titles repeat); a heading stands for its page's first group.
void CInspectorWidget::setupTableComboBox()
{
    QComboBox *const boxes[] = {ui->delegateTableSelectedGroup, ui->delegateTableSelectedGroupActive};
    const char *const disambiguations[] = {"tableSelectedGroup", "tableSelectedGroupActive"};
    // Both guards are made before either box is cleared and last to the end of the function,
    // covering the refill of the two boxes.
    CEditorUtils::ChangeHelper first(boxes[0], CEditorUtils::ProgrammaticalChange);
    CEditorUtils::ChangeHelper second(boxes[1], CEditorUtils::ProgrammaticalChange);
    QStringList texts[2];
    // One value list serves both boxes, since they differ only in the disambiguation of their
    // texts. It starts with 0 for the entry that selects no group.
    QVariantList values{0};
    for (int box = 0; box < 2; ++box) {
        boxes[box]->clear();
        texts[box].append(tr("No group selected", disambiguations[box]));
    }
    // Without a project the page count is 0, and each box ends up with just the entry for no
    // group.
    const CMagazine *root = host ? magazine() : nullptr;
    const int pageCount = root ? root->pageCountAbs() : 0;
    for (int pageIndex = 0; pageIndex < pageCount; ++pageIndex) {
        const CPage *page = root->pageAtAbs(pageIndex);
        if (!page)
            continue;
        // The heading waits for the page's first group, so a page without groups adds no line at
        // all.
        bool headed = false;
        for (int child = 0; child < page->childCount(); ++child) {
            const CBase *group = page->childAt(child);
            if (!group || group->type() != CEnums::BlockGroup)
                continue;
            // The byte arrays are named variables because tr() receives bare pointers into them,
            // which must stay valid during the calls.
            const QByteArray groupTitle = group->title().toUtf8();
            const QByteArray pageTitle = page->title().toUtf8();
            for (int box = 0; box < 2; ++box) {
                if (!headed)
                    texts[box].append(tr(pageTitle.constData(), disambiguations[box]));
                texts[box].append(QLatin1String("    ") + tr(groupTitle.constData(), disambiguations[box]));
            }
            // The heading takes a value of its own so that texts and values stay equally long. A
            // page whose groups have the ids 7 and 9 adds three texts and the values 7, 7, 9, so
            // choosing the heading means group 7.
            if (!headed)
                values.append(group->id());
            values.append(group->id());
            headed = true;
        }
    }
    for (int box = 0; box < 2; ++box) {
        boxes[box]->addItems(texts[box]);
        boxes[box]->setProperty(CEditorUtils::uiValuesList(), values);
    }
}

// Column 1 names the role of each row, column 2 the field the block assigns to it, or a red
// "<SELECT FIELD>" where the block's field list ends early.
void CInspectorWidget::setupTableItemFields(int layoutType)
{
    const CBlock *block = host ? currentBlock() : nullptr;
    if (!block)
        return;
    QTableWidget *table = ui->tableItemFields;
    // Removes the items but keeps the row count and the headers, which is what lets a layout
    // without roles keep its rows.
    table->clearContents();
    // Keeping empty parts preserves positions: "a,,c" gives three fields with a blank second one,
    // where dropping it would move c up to the wrong role. An empty text still gives one empty
    // field.
    const QStringList fields = block->dbFieldName().split(QLatin1Char(','), Qt::KeepEmptyParts);
    table->setColumnWidth(0, fieldNumberWidth);
    // The layouts without fixed roles keep their rows, except Table, which has one row per stored field.
    const QStringList roles = layoutType == CEnums::Table ? CTableFieldRoles::roles(layoutType, fields.size())
                                                          : CTableFieldRoles::fixedRoles(layoutType);
    if (!roles.isEmpty()) {
        table->setRowCount(roles.size());
        for (int row = 0; row < roles.size(); ++row)
            table->setItem(row, 1, new QTableWidgetItem(roles.at(row)));
    }
    // Runs over the table's rows and not over the fields. With three rows and the fields "a,b",
    // rows 1 and 2 show a and b and row 3 gets the red prompt; fields beyond the last row are not
    // shown.
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        auto *field = new QTableWidgetItem(row < fields.size() ? fields.at(row) : QStringLiteral("<SELECT FIELD>"));
        if (row >= fields.size())
            field->setBackground(QColor(QStringLiteral("red")));
        // The table takes ownership of the item and deletes the one it replaces, so nothing is
        // freed here.
        table->setItem(row, 2, field);
    }
}

void CInspectorWidget::whenSelectedGroupChanged(int)
{
}

void CInspectorWidget::whenMobileOSCompatibilityModeChanged(bool)
{
}
