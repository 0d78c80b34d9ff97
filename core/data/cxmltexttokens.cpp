/*
 * Splits XML text into tokens with a small scanner that knows a common subset of XML and gives up
 * on the rest. readNext() clears the last token's state and calls scan(), whose helpers move m_pos
 * forward and set the ranges, the attributes and the stack of open elements. A false or Invalid
 * from them is no verdict on the document: handOver() then makes the fallback, moves it past the
 * m_given tokens already returned, and from then on it answers all calls.
 */
#include "cxmltexttokens.h"

#include <algorithm>

namespace {
// Deeper documents are read by the fallback.
constexpr int maxDepth = 256;

// The colon is missing because scanName() handles it itself. Letters beyond ASCII make scanName()
// give up.
bool isNameStart(ushort c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(ushort c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isSpaceChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r');
}

bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isSpaceChar);
}

// Judges the code point of a character reference, also beyond 0xFFFF; charWidth() does the same
// for the UTF-16 units of the text. Zero, the other control characters below 0x20, surrogates,
// 0xFFFE and 0xFFFF are refused.
bool isValidCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The tokens as QXmlStreamReader reads them.
class StreamTokens : public CXmlTokens
{
public:
    explicit StreamTokens(const QString &text)
        : m_reader(text)
    {
        // Names stay as written (prefix and all), as in a document read without namespaces.
        m_reader.setNamespaceProcessing(false);
    }
    bool atEnd() const override { return m_reader.atEnd(); }
    QXmlStreamReader::TokenType readNext() override { return m_reader.readNext(); }
    QStringRef qualifiedName() const override
    {
        // QXmlStreamReader gives the name of an entity reference through name(), while its
        // qualifiedName() covers start and end tags. The row reader asks for qualifiedName() in
        // both cases.
        return m_reader.tokenType() == QXmlStreamReader::EntityReference ? m_reader.name()
                                                                         : m_reader.qualifiedName();
    }
    QXmlStreamAttributes attributes() const override { return m_reader.attributes(); }
    QStringRef text() const override
    {
        // The data of a processing instruction is offered as text, so that the row reader can take
        // it as the node's value like any other.
        return m_reader.tokenType() == QXmlStreamReader::ProcessingInstruction
            ? m_reader.processingInstructionData()
            : m_reader.text();
    }
    QStringRef processingInstructionTarget() const override { return m_reader.processingInstructionTarget(); }
    bool isCDATA() const override { return m_reader.isCDATA(); }
    bool isWhitespace() const override { return m_reader.isWhitespace(); }
    bool hasError() const override { return m_reader.hasError(); }
    QString errorString() const override { return m_reader.errorString(); }
    qint64 lineNumber() const override { return m_reader.lineNumber(); }
    qint64 columnNumber() const override { return m_reader.columnNumber(); }
    qint64 characterOffset() const override { return m_reader.characterOffset(); }

private:
    QXmlStreamReader m_reader;
};
// One token as the row reader sees it.
QString describe(const CXmlTokens &tokens, QXmlStreamReader::TokenType type)
{
    // Line, column and offset are not part of the description, so comparing two descriptions says
    // nothing about them.
    QString text = QString::number(type) + QLatin1Char(' ') + tokens.qualifiedName() + QLatin1String(" [")
        + tokens.text() + QLatin1Char(']');
    if (type == QXmlStreamReader::ProcessingInstruction)
        text += QLatin1String(" target ") + tokens.processingInstructionTarget();
    if (type == QXmlStreamReader::Characters) {
        text += QLatin1String(tokens.isCDATA() ? " cdata" : "");
        text += QLatin1String(tokens.isWhitespace() ? " space" : "");
    }
    const QXmlStreamAttributes attributes = tokens.attributes();
    for (const QXmlStreamAttribute &attribute : attributes)
        text += QLatin1String(" @") + attribute.qualifiedName() + QLatin1String("=[") + attribute.value()
            + QLatin1Char(']');
    if (tokens.hasError())
        text += QLatin1String(" error ") + tokens.errorString();
    return text;
}
} // namespace

