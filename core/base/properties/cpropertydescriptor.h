// Description of one row of a numbered property table, for generic code (writer, panels, tests).
#pragma once

#include "properties/cabstractgeneratedclass.h"

struct CPropertyDescriptor
{
    enum Holding { Dual, Single, Plain };
    enum Filter { AlwaysWritten, NeverWritten, WrittenUnless };

    int index;
    const char *name;
    int indexType;             // meta-type id reported by propertyType()
    const char *qtType;        // type of the Qt property
    Holding holding;
    Filter filter;
    CAbstractGeneratedClass::GeneratedEnumType enumType;
    const char *enumScope;     // class or namespace that declares the enumeration, or ""
    const char *enumName;      // enumeration name, or ""
    bool writable;             // the Qt property has a WRITE accessor
    const char *defaultValue;  // C++ expression of the default, as written in the table
    const char *catalogueType; // type name shown by the script catalogue
    bool hasHandler;           // the class reacts to a change of the row (notify<Name>Changed)
    bool copied;               // a copy of the object carries the row
    const char *rootValue;     // text the project root's object starts with, or null for none
};
