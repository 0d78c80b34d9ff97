// The base of editor modules that are widgets: an undo command emitted through execCommand reaches the
// host's undo stack before the emit returns.
#pragma once

#include "imodule.h"

#include <QWidget>

class IModuleWidget : public QWidget, public IModule
{
    Q_OBJECT
    Q_INTERFACES(IModule)

public:
    IModuleWidget(IEditor *host, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void execCommand(CUndoCommand *command);
};
