// The document reader: rebuilds the object tree from the XML in one stream pass. Documents of older
// formats are also parsed into a tree for the reads of their fix-ups and converters, which look at
// elements out of stream order; objects and properties are still read from the stream.
#include "cxmldata.h"

#include "tree/cbase.h"
#include "tree/cblock.h"
#include "tree/cdetachedpages.h"
#include "properties/cenums.h"
#include "properties/cinheritinggeneratedclass.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "properties/cpropertydescriptor.h"
#include "styles/cstylefont.h"
#include "styles/cstylemagazine.h"
#include "utilities/cxmlguard.h"
#include "cxmlelementreader.h"
#include "cxmlspecialdata.h"

#include <QLoggingCategory>
#include <QVarLengthArray>
#include <QXmlStreamWriter>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
template<typename T>
bool isA(const CAbstractGeneratedClass *object)
{
    return object->metaObject()->inherits(&T::staticMetaObject);
}

bool isClassNamed(const CAbstractGeneratedClass *object, const char *name)
{
    return qstrcmp(object->getQObject()->metaObject()->className(), name) == 0;
}

// Copies the element the stream is at, with its subtree, up to its end element.
void copyElement(CXmlElementReader *xml, QXmlStreamWriter *writer)
{
    int depth = 0;
    do {
        xml->writeCurrentToken(writer);
        if (xml->isStartElement())
            ++depth;
        else if (xml->isEndElement())
            --depth;
        if (depth == 0)
            return;
        xml->readNext();
    } while (!xml->hasError());
}

QString textAt(const QDomElement &from, const QStringList &path)
{
    QDomElement e = from;
    for (const QString &step : path)
        e = e.firstChildElement(step);
    return e.text();
}
}

// The texts of an object's property elements by row, as they are met in the stream; applied to the
// object once its plugged sub-objects have been read. The texts themselves lie in the reader's arena
// (CXmlData::m_propertyTextArena), where a row holds its offset and length.
struct CXmlData::PropertyTexts
{
    struct Text
    {
        int offset = 0;
        int length = 0;
        bool present = false;
    };
    QVarLengthArray<Text, 160> rows;
    bool found = false;     // the object's "properties" element was met
    QString database;       // the first "database" element's text (the fix-up of formats before 23)
    bool databaseSeen = false;
};

namespace {
// A text of the arena as its own string: null when empty, as the stream reader gives an empty element.
QString arenaText(const QString &arena, int offset, int length)
{
    return length == 0 ? QString() : QString(arena.constData() + offset, length);
}
}

bool CXmlData::applyPropertyText(CAbstractGeneratedClass *object, int index, const QString &value)
{
    if (object->propertyEnumType(index) == CAbstractGeneratedClass::NoEnumType)
        return object->setProperty(index, value);
    if (object->setPropertyByEnumKey(index, value))
        return true;
    // Writers fall back to the number where a value has no key; read it back as the number.
    bool isNumber = false;
    value.trimmed().toInt(&isNumber);
    return isNumber && object->setProperty(index, value.trimmed());
}

bool CXmlData::readRootElement(CXmlElementReader *xml, const QDomElement &root, CDetachedPages *pages,
                               QByteArray *rest) const
{
    // Up to the root element's start (the tokens are checked as they are read).
    while (xml->readNext() != QXmlStreamReader::StartElement) {
        if (xml->tokenType() == QXmlStreamReader::Invalid || xml->tokenType() == QXmlStreamReader::EndDocument)
            return false;
    }
    // The root's children are read into pages; the rest of its content is kept as text, read into
    // the project once the whole document has read. Like any object's, only the first "children"
    // element counts.
    QXmlStreamWriter writer(rest);
    writer.writeStartElement(xml->name().toString());
    bool childrenRead = false;
    while (xml->readNextStartElement()) {
        if (xml->name() != QLatin1String("children")) {
            copyElement(xml, &writer);
        } else if (childrenRead) {
            xml->skipCurrentElement();
        } else {
            childrenRead = true;
            readChildren(pages, xml, root.firstChildElement(QStringLiteral("children")));
        }
    }
    writer.writeEndElement();
    // What follows the root is still checked (comments, or an error for anything else).
    while (!xml->atEnd())
        xml->readNext();
    return !xml->hasError();
}

