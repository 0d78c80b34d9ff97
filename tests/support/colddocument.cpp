/*
 * Builds a project document as a DOM tree whose layout depends on the format number, then hands
 * its XML to the container writer. The add methods create an object with its id and return its
 * element, which the caller passes back as a parent or to set properties. QDomElement is a handle
 * to a shared node, so changes through a const reference or a copy still reach the document. Most
 * paths go through element(), which creates what is missing.
 */
#include "colddocument.h"

#include "cxmldata.h"

#include <QFile>

// The root takes id 1, and objects added later count on from there in the order of creation.
COldDocument::COldDocument(int format)
    : m_format(format)
{
    QDomElement magazine = m_document.createElement(QStringLiteral("magazine"));
    m_document.appendChild(magazine);
    setProperty(magazine, QStringLiteral("id"), QString::number(m_nextId++));
}

QDomElement COldDocument::addObject(const QDomElement &parent, const QString &container, const QString &tag,
                                    const QString &title)
{
    QDomElement object = appendElement(element(parent, {container}), tag);
    setProperty(object, QStringLiteral("id"), QString::number(m_nextId++));
    // A null title, the default of the add methods, writes no property, while an empty but
    // non-null one writes an empty title.
    if (!title.isNull())
        setProperty(object, QStringLiteral("title"), title);
    return object;
}

QDomElement COldDocument::addPage(const QDomElement &parent, const QString &title)
{
    return addObject(parent, isLegacy() ? QStringLiteral("pages") : QStringLiteral("children"),
                     QStringLiteral("page"), title);
}

QDomElement COldDocument::addBlock(const QDomElement &parent, const QString &kind, const QString &title)
{
    const bool legacy = isLegacy();
    QDomElement block = addObject(parent, legacy ? QStringLiteral("blocks") : QStringLiteral("children"),
                                  QStringLiteral("block"), title);
    // The legacy layout keeps the kind as a property among the others, the later one as an
    // attribute on the block element itself.
    if (legacy)
        setProperty(block, QStringLiteral("delegateType"), kind);
    else
        block.setAttribute(QStringLiteral("creationArguments"), kind);
    return block;
}

QDomElement COldDocument::addGroup(const QDomElement &page, const QString &title)
{
    return addObject(page, QStringLiteral("children"), QStringLiteral("group"), title);
}

void COldDocument::setProperty(const QDomElement &object, const QString &name, const QString &value)
{
    // An empty path puts "properties" directly below the object.
    setProperty(object, QStringList(), name, value);
}

void COldDocument::setProperty(const QDomElement &object, const QStringList &path, const QString &name,
                               const QString &value)
{
    const QDomElement properties = element(object, path + QStringList{QStringLiteral("properties")});
    QDomElement property = properties.firstChildElement(name);
    if (property.isNull())
        property = appendElement(properties, name);
    // Removes the old text first, so setting a property twice replaces its value instead of
    // joining both.
    while (property.hasChildNodes())
        property.removeChild(property.firstChild());
    property.appendChild(m_document.createTextNode(value));
}

void COldDocument::setDelegateProperty(const QDomElement &block, const QString &name, const QString &value)
{
    setProperty(block, {isLegacy() ? QStringLiteral("data") : QStringLiteral("delegate")}, name, value);
}

void COldDocument::addRule(const QDomElement &object, const QString &rule)
{
    const QString name = QStringLiteral("scriptContent");
    const QStringList path{QStringLiteral("scriptAdaptor")};
    // Looking the element up also creates it, so an object without rules reads as empty text and
    // its first rule gets no line break before it. Adding A and then B stores A, a newline, and B.
    const QString rules = element(object, path + QStringList{QStringLiteral("properties"), name}).text();
    setProperty(object, path, name, rules.isEmpty() ? rule : rules + QLatin1Char('\n') + rule);
}

void COldDocument::addPoint(const QDomElement &block, const QString &x, const QString &y, const QString &key,
                            const QString &text, const QString &file)
{
    // All points of a block share one "specialData" element, in the order of the calls.
    // Coordinates are strings and land in the attributes exactly as the test spells them.
    QDomElement point = appendElement(element(block, {QStringLiteral("specialData")}), QStringLiteral("point"));
    point.setAttribute(QStringLiteral("x"), x);
    point.setAttribute(QStringLiteral("y"), y);
    point.setAttribute(QStringLiteral("key"), key);
    point.setAttribute(QStringLiteral("text"), text);
    point.setAttribute(QStringLiteral("file"), file);
}

QDomElement COldDocument::element(const QDomElement &parent, const QStringList &path)
{
    QDomElement current = parent;
    for (const QString &name : path) {
        // Descends one name at a time and creates only the missing steps: for {"data",
        // "properties"} with "data" present, just "properties" is added. An empty path returns the
        // parent itself.
        QDomElement next = current.firstChildElement(name);
        current = next.isNull() ? appendElement(current, name) : next;
    }
    return current;
}

QDomElement COldDocument::appendElement(const QDomElement &parent, const QString &name, const QString &text)
{
    QDomElement child = m_document.createElement(name);
    if (!text.isEmpty())
        child.appendChild(m_document.createTextNode(text));
    // appendChild() is not const, so it is called on a copy of the handle, which refers to the
    // same node.
    QDomElement(parent).appendChild(child);
    return child;
}

QByteArray COldDocument::xml() const
{
    return m_document.toByteArray(4);
}

QByteArray COldDocument::file() const
{
    return CXmlData::generateFileContentFromXmlContent(xml(), m_format);
}

bool COldDocument::write(const QString &path) const
{
    QFile out(path);
    const QByteArray data = file();
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}
