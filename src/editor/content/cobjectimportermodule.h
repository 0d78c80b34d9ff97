// Stand-in: the importer of projects and components. It loads project documents; until the content area
// builds the rest, it imports nothing else (dropped objects of another project included).
#pragma once

#include "imoduleobject.h"

class CObjectImporterModule : public IModuleObject
{
    Q_OBJECT

public:
    CObjectImporterModule(IEditor *host, QObject *parent);
    ~CObjectImporterModule() override;

    // The editor's importer, or null when there is none.
    static CObjectImporterModule *instance();
    // Loads a document file into the open project; false with a box when it cannot be read.
    bool loadProject(const QString &file);
    // Imports the objects at paths of the project file into the object at targetPath from row on (-1: at
    // the end); false when nothing was imported (the stand-in imports nothing).
    bool importBasesTo(const QString &projectPath, const QStringList &paths, const QString &targetPath,
                       int row);

public slots:
    void showImportDialog();
    void importFromFile(const QString &file);
};
