// Appends rows to the table "data" of an open SQLite database through one prepared statement, and lets
// the application handle its events now and then while a long import runs. It works on the connection's
// SQLite handle directly (a fill binds millions of values), inside whatever transaction the connection has.
#pragma once

#include "coreglobal.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

#include <string>

struct sqlite3;
struct sqlite3_stmt;

class CORE_EXPORT CDataTableWriter
{
public:
    // columns: the names of the columns each row gives values for, in order (quoted here).
    CDataTableWriter(QSqlDatabase db, const QStringList &columns);
    ~CDataTableWriter();
    CDataTableWriter(const CDataTableWriter &) = delete;
    CDataTableWriter &operator=(const CDataTableWriter &) = delete;

    // False when the statement could not be prepared (error() tells why).
    bool isReady() const { return m_statement != nullptr; }
    // values holds one text per column; a null text stores NULL. False (error() tells why) on failure.
    bool insert(const QStringList &values);
    // A row value by value, without making strings: beginRow, one add per column, insertRow.
    void beginRow();
    void addNull();
    // The text of length characters at data; with a non-null collapse character each doubled one is
    // stored once.
    void addText(const QChar *data, int length, QChar collapse = QChar());
    bool insertRow();
    QString error() const;
    // After a failed insert: whether the row alone was refused for its values (a constraint of the table,
    // such as a repeated row id) with the connection's transaction still open. Anything else (a full
    // disk, an I/O error, a transaction SQLite ended itself) means the import cannot go on.
    bool onlyRowRefused() const;
    // Releases the statement; call before the connection commits or closes. Later inserts fail.
    void finish();
    // Handles pending events (1 ms at most) when some time went by since the last time.
    void handleEvents();

private:
    // Where the text after value index ends: the start of the next text value, or the row's end.
    int nextStart(int index) const;

    sqlite3 *m_handle = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    int m_columnCount = 0;
    std::string m_row;     // the UTF-8 texts of the row being written, one after the other
    QVector<int> m_starts; // per value its start in m_row, -1 for NULL
    QString m_error;
    int m_result = 0; // SQLite's result of the last insert
    QElapsedTimer m_sinceEvents;
};
