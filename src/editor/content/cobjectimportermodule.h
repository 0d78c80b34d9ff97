// Stand-in: the importer of projects and components. It loads project documents; until the content area
// builds the rest, it imports nothing else.
#pragma once

#include "imoduleobject.h"

class CObjectImporterModule : public IModuleObject
{
    Q_OBJECT

public:
    CObjectImporterModule(IEditor *host, QObject *parent);
    // Loads a document file into the open project; false with a box when it cannot be read.
    bool loadProject(const QString &file);

public slots:
    void showImportDialog();
    void importFromFile(const QString &file);
};
