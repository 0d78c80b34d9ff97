#include "blockdata/cparsequery.h"

#include <QCryptographicHash>
#include <QJsonDocument>

bool CParseQuery::operator==(const CParseQuery &other) const
{
    return className == other.className && query == other.query;
}

QByteArray CParseQuery::getHash() const
{
    const QByteArray text = className.toUtf8() + QJsonDocument(query).toJson(QJsonDocument::Compact);
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
}

void CParseQuery::setQueryAsString(const QString &text)
{
    query = QJsonDocument::fromJson(text.toUtf8()).object();
}

const CParseQuery &CParseQuery::empty()
{
    static const CParseQuery query;
    return query;
}
