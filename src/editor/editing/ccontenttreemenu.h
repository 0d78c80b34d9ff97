// The content tree's context menu: the editing operations for the current object, in a fixed order with
// fixed texts, the ready-made rules of "On Press" and the widget kinds of "Convert". The menu connects
// none of its entries: the main window labels and connects each one once, and keeps their enabled states.
#pragma once

#include "tree/cblock.h"

#include <QList>
#include <QMenu>

#include <array>

class CBase;
class IEditor;

class CContentTreeMenu : public QMenu
{
    Q_OBJECT

public:
    // The entries that mirror a form action of the window.
    enum Entry {
        OpenPage,
        AddPage,
        AddGroup,
        GroupBlocks,
        CopyItem,
        PasteItem,
        DeleteItem,
        DuplicateItem,
        CopyStyle,
        PasteStyle,
        InsertAction,
        EntryCount
    };
    Q_ENUM(Entry)

    // The menu is a child of the host's main window and takes the host's menu style, which stays the host's.
    explicit CContentTreeMenu(IEditor *editor);

    QAction *entry(Entry which) const { return m_entries.at(which); }
    // The submenu "On Press" with the ready-made rules, named by their object names.
    QMenu *onPressMenu() const { return m_onPress; }
    QList<QAction *> scriptEntries() const { return m_onPress->actions(); }
    // The submenu "Convert" with the widget kinds, named by their texts.
    QMenu *convertMenu() const { return m_convert; }
    QList<QAction *> conversionEntries() const { return m_convert->actions(); }

    // The widget kind a "Convert" entry names by its text; Invalid for any other text.
    static CBlock::DelegateEnum conversionKind(const QString &text);
    // Every conversion entry enabled but the one of the block's own widget kind (which cannot convert it);
    // nothing without a block.
    void enableConversionsFor(const CBlock *block);

    // Shows "Delete item" only for an object other than the magazine, then pops the menu up at the global
    // point.
    void showFor(const QPoint &globalPos, const CBase *base);

private:
    std::array<QAction *, EntryCount> m_entries{};
    QMenu *m_onPress = nullptr;
    QMenu *m_convert = nullptr;
};
