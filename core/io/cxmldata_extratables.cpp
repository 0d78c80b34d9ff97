// The extra tables of project documents that some objects hold beside their properties (the
// database registry, the item lists of map-like blocks and the series of chart blocks), written as
// extra elements of the object's element and read back after the object's properties.
#include "cxmldata.h"

#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"
#include "kinds/cabstractdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "blockdata/cchartmodel.h"
#include "blockdata/cdatabasesmodel.h"
#include "blockdata/cgenericmapmodel.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "cxmlelementreader.h"
#include "cxmlspecialdata.h"

#include <QLoggingCategory>
#include <QXmlStreamWriter>

// Turns table rows into XML elements and back. On writing, writeSpecialData picks the table by the
// object's class or the block's kind and streams it out at once. On reading, readSpecialElement
// (from a stream) and readSpecialData (from a DOM element) fill the same neutral rows of tag,
// attributes and value texts, and applySpecialData passes them to the object's model. It must run
// after the object's settings are in place, because a chart block takes its type, and an item list
// its data source, from them. Element and attribute names are shared by both directions and have
// to change together.
Q_DECLARE_LOGGING_CATEGORY(lcXml)

namespace {
using DatabaseInfo = CDatabasesModel::DatabaseInfo;

// One attribute of a "databaseInfo" element: the registry role it is written from and the record
// field it is read into (a text or a flag).
struct DatabaseField
{
    const char *attribute;
    int role;
    // Pointers to members, of which each row of the table sets exactly one. readDatabases uses
    // flag whenever text is null, so a row with neither would go through a null member pointer.
    QString DatabaseInfo::*text;
    bool DatabaseInfo::*flag;
};

// Drives both writeDatabases and readDatabases, so a new field needs one row here. The attribute
// names, "csvQualifer" included, are what saved documents contain; a renamed one would read back
// as empty or false.
const DatabaseField databaseFields[] = {
    {"name", CDatabasesModel::NameRole, &DatabaseInfo::name, nullptr},
    {"databaseFile", CDatabasesModel::FileNameRole, &DatabaseInfo::fileName, nullptr},
    {"folderPath", CDatabasesModel::FolderPathRole, &DatabaseInfo::folderPath, nullptr},
    {"isLocal", CDatabasesModel::IsLocalRole, nullptr, &DatabaseInfo::isLocal},
    {"keyValuePair", CDatabasesModel::KeyValuePairRole, nullptr, &DatabaseInfo::keyValuePair},
    {"isRecursive", CDatabasesModel::IsRecursiveRole, nullptr, &DatabaseInfo::isRecursive},
    {"firebaseUpdate", CDatabasesModel::FirebaseUpdateRole, nullptr, &DatabaseInfo::firebaseUpdate},
    {"downloadOnStartup", CDatabasesModel::DownloadOnStartupRole, nullptr, &DatabaseInfo::downloadOnStartup},
    {"downloadUrl", CDatabasesModel::DownloadUrlRole, &DatabaseInfo::downloadUrl, nullptr},
    {"images", CDatabasesModel::ImagesRole, &DatabaseInfo::images, nullptr},
    {"xmlTagName", CDatabasesModel::XmlTagNameRole, &DatabaseInfo::xmlTagName, nullptr},
    {"csvDelimiter", CDatabasesModel::CsvDelimiterRole, &DatabaseInfo::csvDelimiter, nullptr},
    {"csvDelimiterOther", CDatabasesModel::CsvDelimiterOtherRole, &DatabaseInfo::csvDelimiterOther, nullptr},
    {"csvQualifer", CDatabasesModel::CsvQualiferRole, &DatabaseInfo::csvQualifer, nullptr},
    {"fieldNames", CDatabasesModel::FieldNamesRole, nullptr, &DatabaseInfo::fieldNames},
};

// The position is the column number passed to getData in writeSpecialData, whose loop runs over
// exactly these five. readPoints looks the values up by the same names.
const char *const pointAttributes[] = {"x", "y", "key", "text", "file"};

bool isClass(const CAbstractGeneratedClass *object, const char *name)
{
    // An exact match of the class name: a subclass does not pass, unlike with qobject_cast. The
    // static casts after this test build on it.
    return qstrcmp(object->getQObject()->metaObject()->className(), name) == 0;
}

using ExtraTable = CAbstractDelegate::ExtraTable;

// What documents keep of the block beside its settings, as its kind says.
ExtraTable extraTableOf(const CBlock *block)
{
    const CAbstractDelegate *delegate = CAbstractDelegate::ofBlock(block);
    return delegate ? delegate->extraTable() : ExtraTable::None;
}

// The two kinds differ only on reading: both write their items, but applySpecialData skips those
// of a sourced list.
bool isItemList(ExtraTable table)
{
    return table == ExtraTable::Items || table == ExtraTable::ItemsUnlessSourced;
}

// The -1 that chartTypeOf returns for a block without a chart type falls outside, so no rows are
// read for it.
bool isChartType(int type)
{
    return type >= 0 && type <= 9;
}

// The chart type a chart block's delegate names; -1 without a delegate that has one.
int chartTypeOf(const CBlock *block)
{
    CAbstractDelegate *delegate = block->delegate();
    const int index = delegate ? delegate->propertyIndexByName(QStringLiteral("chartType")) : -1;
    // The index is looked up by name on each call, so the delegate's properties may change order
    // without harm here.
    return index < 0 ? -1 : delegate->getProperty(index).toInt();
}

// The cloud client's queries: its child model of that class, found by class name so that the writer
// needs no more of the client than its table; null when it has none.
const QAbstractItemModel *queriesModelOf(const QObject *client)
{
    // Looks at direct children only and takes the first match; inherits also accepts a subclass,
    // unlike isClass.
    for (const QObject *child : client->children()) {
        if (child->inherits("CParseQueriesModel"))
            return qobject_cast<const QAbstractItemModel *>(child);
    }
    return nullptr;
}

void writeDatabases(const CDatabasesModel *model, QXmlStreamWriter *writer)
{
    // Written even for an empty registry, which then reads back as a table that is present but has
    // no rows.
    writer->writeStartElement(QStringLiteral("databases"));
    for (int row = 0; row < model->rowCount(); ++row) {
        writer->writeStartElement(QStringLiteral("databaseInfo"));
        for (const DatabaseField &field : databaseFields)
            writer->writeAttribute(QLatin1String(field.attribute), model->getData(row, field.role).toString());
        writer->writeEndElement();
    }
    writer->writeEndElement();
}

void writeChart(CChartModel *chart, QXmlStreamWriter *writer)
{
    // Only the rows are left out for such a type; the enclosing element was already opened by
    // writeSpecialData and stays, empty.
    if (!isChartType(chart->type()))
        return;
    const QStringList colors = chart->colors();
    for (int row = 0; row < chart->rowCount(); ++row) {
        writer->writeStartElement(QStringLiteral("lineName"));
        // value() gives an empty text for a row beyond the end of the colour list, so each row
        // still gets its element and the colours keep their places.
        writer->writeAttribute(QStringLiteral("color"), colors.value(row));
        // Column 0 is written again as the first value of the row's "dataRow", and readChart takes
        // it from there; of this element it reads only the colour.
        writer->writeCharacters(chart->data(row, 0).toString());
        writer->writeEndElement();
    }
    for (int row = 0; row < chart->rowCount(); ++row) {
        writer->writeStartElement(QStringLiteral("dataRow"));
        // Empty cells are written too, since a cell is known only by its position. A chart of two
        // rows and three columns gives two "lineName" elements, then two "dataRow" elements of
        // three values.
        for (int column = 0; column < chart->columnCount(); ++column)
            writer->writeTextElement(QStringLiteral("value"), chart->data(row, column).toString());
        writer->writeEndElement();
    }
}

// Registers the records of a "databases" element; names that would leave the databases folder are
// refused here already, so nothing of them reaches the registry.
// The saved cloud queries: name, class, use-cache flag and the JSON query of each "parseQuery" row; the
// hash and the cache file name are written for reference only and made anew.
void readParseQueries(CParseQueriesModel *model, const QVector<CXmlSpecialData::Row> &rows)
{
    for (const CXmlSpecialData::Row &row : rows) {
        if (row.tag != QLatin1String("parseQuery"))
            continue;
        CParseQuery query;
        // These names are the column headers of the queries model, which writeModel uses as
        // attribute names; a header changed there would leave the field empty here.
        query.name = row.attributes.value(QStringLiteral("Name"));
        query.className = row.attributes.value(QStringLiteral("ClassName"));
        query.useCache = row.attributes.value(QStringLiteral("UseCache")) == QLatin1String("true");
        query.setQueryAsString(row.attributes.value(QStringLiteral("QueryJson")));
        model->addItem(query);
    }
}

void readDatabases(CDatabasesModel *model, const QVector<CXmlSpecialData::Row> &rows)
{
    for (const CXmlSpecialData::Row &row : rows) {
        if (row.tag != QLatin1String("databaseInfo"))
            continue;
        DatabaseInfo info;
        for (const DatabaseField &field : databaseFields) {
            // A missing attribute gives an empty text, hence an empty field or a false flag; a
            // flag is true only for exactly "true".
            const QString text = row.attributes.value(QLatin1String(field.attribute));
            if (field.text)
                info.*field.text = text;
            else
                info.*field.flag = text == QLatin1String("true");
        }
        // A refused name drops the whole record, not just the name, and the loop goes on with the
        // next one.
        if (!CDatabasesModel::isBareName(info.fileName)) {
            qCWarning(lcXml) << "readSpecialData: database file name refused:" << info.fileName;
            continue;
        }
        model->registerDatabase(info, nullptr);
    }
}

void readPoints(CGenericMapModel *model, const QVector<CXmlSpecialData::Row> &rows)
{
    for (const CXmlSpecialData::Row &row : rows) {
        if (row.tag != QLatin1String("point"))
            continue;
        const auto &a = row.attributes;
        // A coordinate that is missing or not a number becomes 0. Points are added in document
        // order, which becomes the order of the items.
        model->addData(a.value(QStringLiteral("x")).toFloat(), a.value(QStringLiteral("y")).toFloat(),
                       a.value(QStringLiteral("key")), a.value(QStringLiteral("text")),
                       a.value(QStringLiteral("file")));
    }
}

void readChart(CChartModel *chart, int type, const QVector<CXmlSpecialData::Row> &rows)
{
    // Set even when the type is out of range, so the model then holds that type and gets no
    // colours or rows from here.
    chart->setType(type);
    if (!isChartType(type))
        return;
    QStringList colors;
    for (const CXmlSpecialData::Row &row : rows) {
        // The position in the list is the row number, so an element without a colour still adds an
        // empty entry; skipping it would shift the later colours by one row.
        if (row.tag == QLatin1String("lineName"))
            colors.append(row.attributes.value(QStringLiteral("color")));
    }
    chart->setColors(colors);
    for (const CXmlSpecialData::Row &row : rows) {
        if (row.tag != QLatin1String("dataRow"))
            continue;
        QVector<QVariant> cells;
        // Cells stay texts inside the variants; no number is parsed here.
        for (const QString &value : row.values)
            cells.append(value);
        chart->addDataRow(cells);
    }
}
}

