#include "cqmleditor.h"

CQmlEditor::CQmlEditor(QWidget *parent)
    : QWidget(parent)
{
}

void CQmlEditor::clearLog()
{
}
