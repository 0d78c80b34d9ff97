// Stand-in: the project tree view; a plain tree view with the two signals the main window follows.
#pragma once

#include <QTreeView>

class CContentTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit CContentTreeView(QWidget *parent = nullptr);

signals:
    void unselect();
    void openPage();
};
