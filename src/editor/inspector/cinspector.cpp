/*
 * Sets up the inspector form and ties its controls to the project and the selection. The
 * constructor fills the value lists first, then makes the lasting bindings: project values in both
 * directions, and edits that go to the selected items. When the current object, page or container
 * changes, update methods bind its properties to the same controls, found by names built from a
 * prefix and the property name. updateTabsEnablement chooses tabs and panes by the object's type.
 * Without a host the form is still built, but nothing is bound.
 */
#include "cinspector.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ceditorcontentmodel.h"
#include "ceditorproperties.h"
#include "ceditorutils.h"
#include "ciconedbutton.h"
#include "cinspectorwidget.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpageitemgeometrycommand.h"
#include "tree/cproject.h"
#include "utilities/cstartuptimer.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include <QLabel>
#include "ieditor.h"
#include "ui_cinspector.h"

#include <QAbstractSpinBox>
#include <QPointer>
#include <QTimer>

#include <initializer_list>
#include <utility>

namespace {
// The tab-button bar is repainted this long after a page change, once the new page has been laid out.
constexpr int tabsRepaintDelayMs = 50;
// A clicked spin box selects its text this long after the focus arrives, after the click has placed the
// cursor.
constexpr int selectAllDelayMs = 5;
// The style tells its block of a new system font this long after the choice.
constexpr int systemFontDelayMs = 150;

// Project-style and project commands (see createObjectPropertyCommand).
constexpr int basePropertyCommand = 18;
constexpr int generatedObjectPropertyCommand = 19;
// Selection kinds of the binding processor.
constexpr int selectedPages = 1;
// The selection numbers agree with the positions in selectionKinds of ceditorbinder.cpp, where 2
// is UiToGroups and 3 is UiToBlocks; a new order there has to be followed here.
constexpr int selectedGroups = 2;
constexpr int selectedBlocks = 3;
constexpr int bodyFont = 0;

using Range = std::pair<int, int>;

// The indexes of inclusive ranges, in order.
QVector<int> indexes(std::initializer_list<Range> ranges)
{
    // Both ends belong to a range: {{2, 4}, {7, 7}} gives 2, 3, 4, 7. A range whose first index is
    // above its second adds nothing.
    QVector<int> result;
    for (const Range &range : ranges) {
        for (int index = range.first; index <= range.second; ++index)
            result.append(index);
    }
    return result;
}

// Project style: both directions, then model to control only (the media buttons edit on their own).
const QVector<int> &projectStyleEdited()
{
    // Built on the first call and kept, so the returned reference stays valid. Indexes 17 to 20
    // are in neither this list nor projectStyleShown, so bindProjectStyle does not touch them.
    static const QVector<int> list = indexes({{2, 16}, {21, 38}});
    return list;
}

const QVector<int> &projectStyleShown()
{
    static const QVector<int> list = indexes({{0, 1}});
    return list;
}

const QVector<int> &projectEdited()
{
    // The numbers are turned into control names through propertyName(index). If the project's
    // properties are renumbered, this list must follow, or the controls of other properties get
    // bound. A single index is written as a range with equal ends.
    static const QVector<int> list
        = indexes({{53, 54}, {63, 73}, {76, 93}, {109, 109}, {112, 113}, {115, 115}, {119, 119}, {121, 121},
                   {125, 125}, {127, 127}, {130, 130}, {132, 132}, {136, 136}, {139, 140}});
    return list;
}

// Style properties edited for the selection: all but the two page media.
const QVector<int> &styleEdited()
{
    // The two left out are 65 and 67, which pagesContainerStyleShown takes from the page or the
    // project and not from the current object.
    static const QVector<int> list = indexes({{0, 64}, {66, 66}, {68, 73}});
    return list;
}

// The four style lists from here on split the indexes 0 to 73 without overlap: 0 to 63 for any
// current object, 69 to 73 for groups, 64, 66 and 68 with the page controls, 65 and 67 from the
// container. An index in two lists would have its control bound twice.
const QVector<int> &itemStyleShown()
{
    static const QVector<int> list = indexes({{0, 63}});
    return list;
}

const QVector<int> &groupStyleShown()
{
    static const QVector<int> list = indexes({{69, 73}});
    return list;
}

const QVector<int> &pageStyleShown()
{
    static const QVector<int> list = {64, 66, 68};
    return list;
}

const QVector<int> &pagesContainerStyleShown()
{
    static const QVector<int> list = {65, 67};
    return list;
}

const QVector<int> &fontProperties()
{
    static const QVector<int> list = indexes({{0, 13}});
    return list;
}

// Page-item geometry and flags, for blocks and groups alike.
const QVector<int> &pageItemProperties()
{
    // Each index is bound for editing twice in bindSelection, once for groups and once for blocks,
    // and is shown by updatePageItemToUiBindings. All three uses must see the same list, or a
    // control would show a value that it cannot edit.
    static const QVector<int> list = indexes({{3, 18}, {21, 21}, {25, 29}, {31, 42}});
    return list;
}

// Group scrolling ("blockGroup" controls) and group layout (controls named as the property).
const QVector<int> &groupScrollProperties()
{
    static const QVector<int> list = indexes({{64, 71}});
    return list;
}

const QVector<int> &groupLayoutProperties()
{
    // Unlike the lists above, these controls carry the bare property name, so they are looked up
    // without a prefix.
    static const QVector<int> list = indexes({{53, 61}});
    return list;
}

constexpr int pageIsStatic = 4;
constexpr int pageIcon = 6;

QString upperFirst(QString text)
{
    // The test is needed because an empty string has no first character to replace.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString prefixed(const QString &prefix, const QString &property)
{
    // "block" and "fixedWidth" give "blockFixedWidth". With an empty prefix the property name
    // keeps its lower-case start.
    return prefix.isEmpty() ? property : prefix + upperFirst(property);
}

// The font controls: the body font prefix, but two controls carry names of their own.
QString fontControlName(int index)
{
    if (index == 7)
        return QStringLiteral("styleFontBodyLetterSpacing");
    if (index == 13)
        return QStringLiteral("styleFontSystemFont");
    // The static name needs no font object, so bindStyleFontValue can be set up before any block
    // is current.
    return prefixed(QStringLiteral("styleFontBody"), CStyleFont::staticPropertyName(index));
}

void recordCheckpoint(const QString &name)
{
    // Without a timer instance the checkpoint is silently left out.
    if (CStartupTimer *timer = CStartupTimer::instance())
        timer->checkpoint(name);
}

bool isBlockOfKind(const CBlock *block, std::initializer_list<CBlock::DelegateEnum> kinds)
{
    for (CBlock::DelegateEnum kind : kinds) {
        if (block->delegateType() == kind)
            return true;
    }
    return false;
}
}

CInspector::CInspector(IEditor *host, int type, QWidget *parent)
    : IInspector(host, type, parent)
    , ui(std::make_unique<Ui::CInspector>())
{
    recordCheckpoint(QStringLiteral("Inspector constructor called"));
    // Has to come before any use of the ui members, which point to nothing until the form is
    // built.
    ui->setupUi(this);
    recordCheckpoint(QStringLiteral("Inspector form constructed"));
    // Forwards the click to the tool button, so that opening the databases tab has one path; the
    // widget panel does the same.
    connect(ui->pushButtonDatabaseConnection, &QPushButton::clicked, ui->tbDatabases, &QToolButton::click);
    fillValueLists();
    connectMediaButtons();
    connect(ui->interactionAddDatabase, &QPushButton::clicked, this, &CInspector::showTableImportForm);
    connect(ui->interactionOpenDatabase, &QPushButton::clicked, this, &CInspector::showSqlSettingsForm);
    connect(ui->interactionSqlDesigner, &QPushButton::clicked, this, &CInspector::showSqlSettingsForm);
    connect(ui->mainTabWidget, &QTabWidget::currentChanged, this, &CInspector::currentTabChanged);
    // The clear buttons are hidden before the bindings below bring in the first values. A media
    // button that receives an image then shows its clear button through haveImageChanged; hiding
    // afterwards would undo that.
    hideUnusedControls();
    connectFormControls();
    if (host)
        connectProject();
    // The user's choice only: every other inspector showing the block follows the new value through its
    // own box, and the style is told once.
    connect(ui->styleFontSystemFont, QOverload<int>::of(&QComboBox::activated), this,
            &CInspector::whenSystemFontChanged);
    setupDatabasesView(ui->databasesTableView);
    setupParseQueriesView(ui->parseQueriesTable);
    connect(ui->databaseRemoveButton, &QPushButton::clicked, this, &CInspector::deleteDatabase);
    ui->frameDatabaseSourceFile->hide();
    if (host) {
        bindProjectStyle();
        bindProject();
        bindStyle();
        bindSelection();
        // Brings the form in line with what is current already; later changes arrive through the
        // whenCurrent methods.
        updateTabsEnablement();
        updateBaseToUiBindings();
        updateContainerToUiBindings();
        updatePageToUiBindings();
        connect(host->model(), &CEditorContentModel::dataChanged, this, &CInspector::whenModelDataChanged);
        connect(host->model(), &CEditorContentModel::resetInProgressChanged, this,
                &CInspector::whenModelReset);
        connect(host->project(), &CProject::structureChanged, this, &CInspector::whenStructureChanged);
    }
    // Reaches only the spin boxes that exist now. The widget panel is made later and gets its own
    // call in widgetPanel.
    installSpinBoxFilters(this);
    connectHelpAndResetButtons();
    recordCheckpoint(QStringLiteral("Inspector constructor finished"));
    setupTableSystemColor();
}

// Defined here, where ui_cinspector.h is included: the smart pointer can delete the form object
// only when its type is complete.
CInspector::~CInspector() = default;

// The widget-settings panel is a large form of its own that only a current block shows: it is made then,
// inside the first page's frame, and from then on follows the current object with the rest.
CInspectorWidget *CInspector::widgetPanel()
{
    // Made once and kept. The frame is its parent, so Qt deletes the panel with the form and
    // nothing here has to.
    if (m_inspectorWidget)
        return m_inspectorWidget;
    m_inspectorWidget = new CInspectorWidget(host, type(), ui->tabWidgetFrame);
    connect(m_inspectorWidget, &CInspectorWidget::openDatabase, ui->tbDatabases, &QToolButton::click);
    connect(m_inspectorWidget, &CInspectorWidget::controlType, this, &CInspector::whenControlTypeChanged);
    connect(m_inspectorWidget, &CInspectorWidget::resetWidget, this, &CInspector::resetSettings);
    connect(m_inspectorWidget, &CInspectorWidget::openFontTab, this, &CInspector::on_tbFont_clicked);
    connect(m_inspectorWidget, &CInspectorWidget::openDatabaseConnection, ui->interactionOpenDatabase,
            &QPushButton::click);
    ui->tabWidgetFrame->layout()->addWidget(m_inspectorWidget);
    // Shown now, as a panel made with the form would be, not at the layout's later turn.
    m_inspectorWidget->show();
    installSpinBoxFilters(m_inspectorWidget);
    return m_inspectorWidget;
}

// Runs before any binding, because a combo box can show a bound value only when its entries are
// already there.
void CInspector::fillValueLists()
{
    CEditorUtils::setupAlignment(ui->blockRotationSnap);
    CEditorUtils::setupBlendMode(ui->stylePageItemOverlayBlendMode);
    CEditorUtils::setupEasingType(ui->magazineStyleBlockResizeAnimation);
    CEditorUtils::setupVideoMaskType(ui->magazineStylePageChangerVideoMaskType);
    CEditorUtils::setupPosition(ui->styleControlButtonImagePlace);
    CEditorUtils::setupContentAlignment(ui->styleControlButtonImageAlign);
    for (QComboBox *box : {ui->stylePageItemBackgroundFillMode, ui->stylePageItemEffectFillMode,
                           ui->stylePageItemMaskFillMode, ui->stylePageItemOverlayFillMode,
                           ui->stylePageOverlayFillMode, ui->stylePageBackgroundFillMode})
        CEditorUtils::setupFillMode(box);
    CEditorUtils::setupGradientType(ui->stylePageItemGradientType);
    CEditorUtils::setupSystemFont(ui->styleFontSystemFont);
    for (QComboBox *box : {ui->styleFontBodyWeight, ui->magazineStyleFontTitleLargeWeight,
                           ui->magazineStyleFontTitleWeight, ui->magazineStyleFontParagraphWeight,
                           ui->magazineStyleFontParagraphSerifWeight, ui->magazineStyleFontLinkWeight,
                           ui->magazineStyleFontSecondaryWeight, ui->magazineStyleFontCaptionWeight,
                           ui->magazineStyleFontActionWeight})
        CEditorUtils::setupFontWeight(box);
    CEditorUtils::setupFontCapitalization(ui->styleFontBodyCapitalization);
    CEditorUtils::setupControls3d(ui->stylePageItemControls);
    CEditorUtils::setupAlignmentHorizontal(ui->styleFontBodyHorizontalAlignment);
    CEditorUtils::setupAlignmentVertical(ui->styleFontBodyVerticalAlignment);
    CEditorUtils::setupWrapMode(ui->styleFontBodyWrapMode);
    setupGroupLayout(ui->groupLayout);
    setupListViewOrientation(ui->layoutOrientation);
    if (host)
        setupStartPage(ui->magazineStartPageId);
    setupWindowMode(ui->magazineWindow);
}

void CInspector::connectMediaButtons()
{
    const std::pair<CIconedButton *, QWidget *> pairs[] = {
        {ui->pageIcon, ui->pageIconClear},
        {ui->stylePageBackgroundMedia, ui->stylePageBackgroundMediaClear},
        {ui->stylePageOverlayMedia, ui->stylePageOverlayMediaClear},
        {ui->magazineStyleSplashScreen, ui->magazineStyleSplashScreenClear},
        {ui->magazineStyleSplashIcon, ui->magazineStyleSplashIconClear},
    };
    // A clear button is visible only while its media button has a name. It starts hidden, see
    // hideUnusedControls, as no signal comes for a button that stays empty.
    for (const auto &[button, clear] : pairs)
        connect(button, &CIconedButton::haveImageChanged, clear, &QWidget::setVisible);
}

void CInspector::hideUnusedControls()
{
    // The element type is spelled out because the controls are of different widget classes, from
    // which the loop could not deduce a common one. Other such lists in this class need it for the
    // same reason.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->pageIconClear, ui->stylePageBackgroundMediaClear, ui->stylePageOverlayMediaClear, ui->magazineStyleSplashScreenClear,
                            ui->magazineStyleSplashIconClear, ui->magazineUsePageImageCache, ui->frameParse,
                            ui->magazineStyleSystemColors})
        widget->hide();
}

