// A block's item list: ordered items with a position, a key, a text and a file, read by the widget
// views through roles, edited by the editor and the scripts, reordered by drag and drop in a view.
#pragma once

#include "properties/cabstractgeneratedclass.h"

#include <QAbstractTableModel>
#include <QJsonArray>
#include <QVector>

class CORE_EXPORT CGenericMapModel : public QAbstractTableModel, public CAbstractGeneratedClass
{
    Q_OBJECT
    Q_PROPERTY(int filesCount READ count WRITE setFilesCount NOTIFY filesCountChanged)

public:
    struct MapModelItem
    {
        double x = 0;
        double y = 0;
        QString key;
        QString text;
        QString file;
    };

    // The fields of an item, as getData numbers them.
    enum Field { XField = 0, YField, KeyField, TextField, FileField };

    explicit CGenericMapModel(QObject *parent = nullptr);

    QObject *getQObject() override { return this; }
    const QObject *getQObject() const override { return this; }
    // Each item's file and, for images and videos, the name of its preview (".jpg", ".jpeg" added).
    QStringList files() override;

    // Field 0 x, 1 y, 2 key, 3 text, 4 file; invalid outside the list.
    QVariant getData(int row, int field) const;
    // Index from 0 to count(); any other index changes nothing.
    void insertItem(int index, const MapModelItem &item);
    // Rows outside the list change nothing.
    void setItem(int index, const MapModelItem &item);
    // An empty item outside the list.
    MapModelItem itemAt(int index) const;
    int count() const { return m_items.size(); }
    // Makes file the only item (at 0.5, 0.5), or empties the list for an empty file.
    void replaceWithFileItem(const QString &file);
    void copyData(const CGenericMapModel *other);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // Moves the dragged rows (taken as one block from the smallest) to row; a payload that names
    // no rows, fewer rows than it announces or rows outside the list is refused.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

public slots:
    // The writers below change nothing for a row or index outside the list.
    void insertData(int index, double x, double y, QString key, QString text, QString image);
    int addData(double x, double y, QString key, QString text, QString file);
    int addFileItem(QString file);
    int addTextItem(QString text);
    void setItemKey(int id, QString newKey);
    void setItemText(int id, QString newText);
    void setItemFile(int id, QString newFile);
    void moveItem(int id, double newX, double newY);
    void removeItem(int id);
    // Only the announced count; the items stay.
    void setFilesCount(int newCount);
    QString getValueByKey(QString key);
    QString getFileByKey(QString key);
    void setValueByKey(QString key, QString value);
    // Appends a key/value item when no item has the key yet.
    void addRow(QString key, QString value);
    void removeRow(QString key);
    // True when no item other than the one at index has the key.
    bool checkKey(int index, QString value);
    QJsonArray getJsonArray();
    // Removes every item; the announced count stays as it was.
    void clearModel();

signals:
    void filesCountChanged(int filesCount);

private:
    bool isRow(int row) const { return row >= 0 && row < m_items.size(); }
    int findKey(const QString &key) const;
    // column1 < 0: the whole item changed; otherwise fields column1 and, when >= 0, column2.
    void setChanged(int row, int column1, int column2);
    void announceCount();
    // The dragged rows of a row payload; empty when the payload is malformed or names a missing row.
    QVector<int> droppedRows(const QByteArray &payload) const;

    QVector<MapModelItem> m_items;
    int m_announcedCount = 0;
};