void CXmlData::readBase(CBase *base, CXmlElementReader *xml, const QDomElement &tree) const
{
    // Only the compatibility reading of old formats looks up an object's element.
    if (!tree.isNull() && m_format < 16)
        m_elements.insert(base, tree);
    m_baseStack.append(base);
    readObjectContent(base, base, xml, tree);
    if (m_baseStack.isEmpty() || m_baseStack.takeLast() != base)
        qCWarning(lcXml) << "base stack corrupted!";
}

void CXmlData::readObjectContent(CAbstractGeneratedClass *object, CBase *base, CXmlElementReader *xml,
                                 const QDomElement &tree) const
{
    // Each kind of content counts once, as its first element of that name: plugged sub-objects, the
    // properties and the children. Everything else is skipped with its subtree.
    const QStringList pluggedNames = object->pluggedObjectNames();
    QVarLengthArray<bool, 8> pluggedRead(pluggedNames.size());
    std::fill(pluggedRead.begin(), pluggedRead.end(), false);
    PropertyTexts texts;
    const int arenaStart = m_propertyTextArena.size();
    CXmlSpecialData special;
    const QString specialName = object->haveSpecialData() ? specialElementName(object) : QString();
    bool applied = false;
    bool childrenRead = false;
    while (xml->readNextStartElement()) {
        const QStringRef name = xml->name();
        if (!texts.found && name == QLatin1String("properties")) {
            readPropertyTexts(object, xml, &texts);
            continue;
        }
        if (base && !childrenRead && name == QLatin1String("children")) {
            childrenRead = true;
            if (!applied)
                applyProperties(object, texts, tree);
            applied = true;
            readChildren(base, xml, tree.firstChildElement(QStringLiteral("children")));
            continue;
        }
        if (readPluggedObject(object, pluggedNames, pluggedRead.data(), xml))
            continue;
        if (!special.present && !specialName.isEmpty() && name == specialName) {
            readSpecialElement(xml, &special);
            continue;
        }
        xml->skipCurrentElement();
    }
    if (!applied)
        applyProperties(object, texts, tree);
    // Special data means what the object's properties say (a block's data source, a chart's type); an
    // object without properties reads none, except the database registry, which has no properties.
    if (special.present && (texts.found || isClassNamed(object, "CDatabasesModel")))
        applySpecialData(object, special);
    m_propertyTextArena.truncate(arenaStart);
}

bool CXmlData::readPluggedObject(CAbstractGeneratedClass *object, const QStringList &names,
                                 bool *read, CXmlElementReader *xml) const
{
    const QStringRef name = xml->name();
    for (int i = 0; i < names.size(); ++i) {
        if (read[i] || names.at(i) != name)
            continue;
        read[i] = true;
        CAbstractGeneratedClass *plugged = object->getPluggedObject(names.at(i));
        if (!plugged)
            return false;
        readObjectContent(plugged, nullptr, xml, QDomElement());
        return true;
    }
    return false;
}

void CXmlData::readChildren(CBase *base, CXmlElementReader *xml, const QDomElement &tree) const
{
    // The tree of an older format holds the same elements in the same order as the stream.
    QDomElement treeChild;
    bool first = true;
    // Each object level is an element and its "children"; the reader recurses once per level.
    if (2 * (m_baseStack.size() + 1) > maxNestingDepth) {
        xml->raiseError(CXmlGuard::tooDeepText(maxNestingDepth));
        return;
    }
    while (xml->readNextStartElement()) {
        if (!tree.isNull()) {
            treeChild = first ? tree.firstChildElement() : treeChild.nextSiblingElement();
            first = false;
        }
        const CEnums::ObjectType type = CEnums::objectTypeFromStr(xml->name().toString());
        CBase *created = type == CEnums::InvalidObject
            ? nullptr
            : base->createChild(type, xml->attributes().value(QLatin1String("creationArguments")).toString());
        if (created)
            readBase(created, xml, treeChild);
        else
            xml->skipCurrentElement(); // unknown elements are skipped with their subtree
    }
}