void CInspector::connectFormControls()
{
    // QOverload names the signal with the numeric argument, since valueChanged may exist in more
    // than one form.
    for (QDoubleSpinBox *box : {ui->blockX, ui->blockY, ui->blockWidth, ui->blockHeight})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &CInspector::onGeometryChanged);
    // One slot serves all four anchors: it reads every anchor's state again, so it does not matter
    // which one was toggled.
    for (QToolButton *anchor :
         {ui->blockAnchorTop, ui->blockAnchorBottom, ui->blockAnchorRight, ui->blockAnchorLeft})
        connect(anchor, &QToolButton::toggled, this, &CInspector::setMarginEnabled);
    connect(ui->blockFixedWidth, &QToolButton::toggled, this, &CInspector::setFixedWidth);
    connect(ui->blockFixedHeight, &QToolButton::toggled, this, &CInspector::setFixedHeight);
    for (QComboBox *box : {ui->groupLayout, ui->layoutOrientation})
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CInspector::groupLayoutChanged);
    connect(ui->layoutSpacing, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &CInspector::groupLayoutChanged);
    connect(ui->layoutGrid, QOverload<int>::of(&QSpinBox::valueChanged), this, &CInspector::groupLayoutChanged);
    connect(ui->fitContainer, &QCheckBox::toggled, this, &CInspector::groupLayoutChanged);
    connect(ui->layoutOnlyVisible, &QCheckBox::toggled, this, &CInspector::groupLayoutChanged);
    for (QSpinBox *box : {ui->magazineWidth, ui->magazineHeight})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                &CInspector::onMagazineGeometryChanged);
}

