// A read-only, random-access device over one byte range of a file: one resource inside a package file.
#pragma once

#include "coreglobal.h"

#include <QIODevice>

class QFile;

class CORE_EXPORT CFilePart : public QIODevice
{
    Q_OBJECT

public:
    explicit CFilePart(const QString &name, QObject *parent = nullptr);
    ~CFilePart() override;

    QString itemName() const { return m_itemName; }
    // Set the range before open().
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    void setOffset(qint64 offset) { m_offset = offset; }
    void setSize(qint64 size) { m_size = size; }

    bool isSequential() const override;
    // Read modes only; false (and closed) for write access, a missing file or a negative range.
    bool open(OpenMode mode) override;
    qint64 size() const override;
    bool seek(qint64 pos) override;
    qint64 bytesAvailable() const override;

protected:
    // Never reads beyond the range; 0 at its end.
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QFile *m_file = nullptr;
    QString m_itemName;
    QString m_fileName;
    qint64 m_offset = 0;
    qint64 m_size = 0;
};
