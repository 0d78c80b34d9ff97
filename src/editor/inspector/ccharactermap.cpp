/*
 * The constructor reads the names and lays them out row by row in the table. A click stores the
 * cell's text and closes the dialog, and closeEvent then emits closed. A listener can therefore
 * read selectedSymbol as soon as closed arrives.
 */
#include "ccharactermap.h"

#include "ceditorhooks.h"
#include "ui_ccharactermap.h"

#include <QCloseEvent>
#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCharacterMap, "kestrova.editor.inspector")

namespace {
const int columns = 15;
// The grid keeps at least this many rows; a longer list gets more rows, so every icon is shown.
const int minimumRows = 83;

QStringList readNames(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcCharacterMap) << "CCharacterMap: cannot read the icon names" << fileName
                                  << file.errorString();
        // The picker still opens after a failed read, with an empty grid.
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char(','));
}
}

CCharacterMap::CCharacterMap(QWidget *parent, const QString &symbolsFile)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CCharacterMap>())
{
    m_ui->setupUi(this);
    m_ui->tabWidget->tabBar()->hide();
    QFont iconFont(QStringLiteral("Framework7 Icons"));
    iconFont.setPointSize(20);
    // Must come before fillTable, which takes the items' font from the table.
    m_ui->tableWidget->setFont(iconFont);
    fillTable(readNames(symbolsFile));
}

CCharacterMap::~CCharacterMap() = default;

void CCharacterMap::fillTable(const QStringList &names)
{
    QTableWidget *table = m_ui->tableWidget;
    table->setColumnCount(columns);
    // Rounds up to whole rows: 1245 names fill 83 rows exactly, 1246 need (1246 + 14) / 15 = 84.
    table->setRowCount(qMax(minimumRows, (names.size() + columns - 1) / columns));
    const QFont iconFont = table->font();
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QTableWidgetItem(names.at(i));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(iconFont);
        // Name 17 goes to row 1, column 2. The table takes ownership of the item.
        table->setItem(i / columns, i % columns, item);
    }
}

void CCharacterMap::closeEvent(QCloseEvent *event)
{
    emit closed();
    QDialog::closeEvent(event);
}

// Cells past the last name hold no icon: a click there chooses nothing and the picker stays open.
void CCharacterMap::on_tableWidget_cellClicked(int row, int column)
{
    const QTableWidgetItem *item = m_ui->tableWidget->item(row, column);
    if (!item || item->text().isEmpty())
        return;
    qCDebug(lcCharacterMap) << "CCharacterMap::on_tableWidget_cellClicked(int, int)" << item->text();
    // Stored before close, because closed is emitted during that call.
    m_selectedSymbol = item->text();
    close();
}

void CCharacterMap::on_label_linkActivated(const QString &link)
{
    CEditorHooks::openUrl(QUrl(link));
}