void CInspector::connectProject()
{
    // Called only with a host, as the project is used here without a null test.
    CMagazine *project = magazine();
    connect(project->magazineStyle(), &CStyleMagazine::pageChangerTypeChanged, this,
            &CInspector::whenPageChangerTypeChanged);
    connect(project->magazineStyle(), &CStyleMagazine::systemColorsChanged, this,
            &CInspector::setupTableSystemColor);
    connect(project, &CMagazine::particlesVisibleChanged, this, &CInspector::whenParticlesVisibleChanged);
}

void CInspector::installSpinBoxFilters(QWidget *root)
{
    const QList<QAbstractSpinBox *> boxes = root->findChildren<QAbstractSpinBox *>();
    for (QAbstractSpinBox *box : boxes) {
        // The exact class name is compared, not the inheritance: a date edit or a class derived
        // from QSpinBox is also a QAbstractSpinBox but is left out. As a QByteArray the name is
        // compared by content; two plain char pointers would be compared by address.
        const QByteArray className = box->metaObject()->className();
        if (className == "QSpinBox" || className == "QDoubleSpinBox")
            box->installEventFilter(this);
    }
}

void CInspector::connectHelpAndResetButtons()
{
    for (QPushButton *button : {ui->pushButtonResetWidgetGeometry, ui->pushButtonResetWidgetStyle,
                                ui->pushButtonResetWidgetInteraction, ui->pushButtonResetFont})
        connect(button, &QPushButton::clicked, this, &CInspector::resetSettings);
    for (QPushButton *button :
         {ui->pushButtonInfoControlsStyle, ui->pushButtonInfoPlayBack, ui->pushButtonInfoWidgetGeometry,
          ui->pushButtonInfoWidgetGeometryRotation, ui->pushButtonInfoPageScroll, ui->pushButtonInfoWidgetStyle,
          ui->pushButtonInfoWidgetStyleBorder, ui->pushButtonInfoWidgetStyleBackground,
          ui->pushButtonInfoWidgetStyleMask, ui->pushButtonInfoWidgetStyleOverlay,
          ui->pushButtonInfoWidgetStyleMargins, ui->pushButtonInfoWidgetStyleBlur,
          ui->pushButtonInfoPageBackground,
          ui->pushButtonInfoPageOverlay, ui->pushButtonInfoPageIcon, ui->pushButtonInfoBlockGroupStyleScrollbar,
          ui->pushButtonInfoWidgetInteraction, ui->pushButtonInfoProjectSettings,
          ui->pushButtonInfoProjectStatusBar, ui->pushButtonInfoProjectMouseTrail,
          ui->pushButtonInfoProjectPublish,
          ui->pushButtonInfoProjectInteraction, ui->pushButtonInfoFullscreenAnimation,
          ui->pushButtonInfoPageAnimation, ui->pushButtonInfoProjectSensors, ui->pushButtonInfoFont,
          ui->pushButtonInfoWidgetDb, ui->pushButtonInfoDb, ui->pushButtonInfoWidgetStyleShadow,
          ui->pushButtonInfoProjectNavBar, ui->pushButtonInfoProjectDownload})
        connect(button, &QPushButton::clicked, this, &CInspector::showHelp);
}

