#include "cblockskeeper.h"

#include "tree/cblock.h"
#include "tree/cpage.h"

CBlocksKeeper::CBlocksKeeper(QObject *parent)
    : QObject(parent)
{
}

void CBlocksKeeper::setPage(CPage *newPage)
{
    if (newPage == m_page)
        return;
    if (m_page) {
        restore();
        disconnect(m_page, &CPage::pageDestroyed, this, &CBlocksKeeper::forgetPage);
    }
    m_records.clear();
    m_page = newPage;
    emit pageChanged(newPage);
    if (m_page) {
        connect(m_page, &CPage::pageDestroyed, this, &CBlocksKeeper::forgetPage);
        record();
    }
}

void CBlocksKeeper::restore()
{
    for (int i = 0; i < m_page->blocksCount() && i < m_records.size(); ++i) {
        CBlock *block = m_page->blockAt(i);
        if (!block)
            continue;
        const Record &saved = m_records.at(i);
        block->setGeometry(saved.geometry);
        block->setRotationX(saved.rotationX);
        block->setRotationY(saved.rotationY);
        block->setRotationZ(saved.rotationZ);
    }
}

void CBlocksKeeper::record()
{
    for (int i = 0; i < m_page->blocksCount(); ++i) {
        if (CBlock *block = m_page->blockAt(i))
            m_records.append(
                {block->geometry().rect(), block->rotationX(), block->rotationY(), block->rotationZ()});
    }
}

void CBlocksKeeper::forgetPage()
{
    m_page = nullptr;
    m_records.clear();
    emit pageChanged(nullptr);
}
