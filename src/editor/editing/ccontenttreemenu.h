// Stand-in: the content tree's context menu with its entries, which the main window labels and connects.
// Until the editing area builds it, it shows every entry and enables nothing on its own.
#pragma once

#include <QList>
#include <QMenu>

#include <array>

class CEditor;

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

    explicit CContentTreeMenu(CEditor *editor);
    QAction *entry(Entry which) const { return m_entries.at(which); }
    // The ready-made scripts of "On Press", named by their object names.
    QList<QAction *> scriptEntries() const { return m_scriptEntries; }
    // The widget kinds of "Convert", named by their texts.
    QList<QAction *> conversionEntries() const { return m_conversionEntries; }

private:
    std::array<QAction *, EntryCount> m_entries{};
    QList<QAction *> m_scriptEntries;
    QList<QAction *> m_conversionEntries;
};
