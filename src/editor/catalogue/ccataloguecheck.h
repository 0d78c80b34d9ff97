// Whether the script catalogues agree with the engine: every action, event and property entry is looked up
// on the object a rule of its section reaches, as the binder looks it up, and every adaptor class and
// property table is compared with its sections as a whole. Names and types are compared; nothing is run.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CCatalogueProbes;
class QTextStream;

// One disagreement between a catalogue section and the engine, or an exceptions row that no longer occurs.
struct CCatalogueFinding
{
    QString catalogue; // "actions", "events" or "properties"
    int section = 0;   // 0: an engine class that no section lists
    QString spec;      // the section's object kind as "type/sub-type/sub-object"
    QString name;      // the entry's name, or the engine's where the catalogue has none
    QString what;
    QString known;     // the exceptions table's reason; empty: unexplained
    bool stale = false;

    // "catalogue | section | object type | name | what"; a known one ends "| known: reason", a stale row
    // "| stale".
    QString line() const;
    bool sameAs(const CCatalogueFinding &other) const;
};

struct CCatalogueCheckResult
{
    int actions = 0;
    int events = 0;
    int properties = 0;
    // Unexplained ones first, then known ones, then stale rows, each in catalogue order.
    QVector<CCatalogueFinding> findings;
    // "Class::actionNameWithAnimation" for each animated action whose pair (signal and slot) was found.
    QStringList animatedPairs;

    // Disagreements the exceptions table does not explain, and stale rows.
    int disagreements() const;
    int knownCount() const;
    // "345 actions, 201 events, 857 properties: N disagreements, K known"
    QString summary() const;
};

class CCatalogueCheck
{
public:
    // A disagreement that is known and kept: which entry or class, the finding's exact text, and why.
    struct Exception
    {
        const char *catalogue;
        int section;
        const char *name;
        const char *what;
        const char *why;
    };

    // The table of known disagreements.
    static const QVector<Exception> &exceptions();

    // The check on a probe project made for it (registered while the check runs).
    static CCatalogueCheckResult run();
    static CCatalogueCheckResult run(const CCatalogueProbes &probes, const QVector<Exception> &known);

    // Prints the findings (with all, also the known ones) and the summary line; returns 0 when nothing is
    // unexplained or stale, else 1 after one line on err.
    static int print(const CCatalogueCheckResult &result, bool all, QTextStream &out, QTextStream &err);
};
