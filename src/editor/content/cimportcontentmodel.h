// The read-only tree of another project shown for import: the content model plus the file the project
// came from, which its drag data carries so that a drop on the editor's tree becomes an import.
#pragma once

#include "ccontentmodel.h"

class CImportContentModel : public CContentModel
{
public:
    explicit CImportContentModel(QObject *parent);

    void setProjectPath(const QString &path) { m_projectPath = path; }
    QString projectPath() const { return m_projectPath; }

    // The import type only, although the drag data carries "text/plain" too.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    QString m_projectPath;
};
