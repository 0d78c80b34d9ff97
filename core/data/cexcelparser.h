// Reads the HTML table of a spreadsheet saved as a web page, line by line, into rows of cell texts.
#pragma once

#include "coreglobal.h"

#include <QList>
#include <QObject>
#include <QStack>
#include <QStringList>

class CORE_EXPORT CExcelParser : public QObject
{
public:
    explicit CExcelParser(QObject *parent);

    // Forgets the document: states, the cell and row being read, the rows and the column count.
    void clear();
    // Reads one line (line feeds and tabs are removed from it in place). Tables, rows and cells may span
    // lines; text that does not follow the expected tags is skipped. Ends on every input.
    void addLine(QString &line);

    QList<QStringList> rows() const { return m_rows; }
    // An empty list outside the finished rows.
    QStringList row(int index) const { return m_rows.value(index); }
    // The cell count of the widest finished row.
    int columnCount() const { return m_columnCount; }

    // Whether the text ends like a picture file name (case-sensitive; the dot matches any character).
    static bool isImage(const QString &fileName);
    // The text stored for a cell without content.
    static QString emptyCell();

private:
    // InCellTag: a "<td" whose ">" has not been seen yet.
    enum State { InCell = 1, InTable = 3, InRow = 5, InNestedTable = 7, InCellTag = 9 };

    // Each returns the position to go on from, or -1 to stop reading the line.
    int readOutside(const QString &line, int pos);
    int readTable(const QString &line, int pos);
    int readRow(const QString &line, int pos);
    int readCellTag(const QString &line, int pos);
    int readCell(const QString &line, int pos);
    int readNestedTable(const QString &line, int pos);
    void finishCell();
    void finishRow();

    QStack<int> m_states;
    QString m_cellText;
    QStringList m_row;
    QList<QStringList> m_rows;
    int m_columnCount = 0;
};
