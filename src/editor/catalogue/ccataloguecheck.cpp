/*
 * Checks the action, event and property catalogues against the classes that implement them, using
 * probe objects of each kind. The tables are first read into Section lists; Checker then goes from
 * entries to classes (does the adaptor have this signal?) and from classes back to entries (is
 * this signal or row listed?), collecting findings without duplicates. applyExceptions()
 * afterwards sets apart the findings a table of known exceptions explains and adds a stale finding
 * for each exception that matched nothing. The printed report and its return value rest on what is
 * left: unexplained and stale findings count as disagreements, known ones do not.
 */
#include "ccataloguecheck.h"

#include "properties/cabstractgeneratedclass.h"
#include "cbinder.h"
#include "ccatalogueprobeproject.h"
#include "ccataloguetable.h"
#include "cintrospection.h"
#include "adaptors/cpageitemscriptadaptor.h"
#include "cpropertycatalogue.h"
#include "properties/cpropertydescriptor.h"

#include <algorithm>

#include <QHash>
#include <QMetaMethod>
#include <QSet>
#include <QTextStream>

namespace {
// Sections keep the addresses of these strings, and the exception table is matched against their
// text, so a changed word must be changed there too.
const QString actionsWord = QStringLiteral("actions");
const QString eventsWord = QStringLiteral("events");
const QString propertiesWord = QStringLiteral("properties");

// Type, sub-type and sub-object as plain numbers: type 3, sub-type -1 and sub-object 1 give
// "3/-1/1".
QString specText(const CScriptObjectSpec &spec)
{
    return QStringLiteral("%1/%2/%3").arg(int(spec.type())).arg(spec.subType()).arg(int(spec.subObject()));
}

// Qt's indexOfMethod(), indexOfSignal() and indexOfSlot() compare text, so a signature must first
// be in moc's form: "f(const QString &, int)" becomes "f(QString,int)".
QByteArray normalized(const QString &signature)
{
    return QMetaObject::normalizedSignature(signature.toLatin1().constData());
}

// One section of any of the three catalogues: its object kind, the request types it is built for (bits;
// 0: all), and its entries with their catalogue types (empty for events; for actions, the signature's).
struct Section
{
    // Points to one of the three words above; not owned.
    const QString *catalogue;
    // The number the catalogue gives the section, which need not be its position in the table.
    // Findings that belong to no section use 0.
    int number;
    CScriptObjectSpec spec;
    int requests;
    QVector<CScriptMethod> methods; // actions and events
    QStringList names;
    QStringList types;              // properties
};

// A table row holds only a range, so the entries are cut out of the full method list: firstEntry
// 10 with entryCount 3 takes elements 10, 11 and 12. The list must therefore be the unfiltered
// one, in table order; a filtered list would shift the entries of later sections without any error
// here.
QVector<Section> methodSections(const CCatalogueTable &table, const QVector<CScriptMethod> &all,
                                const QString *catalogue)
{
    QVector<Section> sections;
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CCatalogueSection &row = table.section(s);
        Section section{catalogue, row.number,
                        CScriptObjectSpec(CEnums::ObjectType(row.type), row.subType,
                                          CEnums::SubObject(row.subObject)),
                        0, all.mid(row.firstEntry, row.entryCount), {}, {}};
        for (const CScriptMethod &method : section.methods)
            section.names.append(method.name());
        sections.append(section);
    }
    return sections;
}

// Names and types are filled in step, so one entry index serves both lists. The methods stay
// empty, as rows are compared with descriptors and not with signals.
QVector<Section> propertySections()
{
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    QVector<Section> sections;
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CPropertySection &row = table.section(s);
        Section section{&propertiesWord, row.number,
                        CScriptObjectSpec(CEnums::ObjectType(row.type), row.subType,
                                          CEnums::SubObject(row.subObject)),
                        row.requests, {}, {}, {}};
        for (int r = row.firstRow; r < row.firstRow + row.rowCount; ++r) {
            section.names.append(table.row(r).name());
            section.types.append(table.row(r).typeName());
        }
        sections.append(section);
    }
    return sections;
}

