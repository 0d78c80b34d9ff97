#include "cxmlstreamtokens.h"

#include "utilities/cxmlguard.h"

#include <QIODevice>
#include <QXmlStreamWriter>

// Passes on the bytes of a device once the guard has accepted them, and none after the first it refuses.
class CXmlStreamTokens::GuardedDevice : public QIODevice
{
public:
    explicit GuardedDevice(std::unique_ptr<QIODevice> source)
        : m_source(std::move(source))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    // More may come while the source has more and nothing was refused.
    qint64 bytesAvailable() const override
    {
        return m_guard.bytesError().isEmpty() ? m_source->bytesAvailable() + QIODevice::bytesAvailable() : 0;
    }
    // Empty unless the guard refused the bytes.
    QString refusal() const { return m_guard.bytesError(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_guard.bytesError().isEmpty() || !m_source->isOpen())
            return -1;
        const qint64 got = m_source->read(data, qMin(maxSize, qint64(1) << 20));
        return got <= 0 ? got : m_guard.checkBytes(data, int(got));
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::unique_ptr<QIODevice> m_source;
    CXmlGuard m_guard;
};

CXmlStreamTokens::CXmlStreamTokens(const QString &text)
    : m_reader(text)
{
    // Names stay as written (prefix and all), as in a document read without namespaces.
    m_reader.setNamespaceProcessing(false);
}

CXmlStreamTokens::CXmlStreamTokens(std::unique_ptr<QIODevice> device, int maxDepth)
    : m_device(std::make_unique<GuardedDevice>(std::move(device)))
    , m_reader(m_device.get())
    , m_guard(std::make_unique<CXmlGuard>(maxDepth))
{
}

CXmlStreamTokens::~CXmlStreamTokens() = default;

QXmlStreamReader::TokenType CXmlStreamTokens::readNext()
{
    m_reader.readNext();
    // Bytes the guard refused end the reader's input: the refusal is the error, where the reader stopped.
    if (m_device && m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
        && !m_device->refusal().isEmpty()) {
        m_reader.raiseError(m_device->refusal());
    } else if (m_guard) {
        m_guard->check(&m_reader);
    }
    return m_reader.tokenType();
}

QStringRef CXmlStreamTokens::qualifiedName() const
{
    return m_reader.tokenType() == QXmlStreamReader::EntityReference ? m_reader.name() : m_reader.qualifiedName();
}

QStringRef CXmlStreamTokens::name() const
{
    return m_reader.name();
}

QStringRef CXmlStreamTokens::text() const
{
    return m_reader.tokenType() == QXmlStreamReader::ProcessingInstruction ? m_reader.processingInstructionData()
                                                                            : m_reader.text();
}

void CXmlStreamTokens::writeToken(QXmlStreamReader::TokenType, QXmlStreamWriter *writer) const
{
    writer->writeCurrentToken(m_reader);
}
