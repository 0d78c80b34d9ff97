// The XML text scanner: for every document it gives the tokens QXmlStreamReader gives (names, texts,
// attributes, white space, errors), whether it reads the document itself or hands over to the reader part
// way, and the row reader makes the same rows from both. Read from a device a piece at a time, it gives
// the same tokens at the same positions, and hands over where its bounds say.
#include "cxmlrowreader.h"
#include "cxmltexttokens.h"
#include "testmain.h"
#include "utilities/cxmlguard.h"

#include <QtTest>

namespace {
// Each row becomes one "name=value|" line and the reader's error is added last, so comparing two
// lists compares field names, field order, values and the error together. A null value is written
// as (null), which keeps it apart from an empty one.
QStringList allRows(const QString &text, std::unique_ptr<CXmlTokens> tokens)
{
    CXmlRowReader reader(text, QStringLiteral("r"), std::move(tokens));
    QStringList rows;
    CXmlRowReader::Row row;
    while (reader.next(&row)) {
        QString line;
        for (const CXmlRowReader::Field &field : qAsConst(row))
            line += field.name + QLatin1Char('=')
                + (field.value.isNull() ? QStringLiteral("(null)") : field.value) + QLatin1Char('|');
        rows.append(line);
    }
    rows.append(QLatin1String("error: ") + reader.error());
    return rows;
}

// Gives its bytes at most `piece` at a time, as a slow source would.
class TrickleDevice : public QIODevice
{
public:
    TrickleDevice(const QByteArray &bytes, int piece)
        : m_bytes(bytes)
        , m_piece(piece)
    {
        // Open from the start, so that it can be handed over as it is. Unbuffered keeps QIODevice
        // from holding bytes of its own between readData and the scanner.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A sequential device cannot seek: the scanner must itself keep the start of a token that is
    // cut off at the end of a piece.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The smallest of what is asked, the piece and what is left: 12 bytes with a piece of 5
        // come as 5, 5 and 2, then 0. The casts give qMin two operands of one type, and the result
        // fits an int because m_piece is one.
        const int size = int(qMin(qMin(maxSize, qint64(m_piece)), qint64(m_bytes.size() - m_at)));
        memcpy(data, m_bytes.constData() + m_at, size_t(size));
        m_at += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    int m_piece;
    // Offset of the next byte to give, from 0 to m_bytes.size().
    int m_at = 0;
};

// The scanner over the UTF-8 of text, given piece bytes at a time; it hands over to Qt's reader of the
// same text.
std::unique_ptr<CXmlTextTokens> deviceTokens(const QString &text, int piece,
                                             CXmlTextTokens::Prefixes prefixes = CXmlTextTokens::Prefixes::Plain)
{
    // The lambda holds a reference to the caller's string and may run at a later readNext, so the
    // string must outlive the scanner returned; a temporary must not be passed. Qt's reader gets
    // the whole string, as the device cannot be read again.
    return std::make_unique<CXmlTextTokens>(std::make_unique<TrickleDevice>(text.toUtf8(), piece),
                                            [&text] { return CXmlTextTokens::streamTokens(text); }, prefixes);
}

// A document like the data files the scanner is for: rows with attributes, references, comments, white
// space lines written both ways, and texts long and short.
QString largeDocument()
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone='yes'?>\r\n"
                                  "<!-- rows -->\r\n<t>");
    for (int r = 0; r < 3000; ++r) {
        text += QStringLiteral("\r\n  <r id=\"%1\" kind='a &amp; b'><v>%2 &lt;%3&gt; &#233;&#x1F600;</v>")
                    .arg(r)
                    .arg(r * 7)
                    .arg(r);
        // From 0 characters (r = 0, 97 and so on) to 96 * 31 = 2976, each three bytes in UTF-8.
        // Neither 5 nor 61 is a multiple of three, so pieces read from the device end inside
        // characters.
        text += QStringLiteral("<w>") + QString(r % 97 * 31, QChar(0x4E00 + r % 50))
            + QStringLiteral("</w><e/><!--c-->x\n</r>");
    }
    return text + QStringLiteral("\n<long>") + QString(200000, QLatin1Char('y'))
        + QStringLiteral("</long></t>\n");
}
} // namespace

