#include "cobjectimportermodule.h"

#include "ceditorhooks.h"
#include "cproject.h"

#include <QMessageBox>

CObjectImporterModule::CObjectImporterModule(IEditor *host, QObject *parent)
    : IModuleObject(host, parent)
{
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