// --- Bindings made once ---

void CInspector::bindProjectStyle()
{
    // These combo boxes are filled first, so the loop below finds their entries when it shows the
    // style's values.
    setupFloatingBlocks(ui->magazineStyleFloatingBlocks);
    setupSwipeDirection(ui->magazineStylePageChangerSwipeDirection);
    setupDarkMode(ui->magazineStyleDarkMode);
    CStyleMagazine *style = magazine()->magazineStyle();
    for (int index : projectStyleEdited()) {
        QObject *box = control(controlName(QStringLiteral("magazineStyle"), style->propertyName(index)));
        // Each property gets two bindings, one that turns the user's edit into a command and one
        // that shows the style's value. Both are made once, since the project's style does not
        // change with the selection.
        bindingProcessor()->bindUiValue(box, style, index, generatedObjectPropertyCommand);
        bindToUi(style, index, box, CBindingProcessor::PermanentBinding);
    }
    // Shown only: an edit binding here would be a second way to write what the media buttons
    // already edit.
    for (int index : projectStyleShown())
        bindToUi(style, index,
                 control(controlName(QStringLiteral("magazineStyle"), style->propertyName(index))),
                 CBindingProcessor::PermanentBinding);
}

void CInspector::bindProject()
{
    setupAllowOrientation(ui->magazineAllowOrientation);
    setupRatioFillMode(ui->magazineRatioFillMode);
    setupRatioAnchorsHorizontal(ui->magazineRatioAnchorsHorizontal);
    setupRatioAnchorsVertical(ui->magazineRatioAnchorsVertical);
    setupVideoRenderer(ui->magazineVideoRenderer);
    {
        // Filling an empty combo box makes its first entry current and emits a signal. The blocker
        // keeps that from passing as the user's choice, and it ends with this scope so that later
        // choices are heard.
        const QSignalBlocker blocker(ui->magazineTargetDevice);
        setupTargetDevices(ui->magazineTargetDevice);
    }
    // Has to be set before the loop below, so that the first value shown is already scaled. For a
    // numeric property a stored 600 shows as 60; for an int one an entered 25 is stored as 250,
    // because the way back divides by the factor and rounds.
    ui->magazineScreensaverActivationTime->setProperty(CEditorUtils::uiValueFactor(), 0.1f);
    CMagazine *project = magazine();
    for (int index : projectEdited()) {
        QObject *box = control(controlName(QStringLiteral("magazine"), project->propertyName(index)));
        bindingProcessor()->bindUiValue(box, project, index, basePropertyCommand);
        bindToUi(project, index, box, CBindingProcessor::PermanentBinding);
    }
}

