/*
 * Walks the tree with m_levels as an explicit stack instead of recursion, so that write() can stop
 * after an object and go on from there in the next call.
 */
#include "cxmlstepwriter.h"

#include "cxmldata.h"
#include "tree/cbase.h"

#include <QDeadlineTimer>
#include <QXmlStreamWriter>

CXmlStepWriter::CXmlStepWriter(const CBase *root)
    : m_writer(std::make_unique<QXmlStreamWriter>(&m_result))
{
    if (!root) {
        m_failed = true;
        return;
    }
    m_writer->writeStartDocument();
    m_writer->setAutoFormatting(true);
    m_writer->setAutoFormattingIndent(4);
    open(root);
}

CXmlStepWriter::~CXmlStepWriter() = default;

bool CXmlStepWriter::write(const QDeadlineTimer &deadline)
{
    // Checked before any level is used, since a destroyed object has turned its QPointer null.
    for (const Level &level : qAsConst(m_levels)) {
        if (!level.object)
            m_failed = true;
    }
    while (!m_failed && !m_finished) {
        Level &level = m_levels.last();
        // open() may reallocate m_levels, so nextChild is advanced first and level is not used
        // afterwards.
        if (level.nextChild < level.object->childCount()) {
            const CBase *child = level.object->childAt(level.nextChild++);
            if (!child) {
                m_failed = true;
                break;
            }
            open(child);
            // Tested after an object is opened, so each unfinished call makes progress.
            if (deadline.hasExpired())
                break;
        } else {
            close();
        }
    }
    return m_finished;
}

void CXmlStepWriter::open(const CBase *base)
{
    const bool childrenOpen = CXmlData::writeObjectStart(base, m_writer.get());
    m_levels.append(Level{base, 0, childrenOpen});
}

void CXmlStepWriter::close()
{
    CXmlData::writeObjectEnd(m_levels.last().childrenOpen, m_writer.get());
    m_levels.removeLast();
    if (m_levels.isEmpty()) {
        m_writer->writeEndDocument();
        m_finished = true;
    }
}
