/*
 * Applies one edit to a block's item list and takes it back. A setter stores the operation with
 * its row and values; redo looks the list up by the block's path, saves the old items where the
 * edit replaces or removes them, and then changes the list. Undo works from the stored rows and
 * saved items. The list is looked up anew for each run and not kept, so a run that finds no block
 * or no list does nothing. Successive changes to one item can merge into a single entry.
 */
#include "cmapmodelcommand.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cproject.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcMapModelCommand, "editor.editing")

namespace {
// Indexed by the Operation value, so the order must follow the enum: AddKeyItem, 0, takes the
// first text and RemoveItems, 7, the last. The macro only marks the texts for translation;
// setOperation translates them.
const char *const operationTexts[] = {
    QT_TRANSLATE_NOOP("CMapModelCommand", "Add key item on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Add text item on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Add image item on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Change item key on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Change item text on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Change item image on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Move item on delegate"),
    QT_TRANSLATE_NOOP("CMapModelCommand", "Remove item on delegate"),
};
const char *const removeManyText = QT_TRANSLATE_NOOP("CMapModelCommand", "Remove items on delegate");

bool isAddition(int operation)
{
    // Relies on the three additions being neighbours in the enum, 0 to 2. The initial -1 of a
    // command without a setter call is outside the range.
    return operation >= CMapModelCommand::AddKeyItem && operation <= CMapModelCommand::AddImageItem;
}
}

CMapModelCommand::CMapModelCommand(const QString &path, QUndoCommand *parent)
    : CUndoCommand(parent)
    , m_path(path)
{
    setId(CommandId::MapModel);
}

void CMapModelCommand::setOperation(Operation operation, const QString &text)
{
    m_operation = operation;
    m_text = text;
    setText(QCoreApplication::translate("CMapModelCommand", operationTexts[operation]));
}

void CMapModelCommand::setAddition(Operation operation, double x, double y, const QString &text)
{
    setOperation(operation, text);
    m_x = x;
    m_y = y;
}

void CMapModelCommand::setRowEdit(Operation operation, int row, const QString &text)
{
    setOperation(operation, text);
    m_row = row;
}

void CMapModelCommand::addKeyItem(double x, double y, const QString &key)
{
    setAddition(AddKeyItem, x, y, key);
}

void CMapModelCommand::addTextItem(double x, double y, const QString &text)
{
    setAddition(AddTextItem, x, y, text);
}

void CMapModelCommand::addImageItem(double x, double y, const QString &file)
{
    setAddition(AddImageItem, x, y, file);
}

void CMapModelCommand::setItemKey(int row, const QString &key)
{
    setRowEdit(SetItemKey, row, key);
}

void CMapModelCommand::setItemText(int row, const QString &text)
{
    setRowEdit(SetItemText, row, text);
}

void CMapModelCommand::setItemImage(int row, const QString &file)
{
    setRowEdit(SetItemImage, row, file);
}

void CMapModelCommand::moveItem(int row, double x, double y)
{
    setRowEdit(MoveItem, row, QString());
    m_x = x;
    m_y = y;
}

void CMapModelCommand::removeItems(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // The sorted order is kept because undo pairs m_rows with m_savedItems by index.
    m_rows = rows;
    setOperation(RemoveItems, QString());
    if (rows.size() > 1)
        setText(QCoreApplication::translate("CMapModelCommand", removeManyText));
}

void CMapModelCommand::setOrAddImageItem(const QString &file, double x, double y)
{
    // A path ending in ":7" changes the file of row 7, and x and y are then unused. toInt gives 0
    // when no number follows the colon.
    const int colon = m_path.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        setItemImage(m_path.mid(colon + 1).toInt(), file);
    else
        addImageItem(x, y, file);
}

QString CMapModelCommand::blockPath() const
{
    return m_path.section(QLatin1Char(':'), 0, 0);
}

