#include "ccontenttreemenu.h"

#include "ceditor.h"

CContentTreeMenu::CContentTreeMenu(CEditor *editor)
    : QMenu(editor)
{
}
