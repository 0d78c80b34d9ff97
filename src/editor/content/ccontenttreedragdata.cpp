#include "ccontenttreedragdata.h"

#include "tree/cbase.h"
#include "ccontentmodel.h"
#include "ceditorutils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace {
const QString pathListKey = QStringLiteral("pathList");
const QString typeListKey = QStringLiteral("typeList");
const QString projectPathKey = QStringLiteral("projectPath");

// Qt's binary JSON is deprecated in Qt 5.15, but it is the trees' drag format: used here only.
QByteArray toBinary(const QJsonDocument &document)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return document.toBinaryData();
    QT_WARNING_POP
}

QJsonDocument fromBinary(const QByteArray &bytes)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument::fromBinaryData(bytes, QJsonDocument::Validate);
    QT_WARNING_POP
}
}

bool CContentTreeDragData::collect(const CContentModel *model, const QModelIndexList &indexes)
{
    pathList.clear();
    typeList.clear();
    if (indexes.isEmpty())
        return false;
    QList<CBase *> collected;
    for (const QModelIndex &index : indexes) {
        CBase *base = model->baseByIndex(index);
        const QModelIndex parent = index.parent();
        if (!base || collected.contains(base) || (parent.isValid() && indexes.contains(parent)))
            continue;
        collected.append(base);
    }
    for (const CBase *base : qAsConst(collected)) {
        if (base->type() == CEnums::Magazine)
            continue;
        if (base->type() == CEnums::InvalidObject)
            return false;
        pathList.append(base->path());
        if (!typeList.contains(int(base->type())))
            typeList.append(int(base->type()));
    }
    return true;
}

QJsonObject CContentTreeDragData::toJson() const
{
    QJsonObject object;
    if (fromImport)
        object.insert(projectPathKey, projectPath);
    object.insert(pathListKey, QJsonArray::fromStringList(pathList));
    QJsonArray types;
    for (int type : typeList)
        types.append(type);
    object.insert(typeListKey, types);
    return object;
}

QMimeData *CContentTreeDragData::toMimeData(const QString &mimeType) const
{
    const QJsonDocument document(toJson());
    auto *data = new QMimeData;
    data->setData(mimeType, toBinary(document));
    data->setData(CEditorUtils::plainTextMimeType, document.toJson(QJsonDocument::Indented));
    return data;
}

bool CContentTreeDragData::read(const QMimeData *data)
{
    if (!data)
        return false;
    if (data->hasFormat(CEditorUtils::contentTreeMimeType))
        fromImport = false;
    else if (data->hasFormat(CEditorUtils::importContentTreeMimeType))
        fromImport = true;
    else
        return false;
    const QString type =
        fromImport ? CEditorUtils::importContentTreeMimeType : CEditorUtils::contentTreeMimeType;
    const QJsonDocument document = fromBinary(data->data(type));
    return document.isObject() && fromJson(document.object());
}

// Other programs may put anything under the trees' types: every key must hold what the trees write.
bool CContentTreeDragData::fromJson(const QJsonObject &object)
{
    pathList.clear();
    typeList.clear();
    projectPath.clear();
    const QJsonValue paths = object.value(pathListKey);
    const QJsonValue types = object.value(typeListKey);
    if (!paths.isArray() || !types.isArray())
        return false;
    for (const QJsonValue &path : paths.toArray()) {
        if (!path.isString())
            return false;
        pathList.append(path.toString());
    }
    for (const QJsonValue &type : types.toArray()) {
        const double number = type.toDouble(-1);
        if (!type.isDouble() || number < 0 || number > CEnums::InvalidObject || number != int(number))
            return false;
        typeList.append(int(number));
    }
    if (fromImport) {
        const QJsonValue path = object.value(projectPathKey);
        if (!path.isString())
            return false;
        projectPath = path.toString();
    }
    return true;
}
