/*
 * Refuses XML that nests too deep, has too many attributes, declares entities or holds overlong
 * runs, by two separate checks. check() looks at the current token of a QXmlStreamReader and
 * reports through the reader's own error; scan() and readProlog() drive it. checkBytes() follows
 * the raw bytes with a state machine kept in m_bytes, so input may come in pieces cut anywhere,
 * and its first refusal stays in m_bytesError. Both need their input in order from the beginning,
 * since depth and state build on what came before.
 */
#include "utilities/cxmlguard.h"

#include <QXmlStreamReader>

CXmlGuard::CXmlGuard(int maxDepth)
    : m_maxDepth(maxDepth)
{
}

// Call it once after each readNext(): a start or end tag checked twice would count its level
// twice. False means that the reader now holds an error.
bool CXmlGuard::check(QXmlStreamReader *xml)
{
    switch (xml->tokenType()) {
    case QXmlStreamReader::StartElement:
        // With a limit of 3, the third nested element passes and the fourth raises the error.
        if (++m_depth > m_maxDepth) {
            xml->raiseError(tooDeepText(m_maxDepth));
            return false;
        }
        if (xml->attributes().size() > maxAttributes) {
            xml->raiseError(tooManyAttributesText());
            return false;
        }
        break;
    case QXmlStreamReader::EndElement:
        --m_depth;
        break;
    case QXmlStreamReader::DTD:
        // Parameter entities are not listed among the declarations: the text shows them.
        if (!xml->entityDeclarations().isEmpty() || xml->text().contains(QLatin1String("<!ENTITY"))) {
            xml->raiseError(QStringLiteral("Entity declarations are not accepted"));
            return false;
        }
        break;
    default:
        break;
    }
    return true;
}

QString CXmlGuard::tooDeepText(int maxDepth)
{
    return QStringLiteral("Elements nested deeper than %1 levels").arg(maxDepth);
}

QString CXmlGuard::tooManyAttributesText()
{
    return QStringLiteral("Elements with more than %1 attributes are not accepted").arg(maxAttributes);
}

QString CXmlGuard::tooLongText()
{
    return QStringLiteral("Values and markup longer than %1 characters are not accepted").arg(maxValueLength);
}

// Returns how many bytes were accepted: size when all pass, else the index of the refused byte. If
// the sixth of 10 is refused the result is 5, and later calls return 0.
int CXmlGuard::checkBytes(const char *data, int size)
{
    if (!m_bytesError.isEmpty())
        return 0;
    for (int i = 0; i < size; ++i) {
        if (!checkByte(uchar(data[i])))
            return i;
    }
    return size;
}

bool CXmlGuard::refuseBytes(const QString &text)
{
    m_bytesError = text;
    return false;
}

void CXmlGuard::endMarkup()
{
    m_bytes = Bytes::Text;
    m_length = 0;
}