// The default fallback is QXmlStreamReader's tokens. It keeps a reference to text and may be made
// at any later readNext(), so text must stay alive and unchanged until then.
CXmlTextTokens::CXmlTextTokens(const QString &text, Fallback fallback)
    : m_text(text)
    , m_data(text.constData())
    , m_size(text.size())
    , m_makeFallback(fallback ? std::move(fallback) : Fallback([&text] { return streamTokens(text); }))
{
}

CXmlTextTokens::~CXmlTextTokens() = default;

std::unique_ptr<CXmlTokens> CXmlTextTokens::streamTokens(const QString &text)
{
    return std::make_unique<StreamTokens>(text);
}

// Runs the scanner and QXmlStreamReader side by side and describes the first token in which they
// differ; empty when they agree to the end. A side that has ended counts as "(end)", so one that
// stops early shows as a difference too.
QString CXmlTextTokens::differenceFromStream(const QString &text)
{
    CXmlTextTokens scanned(text);
    StreamTokens stream(text);
    for (int index = 0; !scanned.atEnd() || !stream.atEnd(); ++index) {
        const QString end = QStringLiteral("(end)");
        const QString mine = scanned.atEnd() ? end : describe(scanned, scanned.readNext());
        const QString theirs = stream.atEnd() ? end : describe(stream, stream.readNext());
        if (mine != theirs)
            return QStringLiteral("token %1: %2 instead of %3").arg(index).arg(mine, theirs);
    }
    return QString();
}

// The fallback is made without a position, so it starts at the beginning of the text and has to
// read past what was already returned. With m_given = 3 its next token is the fourth. This holds
// only while both sides cut the text into the same tokens, which is what differenceFromStream()
// compares.
void CXmlTextTokens::handOver()
{
    m_fallback = m_makeFallback();
    // The tokens given so far are the fallback's first ones; an error among them stops the skipping, so
    // it is the next thing the fallback reports.
    for (qint64 i = 0; i < m_given && !m_fallback->atEnd() && !m_fallback->hasError(); ++i)
        m_fallback->readNext();
}

bool CXmlTextTokens::atEnd() const
{
    // Done is set together with the EndDocument token. A document that breaks off does not get
    // there: scan() gives up, and the fallback decides how it ends.
    return m_fallback ? m_fallback->atEnd() : m_phase == Phase::Done;
}

QXmlStreamReader::TokenType CXmlTextTokens::readNext()
{
    if (!m_fallback) {
        // The state of the last token is cleared first, since the scan functions set only what
        // their own token has. A stale m_buffered would make text() answer old characters.
        m_buffered = false;
        m_whitespace = false;
        m_name = Range();
        m_textRange = Range();
        if (!m_attributes.isEmpty())
            m_attributes = QXmlStreamAttributes();
        m_type = scan();
        if (m_type != QXmlStreamReader::Invalid) {
            ++m_given;
            return m_type;
        }
        // The failed scan may have left m_pos, m_open and the attributes half changed. Nothing
        // reads them any more once m_fallback is set.
        handOver();
        // An error met while skipping is reported as this token. Reading on would go past it.
        if (m_fallback->hasError())
            return QXmlStreamReader::Invalid;
    }
    return m_fallback->readNext();
}

