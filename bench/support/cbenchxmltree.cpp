#include "cbenchxmltree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

bool CBenchXmlTree::read(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    std::vector<Node *> stack;
    m_root = Node();
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node *node = &m_root;
            if (!stack.empty()) {
                stack.back()->leaf = false;
                stack.back()->children.emplace_back();
                node = &stack.back()->children.back();
            } else if (haveRoot) {
                return false;
            }
            haveRoot = true;
            node->name = reader.name().toString();
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                node->attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
            stack.push_back(node);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!stack.empty() && !reader.isWhitespace())
                stack.back()->text += reader.text();
            break;
        default:
            break;
        }
    }
    return haveRoot && !reader.hasError();
}

QByteArray CBenchXmlTree::write() const
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writeNode(m_root, &writer);
    writer.writeEndDocument();
    return out;
}

void CBenchXmlTree::writeNode(const Node &node, QXmlStreamWriter *writer)
{
    if (node.leaf && node.attributes.isEmpty()) {
        writer->writeTextElement(node.name, node.text);
        return;
    }
    writer->writeStartElement(node.name);
    for (const auto &attribute : node.attributes)
        writer->writeAttribute(attribute.first, attribute.second);
    for (const Node &child : node.children)
        writeNode(child, writer);
    writer->writeEndElement();
}
