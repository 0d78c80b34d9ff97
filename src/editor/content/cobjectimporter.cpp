/*
 * Reads a package's document into a second project, which the first load creates together with one
 * resource manager and one tree model and which later loads reuse. A load points the resource
 * manager at the file, checks that it is a package, reads the document out of it, parses it and
 * then records the file's path in the model. Lookups by path are checked against that record.
 */
#include "cobjectimporter.h"

#include "cimportcontentmodel.h"
#include "tree/cproject.h"
#include "cresourcemanager.h"
#include "utilities/cvariables.h"

#include <QCoreApplication>

CObjectImporter::CObjectImporter(QObject *parent)
    : QObject(parent)
{
}

void CObjectImporter::makeParts()
{
    if (m_project)
        return;
    m_project = new CProject(this, false);
    m_resourceManager = new CResourceManager(this);
    m_model = new CImportContentModel(this);
    m_model->setProject(m_project);
}

bool CObjectImporter::load(const QString &file)
{
    makeParts();
    m_resourceManager->setCachePackage(file);
    const bool package = m_resourceManager->isPackageMode();
    bool read = false;
    const QByteArray document =
        package ? m_resourceManager->getFile(CVariables::magazineFilename(), &read) : QByteArray();
    const bool loaded = read && m_project->loadFromData(document, false);
    if (!package)
        m_error = QCoreApplication::translate("CObjectImporter", "It is no project package or component.");
    else if (!read)
        m_error = QCoreApplication::translate("CObjectImporter", "The package holds no project document.");
    else if (!loaded)
        m_error = m_project->errorText();
    else
        m_error.clear();
    // The imported ids must not be handed out again to new objects of the open project.
    if (CProject *open = CProject::instance())
        open->updateLastUniqueId();
    if (loaded)
        m_model->setProjectPath(file);
    return loaded;
}

QVector<CBase *> CObjectImporter::basesByPaths(const QString &projectPath, const QStringList &paths) const
{
    // Paths are plain positions, so "0 0" names some object in nearly every project; comparing the
    // file first keeps paths of an earlier tree from picking objects of another one.
    if (!m_model || projectPath != m_model->projectPath())
        return {};
    QVector<CBase *> bases;
    for (const QString &path : paths) {
        CBase *base = m_project->baseByPath(path);
        if (!base)
            return {};
        bases.append(base);
    }
    return bases;
}
