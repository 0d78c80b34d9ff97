// The SQL model's search, filter and sort layer and the statement it composes over the base statement.
// Fields are checked against the result's columns and quoted, operators come from a fixed list and values
// are bound; only the base statement and a filterSql condition are taken as SQL text, and they run inside
// the one SELECT the model composes.
#include "csqlmodel.h"

#include "csqlidentifier.h"
#include "csqlmodel_p.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The column of columns that name denotes (SQLite compares names without case), or an empty text.
QString matchingColumn(const QStringList &columns, const QString &name)
{
    // Returns the spelling of the result, not the caller's; an empty text is what composeStatement
    // takes as a refusal.
    for (const QString &column : columns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return QString();
}

// One SQL text literal ('...' with inner quotes doubled) gives its text; a number gives that number, as
// the literal would; anything else is bound as the text it is.
QVariant boundValue(const QString &value)
{
    const QString trimmed = value.trimmed();
    // The size test keeps a single quote character from counting as both the opening and the
    // closing quote.
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('\'')) && trimmed.endsWith(QLatin1Char('\''))) {
        QString inner = trimmed.mid(1, trimmed.size() - 2);
        // The doubled quotes are removed from a copy; a quote that remains means the text is not
        // one literal. 'O''Brien' gives O'Brien, while 'a' OR 'b' is bound whole, as plain text.
        if (!QString(inner).remove(QStringLiteral("''")).contains(QLatin1Char('\'')))
            return inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    // Takes forms such as 12, -3.5, .5 and 1e3. The type matters: bound as text, 12 would not
    // equal the integer 12 in a column without a type affinity.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (number.match(trimmed).hasMatch()) {
        bool whole = false;
        const qlonglong integer = trimmed.toLongLong(&whole);
        // Whole numbers stay exact as 64-bit integers; 1e3, 1.5 and whole numbers beyond that
        // range become doubles.
        return whole ? QVariant(integer) : QVariant(trimmed.toDouble());
    }
    return value;
}
}

const QStringList &CSqlModel::filterOperators()
{
    // Matched after composeStatement has normalized the operator, so entries must be in upper case
    // with single spaces.
    static const QStringList operators = {
        QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="),   QStringLiteral("<>"),
        QStringLiteral("<"),  QStringLiteral("<="), QStringLiteral(">"),    QStringLiteral(">="),
        QStringLiteral("LIKE"), QStringLiteral("NOT LIKE")};
    return operators;
}

bool CSqlModel::hasFilter() const
{
    // A sort alone is no filter. removeAllData chooses between the rows shown and the whole table
    // by this answer, so each new kind of condition must be counted here.
    return !m_whereField.isEmpty() || !m_rawCondition.trimmed().isEmpty();
}

QStringList CSqlModel::baseColumns(const QSqlDatabase &db) const
{
    QSqlQuery probe(db);
    // LIMIT 0 returns no rows but still describes the columns, so the check of names stays cheap.
    if (!probe.exec(QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(m_sqlQuery)))
        return QStringList();
    QStringList names;
    const QSqlRecord fields = probe.record();
    for (int column = 0; column < fields.count(); ++column)
        names.append(fields.fieldName(column));
    return names;
}