QString CXmlData::specialElementName(const CAbstractGeneratedClass *object)
{
    if (isClass(object, "CDatabasesModel"))
        return QStringLiteral("databases");
    if (isClass(object, "CParse"))
        return QStringLiteral("parseQueriesModel");
    // Blocks of every kind get this name, even those without a table; extraTableOf decides later
    // whether anything is read. An object that is neither a block nor one of the two classes above
    // gets no name, and readSpecialData stops there.
    if (qobject_cast<const CBlock *>(object->getQObject()))
        return QStringLiteral("specialData");
    return QString();
}

bool CXmlData::writeSpecialData(const CAbstractGeneratedClass *constObject, QXmlStreamWriter *writer)
{
    auto *object = const_cast<CAbstractGeneratedClass *>(constObject);
    QObject *qobject = object->getQObject();
    // The result is true only when a block's "specialData" element was written. The registry and
    // the cloud queries return false although they may have written theirs.
    if (isClass(object, "CDatabasesModel")) {
        writeDatabases(static_cast<CDatabasesModel *>(qobject), writer);
        return false;
    }
    if (isClass(object, "CParse")) {
        writeModel(queriesModelOf(qobject), writer, QStringLiteral("parseQueriesModel"),
                   QStringLiteral("parseQuery"));
        return false;
    }
    auto *block = qobject_cast<CBlock *>(qobject);
    if (!block)
        return false;
    const ExtraTable table = extraTableOf(block);
    bool open = false;
    // The element is opened before the rows are counted, so an empty list is saved as an empty
    // element rather than left out.
    if (isItemList(table)) {
        ensureStartElement(&open, QStringLiteral("specialData"), writer);
        CGenericMapModel *model = block->processor()->mapModel();
        for (int row = 0; row < model->count(); ++row) {
            writer->writeStartElement(QStringLiteral("point"));
            for (int column = 0; column < 5; ++column)
                writer->writeAttribute(QLatin1String(pointAttributes[column]),
                                       model->getData(row, column).toString());
            writer->writeEndElement();
        }
    } else if (table == ExtraTable::ChartSeries && block->processor()->chartModel()) {
        ensureStartElement(&open, QStringLiteral("specialData"), writer);
        writeChart(block->processor()->chartModel(), writer);
    }
    // Kept aside because ensureEndElement sets open back to false.
    const bool opened = open;
    ensureEndElement(&open, writer);
    return opened;
}

