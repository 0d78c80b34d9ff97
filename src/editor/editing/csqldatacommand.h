// One cell of the table "data" of a project database. The command keeps the cell's row and column, and
// the display value the cell had when the command was configured, which undo writes back.
#pragma once

#include "cundocommand.h"

#include <QVariant>

class QModelIndex;

class CSqlDataCommand : public CUndoCommand
{
public:
    // databaseName: the file name inside the databases folder.
    explicit CSqlDataCommand(const QString &databaseName, QUndoCommand *parent = nullptr);

    void setData(const QModelIndex &index, const QVariant &value);

protected:
    void redoImplementation() override;
    void undoImplementation() override;

private:
    void write(const QVariant &value);

    QString m_databaseName;
    int m_row = -1;
    int m_column = -1;
    QVariant m_oldValue;
    QVariant m_newValue;
};
