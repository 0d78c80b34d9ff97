#include "tree/cpagemodelbatch.h"

#include "tree/cpage.h"

#include <QPointer>
#include <QVector>

#include <utility>

namespace {
int g_depth = 0;
// Pages deleted before the batch closes drop out through their guards.
QVector<QPointer<CPage>> g_pending;
}

CPageModelBatch::CPageModelBatch()
{
    ++g_depth;
}

CPageModelBatch::~CPageModelBatch()
{
    if (--g_depth > 0)
        return;
    // Taken out first: a receiver of a rebuilt model that changes the tree again finds no batch open and
    // rebuilds at once.
    const QVector<QPointer<CPage>> pages = std::exchange(g_pending, {});
    for (const QPointer<CPage> &page : pages) {
        if (page)
            page->ensureModelsCurrent();
    }
}

bool CPageModelBatch::isOpen()
{
    return g_depth > 0;
}

void CPageModelBatch::defer(CPage *page)
{
    g_pending.append(page);
}