// The adaptor's own signals (declared by the class itself) whose names start with prefix.
QVector<QMetaMethod> ownSignals(const QMetaObject *metaObject, const char *prefix)
{
    // Starting at methodOffset() leaves out inherited methods: with an offset of 12 and a count of
    // 20, methods 12 to 19 are looked at.
    QVector<QMetaMethod> result;
    for (int i = metaObject->methodOffset(); i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name().startsWith(prefix))
            result.append(method);
    }
    return result;
}

QString nameOf(const QMetaMethod &method)
{
    return QString::fromLatin1(method.name());
}

// The adaptor class whose own signals a section lists: the base adaptor's for sections of any object, the
// page-item adaptor's for sections of any page item, else the adaptor's own class.
const QMetaObject *owningClass(const Section &section, const QMetaObject *adaptor)
{
    // Assigning each section to one class keeps a signal declared in a base class from being
    // demanded of, or reported for, each adaptor derived from it.
    if (section.spec.type() == CEnums::AnyObject)
        return &CScriptAdaptor::staticMetaObject;
    if (section.spec.type() == CEnums::PageItem)
        return &CPageItemScriptAdaptor::staticMetaObject;
    return adaptor;
}

// The adaptor's classes, its own first, up to the base adaptor.
QVector<const QMetaObject *> adaptorClasses(const QMetaObject *adaptor)
{
    QVector<const QMetaObject *> chain;
    // The base adaptor is included and ends the walk. The test against QObject ends it for a class
    // that does not derive from the base adaptor.
    for (const QMetaObject *c = adaptor; c && c != &QObject::staticMetaObject; c = c->superClass()) {
        chain.append(c);
        if (c == &CScriptAdaptor::staticMetaObject)
            break;
    }
    return chain;
}

// Holds the sections of all three catalogues and gathers findings while run() works through them.
// It keeps a reference to the probes, which must outlive it.
class Checker
{
public:
    // The method lists are requested for any object, because the tables' entry ranges index into
    // the whole list.
    explicit Checker(const CCatalogueProbes &probes)
        : m_probes(probes)
        , m_kinds(probes.kinds())
        , m_actions(methodSections(CCatalogueTable::actions(),
                                   CIntrospection::methodInfos(anyObject()), &actionsWord))
        , m_events(methodSections(CCatalogueTable::events(), CIntrospection::eventInfos(anyObject()),
                                  &eventsWord))
        , m_properties(propertySections())
    {
    }

    // Entries are checked before classes. checkOwnActions() counts on this: it passes over an
    // entry whose signal the adaptor lacks, since checkAction() has by then reported it by name.
    void run()
    {
        for (const Section &section : qAsConst(m_actions))
            checkSection(section, &Checker::checkAction);
        for (const Section &section : qAsConst(m_events))
            checkSection(section, &Checker::checkEvent);
        // The passes over entries and classes only see sections that some probe serves. Without
        // this step a section with no probe would go unchecked and the result would still look
        // complete.
        for (const QVector<Section> *sections : {&m_actions, &m_events, &m_properties}) {
            for (const Section &section : *sections) {
                if (served(section).isEmpty())
                    add(section, QStringLiteral("-"), QStringLiteral("no probe object serves the section"));
            }
        }
        // Runs through the sub-objects by number, so a new one is covered only if its value lies
        // between these two ends.
        for (int probe = 0; probe < m_kinds.size(); ++probe) {
            for (int o = CEnums::BaseSubObject; o <= CEnums::ParseSubObject; ++o)
                checkClasses(probe, CEnums::SubObject(o));
        }
    }

    QVector<CCatalogueFinding> findings;
    // "Class::name" plus the animated suffix, for each action whose plain and animated forms both
    // passed; a result for the caller, not a finding.
    QStringList animatedPairs;

private:
    using EntryCheck = void (Checker::*)(const Section &, int entry, const QMetaObject *adaptor);

