// Stand-in: the content tree's context menu. The main window labels and connects its actions; until the
// editing area builds it, it is an empty menu.
#pragma once

#include <QMenu>

class CEditor;

class CContentTreeMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CContentTreeMenu(CEditor *editor);
};