// The byte check follows the markup as a parser sees it, no further than needed to find where each text
// run and each piece of markup ends: quotes in tags and declarations, the ends of comments, CDATA and
// processing instructions, the brackets of a document type's declarations.
bool CXmlGuard::checkByte(uchar c)
{
    // Code units: a byte that starts a character counts one, the first byte of a four-byte one two.
    if ((c & 0xC0) != 0x80)
        m_length += c >= 0xF0 ? 2 : 1;
    // One count covers a whole text run or a whole piece of markup, such as a tag with all its
    // attributes. A two-byte character adds 1 and a four-byte one 2; their later bytes add
    // nothing.
    if (m_length > maxValueLength)
        return refuseBytes(tooLongText());
    switch (m_bytes) {
    case Bytes::Text:
        if (c == '<') {
            m_bytes = Bytes::Open;
            m_length = 1;
        }
        return true;
    case Bytes::Open:
        m_repeats = 0;
        m_attributes = 0;
        if (c == '/')
            m_bytes = Bytes::EndTag;
        else if (c == '!')
            m_bytes = Bytes::Bang;
        else if (c == '?')
            m_bytes = Bytes::Instruction;
        else
            m_bytes = Bytes::StartTag;
        // The other kinds have used up this byte; the first byte of a start tag still has to be
        // looked at.
        return m_bytes != Bytes::StartTag || startTagByte(c);
    case Bytes::StartTag:
        return startTagByte(c);
    case Bytes::StartTagQuoted:
        // Only the quote that opened the value closes it; until then ">" and "=" are plain text.
        if (c == uchar(m_quote))
            m_bytes = Bytes::StartTag;
        return true;
    case Bytes::EndTag:
        if (c == '>')
            endMarkup();
        return true;
    case Bytes::Bang:
        if (c == '-') {
            m_bytes = Bytes::BangDash;
            return true;
        }
        if (c == '[') {
            m_bytes = Bytes::CData;
            return true;
        }
        // The byte after "<!" already belongs to the declaration, so it goes through the same
        // tracking as the rest.
        m_bytes = Bytes::Declaration;
        m_brackets = 0;
        return declarationByte(c);
    case Bytes::BangDash:
        if (c == '-') {
            // The two opening dashes are not counted, so "<!-->" does not end the comment it
            // opens.
            m_bytes = Bytes::Comment;
            return true;
        }
        m_bytes = Bytes::Declaration;
        m_brackets = 0;
        return declarationByte(c);
    case Bytes::Comment:
    case Bytes::CData:
    case Bytes::DeclarationComment: {
        // "-->", "]]>": two of the character, then the end.
        const uchar closing = m_bytes == Bytes::CData ? ']' : '-';
        // More than two will do as well: "]]]>" counts three and closes the CDATA section.
        if (c == '>' && m_repeats >= 2) {
            if (m_bytes == Bytes::DeclarationComment)
                m_bytes = Bytes::Declaration;
            else
                endMarkup();
            m_repeats = 0;
            return true;
        }
        m_repeats = c == closing ? m_repeats + 1 : 0;
        return true;
    }
    case Bytes::Instruction:
    case Bytes::DeclarationInstruction:
        if (c == '>' && m_repeats > 0) {
            if (m_bytes == Bytes::DeclarationInstruction)
                m_bytes = Bytes::Declaration;
            else
                endMarkup();
            m_repeats = 0;
            return true;
        }
        m_repeats = c == '?' ? 1 : 0;
        return true;
    case Bytes::Declaration:
        return declarationByte(c);
    case Bytes::DeclarationQuoted:
        if (c == uchar(m_quote))
            m_bytes = Bytes::Declaration;
        return true;
    }
    return true;
}

bool CXmlGuard::startTagByte(uchar c)
{
    if (c == '"' || c == '\'') {
        m_quote = char(c);
        m_bytes = Bytes::StartTagQuoted;
    } else if (c == '=') {
        // In a tag that reads, each attribute has one "=" outside quotes.
        if (++m_attributes > maxAttributes)
            return refuseBytes(tooManyAttributesText());
    } else if (c == '>') {
        endMarkup();
    }
    return true;
}

// Quotes, comments and instructions are followed because a bracket or ">" inside them must not
// count. In "<!DOCTYPE a [<!ELEMENT b (c)>]>" the "[" raises m_brackets to 1, so the ">" after
// "(c)" is passed over; "]" brings it back to 0 and the last ">" ends the markup.
bool CXmlGuard::declarationByte(uchar c)
{
    // m_repeats: how much of "<!--" or "<?" was seen (1: "<", 2: "<!", 3: "<!-").
    if (c == '"' || c == '\'') {
        m_quote = char(c);
        m_bytes = Bytes::DeclarationQuoted;
        m_repeats = 0;
        return true;
    }
    if (m_repeats == 1 && c == '?') {
        m_bytes = Bytes::DeclarationInstruction;
        m_repeats = 0;
        return true;
    }
    if ((m_repeats == 1 && c == '!') || (m_repeats == 2 && c == '-')) {
        ++m_repeats;
        return true;
    }
    if (m_repeats == 3 && c == '-') {
        m_bytes = Bytes::DeclarationComment;
        m_repeats = 0;
        return true;
    }
    // A match that breaks off starts afresh, and this byte may itself be the next "<".
    m_repeats = c == '<' ? 1 : 0;
    if (c == '[')
        ++m_brackets;
    else if (c == ']')
        --m_brackets;
    else if (c == '>' && m_brackets <= 0)
        endMarkup();
    return true;
}

// Reads to the end, so the reader is used up afterwards. False also covers syntax errors and a
// document cut short.
bool CXmlGuard::scan(QXmlStreamReader *xml, int maxDepth)
{
    CXmlGuard guard(maxDepth);
    while (!xml->atEnd()) {
        xml->readNext();
        if (!guard.check(xml))
            break;
    }
    return !xml->hasError();
}

// On true the root's start tag has been checked and is the current token, so reading can go on
// from there. False means an error or no root element.
bool CXmlGuard::readProlog(QXmlStreamReader *xml)
{
    CXmlGuard guard;
    while (!xml->atEnd()) {
        xml->readNext();
        if (!guard.check(xml))
            return false;
        if (xml->isStartElement())
            return true;
    }
    return false;
}
