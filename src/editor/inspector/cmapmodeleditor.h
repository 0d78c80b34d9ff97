// The editor's one road to a block's item list (gallery images, video files, diorama pins, component
// values): a table model over the item list that turns every edit into an item-map undo command handed out
// through execCommand, and the slots the page's QML views call with a block path. Only reordering rows by
// drag and drop goes straight to the item list.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QSize>

class CGenericMapModel;
class QPixmap;
class CUndoCommand;

class CMapModelEditor : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CMapModelEditor(QObject *parent = nullptr);

    // Shows another item list; the same list again changes nothing (no reset).
    void setModel(CGenericMapModel *itemMap);
    // The block whose list setData(), removeRows() and endDeletionSeries() edit.
    void setBlockPath(const QString &path);
    // The size file thumbnails are scaled into, keeping their aspect ratio; 80 x 80 at start.
    void setIconSize(QSize size);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edit role only; columns 0 to 4 answer true (also for a refused key), everything else false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    // Issues the removal command and answers false: the rows go when the command executes and the item
    // list reports it.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    // A new command without parent; the receiver owns and executes it.
    void execCommand(CUndoCommand *command);
    // A key entered in the table is already used by another item.
    void errorDialog();

public slots:
    void addText(QString path, double x, double y, QString text);
    void addKey(QString path, double x, double y, QString key);
    void addImage(QString path, double x, double y, QString image);
    void setItemText(QString path, int id, QString text);
    void setItemKey(QString path, int id, QString key);
    void setItemImage(QString path, int id, QString image);
    void moveItem(QString path, int id, double newX, double newY);
    // Items id to id + count - 1; collected instead while a deletion series is open.
    void removeItems(QString path, int id, int count);
    void removeItem(QString path, int id);
    void setEnableKeyChange(bool enable);
    // False, changing nothing, while a series is already open.
    bool beginDeletionSeries();
    // One removal of every collected row from the shown block (also of none), then closes the series.
    void endDeletionSeries();

private slots:
    void whenDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void whenModelAboutToBeReset();
    void whenModelReset();
    void whenRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void whenRowsAboutToBeMoved(const QModelIndex &sourceParent, int sourceFirst, int sourceLast,
                                const QModelIndex &destinationParent, int destinationChild);
    void whenRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void whenRowsInserted();
    void whenRowsMoved();
    void whenRowsRemoved();
    void whenItemMapDestroyed();

private:
    // The item list's index of the same cell; invalid without a list.
    QModelIndex mapIndex(const QModelIndex &index) const;
    // The file's thumbnail at the icon size, cached process-wide; null when the name is refused or the
    // file does not load.
    QPixmap thumbnail(const QString &name) const;
    void connectItemMap(bool on);

    QList<int> m_deletionSeriesRows;
    bool m_deletionSeriesOpen = false;
    QSize m_iconSize{80, 80};
    bool m_enableKeyChange = false;
    QString m_blockPath;
    QPointer<CGenericMapModel> m_itemMap;
};
