#include "cscriptseditor.h"

#include "cbase.h"
#include "cmagazine.h"
#include "cproject.h"
#include "cscriptsfiltermodel.h"
#include "cscriptsmodel.h"
#include "cundocommand.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

CScriptsEditor::CScriptsEditor(QWidget *parent)
    : QWidget(parent)
    , m_model(new CScriptsModel(this))
    , m_filter(new CScriptsFilterModel(this))
    , m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("scriptsEditor"));
    m_table->setObjectName(QStringLiteral("scriptsTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    connect(m_model, &CScriptsModel::execCommand, this, &CScriptsEditor::execCommand);
    m_filter->setScriptsModel(m_model);
    m_filter->sort(0);
    m_table->setModel(m_filter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    if (CProject *project = CProject::instance())
        m_model->setMagazine(project->magazine());
}

void CScriptsEditor::setBase(CBase *base)
{
    m_base = base;
    // A project opened since the last call brings its own root.
    CProject *project = CProject::instance();
    if (project && project->magazine() != m_model->magazine())
        m_model->setMagazine(project->magazine());
    m_model->setBase(base);
}

void CScriptsEditor::addScript()
{
    const int row = m_model->addRow();
    if (row < 0)
        return;
    const QModelIndex shown = m_filter->mapFromSource(m_model->index(row, 0));
    if (shown.isValid())
        m_table->selectRow(shown.row());
}

void CScriptsEditor::removeScript()
{
    QVector<int> rows;
    for (const QModelIndex &selected : m_table->selectionModel()->selectedRows())
        rows.append(m_filter->mapToSource(selected).row());
    if (!rows.isEmpty())
        m_model->removeRowList(rows);
}

void CScriptsEditor::duplicateScript()
{
}

void CScriptsEditor::runCurrentScript()
{
}

void CScriptsEditor::copyScriptToClipboard()
{
}

void CScriptsEditor::on_showAll_toggled(bool showAll)
{
    m_filter->setBaseFilterEnabled(!showAll);
}
