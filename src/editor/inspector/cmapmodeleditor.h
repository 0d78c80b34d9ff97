// Stand-in: the editor of item maps; it edits nothing until the inspector area builds it.
#pragma once

#include <QObject>

class CUndoCommand;

class CMapModelEditor : public QObject
{
    Q_OBJECT

public:
    explicit CMapModelEditor(QObject *parent = nullptr);

signals:
    void execCommand(CUndoCommand *command);
};