void CInspector::bindStyle()
{
    // The static names are used because there may be no current object yet; the targets are looked
    // up only when the user makes a change.
    for (int index : styleEdited())
        bindingProcessor()->bindStyleValue(
            control(controlName(QStringLiteral("style"), CStyle::staticPropertyName(index))), index);
    for (int index : fontProperties())
        bindingProcessor()->bindStyleFontValue(control(fontControlName(index)), bodyFont, index);
}

void CInspector::bindSelection()
{
    CBindingProcessor *processor = bindingProcessor();
    for (int index : pageItemProperties()) {
        QObject *box = control(controlName(QStringLiteral("block"), CPageItem::staticPropertyName(index)));
        // The same control is bound for both kinds, because groups and blocks can be selected
        // together. A binder whose kind has no selected items finds no paths and makes no command.
        processor->bindSelectedItemsValue(box, selectedGroups, index);
        processor->bindSelectedItemsValue(box, selectedBlocks, index);
    }
    for (int index : groupScrollProperties())
        processor->bindSelectedItemsValue(
            control(controlName(QStringLiteral("blockGroup"), CBlockGroup::staticPropertyName(index))),
            selectedGroups, index);
    // No prefix here: the layout controls are named exactly as the group's properties.
    for (int index : groupLayoutProperties())
        processor->bindSelectedItemsValue(control(CBlockGroup::staticPropertyName(index)), selectedGroups,
                                          index);
    // The only page property edited through the selection. The page icon is just shown, by
    // updatePageToUiBindings.
    processor->bindSelectedItemsValue(ui->pageStatic, selectedPages, pageIsStatic);
}

// Indexes the names below parent in the order findChild searches them: the direct children first, then
// each child's own tree; the first of equal names wins.
static void indexControls(const QObject *parent, QHash<QString, QPointer<QObject>> &controls)
{
    const QObjectList &children = parent->children();
    for (QObject *child : children) {
        const QString name = child->objectName();
        // Objects without a name cannot be looked up and are skipped. The entries are guarded
        // pointers that turn null when the control is deleted, which control() relies on.
        if (!name.isEmpty() && !controls.contains(name))
            controls.insert(name, child);
    }
    for (const QObject *child : children)
        indexControls(child, controls);
}

QObject *CInspector::control(const QString &name) const
{
    // The whole tree is indexed on the first call, because the bindings ask for some hundred names
    // and a findChild for each would walk the form every time.
    if (m_controls.isEmpty())
        indexControls(this, m_controls);
    const auto found = m_controls.constFind(name);
    // A name that was not in the form when the index was built is not searched for again. A
    // control added later under a new name therefore has to be reached in another way.
    if (found == m_controls.constEnd())
        return nullptr;
    if (!found.value()) {
        // The control of that name went: look again, so one made in its place is found.
        QObject *object = findChild<QObject *>(name);
        // Replaces the dead entry. When nothing was found the entry stays null, and the next call
        // searches again.
        m_controls.insert(name, object);
        return object;
    }
    return found.value();
}

