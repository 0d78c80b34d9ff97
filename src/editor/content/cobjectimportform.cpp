/*
 * Shows an import model in a tool window and turns the selected rows into object paths, which
 * importRequested hands over with the model's project path. setModel has to come first, since
 * adding does nothing without a model.
 */
#include "cobjectimportform.h"

#include "cimportcontentmodel.h"
#include "ui_cobjectimportform.h"

#include <QPushButton>

CObjectImportForm::CObjectImportForm(QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , ui(std::make_unique<Ui::CObjectImportForm>())
{
    ui->setupUi(this);
    ui->treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_addButton = ui->buttonBox->addButton(tr("Add item"), QDialogButtonBox::ActionRole);
    connect(m_addButton, &QPushButton::clicked, this, &CObjectImportForm::addSelectedItems);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
}

CObjectImportForm::~CObjectImportForm() = default;

void CObjectImportForm::setModel(CImportContentModel *model)
{
    m_model = model;
    ui->treeView->setModel(model);
}

void CObjectImportForm::addSelectedItems()
{
    if (!m_model)
        return;
    QStringList paths;
    // Asking for the rows of column 0 gives one index per selected row, so an object's path is not
    // sent once per column.
    for (const QModelIndex &index : ui->treeView->selectionModel()->selectedRows(0)) {
        const QVariant path = m_model->baseData(index, CContentModel::PathField);
        if (path.type() != QVariant::String)
            return;
        paths.append(path.toString());
    }
    emit importRequested(m_model->projectPath(), paths);
}
