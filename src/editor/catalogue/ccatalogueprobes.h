// What the catalogue agreement check looks at: a set of probe objects, one per object kind, and what a
// rule's lookup reaches on each of them at a sub-object (the object or plugged object, and its script
// adaptor). The probe project answers with live engine objects; tests answer with fakes.
#pragma once

#include "rules/cscriptobjectspec.h"

#include <QVector>

class CAbstractGeneratedClass;
class QObject;

class CCatalogueProbes
{
public:
    struct Target
    {
        CAbstractGeneratedClass *object = nullptr; // null: the sub-object is not there
        QObject *adaptor = nullptr;                // null: the object has no script adaptor
    };

    virtual ~CCatalogueProbes() = default;

    // The probes' object kinds (type, and a block's widget kind as sub-type), sub-object left 0.
    virtual QVector<CScriptObjectSpec> kinds() const = 0;
    // What a rule naming probe number probe (an index into kinds) and subObject reaches.
    virtual Target resolve(int probe, CEnums::SubObject subObject) const = 0;
};
