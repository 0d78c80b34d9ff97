// One edit of a block's item list (gallery images, map markers, animation frames): adding an item,
// changing an item's key, text or file, moving it, or removing items. Redo keeps copies of the items it
// changes or removes, which undo writes back.
#pragma once

#include "blockdata/cgenericmapmodel.h"
#include "cundocommand.h"

class CMapModelCommand : public CUndoCommand
{
public:
    enum Operation : int {
        AddKeyItem = 0, AddTextItem, AddImageItem, SetItemKey, SetItemText, SetItemImage, MoveItem,
        RemoveItems
    };

    // path: the block's path, optionally followed by ":" and a row number.
    explicit CMapModelCommand(const QString &path, QUndoCommand *parent = nullptr);

    // One setter is called once before the push.
    void addKeyItem(double x, double y, const QString &key);
    void addTextItem(double x, double y, const QString &text);
    void addImageItem(double x, double y, const QString &file);
    void setItemKey(int row, const QString &key);
    void setItemText(int row, const QString &text);
    void setItemImage(int row, const QString &file);
    void moveItem(int row, double x, double y);
    // Kept highest first, so removing them one after the other never shifts a row still to be removed.
    void removeItems(QList<int> rows);
    // With a row after ":" in the path: that row's file; otherwise a new image item at x, y.
    void setOrAddImageItem(const QString &file, double x, double y);

    bool mergeWith(const QUndoCommand *other) override;

    QString path() const { return m_path; }
    int operation() const { return m_operation; }
    int row() const { return m_row; }
    QList<int> rows() const { return m_rows; }

protected:
    void redoImplementation() override;
    void undoImplementation() override;

private:
    void setOperation(Operation operation, const QString &text);
    void setAddition(Operation operation, double x, double y, const QString &text);
    void setRowEdit(Operation operation, int row, const QString &text);
    // The part of the path before the first ":".
    QString blockPath() const;
    // The block's item list; null, with the debug line of the caller, without a block or a list.
    CGenericMapModel *findModel(const char *function) const;
    void saveItem(CGenericMapModel *model, int row);

    QString m_path;
    int m_operation = -1;
    int m_row = -1;
    QList<int> m_rows;
    QString m_text;
    double m_x = 0;
    double m_y = 0;
    QList<CGenericMapModel::MapModelItem> m_savedItems;
};
