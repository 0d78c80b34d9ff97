#include "csqldatamodel.h"

#include "utilities/csafepath.h"
#include "csqldatacommand.h"
#include "csqldatarowcommand.h"
#include "csqldatatable.h"
#include "csqlupdateinformator.h"
#include "ieditor.h"

#include <QSqlRecord>

namespace {
const QString dataTable = QStringLiteral("data");
const QString idColumn = QStringLiteral("oka_id");

QSqlDatabase connectionFor(const QString &databaseName)
{
    return CSafePath::isBareName(databaseName) ? CSqlDataTable::openDatabase(databaseName) : QSqlDatabase();
}
}

CSqlDataModel::CSqlDataModel(const QString &databaseName, QObject *parent)
    : QSqlTableModel(parent, connectionFor(databaseName))
    , m_databaseName(databaseName)
{
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!database().isValid() || !database().isOpen())
        return;
    setTable(dataTable);
    m_open = select();
    connect(CSqlUpdateInformator::instance(), &CSqlUpdateInformator::tableChanged, this,
            &CSqlDataModel::whenTableChanged);
}

QStringList CSqlDataModel::fieldNames() const
{
    QStringList names;
    const QSqlRecord fields = record();
    for (int i = 0; i < fields.count(); ++i) {
        if (fields.fieldName(i) != idColumn)
            names.append(fields.fieldName(i));
    }
    return names;
}

Qt::ItemFlags CSqlDataModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QSqlTableModel::flags(index);
    if (index.isValid() && record().fieldName(index.column()) == idColumn)
        flags &= ~Qt::ItemIsEditable;
    return flags;
}

bool CSqlDataModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_open || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.data() == value)
        return false;
    auto *command = new CSqlDataCommand(m_databaseName);
    command->setText(tr("Change table data value."));
    command->setData(index, value);
    return push(command);
}

bool CSqlDataModel::select()
{
    if (!QSqlTableModel::select())
        return false;
    while (canFetchMore())
        fetchMore();
    return true;
}

bool CSqlDataModel::addRow()
{
    if (!m_open)
        return false;
    auto *command = new CSqlDataRowCommand(m_databaseName);
    command->insertRow();
    return push(command);
}

bool CSqlDataModel::deleteRow(int row)
{
    if (!m_open || row < 0 || row >= rowCount())
        return false;
    auto *command = new CSqlDataRowCommand(m_databaseName);
    command->removeRow(row);
    return push(command);
}

bool CSqlDataModel::push(CUndoCommand *command)
{
    IEditor *editor = IEditor::instance();
    if (!editor) {
        delete command;
        return false;
    }
    editor->execCommand(command);
    return true;
}

void CSqlDataModel::whenTableChanged(const QString &database, const QString &table)
{
    if (table == dataTable && database == this->database().databaseName())
        select();
}
