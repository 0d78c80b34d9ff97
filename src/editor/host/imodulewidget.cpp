/*
 * The constructor relays the execCommand signal to IModule's function of the same name, which the
 * signal hides.
 */
#include "imodulewidget.h"

#include "cundocommand.h"

IModuleWidget::IModuleWidget(IEditor *host, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , IModule(host)
{
    connect(this, &IModuleWidget::execCommand, this,
            [this](CUndoCommand *command) { IModule::execCommand(command); }, Qt::DirectConnection);
}
