// The property commands the inspector asks for by request code (the commands' merge ids; ProjectStyle for
// the project's style). A code that does not fit the object gives null, and the caller pushes nothing.
#pragma once

#include "commandid.h"

#include <QStringList>

class CAbstractGeneratedClass;
class CAbstractGeneratedClassCommand;

// DelegateProperty, PluggedObjectProperty (subType: widget kind), BaseProperty, StyleProperty and
// StyleFontProperty (subType: font index) on paths; the caller owns the command.
CAbstractGeneratedClassCommand *createPropertyCommand(CommandId commandId, const QStringList &paths,
                                                      int subType = -1,
                                                      const QString &pluggedObjectName = QString());
// GeneratedObjectProperty, BaseProperty (a document object), ProjectStyle (a project style, or with a null
// object the project's own) and StyleProperty (a style) bound to the object; the caller owns the command.
CAbstractGeneratedClassCommand *createObjectPropertyCommand(CommandId commandId,
                                                            CAbstractGeneratedClass *object);
