/*
 * Gives both texts of the base entry an empty default for derived entries to override.
 */
#include "cintrospectionentry.h"

QString CIntrospectionEntry::path() const
{
    return QString();
}

QString CIntrospectionEntry::toString() const
{
    return QString();
}
