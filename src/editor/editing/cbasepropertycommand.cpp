/*
 * Supplies the path look-up in the current project and the undo title for property edits on tree
 * objects; the base class does the saving, setting and merging.
 */
#include "cbasepropertycommand.h"

#include "tree/cbase.h"
#include "cintrospection.h"
#include "tree/cproject.h"

#include <QCoreApplication>

namespace {
// The object's user QML file name.
constexpr int userQmlIndex = 2;
}

CBasePropertyCommand::CBasePropertyCommand(const QStringList &paths, QUndoCommand *parent)
    : CAbstractGeneratedClassCommand(paths, CommandId::BaseProperty, parent)
{
    // Called from a constructor, this runs this class's version, and with no property index yet it
    // sets the general title.
    updateText();
}

// A null base gives a list with one empty path, not an empty list.
CBasePropertyCommand::CBasePropertyCommand(CBase *base, QUndoCommand *parent)
    : CBasePropertyCommand(QStringList{base ? base->path() : QString()}, parent)
{
}

void CBasePropertyCommand::updateText()
{
    // A command without a property yet (just made) names no object: it is not looked up.
    CAbstractGeneratedClass *object = propertyIndex() < 0 ? nullptr : firstObject();
    // The cast to CBase below relies on objectByPath returning nothing but tree objects.
    if (!object)
        setText(QCoreApplication::translate("CBasePropertyCommand", "Change base property"));
    else if (propertyIndex() == userQmlIndex)
        setText(QCoreApplication::translate("CBasePropertyCommand", "Set user script"));
    else
        setText(titledValueText(CIntrospection::objectSpec(static_cast<CBase *>(object))));
}

CAbstractGeneratedClass *CBasePropertyCommand::objectByPath(const QString &path) const
{
    CProject *project = CProject::instance();
    return project ? project->baseByPath(path) : nullptr;
}
