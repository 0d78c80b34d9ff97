/*
 * Packs project XML into the document container, unpacks it and drives the loading of a project. A
 * file is a marker, one version byte and a body, which is compressed or, under the second marker,
 * scrambled hex text. preload() and setPreloadContent() keep the content and parse it once as a
 * check; finishLoading() refuses to run without that check and parses again to fill the magazine.
 * Older formats are also held as a DOM tree during the load, while the latest is only streamed.
 * The text of a failure is kept in m_error.
 */
#include "cxmldata.h"

#include "cbase.h"
#include "ccrypter.h"
#include "cmagazine.h"
#include "cxmldatainflater.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcXml, "core.xmldata")

const QByteArray CXmlData::magic = QByteArrayLiteral("Kestrova");
const QByteArray CXmlData::scrambledMarker = QByteArrayLiteral("TarnovelkinFileEncrypted");
bool CXmlData::needImportTopBar = false;
bool CXmlData::needImportBottomBar = false;

namespace {
const char flagByte = 'r';

// The layout of a document file: its version and where its body lies. False, with error set, when
// the file is not a document this reader takes.
bool openContainer(const QByteArray &data, int *version, int *bodyOffset, bool *scrambled, QString *error)
{
    *scrambled = data.startsWith(CXmlData::scrambledMarker);
    if (!*scrambled && !data.startsWith(CXmlData::magic)) {
        *error = QStringLiteral("File is not a application project file.");
        qCDebug(lcXml) << *error;
        return false;
    }
    const int markerLength = *scrambled ? CXmlData::scrambledMarker.size() : CXmlData::magic.size();
    // With the 8-byte marker "Kestrova" the version is the byte at offset 8 and the body starts at
    // 9. A file that ends right after its marker counts as version 0 with an empty body.
    const int v = data.size() > markerLength ? int(qint8(data.at(markerLength))) : 0;
    // Stored before the version is judged, so a caller learns the number of a format that is too
    // new. Without a known marker it is not touched, and preload() keeps its -1.
    if (version)
        *version = v;
    *bodyOffset = qMin(data.size(), markerLength + 1);
    if (v > CXmlData::latestFormat) {
        *error = QStringLiteral("Unknown format version (%1 vs %2)").arg(v).arg(CXmlData::latestFormat);
        qCDebug(lcXml) << "Unknown format version (" << v << "vs" << CXmlData::latestFormat << ")";
        return false;
    }
    // Checked before the body is used, so a missing key gets its own message instead of appearing
    // later as broken XML.
    if (*scrambled && CCrypter::key().isEmpty()) {
        *error = QStringLiteral("Scrambled documents cannot be read: no scrambler key is set.");
        qCDebug(lcXml) << *error;
        return false;
    }
    return true;
}

QByteArray unscramble(const QByteArray &body)
{
    // The scrambling is undone first and yields hex digits, which decode to plain XML; such a body
    // is not compressed. fromHex() skips characters that are not hex digits, so a damaged body is
    // noticed only when the XML is parsed.
    return QByteArray::fromHex(CCrypter::apply(body));
}

std::unique_ptr<QIODevice> textDevice(const QByteArray &text)
{
    auto buffer = std::make_unique<QBuffer>();
    // The buffer holds its own QByteArray, so the device stays usable after the caller's text is
    // gone.
    buffer->setData(text);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}
}

CXmlData::CXmlData(QObject *parent)
    : QObject(parent)
{
}

QByteArray CXmlData::generateFileContentFromXmlContent(const QByteArray &xml)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray result = magic;
    result.append(char(latestFormat));
    // The flag byte is compressed together with the XML and comes first, so the size that
    // qCompress() stores in front counts it: 1000 bytes of XML are recorded as 1001. The level -1
    // is zlib's default.
    result.append(qCompress(QByteArray(1, flagByte) + xml, -1));
    qCDebug(lcXml) << "compress" << timer.elapsed();
    return result;
}

