// The data services' side of the document's data hooks (CDataHooks): the data-source models a block
// processor makes, the refresh of a project's databases and the database an old chart's rows are
// converted into. CEngineSeams::install sets them.
#pragma once

#include "blockdata/cdatahooks.h"

class CORE_EXPORT CDataServiceHooks
{
public:
    static CDataHooks::Hooks hooks();
};
