/*
 * Scans a plain subset of XML straight from UTF-16 text and leaves the rest to a fallback.
 * readNext() calls scanToken(), which runs scan() for the current phase; a construct that is not
 * taken comes back as Invalid, and handOver() then builds the fallback and skips the m_given
 * tokens already delivered. From there on the accessors forward to it. With a device, has() notes
 * in m_short that a look went past the window, and scanToken() restores its state, reads more and
 * scans the token again. Names and texts may point into the window, so they hold only until the
 * next readNext().
 */
#include "cxmltexttokens.h"

#include "cxmlstreamtokens.h"
#include "utilities/cxmlguard.h"

#include <QIODevice>
#include <QTextCodec>
#include <QTextDecoder>

#include <algorithm>
#include <cstring>

namespace {
// Deeper documents are read by the fallback.
constexpr int maxDepth = 256;
// Bytes read from a device at a time, at least.
constexpr int pieceSize = 64 * 1024;
// Longest token taken from a device: a little below the guard's bound on the same text, so that whatever
// the fallback's guard refuses was handed over first.
constexpr int maxTokenLength = CXmlGuard::maxValueLength - 64;

// The ASCII characters of the names the scanner takes: 1 may start a name, 2 only continue it.
struct NameClasses
{
    // Characters not set below stay 0 and are in no class. The colon is one of them, since
    // scanName() handles it itself.
    uchar of[128];
    constexpr NameClasses()
        : of()
    {
        for (int c = 'a'; c <= 'z'; ++c)
            of[c] = of[c - 'a' + 'A'] = 1;
        of[int('_')] = 1;
        for (int c = '0'; c <= '9'; ++c)
            of[c] = 2;
        of[int('-')] = of[int('.')] = 2;
    }
};
constexpr NameClasses nameClasses;

// Codes from 128 up are refused before the table is indexed; names that contain them go to the
// fallback.
bool isNameStart(ushort c)
{
    return c < 128 && nameClasses.of[c] == 1;
}

bool isNameChar(ushort c)
{
    return c < 128 && nameClasses.of[c] != 0;
}

// How text takes each ASCII character: plain, white space that may stay white space, or one that needs a
// closer look (markup, a reference, a line end to replace, a control character, the start of "]]>").
enum TextClass : uchar { Special, Blank, Plain };
struct TextClasses
{
    uchar of[128];
    constexpr TextClasses()
        : of()
    {
        // Special is 0, so the carriage return and the other control characters keep it without
        // being set.
        for (int c = 0x21; c < 128; ++c)
            of[c] = Plain;
        of[int(' ')] = of[int('\t')] = of[int('\n')] = Blank;
        of[int('<')] = of[int('&')] = of[int(']')] = Special;
    }
};
constexpr TextClasses textClasses;

inline uchar textClass(ushort code)
{
    if (code < 128)
        return textClasses.of[code];
    // From 0xD800 on come surrogates and codes that may not be valid characters, which charWidth()
    // has to judge.
    return code < 0xD800 ? Plain : Special;
}

// Compares four UTF-16 units at once. The caller must have four units left. memcpy avoids an
// unaligned read, and as the four units are equal the byte order does not matter.
bool fourSpaces(const ushort *units)
{
    quint64 word;
    std::memcpy(&word, units, sizeof word);
    return word == 0x0020002000200020ULL;
}

// The line feeds of a text (a loop the compiler makes wide).
int lineFeeds(const QChar *text, int size)
{
    const ushort *units = reinterpret_cast<const ushort *>(text);
    int count = 0;
    for (int i = 0; i < size; ++i)
        count += units[i] == '\n';
    return count;
}

bool isSpaceChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r');
}

// True for an empty text as well.
bool isBlank(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isSpaceChar);
}

