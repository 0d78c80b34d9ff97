/*
 * Builds a property's path and its identifying text from two inputs, the stored name and the
 * sub-object of its object kind, so both change if either field is reassigned.
 */
#include "cintrospectionproperty.h"

#include "cintrospection.h"
#include "rules/cscriptargument.h"

QString CIntrospectionProperty::path() const
{
    // With the name "color", the style sub-object gives ".style.color" and the base one ".color".
    switch (spec.subObject()) {
    case CEnums::NoSubObject:
    case CEnums::InvalidSubObject:
        return QString();
    case CEnums::BaseSubObject:
        return QLatin1Char('.') + name;
    case CEnums::StyleSubObject:
        return QLatin1String(".style.") + name;
    case CEnums::StyleFontSubObject:
        return QLatin1String(".style.bodyFont.") + name;
    case CEnums::DelegateSubObject:
        return QLatin1String(".delegate.") + name;
    case CEnums::MagazineStyleSubObject:
        return QLatin1String(".magazineStyle.") + name;
    default:
        return name;
    }
}

QString CIntrospectionProperty::toString() const
{
    // The prefix depends on the sub-object, the rest only on the name.
    return CIntrospection::propertyKeyPrefix(spec.subObject())
        + CScriptArgument::createConstArg(name).toString();
}

QStringList CIntrospectionProperty::valueNames() const
{
    return CIntrospection::enumValueNames(typeName);
}
