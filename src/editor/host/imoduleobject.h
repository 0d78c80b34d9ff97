// The base of editor modules that are plain objects: an undo command emitted through execCommand reaches
// the host's undo stack before the emit returns.
#pragma once

#include "imodule.h"

#include <QObject>

class IModuleObject : public QObject, public IModule
{
    Q_OBJECT
    Q_INTERFACES(IModule)

public:
    IModuleObject(IEditor *host, QObject *parent);

signals:
    void execCommand(CUndoCommand *command);
};
