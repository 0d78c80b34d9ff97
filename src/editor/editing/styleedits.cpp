// The style edits' decisions and commands.
#include "styleedits.h"

#include "cgeneratedobjectpropertycommand.h"
#include "ceditorclipboard.h"
#include "cstylesetcommand.h"
#include "styles/cstyle.h"
#include "tree/cblock.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"

#include <QCoreApplication>

namespace {
// The target's path is read at once, so the target must not be null; callers check it or rely on
// their own caller. The text is looked up at run time in the "CStyleSetCommand" context, so
// changing a literal at a call also changes the key of its translation.
CUndoCommand *styleSetCommand(const CBase *target, const CStyle *style, int scope, bool copyFlag,
                              const char *text)
{
    CStyleSetCommand *command = CStyleSetCommand::create(target->path(), style, scope, copyFlag);
    command->setText(QCoreApplication::translate("CStyleSetCommand", text));
    return command;
}
}

bool stylePasteAllowed(const CStyle *copied, const CBase *current, bool blockSelected)
{
    // InvalidObject means the style was not copied from any object. Apart from that, one pairing
    // is refused, a page's style on a selected block; the reverse, a block's style on a page,
    // passes.
    return current && copied && copied->itemType() != CEnums::InvalidObject
        && !(copied->itemType() == CEnums::Page && blockSelected);
}

CUndoCommand *pasteStyleCommand(const CStyle *copied, const CBase *current, bool blockSelected)
{
    if (!stylePasteAllowed(copied, current, blockSelected))
        return nullptr;
    return styleSetCommand(current, copied, CStyleSetCommand::ObjectOnly, true, "Paste style");
}

CUndoCommand *pasteCopiedStyleCommand(const CEditorClipboard &clipboard, CBase *current, bool blockSelected)
{
    CUndoCommand *command = pasteStyleCommand(clipboard.copiedStyle(), current, blockSelected);
    auto *item = qobject_cast<CPageItem *>(current);
    // The flag waits for the command, so a refused paste leaves the item untouched. An object that
    // is no page item still gets the command.
    if (command && item)
        item->setIsStyled(clipboard.styled());
    return command;
}

CUndoCommand *pageBlocksStyleCommand(const CPage *page, const CBlock *block)
{
    if (!page || !block)
        return nullptr;
    return styleSetCommand(page, block->style(), CStyleSetCommand::PageBlocks, false,
                           "Set page blocks style");
}

CUndoCommand *magazineStyleCommand(const CMagazine *magazine, const CBase *current)
{
    if (!magazine || !current)
        return nullptr;
    // Starting at the magazine, this scope takes in the whole project.
    return styleSetCommand(magazine, current->style(), CStyleSetCommand::ObjectAndBelow, false,
                           "Set magazine style");
}

CUndoCommand *settingsStyleCommand(const CMagazine *magazine, CAbstractGeneratedClass *object,
                                   const QStringList &texts)
{
    CUndoCommand *command = styleSetCommand(magazine, magazine->style(), CStyleSetCommand::ObjectAndBelow,
                                            false, "Set magazine style");
    for (int index = 0; index < texts.size(); ++index) {
        // The position in the list is the property index, so the order must match the object's.
        // With texts "a", "b" and own values "a", "c", only index 1 gets a change.
        if (texts.at(index) == object->getProperty(index))
            continue;
        // Being a child of the style command, the change is owned by it and is not pushed
        // separately.
        auto *change = new CGeneratedObjectPropertyCommand(object, command);
        change->setPropertyValue(index, texts.at(index));
    }
    return command;
}