class TestXmlTextTokens : public QObject
{
    Q_OBJECT

private slots:
    void sameTokensAndRows_data();
    void sameTokensAndRows();
    // Both sources run through one table, so a document added there is tested from a string and
    // from a device.
    void sameTokensFromDevice_data() { sameTokensAndRows_data(); }
    void sameTokensFromDevice();
    void boundsOfDevice_data();
    void boundsOfDevice();
};

void TestXmlTextTokens::sameTokensAndRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scanned"); // read to its end without handing over

    const auto row = [](const char *name, const char *text, bool scanned) {
        QTest::newRow(name) << QString::fromUtf8(text) << scanned;
    };
    row("plain rows", "<t><r><a>1</a><b>two</b></r>\n<r><a>3</a><b/></r></t>", true);
    row("declaration and space around", "<?xml version='1.0' encoding='UTF-8'?>\n <t><r a=\"1\"/></t> \n",
        true);
    row("declaration with standalone", "<?xml version=\"1.0\" standalone=\"no\" ?><t/>", true);
    row("references", "<t><r><a>x &amp; y&#65;&#x42;&lt;&gt;&apos;&quot;</a></r></t>", true);
    row("attributes", "<t><r  a = '1' b=\"x&amp;y\" c='a>b' d='a\"b'/></t>", true);
    row("prefixed names", "<t><p:r q:a='1'><p:b>x</p:b></p:r></t>", true);
    row("comments", "<!-- before --><t><r>x<!--in-->y</r><!----></t><!-- after -->", true);
    row("line ends", "<t>\r\n<r><a>a\r\nb\rc\n</a></r>\r\n</t>\r\n", true);
    row("white space text", "<t><r> <a> \t\n </a></r></t>", true);
    row("non-ASCII text and pairs", "<t><r><a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a></r></t>", true);
    row("end tag with space", "<t><r></r ></t>", true);
    // Here the references are the whole text or stand among spaces, and the scanner hands over; in
    // the next row an x stands beside the reference and it reads on.
    row("references making white space", "<t><r><a>&#32;</a><b> &#10; </b></r></t>", false);
    row("carriage return reference", "<t><r><a>x&#xD;</a></r></t>", true);
    // XML turns a tab or line end written in an attribute value into a space, so the value differs
    // from the characters in the document; for these the scanner hands over.
    row("tab in attribute", "<t><r a='1\t2'/></t>", false);
    row("line end in attribute", "<t><r a='1\r\n2\n3'/></t>", false);
    row("other declared encoding", "<?xml version='1.0' encoding='ISO-8859-1'?><t><r><a>x</a></r></t>",
        false);
    row("document type", "<!DOCTYPE t [<!ENTITY e 'v'>]><t><r><a>&e;</a></r></t>", false);
    row("declaration and document type", "<?xml version='1.0'?><!DOCTYPE t><t><r/></t>", false);
    row("CDATA part way", "<t><r><a>1</a></r><r><a><![CDATA[<x>]]></a></r></t>", false);
    row("processing instruction", "<t><r><?pi data?><a>1</a></r></t>", false);
    row("stylesheet instruction", "<?xml-stylesheet href='s'?><t/>", false);
    row("namespace declarations", "<t xmlns='u' xmlns:p='v' xmlns:q=''><p:r/></t>", true);
    row("repeated namespace declaration", "<t xmlns:p='u' xmlns:p='v'/>", false);
    row("non-ASCII name", "<t><r><\xC3\xA9>1</\xC3\xA9></r></t>", false);
    // Each x becomes a tag: two of them would give two start tags and then two end tags. With 300
    // the document is still well-formed, and its depth is what makes the scanner hand over.
    const QByteArray deep = QByteArray(300, 'x').replace("x", "<d>")
        + QByteArray(300, 'x').replace("x", "</d>");
    row("deep nesting", deep.constData(), false);
    // Faults: the errors are the reader's, the tokens before them too.
    row("empty", "", false);
    row("only space", "  \n", false);
    row("text first", "x<t/>", false);
    row("unclosed", "<t><r><a>1</a>", false);
    row("text at the end", "<t><r>1", false);
    row("mismatched end", "<t><r><a>1</b></r></t>", false);
    row("two roots", "<t/><u/>", false);
    row("text after the root", "<t/>x", false);
    row("repeated attribute", "<t><r a='1' a='2'/></t>", false);
    row("attributes without space", "<t><r a='1'b='2'/></t>", false);
    row("unquoted attribute", "<t><r a=1/></t>", false);
    row("less-than in attribute", "<t><r a='<'/></t>", false);
    row("unknown entity", "<t><r><a>&e;</a></r></t>", false);
    row("bare ampersand", "<t><r><a>a & b</a></r></t>", false);
    row("invalid character reference", "<t><r><a>&#0;</a><b>&#xFFFE;</b></r></t>", false);
    row("control character", "<t><r><a>\x01</a></r></t>", false);
    row("CDATA end in text", "<t><r><a>]]></a></r></t>", false);
    row("double hyphen in comment", "<t><!-- a--b --></t>", false);
    row("comment ending in a hyphen", "<t><!-- a---></t>", false);
    row("names with two colons", "<t><a:b:c/></t>", false);
    row("version 1.1", "<?xml version='1.1'?><t/>", false);
    row("declaration not first", "\n<?xml version='1.0'?><t/>", false);
    row("declaration without version", "<?xml encoding='UTF-8'?><t/>", false);
    row("unclosed comment", "<t><!-- x", false);
    row("unclosed tag", "<t><r a='1'", false);
    const auto withChar = [](ushort c) -> QString {
        return QStringLiteral("<t><r><a>") + QChar(c) + QStringLiteral("</a></r></t>");
    };
    // 0xD800 is half of a surrogate pair and has no UTF-8 form, so it cannot go through row().
    QTest::newRow("lone surrogate") << withChar(0xD800) << false;
    QTest::newRow("non-character") << withChar(0xFFFF) << false;
    QTest::newRow("large document") << largeDocument() << true;
    QTest::newRow("large document, fault at its end") << largeDocument() + QStringLiteral("<x/>") << false;
}

