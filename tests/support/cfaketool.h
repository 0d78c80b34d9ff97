// Stand-ins for the outside tools, written by the tests as small shell scripts: each answers the tool
// locator's version probe and logs the argument list of every other run, one element a line.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CFakeTool
{
public:
    // Writes an executable script at path. A run without arguments or with "-v" or "-version" prints
    // versionAnswer; any other run appends its arguments to logPath ("ARG <element>" lines, then "END") and
    // runs body (POSIX shell; "$@" are the arguments, $last the last of them, $out the element after "-o").
    static bool write(const QString &path, const QString &versionAnswer, const QString &body,
                      const QString &logPath);
    // Writes a stand-in for the packer as folder/7z (with its self-extracting module folder/7zCon.sfx
    // when module is true) and makes it the packer the tool locator finds (the "tools/7z" setting). The
    // script's body sees $archive, the element after "--".
    static bool writePacker(const QString &folder, const QString &body, const QString &logPath,
                            bool module = true);
    // The argument lists of the logged runs, in order.
    static QList<QStringList> runs(const QString &logPath);
    // Shell lines that write each source file to the place the pattern names ("%d" replaced by 1, 2, ...).
    static QString writeNumbered(const QString &patternVariable, const QStringList &sources);
    // Shell lines that record the script's process id in the file and then sleep for 30 s as that process.
    static QString sleepLong(const QString &pidFile);
};
