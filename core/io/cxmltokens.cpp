/*
 * Replays the current token of a token source into a QXmlStreamWriter, so a document can be copied
 * token by token. The given type selects the write call, while name, attributes and text come from
 * the virtual accessors, so this has to run before the next readNext().
 */
#include "cxmltokens.h"

#include <QXmlStreamWriter>

void CXmlTokens::writeToken(QXmlStreamReader::TokenType type, QXmlStreamWriter *writer) const
{
    // The document's own declaration and end are the writer's to make.
    switch (type) {
    case QXmlStreamReader::StartElement:
        writer->writeStartElement(qualifiedName().toString());
        writer->writeAttributes(attributes());
        break;
    case QXmlStreamReader::EndElement:
        writer->writeEndElement();
        break;
    // Both kinds arrive as Characters; without the check a CDATA section would come out as escaped
    // text.
    case QXmlStreamReader::Characters:
        if (isCDATA())
            writer->writeCDATA(text().toString());
        else
            writer->writeCharacters(text().toString());
        break;
    case QXmlStreamReader::Comment:
        writer->writeComment(text().toString());
        break;
    case QXmlStreamReader::DTD:
        writer->writeDTD(text().toString());
        break;
    case QXmlStreamReader::EntityReference:
        writer->writeEntityReference(qualifiedName().toString());
        break;
    case QXmlStreamReader::ProcessingInstruction:
        writer->writeProcessingInstruction(processingInstructionTarget().toString(), text().toString());
        break;
    default:
        break;
    }
}
