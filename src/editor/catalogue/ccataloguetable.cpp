/*
 * Turns one constant catalogue row into the parallel lists of types, names and ranges that a
 * method builder takes. Texts are translated at the moment of the call, so a replay gives them in
 * the language then installed. The builder decides whether the row is kept, and its answer is
 * passed back unchanged.
 */
#include "ccataloguetable.h"

#include "cintrospection.h"
#include "introspectionmethodinfobuilder.h"

QString CCatalogueArgument::typeName(quint8 type)
{
    switch (type) {
    case Int:
        return QStringLiteral("int");
    case Double:
        return QStringLiteral("double");
    case Bool:
        return QStringLiteral("bool");
    case Color:
        return QStringLiteral("color");
    default:
        // String and any number outside the enumeration both come out as QString.
        return QStringLiteral("QString");
    }
}

bool CCatalogueTable::addAction(IntrospectionMethodInfoBuilder &builder, const CCatalogueEntry &entry)
{
    QStringList types;
    QStringList names;
    CScriptMethod::MinMaxList ranges;
    for (int i = 0; i < entry.argumentCount; ++i) {
        const CCatalogueArgument &argument = entry.arguments[i];
        types.append(CCatalogueArgument::typeName(argument.type));
        names.append(CIntrospection::tr(argument.name));
        // A bound that is not flagged becomes an invalid QVariant, which keeps it apart from a
        // real bound of 0: with only Minimum set and minimum 0, the pair is (0, invalid).
        if (entry.flags & CCatalogueEntry::Ranges) {
            ranges.append({argument.bounds & CCatalogueArgument::Minimum ? QVariant(argument.minimum) : QVariant(),
                           argument.bounds & CCatalogueArgument::Maximum ? QVariant(argument.maximum) : QVariant()});
        }
    }
    // Every action ends with the rule's condition: first operand, comparison operator, second operand.
    const QString text = CCatalogueArgument::typeName(CCatalogueArgument::String);
    // Types and names must grow in step, own arguments first. An action with two own arguments
    // ends with five types and five names but at most two range pairs, because the condition
    // operands never get one.
    types << text << text << text;
    names << CIntrospection::tr("_cond1") << CIntrospection::tr("_ifop") << CIntrospection::tr("_cond2");
    return builder.addMethod(entry.name(), CIntrospection::tr(entry.title), QString::fromUtf8(entry.tooltip),
                             types, names, ranges);
}

bool CCatalogueTable::addEvent(IntrospectionMethodInfoBuilder &builder, const CCatalogueEntry &entry)
{
    return builder.addMethod(entry.name(), CIntrospection::tr(entry.title), QString::fromUtf8(entry.tooltip),
                             QStringList(), QStringList(), CScriptMethod::MinMaxList());
}
