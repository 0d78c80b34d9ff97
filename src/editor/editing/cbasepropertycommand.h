// Sets an indexed property of document objects (blocks, groups, pages, the project root) by path.
#pragma once

#include "cabstractgeneratedclasscommand.h"

class CBase;

class CBasePropertyCommand : public CAbstractGeneratedClassCommand
{
public:
    explicit CBasePropertyCommand(const QStringList &paths, QUndoCommand *parent = nullptr);
    explicit CBasePropertyCommand(CBase *base, QUndoCommand *parent = nullptr);

protected:
    void updateText() override;
    CAbstractGeneratedClass *objectByPath(const QString &path) const override;
};
