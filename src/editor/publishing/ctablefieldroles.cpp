/*
 * Looks a layout style up in one constant table; a style without a row there gets numbered names
 * instead, one for each stored field.
 */
#include "ctablefieldroles.h"

#include "properties/cenums.h"

namespace {
struct LayoutRoles
{
    int layoutStyle;
    // A shorter initialiser leaves the remaining pointers null, and fixedRoles() skips those. An
    // eighth role needs a larger array.
    const char *roles[7];
};

const LayoutRoles layoutRoles[] = {
    {CEnums::Chat,
     {"Message", "Date", "User name", "User id", "User photo", "Media url", "Media thumb url"}},
    {CEnums::PhotoGrid, {"Photo url"}},
    {CEnums::TextGrid, {"Text"}},
    {CEnums::PhotoTextGrid, {"Photo url", "Text"}},
    {CEnums::Column, {"Text"}},
    {CEnums::Row, {"Text"}},
};
}

QStringList CTableFieldRoles::fixedRoles(int layoutStyle)
{
    for (const LayoutRoles &row : layoutRoles) {
        if (row.layoutStyle != layoutStyle)
            continue;
        QStringList names;
        for (const char *name : row.roles) {
            if (name)
                names.append(QString::fromLatin1(name));
        }
        return names;
    }
    return {};
}

QStringList CTableFieldRoles::roles(int layoutStyle, int storedCount)
{
    QStringList names = fixedRoles(layoutStyle);
    if (!names.isEmpty())
        return names;
    // A storedCount of 2 gives "item 1" and "item 2"; zero gives an empty list.
    for (int row = 0; row < storedCount; ++row)
        names.append(freeRowName(row));
    return names;
}

QString CTableFieldRoles::freeRowName(int row)
{
    return QStringLiteral("item %1").arg(row + 1);
}
