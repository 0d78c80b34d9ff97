#include "cformsqlsettings.h"

#include "cbasepropertycommand.h"
#include "tree/cblock.h"
#include "csqlactionsprocessor.h"
#include "csqldatamodel.h"
#include "kinds/table/ctabledelegate.h"
#include "ctablefieldroles.h"
#include "ieditor.h"
#include "ui_cformsqlsettings.h"

#include <QComboBox>
#include <QItemSelectionModel>

namespace {
enum SettingsTab { ConnectionTab = 0, DataTab = 1 };
enum FieldColumn { RoleColumn = 0, FieldColumn = 1 };
const QChar fieldNameSeparator = QLatin1Char(',');
}

CFormSqlSettings::CFormSqlSettings(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CFormSqlSettings>())
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CFormSqlSettings::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CFormSqlSettings::reject);
    connect(ui->databaseCombo, QOverload<int>::of(&QComboBox::activated), this,
            &CFormSqlSettings::whenDatabaseChosen);
    connect(ui->addFieldButton, &QPushButton::clicked, this, &CFormSqlSettings::addField);
    connect(ui->removeFieldButton, &QPushButton::clicked, this, &CFormSqlSettings::removeField);
    connect(ui->addRowButton, &QPushButton::clicked, this, &CFormSqlSettings::addRow);
    connect(ui->deleteRowButton, &QPushButton::clicked, this, &CFormSqlSettings::deleteRow);
    refresh();
}

CFormSqlSettings::~CFormSqlSettings() = default;

void CFormSqlSettings::setBlock(CBlock *block)
{
    m_block = block;
    m_selectedDatabase.clear();
    refresh();
}

void CFormSqlSettings::setCurrentTab(int index)
{
    if (index >= 0 && index < ui->tabWidget->count())
        ui->tabWidget->setCurrentIndex(index);
}

int CFormSqlSettings::currentTab() const
{
    return ui->tabWidget->currentIndex();
}

void CFormSqlSettings::setSelectedDatabase(const QString &fileName)
{
    m_selectedDatabase = fileName;
    if (!fileName.isEmpty())
        refresh();
}

QString CFormSqlSettings::dataDatabase() const
{
    if (!m_selectedDatabase.isEmpty())
        return m_selectedDatabase;
    return ui->databaseCombo->currentData().toString();
}

void CFormSqlSettings::refresh()
{
    const bool connecting = m_block && m_selectedDatabase.isEmpty();
    ui->tabConnection->setEnabled(connecting);
    fillDatabases();
    whenDatabaseChosen();
}

void CFormSqlSettings::fillDatabases()
{
    ui->databaseCombo->clear();
    const CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    if (!registry)
        return;
    for (const CSqlActionsProcessor::DatabaseInfo &info : registry->databases())
        ui->databaseCombo->addItem(info.name, info.fileName);
    const QString wanted = m_block ? m_block->database() : QString();
    ui->databaseCombo->setCurrentIndex(wanted.isEmpty() ? 0 : ui->databaseCombo->findData(wanted));
}

// Tab 1 and the field choices follow the database; the block's stored names are kept where they are
// columns of the new database.
void CFormSqlSettings::whenDatabaseChosen()
{
    showData();
    m_columns = m_dataModel && m_selectedDatabase.isEmpty() ? m_dataModel->fieldNames() : QStringList();
    QStringList stored;
    if (m_block && !m_block->dbFieldName().isEmpty())
        stored = m_block->dbFieldName().split(fieldNameSeparator);
    fillFieldTable(stored);
}

void CFormSqlSettings::showData()
{
    const QString database = dataDatabase();
    if (m_dataModel && m_dataModel->databaseName() == database)
        return;
    auto *model = database.isEmpty() ? nullptr : new CSqlDataModel(database, this);
    ui->dataView->setModel(model);
    delete m_dataModel;
    m_dataModel = model;
    const bool open = m_dataModel && m_dataModel->isOpen();
    ui->addRowButton->setEnabled(open);
    ui->deleteRowButton->setEnabled(open);
}