// The phases run from Start through Prolog, Content and Epilog to Done. scanStartTag() enters
// Content, and the end of the outermost element, by an end tag or by "/>", enters Epilog. Invalid
// means that the fallback has to take over.
QXmlStreamReader::TokenType CXmlTextTokens::scan()
{
    switch (m_phase) {
    case Phase::Start:
        m_phase = Phase::Prolog;
        // A longer name such as "<?xml-stylesheet" passes this test too, but fails in
        // scanDeclaration() because no white space follows.
        if (startsWith(0, QLatin1String("<?xml")))
            return scanDeclaration() ? QXmlStreamReader::StartDocument : QXmlStreamReader::Invalid;
        // A document without a declaration starts at its first markup.
        skipSpace();
        // Only looked at, not consumed: the next call reads this markup in the Prolog phase. A
        // document type or a processing instruction at this place leads to the fallback.
        if (m_pos + 1 < m_size && m_data[m_pos] == QLatin1Char('<')
            && (isNameStart(m_data[m_pos + 1].unicode()) || startsWith(m_pos, QLatin1String("<!--"))))
            return QXmlStreamReader::StartDocument;
        return QXmlStreamReader::Invalid;
    case Phase::Prolog:
    case Phase::Epilog:
        skipSpace();
        if (m_pos >= m_size) {
            if (m_phase != Phase::Epilog)
                return QXmlStreamReader::Invalid;
            m_phase = Phase::Done;
            return QXmlStreamReader::EndDocument;
        }
        if (startsWith(m_pos, QLatin1String("<!--")))
            return scanComment() ? QXmlStreamReader::Comment : QXmlStreamReader::Invalid;
        // Behind the root element only white space and comments are taken. A second element or
        // stray text goes to the fallback.
        if (m_phase == Phase::Epilog || m_data[m_pos] != QLatin1Char('<'))
            return QXmlStreamReader::Invalid;
        return scanStartTag() ? QXmlStreamReader::StartElement : QXmlStreamReader::Invalid;
    case Phase::Content:
        // "<a/>" gives two tokens: scanStartTag() returned the start, and this returns the end
        // without moving m_pos. It must come before the check for the end of the text, because
        // "/>" may be the last characters of the document.
        if (m_closePending) {
            m_closePending = false;
            m_name = m_open.takeLast();
            if (m_open.isEmpty())
                m_phase = Phase::Epilog;
            return QXmlStreamReader::EndElement;
        }
        if (m_pos >= m_size)
            return QXmlStreamReader::Invalid;
        if (m_data[m_pos] != QLatin1Char('<'))
            return scanText() ? QXmlStreamReader::Characters : QXmlStreamReader::Invalid;
        return scanMarkup();
    case Phase::Done:
        break;
    }
    return QXmlStreamReader::Invalid;
}

bool CXmlTextTokens::scanDeclaration()
{
    // <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"]?>, each part after white space.
    const QLatin1String parts[] = {QLatin1String("version"), QLatin1String("encoding"),
                                   QLatin1String("standalone")};
    // Behind the five characters of "<?xml".
    m_pos = 5;
    int next = 0;
    for (;;) {
        const bool spaced = skipSpace();
        if (startsWith(m_pos, QLatin1String("?>"))) {
            m_pos += 2;
            // next is above 0 once the version has been read, so a declaration without one is not
            // taken.
            return next > 0;
        }
        // next is the first part still allowed, which keeps the order and rules out repeats. After
        // the version next is 1; a standalone then gives part 2 and next 3, and an encoding behind
        // it finds no part and fails.
        int part = next;
        while (part < 3 && !startsWith(m_pos, parts[part]))
            ++part;
        if (!spaced || part >= 3 || (next == 0 && part != 0))
            return false;
        next = part + 1;
        m_pos += parts[part].size();
        skipSpace();
        if (m_pos >= m_size || m_data[m_pos] != QLatin1Char('='))
            return false;
        ++m_pos;
        skipSpace();
        if (m_pos >= m_size || (m_data[m_pos] != QLatin1Char('"') && m_data[m_pos] != QLatin1Char('\'')))
            return false;
        const QChar quote = m_data[m_pos];
        const int start = ++m_pos;
        // The accepted values consist of name characters, so any other character ends the loop
        // ahead of the quote and the test below fails.
        while (m_pos < m_size && m_data[m_pos] != quote && isNameChar(m_data[m_pos].unicode()))
            ++m_pos;
        if (m_pos >= m_size || m_data[m_pos] != quote)
            return false;
        const QStringRef value(&m_text, start, m_pos - start);
        ++m_pos;
        if (part == 0 && value != QLatin1String("1.0"))
            return false;
        if (part == 1 && value.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0)
            return false;
        if (part == 2 && value != QLatin1String("yes") && value != QLatin1String("no"))
            return false;
    }
}

