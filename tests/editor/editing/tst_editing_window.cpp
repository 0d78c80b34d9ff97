// Undo in the real main window (offscreen): commands handed to the window's host interface, and the Edit
// menu's Undo and Redo entries, which are the undo stack's own actions.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "cpageitemgeometrycommand.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "cstylesetcommand.h"
#include "widgetstestmain.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

namespace {
// The Edit menu's entry whose text starts with the prefix, or null.
QAction *editEntry(CEditor &editor, const QString &prefix)
{
    auto *menu = editor.findChild<QMenu *>(QStringLiteral("menu_Edit"));
    // A missing menu gives the same null as a missing entry, so the QVERIFY checks in
    // editMenuActions() catch both.
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        // The match is on the start of the text because the stack appends the text of the command
        // it would undo or redo, as in "Undo Paste style".
        if (action->text().startsWith(prefix))
            return action;
    }
    return nullptr;
}
}

class TestEditingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void editMenuActions();
    void undoFromMenu();
};

void TestEditingWindow::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    // The loop below tops the magazine up to two pages and adds none when they exist, so
    // pageAt(pageCount() - 1) in undoFromMenu() finds a page.
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    while (magazine->pageCount() < 2)
        magazine->createPage();
}

void TestEditingWindow::editMenuActions()
{
    CEditor editor;
    QAction *undo = editEntry(editor, QStringLiteral("Undo"));
    QAction *redo = editEntry(editor, QStringLiteral("Redo"));
    QVERIFY(undo);
    QVERIFY(redo);
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(redo->shortcut(), QKeySequence(QKeySequence::Redo));
    // Nothing has been executed in this editor yet, so its stack is empty and the action is
    // disabled.
    QVERIFY(!undo->isEnabled());
    // One Undo and one Redo entry: the form's own were replaced.
    int undoEntries = 0;
    // The comparison adds 0 or 1 per entry, so a second entry starting with "Undo" would make the
    // sum 2.
    for (QAction *action : editor.findChild<QMenu *>(QStringLiteral("menu_Edit"))->actions())
        undoEntries += action->text().startsWith(QLatin1String("Undo"));
    QCOMPARE(undoEntries, 1);
}

void TestEditingWindow::undoFromMenu()
{
    CEditor editor;
    CMagazine *magazine = editor.magazine();
    CPage *page = magazine->pageAt(magazine->pageCount() - 1);
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    block->setGeometry(QRectF(0.1, 0.1, 0.3, 0.3));
    // Set directly on the style, not through a command, so "2" is the value that undoing the paste
    // has to bring back and the stack stays empty.
    block->style()->setPageItemBorderWidthStr(QStringLiteral("2"));
    const QString path = block->path();
    IEditor *host = &editor;
    // The three moves take the block from 0.1 to 0.4 on both axes and merge into one entry, being
    // the same kind of change on the same path.
    for (int i = 0; i < 3; ++i) {
        auto *move = new CPageItemGeometryCommand(QStringList{path});
        move->setRelativeMove(0.1, 0.1);
        host->execCommand(move);
    }
    CStyle pasted;
    pasted.setPageItemBorderWidthStr(QStringLiteral("8"));
    CStyleSetCommand *paste = CStyleSetCommand::create(path, &pasted, 0, true);
    paste->setText(QStringLiteral("Paste style"));
    host->execCommand(paste);
    QCOMPARE(block->style()->pageItemBorderWidthStr(), QStringLiteral("8"));
    // Four commands were executed: one entry for the merged moves and one for the paste.
    QCOMPARE(editor.undoStack()->count(), 2);

    editEntry(editor, QStringLiteral("Undo"))->trigger();
    QCOMPARE(block->style()->pageItemBorderWidthStr(), QStringLiteral("2"));
    // The entry is looked up again after the undo, and its text now names the move, the next
    // command to be undone, while Redo names the paste.
    const QString undoText = editEntry(editor, QStringLiteral("Undo"))->text();
    QVERIFY2(undoText.endsWith(QLatin1String("Change item position")), qPrintable(undoText));
    QVERIFY(editEntry(editor, QStringLiteral("Redo"))->text().endsWith(QLatin1String("Paste style")));

    editEntry(editor, QStringLiteral("Undo"))->trigger();
    // One undo takes back all three moves, from 0.4 to 0.1, and leaves the stack with nothing to
    // undo.
    QCOMPARE(block->geometry().rect(), QRectF(0.1, 0.1, 0.3, 0.3));
    QVERIFY(!editEntry(editor, QStringLiteral("Undo"))->isEnabled());
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditingWindow)
#include "tst_editing_window.moc"
