/*
 * Turns constant table rows into translated property data by two routes. A single row can be read
 * as a finished record, or the generated replay can pass rows through addProperty to a builder.
 * Both routes share the helpers for bounds and descriptions, so a row gives the same range and
 * text either way.
 */
#include "cpropertycatalogue.h"

#include "cintrospection.h"
#include "introspectionpropertyinfobuilder.h"

namespace {
QVariant bound(const CPropertyRow &row, double value, CPropertyRow::Flag doubleFlag)
{
    // The numbers of an unranged row are ignored; invalid variants stand for "no range".
    if (!(row.flags & CPropertyRow::Ranged))
        return QVariant();
    return row.flags & doubleFlag ? QVariant(value) : QVariant(int(value));
}

QString description(const CPropertyRow &row)
{
    return row.description ? CIntrospection::tr(row.description) : QString();
}
}

int CPropertyCatalogue::sectionOfRow(int index) const
{
    // Relies on sections being sorted by firstRow. With first rows 0, 4 and 9, row 4 stops at
    // section 1, because 4 <= 4 but 9 > 4. An empty section is passed over in favour of the next
    // one starting at the same row.
    int s = 0;
    while (s + 1 < m_sectionCount && m_sections[s + 1].firstRow <= index)
        ++s;
    return s;
}

CIntrospectionProperty CPropertyCatalogue::record(int index) const
{
    const CPropertyRow &r = m_rows[index];
    const CPropertySection &s = m_sections[sectionOfRow(index)];
    CIntrospectionProperty property;
    property.name = r.name();
    property.title = CIntrospection::tr(r.title);
    property.group = CIntrospection::tr(r.group);
    property.groupIcon = r.icon();
    property.description = description(r);
    property.textArea = r.flags & CPropertyRow::TextArea;
    property.typeName = r.typeName();
    property.scriptable = r.flags & CPropertyRow::Offered;
    property.minimum = bound(r, r.minimum, CPropertyRow::DoubleMinimum);
    property.maximum = bound(r, r.maximum, CPropertyRow::DoubleMaximum);
    property.spec = CScriptObjectSpec(CEnums::ObjectType(s.type), s.subType, CEnums::SubObject(s.subObject));
    return property;
}

bool CPropertyCatalogue::addProperty(IntrospectionPropertyInfoBuilder &builder, const CPropertyRow &row)
{
    // Group, icon and text-area flag are not passed, since the builder holds them as state.
    return builder.addProperty(row.name(), CIntrospection::tr(row.title), row.typeName(), description(row),
                               row.flags & CPropertyRow::Offered,
                               {bound(row, row.minimum, CPropertyRow::DoubleMinimum),
                                bound(row, row.maximum, CPropertyRow::DoubleMaximum)});
}
