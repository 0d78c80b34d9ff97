// Appends rows to the table "data" of an open database through one prepared statement, and lets the
// application handle its events now and then while a long import runs.
#pragma once

#include "coreglobal.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

class CORE_EXPORT CDataTableWriter
{
public:
    // columns: the names of the columns each row gives values for, in order (quoted here).
    CDataTableWriter(QSqlDatabase db, const QStringList &columns);

    // False when the statement could not be prepared (error() tells why).
    bool isReady() const { return m_ready; }
    // values holds one text per column; a null text stores NULL. False (error() tells why) on failure.
    bool insert(const QStringList &values);
    QString error() const;
    // Handles pending events (1 ms at most) when some time went by since the last time.
    void handleEvents();

private:
    QSqlQuery m_query;
    int m_columnCount = 0;
    bool m_ready = false;
    QElapsedTimer m_sinceEvents;
};
