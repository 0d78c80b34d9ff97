// The special data of one document object as the reader met it: each child element of the object's
// special element with its name, its attributes and the texts of its "value" children. The reader
// keeps it until the object's properties are read, since what it means depends on them.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

struct CXmlSpecialData
{
    struct Row
    {
        QString tag;
        QHash<QString, QString> attributes;
        QStringList values;
    };
    bool present = false;
    QVector<Row> rows;
};
