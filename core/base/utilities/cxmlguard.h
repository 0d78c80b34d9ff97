// Bounds for a QXmlStreamReader over outside input. Entity declarations are refused: expanding a few of
// them fills any memory, and no file of this system declares one. So is nesting beyond a depth: readers and
// the trees built from their input recurse once per level.
#pragma once

#include "coreglobal.h"

#include <QString>

class QXmlStreamReader;

class CORE_EXPORT CXmlGuard
{
public:
    static constexpr int defaultMaxDepth = 1000;

    explicit CXmlGuard(int maxDepth = defaultMaxDepth);

    // Checks the token the reader has just read; raises an error on the reader (and returns false) when
    // the token is refused.
    bool check(QXmlStreamReader *xml);
    int depth() const { return m_depth; }

    // Reads the rest of the stream, checking every token; false when the reader ends with an error.
    static bool scan(QXmlStreamReader *xml, int maxDepth = defaultMaxDepth);
    // The error text of a refused depth, for readers that count their levels themselves.
    static QString tooDeepText(int maxDepth);
    // Reads tokens up to the root element's start, checking them; false on an error or when there is none.
    static bool readProlog(QXmlStreamReader *xml);

private:
    int m_maxDepth;
    int m_depth = 0;
};
