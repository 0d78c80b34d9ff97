// A catalogue entry made from a property: besides the common fields, its value type, whether the scripts
// editor offers it in its choice lists, its range and the object kind of the catalogue section it was added
// in.
#pragma once

#include "cintrospectionentry.h"
#include "rules/cscriptobjectspec.h"

#include <QStringList>
#include <QVariant>

class CIntrospectionProperty : public CIntrospectionEntry
{
public:
    // The path of the property relative to its object, by the object kind's sub-object: "" for none and
    // invalid, "." + name for the object itself, then ".style.", ".style.bodyFont.", ".delegate." and
    // ".magazineStyle." + name; the name alone for the Parse client and any other sub-object.
    QString path() const override;
    // The sub-object's setProperty key prefix followed by the text of a constant argument holding the name,
    // e.g. "setProperty0002Const|pageItemBorderColor": identifies the property in the scripts editor.
    QString toString() const override;
    // The names of the values the type offers: the four alignments for "Qt::Alignment", none otherwise.
    QStringList valueNames() const;

    QString typeName;
    // Offered in the scripts editor's choice lists; lookups by name find the property either way.
    bool scriptable = false;
    // The range; both invalid when there is none, else each an int or a double.
    QVariant minimum;
    QVariant maximum;
    CScriptObjectSpec spec;
};

Q_DECLARE_METATYPE(CIntrospectionProperty)
