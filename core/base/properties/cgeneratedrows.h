// The rows one class adds to a numbered property table: their descriptors and names, and the answers of
// the indexed interface that only restate them. Every generated class builds one, once.
#pragma once

#include "properties/cpropertydescriptor.h"

#include <initializer_list>

class CORE_EXPORT CGeneratedRows
{
public:
    // first: the index of the first row (the base classes answer lower ones). names: the rows' names in
    // row order, as literals, so a name handed out costs no allocation.
    CGeneratedRows(int first, std::initializer_list<CPropertyDescriptor> rows,
                   std::initializer_list<QString> names);

    int first() const { return m_first; }
    // One past the last row's index: the class's propertiesCount().
    int end() const { return m_first + m_rows.size(); }
    bool holds(int index) const { return index >= m_first && index < end(); }
    const QVector<CPropertyDescriptor> &descriptors() const { return m_rows; }

    // Outside the rows: an empty name, a null descriptor.
    QString name(int index) const { return holds(index) ? m_names.at(index - m_first) : QString(); }
    const CPropertyDescriptor *descriptor(int index) const { return holds(index) ? &row(index) : nullptr; }

private:
    const CPropertyDescriptor &row(int index) const { return m_rows.at(index - m_first); }

    int m_first;
    QVector<CPropertyDescriptor> m_rows;
    QVector<QString> m_names;
};
