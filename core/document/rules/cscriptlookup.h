// The lookup from a rule's object reference (id and sub-object) to the document object of the open
// project and to its script adaptor, and the checks of a rule's event and action against that adaptor.
#pragma once

#include "properties/cenums.h"
#include "coreglobal.h"

#include <QString>

class CAbstractGeneratedClass;
class CScriptMethod;
class CScriptObject;
class QObject;

class CORE_EXPORT CScriptLookup
{
public:
    // The document object (magazine, page, group or block) or one of its plugged objects; null when the
    // id is unknown or the sub-object is not there.
    static CAbstractGeneratedClass *getObject(uint id, CEnums::SubObject subObject);
    static CAbstractGeneratedClass *getObject(const CScriptObject &object);
    // The script adaptor plugged into that object, or null.
    static QObject *getScriptAdaptor(uint id, CEnums::SubObject subObject);

    // Whether the adaptor of the object a rule end names in the open project raises the event, or has the
    // action (in the form a rule calls: animated or not); false for an empty method or an unknown object.
    static bool hasEvent(const CScriptObject &object, const CScriptMethod &event);
    static bool hasAction(const CScriptObject &object, const CScriptMethod &action, bool animated);

    // The adaptor method a rule's action calls: "doAction" read as "action", the three condition
    // parameters of catalogue signatures left out, and with animated true the "WithAnimation" form with
    // its two int parameters.
    static QString actionSignature(const CScriptMethod &action, bool animated);
};