    static CScriptObjectSpec anyObject() { return {CEnums::AnyObject, -1, CEnums::NoSubObject}; }

    // Takes the catalogue, number and spec from the section; the overload below is also called
    // directly when no section can be blamed.
    void add(const Section &section, const QString &name, const QString &what)
    {
        add(*section.catalogue, section.number, specText(section.spec), name, what);
    }

    void add(const QString &catalogue, int section, const QString &spec, const QString &name,
             const QString &what)
    {
        CCatalogueFinding finding;
        finding.catalogue = catalogue;
        finding.section = section;
        finding.spec = spec;
        finding.name = name;
        finding.what = what;
        // The same class seen through several probes disagrees once.
        for (const CCatalogueFinding &earlier : qAsConst(findings)) {
            // The spec is part of the comparison, so the same text found under two different specs
            // is kept twice.
            if (earlier.sameAs(finding))
                return;
        }
        findings.append(finding);
    }

    // The probe's kind at the sub-object, as a rule's request for it.
    CScriptObjectSpec request(int probe, CEnums::SubObject subObject) const
    {
        const CScriptObjectSpec &kind = m_kinds.at(probe);
        return CScriptObjectSpec(kind.type(), kind.subType(), subObject);
    }

    // A probe serves a section when its type is admitted by the request bits, the sub-objects are
    // equal and the specs are compatible. With requests 6 (bits 1 and 2), type 1 passes (1 << 1 is
    // 2) while type 3 does not (1 << 3 is 8); with requests 0 the bit test is skipped. A type used
    // here must be small enough to be a bit number in an int.
    bool serves(const Section &section, int probe, CEnums::SubObject subObject) const
    {
        const CEnums::ObjectType type = m_kinds.at(probe).type();
        if (section.requests && !(section.requests & (1 << type)))
            return false;
        return section.spec.subObject() == subObject && section.spec.isCompatible(request(probe, subObject));
    }

    // Indices into m_kinds, which are also the probe numbers resolve() takes. An empty result is
    // what run() reports as an unserved section.
    QVector<int> served(const Section &section) const
    {
        QVector<int> probes;
        for (int probe = 0; probe < m_kinds.size(); ++probe) {
            if (serves(section, probe, section.spec.subObject()))
                probes.append(probe);
        }
        return probes;
    }

    // The pointers lead into the vector passed in, so it must be a member and not a temporary.
    // Catalogue order is kept; checkRows() and the order check in checkOwnActions() depend on it.
    QVector<const Section *> servedSections(const QVector<Section> &sections, int probe,
                                            CEnums::SubObject subObject) const
    {
        QVector<const Section *> result;
        for (const Section &section : sections) {
            if (serves(section, probe, subObject))
                result.append(&section);
        }
        return result;
    }

    // Runs one entry check for every entry of the section on every probe that serves it. Probes
    // sharing an adaptor class repeat the same findings, which add() then drops.
    void checkSection(const Section &section, EntryCheck check)
    {
        for (int probe : served(section)) {
            const CCatalogueProbes::Target target = m_probes.resolve(probe, section.spec.subObject());
            // Without an adaptor each entry would fail for the same reason, so one finding named
            // "-" stands for them all. It names the object's class if there is an object, else the
            // probe's spec.
            if (!target.adaptor) {
                const QString holder = target.object
                    ? QString::fromLatin1(target.object->metaObject()->className())
                    : QLatin1String("probe ") + specText(request(probe, section.spec.subObject()));
                add(section, QStringLiteral("-"), holder + QLatin1String(" has no script adaptor"));
                continue;
            }
            // metaObject() is virtual and gives the adaptor's most derived class, so inherited
            // signals are found as well.
            for (int entry = 0; entry < section.methods.size(); ++entry)
                (this->*check)(section, entry, target.adaptor->metaObject());
        }
    }

