// The started editor with a block current: the object inspector shows its widget-settings, geometry and
// style pages, and the widget-settings panel, only while a page item (a block for the panel) is current.
#pragma once

#include "tree/cblock.h"
#include "ccreateitemcommand.h"
#include "ceditor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"

#include <QtTest>

// Adds a block of the kind (an article unless given) to the last page (a new page when there is none but the master page) through the
// editor's undo stack and selects it; true once it is the editor's current object.
inline bool makeBlockCurrent(CEditor *editor, CBlock::DelegateEnum kind = CBlock::Article)
{
    CMagazine *magazine = editor->magazine();
    if (magazine->pageCount() < 2)
        magazine->createPage();
    CPage *page = magazine->pageAt(magazine->pageCount() - 1);
    editor->execCommand(CCreateItemCommand::addBlock(page, -1, kind, nullptr));
    CBase *block = page->childAt(page->childCount() - 1);
    if (!block || block->type() != CEnums::Block)
        return false;
    editor->setSelectedPath(block->path());
    return QTest::qWaitFor([&] { return editor->currentBase() == block; }, 5000);
}
