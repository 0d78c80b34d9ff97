// The one check for names read from documents, packages, rules or the network that become file paths:
// such a name is accepted only as a relative path that stays inside the folder it belongs to.
#pragma once

#include "coreglobal.h"

#include <QString>

class CORE_EXPORT CSafePath
{
public:
    // The clean absolute path of name inside folder. Empty, with *error set, when the name is empty,
    // absolute (also "C:..." and "\..." forms), has a ".." component or a NUL character, names the folder
    // itself, or when the canonical form of the path (symbolic links of what exists resolved) leaves
    // the folder.
    static QString resolve(const QString &folder, const QString &name, QString *error = nullptr);

    // True when the absolute path is the folder or lies below it once the symbolic links of the part that
    // exists are resolved; a dangling link on the way counts as outside.
    static bool isInside(const QString &folder, const QString &path);

    // The name checks of resolve() alone, without any folder: true for a relative name without "..".
    static bool isSafeName(const QString &name, QString *error = nullptr);
    // True for a name without any folder separator ("/" or "\\"): a file directly inside a folder.
    static bool isBareName(const QString &name);

    // The path in folder of a new file named stem + "." + suffix, or stem + "_2." + suffix, "_3", ...: the
    // first name that no file there has and that no earlier call handed out (its file may not be written
    // yet), so files named after the time of day never overwrite one another.
    static QString unusedFilePath(const QString &folder, const QString &stem, const QString &suffix);

private:
    static QString canonicalForm(const QString &path);
};
