// CInspector: the resets of item settings. After a confirmation, the settings of every selected page item
// are copied from the editor's default blocks (geometry, interaction, widget settings) or from the
// project's own style (style, font). The values are written straight into the objects: a reset is not an
// undo step.
#include "cinspector.h"

#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"
#include "ceditorhooks.h"
#include "cinspectorwidget.h"
#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"
#include "ieditor.h"
#include "ui_cinspector.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSet>

namespace {
// Page-item properties: geometry and interaction ranges, position and size.
constexpr int firstGeometry = 7;
constexpr int lastGeometry = 31;
constexpr int firstInteraction = 32;
constexpr int lastInteraction = 42;
constexpr int itemX = 3;
constexpr int itemY = 4;
constexpr int itemWidth = 5;
constexpr int itemHeight = 6;
// Style properties: the playback bar (the last one only for the current item) and the control colours,
// which a style reset keeps.
constexpr int firstPlayback = 34;
constexpr int lastPlaybackForContent = 38;
constexpr int lastPlayback = 39;
constexpr int firstControlColour = 40;
constexpr int lastControlColour = 60;
// The widget settings a content reset keeps, for the kind: what the user made the widget show.
QSet<int> keptDelegateProperties(int kind)
{
    QSet<int> kept;
    for (const CInspectorWidget::DelegateRow &row : CInspectorWidget::keptDelegateRows()) {
        if (row.kind == kind)
            kept.insert(row.index);
    }
    return kept;
}

// Copies the properties first to last (inclusive) as text.
void copyProperties(CAbstractGeneratedClass *source, CAbstractGeneratedClass *target, int first, int last)
{
    for (int index = first; index <= last; ++index)
        target->setProperty(index, source->getProperty(index));
}

// A size of 0.01 to 1 and a position that keeps the item inside its container, along one axis.
void clampAxis(CPageItem *item, int positionIndex, int sizeIndex)
{
    const double size = item->getProperty(sizeIndex).toDouble();
    if (size <= 0)
        item->setProperty(sizeIndex, QStringLiteral("0.01"));
    else if (size >= 1)
        item->setProperty(sizeIndex, QStringLiteral("1"));
    const double position = item->getProperty(positionIndex).toDouble();
    const double fitted = item->getProperty(sizeIndex).toDouble();
    if (position < 0)
        item->setProperty(positionIndex, QStringLiteral("0"));
    else if (position + fitted >= 1)
        item->setProperty(positionIndex, QString::number(1 - fitted, 'g', 6));
}

bool confirmReset(const QString &kind)
{
    QMessageBox box;
    box.setText(QStringLiteral("<h3>Reset settings</h3>This will reset selected item ") + kind
                + QStringLiteral(" settings."));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(CInspector::tr("Reset"));
    box.button(QMessageBox::No)->setText(CInspector::tr("Cancel"));
    box.setEscapeButton(QMessageBox::No);
    return CEditorHooks::execMessageBox(box) == QMessageBox::Yes;
}
}

void CInspector::resetSettings()
{
    if (!currentPageItem())
        return;
    const QString name = sender() ? sender()->objectName() : QString();
    QString kind = name;
    kind.remove(QStringLiteral("pushButtonResetWidget"))
        .remove(QStringLiteral("pushButtonReset"))
        .remove(QStringLiteral("CInspectorWidget"));
    if (kind.isEmpty())
        kind = QStringLiteral("content");
    if (!confirmReset(kind))
        return;
    CBlock *defaults = host->templateBlocks()->at(CBlock::Article);
    CStyle *projectStyle = magazine()->style();
    for (const QString &path : selectedPaths()) {
        auto *item = qobject_cast<CPageItem *>(project()->baseByPath(path));
        if (!item)
            continue;
        if (sender() == ui->pushButtonResetWidgetGeometry) {
            copyProperties(defaults, item, firstGeometry, lastGeometry);
            clampAxis(item, itemX, itemWidth);
            clampAxis(item, itemY, itemHeight);
        } else if (sender() == ui->pushButtonResetWidgetStyle) {
            copyProperties(projectStyle, item->style(), 0, firstPlayback - 1);
            copyProperties(projectStyle, item->style(), lastControlColour + 1,
                           item->style()->propertiesCount() - 1);
        } else if (sender() == ui->pushButtonResetWidgetInteraction) {
            copyProperties(defaults, item, firstInteraction, lastInteraction);
        } else if (sender() == ui->pushButtonResetFont) {
            CStyleFont *font = item->style()->font();
            copyProperties(projectStyle->font(), font, 0, font->propertiesCount() - 1);
        } else if (auto *block = qobject_cast<CBlock *>(item)) {
            const auto reset = CInspectorWidget::settingsReset(block->delegateType());
            if (reset == CInspectorWidget::DefaultSettingsAndPlayback)
                copyProperties(projectStyle, block->style(), firstPlayback, lastPlaybackForContent);
            else if (reset == CInspectorWidget::DefaultSettingsAndControlColours)
                copyProperties(projectStyle, block->style(), firstControlColour, lastControlColour);
            resetDelegateButton(path);
        }
    }
}

void CInspector::resetDelegateButton(const QString &path)
{
    auto *block = qobject_cast<CBlock *>(project()->baseByPath(path));
    if (!block)
        return;
    const int type = block->delegateType();
    const CBlock *defaults = host->templateBlocks()->value(type);
    if (defaults && CInspectorWidget::settingsReset(type) != CInspectorWidget::NoSettingsReset) {
        CAbstractGeneratedClass *target = block->delegate();
        CAbstractGeneratedClass *source = defaults->delegate();
        const QSet<int> kept = keptDelegateProperties(type);
        for (int index = 0; index < target->propertiesCount(); ++index) {
            if (!kept.contains(index))
                target->setProperty(index, source->getProperty(index));
        }
    }
    widgetPanel()->whenSettingsReset(block);
    resetPlaybackMenu();
}

void CInspector::resetPlaybackMenu()
{
    if (CPageItem *item = currentPageItem())
        copyProperties(magazine()->style(), item->style(), firstPlayback, lastPlayback);
}
