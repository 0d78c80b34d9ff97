// CInspector: its own value lists (one table), the start-page list that follows the project's pages, and
// the target devices of the editor's device list.
#include "cinspector.h"

#include "cdevicelist.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "ui_cinspector.h"

#include <QComboBox>

namespace {
// The enumerators index inspectorComments, so both must keep the same order, and
// InspectorListCount must stay last because it sizes that array.
enum InspectorList {
    DarkMode, FloatingBlocks, GroupLayout, ListViewOrientation, SwipeDirection, AllowOrientation,
    RatioFillMode, RatioAnchorsHorizontal, RatioAnchorsVertical, VideoRenderer, WindowMode, InspectorListCount
};

// The translation comment of every item of a list, by list; the window modes have none.
const char *const inspectorComments[InspectorListCount] = {
    "DarkMode", "FloatingBlocksOptions", "Group layout", "ListView orientations", "SwipeDirections",
    "ProjectOrientation", "ProjectOrientation", "ProjectOrientation", "ProjectOrientation", "Video backend",
    nullptr,
};

using InspectorListItem = CEditorUtils::TableItem<InspectorList>;

// Each row gives the list, the source text and the stored value, which is independent of the
// position in the box: the vertical anchors show Center first but store 128 for it. The video
// renderers share the number 0 and differ by their fourth entry, a text.
const InspectorListItem inspectorItems[] = {
    {DarkMode, "Auto", 0}, {DarkMode, "Off", 1}, {DarkMode, "On", 2},
    {FloatingBlocks, "Margins only", 1}, {FloatingBlocks, "Whole widget", 2},
    {GroupLayout, "Absolute", 0}, {GroupLayout, "List", 1}, {GroupLayout, "Grid", 2}, {GroupLayout, "Card", 3},
    {ListViewOrientation, "Horizontal", 1}, {ListViewOrientation, "Vertical", 2},
    {SwipeDirection, "Horizontal", 0}, {SwipeDirection, "Vertical", 2},
    {AllowOrientation, "Both", 0}, {AllowOrientation, "Current", 1},
    {RatioFillMode, "Stretch", 0}, {RatioFillMode, "Fit", 1}, {RatioFillMode, "Pad", 2},
    {RatioAnchorsHorizontal, "Center", 4}, {RatioAnchorsHorizontal, "Left", 1},
    {RatioAnchorsHorizontal, "Right", 2},
    {RatioAnchorsVertical, "Center", 128}, {RatioAnchorsVertical, "Top", 32},
    {RatioAnchorsVertical, "Bottom", 64},
    // Stored and shown on every system; only the Windows player acts on them.
    {VideoRenderer, "Microsoft media foundation", 0, "Wmf"}, {VideoRenderer, "Direct Show", 0, "DirectShow"},
    {VideoRenderer, "Hardware DXVA (beta)", 0, "DXVA"}, {VideoRenderer, "Hardware D3D11 (beta)", 0, "D3D11"},
    {WindowMode, "fullscreen", 0}, {WindowMode, "maximized", 1}, {WindowMode, "fixedsize", 2},
};

void fillChoices(QComboBox *box, InspectorList list)
{
    // The list number doubles as the index of its comment, so InspectorListCount itself must not
    // be passed: it lies one past the end.
    CEditorUtils::setupTableList(box, "CInspector", inspectorItems, list, inspectorComments[list]);
}
}

void CInspector::setupDarkMode(QComboBox *box) { fillChoices(box, DarkMode); }
void CInspector::setupFloatingBlocks(QComboBox *box) { fillChoices(box, FloatingBlocks); }
void CInspector::setupGroupLayout(QComboBox *box) { fillChoices(box, GroupLayout); }
void CInspector::setupListViewOrientation(QComboBox *box) { fillChoices(box, ListViewOrientation); }
void CInspector::setupSwipeDirection(QComboBox *box) { fillChoices(box, SwipeDirection); }
void CInspector::setupAllowOrientation(QComboBox *box) { fillChoices(box, AllowOrientation); }
void CInspector::setupRatioFillMode(QComboBox *box) { fillChoices(box, RatioFillMode); }
void CInspector::setupRatioAnchorsHorizontal(QComboBox *box) { fillChoices(box, RatioAnchorsHorizontal); }
void CInspector::setupRatioAnchorsVertical(QComboBox *box) { fillChoices(box, RatioAnchorsVertical); }
void CInspector::setupVideoRenderer(QComboBox *box) { fillChoices(box, VideoRenderer); }
void CInspector::setupWindowMode(QComboBox *box) { fillChoices(box, WindowMode); }

// Index 0 is Default with value 0 and the pages follow in the order of allPages(), texts and
// values in step. With pages 12 and 15 and a start page of 15, the values are 0, 12, 15 and index
// 2 becomes current.
void CInspector::setupStartPage(QComboBox *box)
{
    // Has to exist before the box is touched and lives to the end of the function, so that neither
    // the refill nor setCurrentIndex counts as a user's edit.
    const CEditorUtils::ChangeHelper programmatical(box, CEditorUtils::ProgrammaticalChange);
    QStringList texts{QStringLiteral("Default")};
    QVariantList values{0u};
    CMagazine *project = magazine();
    for (const CPage *page : project->allPages()) {
        texts.append(page->title());
        values.append(page->id());
    }
    CEditorUtils::setupValueList(box, texts, values);
    const double startPage = project->startPageId();
    // Stays 0, which is Default, when no page in the list has the stored id.
    int current = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i).toDouble() == startPage) {
            current = i;
            break;
        }
    }
    box->setCurrentIndex(current);
}

void CInspector::whenModelDataChanged(const QModelIndex &, const QModelIndex &, const QVector<int> &roles)
{
    if (roles.contains(Qt::DisplayRole))
        setupStartPage(ui->magazineStartPageId);
}

void CInspector::whenModelReset(bool inProgress)
{
    // Rebuilds once the reset is over; the call made while it is in progress is passed over.
    if (!inProgress)
        setupStartPage(ui->magazineStartPageId);
}

void CInspector::whenStructureChanged(const QString &path)
{
    // The path may lead to no object, hence the null test before the type is read.
    const CBase *object = project()->baseByPath(path);
    if (object && (object->type() == CEnums::Magazine || object->type() == CEnums::Page))
        setupStartPage(ui->magazineStartPageId);
}

// Also fills m_devices, which whenTargetDeviceChanged reads, so this has to run first. For a name
// that occurs twice the list shows both entries, while the map keeps the fields of the later line.
void CInspector::setupTargetDevices(QComboBox *box)
{
    box->clear();
    QStringList names;
    const QVector<QStringList> lines = CDeviceList::read();
    for (const QStringList &fields : lines) {
        if (CDeviceList::isGroup(fields))
            continue;
        const QString &name = fields.at(CDeviceList::Name);
        names.append(name);
        m_devices.insert(name, fields);
    }
    // The names act as texts and values alike, which lets the project's target device serve as the
    // key into m_devices.
    CEditorUtils::setupValueList(box, names, QVariant::fromValue(names));
}

void CInspector::whenTargetDeviceChanged()
{
    // An unknown device yields an empty list; the size test then returns and the width and height
    // fields keep their values.
    const QStringList fields = m_devices.value(magazine()->targetDevice());
    if (fields.size() <= CDeviceList::PreviewHeight)
        return;
    ui->magazineWidth->setValue(fields.at(CDeviceList::PreviewWidth).toInt());
    ui->magazineHeight->setValue(fields.at(CDeviceList::PreviewHeight).toInt());
}
