// One script catalogue (actions or events) as constant data, generated at build time by tools/catgen from
// actions.catalogue and events.catalogue beside this file: its sections, its rows, and the replay that hands
// every row to a method builder in table order.
#pragma once

#include <QString>

class IntrospectionMethodInfoBuilder;

// An own argument of an action: its type, its name (source text, translated in context "CIntrospection")
// and the bounds of its value; a bound not flagged is not there.
struct CCatalogueArgument
{
    enum Type : quint8 { String, Int, Double, Bool, Color };
    enum Bound : quint8 { Minimum = 1, Maximum = 2 };

    quint8 type;
    const char *name;
    quint8 bounds;
    qint32 minimum;
    qint32 maximum;

    // "QString", "int", "double", "bool" or "color": shared static text.
    static QString typeName(quint8 type);
};

// One row: name, title (source text, translated in context "CIntrospection"), tooltip as the builder receives
// it, flags, and up to three own arguments.
struct CCatalogueEntry
{
    enum Flag : quint8 {
        Ranges = 1, // every own argument has a range pair (both bounds may be absent)
        Animated = 2,
        TextArea = 4
    };

    QString (*name)();
    const char *title;
    const char *tooltip;
    quint8 flags;
    quint8 argumentCount;
    CCatalogueArgument arguments[3];
};

// A section: the object kind its rows apply to, the animated flag it starts with, and its rows.
struct CCatalogueSection
{
    int number;
    int type;
    int subType;
    int subObject;
    bool animated;
    int firstEntry;
    int entryCount;
};

class CCatalogueTable
{
public:
    using Replay = void (*)(IntrospectionMethodInfoBuilder &builder);

    constexpr CCatalogueTable(const CCatalogueSection *sections, int sectionCount, const CCatalogueEntry *entries,
                              int entryCount, Replay replay)
        : m_sections(sections)
        , m_sectionCount(sectionCount)
        , m_entries(entries)
        , m_entryCount(entryCount)
        , m_replay(replay)
    {
    }

    // The two tables (generated).
    static const CCatalogueTable &actions();
    static const CCatalogueTable &events();

    int sectionCount() const { return m_sectionCount; }
    const CCatalogueSection &section(int index) const { return m_sections[index]; }
    int entryCount() const { return m_entryCount; }
    const CCatalogueEntry &entry(int index) const { return m_entries[index]; }

    // Every section switch, flag change and row of the table, in order, handed to the builder; the builder
    // keeps the rows of the sections that fit its requested object kind.
    void replay(IntrospectionMethodInfoBuilder &builder) const { m_replay(builder); }

    // Form one row's texts and lists and hand them to the builder's addMethod, which returns whether the row
    // was taken. An action's title and argument names are translated, the three condition arguments
    // ("_cond1", "_ifop", "_cond2") follow its own, and it has range pairs only when its row has them. An
    // event has a translated title and no arguments.
    static bool addAction(IntrospectionMethodInfoBuilder &builder, const CCatalogueEntry &entry);
    static bool addEvent(IntrospectionMethodInfoBuilder &builder, const CCatalogueEntry &entry);

private:
    const CCatalogueSection *m_sections;
    int m_sectionCount;
    const CCatalogueEntry *m_entries;
    int m_entryCount;
    Replay m_replay;
};
