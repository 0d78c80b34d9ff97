// Pages outside any project: the document reader builds a project's pages here while it reads a
// document, and moves them into the project only once the whole document has read without error.
#pragma once

#include "tree/cpagescontainer.h"

class CORE_EXPORT CDetachedPages : public CPagesContainer
{
    Q_OBJECT

public:
    // Takes the root's kind, so it accepts the kinds of children the project root accepts.
    explicit CDetachedPages(QObject *parent = nullptr);

    CScriptAdaptor *scriptAdaptor() const override { return nullptr; }

    // The id counter of new document objects (the value the next id follows).
    static uint idCounter();
    static void setIdCounter(uint value);
};
