// One saved query of a project against a Parse server: the class it reads, its constraints and its result
// cache. A query is known everywhere by its hash (a block's "parseQueryId" names one by it).
#pragma once

#include "coreglobal.h"

#include <QJsonObject>
#include <QString>

class CORE_EXPORT CParseQuery
{
public:
    QString name;
    QString className;
    // Members such as "where", "order", "limit", "skip", "keys", "include", passed to the server.
    QJsonObject query;
    QString cacheFileName;
    bool useCache = false;

    // Equal class name and constraints; name and cache settings do not count.
    bool operator==(const CParseQuery &other) const;
    bool operator!=(const CParseQuery &other) const { return !(*this == other); }
    bool isValid() const { return !className.isEmpty(); }
    // SHA-1 of the class name followed by the compact JSON of the query (members in key order), as 40
    // lower-case hexadecimal digits.
    QByteArray getHash() const;
    // The query becomes the text's top-level object; text that is not a JSON object gives an empty one.
    void setQueryAsString(const QString &text);

    // The empty query, one for the whole process.
    static const CParseQuery &empty();
};