// CDATA sections and processing instructions have no branch here: scanStartTag() finds no name
// behind "<!" or "<?" and the fallback takes over. That is why isCDATA() and
// processingInstructionTarget() have nothing to give before a handover.
QXmlStreamReader::TokenType CXmlTextTokens::scanMarkup()
{
    if (m_pos + 1 >= m_size)
        return QXmlStreamReader::Invalid;
    const QChar second = m_data[m_pos + 1];
    if (second == QLatin1Char('/'))
        return scanEndTag() ? QXmlStreamReader::EndElement : QXmlStreamReader::Invalid;
    if (startsWith(m_pos, QLatin1String("<!--")))
        return scanComment() ? QXmlStreamReader::Comment : QXmlStreamReader::Invalid;
    return scanStartTag() ? QXmlStreamReader::StartElement : QXmlStreamReader::Invalid;
}

bool CXmlTextTokens::scanComment()
{
    int at = m_pos + 4;
    const int start = at;
    while (at < m_size) {
        if (m_data[at] == QLatin1Char('-') && at + 1 < m_size && m_data[at + 1] == QLatin1Char('-')) {
            // "--" only closes a comment.
            if (at + 2 >= m_size || m_data[at + 2] != QLatin1Char('>'))
                return false;
            // The range leaves out the delimiters: for "<!--ab-->" at position 0, start is 4, the
            // length is 2 and m_pos becomes 9.
            m_textRange = {start, at - start};
            m_pos = at + 3;
            return true;
        }
        // A carriage return has to be read as a line feed, which a plain range of the source
        // cannot show, so it is refused here like an invalid character.
        const int width = m_data[at] == QLatin1Char('\r') ? 0 : charWidth(at);
        if (width == 0)
            return false;
        at += width;
    }
    return false;
}

bool CXmlTextTokens::scanStartTag()
{
    if (m_open.size() >= maxDepth)
        return false;
    ++m_pos;
    const Range name = scanName();
    if (name.length == 0)
        return false;
    for (;;) {
        // Noted before the space is skipped and tested only after ">" and "/>", since these may
        // follow directly while an attribute needs white space before it.
        const bool spaced = isSpace(m_pos);
        skipSpace();
        if (m_pos >= m_size)
            return false;
        const QChar c = m_data[m_pos];
        if (c == QLatin1Char('>')) {
            ++m_pos;
            break;
        }
        if (c == QLatin1Char('/')) {
            if (m_pos + 1 >= m_size || m_data[m_pos + 1] != QLatin1Char('>'))
                return false;
            m_pos += 2;
            // The element still goes onto m_open below; the next scan() takes it off again and
            // returns its end.
            m_closePending = true;
            break;
        }
        if (!spaced)
            return false;
        // Without namespace processing, a namespace declaration is an attribute like any other. A
        // repeated attribute is left to the fallback.
        const Range attribute = scanName();
        const QStringRef attributeName(&m_text, attribute.start, attribute.length);
        if (attribute.length == 0)
            return false;
        for (const QXmlStreamAttribute &known : qAsConst(m_attributes)) {
            if (known.qualifiedName() == attributeName)
                return false;
        }
        skipSpace();
        if (m_pos >= m_size || m_data[m_pos] != QLatin1Char('='))
            return false;
        ++m_pos;
        skipSpace();
        QString value;
        if (!scanAttributeValue(&value))
            return false;
        m_attributes.append(attributeName.toString(), value);
    }
    m_name = name;
    // The stack holds ranges of the source and no copies. scanEndTag() compares the characters at
    // both places.
    m_open.append(name);
    m_phase = Phase::Content;
    return true;
}

