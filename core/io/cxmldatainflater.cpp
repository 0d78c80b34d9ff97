/*
 * Runs one zlib stream over the whole compressed body, which stays in m_body as its input. start()
 * has to succeed before readData() can inflate into the reader's buffer, and finish() drains what
 * the reader left so that the stream's end is checked as well. The first failure is kept in
 * m_reason and makes later reads return -1.
 */
#include "cxmldatainflater.h"

#include "cxmldata.h"

#include <QtEndian>

#include <zlib.h>

namespace {
constexpr int sizeFieldLength = 4;
// zlib's best ratio is about 1032:1.
constexpr qint64 bestRatio = 1032;
}

CXmlDataInflater::CXmlDataInflater(const QByteArray &body, QObject *parent)
    : QIODevice(parent)
    , m_body(body)
{
}

CXmlDataInflater::~CXmlDataInflater()
{
    // m_stream is set only while zlib's state is initialised, since start() resets it when
    // inflateInit() fails.
    if (m_stream)
        inflateEnd(m_stream.get());
}

bool CXmlDataInflater::refuse(const QString &reason)
{
    if (m_reason.isEmpty())
        m_reason = reason;
    setErrorString(m_reason);
    return false;
}

bool CXmlDataInflater::start()
{
    if (m_body.size() < sizeFieldLength)
        return refuse(QStringLiteral("Truncated document body."));
    m_declared = qFromBigEndian<quint32>(m_body.constData());
    // With 100 compressed bytes, the largest size accepted below is 100 * 1032 + 64 = 103264, if
    // maxXmlSize allows it.
    const qint64 compressed = m_body.size() - sizeFieldLength;
    // Sizes no zlib stream of this length can produce are refused before anything is inflated.
    if (m_declared > CXmlData::maxXmlSize || qint64(m_declared) > compressed * bestRatio + 64)
        return refuse(QStringLiteral("Document body declares an impossible size."));
    m_stream = std::make_unique<z_stream_s>();
    *m_stream = {};
    // All input is given at once, so avail_in is not refilled later. zlib only reads through
    // next_in; the cast is for its type.
    m_stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(m_body.constData() + sizeFieldLength));
    m_stream->avail_in = uInt(compressed);
    if (inflateInit(m_stream.get()) != Z_OK) {
        m_stream.reset();
        return refuse(QStringLiteral("Could not decompress the document."));
    }
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 CXmlDataInflater::bytesAvailable() const
{
    // The remaining size is not known to be deliverable, so 1 stands for "maybe more" until the
    // end or a failure.
    return (m_ended || !m_reason.isEmpty() ? 0 : 1) + QIODevice::bytesAvailable();
}

qint64 CXmlDataInflater::readData(char *data, qint64 maxSize)
{
    if (!m_reason.isEmpty() || !m_stream)
        return -1;
    const QString damaged = QStringLiteral("Could not decompress the document (damaged or truncated body).");
    while (!m_ended && maxSize > 0) {
        // The flag byte goes to a byte of its own; past the declared size only a one-byte probe for the
        // stream's end is inflated, so a lying header cannot make the body produce more than it says.
        char spare = 0;
        // m_declared counts the flag byte. With 5 declared, the first pass puts one byte in spare,
        // the next ones deliver 4, and then room is 0 and the probe looks for the stream's end.
        const bool flag = m_produced == 0 && m_declared > 0;
        const qint64 room = qint64(m_declared) - m_produced;
        const bool probe = room <= 0;
        m_stream->next_out = reinterpret_cast<Bytef *>(flag || probe ? &spare : data);
        m_stream->avail_out = uInt(flag || probe ? 1 : qMin(qMin(maxSize, room), qint64(1) << 30));
        const uLong before = m_stream->total_out;
        const int rc = inflate(m_stream.get(), Z_NO_FLUSH);
        const qint64 produced = qint64(m_stream->total_out - before);
        m_produced += produced;
        if (rc == Z_STREAM_END)
            m_ended = true;
        // A truncated body ends up here as well: without input inflate() makes no progress and
        // returns Z_BUF_ERROR.
        if ((rc != Z_OK && rc != Z_STREAM_END) || (probe && produced > 0)
            || (m_ended && m_produced != m_declared)) {
            refuse(damaged);
            return -1;
        }
        // Flag and probe passes have nothing for the reader, so the loop goes on instead of
        // returning 0 in mid-stream.
        if (!flag && !probe && produced > 0) {
            m_delivered += produced;
            return produced;
        }
    }
    return 0;
}

bool CXmlDataInflater::finish()
{
    char buffer[4096];
    while (!m_ended && m_reason.isEmpty()) {
        if (readData(buffer, sizeof buffer) < 0)
            break;
    }
    return m_reason.isEmpty();
}

QByteArray CXmlDataInflater::inflateAll(const QByteArray &body, QString *reason)
{
    CXmlDataInflater device(body);
    QByteArray xml;
    if (device.start()) {
        // The declared size is checked against the body's length before this allocation.
        xml.resize(int(qMax<qint64>(0, qint64(device.m_declared) - 1)));
        qint64 filled = 0;
        while (filled < xml.size()) {
            const qint64 got = device.read(xml.data() + filled, xml.size() - filled);
            if (got <= 0)
                break;
            filled += got;
        }
        // A full array does not prove that the stream ended; this runs the probe for its end and
        // may still set a reason.
        device.finish();
        xml.resize(int(filled));
    }
    *reason = device.reason();
    return device.reason().isEmpty() ? xml : QByteArray();
}