void TestXmlTextTokens::sameTokensAndRows()
{
    QFETCH(QString, text);
    QFETCH(bool, scanned);

    QCOMPARE(CXmlTextTokens::differenceFromStream(text), QString());
    // The comparison above gives back only a text, so another scanner is read to the end to learn
    // whether it hands over, which can happen at any token.
    CXmlTextTokens tokens(text);
    while (!tokens.atEnd())
        tokens.readNext();
    QCOMPARE(!tokens.handedOver(), scanned);
    QCOMPARE(allRows(text, std::make_unique<CXmlTextTokens>(text)),
             allRows(text, CXmlTextTokens::streamTokens(text)));
}

void TestXmlTextTokens::sameTokensFromDevice()
{
    QFETCH(QString, text);
    QFETCH(bool, scanned);
    // Text that is not UTF-8 (a lone surrogate) reads as what its bytes say.
    if (QString::fromUtf8(text.toUtf8()) != text) {
        text = QString::fromUtf8(text.toUtf8());
        // The table's answer is for the string before the round trip through UTF-8, so the scanner
        // of the new string says what to expect from the device.
        CXmlTextTokens tokens(text);
        while (!tokens.atEnd())
            tokens.readNext();
        scanned = !tokens.handedOver();
    }
    // A byte at a time for the small documents, so that every token is read again with more.
    for (int piece : {text.size() < 4096 ? 1 : 61, 5, 1 << 20}) {
        // A small document comes in pieces of 1 byte, of 5 bytes and then whole; the large one in
        // pieces of 61 and 5 bytes and of 1 MiB, which still cuts it into over a dozen.
        const std::unique_ptr<CXmlTextTokens> fromDevice = deviceTokens(text, piece);
        QCOMPARE(CXmlTextTokens::difference(fromDevice.get(), CXmlTextTokens::streamTokens(text).get()), QString());
        QCOMPARE(!fromDevice->handedOver(), scanned);
        // The positions are those of the scanner of the whole string, whatever was dropped before (lines
        // and columns, which count from the start, at some fifty tokens).
        const std::unique_ptr<CXmlTextTokens> again = deviceTokens(text, piece);
        // Both are read in step, one token each, and the loop ends with whichever ends first; the
        // check after it makes sure that both did.
        CXmlTextTokens whole(text);
        for (int index = 0; !again->atEnd() && !whole.atEnd(); ++index) {
            again->readNext();
            whole.readNext();
            const QString where = QStringLiteral("piece %1, offset %2").arg(piece).arg(whole.characterOffset());
            QVERIFY2(again->characterOffset() == whole.characterOffset(), qPrintable(where));
            // A text of 1000 characters is checked at tokens 0, 61, 122 and so on, one of 1000000
            // at 0, 500, 1000. The last token is added because a drift in the count would be
            // greatest there.
            if (index % qMax(61, text.size() / 2000) == 0 || whole.atEnd()) {
                QVERIFY2(again->lineNumber() == whole.lineNumber(), qPrintable(where));
                QVERIFY2(again->columnNumber() == whole.columnNumber(), qPrintable(where));
            }
        }
        QCOMPARE(again->atEnd(), whole.atEnd());
    }
}

