/*
 * Generates shell scripts that play outside tools and reads back the log they leave. write() puts
 * a fixed opening before the caller's body, and runs() parses exactly the log format that opening
 * produces. writeNumbered() and sleepLong() return text meant for such a body. writePacker()
 * builds on write() and then points the application's settings at the result.
 */
#include "cfaketool.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTextStream>

namespace {
// A single-quoted shell word (test paths hold no single quote, but a quote is still kept whole).
QString shellWord(const QString &text)
{
    QString quoted = text;
    // Each inner quote closes the word, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
}

bool CFakeTool::write(const QString &path, const QString &versionAnswer, const QString &body,
                      const QString &logPath)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream script(&file);
    // The version branch exits before anything is logged, so probes never appear in runs(). The
    // loops after the log set $last and $out before the body starts.
    script << "#!/bin/sh\n"
           << "PATH=/usr/bin:/bin\n"
           << "if [ $# -eq 0 ] || [ \"$1\" = -v ] || [ \"$1\" = -version ]; then\n"
           << "  echo " << shellWord(versionAnswer) << "\n  exit 0\nfi\n"
           << "for a in \"$@\"; do printf 'ARG %s\\n' \"$a\" >> " << shellWord(logPath) << "; done\n"
           << "echo END >> " << shellWord(logPath) << "\n"
           << "for last; do :; done\n"
           << "prev=; for a in \"$@\"; do [ \"$prev\" = -o ] && out=$a; prev=$a; done\n"
           << body << "\n";
    // The text sits in the stream's buffer until flushed, so this must precede close().
    script.flush();
    file.close();
    return file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// A log that can't be opened gives an empty list, the same as no runs. The lines "ARG a", "ARG b",
// "END" give one run {a, b}; arguments with no END after them are dropped.
QList<QStringList> CFakeTool::runs(const QString &logPath)
{
    QList<QStringList> list;
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QStringList current;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("ARG "))) {
            current.append(line.mid(4));
        } else if (line == QLatin1String("END")) {
            list.append(current);
            current.clear();
        }
    }
    return list;
}

QString CFakeTool::writeNumbered(const QString &patternVariable, const QStringList &sources)
{
    // Splits the pattern around "%d": /t/p-%d.png gives pre=/t/p- and post=.png. The brackets make
    // the shell match a literal percent sign.
    QString lines = QStringLiteral("pre=\"${%1%[%]d*}\"; post=\"${%1##*[%]d}\"\n").arg(patternVariable);
    for (int i = 0; i < sources.size(); ++i)
        lines += QStringLiteral("cp %1 \"${pre}%2${post}\"\n").arg(shellWord(sources.at(i))).arg(i + 1);
    return lines;
}

QString CFakeTool::sleepLong(const QString &pidFile)
{
    // exec keeps the shell's process id, so the id in the file is that of the sleep itself.
    return QStringLiteral("echo $$ > %1\nexec sleep 30\n").arg(shellWord(pidFile));
}

bool CFakeTool::writePacker(const QString &folder, const QString &body, const QString &logPath, bool module)
{
    const QString tool = QDir(folder).filePath(QStringLiteral("7z"));
    // Placed before the body so that it can use $archive. The check comes before seen is set, so
    // "--" itself is not taken: for "a -- x.7z f" the result is x.7z, and f is ignored.
    const QString findArchive = QStringLiteral(
        "archive=; seen=\n"
        "for a in \"$@\"; do if [ -n \"$seen\" ] && [ -z \"$archive\" ]; then archive=$a; fi;"
        " [ \"$a\" = -- ] && seen=1; done\n");
    if (!QDir().mkpath(folder) || !write(tool, QStringLiteral("7-Zip (fake) 16.02"), findArchive + body, logPath))
        return false;
    if (module) {
        QFile sfx(QDir(folder).filePath(QStringLiteral("7zCon.sfx")));
        if (!sfx.open(QIODevice::WriteOnly | QIODevice::Truncate) || sfx.write("module") != 6)
            return false;
    }
    // Set last, so a failure above leaves the setting untouched.
    QSettings().setValue(QStringLiteral("tools/7z"), tool);
    return true;
}
