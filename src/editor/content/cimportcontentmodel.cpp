/*
 * Fills drag data with the source project's path and an import flag, then encodes it under the
 * import type; when collecting the rows fails, no drag data results.
 */
#include "cimportcontentmodel.h"

#include "ccontenttreedragdata.h"
#include "ceditorutils.h"

CImportContentModel::CImportContentModel(QObject *parent)
    : CContentModel(parent, false)
{
}

QStringList CImportContentModel::mimeTypes() const
{
    return {CEditorUtils::importContentTreeMimeType};
}

QMimeData *CImportContentModel::mimeData(const QModelIndexList &indexes) const
{
    CContentTreeDragData drag;
    drag.fromImport = true;
    drag.projectPath = m_projectPath;
    return drag.collect(this, indexes) ? drag.toMimeData(CEditorUtils::importContentTreeMimeType) : nullptr;
}
