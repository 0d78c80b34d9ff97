// A document body as a sequential device: the compressed form (a 4-byte big-endian size, then a zlib
// stream) inflated a block at a time as the reader asks for it, so the XML is parsed while it is
// inflated and never held whole. The first inflated byte (the flag byte) is dropped.
#pragma once

#include "coreglobal.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

struct z_stream_s;

class CORE_EXPORT CXmlDataInflater : public QIODevice
{
    Q_OBJECT

public:
    // body must stay unchanged while the device reads it (it is shared, not copied).
    explicit CXmlDataInflater(const QByteArray &body, QObject *parent = nullptr);
    ~CXmlDataInflater() override;

    // Checks the declared size and opens the device; false with reason() when the body is refused.
    bool start();
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // Inflates what is left, so a body whose XML ended early is still checked to its end and size.
    bool finish();
    // Why the body does not inflate; empty while it does.
    QString reason() const { return m_reason; }
    // XML bytes delivered so far (the flag byte not counted).
    qint64 delivered() const { return m_delivered; }

    // The whole XML of a body, or empty with reason set.
    static QByteArray inflateAll(const QByteArray &body, QString *reason);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool refuse(const QString &reason);

    QByteArray m_body;
    std::unique_ptr<z_stream_s> m_stream;
    quint32 m_declared = 0;
    qint64 m_produced = 0;
    qint64 m_delivered = 0;
    bool m_ended = false;
    QString m_reason;
};
