#include "cobjectimportermodule.h"

#include "ceditorhooks.h"
#include "cproject.h"

#include <QMessageBox>

namespace {
CObjectImporterModule *g_importer = nullptr;
}

CObjectImporterModule::CObjectImporterModule(IEditor *host, QObject *parent)
    : IModuleObject(host, parent)
{
    g_importer = this;
}

CObjectImporterModule::~CObjectImporterModule()
{
    if (g_importer == this)
        g_importer = nullptr;
}

CObjectImporterModule *CObjectImporterModule::instance()
{
    return g_importer;
}

bool CObjectImporterModule::importBasesTo(const QString &, const QStringList &, const QString &, int)
{
    return false;
}

bool CObjectImporterModule::loadProject(const QString &file)
{
    CProject *project = CProject::instance();
    if (project && project->loadFromFile(file))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Unable to open project file"),
                    tr("The project document %1 could not be read.").arg(file), QMessageBox::Ok);
    CEditorHooks::execMessageBox(box);
    return false;
}

void CObjectImporterModule::showImportDialog()
{
}

void CObjectImporterModule::importFromFile(const QString &)
{
}
