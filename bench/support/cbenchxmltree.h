// A document's XML held as plain C++ nodes, so a baseline can write the same tree with
// QXmlStreamWriter alone: no property lookups, no object tree.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QPair>

#include <vector>

class QXmlStreamWriter;

class CBenchXmlTree
{
public:
    // Reads the XML; false when it does not parse.
    bool read(const QByteArray &xml);
    // The same tree as XML, written as the document writer formats it (indent of four).
    QByteArray write() const;

private:
    struct Node
    {
        QString name;
        QString text;
        // Copied out of the reader: its attributes would keep the reader's whole buffer alive.
        QVector<QPair<QString, QString>> attributes;
        std::vector<Node> children;
        bool leaf = true; // no element children: written as a text element
    };

    static void writeNode(const Node &node, QXmlStreamWriter *writer);

    Node m_root;
};
