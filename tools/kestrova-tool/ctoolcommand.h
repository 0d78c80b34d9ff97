// The subcommands of kestrova-tool: one table, each entry a function over the remaining arguments.
#pragma once

#include <QStringList>
#include <QTextStream>

struct CToolContext
{
    QTextStream &out;
    QTextStream &err;
};

struct CToolCommand
{
    const char *name;
    const char *usage;
    // Returns the process exit code; prints a one-line error to ctx.err on failure.
    int (*run)(const QStringList &args, CToolContext &ctx);
};

// Every command of the tool, in the order shown by the help text.
const QVector<CToolCommand> &toolCommands();