QByteArray CXmlData::generateXmlContentFromFileContent(const QByteArray &data, int *version, QString *errorText)
{
    QString ignored;
    QString &error = errorText ? *errorText : ignored;
    error.clear();
    int bodyOffset = 0;
    bool scrambled = false;
    if (!openContainer(data, version, &bodyOffset, &scrambled, &error))
        return QByteArray();
    // Refers to the caller's bytes without copying them, so it must not be used beyond this call.
    const QByteArray body = QByteArray::fromRawData(data.constData() + bodyOffset, data.size() - bodyOffset);
    if (scrambled)
        return unscramble(body);
    if (body.isEmpty())
        return QByteArray();
    QElapsedTimer timer;
    timer.start();
    const QByteArray xml = CXmlDataInflater::inflateAll(body, &error);
    qCDebug(lcXml) << "uncompress" << timer.elapsed();
    if (!error.isEmpty())
        qCDebug(lcXml) << error;
    return xml;
}

// The result is always false, so a check can set the message and leave in one statement. m_error
// is mutable because const methods report through here too.
bool CXmlData::fail(const QString &text) const
{
    m_error = text;
    qCDebug(lcXml) << text;
    return false;
}

bool CXmlData::preload(const QByteArray &fileData)
{
    int version = -1;
    int bodyOffset = 0;
    bool scrambled = false;
    QString error;
    if (!openContainer(fileData, &version, &bodyOffset, &scrambled, &error)) {
        // Replaces the earlier document even on a refusal, so that finishLoading() cannot load the
        // previous one by mistake. It must come before fail(), because it clears the error text.
        keepContent(QByteArray(), 0, false, version);
        return fail(error);
    }
    // Unscrambled text is kept as plain XML from offset 0, while a compressed file is kept whole
    // with the offset of its body.
    if (scrambled)
        keepContent(unscramble(fileData.mid(bodyOffset)), 0, false, version);
    else
        keepContent(fileData, bodyOffset, true, version);
    return checkContent();
}

bool CXmlData::setPreloadContent(const QByteArray &xml, int format)
{
    keepContent(xml, 0, false, format);
    return checkContent();
}

// Takes back the approval of the last check; only a successful checkContent() sets m_preloaded
// again.
void CXmlData::keepContent(const QByteArray &file, int bodyOffset, bool compressed, int format)
{
    m_tree.clear();
    m_preloaded = false;
    m_error.clear();
    m_file = file;
    m_bodyOffset = bodyOffset;
    m_compressed = compressed;
    m_format = format;
}

QByteArray CXmlData::body() const
{
    // Points into m_file without a copy, so the result is valid only while m_file stays unchanged.
    return QByteArray::fromRawData(m_file.constData() + m_bodyOffset, m_file.size() - m_bodyOffset);
}

QByteArray CXmlData::preloadedContent() const
{
    if (!m_compressed)
        return m_file;
    QString ignored;
    return body().isEmpty() ? QByteArray() : CXmlDataInflater::inflateAll(body(), &ignored);
}

std::unique_ptr<QIODevice> CXmlData::openContent() const
{
    if (!m_compressed)
        return textDevice(m_file);
    auto device = std::make_unique<CXmlDataInflater>(body());
    device->start(); // a refused body leaves the device closed, with the reason
    return device;
}

bool CXmlData::failStream(const QXmlStreamReader &xml, const QIODevice *device) const
{
    // The body's own reason goes first: a stream that breaks off also gives a parser error, which
    // would hide the real cause.
    const auto *inflater = qobject_cast<const CXmlDataInflater *>(device);
    if (inflater && !inflater->reason().isEmpty())
        return fail(QStringLiteral("Could not get XML content: %1").arg(inflater->reason()));
    if (inflater && inflater->delivered() == 0)
        return fail(QStringLiteral("Could not get XML content"));
    return fail(QStringLiteral("Could not parse XML content (line %1: %2)")
                    .arg(xml.lineNumber())
                    .arg(xml.errorString()));
}