    // The signal the binder calls and its "doAction" slot, both with the action's own parameters.
    bool checkActionMethod(const Section &section, const CScriptMethod &action, bool animated,
                           const QMetaObject *adaptor)
    {
        const QString className = QString::fromLatin1(adaptor->className());
        // The signature comes from the binder itself, so what is looked up is the text the binder
        // uses and not a second spelling kept here.
        const QString signature = CBinder::actionSignature(action, animated);
        const int index = adaptor->indexOfMethod(normalized(signature).constData());
        if (index < 0) {
            add(section, action.name(), className + QLatin1String(" has no ") + signature);
            return false;
        }
        const QMetaMethod method = adaptor->method(index);
        // The parameter count expected of the signal: an action with 5 argument types must have 2
        // parameters in its plain form and 4 in its animated form.
        const int own = action.argumentTypes().size() - 3 + (animated ? 2 : 0);
        // indexOfMethod() also finds slots and invokable methods, so a match by signature does not
        // yet prove that the method is a signal.
        if (method.methodType() != QMetaMethod::Signal || method.parameterCount() != own) {
            add(section, action.name(),
                QStringLiteral("%1::%2 is not a signal of %3 parameters").arg(className, signature).arg(own));
            return false;
        }
        // Swaps the leading "a" for "doA": "actionMove(int)" gives "doActionMove(int)". This
        // relies on action names starting with a lower-case "a".
        const QString slot = QLatin1String("doA") + signature.mid(1);
        if (adaptor->indexOfSlot(normalized(slot).constData()) < 0) {
            add(section, action.name(), className + QLatin1String(" has no slot ") + slot);
            return false;
        }
        return true;
    }

    // The animated form is looked at only when the plain one passed, so an action lacking its
    // plain signal gives one finding and not two.
    void checkAction(const Section &section, int entry, const QMetaObject *adaptor)
    {
        const CScriptMethod &action = section.methods.at(entry);
        if (checkActionMethod(section, action, false, adaptor) && action.isAnimated()
            && checkActionMethod(section, action, true, adaptor)) {
            const QString pair = QString::fromLatin1(adaptor->className()) + QLatin1String("::")
                + action.name() + CScriptMethod::animatedSuffix();
            if (!animatedPairs.contains(pair))
                animatedPairs.append(pair);
        }
    }

    // Events take no parameters, so name and brackets are the whole signature. The lookup includes
    // base classes; signals that a class declares beyond the catalogue are left to
    // checkOwnEvents().
    void checkEvent(const Section &section, int entry, const QMetaObject *adaptor)
    {
        const QString signature = section.names.at(entry) + QLatin1String("()");
        if (adaptor->indexOfSignal(signature.toLatin1().constData()) < 0) {
            add(section, section.names.at(entry),
                QString::fromLatin1(adaptor->className()) + QLatin1String(" has no signal ") + signature);
        }
    }

    // The reverse direction for one probe and sub-object. Each class of the adaptor's chain is
    // compared only with the sections it owns, and the object's rows are compared separately, so
    // an object without an adaptor still has its rows checked.
    void checkClasses(int probe, CEnums::SubObject subObject)
    {
        const CCatalogueProbes::Target target = m_probes.resolve(probe, subObject);
        if (target.adaptor) {
            const QMetaObject *adaptor = target.adaptor->metaObject();
            const QString spec = specText(request(probe, subObject));
            for (const QMetaObject *c : adaptorClasses(adaptor)) {
                checkOwnActions(c, adaptor, owned(servedSections(m_actions, probe, subObject), c, adaptor),
                                spec);
                checkOwnEvents(c, owned(servedSections(m_events, probe, subObject), c, adaptor), spec);
            }
        }
        const QVector<const Section *> sections = servedSections(m_properties, probe, subObject);
        // checkRows() reads the first section, so it must not be called with an empty list.
        if (target.object && !sections.isEmpty())
            checkRows(*target.object, sections, specText(request(probe, subObject)));
    }

