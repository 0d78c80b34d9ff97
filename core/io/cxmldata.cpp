#include "cxmldata.h"

#include "tree/cbase.h"
#include "utilities/ccrypter.h"
#include "utilities/cenginecontext.h"
#include "tree/cdetachedpages.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cscriptadaptor.h"
#include "cxmldatainflater.h"
#include "cxmlelementreader.h"
#include "cxmlstreamtokens.h"
#include "cxmltexttokens.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>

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
        *error = QStringLiteral("File is not an application project file.");
        qCDebug(lcXml) << *error;
        return false;
    }
    const int markerLength = *scrambled ? CXmlData::scrambledMarker.size() : CXmlData::magic.size();
    const int v = data.size() > markerLength ? int(qint8(data.at(markerLength))) : 0;
    if (version)
        *version = v;
    *bodyOffset = qMin(data.size(), markerLength + 1);
    if (v > CXmlData::latestFormat) {
        *error = QStringLiteral("Unknown format version (%1 vs %2)").arg(v).arg(CXmlData::latestFormat);
        qCDebug(lcXml) << "Unknown format version (" << v << "vs" << CXmlData::latestFormat << ")";
        return false;
    }
    if (*scrambled && CCrypter::key().isEmpty()) {
        *error = QStringLiteral("Scrambled documents cannot be read: no scrambler key is set.");
        qCDebug(lcXml) << *error;
        return false;
    }
    return true;
}

QByteArray unscramble(const QByteArray &body)
{
    return QByteArray::fromHex(CCrypter::apply(body));
}

// A page and its sub-pages as if they had just been made in container: each announced by its own
// container (and so, through the containers above, by the root).
void announceCreated(CPagesContainer *container, CPage *page)
{
    emit container->pageCreated(page);
    for (int i = 0; i < page->pageCount(); ++i)
        announceCreated(page, page->pageAt(i));
}

// The largest object id a document's tree names. Old writers numbered objects from 1 up; objects
// made while such a document is read or converted are numbered above it, so no two share an id.
uint largestId(const QDomDocument &tree)
{
    uint largest = 1;
    const QDomNodeList ids = tree.elementsByTagName(QStringLiteral("id"));
    for (int i = 0; i < ids.count(); ++i)
        largest = qMax(largest, ids.at(i).toElement().text().toUInt());
    return largest;
}

std::unique_ptr<QIODevice> textDevice(const QByteArray &text)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(text);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}
}

CXmlData::CXmlData(QObject *parent)
    : QObject(parent)
{
}

CXmlData::~CXmlData() = default;

QByteArray CXmlData::xmlContent(const CMagazine *magazine) const
{
    return generateXmlContent(magazine);
}

QByteArray CXmlData::generateFileContentFromXmlContent(const QByteArray &xml, int format)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray result = magic;
    result.append(char(format));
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

bool CXmlData::fail(const QString &text) const
{
    m_error = text;
    qCDebug(lcXml) << text;
    return false;
}

bool CXmlData::preload(const QByteArray &fileData)
{
    return keepFile(fileData) && checkContent();
}

bool CXmlData::readDocument(const QByteArray &fileData)
{
    if (!keepFile(fileData))
        return false;
    // Older formats are read through a tree and the oldest are refused by finishLoading: both get
    // the stream check first, so that a malformed body gives the check's error text.
    if (m_format < latestFormat)
        return checkContent() && readDetached();
    if (!checkHeader() || !readDetached())
        return false;
    m_preloaded = true;
    return true;
}

bool CXmlData::keepFile(const QByteArray &fileData)
{
    int version = -1;
    int bodyOffset = 0;
    bool scrambled = false;
    QString error;
    if (!openContainer(fileData, &version, &bodyOffset, &scrambled, &error)) {
        keepContent(QByteArray(), 0, false, version);
        return fail(error);
    }
    if (scrambled)
        keepContent(unscramble(fileData.mid(bodyOffset)), 0, false, version);
    else
        keepContent(fileData, bodyOffset, true, version);
    return true;
}

bool CXmlData::setPreloadContent(const QByteArray &xml, int format)
{
    keepContent(xml, 0, false, format);
    return checkContent();
}