QString CInspector::controlName(const QString &prefix, const QString &property)
{
    return prefixed(prefix, property);
}

void CInspector::bindToUi(CAbstractGeneratedClass *object, int index, QObject *box,
                          CBindingProcessor::BindingType type)
{
    // The caption label found as findControlLabel finds it (the control's name + "Label"), through the index.
    if (!box)
        return;
    // For the control "blockX" this looks for "blockXLabel". A missing label gives null, and the
    // value is bound all the same.
    auto *label = qobject_cast<QLabel *>(control(box->objectName() + QStringLiteral("Label")));
    bindingProcessor()->bindProperty(object, index, box, type, label);
}

bool CInspector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The box is the timer's context, so one that is deleted during the wait is not called.
        // The event goes on to the base class, which leaves focus handling as it was.
        if (auto *box = qobject_cast<QAbstractSpinBox *>(watched))
            QTimer::singleShot(selectAllDelayMs, box, &QAbstractSpinBox::selectAll);
    }
    return IInspector::eventFilter(watched, event);
}

// --- Following the current object ---

void CInspector::whenCurrentBaseChanged()
{
    // Until a block is current the panel has nothing to show, and one not made yet nothing to leave.
    if (m_inspectorWidget || currentBlock())
        widgetPanel()->whenCurrentBaseChanged();
    // Tabs and panes are set for the new type first, then its values are bound.
    // updatePageItemToUiBindings may be called for any object, as it returns by itself when the
    // current one is no page item.
    updateTabsEnablement();
    updateBaseToUiBindings();
    updatePageItemToUiBindings();
    updateDatabaseButtons();
    // Comes after the bindings, so the geometry boxes have been bound to the new item by then.
    if (currentPageItem())
        onGeometryChanged();
    if (currentBlock())
        whenDatabaseCahnged();
}

void CInspector::whenCurrentPagesContainerChanged()
{
    updateContainerToUiBindings();
}

void CInspector::whenCurrentPageChanged()
{
    updatePageToUiBindings();
}

void CInspector::updateBaseToUiBindings()
{
    // Both the object and its style can be missing; then no new bindings are made.
    CBase *base = currentBase();
    CStyle *style = base ? base->style() : nullptr;
    if (!style)
        return;
    const auto type = CBindingProcessor::CurrentBaseBinding;
    for (int index : itemStyleShown())
        bindToUi(style, index, control(controlName(QStringLiteral("style"), style->propertyName(index))), type);
    if (CStyleFont *font = style->font()) {
        for (int index : fontProperties())
            bindToUi(font, index, control(fontControlName(index)), type);
    }
    // Indexes 69 to 73 are bound only for a group; for any other object their controls get no
    // binding from here.
    if (base->type() == CEnums::BlockGroup) {
        for (int index : groupStyleShown())
            bindToUi(style, index, control(controlName(QStringLiteral("style"), style->propertyName(index))),
                     type);
    }
}

void CInspector::updatePageItemToUiBindings()
{
    CPageItem *item = currentPageItem();
    if (!item)
        return;
    const auto type = CBindingProcessor::CurrentBaseBinding;
    for (int index : pageItemProperties())
        bindToUi(item, index, control(controlName(QStringLiteral("block"), item->propertyName(index))), type);
    // The two lists below hold CBlockGroup indexes, as the names in bindSelection show. Other page
    // items must stop here, because the same numbers would not mean those properties for them.
    if (item->type() != CEnums::BlockGroup)
        return;
    for (int index : groupScrollProperties())
        bindToUi(item, index, control(controlName(QStringLiteral("blockGroup"), item->propertyName(index))),
                 type);
    for (int index : groupLayoutProperties())
        bindToUi(item, index, control(item->propertyName(index)), type);
}

void CInspector::updateContainerToUiBindings()
{
    // These three belong to the current object's own style, even though the method follows the
    // container.
    if (CBase *base = currentBase(); base && base->style()) {
        for (int index : pageStyleShown())
            bindToUi(base->style(), index,
                     control(controlName(QStringLiteral("style"), base->style()->propertyName(index))),
                     CBindingProcessor::CurrentBaseBinding);
    }
    // The container is the current page, or the project when no page is current, so the controls
    // of 65 and 67 show the project's values at the top level.
    CBase *container = currentPage();
    if (!container)
        container = magazine();
    if (!container || !container->style())
        return;
    for (int index : pagesContainerStyleShown())
        bindToUi(container->style(), index,
                 control(controlName(QStringLiteral("style"), container->style()->propertyName(index))),
                 CBindingProcessor::CurrentPagesContainerBinding);
}

