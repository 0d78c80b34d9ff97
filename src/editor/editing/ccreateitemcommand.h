// Creates document objects undoably: a block of a widget kind, an empty group, a group around existing
// items (which move into it, their geometry made relative to its box), a page; and replaces a page's
// content by another page's. The new object is built once as a template; every redo inserts a fresh copy
// with the template's ids through the editor's content model.
#pragma once

#include "cupdatepagelayoutcommand.h"

#include <QStringList>

#include <memory>

class CBase;
class CBlock;
class CBlockGroup;
class CPage;
class CPageItem;

class CCreateItemCommand : public CUpdatePageLayoutCommand
{
public:
    ~CCreateItemCommand() override;

    // A block of the widget kind at index among the parent's items (negative: at the end); null when the
    // parent holds no items.
    static CCreateItemCommand *addBlock(CBase *parent, int index, int type, QUndoCommand *parentCommand);
    static CCreateItemCommand *addBlockGroup(CBase *parent, int index, QUndoCommand *parentCommand);
    // A group under parent around the items (one below another of the list moves with that one).
    static CCreateItemCommand *addGroupFromBlocks(CBase *parent, const QList<CPageItem *> &items,
                                                  QUndoCommand *parentCommand);
    // A page at the end of the pages container at the path; null when there is none.
    static CCreateItemCommand *addPage(const QString &parentPath, QUndoCommand *parentCommand);
    // A page in the container base stands for: the page holding a page item, else base itself.
    static CCreateItemCommand *addPage(CBase *base, QUndoCommand *parentCommand);
    static CCreateItemCommand *replacePage(CPage *pageToBeReplaced, CPage *sourcePage,
                                           QUndoCommand *parentCommand);

    static void setDefaultTitle(CBlock *block);
    static void setDefaultTitle(CBlockGroup *group);
    static void setDefaultTitle(CPage *page);

    bool mergeWith(const QUndoCommand *other) override;
    QList<uint> changedBaseIds() const override;

    QString parentPath() const { return m_parentPath; }
    QString itemPath() const { return m_itemPath; }
    int index() const { return m_index; }
    const CBase *item() const { return m_item.get(); }
    // The template of a new block or group, to be shaped before the command is first pushed (every redo
    // inserts a copy of it).
    CBase *itemTemplate() { return m_item.get(); }

protected:
    void undoImplementation() override;
    void redoImplementation() override;

private:
    CCreateItemCommand(CommandId id, QUndoCommand *parent);
    // The position among the parent's children for an index among its items.
    static int childIndex(CBase *parent, int index);
    // Inserts a copy of the template under the parent; the copy, or null when refused (logged).
    CBase *insertCopy(const CBase *templ) const;
    void removeRowAt(const QString &path) const;
    // The group's children from the container's coordinates into the group's box, or back.
    static void toGroupBox(CBase *group, bool relative);

    std::unique_ptr<CBase> m_item;
    std::unique_ptr<CPage> m_page;
    std::unique_ptr<CPage> m_sourcePage;
    QString m_parentPath;
    QString m_itemPath;
    QStringList m_itemPaths;
    QList<uint> m_itemIds;
    int m_index = -1;
};