CGenericMapModel *CMapModelCommand::findModel(const char *function) const
{
    CBlock *block = CProject::instance() ? CProject::instance()->blockByPath(blockPath()) : nullptr;
    if (!block) {
        qCDebug(lcMapModelCommand) << function << "Not a block";
        return nullptr;
    }
    CGenericMapModel *model = block->processor() ? block->processor()->mapModel() : nullptr;
    if (!model)
        qCDebug(lcMapModelCommand) << function << "Not a map";
    return model;
}

void CMapModelCommand::saveItem(CGenericMapModel *model, int row)
{
    m_savedItems.append(model->itemAt(row));
}

void CMapModelCommand::redoImplementation()
{
    CGenericMapModel *model = findModel(Q_FUNC_INFO);
    if (!model)
        return;
    // Redo runs again after each undo. Without the clearing, copies from the earlier run would
    // stay in front, and undo would restore those.
    m_savedItems.clear();
    switch (m_operation) {
    case AddKeyItem:
        // The model decides where the new item goes; the row it returns is what undo removes, so
        // it is stored afresh on each redo.
        m_row = model->addData(m_x, m_y, m_text, QString(), QString());
        break;
    case AddTextItem:
        m_row = model->addData(m_x, m_y, QString(), m_text, QString());
        break;
    case AddImageItem:
        m_row = model->addData(m_x, m_y, QString(), QString(), m_text);
        break;
    case SetItemKey:
        // The item must be saved before the change, since undo writes the whole old item back, not
        // just the changed field.
        saveItem(model, m_row);
        model->setItemKey(m_row, m_text);
        break;
    case SetItemText:
        saveItem(model, m_row);
        model->setItemText(m_row, m_text);
        break;
    case SetItemImage:
        saveItem(model, m_row);
        model->setItemFile(m_row, m_text);
        break;
    case MoveItem:
        saveItem(model, m_row);
        model->moveItem(m_row, m_x, m_y);
        break;
    case RemoveItems:
        // With rows 5 and 2, row 5 goes first and row 2 keeps its number. The saved items then
        // stand in the same order as m_rows: item 5, item 2.
        for (int row : qAsConst(m_rows)) {
            saveItem(model, row);
            model->removeItem(row);
        }
        break;
    default:
        break;
    }
}

void CMapModelCommand::undoImplementation()
{
    CGenericMapModel *model = findModel(Q_FUNC_INFO);
    if (!model)
        return;
    if (isAddition(m_operation)) {
        model->removeItem(m_row);
    } else if (m_operation == RemoveItems) {
        // Saved highest first: lowest first puts every item back at its place.
        for (int i = m_savedItems.size() - 1; i >= 0; --i)
            model->insertItem(m_rows.at(i), m_savedItems.at(i));
    } else if (m_operation >= SetItemKey && m_operation <= MoveItem && !m_savedItems.isEmpty()) {
        // The saved list is empty when redo found no model, and then there is nothing to write
        // back.
        model->setItem(m_row, m_savedItems.constFirst());
    }
}

bool CMapModelCommand::mergeWith(const QUndoCommand *other)
{
    // An addition or removal has its own rows to undo, which a merged entry could not hold, so
    // these stay separate entries.
    if (!canMergeWith(other) || isAddition(m_operation) || m_operation == RemoveItems)
        return false;
    const auto *command = static_cast<const CMapModelCommand *>(other);
    // The same item of the same block only: an edit of another block's row is its own entry.
    if (command->m_operation != m_operation || command->m_row != m_row || command->blockPath() != blockPath())
        return false;
    // Only the new values are taken over; m_savedItems keeps the item from before the first edit.
    // Moves from (0, 0) to (1, 1) and on to (2, 2) become one entry that redoes to (2, 2) and
    // undoes to (0, 0).
    m_text = command->m_text;
    m_x = command->m_x;
    m_y = command->m_y;
    mergedWith(command);
    return true;
}
