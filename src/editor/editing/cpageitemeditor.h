// Stand-in: the geometry editor of the selected page items for QML ("BlockEditor"); it keeps the paths
// it is given and edits nothing yet.
#pragma once

#include <QObject>
#include <QStringList>

class CUndoCommand;

class CPageItemEditor : public QObject
{
    Q_OBJECT

public:
    explicit CPageItemEditor(QObject *parent = nullptr);
    QStringList itemPaths() const { return m_itemPaths; }

signals:
    void execCommand(CUndoCommand *command);

public slots:
    void setItemPaths(const QStringList &newItemPaths);

private:
    QStringList m_itemPaths;
};