    // A class in the middle of the chain that is neither the adaptor's own, the page-item nor the
    // base adaptor owns no section; action or event signals it declares are then reported as
    // listed by no section.
    static QVector<const Section *> owned(const QVector<const Section *> &sections, const QMetaObject *c,
                                          const QMetaObject *adaptor)
    {
        QVector<const Section *> result;
        for (const Section *section : sections) {
            if (owningClass(*section, adaptor) == c)
                result.append(section);
        }
        return result;
    }

    // Where the class's own signal that no entry lists is reported: its first section, or as a class of
    // the probe's kind when no section is the class's.
    void addExtra(const QVector<const Section *> &sections, const QString &catalogue, const QString &spec,
                  const QMetaObject *c, const QMetaMethod &signal, const char *listing)
    {
        const QString what = QStringLiteral("%1 declares %2, which %3")
                                 .arg(QString::fromLatin1(c->className()),
                                      QString::fromLatin1(signal.methodSignature()),
                                      QLatin1String(sections.isEmpty() ? "no section lists" : listing));
        // Section 0 marks a finding without a section, and the probe's spec then tells where it
        // was seen.
        if (sections.isEmpty())
            add(catalogue, 0, spec, nameOf(signal), what);
        else
            add(*sections.first(), nameOf(signal), what);
    }

    // Compares the class's own action signals with its sections in three steps: signals that no
    // entry lists, entries whose signal another class declares, and the order of those found on
    // both sides.
    void checkOwnActions(const QMetaObject *c, const QMetaObject *adaptor,
                         const QVector<const Section *> &sections, const QString &spec)
    {
        QStringList expected;
        QSet<QString> animated;
        // Both maps hold pointers into m_actions and are keyed by name; if two sections list the
        // same name, the later one is kept.
        QHash<QString, const Section *> sectionOf;
        QHash<QString, const CScriptMethod *> methodOf;
        for (const Section *section : sections) {
            for (const CScriptMethod &method : section->methods) {
                expected.append(method.name());
                sectionOf.insert(method.name(), section);
                methodOf.insert(method.name(), &method);
                if (method.isAnimated())
                    animated.insert(method.name() + CScriptMethod::animatedSuffix());
            }
        }
        QStringList declared;
        for (const QMetaMethod &signal : ownSignals(c, "action")) {
            const QString name = nameOf(signal);
            // Animated signals are only checked for being listed. They stay out of declared, so
            // their position among the plain signals does not matter.
            if (name.endsWith(CScriptMethod::animatedSuffix())) {
                if (!animated.contains(name))
                    addExtra(sections, actionsWord, spec, c, signal,
                             "no animated entry of the section lists");
            } else if (!expected.contains(name)) {
                addExtra(sections, actionsWord, spec, c, signal, "no entry of the section lists");
            } else {
                declared.append(name);
            }
        }
        // An entry whose signal the adaptor has from another class; one it lacks was reported by name.
        QStringList inOrder;
        for (const QString &name : qAsConst(expected)) {
            if (declared.contains(name)) {
                inOrder.append(name);
                continue;
            }
            const QString signature = CBinder::actionSignature(*methodOf.value(name), false);
            // The lookup covers the adaptor's whole chain, so a hit here for a name that is not in
            // declared means the signal comes from a class other than c.
            const int index = adaptor->indexOfSignal(normalized(signature).constData());
            if (index >= 0) {
                add(*sectionOf.value(name), name,
                    QStringLiteral("%1 is declared by %2, not by %3")
                        .arg(signature, QString::fromLatin1(adaptor->method(index).enclosingMetaObject()
                                                                ->className()),
                             QString::fromLatin1(c->className())));
            }
        }
        // With entries A, B, C and signals declared as A, C, B, declared is A, C, B and inOrder is
        // A, B, C: they differ at index 1 and C is reported. Walking both by one index relies on
        // each name being listed once and declared once by the class.
        for (int i = 0; i < declared.size(); ++i) {
            if (declared.at(i) != inOrder.at(i)) {
                add(*sectionOf.value(declared.at(i)), declared.at(i),
                    QString::fromLatin1(c->className())
                        + QLatin1String(" declares it out of catalogue order"));
                // One misplaced signal shifts those after it, so only the first difference is
                // reported.
                break;
            }
        }
    }

