// The drag data of the content trees: the paths and distinct object types of the dragged objects (and,
// from the import tree, the file of the project they come from), written as Qt's binary JSON under the
// tree's own type and as indented JSON text under "text/plain", and read back with validation.
#pragma once

#include <QList>
#include <QModelIndexList>
#include <QStringList>

class CContentModel;
class QJsonObject;
class QMimeData;

class CContentTreeDragData
{
public:
    // Collects the dragged objects of the model's indexes: an object whose direct parent is dragged too is
    // carried by it, the magazine is left out. False (the drag is cancelled) for an empty list and for an
    // index of an invalid object.
    bool collect(const CContentModel *model, const QModelIndexList &indexes);
    // A new mime data object with the binary form under mimeType and the text form; projectPath is written
    // for the import type only.
    QMimeData *toMimeData(const QString &mimeType) const;
    // Reads the content-tree type, else the import type; false for data of neither type and for bytes or
    // keys that are malformed.
    bool read(const QMimeData *data);

    QStringList pathList;
    QList<int> typeList;
    QString projectPath;
    // Whether the data came from (or goes to) the import tree.
    bool fromImport = false;

private:
    QJsonObject toJson() const;
    bool fromJson(const QJsonObject &object);
};
