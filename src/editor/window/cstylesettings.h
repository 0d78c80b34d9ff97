// The styles kept in the application settings: one top-level group per named style and the group
// "defaultStyle", each with the subgroups "style" and "magazineStyle"; the other top-level groups belong
// to the editor. A style name is usable when it is not empty, holds no "/" or "\" and names none of the
// editor's groups, so a style can never write into them nor its Delete remove them.
#pragma once

#include <QStringList>

#include <functional>

class CAbstractGeneratedClass;
class CStyle;
class CStyleMagazine;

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

    // Writes every property of the object into the subgroup of the group, and each plugged object into
    // "subgroup/name" first; nothing for null.
    static void writeObject(CAbstractGeneratedClass *object, const QString &subgroup, const QString &group);
    // One step for each plugged object (from "subgroup/name", depth first) and then one for the object,
    // each with the texts readTexts gives at that moment, so a step sees what the earlier ones changed.
    using LoadStep = std::function<void(CAbstractGeneratedClass *object, const QStringList &texts)>;
    static void readObject(CAbstractGeneratedClass *object, const QString &subgroup, const QString &group,
                           const LoadStep &step);

    // The named style: a copy of the style under "style", the magazine style under "magazineStyle".
    static void writeStyle(const QString &name, const CStyle *style, CStyleMagazine *magazineStyle);
    // The named style's steps (readObject), the style first, then the magazine style; false and no step
    // when the settings have no group of that name.
    static bool readStyle(const QString &name, CStyle *style, CStyleMagazine *magazineStyle,
                          const LoadStep &step);
};
