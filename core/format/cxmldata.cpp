#include "cxmldata.h"

#include "cbase.h"
#include "ccrypter.h"
#include "cmagazine.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QtEndian>

#include <zlib.h>

Q_LOGGING_CATEGORY(lcXml, "core.xmldata")

const QByteArray CXmlData::magic = QByteArrayLiteral("Kestrova");
const QByteArray CXmlData::scrambledMarker = QByteArrayLiteral("TarnovelkinFileEncrypted");
bool CXmlData::needImportTopBar = false;
bool CXmlData::needImportBottomBar = false;

namespace {
const char flagByte = 'r';

// Inflates a body written by qCompress (4-byte big-endian size, then a zlib stream). Unlike
// qUncompress it refuses declared sizes that no zlib stream of this length can produce, so a short
// or lying file never makes it allocate more than the data can fill, and it checks the real size.
QByteArray inflateBody(const QByteArray &body, QString *error)
{
    if (body.size() < 4) {
        *error = QStringLiteral("Truncated document body.");
        return QByteArray();
    }
    const quint32 declared = qFromBigEndian<quint32>(body.constData());
    const qint64 compressed = body.size() - 4;
    // zlib's best ratio is about 1032:1.
    if (declared > CXmlData::maxXmlSize || qint64(declared) > compressed * 1032 + 64) {
        *error = QStringLiteral("Document body declares an impossible size.");
        return QByteArray();
    }
    QByteArray out(int(declared), Qt::Uninitialized);
    z_stream zs = {};
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData() + 4));
    zs.avail_in = uInt(compressed);
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    if (inflateInit(&zs) != Z_OK) {
        *error = QStringLiteral("Could not decompress the document.");
        return QByteArray();
    }
    const int rc = inflate(&zs, Z_FINISH);
    const uLong produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END || produced != declared) {
        *error = QStringLiteral("Could not decompress the document (damaged or truncated body).");
        return QByteArray();
    }
    return out;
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
    result.append(qCompress(QByteArray(1, flagByte) + xml, -1));
    qCDebug(lcXml) << "compress" << timer.elapsed();
    return result;
}

QByteArray CXmlData::generateXmlContentFromFileContent(const QByteArray &data, int *version, QString *errorText)
{
    QString ignored;
    QString &error = errorText ? *errorText : ignored;
    error.clear();
    const bool scrambled = data.startsWith(scrambledMarker);
    if (!scrambled && !data.startsWith(magic)) {
        error = QStringLiteral("File is not a application project file.");
        qCDebug(lcXml) << error;
        return QByteArray();
    }
    const int markerLength = scrambled ? scrambledMarker.size() : magic.size();
    const int v = data.size() > markerLength ? int(qint8(data.at(markerLength))) : 0;
    if (version)
        *version = v;
    if (v > latestFormat) {
        error = QStringLiteral("Unknown format version (%1 vs %2)").arg(v).arg(latestFormat);
        qCDebug(lcXml) << "Unknown format version (" << v << "vs" << latestFormat << ")";
        return QByteArray();
    }
    const QByteArray body = data.mid(markerLength + 1);
    if (scrambled) {
        if (CCrypter::key().isEmpty()) {
            error = QStringLiteral("Scrambled documents cannot be read: no scrambler key is set.");
            qCDebug(lcXml) << error;
            return QByteArray();
        }
        return QByteArray::fromHex(CCrypter::apply(body));
    }
    if (body.isEmpty())
        return QByteArray();
    QElapsedTimer timer;
    timer.start();
    QByteArray xml = inflateBody(body, &error);
    qCDebug(lcXml) << "uncompress" << timer.elapsed();
    if (!error.isEmpty())
        qCDebug(lcXml) << error;
    return xml.mid(1);
}

bool CXmlData::fail(const QString &text) const
{
    m_error = text;
    qCDebug(lcXml) << text;
    return false;
}

bool CXmlData::preload(const QByteArray &fileData)
{
    int version = -1;
    QString error;
    const QByteArray xml = generateXmlContentFromFileContent(fileData, &version, &error);
    const bool ok = setPreloadContent(xml, version);
    if (!error.isEmpty())
        m_error = error;
    return ok;
}

bool CXmlData::setPreloadContent(const QByteArray &xml, int format)
{
    m_content = xml;
    m_format = format;
    m_error.clear();
    if (xml.isEmpty())
        return fail(QStringLiteral("Could not get XML content"));
    if (format < 9)
        return fail(QStringLiteral("Way too outdated format version. %1").arg(format));
    QString message;
    int line = 0;
    if (!m_document.setContent(xml, true, &message, &line)) {
        m_document.clear();
        return fail(QStringLiteral("Could not parse XML content (line %1: %2)").arg(line).arg(message));
    }
    return true;
}

bool CXmlData::finishLoading(CMagazine *magazine, bool convertArticles) const
{
    const QDomElement root = m_document.documentElement();
    if (root.isNull() || !magazine)
        return fail(QStringLiteral("Nothing was preloaded."));
    // The reader of the oldest layout is not available; refuse before the open project is reset.
    if (m_format < 11)
        return fail(QStringLiteral("Documents of format %1 are not supported.").arg(m_format));
    m_elements.clear();
    m_storedNames.clear();
    m_baseStack.clear();
    magazine->resetMagazine();
    magazine->setReading(true);
    readBase(magazine, &root);
    magazine->setReading(false);
    magazine->updatePagesCount();
    runConverters(magazine, root, convertArticles);
    setRuntimeVars(magazine, &root);
    magazine->setMagazineLoaded(true);
    return true;
}

bool CXmlData::loadFromData(const QByteArray &fileData, CMagazine *magazine)
{
    return preload(fileData) && finishLoading(magazine, false);
}

void CXmlData::runConverters(CMagazine *, const QDomElement &, bool) const
{
    if (m_format < latestFormat)
        qCInfo(lcXml) << "Document of format" << m_format << "read without conversion to format" << latestFormat;
}

void CXmlData::setRuntimeVars(CMagazine *, const QDomElement *) const {}

bool CXmlData::writeSpecialData(const CAbstractGeneratedClass *, QXmlStreamWriter *)
{
    return false;
}

bool CXmlData::readSpecialData(CAbstractGeneratedClass *, const QDomElement &) const
{
    return false;
}
