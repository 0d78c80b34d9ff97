// The widget-settings panel's refresh for the current block: the page of its widget kind, the header, the
// data-source locks, the height limit and what the kind's page shows besides; then every pair of the kind
// bound model to control under the current base, and the kind's item table and steps after binding. Also
// the list-layout presets of the table page and the selection of the table block's groups.
#include "cinspectorwidget.h"

#include "cbindingprocessor.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "ceditorutils.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/table/ctabledelegate.h"
#include "ctableview.h"
#include "findcontrollabel.h"
#include "ui_cinspectorwidget.h"

#include <QHeaderView>

namespace {
// The table page's sections by layout style (CEnums::LayoutStyle, bit n for style n).
struct LayoutSection
{
    const char *controls[5];
    unsigned styles;
};

constexpr unsigned styles(std::initializer_list<int> list)
{
    unsigned mask = 0;
    for (int style : list)
        mask |= 1u << style;
    return mask;
}

const LayoutSection layoutSections[] = {
    {{"frameUserPath", "framePathGrid"}, styles({0})},
    {{"frameTableList", "frameTableItem", "frameTableItemHeader_2", "lineItem"}, styles({1, 4, 5, 6})},
    {{"frameTablePhotoText"}, styles({2, 4, 5, 6, 7, 8, 9})},
    {{"frameTableFields"}, styles({2, 3, 4, 5, 6, 7, 8, 9})},
    {{"frameTableChat"}, styles({3})},
    {{"tableFillMode", "tableFillModeLabel"}, styles({4, 6})},
    {{"tableTextAlignment", "tableTextAlignmentLabel", "tableTextRatio", "tableTextRatioLabel"}, styles({6})},
    {{"frameAutoRepaintIndex", "delegateTableSelectedGroup", "delegateTableSelectedGroupLabel",
      "delegateTableSelectedGroupActive", "delegateTableSelectedGroupActiveLabel"},
     styles({0, 1})},
    {{"delegateTableDelegateOrientation", "delegateTableDelegateOrientationLabel"}, styles({0, 1, 4, 5, 6, 9})},
    {{"pushButtonTemplate_1", "pushButtonTemplate_2", "pushButtonTemplate_3", "pushButtonTemplate_4"},
     styles({1})},
    {{"pushButtonTemplate_5", "pushButtonTemplate_6", "pushButtonTemplate_7", "pushButtonTemplate_8"},
     styles({0})},
    {{"tableDelegateTemplates"}, styles({0, 1})},
};

// One control value of a list-layout preset.
struct PresetValue
{
    QString control;
    double value;
};
using Preset = QVector<PresetValue>;

// The five path points' controls of one kind ("X", "Opacity", ...) given one value each.
void addPoints(Preset &preset, const char *suffix, std::initializer_list<double> values)
{
    int point = 1;
    for (double value : values)
        preset.append({QStringLiteral("tableP%1%2").arg(point++).arg(QLatin1String(suffix)), value});
}

void addPoints(Preset &preset, const char *suffix, double value)
{
    addPoints(preset, suffix, {value, value, value, value, value});
}

Preset commonPresetValues()
{
    Preset preset = {{"delegateTableDelegateOrientation", 0}, {"delegateTableDelegateSizeRelation", 0},
                     {"delegateTableDelegateSize", 0},        {"delegateTableSelectedScale", 1.0},
                     {"delegateTablePathCount", 5},           {"delegateTablePathWidth", 0.5},
                     {"delegateTablePathHeight", 0.5},        {"tablePathPercent1", 0.25},
                     {"tablePathPercent2", 0.5},              {"tablePathPercent3", 0.75}};
    addPoints(preset, "Opacity", 1.0);
    addPoints(preset, "ZRot", 0.0);
    addPoints(preset, "XRot", 0.0);
    addPoints(preset, "YRot", 0.0);
    preset.append({{"tableP1Order", 0}, {"tableP5Order", 0}, {"tableP2Order", 1}, {"tableP4Order", 1},
                   {"tableP3Order", 2}});
    return preset;
}

Preset listPreset(int orientation, int rows, int columns)
{
    Preset preset = {{"delegateTableLayoutType", 1}};
    if (orientation)
        preset.append({"delegateTableDelegateOrientation", double(orientation)});
    preset.append({{"delegateTableDelegateRows", double(rows)}, {"delegateTableDelegateCols", double(columns)}});
    return preset;
}

// A carousel along one axis ("X" or "Y") with the other axis at the middle.
Preset carouselPreset(int orientation, const char *along, const char *across)
{
    Preset preset = {{"delegateTableLayoutType", 0}};
    if (orientation)
        preset.append({"delegateTableDelegateOrientation", double(orientation)});
    addPoints(preset, along, {0, 0.25, 0.5, 0.75, 1.0});
    addPoints(preset, across, 0.5);
    return preset;
}

// A carousel whose middle item stands out, along one axis.
Preset spotlightPreset(int orientation, double pathWidth, double pathHeight, const char *along,
                       const char *across)
{
    Preset preset = {{"delegateTablePathWidth", pathWidth},
                     {"delegateTablePathHeight", pathHeight},
                     {"delegateTableLayoutType", 0}};
    if (orientation)
        preset.append({"delegateTableDelegateOrientation", double(orientation)});
    addPoints(preset, along, {-0.3, 0.45, 0.65, 0.8, 1.6});
    addPoints(preset, "Opacity", {0, 1.0, 0.75, 0.5, 0});
    addPoints(preset, "Scale", {0, 1.0, 0.7, 0.5, 0});
    addPoints(preset, "Order", {2, 3, 2, 1, 0});
    addPoints(preset, across, 0.5);
    return preset;
}

// Presets 1 to 8 at indexes 0 to 7.
const QVector<Preset> &presets()
{
    static const QVector<Preset> all = {
        listPreset(0, 1, 3),
        listPreset(1, 3, 1),
        listPreset(0, 3, 3),
        listPreset(1, 3, 3),
        carouselPreset(0, "X", "Y"),
        carouselPreset(1, "Y", "X"),
        spotlightPreset(1, 0.75, 0.8, "X", "Y"),
        spotlightPreset(0, 0.8, 0.75, "Y", "X"),
    };
    return all;
}

// Writes a value with the control's own setter, as a user's choice: an equal value emits nothing.
void writeControl(QWidget *control, double value)
{
    if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentIndex(int(value));
    else if (auto *check = qobject_cast<QAbstractButton *>(control))
        check->setChecked(value != 0);
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(int(value));
    else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(control))
        doubleSpin->setValue(value);
}

}

