// The SQL designer's table model: the table "data" of one project database. It never writes the file
// itself: a cell edit becomes a CSqlDataCommand ("Change table data value.") and Add row and Delete row
// become CSqlDataRowCommands, each pushed through IEditor::execCommand, so every change is undoable; the
// model reselects when the table's change notice comes. The row id "oka_id" is read-only. Callers: the
// SQL designer dialog (CFormSqlSettings) and tests.
#pragma once

#include <QSqlTableModel>

class CUndoCommand;

class CSqlDataModel : public QSqlTableModel
{
    Q_OBJECT

public:
    // databaseName: a bare file name inside the databases folder; another name, or a missing file,
    // gives an empty model that changes nothing.
    explicit CSqlDataModel(const QString &databaseName, QObject *parent = nullptr);

    QString databaseName() const { return m_databaseName; }
    bool isOpen() const { return m_open; }
    // The columns of the table after the row id.
    QStringList fieldNames() const;

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // An edit role change of an editable cell to another value: true after the command was pushed.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Every row is read, so row numbers mean rows of the whole table (as the commands count them).
    bool select() override;

public slots:
    // Each pushes one command; false, pushing nothing, without an editor or an open table.
    bool addRow();
    bool deleteRow(int row);

private slots:
    void whenTableChanged(const QString &database, const QString &table);

private:
    bool push(CUndoCommand *command);

    QString m_databaseName;
    bool m_open = false;
};
