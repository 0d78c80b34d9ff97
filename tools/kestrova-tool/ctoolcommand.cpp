#include "ctoolcommand.h"

#include <QVector>

// Commands are defined beside the engine area they serve; each file adds one entry below.

const QVector<CToolCommand> &toolCommands()
{
    static const QVector<CToolCommand> commands = {
    };
    return commands;
}
