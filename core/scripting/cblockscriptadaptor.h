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
    // The block scene reports the block's value in its group's current table row.
    void actionSetTableValue(const QString &rowId, int rowIndex, const QString &value);
};