// The suffixes are matched as they stand: "a.JSON" is a list of one converted frame.
QString CInspectorWidget::animationSourceText(const QString &fileName, const QString &imagesList)
{
    if (fileName.endsWith(QLatin1String(".json")))
        return QStringLiteral("Lottie Animation");
    if (fileName.endsWith(QLatin1String(".gif")))
        return QStringLiteral("Animated Gif");
    return QStringLiteral("Converted frames: %1").arg(imagesList.split(QLatin1Char('\n')).size());
}

void CInspectorWidget::whenCurrentBaseChanged()
{
    updateBlockPage();
    updateBlockProperties();
}

void CInspectorWidget::whenDatabaseSelected()
{
    updateBlockPage();
}

void CInspectorWidget::updateBlockPage()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    if (!block)
        return;
    // A block without a chart model disabled the panel until now.
    setEnabled(true);
    setMaximumHeight(QWIDGETSIZE_MAX);
    QString header = block->typeStrHuman();
    if (!header.isEmpty())
        header[0] = header.at(0).toUpper();
    ui->labelWidget->setText(header);
    const int kind = block->delegateType();
    const KindPage &page = kindPage(kind);
    ui->delegatesStackWidget->setCurrentWidget(findChild<QWidget *>(QLatin1String(page.page)));
    if (page.maximumHeight > 0)
        setMaximumHeight(page.maximumHeight);
    lockToDataSource(kind, !block->database().isEmpty());
    if (page.shown)
        (this->*page.shown)(block);
}

// The bound controls of the kind that a data source locks, then the page's other controls that only a
// block without a data source may use.
void CInspectorWidget::lockToDataSource(int kind, bool withSource)
{
    const QVector<DelegateControlBinding> &pairs = delegateControlBindings();
    for (int pair = 0; pair < pairs.size(); ++pair) {
        if (pairs.at(pair).kind != kind || pairs.at(pair).sourceLock == NoSourceLock)
            continue;
        QWidget *control = m_boundControls.at(pair).control;
        if (pairs.at(pair).sourceLock == ReadOnlyWithSource)
            control->setProperty("readOnly", withSource);
        else
            control->setEnabled(!withSource);
    }
    for (const char *name : kindPage(kind).enabledWithoutSource) {
        if (name)
            findChild<QWidget *>(QLatin1String(name))->setEnabled(!withSource);
    }
}