void TestXmlTextTokens::boundsOfDevice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefixesHandedOver");
    QTest::addColumn<bool>("handedOver");
    const auto attributes = [](int count) -> QString {
        QString text = QStringLiteral("<t><r");
        // For a count of 2 the attributes are a0='0' and a1='1', as arg fills both places of %1.
        // The names must differ, since a repeated attribute hands over for another reason.
        for (int i = 0; i < count; ++i)
            text += QStringLiteral(" a%1='%1'").arg(i);
        return text + QStringLiteral("/></t>");
    };
    QTest::newRow("attributes up to the bound") << attributes(CXmlGuard::maxAttributes) << false << false;
    QTest::newRow("attributes beyond the bound") << attributes(CXmlGuard::maxAttributes + 1) << false << true;
    const QString longText = QStringLiteral("<t>") + QString(CXmlGuard::maxValueLength, QLatin1Char('x'));
    // The cut counts the three characters of the start tag too, so the text is 1048573 characters
    // long. The row holds only while CXmlGuard::maxValueLength is greater than that.
    QTest::newRow("long text") << longText.left(1 << 20) + QStringLiteral("</t>") << false << false;
    // Exactly maxValueLength characters already hand over, unlike the attributes, where the bound
    // itself is still allowed.
    QTest::newRow("text beyond the bound") << longText + QStringLiteral("</t>") << false << true;
    QTest::newRow("comment beyond the bound")
        << QStringLiteral("<t><!--") + longText + QStringLiteral("--></t>") << false << true;
    QTest::newRow("value beyond the bound")
        << QStringLiteral("<t a='") + longText + QStringLiteral("'/>") << false << true;
    QTest::newRow("prefixed names") << QStringLiteral("<p:t xmlns:p='u'><p:r/></p:t>") << false << false;
    QTest::newRow("prefixed names handed over") << QStringLiteral("<t><p:r/></t>") << true << true;
    QTest::newRow("namespace declaration handed over") << QStringLiteral("<t xmlns='u'/>") << true << true;
    // With no prefix and no namespace declaration the option changes nothing.
    QTest::newRow("plain names, prefixes handed over") << QStringLiteral("<t a='1'><r/></t>") << true << false;
    // In bytes read from a device, a replacement character may stand for bytes that are not UTF-8.
    QTest::newRow("replacement character") << QStringLiteral("<t>\uFFFD</t>") << false << true;
}

void TestXmlTextTokens::boundsOfDevice()
{
    QFETCH(QString, text);
    QFETCH(bool, prefixesHandedOver);
    QFETCH(bool, handedOver);
    const auto prefixes = prefixesHandedOver ? CXmlTextTokens::Prefixes::HandedOver : CXmlTextTokens::Prefixes::Plain;
    // 64 KiB a piece: the long texts come in 17 pieces or more, so a bound has to be noticed in a
    // token that is not complete yet.
    const std::unique_ptr<CXmlTextTokens> tokens = deviceTokens(text, 1 << 16, prefixes);
    QCOMPARE(CXmlTextTokens::difference(tokens.get(), CXmlTextTokens::streamTokens(text).get()), QString());
    QCOMPARE(tokens->handedOver(), handedOver);
}

KESTROVA_TEST_MAIN(TestXmlTextTokens)
#include "tst_xml_text_tokens.moc"