// The character range of XML 1.0: surrogates, 0xFFFE, 0xFFFF and most control characters are out.
bool isValidCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// One token as the row reader sees it.
QString describe(const CXmlTokens &tokens, QXmlStreamReader::TokenType type)
{
    // The brackets keep an empty text and white space at its ends visible when two descriptions
    // are compared.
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

// Keeps a pointer to text, and the default fallback a reference to it, so text must outlive this
// object and stay unchanged.
CXmlTextTokens::CXmlTextTokens(const QString &text, Fallback fallback)
    : m_text(&text)
    , m_data(text.constData())
    , m_size(text.size())
    , m_makeFallback(fallback ? std::move(fallback) : Fallback([&text] { return streamTokens(text); }))
{
}

// Starts with an empty window and m_complete false, so the first look at the text makes
// scanToken() read from the device. The fallback has no default here and must read the document
// from its start by itself.
CXmlTextTokens::CXmlTextTokens(std::unique_ptr<QIODevice> device, Fallback fallback, Prefixes prefixes)
    : m_text(&m_window)
    , m_data(nullptr)
    , m_size(0)
    , m_makeFallback(std::move(fallback))
    , m_device(std::move(device))
    // A byte order mark stays a character, which the scanner leaves to the fallback.
    , m_decoder(QTextCodec::codecForMib(106)->makeDecoder(QTextCodec::IgnoreHeader))
    , m_complete(false)
    , m_fromDevice(true)
    , m_prefixes(prefixes)
{
    m_data = m_window.constData();
}

CXmlTextTokens::~CXmlTextTokens() = default;

std::unique_ptr<CXmlTokens> CXmlTextTokens::streamTokens(const QString &text)
{
    return std::make_unique<CXmlStreamTokens>(text);
}

// An empty result means that the scanner and the stream reader give the same tokens for text.
QString CXmlTextTokens::differenceFromStream(const QString &text)
{
    CXmlTextTokens scanned(text);
    CXmlStreamTokens stream(text);
    return difference(&scanned, &stream);
}

QString CXmlTextTokens::difference(CXmlTokens *mine, CXmlTokens *theirs)
{
    // Runs until both sides have ended, so a side that stops early is compared as "(end)" with the
    // other's next token.
    for (int index = 0; !mine->atEnd() || !theirs->atEnd(); ++index) {
        const QString end = QStringLiteral("(end)");
        const QString one = mine->atEnd() ? end : describe(*mine, mine->readNext());
        const QString other = theirs->atEnd() ? end : describe(*theirs, theirs->readNext());
        if (one != other)
            return QStringLiteral("token %1: %2 instead of %3").arg(index).arg(one, other);
    }
    return QString();
}

void CXmlTextTokens::handOver()
{
    // The fallback starts at the beginning of the document. If three tokens were given, it skips
    // three, and its fourth is the one the scanner refused, which m_given does not count.
    m_fallback = m_makeFallback();
    // The tokens given so far are the fallback's first ones; an error among them stops the skipping, so
    // it is the next thing the fallback reports.
    for (qint64 i = 0; i < m_given && !m_fallback->atEnd() && !m_fallback->hasError(); ++i)
        m_fallback->readNext();
    // What was read of a device is the fallback's to read again.
    if (m_fromDevice) {
        // Nothing reads the window once m_fallback is set, so its memory and the device can go.
        m_window = QString();
        m_bytes = QByteArray();
        m_device.reset();
    }
}

bool CXmlTextTokens::atEnd() const
{
    return m_fallback ? m_fallback->atEnd() : m_phase == Phase::Done;
}

QXmlStreamReader::TokenType CXmlTextTokens::readNext()
{
    if (!m_fallback) {
        // Past the end, as QXmlStreamReader, without an error.
        if (m_phase == Phase::Done)
            return m_type = QXmlStreamReader::Invalid;
        // Invalid from here is not passed on; it is the signal to hand over, and the fallback
        // decides whether the document is wrong.
        m_type = scanToken();
        if (m_type != QXmlStreamReader::Invalid) {
            ++m_given;
            return m_type;
        }
        handOver();
        // A fallback that failed while skipping is not read further; hasError() and errorString()
        // already report its error.
        if (m_fallback->hasError())
            return QXmlStreamReader::Invalid;
    }
    return m_fallback->readNext();
}

QXmlStreamReader::TokenType CXmlTextTokens::scanToken()
{
    // What a scan may change is saved here for a second try: the position, the phase and the end
    // of the innermost open name, because one token opens or closes at most one element.
    int start = m_pos;
    const Phase phase = m_phase;
    const int open = m_openEnds.size();
    const int openEnd = open > 0 ? m_openEnds.last() : 0;
    for (;;) {
        m_buffered = false;
        m_whitespace = false;
        m_name = Range();
        m_textRange = Range();
        if (!m_attributes.isEmpty())
            m_attributes = QXmlStreamAttributes();
        m_short = false;
        const QXmlStreamReader::TokenType type = scan();
        // A result stands if no look went past the window, or if there is nothing more to read. A
        // device token longer than maxTokenLength goes to the fallback even when it was scanned
        // well.
        if (!m_short || m_complete)
            return m_fromDevice && m_pos - start > maxTokenLength ? QXmlStreamReader::Invalid : type;
        // The outcome depends on text not read yet: the token is scanned again with more.
        m_pos = start;
        m_phase = phase;
        m_closePending = false;
        // Undoes the one element the scan may have closed; the resize below drops one it may have
        // opened. The names need no repair, as openElement() cuts them to the last end.
        if (m_openEnds.size() < open)
            m_openEnds.append(openEnd);
        m_openEnds.resize(open);
        // A token still unfinished at this length goes to the fallback, which keeps the window
        // from growing without bound.
        if (m_size - start > maxTokenLength)
            return QXmlStreamReader::Invalid;
        // Drops what lies before the token, so the token then begins at 0.
        readMore(start);
        start = m_pos = 0;
    }
}

bool CXmlTextTokens::readMore(int keepFrom)
{
    // What lies before the current token is done with; the positions count it.
    if (keepFrom > 0) {
        // Lines and column must be taken before the text is removed, since lineNumber() and
        // columnNumber() build on these counts.
        const QStringRef dropped(&m_window, 0, keepFrom);
        const int lastLine = dropped.lastIndexOf(QLatin1Char('\n'));
        m_droppedLines += lineFeeds(dropped.constData(), keepFrom);
        // For a dropped "ab\ncd" the last line feed is at 2, which leaves column 5 - 1 - 2 = 2.
        // Without a line feed the column just grows by the dropped length.
        m_droppedColumn = lastLine < 0 ? m_droppedColumn + keepFrom : keepFrom - 1 - lastLine;
        m_dropped += keepFrom;
        m_window.remove(0, keepFrom);
    }
    // A long token reads more at once, so that scanning it again costs no more than reading it; a device
    // that gives less than asked is read until it gave that much.
    const int want = qMax(pieceSize, qMin(m_window.size(), maxTokenLength));
    // An empty window asks for 65536 bytes; a longer one asks for as many bytes as it has
    // characters, up to maxTokenLength.
    m_bytes.resize(want);
    int filled = 0;
    while (filled < want) {
        const qint64 got = m_device->read(m_bytes.data() + filled, want - filled);
        // A read error counts as the end of the text here.
        if (got <= 0) {
            m_complete = true;
            break;
        }
        filled += int(got);
    }
    // The decoder keeps its state between calls, so a UTF-8 sequence cut at the end of one piece
    // is completed by the next.
    if (filled > 0)
        m_window.append(m_decoder->toUnicode(m_bytes.constData(), filled));
    // Removing and appending can move the window's data, so the pointer and the size are taken
    // again.
    m_data = m_window.constData();
    m_size = m_window.size();
    return filled > 0;
}

void CXmlTextTokens::openElement(const Range &name)
{
    // m_openNames holds the open names back to back and m_openEnds where each one ends: a with the
    // child bc gives "abc" and 1, 3. Closed names are cut off here and not in closeElement(),
    // since qualifiedName() still reads the name of the element just closed.
    m_openNames.truncate(m_openEnds.isEmpty() ? 0 : m_openEnds.last());
    m_openNames.append(m_data + name.start, name.length);
    m_openEnds.append(m_openNames.size());
}

void CXmlTextTokens::closeElement()
{
    // Needs an open element. The name's range is kept in m_closed for the EndElement token.
    const int end = m_openEnds.takeLast();
    const int start = m_openEnds.isEmpty() ? 0 : m_openEnds.last();
    m_closed = {start, end - start};
}

QStringRef CXmlTextTokens::openName() const
{
    // Needs an open element; the name begins where its parent's ends, or at 0 for the root.
    const int end = m_openEnds.last();
    const int start = m_openEnds.size() > 1 ? m_openEnds.at(m_openEnds.size() - 2) : 0;
    return QStringRef(&m_openNames, start, end - start);
}

QXmlStreamReader::TokenType CXmlTextTokens::scan()
{
    switch (m_phase) {
    case Phase::Start:
        // Set before the scan; scanToken() puts the phase back if the text turns out too short.
        m_phase = Phase::Prolog;
        if (startsWith(0, QLatin1String("<?xml")))
            return scanDeclaration() ? QXmlStreamReader::StartDocument : QXmlStreamReader::Invalid;
        // A document without a declaration starts at its first markup.
        skipSpace();
        // The markup is only looked at, not consumed: the next call scans it in the prolog. A
        // document type or a processing instruction here goes to the fallback.
        if (has(m_pos + 1) && m_data[m_pos] == QLatin1Char('<')
            && (isNameStart(m_data[m_pos + 1].unicode()) || startsWith(m_pos, QLatin1String("<!--"))))
            return QXmlStreamReader::StartDocument;
        return QXmlStreamReader::Invalid;
    case Phase::Prolog:
    case Phase::Epilog:
        skipSpace();
        if (!has(m_pos)) {
            // Text that ends before a root element is no document, so the fallback gets to report
            // it.
            if (m_phase != Phase::Epilog)
                return QXmlStreamReader::Invalid;
            m_phase = Phase::Done;
            return QXmlStreamReader::EndDocument;
        }
        if (startsWith(m_pos, QLatin1String("<!--")))
            return scanComment() ? QXmlStreamReader::Comment : QXmlStreamReader::Invalid;
        // After the root only white space and comments are taken.
        if (m_phase == Phase::Epilog || m_data[m_pos] != QLatin1Char('<'))
            return QXmlStreamReader::Invalid;
        return scanStartTag() ? QXmlStreamReader::StartElement : QXmlStreamReader::Invalid;
    case Phase::Content:
        // An element written as <a/> gives two tokens. scanStartTag() returned the first, and this
        // is the second, for which no text is consumed.
        if (m_closePending) {
            m_closePending = false;
            closeElement();
            if (m_openEnds.isEmpty())
                m_phase = Phase::Epilog;
            return QXmlStreamReader::EndElement;
        }
        // The text ended with an element still open.
        if (!has(m_pos))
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
    m_pos = 5;
    int next = 0;
    for (;;) {
        const bool spaced = skipSpace();
        if (startsWith(m_pos, QLatin1String("?>"))) {
            m_pos += 2;
            // True only if the version was there, since next stays 0 until a part was read.
            return next > 0;
        }
        // The search starts at next, which keeps the parts in order and lets each occur once:
        // after the version next is 1, "standalone" is then part 2 and next becomes 3, after which
        // only "?>" is accepted.
        int part = next;
        while (part < 3 && !startsWith(m_pos, parts[part]))
            ++part;
        if (!spaced || part >= 3 || (next == 0 && part != 0))
            return false;
        next = part + 1;
        m_pos += parts[part].size();
        skipSpace();
        if (!has(m_pos) || m_data[m_pos] != QLatin1Char('='))
            return false;
        ++m_pos;
        skipSpace();
        if (!has(m_pos) || (m_data[m_pos] != QLatin1Char('"') && m_data[m_pos] != QLatin1Char('\'')))
            return false;
        const QChar quote = m_data[m_pos];
        const int start = ++m_pos;
        // Name characters include digits, '.' and '-', which is enough for 1.0 and UTF-8.
        while (has(m_pos) && m_data[m_pos] != quote && isNameChar(m_data[m_pos].unicode()))
            ++m_pos;
        if (!has(m_pos) || m_data[m_pos] != quote)
            return false;
        const QStringRef value(m_text, start, m_pos - start);
        ++m_pos;
        if (part == 0 && value != QLatin1String("1.0"))
            return false;
        if (part == 1 && value.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0)
            return false;
        if (part == 2 && value != QLatin1String("yes") && value != QLatin1String("no"))
            return false;
    }
}

QXmlStreamReader::TokenType CXmlTextTokens::scanMarkup()
{
    // A lone '<' at the end of the window sets m_short here, so a device's text is read on before
    // the kind of markup is decided.
    if (!has(m_pos + 1))
        return QXmlStreamReader::Invalid;
    const QChar second = m_data[m_pos + 1];
    if (second == QLatin1Char('/'))
        return scanEndTag() ? QXmlStreamReader::EndElement : QXmlStreamReader::Invalid;
    if (startsWith(m_pos, QLatin1String("<!--")))
        return scanComment() ? QXmlStreamReader::Comment : QXmlStreamReader::Invalid;
    // CDATA sections and processing instructions come here too and are refused, because '!' and
    // '?' do not start a name.
    return scanStartTag() ? QXmlStreamReader::StartElement : QXmlStreamReader::Invalid;
}

bool CXmlTextTokens::scanComment()
{
    int at = m_pos + 4;
    const int start = at;
    while (has(at)) {
        if (m_data[at] == QLatin1Char('-') && has(at + 1) && m_data[at + 1] == QLatin1Char('-')) {
            // "--" only closes a comment.
            if (!has(at + 2) || m_data[at + 2] != QLatin1Char('>'))
                return false;
            m_textRange = {start, at - start};
            m_pos = at + 3;
            return true;
        }
        // A carriage return would have to become a line feed, but a comment's text is a plain
        // range of the window, so the fallback takes it.
        const int width = m_data[at] == QLatin1Char('\r') ? 0 : charWidth(at);
        if (width == 0)
            return false;
        at += width;
    }
    return false;
}

bool CXmlTextTokens::scanStartTag()
{
    // The size of m_openEnds is the current depth, so at most 256 elements are open at once.
    if (m_openEnds.size() >= maxDepth)
        return false;
    ++m_pos;
    const Range name = scanName();
    if (name.length == 0)
        return false;
    for (;;) {
        const bool spaced = isSpace(m_pos);
        skipSpace();
        if (!has(m_pos))
            return false;
        const QChar c = m_data[m_pos];
        if (c == QLatin1Char('>')) {
            ++m_pos;
            break;
        }
        if (c == QLatin1Char('/')) {
            if (!has(m_pos + 1) || m_data[m_pos + 1] != QLatin1Char('>'))
                return false;
            m_pos += 2;
            // The end is given by the next scan() call, before any further text is looked at.
            m_closePending = true;
            break;
        }
        // Attributes need white space before them, so a="1"b="2" is refused at the b.
        if (!spaced)
            return false;
        // Without namespace processing, a namespace declaration is an attribute like any other. A
        // repeated attribute is left to the fallback, and so are the attributes beyond the bound of a
        // device's text.
        const Range attribute = scanName();
        const QStringRef attributeName = ref(attribute);
        if (attribute.length == 0)
            return false;
        if (m_fromDevice
            && (m_attributes.size() >= CXmlGuard::maxAttributes
                || (m_prefixes == Prefixes::HandedOver && attributeName == QLatin1String("xmlns"))))
            return false;
        // Compares each name with the ones before it; for a device's text maxAttributes bounds
        // this work.
        for (const QXmlStreamAttribute &known : qAsConst(m_attributes)) {
            if (known.qualifiedName() == attributeName)
                return false;
        }
        skipSpace();
        if (!has(m_pos) || m_data[m_pos] != QLatin1Char('='))
            return false;
        ++m_pos;
        skipSpace();
        QString value;
        if (!scanAttributeValue(&value))
            return false;
        m_attributes.append(attributeName.toString(), value);
    }
    // The element is opened only once its whole tag was taken, so a refused tag leaves the open
    // names as they were.
    m_name = name;
    openElement(name);
    m_phase = Phase::Content;
    return true;
}

bool CXmlTextTokens::scanEndTag()
{
    // The name must be the open element's: compared as it stands, then it must end there.
    m_pos += 2;
    if (m_openEnds.isEmpty())
        return false;
    const QStringRef open = openName();
    // Asks for one character beyond the name as well, since the next check reads it.
    if (!has(m_pos + open.size()) || QStringRef(m_text, m_pos, open.size()) != open)
        return false;
    // With a open, </ab> matches the first character; the b after it shows that the name is a
    // longer one.
    const ushort after = m_data[m_pos + open.size()].unicode();
    if (isNameChar(after) || after == ':' || after >= 0x80)
        return false;
    m_name = {m_pos, open.size()};
    m_pos += open.size();
    skipSpace();
    if (!has(m_pos) || m_data[m_pos] != QLatin1Char('>'))
        return false;
    ++m_pos;
    closeElement();
    if (m_openEnds.isEmpty())
        m_phase = Phase::Epilog;
    return true;
}

// Gives the text up to the next '<' as a range of the window where it can stay as written, and
// through m_buffer once a reference or a carriage return changes it.
bool CXmlTextTokens::scanText()
{
    const int start = m_pos;
    bool space = true;
    bool references = false;
    // Copies what was passed so far, at the first character to be replaced. For x&amp;y the buffer
    // gets x, then '&' from the reference, then y from the loop.
    auto buffer = [&] {
        if (!m_buffered) {
            m_buffer.resize(0); // keeps the capacity
            m_buffer.append(m_data + start, m_pos - start);
            m_buffered = true;
        }
    };
    while (has(m_pos)) {
        // Only while the text is still a range: once it is buffered, every character has to be
        // appended, which this fast run does not do.
        if (!m_buffered) {
            // Runs of plain characters and white space, until the first that needs a closer look.
            const ushort *units = reinterpret_cast<const ushort *>(m_data);
            int at = m_pos;
            while (at < m_size) {
                const ushort code = units[at];
                const uchar kind = textClass(code);
                if (kind == Special)
                    break;
                if (kind == Plain)
                    space = false;
                ++at;
                // Indentation comes in runs of spaces, four of which make a word.
                if (code == ' ') {
                    while (at + 4 <= m_size && fourSpaces(units + at))
                        at += 4;
                }
            }
            m_pos = at;
            // The fast run compares with m_size itself, so this call is what records in m_short
            // that the window ended.
            if (!has(m_pos))
                break;
        }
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
            // A character from a reference does not count as white space in the token, even if it
            // is a blank.
            space = false;
            continue;
        }
        if (c == QLatin1Char('\r')) {
            // A line end is one line feed, whichever way it is written.
            buffer();
            m_buffer.append(QLatin1Char('\n'));
            ++m_pos;
            // "\r\n" gives one line feed, as does a single '\r'. If the window ends between the
            // two, has() causes a new scan with more text.
            if (has(m_pos) && m_data[m_pos] == QLatin1Char('\n'))
                ++m_pos;
            continue;
        }
        // "]]>" may not stand in text; a ']' followed by anything else goes on as a character
        // below.
        if (c == QLatin1Char(']') && startsWith(m_pos, QLatin1String("]]>")))
            return false;
        const int width = charWidth(m_pos);
        if (width == 0)
            return false;
        // Blanks also come this way once the text is buffered, so the three that leave space set
        // are tested again.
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

inline CXmlTextTokens::Range CXmlTextTokens::scanName()
{
    // ASCII names with at most one colon inside (none where prefixes are handed over); anything else is
    // left to the fallback.
    const int start = m_pos;
    // An empty range means refusal. m_pos may have moved by then, so callers have to give up the
    // token.
    if (!has(m_pos) || !isNameStart(m_data[m_pos].unicode()))
        return Range();
    while (has(m_pos) && isNameChar(m_data[m_pos].unicode()))
        ++m_pos;
    if (has(m_pos) && m_data[m_pos] == QLatin1Char(':')) {
        if (m_prefixes == Prefixes::HandedOver)
            return Range();
        ++m_pos;
        // The part after the colon must start like a name as well, so a: and a:1 are refused.
        if (!has(m_pos) || !isNameStart(m_data[m_pos].unicode()))
            return Range();
        while (has(m_pos) && isNameChar(m_data[m_pos].unicode()))
            ++m_pos;
    }
    // A second colon or a character outside ASCII might belong to the name, so the name is not cut
    // off there.
    if (has(m_pos) && (m_data[m_pos] == QLatin1Char(':') || m_data[m_pos].unicode() >= 0x80))
        return Range();
    return {start, m_pos - start};
}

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
    // Other named entities are left to the fallback.
    if (!startsWith(m_pos, QLatin1String("&#")))
        return false;
    int at = m_pos + 2;
    const bool hex = has(at) && m_data[at] == QLatin1Char('x');
    if (hex)
        ++at;
    const int digits = at;
    uint code = 0;
    // Seven digits cover the largest character, 10FFFF or 1114111, and even seven hex digits fit
    // in code. A longer number finds no ';' after them and is refused.
    while (has(at) && at - digits < 7) {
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
        // For &#x41; this gives 4, then 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + uint(digit);
        ++at;
    }
    if (at == digits || !has(at) || m_data[at] != QLatin1Char(';') || !isValidCharacter(code))
        return false;
    // Characters above 0xFFFF take two UTF-16 units: 0x1F600 becomes D83D and DE00.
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
    if (!has(m_pos) || (m_data[m_pos] != QLatin1Char('"') && m_data[m_pos] != QLatin1Char('\'')))
        return false;
    const QChar quote = m_data[m_pos];
    // start marks the first character not yet appended. In a&lt;b the a is appended at the '&',
    // scanReference() adds '<', and the b follows after the closing quote is found.
    int start = ++m_pos;
    while (has(m_pos) && m_data[m_pos] != quote) {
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
    if (!has(m_pos))
        return false;
    value->append(m_data + start, m_pos - start);
    ++m_pos;
    return true;
}

// The number of UTF-16 units of the character at this place, or 0 for one the scanner does not
// take. The place itself must exist.
inline int CXmlTextTokens::charWidth(int at) const
{
    const ushort c = m_data[at].unicode();
    // In a device's text a replacement character stands for bytes that are not UTF-8.
    if ((c >= 0x20 && c < 0xD800) || c == '\t' || c == '\n' || (c >= 0xE000 && c < 0xFFFD)
        || (c == 0xFFFD && !m_fromDevice))
        return 1;
    // A high surrogate at the end of the window sets m_short through has(), so a pair cut in two
    // is scanned again whole.
    if (QChar::isHighSurrogate(c) && has(at + 1) && m_data[at + 1].isLowSurrogate())
        return 2;
    return 0;
}

inline bool CXmlTextTokens::has(int at) const
{
    // Looks ahead must go through here before m_data is read: it keeps them within the text, and
    // m_short tells scanToken() that the outcome hung on text not yet read.
    if (at < m_size)
        return true;
    m_short = true;
    return false;
}

inline bool CXmlTextTokens::skipSpace()
{
    const int start = m_pos;
    while (isSpace(m_pos))
        ++m_pos;
    // Tells whether there was any white space, which the declaration and the attributes require
    // before each part.
    return m_pos > start;
}

inline bool CXmlTextTokens::isSpace(int at) const
{
    return has(at) && isSpaceChar(m_data[at]);
}

inline bool CXmlTextTokens::startsWith(int at, QLatin1String what) const
{
    // Looks at the last place what would fill, so too short a window sets m_short even if the
    // first characters already differ; the token is then scanned again with more text.
    if (!has(at + what.size() - 1)) {
        // A shorter text may still hold the start of what.
        return false;
    }
    return QStringRef(m_text, at, what.size()) == what;
}

QStringRef CXmlTextTokens::qualifiedName() const
{
    if (m_fallback)
        return m_fallback->qualifiedName();
    if (m_type == QXmlStreamReader::StartElement)
        return ref(m_name);
    // An end name comes from m_openNames, because <a/> has no end tag in the window to point to.
    if (m_type == QXmlStreamReader::EndElement)
        return QStringRef(&m_openNames, m_closed.start, m_closed.length);
    return QStringRef();
}

QStringRef CXmlTextTokens::name() const
{
    // Without a fallback both names are the same: a text is read without namespaces, and where
    // prefixes are handed over a scanned name has none.
    return m_fallback ? m_fallback->name() : qualifiedName();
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
    // The buffer holds the text only if something in it was replaced; otherwise the token is a
    // range of the window.
    return m_buffered ? QStringRef(&m_buffer) : ref(m_textRange);
}

QStringRef CXmlTextTokens::processingInstructionTarget() const
{
    return m_fallback ? m_fallback->processingInstructionTarget() : QStringRef();
}

bool CXmlTextTokens::isCDATA() const
{
    // The scanner takes no CDATA sections, so only a fallback can be at one.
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
    // Lines count from 1. The window is counted again up to m_pos at each call, on top of the
    // lines already dropped.
    return m_droppedLines + 1 + lineFeeds(m_data, m_pos);
}

qint64 CXmlTextTokens::columnNumber() const
{
    if (m_fallback)
        return m_fallback->columnNumber();
    const int lastLine = QStringRef(m_text, 0, m_pos).lastIndexOf(QLatin1Char('\n'));
    // The dropped column matters only while the window has no line feed before m_pos, as the
    // current line then began in dropped text.
    return lastLine < 0 ? m_droppedColumn + m_pos : m_pos - 1 - lastLine;
}

qint64 CXmlTextTokens::characterOffset() const
{
    // Counts UTF-16 units of the decoded text, not bytes of the device.
    return m_fallback ? m_fallback->characterOffset() : m_dropped + m_pos;
}

void CXmlTextTokens::writeToken(QXmlStreamReader::TokenType type, QXmlStreamWriter *writer) const
{
    if (m_fallback)
        m_fallback->writeToken(type, writer);
    else
        CXmlTokens::writeToken(type, writer);
}