void CInspector::updatePageToUiBindings()
{
    // With no current page nothing new is bound.
    CPage *page = currentPage();
    if (!page)
        return;
    bindToUi(page, pageIcon, ui->pageIcon, CBindingProcessor::CurrentPageBinding);
    bindToUi(page, pageIsStatic, ui->pageStatic, CBindingProcessor::CurrentPageBinding);
}

void CInspector::updateBlockToUiBindings()
{
}

void CInspector::whenGroupXChanged(float x)
{
    // The cast gives null both for a missing current object and for one that is not a group, so
    // one test covers the two cases.
    CBlockGroup *group = qobject_cast<CBlockGroup *>(currentBase());
    if (!group)
        return;
    auto *command = new CPageItemGeometryCommand({group->path()});
    // The control works in percent and the command in fractions: 25 becomes 0.25. The command
    // takes both coordinates, so the one that did not change is passed on from the group as it is.
    command->setX(x / 100.0);
    command->setY(group->y());
    // The command is handed over with the signal and must not be used or deleted here afterwards.
    emit execCommand(command);
}

void CInspector::whenGroupYChanged(float y)
{
    CBlockGroup *group = qobject_cast<CBlockGroup *>(currentBase());
    if (!group)
        return;
    auto *command = new CPageItemGeometryCommand({group->path()});
    // The mirror of whenGroupXChanged: x is already a fraction and is not divided again.
    command->setX(group->x());
    command->setY(y / 100.0);
    emit execCommand(command);
}

void CInspector::whenSystemFontChanged()
{
    // Only a block has a font choice to announce; for any other current object, or none, the
    // method ends below.
    CBlock *block = currentBlock();
    CStyle *style = block ? block->style() : nullptr;
    if (!style)
        return;
    // The style is the timer's context: one deleted during the wait is not told.
    QTimer::singleShot(systemFontDelayMs, style, [style] { emit style->currentOsChanged(); });
}

void CInspector::whenPageChangerTypeChanged()
{
}

// --- Pages, buttons and panes ---

void CInspector::switchToTab(int index)
{
    // The tab on show needs neither a switch nor the delayed repaint of the button bar.
    if (ui->mainTabWidget->currentIndex() == index)
        return;
    ui->mainTabWidget->setCurrentIndex(index);
    QTimer::singleShot(tabsRepaintDelayMs, ui->frameTabsButtons, QOverload<>::of(&QWidget::update));
}

void CInspector::updateTabsEnablement()
{
    CBase *base = currentBase();
    // -1 matches none of the types, so without a current object all the flags below are false and
    // the item buttons are disabled.
    const int type = base ? base->type() : -1;
    const bool isProject = type == CEnums::Magazine;
    const bool isPage = type == CEnums::Page;
    const bool isGroup = type == CEnums::BlockGroup;
    const bool isBlock = type == CEnums::Block;
    const bool isPageItem = isBlock || isGroup;
    // The comparison is with whole paths: "0" counts, while "0/1" or "10" does not.
    const bool firstPageSelected = selectedPaths().contains(QStringLiteral("0"));

    ui->tbSettings->setEnabled(isPageItem);
    ui->tbGeometry->setEnabled(isPageItem);
    ui->tbStyle->setEnabled((isPageItem || isPage) && !firstPageSelected);
    ui->tbInteraction->setEnabled(isPageItem || isPage);
    ui->tbFont->setEnabled(isBlock);

    ui->frameGroupLayout->setVisible(isGroup);
    // A first setting for all types. For a block, the playback and controls frames are narrowed
    // down to the matching kinds further below, so this must stay ahead of that.
    ui->frameDatabaseConnection->setVisible(!isGroup);
    ui->frameControlsStyle->setVisible(!isGroup);
    ui->framePlaybackStyle->setVisible(!isGroup);
    ui->tabWidgetFrame->setVisible(isBlock);
    ui->frameWidgetDatabase->setEnabled(isBlock);

    // Tested before the types, so the databases tab comes up whenever the first page is among the
    // selected items, whatever the current object is.
    if (firstPageSelected) {
        switchToTab(ui->mainTabWidget->indexOf(ui->tabDatabases));
    } else if (isBlock) {
        // The static cast rests on isBlock, which was derived from the same object's type.
        const auto *block = static_cast<CBlock *>(base);
        ui->framePlaybackStyle->setVisible(
            isBlockOfKind(block, {CBlock::PdfViewer, CBlock::Record, CBlock::YouTube, CBlock::Diorama,
                                  CBlock::Video, CBlock::Audio, CBlock::Animation, CBlock::Gallery,
                                  CBlock::Model3D}));
        ui->frameControlsStyle->setVisible(isBlockOfKind(block, {CBlock::Controls}));
        // The host may have no properties object; that counts as compatibility mode being off.
        const bool compatibility = host->properties() && host->properties()->mobileOSCompatibilityMode();
        ui->frameWebViewMessage->setVisible(
            compatibility && isBlockOfKind(block, {CBlock::Web, CBlock::YouTube, CBlock::GoogleMaps}));
        // Keeps the tab the user is working in when it suits a block: going from block to block on
        // the font tab stays there, while coming from the project tab switches to the widget
        // settings.
        QWidget *page = ui->mainTabWidget->currentWidget();
        if (page != ui->tabFont && page != ui->tabWidgetGeometry && page != ui->tabWidgetInteraction
            && page != ui->tabWidgetFill)
            switchToTab(ui->mainTabWidget->indexOf(ui->tabWidget));
    } else if (isPage) {
        switchToTab(ui->mainTabWidget->indexOf(ui->tabWidgetFill));
    } else if (isProject) {
        switchToTab(ui->mainTabWidget->indexOf(ui->tabPresentation));
    } else if (isGroup) {
        // A group does not switch tabs; whatever is open stays. The message belongs to web blocks
        // and could be left over from the block before.
        ui->frameBlockFixedSettings->setEnabled(!static_cast<CPageItem *>(base)->isFixed());
        ui->frameWebViewMessage->hide();
    }

    // Runs for every type, including none, so panes opened for the previous object are closed
    // again.
    for (QWidget *pane : std::initializer_list<QWidget *>{ui->frameStyleBlock, ui->frameStyleBlockImages,
                          ui->interactionBlockOptionsFrame, ui->frameBlockGeometry,
                          ui->pushButtonResetWidgetInteraction})
        pane->setVisible(isPageItem);
    for (QWidget *pane : std::initializer_list<QWidget *>{ui->pageStatic, ui->frameStylePageIcon,
                          ui->frameStylePageBackground, ui->frameStylePageOverlay})
        pane->setVisible(isPage);
    ui->frameStyleBlockGroupScrollbar->setVisible(isGroup);
    ui->frameBlockGroupGeometry->setVisible(isGroup);
}