void CXmlData::keepContent(const QByteArray &file, int bodyOffset, bool compressed, int format)
{
    dropRead();
    m_preloaded = false;
    m_error.clear();
    m_file = file;
    m_bodyOffset = bodyOffset;
    m_compressed = compressed;
    m_format = format;
}

QByteArray CXmlData::body() const
{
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

std::unique_ptr<CXmlElementReader>
CXmlData::openReader(const std::function<std::unique_ptr<QIODevice>()> &open) const
{
    std::unique_ptr<QIODevice> device = open();
    // Qt's reader reads as this reader always has: with namespace processing, every token and the bytes
    // before it checked by the guard.
    auto stream = [open] { return std::make_unique<CXmlStreamTokens>(open(), maxNestingDepth); };
    // A device that did not open (a refused body) fails the first read; the reader keeps it, and with it
    // the reason the caller reports.
    if (m_tokenizer == Tokenizer::StreamReader || !device->isOpen())
        return std::make_unique<CXmlElementReader>(std::make_unique<CXmlStreamTokens>(std::move(device),
                                                                                      maxNestingDepth));
    // The scanner leaves prefixed names and namespace declarations to Qt's reader, which processes them.
    return std::make_unique<CXmlElementReader>(
        std::make_unique<CXmlTextTokens>(std::move(device), stream, CXmlTextTokens::Prefixes::HandedOver));
}

std::unique_ptr<CXmlElementReader> CXmlData::openTextReader(const QByteArray &text) const
{
    return openReader([text] { return textDevice(text); });
}

std::unique_ptr<CXmlElementReader> CXmlData::openContentReader(CXmlDataInflater **inflater) const
{
    *inflater = nullptr;
    return openReader([this, inflater] {
        std::unique_ptr<QIODevice> device = openContent();
        *inflater = qobject_cast<CXmlDataInflater *>(device.get());
        return device;
    });
}

bool CXmlData::failStream(const CXmlElementReader *xml, const CXmlDataInflater *inflater) const
{
    if (inflater && !inflater->reason().isEmpty())
        return fail(QStringLiteral("Could not get XML content: %1").arg(inflater->reason()));
    if (!xml || (inflater && inflater->delivered() == 0))
        return fail(QStringLiteral("Could not get XML content"));
    return fail(QStringLiteral("Could not parse XML content (line %1: %2)")
                    .arg(xml->lineNumber())
                    .arg(xml->errorString()));
}

bool CXmlData::checkHeader() const
{
    if (m_file.size() <= m_bodyOffset)
        return fail(QStringLiteral("Could not get XML content"));
    if (m_format < 9)
        return fail(QStringLiteral("Way too outdated format version. %1").arg(m_format));
    return true;
}

bool CXmlData::checkContent()
{
    if (!checkHeader())
        return false;
    QElapsedTimer timer;
    timer.start();
    // The tree and the converters recurse once per level, and entities are not expanded: both are
    // refused here, before a tree is built, and so are values and elements the guard bounds.
    CXmlDataInflater *inflater = nullptr;
    const std::unique_ptr<CXmlElementReader> xml = openContentReader(&inflater);
    while (xml && !xml->atEnd())
        xml->readNext();
    qCDebug(lcXml) << "checked" << timer.elapsed();
    // A parse error stops at once (a body of non-XML is not inflated further); a document that
    // parsed is inflated to its end, so a damaged tail or a wrong size is still refused.
    if (!xml || xml->hasError() || (inflater && !inflater->finish()))
        return failStream(xml.get(), inflater);
    m_preloaded = true;
    return true;
}

void CXmlData::dropRead() const
{
    m_pages.reset();
    m_rootContent.clear();
    m_tree.clear();
    m_elements.clear();
    m_baseStack.clear();
    m_propertyTextArena.clear();
}

bool CXmlData::readDetached() const
{
    dropRead();
    m_readFontGeneration = CEngineContext::fontGeneration();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<CXmlElementReader> xml;
    CXmlDataInflater *inflater = nullptr;
    QByteArray text;
    uint firstId = 1;
    if (m_format < latestFormat) {
        // Older formats: the tree for their fix-ups and converters, and the objects read from the
        // same text (or from the converted tree's).
        text = preloadedContent();
        QString message;
        int line = 0;
        if (!m_tree.setContent(text, true, &message, &line))
            return fail(QStringLiteral("Could not parse XML content (line %1: %2)").arg(line).arg(message));
        firstId = largestId(m_tree);
        if (m_format < firstTreeFormat) {
            // The oldest layout is read from the tree itself, into the project, by finishLoading.
            const uint counter = CDetachedPages::idCounter();
            m_pages = std::make_unique<CDetachedPages>();
            CDetachedPages::setIdCounter(counter);
            m_idCounter = firstId;
            return true;
        }
        if (convertTree(&m_tree))
            text = m_tree.toByteArray(-1);
        xml = openTextReader(text);
    } else {
        xml = openContentReader(&inflater);
    }
    m_storedNames.clear();
    // New objects are numbered as in a project just reset (the root being 1), or above the ids an
    // older document names; the open project's counter is back once the read is over.
    const uint counter = CDetachedPages::idCounter();
    auto pages = std::make_unique<CDetachedPages>();
    CDetachedPages::setIdCounter(firstId);
    QByteArray rest;
    const bool read = xml && readRootElement(xml.get(), m_tree.documentElement(), pages.get(), &rest);
    m_idCounter = CDetachedPages::idCounter();
    CDetachedPages::setIdCounter(counter);
    qCDebug(lcXml) << "read" << timer.elapsed();
    // A parse error stops at once (a body of non-XML is not inflated further); a document that
    // parsed is inflated to its end, so a damaged tail or a wrong size is still refused.
    if (!read || xml->hasError() || (inflater && !inflater->finish())) {
        pages.reset();
        dropRead();
        return failStream(xml.get(), inflater);
    }
    m_pages = std::move(pages);
    m_rootContent = rest;
    return true;
}

bool CXmlData::finishLoading(CMagazine *magazine, bool convertArticles) const
{
    if (!m_preloaded || !magazine)
        return fail(QStringLiteral("Nothing was preloaded."));
    // Whatever the outcome, nothing of the read outlives the load.
    const auto drop = qScopeGuard([this] { dropRead(); });
    if (!m_pages && !readDetached())
        return false;
    const QDomElement root = m_tree.documentElement();
    m_steps.clear();
    magazine->resetMagazine();
    CDetachedPages::setIdCounter(m_idCounter);
    ConversionContext context;
    context.magazine = magazine;
    context.root = root;
    context.convertArticles = convertArticles;
    runConverters(context, ConversionPhase::BeforeRead);
    magazine->setReading(true);
    if (!runConverters(context, ConversionPhase::Read)) {
        // The root's own content (its properties and sub-objects) is read from the text kept of it.
        const std::unique_ptr<CXmlElementReader> rest = openTextReader(m_rootContent);
        rest->readNextStartElement();
        m_baseStack.clear();
        readBase(magazine, rest.get(), root);
    }
    movePages(magazine);
    // The tree now holds only the objects read, whose fonts were built with the values of the read's
    // start (the root's own values, read since, may differ from them).
    magazine->setFontsBuiltAt(m_readFontGeneration);
    magazine->setReading(false);
    magazine->updatePagesCount();
    runConverters(context, ConversionPhase::AfterRead);
    setRuntimeVars(magazine, &root);
    magazine->setMagazineLoaded(true);
    return true;
}

void CXmlData::movePages(CMagazine *magazine) const
{
    while (auto *page = static_cast<CPage *>(m_pages->takeChildAt(0))) {
        magazine->insertChild(page, -1);
        announceCreated(magazine, page);
    }
    // Objects made in a project whose scripts run have theirs running too.
    if (magazine->scriptAdaptor()->isActive())
        magazine->setScriptsActive(true);
}

bool CXmlData::loadFromData(const QByteArray &fileData, CMagazine *magazine)
{
    return readDocument(fileData) && finishLoading(magazine, false);
}

bool CXmlData::convertTree(QDomDocument *) const
{
    return false;
}



