#include "cblockprocessor.h"

#include "cabstractdelegate.h"
#include "cblock.h"
#include "cdelegatesinfo.h"

CBlockProcessor::CBlockProcessor(CBlock *block)
    : QObject(block)
    , m_block(block)
    , m_delegate(CDelegatesInfo::createDelegate(block->delegateType(), this))
{
}

void CBlockProcessor::setTransform(int kind)
{
    replaceDelegate(CDelegatesInfo::createDelegate(kind, this));
}

void CBlockProcessor::replaceDelegate(CAbstractDelegate *delegate)
{
    if (!delegate || delegate == m_delegate)
        return;
    delegate->setParent(this);
    if (m_delegate)
        m_delegate->deleteLater();
    m_delegate = delegate;
    emit delegateReplaced();
}

void CBlockProcessor::copyData(const CBlockProcessor *other)
{
    if (other && m_delegate && other->m_delegate)
        m_delegate->copy(other->m_delegate);
}

QStringList CBlockProcessor::files() const
{
    return m_delegate ? m_delegate->files() : QStringList();
}

bool CBlockProcessor::haveSpecialData() const
{
    // The map and chart models that also count here come with the data sources.
    return m_block->delegateType() == CBlock::Table;
}
