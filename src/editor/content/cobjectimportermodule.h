// Stand-in: the importer of projects and components. Until the content area builds it, it imports nothing.
#pragma once

#include "imoduleobject.h"

class CObjectImporterModule : public IModuleObject
{
    Q_OBJECT

public:
    CObjectImporterModule(IEditor *host, QObject *parent);
    // Loads a document file into the project; false, changing nothing, here.
    bool loadProject(const QString &file);

public slots:
    void showImportDialog();
    void importFromFile(const QString &file);
};
