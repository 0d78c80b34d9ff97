// The neutral bodies of the main window's members whose areas are still to be built: each does nothing
// and answers as if there were nothing to do. Each area moves its bodies out of this file into its own
// (project commands, autosave, dialogs, run and export, view and panels, editing operations).
#include "ceditor.h"

// --- Editing operations: selection, pages and items, clipboard, styles, layout, user code ---

void CEditor::transformDelegate()
{
}

void CEditor::applyCurrentBlockStyleToPage()
{
}

void CEditor::setCurrentStyleAsDefault()
{
}

void CEditor::alignBlocks(Qt::Alignment, bool)
{
}

void CEditor::distributeBlocks(Qt::Orientation)
{
}

void CEditor::resizeBlocks(Qt::Orientation, bool)
{
}

void CEditor::fitBlocks(Qt::Orientation)
{
}

void CEditor::copyItem()
{
}

void CEditor::pasteItemIntoOrAfter()
{
}

void CEditor::duplicateItem()
{
}

void CEditor::copyStyle()
{
}

void CEditor::pasteStyle()
{
}

void CEditor::moveItem(const QString &, const QString &, int)
{
}

void CEditor::updatePageLayout(bool)
{
}

void CEditor::transposePagesLayout()
{
}

void CEditor::on_commandLinkButtonItemUp_clicked()
{
}

void CEditor::on_commandLinkButtonItemDown_clicked()
{
}

void CEditor::align(int)
{
}

void CEditor::arrange()
{
}

void CEditor::arrangeToCount()
{
}

void CEditor::whenCopiedItemAdded(CBase *)
{
}

bool CEditor::pasteItemInto()
{
    return false;
}

bool CEditor::pasteItemAfter()
{
    return false;
}

void CEditor::setStyleAsDefault()
{
}

void CEditor::clearDefaultStyle()
{
}

void CEditor::loadDefaultStyle()
{
}

void CEditor::createNewStyle()
{
}

void CEditor::showUserStyleDialog()
{
}
