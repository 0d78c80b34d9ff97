// Script adaptor of block groups.
#pragma once

#include "cpageitemscriptadaptor.h"

class CBlockGroup;

class CORE_EXPORT CBlockGroupScriptAdaptor : public CPageItemScriptAdaptor
{
    Q_OBJECT

public:
    explicit CBlockGroupScriptAdaptor(CBlockGroup *group);
};