void CXmlData::readPropertyTexts(CAbstractGeneratedClass *object, CXmlElementReader *xml,
                                 PropertyTexts *texts) const
{
    // Two rows of one object may share a stored name (a group's own "clip" and the page item's):
    // they are stored as elements of that name in index order, so the n-th element of a name
    // belongs to the n-th row of that name. The writer stores the rows in index order, so the row
    // after the last one found is tried first; other orders are looked up by name.
    const StoredNames &names = storedNames(object);
    texts->found = true;
    texts->rows.resize(names.count);
    QVarLengthArray<int, 160> used(names.indexes.size());
    std::fill(used.begin(), used.end(), 0);
    int expected = 0;
    while (xml->readNextStartElement()) {
        const QStringRef tag = xml->name();
        int row = -1;
        if (expected < names.count) {
            const StoredNames::Row &next = names.rows.at(expected);
            if (used[next.slot] == next.ordinal && next.name == tag)
                row = expected;
        }
        if (row < 0) {
            const auto slot = names.slotOf.constFind(tag.toString());
            if (slot != names.slotOf.cend() && used[*slot] < names.indexes.at(*slot).size())
                row = names.indexes.at(*slot).at(used[*slot]);
        }
        const bool database = m_format < 23 && !texts->databaseSeen && tag == QLatin1String("database");
        if (row < 0 && !database) {
            xml->skipCurrentElement();
            continue;
        }
        const int offset = m_propertyTextArena.size();
        xml->appendElementText(&m_propertyTextArena);
        const int length = m_propertyTextArena.size() - offset;
        if (database) {
            texts->database = arenaText(m_propertyTextArena, offset, length);
            texts->databaseSeen = true;
        }
        if (row < 0) {
            m_propertyTextArena.truncate(offset);
            continue;
        }
        ++used[names.rows.at(row).slot];
        texts->rows[row] = {offset, length, true};
        expected = row + 1;
    }
}

void CXmlData::applyProperties(CAbstractGeneratedClass *object, const PropertyTexts &texts,
                               const QDomElement &tree) const
{
    readGeneratedClassInfoCompatibility(object, tree);
    if (!texts.found)
        return;
    const StoredNames &names = storedNames(object);
    // A parsed row reads the arena in place through this string, which lends each row's text in
    // turn (setRawData keeps its header once the row before has let go of it); any other row gets a
    // string of its own to keep.
    QString lent;
    for (int index = 0; index < texts.rows.size(); ++index) {
        const PropertyTexts::Text &read = texts.rows.at(index);
        if (!read.present)
            continue;
        const StoredNames::Row &row = names.rows.at(index);
        QString value;
        if (row.parsed && read.length > 0)
            value = lent.setRawData(m_propertyTextArena.constData() + read.offset, read.length);
        else
            value = arenaText(m_propertyTextArena, read.offset, read.length);
        const QString &tag = row.name;
        if (m_format < 23 && texts.database.isEmpty()
            && (tag == QLatin1String("dbRowId") || tag == QLatin1String("dbFieldName")))
            value.clear();
        value = mapObjectPropertyValue(object, index, value, m_format, OldToNew);
        if (row.enumerated)
            applyPropertyText(object, index, value);
        else
            object->setProperty(index, value);
    }
}

