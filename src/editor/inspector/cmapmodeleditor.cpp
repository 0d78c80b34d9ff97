#include "cmapmodeleditor.h"

CMapModelEditor::CMapModelEditor(QObject *parent)
    : QObject(parent)
{
}
