#include "ceditordataprocessor.h"

CEditorDataProcessor::CEditorDataProcessor(CEditor *editor, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
{
}

void CEditorDataProcessor::stop()
{
}

void CEditorDataProcessor::processAddFiles(const QStringList &)
{
}

void CEditorDataProcessor::processDragNDropData(const QMimeData *)
{
}

bool CEditorDataProcessor::addFiles(QueriedFileType, const QStringList &, const QStringList &)
{
    return false;
}
