// The document reader: rebuilds the object tree from a parsed document.
#include "cxmldata.h"

#include "cbase.h"
#include "cenums.h"

#include <QLoggingCategory>
#include <QVarLengthArray>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
const QStringList pageStyleToPageProperties = {"pageX", "pageY", "pageHeight", "pageWidth", "zoomable",
                                               "minZoom", "maxZoom", "snapVertically", "snapHorizontally"};
const QStringList magazineStyleToMagazineProperties = {"blurEnabled", "showCursor", "painterColor",
                                                       "painterSize", "particlesVisible", "particlesColor",
                                                       "particlesRandomColor", "particlesSize"};
const QStringList magazineToMagazineStyleProperties = {"blockExpandingOptions", "floatingBlocks",
                                                       "maximizedWidth", "maximizedHeight", "tocOrientation",
                                                       "tocMeasurement", "tocOffset", "tocElementWidth",
                                                       "tocElementHeight"};
const QStringList styleToMagazineStyleProperties = {"blockResizeDuration", "blockResizeAnimation",
                                                    "splashScreen"};
const QStringList styleToFontStyleProperties = {"backgroundColor", "marginTop", "marginLeft", "marginRight",
                                                "marginBottom"};

bool isA(const CAbstractGeneratedClass *object, const char *className)
{
    return object->getQObject()->inherits(className);
}

// The text of a property element. Its usual form, a single text node, is shared rather than copied
// (QDomElement::text() builds a new string for every element).
QString elementText(const QDomElement &e)
{
    const QDomNode only = e.firstChild();
    if (!only.isNull() && only.nextSibling().isNull() && (only.isText() || only.isCDATASection()))
        return only.nodeValue();
    return e.text();
}

