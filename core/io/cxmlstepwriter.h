// Writes the XML of a document tree, the same as CXmlData::generateXmlContent, in steps: each write()
// writes objects until its deadline passes, so a large project can be written in pieces between which
// the writing thread does other work (the editor's autosave draws its frames). The caller keeps the tree
// unchanged between the steps; an object on the way that is destroyed meanwhile fails the write instead
// of being read.
#pragma once

#include "coreglobal.h"

#include <QByteArray>
#include <QPointer>
#include <QVector>

#include <memory>

class CBase;
class QDeadlineTimer;
class QXmlStreamWriter;

class CORE_EXPORT CXmlStepWriter
{
public:
    explicit CXmlStepWriter(const CBase *root);
    ~CXmlStepWriter();
    CXmlStepWriter(const CXmlStepWriter &) = delete;
    CXmlStepWriter &operator=(const CXmlStepWriter &) = delete;

    // Writes until the deadline has passed (at least one object); true once the document is complete.
    bool write(const QDeadlineTimer &deadline);
    bool isFinished() const { return m_finished; }
    // An object not yet closed was destroyed between steps (or there was no root): nothing more is
    // written.
    bool hasFailed() const { return m_failed; }
    // The document once finished; empty before.
    QByteArray result() const { return m_finished ? m_result : QByteArray(); }

private:
    // An object whose element is open, and the next of its children to write.
    struct Level
    {
        QPointer<const CBase> object;
        int nextChild = 0;
        bool childrenOpen = false;
    };

    // Opens the element of base (with its own content) as the innermost level.
    void open(const CBase *base);
    // Closes the innermost level.
    void close();

    QByteArray m_result;
    std::unique_ptr<QXmlStreamWriter> m_writer;
    QVector<Level> m_levels;
    bool m_finished = false;
    bool m_failed = false;
};
