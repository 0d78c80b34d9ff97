// Sets an indexed property of one font of the own styles of document objects by path.
#pragma once

#include "cabstractgeneratedclasscommand.h"

class CStyleFontPropertyCommand : public CAbstractGeneratedClassCommand
{
public:
    CStyleFontPropertyCommand(const QStringList &paths, int fontIndex, QUndoCommand *parent = nullptr);

    int fontIndex() const { return m_fontIndex; }

protected:
    void updateText() override;
    bool isMergeable() const override;
    CAbstractGeneratedClass *objectByPath(const QString &path) const override;
    bool sameTargets(const CAbstractGeneratedClassCommand *other) const override;

private:
    int m_fontIndex;
};