void CInspectorWidget::updateBlockProperties()
{
    CBlock *block = host ? currentBlock() : nullptr;
    CBindingProcessor *processor = host ? bindingProcessor() : nullptr;
    if (!block || !processor)
        return;
    const int kind = block->delegateType();
    CAbstractDelegate *delegate = block->delegate();
    if (kind < 0 || kind >= CBlock::DelegateTypeCount || !delegate)
        return;
    const QVector<DelegateControlBinding> &pairs = delegateControlBindings();
    for (int pair = 0; pair < pairs.size(); ++pair) {
        if (pairs.at(pair).kind != kind)
            continue;
        const BoundControl &bound = m_boundControls.at(pair);
        processor->bindProperty(delegate, pairs.at(pair).index, bound.control,
                                CBindingProcessor::CurrentBaseBinding, bound.label);
    }
    const KindPage &page = kindPage(kind);
    if (page.items.view) {
        auto *view = findChild<QTableView *>(QLatin1String(page.items.view));
        setupMapView(view);
        fitItemColumns(view, page.items);
    }
    if (page.bound)
        (this->*page.bound)(block);
}

// The form's controls and labels of the pairs, looked up once.
void CInspectorWidget::findBoundControls()
{
    for (const DelegateControlBinding &binding : delegateControlBindings()) {
        QWidget *control = findChild<QWidget *>(QLatin1String(binding.control));
        m_boundControls.append({control, findControlLabel(this, control)});
    }
}

void CInspectorWidget::showRecorderValues(const CBlock *block)
{
    const CRecordDelegate *recorder = block->processor()->recordDelegate();
    if (!recorder)
        return;
    const QPair<QComboBox *, QVariant> shown[] = {{ui->delegateRecordFileContainer, recorder->fileContainer()},
                                                  {ui->delegateRecordSampleRate, recorder->sampleRate()},
                                                  {ui->delegateRecordChannels, recorder->channels()}};
    for (const auto &list : shown) {
        CEditorUtils::ChangeHelper programmatical(list.first, CEditorUtils::ProgrammaticalChange);
        list.first->setCurrentIndex(list.first->findData(list.second));
    }
}

void CInspectorWidget::on_delegateTableLayoutType_currentIndexChanged(int index)
{
    for (const LayoutSection &section : layoutSections) {
        const bool shown = index >= 0 && index < 32 && (section.styles & (1u << index));
        for (const char *name : section.controls) {
            if (name)
                findChild<QWidget *>(QLatin1String(name))->setVisible(shown);
        }
    }
    setupTableItemFields(index);
}

void CInspectorWidget::whenSqlTemplateSelected(int newTemplate)
{
    static const Preset common = commonPresetValues();
    Preset values = common;
    if (newTemplate >= 1 && newTemplate <= presets().size())
        values += presets().at(newTemplate - 1);
    for (const PresetValue &value : qAsConst(values))
        writeControl(findChild<QWidget *>(value.control), value.value);
}

// The refill and the selection write nothing: the lists show what the block stores.
void CInspectorWidget::whenTableSelected()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    if (!block || block->delegateType() != CBlock::Table || !block->processor()->tableDelegate())
        return;
    setupTableComboBox();
    selectGroup(ui->delegateTableSelectedGroup, block->processor()->tableDelegate()->tableSelectedGroup());
    selectGroup(ui->delegateTableSelectedGroupActive, block->processor()->tableDelegate()->tableSelectedGroupActive());
}

// A page heading carries the id of its first group, so a group that is first on its page matches twice:
// the second match, the group's own item, is the one shown. No match shows "No group selected".
void CInspectorWidget::selectGroup(QComboBox *groups, int groupId)
{
    const QVariantList values = groups->property(CEditorUtils::uiValuesList()).toList();
    int chosen = 0;
    bool matched = false;
    for (int item = 0; item < values.size(); ++item) {
        if (values.at(item).toInt() != groupId)
            continue;
        chosen = item;
        if (matched)
            break;
        matched = true;
    }
    CEditorUtils::ChangeHelper programmatical(groups, CEditorUtils::ProgrammaticalChange);
    groups->setCurrentIndex(chosen);
}

void CInspectorWidget::skipPageHeading(QComboBox *groups, const QString &text)
{
    const int current = groups->currentIndex();
    if (text.startsWith(QLatin1String("    ")) || current <= 0 || current >= groups->count() - 1)
        return;
    groups->setCurrentIndex(current + 1);
}

void CInspectorWidget::on_delegateTableSelectedGroup_currentIndexChanged(const QString &arg1)
{
    skipPageHeading(ui->delegateTableSelectedGroup, arg1);
}

void CInspectorWidget::on_delegateTableSelectedGroupActive_currentIndexChanged(const QString &arg1)
{
    skipPageHeading(ui->delegateTableSelectedGroupActive, arg1);
}

void CInspectorWidget::on_delegateTableDelegateSize_clicked(bool checked)
{
    ui->delegateTableDelegateRows->setEnabled(!checked);
    ui->delegateTableDelegateCols->setEnabled(!checked);
    ui->delegateTableDelegateWidth->setEnabled(checked);
    ui->delegateTableDelegateHeight->setEnabled(checked);
}
