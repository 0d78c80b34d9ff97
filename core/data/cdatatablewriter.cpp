/*
 * Builds each row as UTF-8 text in one buffer and binds slices of that buffer to a single prepared
 * INSERT. A row runs through beginRow, one addNull or addText per column, then insertRow; insert
 * drives the same steps from a string list. m_row and m_starts describe the row being built, while
 * m_result and m_error keep the outcome that onlyRowRefused and error report. The statement
 * belongs to this object until finish, which the destructor calls too.
 */
#include "cdatatablewriter.h"

#include "csqlidentifier.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {
// Events are handled at least this often during an import.
constexpr qint64 eventIntervalMs = 10;
}

CDataTableWriter::CDataTableWriter(QSqlDatabase db, const QStringList &columns)
    : m_columnCount(columns.size())
{
    m_sinceEvents.start();
    const QVariant handle = db.driver()->handle();
    // The driver hands out its raw pointer inside a QVariant, so the type name is compared before
    // the cast; another driver's handle would be read as a sqlite3 pointer otherwise.
    if (!db.isOpen() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        m_error = QStringLiteral("not an open SQLite connection");
        return;
    }
    m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    QStringList names;
    QStringList marks;
    for (const QString &column : columns) {
        names.append(CSqlIdentifier::quoted(column));
        marks.append(QStringLiteral("?"));
    }
    const QString table = CSqlIdentifier::quoted(QStringLiteral("data"));
    // SQLite takes no empty column list, hence DEFAULT VALUES. The arg call with three strings
    // fills all places in one pass, so a column name containing %3 stays as it is.
    const QString sql = columns.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')),
                                                                marks.join(QLatin1Char(',')));
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &m_statement, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
        m_statement = nullptr;
    }
}

CDataTableWriter::~CDataTableWriter()
{
    finish();
}

void CDataTableWriter::finish()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

bool CDataTableWriter::insert(const QStringList &values)
{
    if (values.size() != m_columnCount) {
        m_result = SQLITE_MISUSE;
        m_error = QStringLiteral("%1 values for %2 columns").arg(values.size()).arg(m_columnCount);
        return false;
    }
    beginRow();
    for (int i = 0; i < m_columnCount; ++i) {
        const QString &value = values.at(i);
        if (value.isNull())
            addNull();
        else
            addText(value.constData(), value.size());
    }
    return insertRow();
}

void CDataTableWriter::beginRow()
{
    m_row.clear(); // keeps its capacity
    m_starts.resize(0);
}

void CDataTableWriter::addNull()
{
    m_starts.append(-1);
}

// Converts UTF-16 to UTF-8 while appending. With the collapse character set to a double quote,
// three quotes in a row become two: the first pair is stored once and the third has no partner.
void CDataTableWriter::addText(const QChar *data, int length, QChar collapse)
{
    m_starts.append(int(m_row.size()));
    for (int i = 0; i < length; ++i) {
        const ushort c = data[i].unicode();
        if (c == collapse.unicode() && !collapse.isNull() && i + 1 < length && data[i + 1] == collapse)
            ++i;
        if (c < 0x80) {
            m_row.push_back(char(c));
        } else if (c < 0x800) {
            m_row.push_back(char(0xc0 | (c >> 6)));
            m_row.push_back(char(0x80 | (c & 0x3f)));
        } else if (QChar::isHighSurrogate(c) && i + 1 < length && data[i + 1].isLowSurrogate()) {
            const uint code = QChar::surrogateToUcs4(c, data[++i].unicode());
            m_row.push_back(char(0xf0 | (code >> 18)));
            m_row.push_back(char(0x80 | ((code >> 12) & 0x3f)));
            m_row.push_back(char(0x80 | ((code >> 6) & 0x3f)));
            m_row.push_back(char(0x80 | (code & 0x3f)));
        } else {
            // A surrogate without its partner has no UTF-8 form, so U+FFFD is stored in its place.
            const ushort unit = QChar::isSurrogate(c) ? ushort(QChar::ReplacementCharacter) : c;
            m_row.push_back(char(0xe0 | (unit >> 12)));
            m_row.push_back(char(0x80 | ((unit >> 6) & 0x3f)));
            m_row.push_back(char(0x80 | (unit & 0x3f)));
        }
    }
}

bool CDataTableWriter::insertRow()
{
    if (!m_statement || m_starts.size() != m_columnCount) {
        m_result = SQLITE_MISUSE;
        if (m_statement)
            m_error = QStringLiteral("%1 values for %2 columns").arg(m_starts.size()).arg(m_columnCount);
        return false;
    }
    for (int i = 0; i < m_columnCount; ++i) {
        const int start = m_starts.at(i);
        if (start < 0) {
            sqlite3_bind_null(m_statement, i + 1);
            continue;
        }
        const int end = nextStart(i);
        // SQLITE_STATIC makes SQLite read m_row in place, without a copy. Binding therefore waits
        // until the row is complete, because a later append could move the buffer. An empty text
        // binds with length 0 and is stored as '', not NULL.
        sqlite3_bind_text(m_statement, i + 1, m_row.data() + start, end - start, SQLITE_STATIC);
    }
    m_result = sqlite3_step(m_statement);
    const bool done = m_result == SQLITE_DONE;
    if (!done)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
    // Needed after a failure as well, so that the next row can be bound and stepped. The message
    // is read first because it describes the latest call.
    sqlite3_reset(m_statement);
    return done;
}

// For the values "ab", NULL, "c" the starts are 0, -1, 2: the first text ends at 2, past the NULL,
// and the last at the buffer's size, 3.
int CDataTableWriter::nextStart(int index) const
{
    for (int i = index + 1; i < m_starts.size(); ++i) {
        if (m_starts.at(i) >= 0)
            return m_starts.at(i);
    }
    return int(m_row.size());
}

QString CDataTableWriter::error() const
{
    return m_error;
}

bool CDataTableWriter::onlyRowRefused() const
{
    // The low byte is the primary code below any extended one: 1555 & 0xff is 19,
    // SQLITE_CONSTRAINT.
    const int primary = m_result & 0xff;
    return m_handle && (primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH)
        && sqlite3_get_autocommit(m_handle) == 0;
}

void CDataTableWriter::handleEvents()
{
    if (m_sinceEvents.elapsed() < eventIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    m_sinceEvents.restart();
}
