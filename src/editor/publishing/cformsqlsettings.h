// The SQL designer. Tab 0 connects a block to a project database: the database by name and, for each data
// role of the block's layout, a column of its table "data"; OK pushes one undo entry setting the block's
// database, its data source (SQL) and its field names. Tab 1 edits the rows of the chosen database through
// CSqlDataModel, every edit an undo entry. Callers (the object inspector's database panel): setBlock, then
// setCurrentTab(0); or setBlock(nullptr), setSelectedDatabase(fileName) and setCurrentTab(1); they listen
// to accepted() and rejected(). block(), selectedDatabase() and currentTab() tell tests what was given.
#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class CBlock;
class CSqlDataModel;
class CUndoCommand;
class QComboBox;

namespace Ui {
class CFormSqlSettings;
}

class CFormSqlSettings : public QDialog
{
    Q_OBJECT

public:
    explicit CFormSqlSettings(QWidget *parent = nullptr);
    ~CFormSqlSettings() override;

    // The block whose connection tab 0 edits (null allowed: tab 0 is then disabled); forgets a database
    // set by setSelectedDatabase and refreshes the dialog.
    void setBlock(CBlock *block);
    CBlock *block() const { return m_block; }
    // Selects that tab when it exists; other indexes change nothing.
    void setCurrentTab(int index);
    int currentTab() const;
    // The database tab 1 edits; a non-empty name refreshes the dialog and disables tab 0.
    void setSelectedDatabase(const QString &fileName);
    QString selectedDatabase() const { return m_selectedDatabase; }

    // The database tab 1 shows: the selected one, else the one chosen in tab 0.
    QString dataDatabase() const;
    CSqlDataModel *dataModel() const { return m_dataModel; }
    // The field chosen for each role of tab 0, in role order (empty: unassigned).
    QStringList assignedFields() const;
    // The one undo entry OK pushes for the block; null without a block or a chosen database.
    CUndoCommand *makeConnectionCommand() const;

public slots:
    void accept() override;
    void refresh();

private slots:
    void whenDatabaseChosen();
    void addField();
    void removeField();
    void addRow();
    void deleteRow();

private:
    void fillDatabases();
    void fillFieldTable(const QStringList &stored);
    void appendFieldRow(const QString &role, const QString &field);
    QComboBox *fieldBox(int row) const;
    void showData();
    int layoutStyle() const;

    std::unique_ptr<Ui::CFormSqlSettings> ui;
    QPointer<CBlock> m_block;
    QString m_selectedDatabase;
    CSqlDataModel *m_dataModel = nullptr;
    // The columns of tab 0's database, the choices of every field box.
    QStringList m_columns;
};
