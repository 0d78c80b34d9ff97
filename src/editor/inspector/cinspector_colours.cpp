// CInspector: the project's system colour table. Each row is one named colour with its two values; a click
// on a colour cell opens the colour dialog beside the table, and when it closes the whole palette is
// written back into the project style (not an undo step) and every styled object re-resolves its system
// colours. The table is rebuilt from the palette text whenever that changes.
#include "cinspector.h"

#include "ccolordialog.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "styles/cstylemagazine.h"
#include "ieditor.h"
#include "ui_cinspector.h"

#include <QTableWidget>

namespace {
enum Column { NameColumn = 0, FirstColour, Spacer, SecondColour, ColumnCount };
constexpr int colourWidth = 40;
constexpr int spacerWidth = 10;
constexpr QSize dialogSize(400, 300);

const QChar entrySeparator = QLatin1Char('|');
const QChar fieldSeparator = QLatin1Char(';');

QString tableStyle(const QString &selection)
{
    return QStringLiteral("QTableWidget { background: #333;selection-background-color:%1;} \n"
                          "QTableWidget:item { padding: 2px;margin:margin:2px;}\n"
                          "QTableWidget::item:selected { background-color: transparent;border: 2px solid yellow;}")
        .arg(selection);
}

QString restingStyle()
{
    return tableStyle(QStringLiteral("transparent"));
}

// A colour cell of the field's colour, the field's text as its tool tip; an entry without the field
// gives a cell without colour.
QTableWidgetItem *colourCell(const QStringList &fields, int field)
{
    auto *cell = new QTableWidgetItem;
    if (field < fields.size()) {
        QColor colour;
        colour.setNamedColor(fields.at(field));
        cell->setBackground(colour);
        cell->setToolTip(fields.at(field));
    }
    return cell;
}

// The cell's colour with alpha first; empty for a cell without colour.
QString cellColour(const QTableWidgetItem *cell)
{
    if (!cell || cell->background().style() == Qt::NoBrush)
        return QString();
    return cell->background().color().name(QColor::HexArgb);
}

QString paletteText(const QTableWidget *table)
{
    QStringList entries;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, NameColumn);
        entries.append((name ? name->text() : QString()) + fieldSeparator + cellColour(table->item(row, FirstColour))
                       + fieldSeparator + cellColour(table->item(row, SecondColour)));
    }
    return entries.join(entrySeparator);
}
}

void CInspector::setupTableSystemColor()
{
    if (!host)
        return;
    QTableWidget *table = ui->tableSystemColor;
    const QStringList entries = magazine()->magazineStyle()->systemColors().split(entrySeparator);
    table->clearContents();
    table->setColumnCount(ColumnCount);
    table->setRowCount(entries.size());
    table->setColumnWidth(FirstColour, colourWidth);
    table->setColumnWidth(Spacer, spacerWidth);
    table->setColumnWidth(SecondColour, colourWidth);
    for (int row = 0; row < entries.size(); ++row) {
        const QStringList fields = entries.at(row).split(fieldSeparator);
        table->setItem(row, NameColumn, new QTableWidgetItem(fields.at(0)));
        table->setItem(row, FirstColour, colourCell(fields, 1));
        table->setItem(row, Spacer, new QTableWidgetItem);
        table->setItem(row, SecondColour, colourCell(fields, 2));
    }
}

void CInspector::on_tableSystemColor_cellClicked(int row, int column)
{
    QTableWidget *table = ui->tableSystemColor;
    QTableWidgetItem *cell = table->item(row, column);
    if ((column != FirstColour && column != SecondColour) || !cell || !host)
        return;
    CColorDialog dialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    dialog.setSystemColors(host->getSystemColors(), host->getSystemColorsNames());
    IEditor *editor = host;
    connect(&dialog, &CColorDialog::pickColor, this, [editor](bool pick) {
        editor->setBlocksVisibleOnColorDialog(pick);
    });
    const QColor original = cell->background().color();
    table->setStyleSheet(tableStyle(original.name(QColor::HexArgb)));
    dialog.setColor(original);
    dialog.setWindowTitle(tr("Select color..."));
    dialog.setStyleSheet(QStringLiteral("QDialog {border: 1px solid #333;}"));
    connect(&dialog, &CColorDialog::colorSelected, table, [table, cell](const QColor &colour) {
        cell->setBackground(colour);
        cell->setToolTip(colour.name(QColor::HexArgb));
        table->setStyleSheet(tableStyle(colour.name(QColor::HexArgb)));
    });
    // Bottom-right corner on the table's top-left one.
    const QPoint corner = table->mapToGlobal(QPoint(0, 0));
    dialog.setFixedSize(dialogSize);
    dialog.setGeometry(QRect(corner - QPoint(dialogSize.width(), dialogSize.height()), dialogSize));
    CEditorHooks::execDialog(dialog);
    table->clearSelection();
    table->setStyleSheet(restingStyle());
    // The palette goes back whole, whatever way the dialog closed; the style's signal rebuilds the table.
    magazine()->magazineStyle()->setSystemColors(paletteText(table));
    magazine()->updateSystemColors();
}
