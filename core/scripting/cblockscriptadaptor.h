// Script adaptor of blocks.
#pragma once

#include "cpageitemscriptadaptor.h"

class CBlock;

class CORE_EXPORT CBlockScriptAdaptor : public CPageItemScriptAdaptor
{
    Q_OBJECT

public:
    explicit CBlockScriptAdaptor(CBlock *block);

    CGeneratedClass *base() const override;
    CBlock *block() const;

signals:
    void eventDatabaseRowsCount();
};
