/*
 * Walks elements over a token source and keeps its own error and text bound on top of it. The
 * element calls all advance through readNext(), so an error raised here or a text run that grows
 * too long stops each of them with Invalid.
 */
#include "cxmlelementreader.h"

#include "utilities/cxmlguard.h"

CXmlElementReader::CXmlElementReader(std::unique_ptr<CXmlTokens> tokens)
    : m_tokens(std::move(tokens))
{
}

CXmlElementReader::~CXmlElementReader() = default;

QXmlStreamReader::TokenType CXmlElementReader::readNext()
{
    // After an error of its own the reader leaves the tokens alone, so the position stays where
    // reading stopped.
    m_type = m_error.isEmpty() ? m_tokens->readNext() : QXmlStreamReader::Invalid;
    // The text between two tags, in pieces between comments, CDATA sections or processing instructions,
    // is bounded as one value: the tree of an older format holds it before any value is read.
    switch (m_type) {
    case QXmlStreamReader::Characters:
    case QXmlStreamReader::EntityReference:
        // Comments do not reset the count, so text split by them adds up. raiseError() also sets
        // m_type, which makes this call return Invalid.
        m_textRun += m_tokens->text().size();
        if (m_textRun > CXmlGuard::maxValueLength)
            raiseError(CXmlGuard::tooLongText());
        break;
    case QXmlStreamReader::StartElement:
    case QXmlStreamReader::EndElement:
        m_textRun = 0;
        break;
    default:
        break;
    }
    return m_type;
}

bool CXmlElementReader::readNextStartElement()
{
    while (readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement())
            return false;
        if (isStartElement())
            return true;
    }
    return false;
}

void CXmlElementReader::skipCurrentElement()
{
    // Starts at 1 for the current element: in <a><b/></a>, read from a, the depth goes 2, 1, 0.
    int depth = 1;
    while (depth > 0 && readNext() != QXmlStreamReader::Invalid) {
        if (isEndElement())
            --depth;
        else if (isStartElement())
            ++depth;
    }
}

bool CXmlElementReader::appendElementText(QString *out)
{
    // Child elements are counted, not recursed into: the depth of a text costs no stack.
    const int start = out->size();
    int depth = 0;
    for (;;) {
        switch (readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: {
            const QStringRef text = m_tokens->text();
            // Written as a subtraction so that the sum of the two lengths cannot overflow. What
            // out held before the call does not count.
            if (out->size() - start > CXmlGuard::maxValueLength - text.size()) {
                raiseError(CXmlGuard::tooLongText());
                return false;
            }
            out->append(text);
            break;
        }
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            // Tested before the decrement: an end tag at depth 0 is the element's own, a deeper
            // one belongs to a child.
            if (depth-- == 0)
                return true;
            break;
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
}

QString CXmlElementReader::readElementText()
{
    // At an error the text read so far is returned, so callers tell the failure by hasError().
    QString text;
    appendElementText(&text);
    return text;
}

void CXmlElementReader::raiseError(const QString &text)
{
    if (m_error.isEmpty()) {
        m_error = text;
        m_errorLine = m_tokens->lineNumber();
    }
    m_type = QXmlStreamReader::Invalid;
}
