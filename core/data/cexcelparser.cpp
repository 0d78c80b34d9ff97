/*
 * Walks each line with a stack of states, where an empty stack means outside a table and the top
 * decides which read method searches next. Each of these finds its tag, pushes, replaces or pops a
 * state and returns the position behind the tag. The stack, m_cellText and m_row survive between
 * calls of addLine, which lets a cell or row continue in the next line. Finished cells gather in
 * m_row, and finished rows move to m_rows.
 */
#include "cexcelparser.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// The start marks leave out the closing bracket so that tags with attributes match too.
const QString tableStart = QStringLiteral("<table");
const QString tableEnd = QStringLiteral("</table>");
const QString rowStart = QStringLiteral("<tr");
const QString rowEnd = QStringLiteral("</tr>");
const QString cellStart = QStringLiteral("<td");
const QString cellEnd = QStringLiteral("</td>");
const QString emptyCellText = QStringLiteral("#");

// A picture inside a cell; the second group is the picture's source.
const QRegularExpression &imageElement()
{
    static const QRegularExpression expression(
        QStringLiteral("(<v:imagedata src=\")([^\"]*)(\"\\so\\:title=\"\")"));
    return expression;
}
}

CExcelParser::CExcelParser(QObject *parent)
    : QObject(parent)
{
}

void CExcelParser::clear()
{
    m_states.clear();
    m_cellText.clear();
    m_row.clear();
    m_rows.clear();
    m_columnCount = 0;
}

bool CExcelParser::isImage(const QString &fileName)
{
    static const QRegularExpression expression(QStringLiteral("(.png|.jpg|.jpeg|.gif|.bmp)$"));
    return expression.match(fileName).hasMatch();
}

QString CExcelParser::emptyCell()
{
    return emptyCellText;
}

// In <table><tr><td>A</td></tr></table> the position goes 6, 10, 14, 15, 21, 26, 34: table, row,
// cell tag, cell text, then back out through the three end tags. Every step returns a position
// beyond the one it got, or -1, so the loop ends.
void CExcelParser::addLine(QString &line)
{
    line.remove(QLatin1Char('\n'));
    line.remove(QLatin1Char('\t'));
    int pos = 0;
    while (pos < line.size()) {
        int next = -1;
        // top() may not be called on an empty stack; 0 is no State value and so selects
        // readOutside.
        switch (m_states.isEmpty() ? 0 : m_states.top()) {
        case InTable:
            next = readTable(line, pos);
            break;
        case InRow:
            next = readRow(line, pos);
            break;
        case InCellTag:
            next = readCellTag(line, pos);
            break;
        case InCell:
            next = readCell(line, pos);
            break;
        case InNestedTable:
            next = readNestedTable(line, pos);
            break;
        default:
            next = readOutside(line, pos);
            break;
        }
        if (next < 0)
            break;
        pos = next;
    }
    // A cell that goes on in the next line: its text so far, without a line break.
    if (!m_states.isEmpty() && m_states.top() == InCell && pos < line.size())
        m_cellText += line.midRef(pos);
}

int CExcelParser::readOutside(const QString &line, int pos)
{
    const int at = line.indexOf(tableStart, pos);
    if (at < 0)
        return -1;
    m_states.push(InTable);
    return at + tableStart.size();
}

int CExcelParser::readTable(const QString &line, int pos)
{
    const int row = line.indexOf(rowStart, pos);
    if (row >= 0) {
        m_states.push(InRow);
        return row + rowStart.size();
    }
    const int end = line.indexOf(tableEnd, pos);
    if (end < 0)
        return -1;
    m_states.pop();
    return end + tableEnd.size();
}

int CExcelParser::readRow(const QString &line, int pos)
{
    const int cell = line.indexOf(cellStart, pos);
    const int end = line.indexOf(rowEnd, pos);
    // The row ends only if its end tag comes before the next cell. In </tr><tr><td> the cell at 9
    // belongs to the following row, so the end at 0 wins.
    if (end >= 0 && (cell < 0 || end < cell)) {
        finishRow();
        m_states.pop();
        return end + rowEnd.size();
    }
    if (cell < 0)
        return -1;
    m_states.push(InCellTag);
    return cell + cellStart.size();
}

int CExcelParser::readCellTag(const QString &line, int pos)
{
    const int close = line.indexOf(QLatin1Char('>'), pos);
    if (close < 0)
        return -1; // the tag goes on in the next line
    // Replaces the state instead of pushing one, so the single pop in readCell leads back to
    // InRow.
    m_states.top() = InCell;
    return close + 1;
}

int CExcelParser::readCell(const QString &line, int pos)
{
    const int end = line.indexOf(cellEnd, pos);
    // Only a table that begins inside this cell is nested in it.
    const int nested = line.indexOf(tableStart, pos);
    if (nested >= 0 && (end < 0 || nested < end)) {
        m_states.push(InNestedTable);
        return nested + tableStart.size();
    }
    if (end < 0)
        return -1;
    m_cellText += line.midRef(pos, end - pos);
    finishCell();
    m_states.pop();
    return end + cellEnd.size();
}

int CExcelParser::readNestedTable(const QString &line, int pos)
{
    const int end = line.indexOf(tableEnd, pos);
    if (end < 0)
        return -1;
    // Back to InCell. The nested table's content was never added to m_cellText, so the outer cell
    // goes on without it.
    m_states.pop();
    return end + tableEnd.size();
}

void CExcelParser::finishCell()
{
    QString value = m_cellText;
    // A picture's source takes the place of the whole cell text. Without a picture the text is
    // kept with whatever markup the cell holds.
    const QRegularExpressionMatch image = imageElement().match(m_cellText);
    if (image.hasMatch())
        value = image.captured(2);
    m_row.append(value.isEmpty() ? emptyCellText : value);
    m_cellText.clear();
}

void CExcelParser::finishRow()
{
    // A row of nothing but empty cells is dropped, and so is one without cells, since all_of is
    // true for an empty range. Kept rows are not padded, so they can be shorter than
    // m_columnCount.
    const bool allEmpty = std::all_of(m_row.cbegin(), m_row.cend(),
                                      [](const QString &cell) { return cell == emptyCellText; });
    if (!allEmpty) {
        m_columnCount = qMax(m_columnCount, int(m_row.size()));
        m_rows.append(m_row);
    }
    m_row.clear();
}
