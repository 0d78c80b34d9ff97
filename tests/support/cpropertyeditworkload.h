// A headless stream of inspector edits for the editing tests and benchmark: on a project it prepares edits
// of integer, floating-point, boolean, colour and text rows of blocks, their styles and style fonts (rows
// whose setters touch no other row), from a seed, one path each and never twice in a row on one target, so
// that none merges. It pushes them as property commands on its own stack without undo limit, undoes and
// redoes them all, sets the same texts directly as a baseline and snapshots the rows it touched.
#pragma once

#include <QStringList>
#include <QUndoStack>
#include <QVector>

class CAbstractGeneratedClass;
class CAbstractGeneratedClassCommand;
class CProject;

class CPropertyEditWorkload
{
public:
    enum class Target { Object, Style, Font };
    struct Edit
    {
        Target target;
        QString path;
        int propertyIndex;
        QString value;
    };

    CPropertyEditWorkload();

    // count edits on the blocks of the registered project; the same seed gives the same edits.
    void prepare(int count, quint32 seed);
    // Makes and pushes the commands (the push applies each).
    void pushAll();
    void undoAll();
    void redoAll();
    // The baseline: the same texts set without commands, on the registered project.
    void applyDirectly() const;
    // "path target index=value" of every touched row of the registered project, sorted, once each.
    QStringList snapshot() const;

    const QVector<Edit> &edits() const { return m_edits; }
    QUndoStack &stack() { return m_stack; }

private:
    static CAbstractGeneratedClass *targetObject(const Edit &edit);
    static CAbstractGeneratedClassCommand *createCommand(const Edit &edit);

    QVector<Edit> m_edits;
    QUndoStack m_stack;
};
