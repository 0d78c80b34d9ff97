/*
 * Reads resource files as text through one shared instance and answers repeated requests from a
 * hash keyed by file name.
 */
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
    const auto kept = m_texts.constFind(qrcFile);
    if (kept != m_texts.cend())
        return kept.value();
    QFile file(QStringLiteral(":/") + qrcFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromLocal8Bit(file.readAll());
    // A failed open returns before this, so it is tried again next time.
    m_texts.insert(qrcFile, text);
    return text;
}
