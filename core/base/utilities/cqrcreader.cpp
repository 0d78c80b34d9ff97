#include "utilities/cqrcreader.h"

#include "utilities/capplicationowned.h"

#include <QFile>

CQrcReader::CQrcReader(QObject *parent)
    : QObject(parent)
{
}

CQrcReader *CQrcReader::instance()
{
    static QPointer<CQrcReader> reader;
    return applicationOwned(reader, [] { return new CQrcReader; });
}

QString CQrcReader::readQrcFile(const QString &qrcFile) const
{
    QFile file(QStringLiteral(":/") + qrcFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}