    void checkOwnEvents(const QMetaObject *c, const QVector<const Section *> &sections, const QString &spec)
    {
        // The base adaptor's events are those of the sections of any object, which only the object itself
        // (sub-object 1) offers; elsewhere the base class is not the one compared.
        if (c == &CScriptAdaptor::staticMetaObject && sections.isEmpty())
            return;
        // Only unlisted signals are looked for. A listed event that is missing was reported by
        // checkEvent(), and the order of events is not compared.
        QSet<QString> expected;
        for (const Section *section : sections) {
            for (const QString &name : section->names)
                expected.insert(name);
        }
        for (const QMetaMethod &signal : ownSignals(c, "event")) {
            if (!expected.contains(nameOf(signal)))
                addExtra(sections, eventsWord, spec, c, signal, "no entry of the section lists");
        }
    }

    // The object's numbered rows against its sections in catalogue order: each section lies on a run of
    // rows in index order, starting at the row of its first entry's name (else where the last one ended).
    // A row outside every run must be one that a section of another kind lists (the identity rows of a
    // group, the page-style rows of a group's style, ...).
    void checkRows(const CAbstractGeneratedClass &object, const QVector<const Section *> &sections,
                   const QString &spec)
    {
        const QString className = QString::fromLatin1(object.metaObject()->className());
        const int count = object.propertiesCount();
        QStringList rows;
        for (int i = 0; i < count; ++i) {
            const CPropertyDescriptor *descriptor = object.propertyDescriptor(i);
            // A row without a descriptor gets an empty name and is not left out, so list positions
            // stay equal to row indices.
            rows.append(descriptor ? QString::fromLatin1(descriptor->name) : QString());
        }
        QVector<bool> covered(count, false);
        int cursor = 0;
        for (const Section *section : sections) {
            // value(0) gives an empty string for a section without entries, where at(0) would be
            // out of range.
            const int found = rows.indexOf(section->names.value(0));
            // With rows a, b, c, d and sections (a, b) and (x, d), the second section's x is not
            // found, so it starts at the cursor, 2. Row 2 is then reported as c where the
            // catalogue names x, and d still matches row 3. One renamed first entry thus does not
            // spoil the rest of its section.
            const int start = found >= 0 ? found : cursor;
            for (int j = 0; j < section->names.size(); ++j) {
                const int i = start + j;
                if (i >= count) {
                    add(*section, section->names.at(j),
                        QStringLiteral("%1 has no row %2").arg(className).arg(i));
                    // Later entries lie past the end too, and each gets its own finding.
                    continue;
                }
                covered[i] = true;
                checkRow(object, *section, j, i, rows.at(i));
            }
            cursor = start + section->names.size();
        }
        QSet<QString> listed;
        // All property sections of this sub-object count here, including those this probe does not
        // serve, so rows shared with another kind are not reported.
        for (const Section &section : qAsConst(m_properties)) {
            if (section.spec.subObject() == sections.first()->spec.subObject())
                listed.unite(QSet<QString>(section.names.cbegin(), section.names.cend()));
        }
        for (int i = 0; i < count; ++i) {
            if (!covered.at(i) && !listed.contains(rows.at(i))) {
                add(propertiesWord, 0, spec, rows.at(i),
                    QStringLiteral("%1 row %2 is in no section").arg(className).arg(i));
            }
        }
    }

