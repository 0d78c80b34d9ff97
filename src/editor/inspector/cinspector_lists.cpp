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
enum List {
    DarkMode, FloatingBlocks, GroupLayout, ListViewOrientation, SwipeDirection, AllowOrientation,
    RatioFillMode, RatioAnchorsHorizontal, RatioAnchorsVertical, VideoRenderer, WindowMode, ListCount
};

// The translation comment of every item of a list, by list; the window modes have none.
const char *const comments[ListCount] = {
    "DarkMode", "FloatingBlocksOptions", "Group layout", "ListView orientations", "SwipeDirections",
    "ProjectOrientation", "ProjectOrientation", "ProjectOrientation", "ProjectOrientation", "Video backend",
    nullptr,
};

using Item = CEditorUtils::TableItem<List>;

const Item items[] = {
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

void fillList(QComboBox *box, List list)
{
    CEditorUtils::setupTableList(box, "CInspector", items, list, comments[list]);
}
}

void CInspector::setupDarkMode(QComboBox *box) { fillList(box, DarkMode); }
void CInspector::setupFloatingBlocks(QComboBox *box) { fillList(box, FloatingBlocks); }
void CInspector::setupGroupLayout(QComboBox *box) { fillList(box, GroupLayout); }
void CInspector::setupListViewOrientation(QComboBox *box) { fillList(box, ListViewOrientation); }
void CInspector::setupSwipeDirection(QComboBox *box) { fillList(box, SwipeDirection); }
void CInspector::setupAllowOrientation(QComboBox *box) { fillList(box, AllowOrientation); }
void CInspector::setupRatioFillMode(QComboBox *box) { fillList(box, RatioFillMode); }
void CInspector::setupRatioAnchorsHorizontal(QComboBox *box) { fillList(box, RatioAnchorsHorizontal); }
void CInspector::setupRatioAnchorsVertical(QComboBox *box) { fillList(box, RatioAnchorsVertical); }
void CInspector::setupVideoRenderer(QComboBox *box) { fillList(box, VideoRenderer); }
void CInspector::setupWindowMode(QComboBox *box) { fillList(box, WindowMode); }

void CInspector::setupStartPage(QComboBox *box)
{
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
    if (!inProgress)
        setupStartPage(ui->magazineStartPageId);
}

void CInspector::whenStructureChanged(const QString &path)
{
    const CBase *object = project()->baseByPath(path);
    if (object && (object->type() == CEnums::Magazine || object->type() == CEnums::Page))
        setupStartPage(ui->magazineStartPageId);
}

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
    CEditorUtils::setupValueList(box, names, QVariant::fromValue(names));
}

void CInspector::whenTargetDeviceChanged()
{
    const QStringList fields = m_devices.value(magazine()->targetDevice());
    if (fields.size() <= CDeviceList::PreviewHeight)
        return;
    ui->magazineWidth->setValue(fields.at(CDeviceList::PreviewWidth).toInt());
    ui->magazineHeight->setValue(fields.at(CDeviceList::PreviewHeight).toInt());
}
