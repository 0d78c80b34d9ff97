/*
 * Builds the context menu of the content tree from fixed tables: the plain entries, then the "On
 * Press" and "Convert" submenus. The menu is built once in the constructor; before it is shown,
 * the entries are adapted to the object or block in question.
 */
#include "ccontenttreemenu.h"

#include "tree/cbase.h"
#include "tree/cblock.h"
#include "ieditor.h"
#include "tree/cmagazine.h"

namespace {
// The position in this table is the entry's enum value, so both must keep the same order or an
// action would carry another entry's text.
const char *const entryTexts[CContentTreeMenu::EntryCount] = {
    "Open page", "Add page", "Add group", "Group blocks", "Copy item", "Paste item into selected",
    "Delete item", "Duplicate item", "Copy style", "Paste style", "Insert action"};

// The ready-made rules: entry text and the object name the window reads the rule from.
const char *const onPressEntries[][2] = {
    {"Select action...", "more"}, {"Maximize", "expand"}, {"Minimize", "shrink"}, {"Fade out", "fadeout"}};

// The entries of "Convert" in menu order, with the widget kind each one names.
const std::pair<const char *, CBlock::DelegateEnum> conversions[] = {
    {"Form", CBlock::Controls},   {"Image", CBlock::Gallery},       {"Video", CBlock::Video},
    {"Text", CBlock::Article},    {"Web", CBlock::Web},             {"Diorama", CBlock::Diorama},
    {"Audio", CBlock::Audio},     {"Animation", CBlock::Animation}, {"Camera", CBlock::Camera},
    {"YouTube", CBlock::YouTube}, {"GoogleMap", CBlock::GoogleMaps}, {"3D", CBlock::Model3D},
};

bool separatorBefore(int entry)
{
    return entry == CContentTreeMenu::AddPage || entry == CContentTreeMenu::CopyItem
           || entry == CContentTreeMenu::CopyStyle || entry == CContentTreeMenu::InsertAction;
}
}

CContentTreeMenu::CContentTreeMenu(IEditor *editor)
    : QMenu(editor ? editor->mainWindow() : nullptr)
{
    QStyle *style = editor ? editor->menuStyle() : nullptr;
    for (int i = 0; i < EntryCount; ++i) {
        if (separatorBefore(i))
            addSeparator();
        m_entries[size_t(i)] = addAction(QLatin1String(entryTexts[i]));
    }
    m_onPress = addMenu(QStringLiteral("On Press"));
    for (const auto &script : onPressEntries)
        m_onPress->addAction(QLatin1String(script[0]))->setObjectName(QLatin1String(script[1]));
    m_convert = addMenu(QStringLiteral("Convert"));
    for (const auto &conversion : conversions)
        m_convert->addAction(QLatin1String(conversion.first));
    // Qt does not pass a widget's style on to its children, so each submenu needs it set as well.
    if (style) {
        for (QMenu *menu : {static_cast<QMenu *>(this), m_onPress, m_convert})
            menu->setStyle(style);
    }
}

void CContentTreeMenu::enableConversionsFor(const CBlock *block)
{
    if (!block)
        return;
    // Only the block's present kind is disabled: for an Audio block that is "Audio". Entries
    // disabled for an earlier block are enabled again by the same pass.
    for (QAction *entry : conversionEntries())
        entry->setEnabled(conversionKind(entry->text()) != block->delegateType());
}

CBlock::DelegateEnum CContentTreeMenu::conversionKind(const QString &text)
{
    for (const auto &conversion : conversions) {
        // The visible text is the key, so a conversion entry must keep the exact text from the
        // table; any other text gives Invalid.
        if (text == QLatin1String(conversion.first))
            return conversion.second;
    }
    return CBlock::Invalid;
}

void CContentTreeMenu::showFor(const QPoint &globalPos, const CBase *base)
{
    // Deletion is hidden when there is no object and for a CMagazine. The visibility is set on
    // every call because the same menu is used again.
    m_entries[DeleteItem]->setVisible(base && !qobject_cast<const CMagazine *>(base));
    // popup returns at once, without waiting for a choice.
    popup(globalPos);
}