    // Compares one row with one entry: the name first, then the Qt property of that name and the
    // type, which are reported independently of each other.
    void checkRow(const CAbstractGeneratedClass &object, const Section &section, int entry, int index,
                  const QString &row)
    {
        const QString className = QString::fromLatin1(object.metaObject()->className());
        const QString &name = section.names.at(entry);
        if (row != name) {
            add(section, name,
                QStringLiteral("%1 row %2 is %3, the catalogue names %4")
                    .arg(className)
                    .arg(index)
                    .arg(row, name));
            // With the wrong row in this place, its property and type say nothing about the entry.
            return;
        }
        if (object.metaObject()->indexOfProperty(name.toLatin1().constData()) < 0)
            add(section, name, QStringLiteral("%1 has no Qt property %2").arg(className, name));
        // The descriptor is not null here as long as catalogue names are not empty: a row without
        // one has an empty name and was turned away above.
        const QString type = QString::fromLatin1(object.propertyDescriptor(index)->catalogueType);
        if (type != section.types.at(entry)) {
            add(section, name,
                QStringLiteral("%1 row %2 has type %3, the catalogue %4")
                    .arg(className)
                    .arg(index)
                    .arg(type, section.types.at(entry)));
        }
    }

    const CCatalogueProbes &m_probes;
    const QVector<CScriptObjectSpec> m_kinds;
    // Const, because the checks keep pointers to these sections and their methods; a change to a
    // vector could move its elements.
    const QVector<Section> m_actions;
    const QVector<Section> m_events;
    const QVector<Section> m_properties;
};

// Finds the spec for a stale exception, which records only the section number. The number is
// searched for and not used as an index; "-" means that no section has it.
QString sectionSpec(const QString &catalogue, int number)
{
    const auto find = [number](int count, auto section) {
        for (int s = 0; s < count; ++s) {
            // The callers' lambdas return the row by value; binding it to a const reference keeps
            // that copy alive for the loop body.
            const auto &row = section(s);
            if (row.number == number) {
                return specText(CScriptObjectSpec(CEnums::ObjectType(row.type), row.subType,
                                                  CEnums::SubObject(row.subObject)));
            }
        }
        return QStringLiteral("-");
    };
    if (catalogue == propertiesWord) {
        const CPropertyCatalogue &table = CPropertyCatalogue::properties();
        return find(table.sectionCount(), [&table](int s) { return table.section(s); });
    }
    // Any word other than the actions and properties ones is taken as events.
    const CCatalogueTable &table =
        catalogue == actionsWord ? CCatalogueTable::actions() : CCatalogueTable::events();
    return find(table.sectionCount(), [&table](int s) { return table.section(s); });
}

// Marks the findings the table explains and appends one stale finding per row that matched none; the
// unexplained ones come first.
void applyExceptions(QVector<CCatalogueFinding> &findings, const QVector<CCatalogueCheck::Exception> &known)
{
    QVector<CCatalogueFinding> unexplained;
    QVector<CCatalogueFinding> explained;
    QVector<bool> used(known.size(), false);
    for (CCatalogueFinding &finding : findings) {
        for (int r = 0; r < known.size(); ++r) {
            const CCatalogueCheck::Exception &row = known.at(r);
            // The spec is not compared, so one exception explains the same finding under several
            // specs. All four fields must match exactly, including the full text of the finding.
            if (finding.catalogue == QLatin1String(row.catalogue) && finding.section == row.section
                && finding.name == QLatin1String(row.name) && finding.what == QLatin1String(row.what)) {
                // An exception needs a reason that is not empty: the emptiness of known is what
                // marks a finding as unexplained.
                finding.known = QString::fromUtf8(row.why);
                used[r] = true;
                // The first matching row wins, so a second identical row would never be used and
                // would come out as stale.
                break;
            }
        }
        (finding.known.isEmpty() ? unexplained : explained).append(finding);
    }
    findings = unexplained + explained;
    // An exception that explains nothing any more counts as a disagreement, which forces the table
    // to be kept in step with the classes.
    for (int r = 0; r < known.size(); ++r) {
        if (used.at(r))
            continue;
        const CCatalogueCheck::Exception &row = known.at(r);
        CCatalogueFinding stale;
        stale.catalogue = QString::fromLatin1(row.catalogue);
        stale.section = row.section;
        stale.spec = sectionSpec(stale.catalogue, row.section);
        stale.name = QString::fromLatin1(row.name);
        stale.what = QString::fromLatin1(row.what);
        stale.known = QString::fromUtf8(row.why);
        stale.stale = true;
        findings.append(stale);
    }
}
}

