/*
 * Turns a request code into a newly allocated property command, or null when nothing fits. For
 * paths the code alone picks the command class, and the paths are not checked here. For a bound
 * object its real type must fit the code as well, which is tested by a cast before anything is
 * allocated.
 */
#include "propertycommandfactory.h"

#include "tree/cbase.h"
#include "cbasepropertycommand.h"
#include "cdelegatepropertycommand.h"
#include "cgeneratedobjectpropertycommand.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "cstylefontpropertycommand.h"
#include "styles/cstylemagazine.h"
#include "cstylepropertycommand.h"

namespace {
// qobject_cast needs a QObject, so the cast runs on the one the object hands out. A null object
// and one of another type both end as null.
template<typename T>
T *objectOf(CAbstractGeneratedClass *object)
{
    return object ? qobject_cast<T *>(object->getQObject()) : nullptr;
}

CAbstractGeneratedClass *projectStyle(CAbstractGeneratedClass *object)
{
    // An object of the wrong type gives null and does not fall back to the project's style, so a
    // mistaken request cannot edit that style unnoticed.
    if (object)
        return objectOf<CStyleMagazine>(object);
    CProject *project = CProject::instance();
    return project && project->magazine() ? project->magazine()->magazineStyle() : nullptr;
}
}

CAbstractGeneratedClassCommand *createPropertyCommand(CommandId commandId, const QStringList &paths,
                                                      int subType, const QString &pluggedObjectName)
{
    switch (commandId) {
    case CommandId::DelegateProperty:
        return new CDelegatePropertyCommand(paths, subType);
    case CommandId::PluggedObjectProperty: {
        // Same class as for DelegateProperty; the plugged object's name is what sets this request
        // apart, so it is set before the command leaves.
        auto *command = new CDelegatePropertyCommand(paths, subType);
        command->setPluggedObjectName(pluggedObjectName);
        return command;
    }
    case CommandId::BaseProperty:
        return new CBasePropertyCommand(paths);
    case CommandId::StyleProperty:
        return new CStylePropertyCommand(paths);
    case CommandId::StyleFontProperty:
        return new CStyleFontPropertyCommand(paths, subType);
    // ProjectStyle and GeneratedObjectProperty end here, as they are served only for a bound
    // object.
    default:
        return nullptr;
    }
}

CAbstractGeneratedClassCommand *createObjectPropertyCommand(CommandId commandId,
                                                            CAbstractGeneratedClass *object)
{
    switch (commandId) {
    case CommandId::GeneratedObjectProperty:
        return object ? new CGeneratedObjectPropertyCommand(object) : nullptr;
    case CommandId::BaseProperty: {
        CBase *base = objectOf<CBase>(object);
        return base ? new CBasePropertyCommand(base) : nullptr;
    }
    // This code says which object is meant, not how it is edited, so the generic object command
    // does the work.
    case CommandId::ProjectStyle: {
        CAbstractGeneratedClass *style = projectStyle(object);
        return style ? new CGeneratedObjectPropertyCommand(style) : nullptr;
    }
    case CommandId::StyleProperty: {
        CStyle *style = objectOf<CStyle>(object);
        return style ? new CStylePropertyCommand(style) : nullptr;
    }
    default:
        return nullptr;
    }
}
