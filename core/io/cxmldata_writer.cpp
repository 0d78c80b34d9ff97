// The document writer: one element per document object, its plugged sub-objects, special data,
// properties and children.
#include "cxmldata.h"

#include "tree/cbase.h"
#include "properties/cenums.h"
#include "tree/cmagazine.h"
#include "cxmlstepwriter.h"

#include <QDeadlineTimer>
#include <QXmlStreamWriter>

namespace {
// Shared by the writing of the element and by the property name check in
// writeGeneratedClassInfo(), so the two cannot drift apart.
const QString scriptContentName = QStringLiteral("scriptContent");

// "scriptContent" keeps its double quotes raw (text searches of the document rely on it); every
// other character is escaped as usual.
void writeScriptContent(const QString &text, QXmlStreamWriter *writer)
{
    writer->writeStartElement(scriptContentName);
    // The quotes are what the split removes, so one is written back before each piece but the
    // first: a"b gives the pieces a and b with one raw quote between them, and a text without
    // quotes is a single piece.
    const QStringList pieces = text.split(QLatin1Char('"'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            writer->writeCharacters(QString()); // close the start tag before writing raw bytes
            // This goes past the writer to its device, so the writer must have one; a writer over
            // a QByteArray has its own buffer device.
            writer->device()->write("\"", 1);
        }
        writer->writeCharacters(pieces.at(i));
    }
    writer->writeEndElement();
}

QString propertyText(CAbstractGeneratedClass *object, int index)
{
    // An enum property is written as its key where it has one; an empty key falls through to the
    // plain property value.
    if (object->propertyEnumType(index) != CAbstractGeneratedClass::NoEnumType) {
        const QString key = object->propertyEnumKey(index, true);
        if (!key.isEmpty())
            return key;
    }
    return object->getProperty(index);
}
}

QByteArray CXmlData::generateXmlContent(const CBase *base)
{
    // A deadline that does not expire makes one write() call go through the whole tree. A null
    // base fails the writer at once, and the result is then empty.
    CXmlStepWriter writer(base);
    writer.write(QDeadlineTimer(QDeadlineTimer::Forever));
    return writer.result();
}

QByteArray CXmlData::generateFileContent(const CMagazine *magazine)
{
    return generateFileContentFromXmlContent(generateXmlContent(magazine));
}

// Leaves the object's element open, and the "children" element too when it returns true. The
// caller must pass that result to writeObjectEnd() after the children are written, or the end tags
// do not match.
bool CXmlData::writeObjectStart(const CBase *base, QXmlStreamWriter *writer)
{
    auto *object = const_cast<CBase *>(base);
    writer->writeStartElement(CEnums::objectTypeToStr(base->type()));
    const QString arguments = object->creationArguments();
    if (!arguments.isEmpty())
        writer->writeAttribute(QStringLiteral("creationArguments"), arguments);
    // Comes after the attribute: the writer can add attributes only while the start tag is still
    // open, and this call may write child elements.
    writeGeneratedClassInfo(base, writer);
    if (base->childCount() == 0)
        return false;
    writer->writeStartElement(QStringLiteral("children"));
    return true;
}

void CXmlData::writeObjectEnd(bool childrenOpen, QXmlStreamWriter *writer)
{
    if (childrenOpen)
        writer->writeEndElement();
    writer->writeEndElement();
}

void CXmlData::writeGeneratedClassInfo(const CAbstractGeneratedClass *constObject, QXmlStreamWriter *writer)
{
    auto *object = const_cast<CAbstractGeneratedClass *>(constObject);
    // Plugged objects are written by recursion, each in an element with its plug name, and a null
    // one leaves no element.
    for (const QString &name : object->pluggedObjectNames()) {
        CAbstractGeneratedClass *plugged = object->getPluggedObject(name);
        if (!plugged)
            continue;
        writer->writeStartElement(name);
        writeGeneratedClassInfo(plugged, writer);
        writer->writeEndElement();
    }
    if (object->haveSpecialData())
        writeSpecialData(object, writer);
    // The "properties" element is opened at the first property that passes the filter, so an
    // object whose properties are all filtered out gets no empty element.
    bool open = false;
    for (int i = 0; i < object->propertiesCount(); ++i) {
        if (object->xmlFilterProperty(i))
            continue;
        if (!open) {
            writer->writeStartElement(QStringLiteral("properties"));
            open = true;
        }
        const QString name = object->propertyName(i);
        const QString text = propertyText(object, i);
        if (name == scriptContentName)
            writeScriptContent(text, writer);
        else
            writer->writeTextElement(name, text);
    }
    if (open)
        writer->writeEndElement();
}