QString CCatalogueFinding::line() const
{
    const QString text =
        QStringList{catalogue, QString::number(section), spec, name, what}.join(QLatin1String(" | "));
    // Tested first because a stale finding also carries the reason of its exception in known.
    if (stale)
        return text + QLatin1String(" | stale");
    if (!known.isEmpty())
        return text + QLatin1String(" | known: ") + known;
    return text;
}

// Leaves out known and stale, which are set only after the checks have run.
bool CCatalogueFinding::sameAs(const CCatalogueFinding &other) const
{
    return catalogue == other.catalogue && section == other.section && spec == other.spec
        && name == other.name && what == other.what;
}

// Of one unexplained, one known and one stale finding, two are disagreements and knownCount() is
// 1.
int CCatalogueCheckResult::disagreements() const
{
    return int(std::count_if(findings.cbegin(), findings.cend(),
                             [](const CCatalogueFinding &f) { return f.stale || f.known.isEmpty(); }));
}

int CCatalogueCheckResult::knownCount() const
{
    return findings.size() - disagreements();
}

// The three totals are table sizes, not numbers of entries that passed.
QString CCatalogueCheckResult::summary() const
{
    return QStringLiteral("%1 actions, %2 events, %3 properties: %4 disagreements, %5 known")
        .arg(actions)
        .arg(events)
        .arg(properties)
        .arg(disagreements())
        .arg(knownCount());
}

// The usual entry point, with the built-in probe project and exception table; the other overload
// lets a caller supply both.
CCatalogueCheckResult CCatalogueCheck::run()
{
    const CCatalogueProbeProject probes;
    return run(probes, exceptions());
}

CCatalogueCheckResult CCatalogueCheck::run(const CCatalogueProbes &probes, const QVector<Exception> &known)
{
    Checker checker(probes);
    checker.run();
    CCatalogueCheckResult result;
    result.actions = CCatalogueTable::actions().entryCount();
    result.events = CCatalogueTable::events().entryCount();
    result.properties = CPropertyCatalogue::properties().rowCount();
    result.findings = checker.findings;
    result.animatedPairs = checker.animatedPairs;
    // Must follow the copying of the findings, as it reorders them and adds the stale ones in
    // place.
    applyExceptions(result.findings, known);
    return result;
}

// Returns 0 when nothing disagrees and 1 otherwise. Known findings are written only with all set;
// the summary is always written, and the failure message goes to err.
int CCatalogueCheck::print(const CCatalogueCheckResult &result, bool all, QTextStream &out, QTextStream &err)
{
    for (const CCatalogueFinding &finding : result.findings) {
        if (all || finding.stale || finding.known.isEmpty())
            out << finding.line() << '\n';
    }
    out << result.summary() << '\n';
    if (result.disagreements() == 0)
        return 0;
    err << "kestrova-tool catalogue: " << result.disagreements()
        << " disagreements between the catalogues and the engine\n";
    return 1;
}

const QVector<CCatalogueCheck::Exception> &CCatalogueCheck::exceptions()
{
    // The last text of a row is the reason; the one before it must equal the finding word for
    // word. Rewording the message in addExtra() would leave this finding unexplained and its row
    // stale, giving two disagreements.
    static const QVector<Exception> table = {
        {"events", 17, "eventApplyPath",
         "CTableDelegateScriptAdaptor declares eventApplyPath(), which no entry of the section lists",
         "the view's own signal to rebuild its user-defined path; not offered as an event"},
    };
    return table;
}
