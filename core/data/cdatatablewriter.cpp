#include "cdatatablewriter.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

namespace {
// Events are handled at least this often during an import.
constexpr qint64 eventIntervalMs = 10;
}

CDataTableWriter::CDataTableWriter(QSqlDatabase db, const QStringList &columns)
    : m_query(db)
    , m_columnCount(columns.size())
{
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names.append(db.driver()->escapeIdentifier(column, QSqlDriver::FieldName));
        marks.append(QStringLiteral("?"));
    }
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO data DEFAULT VALUES")
        : QStringLiteral("INSERT INTO data (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')),
                                                                  marks.join(QLatin1Char(',')));
    m_ready = m_query.prepare(sql);
    m_sinceEvents.start();
}

bool CDataTableWriter::insert(const QStringList &values)
{
    for (int i = 0; i < m_columnCount; ++i)
        m_query.bindValue(i, values.at(i));
    return m_query.exec();
}

QString CDataTableWriter::error() const
{
    return m_query.lastError().text();
}

void CDataTableWriter::handleEvents()
{
    if (m_sinceEvents.elapsed() < eventIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    m_sinceEvents.restart();
}