int CFormSqlSettings::layoutStyle() const
{
    const auto *table = m_block ? qobject_cast<const CTableDelegate *>(m_block->delegate()) : nullptr;
    return table ? int(table->tableLayoutType()) : int(CEnums::Table);
}

void CFormSqlSettings::fillFieldTable(const QStringList &stored)
{
    ui->fieldsTable->setRowCount(0);
    if (!m_block)
        return;
    const int style = layoutStyle();
    const QStringList roles = CTableFieldRoles::roles(style, qMax(1, stored.size()));
    for (int row = 0; row < roles.size(); ++row)
        appendFieldRow(roles.at(row), stored.value(row));
    const bool freeRows = CTableFieldRoles::hasFreeRows(style);
    ui->addFieldButton->setVisible(freeRows);
    ui->removeFieldButton->setVisible(freeRows);
}

// A stored name that is no column of the table stays unassigned.
void CFormSqlSettings::appendFieldRow(const QString &role, const QString &field)
{
    const int row = ui->fieldsTable->rowCount();
    ui->fieldsTable->insertRow(row);
    auto *roleItem = new QTableWidgetItem(role);
    roleItem->setFlags(roleItem->flags() & ~Qt::ItemIsEditable);
    ui->fieldsTable->setItem(row, RoleColumn, roleItem);
    auto *box = new QComboBox(ui->fieldsTable);
    box->addItem(tr("<SELECT FIELD>"), QString());
    for (const QString &column : qAsConst(m_columns))
        box->addItem(column, column);
    box->setCurrentIndex(qMax(0, box->findData(field)));
    ui->fieldsTable->setCellWidget(row, FieldColumn, box);
}

QComboBox *CFormSqlSettings::fieldBox(int row) const
{
    return qobject_cast<QComboBox *>(ui->fieldsTable->cellWidget(row, FieldColumn));
}

QStringList CFormSqlSettings::assignedFields() const
{
    QStringList fields;
    for (int row = 0; row < ui->fieldsTable->rowCount(); ++row)
        fields.append(fieldBox(row) ? fieldBox(row)->currentData().toString() : QString());
    return fields;
}

void CFormSqlSettings::addField()
{
    if (m_block && CTableFieldRoles::hasFreeRows(layoutStyle()))
        appendFieldRow(CTableFieldRoles::freeRowName(ui->fieldsTable->rowCount()), QString());
}

void CFormSqlSettings::removeField()
{
    const int count = ui->fieldsTable->rowCount();
    if (count > 1 && CTableFieldRoles::hasFreeRows(layoutStyle()))
        ui->fieldsTable->removeRow(count - 1);
}

CUndoCommand *CFormSqlSettings::makeConnectionCommand() const
{
    const QString database = ui->databaseCombo->currentData().toString();
    if (!m_block || database.isEmpty())
        return nullptr;
    auto *parent = new CUndoCommand();
    parent->setText(tr("Connect database"));
    const QList<QPair<int, QVariant>> values = {
        {CBlock::RowDatabase, database},
        {CBlock::RowDataSourceType, int(CBlock::SqlDataSource)},
        {CBlock::RowDbFieldName, assignedFields().join(fieldNameSeparator)}};
    for (const auto &value : values)
        (new CBasePropertyCommand(m_block.data(), parent))->setPropertyValue(value.first, value.second);
    return parent;
}

void CFormSqlSettings::accept()
{
    if (ui->tabConnection->isEnabled()) {
        CUndoCommand *command = makeConnectionCommand();
        if (command && IEditor::instance())
            IEditor::instance()->execCommand(command);
        else
            delete command;
    }
    QDialog::accept();
}

void CFormSqlSettings::addRow()
{
    if (m_dataModel)
        m_dataModel->addRow();
}

void CFormSqlSettings::deleteRow()
{
    const QModelIndex current = ui->dataView->currentIndex();
    if (m_dataModel && current.isValid())
        m_dataModel->deleteRow(current.row());
}