void CXmlData::writeModel(const QAbstractItemModel *model, QXmlStreamWriter *writer, const QString &element,
                          const QString &rowElement)
{
    if (!model)
        return;
    writer->writeStartElement(element);
    for (int row = 0; row < model->rowCount(); ++row) {
        writer->writeStartElement(rowElement);
        // Headers serve as attribute names, so each must be a valid XML name and differ from the
        // others in its row.
        for (int column = 0; column < model->columnCount(); ++column) {
            writer->writeAttribute(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                                   model->data(model->index(row, column), Qt::EditRole).toString());
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
}

void CXmlData::ensureStartElement(bool *open, const QString &name, QXmlStreamWriter *writer)
{
    // The caller holds the flag; a second call with it set writes nothing, so the element is
    // opened once at most.
    if (*open)
        return;
    writer->writeStartElement(name);
    *open = true;
}

void CXmlData::ensureEndElement(bool *open, QXmlStreamWriter *writer)
{
    // Closes only what ensureStartElement opened with the same flag, which keeps the writer's
    // elements balanced.
    if (!*open)
        return;
    writer->writeEndElement();
    *open = false;
}

void CXmlData::readSpecialElement(CXmlElementReader *xml, CXmlSpecialData *data) const
{
    // Set before any row is read, so an empty element still counts as present.
    data->present = true;
    while (xml->readNextStartElement()) {
        CXmlSpecialData::Row row;
        row.tag = xml->name().toString();
        // Has to come before the inner loop, which moves the reader on to the child elements and
        // away from these attributes.
        for (const QXmlStreamAttribute &attribute : xml->attributes())
            row.attributes.insert(attribute.name().toString(), attribute.value().toString());
        while (xml->readNextStartElement()) {
            // Either branch must use up the child to its end; otherwise the inner loop would step
            // down into it and lose its place among the row's children.
            if (xml->name() == QLatin1String("value"))
                row.values.append(xml->readElementText());
            else
                xml->skipCurrentElement();
        }
        data->rows.append(row);
    }
}

void CXmlData::readSpecialData(CAbstractGeneratedClass *object, const QDomElement *element) const
{
    const QString name = specialElementName(object);
    if (name.isEmpty() || !element)
        return;
    CXmlSpecialData data;
    const QDomElement special = element->firstChildElement(name);
    // A missing element gives a null one here: the loop below does not run, and applySpecialData
    // leaves the object's table as it is.
    data.present = !special.isNull();
    for (QDomElement child = special.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        CXmlSpecialData::Row row;
        row.tag = child.tagName();
        const QDomNamedNodeMap attributes = child.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            row.attributes.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
        // Only direct "value" children count, as in readSpecialElement, so both ways of reading
        // yield the same rows.
        for (QDomElement value = child.firstChildElement(QStringLiteral("value")); !value.isNull();
             value = value.nextSiblingElement(QStringLiteral("value")))
            row.values.append(value.text());
        data.rows.append(row);
    }
    applySpecialData(object, data);
}

void CXmlData::applySpecialData(CAbstractGeneratedClass *object, const CXmlSpecialData &data) const
{
    if (!data.present)
        return;
    QObject *qobject = object->getQObject();
    if (isClass(object, "CDatabasesModel")) {
        readDatabases(static_cast<CDatabasesModel *>(qobject), data.rows);
        return;
    }
    if (isClass(object, "CParse")) {
        // A client without a queries model simply drops the saved rows.
        if (CParseQueriesModel *queries = static_cast<CParse *>(qobject)->queriesModel())
            readParseQueries(queries, data.rows);
        return;
    }
    auto *block = qobject_cast<CBlock *>(qobject);
    if (!block)
        return;
    const ExtraTable table = extraTableOf(block);
    // Items of a list filled from a data source are what the source gave; they are not read back.
    const bool fromSource =
        block->dataSourceType() != CBlock::NoDataSource && table == ExtraTable::ItemsUnlessSourced;
    if (isItemList(table) && !fromSource) {
        readPoints(block->processor()->mapModel(), data.rows);
    } else if (table == ExtraTable::ChartSeries && block->processor()->chartModel()) {
        // The chart type comes from the delegate's settings, read before the extra table.
        readChart(block->processor()->chartModel(), chartTypeOf(block), data.rows);
    }
}
