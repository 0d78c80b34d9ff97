#include "cscriptseditor.h"

#include "cbase.h"
#include "cmagazine.h"
#include "cproject.h"
#include "cscriptsmodel.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

CScriptsEditor::CScriptsEditor(QWidget *parent)
    : QWidget(parent)
    , m_model(new CScriptsModel(this))
    , m_table(new QTableView(this))
{
    setObjectName(QStringLiteral("scriptsEditor"));
    m_table->setObjectName(QStringLiteral("scriptsTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setModel(m_model);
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
}

void CScriptsEditor::removeScript()
{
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

void CScriptsEditor::on_showAll_toggled(bool)
{
}