QString textAt(const QDomElement &from, const QStringList &path)
{
    QDomElement e = from;
    for (const QString &step : path)
        e = e.firstChildElement(step);
    return e.text();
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

void CXmlData::readBase(CBase *base, const QDomElement *element) const
{
    // Only the compatibility reading of old formats looks up an object's element.
    if (element && m_format < 16)
        m_elements.insert(base, *element);
    m_baseStack.append(base);
    const QDomElement own = element ? *element : QDomElement();
    readGeneratedClassInfo(base, own);
    const QDomElement children = own.firstChildElement(QStringLiteral("children"));
    for (QDomElement child = children.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const CEnums::ObjectType type = CEnums::objectTypeFromStr(child.nodeName());
        if (type == CEnums::InvalidObject)
            continue; // unknown elements are skipped with their subtree
        CBase *created = base->createChild(type, child.attribute(QStringLiteral("creationArguments")));
        if (created)
            readBase(created, &child);
    }
    if (m_baseStack.isEmpty() || m_baseStack.takeLast() != base)
        qCWarning(lcXml) << "base stack corrupted!";
}

void CXmlData::readGeneratedClassInfo(CAbstractGeneratedClass *object, const QDomElement &element) const
{
    const QStringList pluggedNames = object->pluggedObjectNames();
    for (const QString &name : pluggedNames) {
        if (CAbstractGeneratedClass *plugged = object->getPluggedObject(name))
            readGeneratedClassInfo(plugged, element.firstChildElement(name));
    }
    readGeneratedClassInfoCompatibility(object, element);
    const QDomElement props = element.firstChildElement(QStringLiteral("properties"));
    if (props.isNull() && !isA(object, "CDatabasesModel"))
        return;
    const QVector<QDomElement> elements = propertyElements(object, props);
    // The texts are read in a pass of their own: their nodes lie apart from the elements in memory,
    // and in a short loop the reads of several overlap instead of each waiting for the one before.
    QVector<QString> texts(elements.size());
    for (int index = 0; index < elements.size(); ++index) {
        if (!elements.at(index).isNull())
            texts[index] = elementText(elements.at(index));
    }
    const QString database = m_format < 23 ? textAt(props, {QStringLiteral("database")}) : QString();
    for (int index = 0; index < elements.size(); ++index) {
        const QDomElement &e = elements.at(index);
        if (e.isNull())
            continue;
        QString value = texts.at(index);
        if (m_format < 23 && database.isEmpty()
            && (e.tagName() == QLatin1String("dbRowId") || e.tagName() == QLatin1String("dbFieldName")))
            value.clear();
        value = mapObjectPropertyValue(object, index, value, m_format, OldToNew);
        applyPropertyText(object, index, value);
    }
    if (object->haveSpecialData())
        readSpecialData(object, element);
}

const CXmlData::StoredNames &CXmlData::storedNames(CAbstractGeneratedClass *object) const
{
    const QMetaObject *metaObject = object->getQObject()->metaObject();
    auto it = m_storedNames.find(metaObject);
    if (it != m_storedNames.end())
        return *it;
    StoredNames names;
    names.count = object->propertiesCount();
    for (int index = 0; index < names.count; ++index) {
        const QString stored = mapObjectPropertyName(object, object->propertyName(index), m_format, NewToOld);
        auto slot = names.slotOf.find(stored);
        if (slot == names.slotOf.end()) {
            slot = names.slotOf.insert(stored, names.indexes.size());
            names.indexes.append(QVector<int>());
        }
        names.rows.append({stored, *slot, names.indexes.at(*slot).size()});
        names.indexes[*slot].append(index);
    }
    return *m_storedNames.insert(metaObject, names);
}

QVector<QDomElement> CXmlData::propertyElements(CAbstractGeneratedClass *object, const QDomElement &props) const
{
    // One pass over "properties" (a search per property would make reading an object quadratic in
    // its property count). Two rows of one object may share a stored name (a group's own "clip" and
    // the page item's): they are stored as elements of that name in index order, so the n-th
    // element of a name belongs to the n-th row of that name. The writer stores the rows in index
    // order, so the row after the last one found is tried first; other orders are looked up by name.
    const StoredNames &names = storedNames(object);
    QVector<QDomElement> result(names.count);
    QVarLengthArray<int, 128> used(names.indexes.size());
    std::fill(used.begin(), used.end(), 0);
    int expected = 0;
    for (QDomElement e = props.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        int row = -1;
        if (expected < names.count) {
            const StoredNames::Row &next = names.rows.at(expected);
            if (used[next.slot] == next.ordinal && next.name == tag)
                row = expected;
        }
        if (row < 0) {
            const auto slot = names.slotOf.constFind(tag);
            if (slot == names.slotOf.cend() || used[*slot] >= names.indexes.at(*slot).size())
                continue;
            row = names.indexes.at(*slot).at(used[*slot]);
        }
        ++used[names.rows.at(row).slot];
        result[row] = e;
        expected = row + 1;
    }
    return result;
}

void CXmlData::readGeneratedClassInfoCompatibility(CAbstractGeneratedClass *object,
                                                   const QDomElement &element) const
{
    if (m_format < 15 && isA(object, "CBlock")) {
        const QString text = textAt(element, {"style", "properties", "userMainQml"});
        if (!text.isEmpty())
            object->setProperty(2, text);
    }
    if (m_format < 16) {
        const QDomElement owner = m_baseStack.isEmpty() ? QDomElement() : m_elements.value(m_baseStack.last());
        if (isA(object, "CMagazine")) {
            readMovedProperties(object, magazineStyleToMagazineProperties,
                                element.firstChildElement(QStringLiteral("magazineStyle")));
        } else if (isA(object, "CStyleMagazine")) {
            readMovedProperties(object, magazineToMagazineStyleProperties, owner);
            readMovedProperties(object, styleToMagazineStyleProperties,
                                owner.firstChildElement(QStringLiteral("style")));
        } else if (isA(object, "CPage")) {
            readMovedProperties(object, pageStyleToPageProperties,
                                element.firstChildElement(QStringLiteral("style")));
        } else if (isA(object, "CStyleFont")) {
            readMovedProperties(object, styleToFontStyleProperties,
                                owner.firstChildElement(QStringLiteral("style")));
        }
    }
    if (m_format <= 18 && isA(object, "CBlock")) {
        if (!textAt(element, {"properties", "database"}).isEmpty())
            setGeneratedClassProperty(object, 52, QStringLiteral("CBlock::SqlDataSource"));
    }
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
        if (index < 0) {
            qCWarning(lcXml) << "Unable to find compat property" << name << "in object" << object->getQObject();
            ok = false;
            continue;
        }
        setGeneratedClassProperty(object, index, e.text());
    }
    return ok;
}

bool CXmlData::setGeneratedClassProperty(CAbstractGeneratedClass *object, int index, const QString &value) const
{
    return applyPropertyText(object, index, mapObjectPropertyValue(object, index, value, m_format, OldToNew));
}