bool CXmlTextTokens::scanEndTag()
{
    m_pos += 2;
    const Range name = scanName();
    if (name.length == 0 || m_open.isEmpty())
        return false;
    const Range open = m_open.last();
    // An end tag that does not fit is left to the fallback, so the caller gets that reader's error
    // text and position.
    if (QStringRef(&m_text, name.start, name.length) != QStringRef(&m_text, open.start, open.length))
        return false;
    skipSpace();
    if (m_pos >= m_size || m_data[m_pos] != QLatin1Char('>'))
        return false;
    ++m_pos;
    m_name = name;
    m_open.removeLast();
    if (m_open.isEmpty())
        m_phase = Phase::Epilog;
    return true;
}

// The text stays a range of the source as long as it reads the same there. The first reference or
// carriage return copies what was read so far into m_buffer, and the rest is appended behind it:
// "a&lt;b" collects "a", "<" and "b", while plain "ab" is not copied.
bool CXmlTextTokens::scanText()
{
    const int start = m_pos;
    bool space = true;
    bool references = false;
    auto buffer = [&] {
        // Only the first call copies; a second one would throw away what has been replaced since.
        if (!m_buffered) {
            m_buffer.resize(0); // keeps the capacity
            m_buffer.append(m_data + start, m_pos - start);
            m_buffered = true;
        }
    };
    while (m_pos < m_size) {
        const QChar c = m_data[m_pos];
        const ushort code = c.unicode();
        // Most characters are plain: neither markup, a reference, a line end nor white space.
        if (code > 0x20 && code < 0xD800 && code != '<' && code != '&' && code != ']') {
            space = false;
            if (m_buffered)
                m_buffer.append(c);
            ++m_pos;
            continue;
        }
        if (c == QLatin1Char('<'))
            break;
        if (c == QLatin1Char('&')) {
            buffer();
            if (!scanReference(&m_buffer))
                return false;
            references = true;
            space = false;
            continue;
        }
        if (c == QLatin1Char('\r')) {
            // A line end is one line feed, whichever way it is written.
            buffer();
            m_buffer.append(QLatin1Char('\n'));
            ++m_pos;
            if (m_pos < m_size && m_data[m_pos] == QLatin1Char('\n'))
                ++m_pos;
            continue;
        }
        // XML does not allow "]]>" in text. A "]" on its own goes on as an ordinary character.
        if (c == QLatin1Char(']') && startsWith(m_pos, QLatin1String("]]>")))
            return false;
        const int width = charWidth(m_pos);
        if (width == 0)
            return false;
        // What gets here is white space, "]" or a character that needs a closer look. Only a
        // space, a tab and a line feed leave the text counted as white space; a carriage return
        // was handled above with the same effect.
        if (space && c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            space = false;
        if (m_buffered)
            m_buffer.append(m_data + m_pos, width);
        m_pos += width;
    }
    // Text at the end of the document is an error; white space made of references is left to the
    // fallback to judge.
    if (m_pos >= m_size || (references && isBlank(m_buffer)))
        return false;
    m_whitespace = space;
    m_textRange = {start, m_pos - start};
    return true;
}

// An empty Range stands for failure, and m_pos may have moved by then. "a:b" is taken whole;
// "a:b:c" stops at the second colon and fails.
inline CXmlTextTokens::Range CXmlTextTokens::scanName()
{
    // ASCII names with at most one colon inside; anything else is left to the fallback.
    const int start = m_pos;
    if (m_pos >= m_size || !isNameStart(m_data[m_pos].unicode()))
        return Range();
    while (m_pos < m_size && isNameChar(m_data[m_pos].unicode()))
        ++m_pos;
    if (m_pos < m_size && m_data[m_pos] == QLatin1Char(':')) {
        ++m_pos;
        if (m_pos >= m_size || !isNameStart(m_data[m_pos].unicode()))
            return Range();
        while (m_pos < m_size && isNameChar(m_data[m_pos].unicode()))
            ++m_pos;
    }
    if (m_pos < m_size && (m_data[m_pos] == QLatin1Char(':') || m_data[m_pos].unicode() >= 0x80))
        return Range();
    return {start, m_pos - start};
}

// Appends the one character a reference stands for and moves m_pos behind the semicolon; on
// failure both stay as they were. A name other than the five predefined ones is left to the
// fallback.
bool CXmlTextTokens::scanReference(QString *out)
{
    static const struct
    {
        QLatin1String name;
        char character;
    } predefined[] = {{QLatin1String("&lt;"), '<'},
                      {QLatin1String("&gt;"), '>'},
                      {QLatin1String("&amp;"), '&'},
                      {QLatin1String("&apos;"), '\''},
                      {QLatin1String("&quot;"), '"'}};
    for (const auto &entity : predefined) {
        if (startsWith(m_pos, entity.name)) {
            out->append(QLatin1Char(entity.character));
            m_pos += entity.name.size();
            return true;
        }
    }
    if (!startsWith(m_pos, QLatin1String("&#")))
        return false;
    int at = m_pos + 2;
    const bool hex = at < m_size && m_data[at] == QLatin1Char('x');
    if (hex)
        ++at;
    const int digits = at;
    uint code = 0;
    // Seven digits are enough for the largest code point, 1114111 or 10FFFF in hex, and cannot
    // overflow 32 bits. An eighth digit stands where the semicolon is expected and fails, leading
    // zeros included.
    while (at < m_size && at - digits < 7) {
        const ushort c = m_data[at].unicode();
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        // "&#x41;" gives 4 * 16 + 1 = 65, the letter "A".
        code = code * (hex ? 16 : 10) + uint(digit);
        ++at;
    }
    if (at == digits || at >= m_size || m_data[at] != QLatin1Char(';') || !isValidCharacter(code))
        return false;
    // Beyond 0xFFFF a character takes two UTF-16 units: 0x1F600 becomes 0xD83D and 0xDE00.
    if (QChar::requiresSurrogates(code)) {
        out->append(QChar(QChar::highSurrogate(code)));
        out->append(QChar(QChar::lowSurrogate(code)));
    } else {
        out->append(QChar(code));
    }
    m_pos = at + 1;
    return true;
}

bool CXmlTextTokens::scanAttributeValue(QString *value)
{
    if (m_pos >= m_size || (m_data[m_pos] != QLatin1Char('"') && m_data[m_pos] != QLatin1Char('\'')))
        return false;
    const QChar quote = m_data[m_pos];
    // start marks the piece not copied yet. For "a&amp;b" the loop copies "a", scanReference()
    // adds "&", and the "b" is copied behind the loop.
    int start = ++m_pos;
    while (m_pos < m_size && m_data[m_pos] != quote) {
        const QChar c = m_data[m_pos];
        if (c == QLatin1Char('&')) {
            value->append(m_data + start, m_pos - start);
            if (!scanReference(value))
                return false;
            start = m_pos;
            continue;
        }
        // Tabs and line ends in a value become spaces: left to the fallback, as is a '<'.
        const int width = c == QLatin1Char('<') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
                || c == QLatin1Char('\r')
            ? 0
            : charWidth(m_pos);
        if (width == 0)
            return false;
        m_pos += width;
    }
    // The text ended before the closing quote.
    if (m_pos >= m_size)
        return false;
    value->append(m_data + start, m_pos - start);
    ++m_pos;
    return true;
}

// The number of UTF-16 units of the character at this place: 1, 2 for a surrogate pair, 0 for one
// the scanner does not take. A carriage return gives 0 as well, so scanText() deals with it before
// asking. The position must lie inside the text.
inline int CXmlTextTokens::charWidth(int at) const
{
    const ushort c = m_data[at].unicode();
    if ((c >= 0x20 && c < 0xD800) || c == '\t' || c == '\n' || (c >= 0xE000 && c <= 0xFFFD))
        return 1;
    if (QChar::isHighSurrogate(c) && at + 1 < m_size && m_data[at + 1].isLowSurrogate())
        return 2;
    return 0;
}

// The answer tells whether there was any white space; scanDeclaration() needs it to see that two
// parts are separated.
inline bool CXmlTextTokens::skipSpace()
{
    const int start = m_pos;
    while (isSpace(m_pos))
        ++m_pos;
    return m_pos > start;
}

inline bool CXmlTextTokens::isSpace(int at) const
{
    // Answers false behind the last character, which is what stops skipSpace() at the end of the
    // text.
    if (at >= m_size)
        return false;
    return isSpaceChar(m_data[at]);
}

inline bool CXmlTextTokens::startsWith(int at, QLatin1String what) const
{
    // The length is tested first, so that no reference reaching beyond the end of the text is
    // made.
    return at + what.size() <= m_size && QStringRef(&m_text, at, what.size()) == what;
}

QStringRef CXmlTextTokens::qualifiedName() const
{
    if (m_fallback)
        return m_fallback->qualifiedName();
    return m_type == QXmlStreamReader::StartElement || m_type == QXmlStreamReader::EndElement
        ? QStringRef(&m_text, m_name.start, m_name.length)
        : QStringRef();
}

QXmlStreamAttributes CXmlTextTokens::attributes() const
{
    return m_fallback ? m_fallback->attributes() : m_attributes;
}

QStringRef CXmlTextTokens::text() const
{
    if (m_fallback)
        return m_fallback->text();
    if (m_type != QXmlStreamReader::Characters && m_type != QXmlStreamReader::Comment)
        return QStringRef();
    // The next scanText() may overwrite m_buffer, so the text has to be used or copied before the
    // next token is read.
    return m_buffered ? QStringRef(&m_buffer) : QStringRef(&m_text, m_textRange.start, m_textRange.length);
}

QStringRef CXmlTextTokens::processingInstructionTarget() const
{
    return m_fallback ? m_fallback->processingInstructionTarget() : QStringRef();
}

bool CXmlTextTokens::isCDATA() const
{
    return m_fallback && m_fallback->isCDATA();
}

bool CXmlTextTokens::isWhitespace() const
{
    return m_fallback ? m_fallback->isWhitespace() : m_whitespace;
}

bool CXmlTextTokens::hasError() const
{
    return m_fallback && m_fallback->hasError();
}

QString CXmlTextTokens::errorString() const
{
    return m_fallback ? m_fallback->errorString() : QString();
}

qint64 CXmlTextTokens::lineNumber() const
{
    if (m_fallback)
        return m_fallback->lineNumber();
    // Counted from the beginning of the text on each call, so the cost grows with the position.
    // The row reader asks for it just once, when it records an error.
    return 1 + QStringRef(&m_text, 0, m_pos).count(QLatin1Char('\n'));
}

qint64 CXmlTextTokens::columnNumber() const
{
    if (m_fallback)
        return m_fallback->columnNumber();
    // Counts from 0. In "ab\ncd" with m_pos 4 the line feed is at 2, which gives 4 - 1 - 2 = 1. On
    // the first line lastIndexOf() answers -1 and the column is m_pos itself.
    return m_pos - 1 - QStringRef(&m_text, 0, m_pos).lastIndexOf(QLatin1Char('\n'));
}

qint64 CXmlTextTokens::characterOffset() const
{
    return m_fallback ? m_fallback->characterOffset() : m_pos;
}
