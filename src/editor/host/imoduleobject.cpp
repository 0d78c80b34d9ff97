/*
 * The constructor's lambda calls IModule::execCommand by its qualified name, because the signal
 * hides it.
 */
#include "imoduleobject.h"

#include "cundocommand.h"

IModuleObject::IModuleObject(IEditor *host, QObject *parent)
    : QObject(parent)
    , IModule(host)
{
    connect(this, &IModuleObject::execCommand, this,
            [this](CUndoCommand *command) { IModule::execCommand(command); }, Qt::DirectConnection);
}
