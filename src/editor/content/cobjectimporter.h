// The project being imported: a second, unregistered project loaded from a package or component file,
// its tree model for the import window and the reader of files out of that package. It keeps the last
// loaded project until the next load.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class CBase;
class CImportContentModel;
class CProject;
class CResourceManager;

class CObjectImporter : public QObject
{
public:
    explicit CObjectImporter(QObject *parent);

    // Loads the package's document as the imported project; false when it does not load, and then the
    // model keeps the file it showed before and error() says why. A file that is no package is refused
    // (it would be read as the open project's cache folder).
    bool load(const QString &file);
    QString error() const { return m_error; }
    // The imported objects at the paths, in order; empty unless projectPath is the loaded file, and empty
    // when one path names nothing.
    QVector<CBase *> basesByPaths(const QString &projectPath, const QStringList &paths) const;

    // Null before the first load.
    CImportContentModel *model() const { return m_model; }
    CProject *project() const { return m_project; }

private:
    void makeParts();

    CImportContentModel *m_model = nullptr;
    CProject *m_project = nullptr;
    CResourceManager *m_resourceManager = nullptr;
    QString m_error;
};