bool CXmlData::checkContent()
{
    if (m_file.size() <= m_bodyOffset)
        return fail(QStringLiteral("Could not get XML content"));
    // This limit is lower than the one in finishLoading(): formats 9 and 10 pass the preload, and
    // their XML can be fetched, but loading them is refused.
    if (m_format < 9)
        return fail(QStringLiteral("Way too outdated format version. %1").arg(m_format));
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<QIODevice> device = openContent();
    auto *inflater = qobject_cast<CXmlDataInflater *>(device.get());
    // The tokens are thrown away, as this pass only shows that the XML is well formed; no object
    // is created.
    QXmlStreamReader xml;
    if (device->isOpen()) {
        xml.setDevice(device.get());
        while (!xml.atEnd())
            xml.readNext();
    }
    qCDebug(lcXml) << "checked" << timer.elapsed();
    // A parse error stops at once (a body of non-XML is not inflated further); a document that
    // parsed is inflated to its end, so a damaged tail or a wrong size is still refused.
    if (!device->isOpen() || xml.hasError() || (inflater && !inflater->finish()))
        return failStream(xml, device.get());
    m_preloaded = true;
    return true;
}

bool CXmlData::finishLoading(CMagazine *magazine, bool convertArticles) const
{
    if (!m_preloaded || !magazine)
        return fail(QStringLiteral("Nothing was preloaded."));
    // The reader of the oldest layout is not available; refuse before the open project is reset.
    if (m_format < 11)
        return fail(QStringLiteral("Documents of format %1 are not supported.").arg(m_format));
    // Whatever the outcome, no parsed tree outlives the load.
    const auto dropTree = qScopeGuard([this] {
        m_tree.clear();
        m_elements.clear();
    });
    std::unique_ptr<QIODevice> device;
    if (m_format < latestFormat) {
        // Older formats: the tree for their fix-ups and converters, and the objects read from the
        // same text (or from the converted tree's).
        QByteArray text = preloadedContent();
        QString message;
        int line = 0;
        if (!m_tree.setContent(text, true, &message, &line))
            return fail(QStringLiteral("Could not parse XML content (line %1: %2)").arg(line).arg(message));
        // After a conversion the text is written anew from the tree, so the stream and the tree
        // describe the same document. An indent of -1 adds no whitespace.
        if (convertTree(&m_tree))
            text = m_tree.toByteArray(-1);
        device = textDevice(text);
    } else {
        device = openContent();
    }
    QXmlStreamReader xml(device.get());
    // Looked for before resetMagazine(), so a stream without a root element leaves the open
    // project alone.
    if (!xml.readNextStartElement())
        return failStream(xml, device.get());
    // For the latest format the tree is empty and this is a null element, which readBase() and the
    // converters receive as it is.
    const QDomElement root = m_tree.documentElement();
    // These caches belong to one load. The stored names depend on the document's format, so
    // entries from a load of another format would match the wrong properties.
    m_elements.clear();
    m_storedNames.clear();
    m_baseStack.clear();
    magazine->resetMagazine();
    // The reading state encloses readBase() alone and is switched off before the stream's error is
    // checked, so a failed read does not leave it on.
    magazine->setReading(true);
    readBase(magazine, &xml, root);
    magazine->setReading(false);
    magazine->updatePagesCount();
    // Not expected after the preload's check of the same bytes; a stream that stopped early is still
    // reported, not taken for a complete document.
    if (xml.hasError())
        return failStream(xml, device.get());
    runConverters(magazine, root, convertArticles);
    setRuntimeVars(magazine, &root);
    magazine->setMagazineLoaded(true);
    return true;
}

bool CXmlData::loadFromData(const QByteArray &fileData, CMagazine *magazine)
{
    // finishLoading() runs only after a successful preload, so errorText() gives the reason of the
    // step that failed.
    return preload(fileData) && finishLoading(magazine, false);
}

bool CXmlData::convertTree(QDomDocument *) const
{
    // Reports that the tree is unchanged, so finishLoading() reads the objects from the text as it
    // was preloaded.
    return false;
}

void CXmlData::runConverters(CMagazine *, const QDomElement &, bool) const
{
    // finishLoading() has already refused formats below 11, so this notes 11 to 24 and stays
    // silent for 25.
    if (m_format < latestFormat)
        qCInfo(lcXml) << "Document of format" << m_format << "read without conversion to format" << latestFormat;
}

void CXmlData::setRuntimeVars(CMagazine *, const QDomElement *) const {}

bool CXmlData::writeSpecialData(const CAbstractGeneratedClass *, QXmlStreamWriter *)
{
    return false;
}

bool CXmlData::readSpecialData(CAbstractGeneratedClass *, QXmlStreamReader *) const
{
    return false;
}