CSqlModel::Statement CSqlModel::composeStatement(const QSqlDatabase &db) const
{
    qCDebug(lcSqlModel) << "composeStatement" << m_whereField << m_whereValue << m_comparisonOperator;
    Statement statement;
    statement.text = QStringLiteral("SELECT * FROM (%1)").arg(m_sqlQuery);
    // The extra query runs only when there is a field name to check.
    const QStringList columns =
        m_whereField.isEmpty() && m_orderField.isEmpty() ? QStringList() : baseColumns(db);
    if (!m_whereField.isEmpty()) {
        const QString field = matchingColumn(columns, m_whereField);
        // " not  like " becomes "NOT LIKE", the form used in the list.
        const QString comparison = m_comparisonOperator.simplified().toUpper();
        if (field.isEmpty() || (!comparison.isEmpty() && !filterOperators().contains(comparison))) {
            qCDebug(lcSqlModel) << "composeStatement: refused filter" << m_whereField << m_comparisonOperator;
            // Nothing is run for an invalid statement; setResult then shows an empty result rather
            // than unfiltered rows.
            statement.valid = false;
            return statement;
        }
        if (comparison.isEmpty()) {
            statement.text += QStringLiteral(" WHERE %1 LIKE ?").arg(CSqlIdentifier::quoted(field));
            // The text is used as typed, without boundValue: ab is matched as %ab%, and quotes
            // around it would be searched for too.
            statement.values.append(QString(QLatin1Char('%') + m_whereValue + QLatin1Char('%')));
        } else {
            // Both texts go in with one arg() call, so a column name that contains "%2" is not
            // itself filled in.
            statement.text += QStringLiteral(" WHERE %1 %2 ?").arg(CSqlIdentifier::quoted(field), comparison);
            statement.values.append(boundValue(m_whereValue));
        }
    } else if (!m_rawCondition.isEmpty()) {
        // Reached only without a field filter; search and filterSql each clear the other's
        // condition, so one of the two is in force at a time.
        statement.text += QStringLiteral(" WHERE %1").arg(m_rawCondition);
    }
    if (!m_orderField.isEmpty()) {
        const QString field = matchingColumn(columns, m_orderField);
        if (field.isEmpty()) {
            qCDebug(lcSqlModel) << "composeStatement: refused order field" << m_orderField;
            // An unknown sort field refuses the whole statement, even when its filter is valid.
            statement.valid = false;
            return statement;
        }
        const QString direction =
            m_order == Qt::DescendingOrder ? QStringLiteral("DESC") : QStringLiteral("ASC");
        statement.text += QStringLiteral(" ORDER BY %1 %2").arg(CSqlIdentifier::quoted(field), direction);
    }
    qCDebug(lcSqlModel) << "composeStatement" << statement.text;
    return statement;
}

void CSqlModel::search(QString whereField, QString value, QString orderField, Qt::SortOrder order,
                       QString comparisonOperator)
{
    // Filter and sort are set independently: a call that names only one of them leaves the other
    // in force.
    if (!whereField.isEmpty()) {
        m_whereField = whereField;
        m_whereValue = value;
        m_comparisonOperator = comparisonOperator;
        m_rawCondition.clear();
        // The base statement stays the same, so only the cleared text makes reportRefresh emit
        // sqlQueryChanged.
        m_lastQuery.clear();
    }
    if (!orderField.isEmpty()) {
        m_orderField = orderField;
        m_order = order;
        m_lastQuery.clear();
    }
    refresh();
}

void CSqlModel::filterData(QString field, QString value, QString comparisonOperator)
{
    qCDebug(lcSqlModel) << "filterData" << field << value << comparisonOperator;
    // The ascending order passed here has no effect, because the empty order field keeps the
    // current sort.
    search(field, value, QString(), Qt::AscendingOrder, comparisonOperator);
}

void CSqlModel::sortData(QString field, bool ascending)
{
    search(QString(), QString(), field, ascending ? Qt::AscendingOrder : Qt::DescendingOrder, QString());
}

void CSqlModel::filterSql(QString condition)
{
    // An empty condition keeps the current filter; clearFilter is the way to drop it.
    if (condition.isEmpty())
        return;
    // The word boundary keeps a column such as "whereabouts" whole.
    static const QRegularExpression leadingWhere(QStringLiteral("^where\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // composeStatement looks at the field first, so one left here would hide the new condition.
    m_whereField.clear();
    // Trimmed first, because the pattern matches only at the very start: "  WHERE a = 1" leaves "
    // a = 1".
    m_rawCondition = condition.trimmed().remove(leadingWhere);
    m_lastQuery.clear();
    refresh();
}

void CSqlModel::clearFilter()
{
    // With nothing set there is no refresh. The operator needs no test, as search sets it only
    // along with a field.
    if (m_whereField.isEmpty() && m_whereValue.isEmpty() && m_orderField.isEmpty()
        && m_order == Qt::AscendingOrder && m_rawCondition.isEmpty())
        return;
    m_whereField.clear();
    m_comparisonOperator.clear();
    m_rawCondition.clear();
    m_whereValue.clear();
    m_orderField.clear();
    m_order = Qt::AscendingOrder;
    m_lastQuery.clear();
    // With both fields empty, search changes nothing and only refreshes.
    search(QString(), QString(), QString(), Qt::AscendingOrder, QString());
}
