#include "cpageitemeditor.h"

CPageItemEditor::CPageItemEditor(QObject *parent)
    : QObject(parent)
{
}

void CPageItemEditor::setItemPaths(const QStringList &newItemPaths)
{
    m_itemPaths = newItemPaths;
}
