// Coalesces the rebuilds of the pages' item models over a run of structural changes (an undo step, the
// removal of several rows). While a batch is open, a page whose items change only marks its models stale;
// each such page rebuilds them once when the outermost batch closes, or earlier when they are read.
#pragma once

#include "coreglobal.h"

class CPage;

class CORE_EXPORT CPageModelBatch
{
public:
    CPageModelBatch();
    ~CPageModelBatch();
    CPageModelBatch(const CPageModelBatch &) = delete;
    CPageModelBatch &operator=(const CPageModelBatch &) = delete;

    static bool isOpen();
    // Remembers the page for the rebuild at the close of the outermost batch (once per page: the page
    // calls this when its models turn stale).
    static void defer(CPage *page);
};
