// Run-time values set after a load: what blocks show first and the state they start from, each kind's
// own (CAbstractDelegate::startRuntime, in the kinds' folders).
#include "cxmldata.h"

#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "kinds/cabstractdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cpage.h"

void CXmlData::setRuntimeVars(CMagazine *magazine, const QDomElement *) const
{
    if (magazine->pageCountAbs() <= 0)
        return;
    forEachPageBlock(magazine, [](CPage *, CBlock *block) {
        block->setDbRowCount(0);
        // A block of a kind without a delegate has no run-time values.
        if (CAbstractDelegate *delegate = CAbstractDelegate::ofBlock(block))
            delegate->startRuntime(block);
    });
}
