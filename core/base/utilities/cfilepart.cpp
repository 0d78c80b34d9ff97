#include "utilities/cfilepart.h"

#include <QFile>

CFilePart::CFilePart(const QString &name, QObject *parent)
    : QIODevice(parent)
    , m_itemName(name)
{
}

CFilePart::~CFilePart() = default;

bool CFilePart::isSequential() const
{
    return false;
}

bool CFilePart::open(OpenMode mode)
{
    if (!m_file)
        m_file = new QFile(this);
    m_file->setFileName(m_fileName);
    if (mode & (WriteOnly | Append))
        return false;
    if (m_offset < 0 || m_size < 0)
        return false;
    if (!m_file->open(mode | Unbuffered))
        return false;
    if (m_file->seek(m_offset) && QIODevice::open(mode))
        return true;
    m_file->close();
    return false;
}

qint64 CFilePart::size() const
{
    return m_size;
}

bool CFilePart::seek(qint64 pos)
{
    if (!m_file)
        return false;
    return m_file->seek(m_offset + pos) && QIODevice::seek(pos);
}

qint64 CFilePart::bytesAvailable() const
{
    // For a random-access device the base class already answers size() - pos() plus what it buffered;
    // adding the file's remaining bytes on top would count the range twice.
    return QIODevice::bytesAvailable();
}

qint64 CFilePart::readData(char *data, qint64 maxSize)
{
    if (!m_file)
        return -1;
    const qint64 remaining = m_offset + m_size - m_file->pos();
    const qint64 wanted = qMin(maxSize, remaining);
    if (wanted <= 0)
        return 0;
    const qint64 read = m_file->read(data, wanted);
    return read > 0 ? read : 0;
}

qint64 CFilePart::writeData(const char *, qint64)
{
    return -1;
}