const CXmlData::StoredNames &CXmlData::storedNames(CAbstractGeneratedClass *object) const
{
    const QMetaObject *metaObject = object->metaObject();
    auto it = m_storedNames.find(metaObject);
    if (it != m_storedNames.end())
        return *it;
    StoredNames names;
    names.count = object->propertiesCount();
    // Text-inherited classes keep every row's text ("Inherited" or a value).
    const bool keepsTexts = dynamic_cast<const CInheritingGeneratedClass *>(object) != nullptr;
    for (int index = 0; index < names.count; ++index) {
        const QString stored = mapObjectPropertyName(object, object->propertyName(index), m_format, NewToOld);
        auto slot = names.slotOf.find(stored);
        if (slot == names.slotOf.end()) {
            slot = names.slotOf.insert(stored, names.indexes.size());
            names.indexes.append(QVector<int>());
        }
        const CPropertyDescriptor *descriptor = object->propertyDescriptor(index);
        const bool parsed = !keepsTexts && descriptor && qstrcmp(descriptor->qtType, "QString") != 0;
        names.rows.append({stored, *slot, names.indexes.at(*slot).size(),
                           object->propertyEnumType(index) != CAbstractGeneratedClass::NoEnumType, parsed});
        names.indexes[*slot].append(index);
    }
    return *m_storedNames.insert(metaObject, names);
}

void CXmlData::readGeneratedClassInfoCompatibility(CAbstractGeneratedClass *object,
                                                   const QDomElement &element) const
{
    if (m_format < 15 && isA<CBlock>(object)) {
        const QString text = textAt(element, {"style", "properties", "userMainQml"});
        const int index = compatIndex(object, QStringLiteral("userQml"));
        if (!text.isEmpty() && index >= 0)
            object->setProperty(index, text);
    }
    if (m_format < 16) {
        const QDomElement owner = m_baseStack.isEmpty() ? QDomElement() : m_elements.value(m_baseStack.last());
        if (isA<CMagazine>(object)) {
            readMovedProperties(object, magazineStyleToMagazineProperties,
                                element.firstChildElement(QStringLiteral("magazineStyle")));
        } else if (isA<CStyleMagazine>(object)) {
            readMovedProperties(object, magazineToMagazineStyleProperties, owner);
            readMovedProperties(object, styleToMagazineStyleProperties,
                                owner.firstChildElement(QStringLiteral("style")));
        } else if (isA<CPage>(object)) {
            readMovedProperties(object, pageStyleToPageProperties,
                                element.firstChildElement(QStringLiteral("style")));
        } else if (isA<CStyleFont>(object)) {
            readMovedProperties(object, styleToFontStyleProperties,
                                owner.firstChildElement(QStringLiteral("style")));
        }
    }
    if (m_format <= 18 && isA<CBlock>(object)) {
        const int index = compatIndex(object, QStringLiteral("dataSourceType"));
        if (!textAt(element, {"properties", "database"}).isEmpty() && index >= 0)
            setGeneratedClassProperty(object, index, QStringLiteral("CBlock::SqlDataSource"));
    }
}

int CXmlData::compatIndex(const CAbstractGeneratedClass *object, const QString &name)
{
    const int index = object->propertyIndexByName(name);
    if (index < 0)
        qCWarning(lcXml) << "Unable to find compat property" << name << "in object" << object->getQObject();
    return index;
}

bool CXmlData::readMovedProperties(CAbstractGeneratedClass *object, const QStringList &names,
                                   const QDomElement &element) const
{
    const QDomElement props = element.firstChildElement(QStringLiteral("properties"));
    bool ok = true;
    for (const QString &name : names) {
        const QString oldName = mapObjectPropertyName(object, name, m_format, NewToOld);
        const QDomElement e = props.firstChildElement(oldName);
        if (e.isNull())
            continue;
        const int index = object->propertyIndexByName(name);
        if (index >= 0) {
            setGeneratedClassProperty(object, index, e.text());
            continue;
        }
        // The current model has no place for it: the value stays in the log, not silently lost.
        qCWarning(lcXml).nospace().noquote() << "Unable to find compat property " << name << " in object "
                                   << object->getQObject() << ": its old value " << e.text()
                                   << " (\"" << oldName << "\") is not kept";
        ok = false;
    }
    return ok;
}

bool CXmlData::setGeneratedClassProperty(CAbstractGeneratedClass *object, int index, const QString &value) const
{
    return applyPropertyText(object, index, mapObjectPropertyValue(object, index, value, m_format, OldToNew));
}
