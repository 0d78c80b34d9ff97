/*
 * Keeps the column names and rows that the model serves.
 */
#include "cfaketablesource.h"

CFakeTableSource::CFakeTableSource(const QStringList &names, const QVector<QVariantList> &rows)
    : m_names(names)
    , m_rows(rows)
{
}
