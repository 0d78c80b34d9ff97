#include "properties/cgeneratedrows.h"

CGeneratedRows::CGeneratedRows(int first, std::initializer_list<CPropertyDescriptor> rows,
                               std::initializer_list<QString> names)
    : m_first(first)
    , m_rows(rows)
    , m_names(names)
{
    Q_ASSERT(m_rows.size() == m_names.size());
    for (int i = 0; i < m_rows.size(); ++i)
        Q_ASSERT(m_rows.at(i).index == first + i && m_names.at(i) == QLatin1String(m_rows.at(i).name));
}
