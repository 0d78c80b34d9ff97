#include "cobjectimportermodule.h"

CObjectImporterModule::CObjectImporterModule(IEditor *host, QObject *parent)
    : IModuleObject(host, parent)
{
}

bool CObjectImporterModule::loadProject(const QString &)
{
    return false;
}

void CObjectImporterModule::showImportDialog()
{
}

void CObjectImporterModule::importFromFile(const QString &)
{
}
