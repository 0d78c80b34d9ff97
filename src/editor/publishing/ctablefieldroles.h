// The data roles a table block's layout shows, one field of table "data" assigned to each: the fixed
// roles of the chat, grid, column and row layouts, or rows the user adds for the others ("item 1", ...).
// The block keeps the assignment in dbFieldName, the field names in role order joined by ",".
#pragma once

#include <QStringList>

class CTableFieldRoles
{
public:
    // The role names of a layout style (CEnums::LayoutStyle), shown as they stand; empty for the
    // layouts whose rows are the user's own (Table, and Path, List and Flow, which list no roles).
    static QStringList fixedRoles(int layoutStyle);
    // The roles shown for a layout with that many stored field names: the fixed roles, else one
    // "item N" per stored name.
    static QStringList roles(int layoutStyle, int storedCount);
    static bool hasFreeRows(int layoutStyle) { return fixedRoles(layoutStyle).isEmpty(); }
    static QString freeRowName(int row);
};
