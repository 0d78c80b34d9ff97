#include "ccontenttreeview.h"

CContentTreeView::CContentTreeView(QWidget *parent)
    : QTreeView(parent)
{
}
