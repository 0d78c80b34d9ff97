// Sets an indexed property of the own styles of document objects by path, or of one style object it is
// bound to. Editing a page item's background, mask, overlay or effect rows marks the item styled.
#pragma once

#include "cabstractgeneratedclasscommand.h"

#include <QPointer>

class CStyle;

class CStylePropertyCommand : public CAbstractGeneratedClassCommand
{
public:
    explicit CStylePropertyCommand(const QStringList &paths, QUndoCommand *parent = nullptr);
    // Bound to that style; a style that is destroyed later is skipped.
    explicit CStylePropertyCommand(CStyle *style, QUndoCommand *parent = nullptr);

    CStyle *styleObject() const { return m_styleObject; }

protected:
    void updateText() override;
    bool isMergeable() const override;
    CAbstractGeneratedClass *objectByPath(const QString &path) const override;
    bool sameTargets(const CAbstractGeneratedClassCommand *other) const override;

private:
    void markStyledItems() const;

    QPointer<CStyle> m_styleObject;
    bool m_bound = false;
};
