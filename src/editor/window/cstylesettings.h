// The styles kept in the application settings: one top-level group per named style and the group
// "defaultStyle", each with the subgroups "style" and "magazineStyle"; the other top-level groups belong
// to the editor. A style name is usable when it is not empty, holds no "/" or "\" and names none of the
// editor's groups, so a style can never write into them nor its Delete remove them.
#pragma once

#include <QStringList>

class CAbstractGeneratedClass;

class CStyleSettings
{
public:
    static QString defaultGroup();
    // The top-level groups the editor keeps for itself.
    static QStringList reservedGroups();
    static bool isUsableName(const QString &name);
    // Whether the settings have a top-level group of that name.
    static bool hasGroup(const QString &group);
    static void removeGroup(const QString &group);
    // The texts the subgroup of the group holds for the object's properties, in index order; a
    // property without a key keeps its current text.
    static QStringList readTexts(CAbstractGeneratedClass *object, const QString &subgroup,
                                 const QString &group);
};
