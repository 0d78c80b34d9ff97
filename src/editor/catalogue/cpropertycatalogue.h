// The property catalogue as constant data, generated at build time by tools/catgen from properties.catalogue
// beside this file: its sections, its rows, and the replay that hands every section switch, builder state
// change and row to a property builder in table order.
#pragma once

#include <QString>

class CIntrospectionProperty;
class IntrospectionPropertyInfoBuilder;

// One row: name, title and description (source texts, translated in context "CIntrospection"; no
// description: null), value type, the group path (source text) and icon the table's state lines put in
// force at the row, flags and range. A bound flagged double is stored as a double, else as an int.
struct CPropertyRow
{
    enum Flag : quint8 { Offered = 1, TextArea = 2, Ranged = 4, DoubleMinimum = 8, DoubleMaximum = 16 };

    QString (*name)();
    const char *title;
    const char *description;
    QString (*typeName)();
    const char *group;
    QString (*icon)();
    quint8 flags;
    double minimum;
    double maximum;
};

// A section: the object kind its rows apply to, the requested object types it is built for (bit per type;
// 0: every request) and its rows.
struct CPropertySection
{
    int number;
    int type;
    int subType;
    int subObject;
    int requests;
    int firstRow;
    int rowCount;
};

class CPropertyCatalogue
{
public:
    using Replay = void (*)(IntrospectionPropertyInfoBuilder &builder);

    constexpr CPropertyCatalogue(const CPropertySection *sections, int sectionCount, const CPropertyRow *rows,
                                 int rowCount, Replay replay)
        : m_sections(sections)
        , m_sectionCount(sectionCount)
        , m_rows(rows)
        , m_rowCount(rowCount)
        , m_replay(replay)
    {
    }

    // The table (generated).
    static const CPropertyCatalogue &properties();

    int sectionCount() const { return m_sectionCount; }
    const CPropertySection &section(int index) const { return m_sections[index]; }
    int rowCount() const { return m_rowCount; }
    const CPropertyRow &row(int index) const { return m_rows[index]; }
    // The index of the section that holds row index.
    int sectionOfRow(int index) const;
    // Row index as a record: texts translated, and the object kind, group, icon and text-area flag the table
    // gives the row in its own section (a page-item section keeps type 6).
    CIntrospectionProperty record(int index) const;

    // Every section switch, state change and row of the table, in order, handed to the builder; the builder
    // keeps the rows of the sections that fit its requested object kind.
    void replay(IntrospectionPropertyInfoBuilder &builder) const { m_replay(builder); }

    // Translates the row's title and description (also where the builder then drops the row) and hands the
    // row to the builder's addProperty, which returns whether it was taken.
    static bool addProperty(IntrospectionPropertyInfoBuilder &builder, const CPropertyRow &row);

private:
    const CPropertySection *m_sections;
    int m_sectionCount;
    const CPropertyRow *m_rows;
    int m_rowCount;
    Replay m_replay;
};