void CInspector::whenControlTypeChanged(const QString &type)
{
    // The names are compared exactly, upper and lower case included, with the text sent by the
    // widget panel's controlType signal. A changed spelling there would hide the frames here
    // without any error.
    const auto is = [&type](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (type == QLatin1String(name))
                return true;
        }
        return false;
    };
    // The one frame shown by default and hidden by name; the others work the opposite way. For
    // "Listview" the borders, list, spacing and separator frames are visible, the slider and image
    // frames are not.
    ui->frameControlBorders->setVisible(!is({"Text area"}));
    ui->frameControlSlider->setVisible(is({"Slider", "Switch", "Dial"}));
    ui->frameControlImage->setVisible(is({"Image button"}));
    ui->frameControlList->setVisible(is({"Listview", "Tumbler"}));
    ui->frameControlSpacing->setVisible(is({"Listview", "Image button"}));
    ui->frameControlSeparator->setVisible(is({"Listview"}));
}

void CInspector::setMarginEnabled()
{
    // A margin can be edited only while its edge is anchored. The left and top anchors also lock X
    // and Y, in both units, because the margin then gives the position; a right or bottom anchor
    // alone leaves them open.
    ui->blockMarginBottom->setEnabled(ui->blockAnchorBottom->isChecked());
    ui->blockMarginRight->setEnabled(ui->blockAnchorRight->isChecked());
    ui->blockMarginTop->setEnabled(ui->blockAnchorTop->isChecked());
    ui->blockMarginLeft->setEnabled(ui->blockAnchorLeft->isChecked());
    const bool left = ui->blockAnchorLeft->isChecked();
    ui->blockX->setEnabled(!left);
    ui->blockXPx->setEnabled(!left);
    const bool top = ui->blockAnchorTop->isChecked();
    ui->blockY->setEnabled(!top);
    ui->blockYPx->setEnabled(!top);
}

void CInspector::setFixedWidth(bool)
{
    // Reads the button and not the argument, so the result is right for any call, not just for one
    // from the toggled signal.
    ui->blockWidth->setEnabled(!ui->blockFixedWidth->isChecked());
}

void CInspector::setFixedHeight(bool)
{
    ui->blockHeight->setEnabled(!ui->blockFixedHeight->isChecked());
}

// The name follows the on_object_signal pattern, by which setupUi connects such slots to their
// buttons. Renaming the button or the slot would drop the connection with no compile error.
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
    // Also the target of the widget panel's openFontTab signal, so it can run without a click on
    // the tool button.
    switchToTab(ui->mainTabWidget->indexOf(ui->tabFont));
}

void CInspector::on_tbProject_clicked()
{
    switchToTab(ui->mainTabWidget->indexOf(ui->tabPresentation));
}

void CInspector::on_tbDatabases_clicked()
{
    // Reached as well from the connection button and the widget panel, which both click the tool
    // button instead of calling this slot.
    switchToTab(ui->mainTabWidget->indexOf(ui->tabDatabases));
}

void CInspector::on_tbProjectSettings_clicked()
{
    // This switches the inner tabs of the project page, by widget and not by number, so their
    // order can change freely. It does not bring the project page itself to the front;
    // on_tbProject_clicked does that.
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

// --- Slots kept for their connections ---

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
