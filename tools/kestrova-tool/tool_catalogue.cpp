// kestrova-tool commands over the script catalogues of the editor: the actions, events and properties a rule
// can use on an object of a given kind, one entry a line, and whether the catalogues agree with the engine.
#include "tree/cblock.h"
#include "ccataloguecheck.h"
#include "ccataloguetable.h"
#include "kinds/cdelegatesinfo.h"
#include "cintrospection.h"
#include "cpropertycatalogue.h"
#include "ctoolcommand.h"

namespace {
const char *const catalogueUsage = "catalogue actions|events|properties [KIND] | check [--all]";

int fail(CToolContext &ctx, const QString &message)
{
    ctx.err << "kestrova-tool catalogue: " << message << '\n';
    return 1;
}

// The object kinds a catalogue can be asked for by word; the editor's own requests have sub-object 0.
struct NamedKind
{
    const char *word;
    CEnums::ObjectType type;
};
const NamedKind namedKinds[] = {
    {"project", CEnums::Magazine}, {"page", CEnums::Page}, {"group", CEnums::BlockGroup},
    {"block", CEnums::Block}, {"pageitem", CEnums::PageItem}, {"any", CEnums::AnyObject},
};

bool toInt(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= low && *value <= high;
}

// KIND: a word above, a widget kind by type string or number, or TYPE,SUBTYPE[,SUBOBJECT].
bool specFromKind(const QString &kind, CScriptObjectSpec *spec)
{
    for (const NamedKind &named : namedKinds) {
        if (kind == QLatin1String(named.word)) {
            *spec = CScriptObjectSpec(named.type, -1, CEnums::NoSubObject);
            return true;
        }
    }
    const int lastKind = CBlock::DelegateTypeCount - 1;
    for (int widget = 0; widget <= lastKind; ++widget) {
        if (kind == CDelegatesInfo::typeToString(widget)) {
            *spec = CScriptObjectSpec(CEnums::Block, widget, CEnums::NoSubObject);
            return true;
        }
    }
    int widget = 0;
    if (toInt(kind, 0, lastKind, &widget)) {
        *spec = CScriptObjectSpec(CEnums::Block, widget, CEnums::NoSubObject);
        return true;
    }
    const QStringList parts = kind.split(QLatin1Char(','));
    int type = 0;
    int subType = 0;
    int subObject = 0;
    if (parts.size() < 2 || parts.size() > 3 || !toInt(parts.at(0), 0, CEnums::InvalidObject, &type)
        || type == CEnums::ObjectTypeCount || !toInt(parts.at(1), -1, lastKind, &subType)
        || (parts.size() == 3 && !toInt(parts.at(2), 0, CEnums::InvalidSubObject, &subObject))) {
        return false;
    }
    *spec = CScriptObjectSpec(CEnums::ObjectType(type), subType, CEnums::SubObject(subObject));
    return true;
}

// A text as the catalogue stores it, in double quotes, with backslash, quote and line break escaped.
QString quoted(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString boundText(const QVariant &bound)
{
    return bound.isValid() ? bound.toString() : QString();
}

// The own arguments as the table writes them: TYPE "name" [MIN..MAX] joined by "; ", or none.
QString ownArguments(const CScriptMethod &method)
{
    const QStringList types = method.argumentTypes();
    const QStringList names = method.argumentTexts();
    const CScriptMethod::MinMaxList ranges = method.minMaxArgVals();
    const int own = types.size() - 3; // the three condition arguments close every action
    QStringList parts;
    for (int i = 0; i < own; ++i) {
        QString part = types.at(i) + QLatin1Char(' ') + quoted(names.value(i));
        if (i < ranges.size()) {
            part += QLatin1Char(' ') + boundText(ranges.at(i).first) + QLatin1String("..")
                + boundText(ranges.at(i).second);
        }
        parts.append(part);
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1String("; "));
}

QString flags(const CScriptMethod &method)
{
    QStringList words;
    if (method.isAnimated())
        words.append(QStringLiteral("animated"));
    if (method.isTextArea())
        words.append(QStringLiteral("text area"));
    return words.isEmpty() ? QStringLiteral("-") : words.join(QLatin1String(", "));
}

QString specText(const CScriptObjectSpec &spec)
{
    return QStringLiteral("%1/%2/%3").arg(int(spec.type())).arg(spec.subType()).arg(int(spec.subObject()));
}

QString entryLine(const CScriptMethod &method, bool actions)
{
    QStringList fields = {specText(method.objectSpec()), method.name(), quoted(method.text()),
                          quoted(method.tooltip())};
    if (actions)
        fields << ownArguments(method) << flags(method);
    return fields.join(QLatin1String(" | "));
}

// The whole table in order, each line led by its section number: built for any object, which every
// section fits, and cut into sections by the table's row counts.
void printTable(const CCatalogueTable &table, const QVector<CScriptMethod> &all, bool actions,
                CToolContext &ctx)
{
    int index = 0;
    for (int s = 0; s < table.sectionCount(); ++s) {
        const CCatalogueSection &section = table.section(s);
        for (int i = 0; i < section.entryCount && index < all.size(); ++i, ++index)
            ctx.out << section.number << " | " << entryLine(all.at(index), actions) << '\n';
    }
}

// A bound as the table writes it: a double always with a decimal point.
QString propertyBound(const QVariant &bound)
{
    QString text = bound.toString();
    if (bound.userType() == QMetaType::Double && !text.contains(QLatin1Char('.')))
        text += QLatin1String(".0");
    return text;
}

// object kind | name | "title" | type | MIN to MAX or - | yes/no | "description" or - | group | icon | text
// area or -
QString propertyLine(const CIntrospectionProperty &property)
{
    const QString dash = QStringLiteral("-");
    const QString range = property.minimum.isValid()
        ? propertyBound(property.minimum) + QLatin1String(" to ") + propertyBound(property.maximum)
        : dash;
    return QStringList{specText(property.spec), property.name, quoted(property.title), property.typeName, range,
                       property.scriptable ? QStringLiteral("yes") : QStringLiteral("no"),
                       property.description.isEmpty() ? dash : quoted(property.description), property.group,
                       property.groupIcon, property.textArea ? QStringLiteral("text area") : dash}
        .join(QLatin1String(" | "));
}

// The whole property table in order, each line led by its section number and given the object kind, group,
// icon and text-area flag the table gives the row in its own section (also the identity section, which only
// page and block requests build).
void printProperties(CToolContext &ctx)
{
    const CPropertyCatalogue &table = CPropertyCatalogue::properties();
    for (int i = 0; i < table.rowCount(); ++i) {
        ctx.out << table.section(table.sectionOfRow(i)).number << " | " << propertyLine(table.record(i))
                << '\n';
    }
}
}

int runCatalogue(const QStringList &args, CToolContext &ctx)
{
    const QString which = args.value(0);
    if (which == QLatin1String("check")) {
        const bool all = args.value(1) == QLatin1String("--all");
        if (args.size() > (all ? 2 : 1))
            return fail(ctx, QStringLiteral("usage: kestrova-tool %1").arg(QLatin1String(catalogueUsage)));
        return CCatalogueCheck::print(CCatalogueCheck::run(), all, ctx.out, ctx.err);
    }
    const bool actions = which == QLatin1String("actions");
    const bool properties = which == QLatin1String("properties");
    if ((!actions && !properties && which != QLatin1String("events")) || args.size() > 2)
        return fail(ctx, QStringLiteral("usage: kestrova-tool %1").arg(QLatin1String(catalogueUsage)));
    const auto build = actions ? &CIntrospection::methodInfos : &CIntrospection::eventInfos;
    if (args.size() == 1) {
        if (properties) {
            printProperties(ctx);
            return 0;
        }
        const CCatalogueTable &table = actions ? CCatalogueTable::actions() : CCatalogueTable::events();
        printTable(table, build(CScriptObjectSpec(CEnums::AnyObject, -1, CEnums::NoSubObject)), actions, ctx);
        return 0;
    }
    CScriptObjectSpec spec;
    if (!specFromKind(args.at(1), &spec)) {
        return fail(ctx, QStringLiteral("\"%1\" is no object kind (project, page, group, block, pageitem, any, "
                                        "a widget kind or its number, or TYPE,SUBTYPE[,SUBOBJECT])")
                             .arg(args.at(1)));
    }
    if (properties) {
        for (const CIntrospectionProperty &property : CIntrospection::propertyInfos(spec))
            ctx.out << propertyLine(property) << '\n';
        return 0;
    }
    for (const CScriptMethod &method : build(spec))
        ctx.out << entryLine(method, actions) << '\n';
    return 0;
}
