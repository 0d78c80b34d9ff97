/*
 * Each factory stores an operation, a row and the new value; redo saves the record at that row and
 * applies the change through the databases model, and undo writes the saved values back. A
 * creation runs the other way round: undo saves and removes the record, and the next redo
 * registers it again. Rows are plain numbers, so a command is right only when run in undo-stack
 * order, with the list as it was when the command was made.
 */
#include "cdatabasemodelcommand.h"

#include "blockdata/cdatabasesmodel.h"

#include <QCoreApplication>

namespace {
CDatabasesModel *databasesModel()
{
    CSqlActionsProcessor *processor = CSqlActionsProcessor::instance();
    return processor ? processor->model() : nullptr;
}
}

CDatabaseModelCommand::CDatabaseModelCommand(Operation operation, int row, const char *text,
                                             QUndoCommand *parent)
    : CUndoCommand(QCoreApplication::translate("CDatabaseModelCommand", text), parent)
    , m_operation(operation)
    , m_row(row)
    , m_model(databasesModel())
{
    // The id stops merges between database commands in general; none ever merges.
    setId(CommandId::DatabaseModel);
}

// The row is -1 because the database is identified by its file, not by its place in the list.
CDatabaseModelCommand *CDatabaseModelCommand::createDatabase(const QString &databaseFile,
                                                             QUndoCommand *parent)
{
    auto *command = new CDatabaseModelCommand(Create, -1, QT_TRANSLATE_NOOP("CDatabaseModelCommand",
                                                                            "Create new database"), parent);
    command->m_databaseFile = databaseFile;
    return command;
}

CDatabaseModelCommand *CDatabaseModelCommand::removeDatabase(int row, QUndoCommand *parent)
{
    return new CDatabaseModelCommand(Delete, row,
                                     QT_TRANSLATE_NOOP("CDatabaseModelCommand", "Delete database"), parent);
}

CDatabaseModelCommand *CDatabaseModelCommand::setDatabaseName(int row, const QString &name,
                                                              QUndoCommand *parent)
{
    auto *command = new CDatabaseModelCommand(Rename, row, QT_TRANSLATE_NOOP("CDatabaseModelCommand",
                                                                             "Set name database"), parent);
    command->m_name = name;
    return command;
}

CDatabaseModelCommand *CDatabaseModelCommand::setDatabaseDownloadOnStartup(int row, bool downloadOnStartup,
                                                                           QUndoCommand *parent)
{
    auto *command = new CDatabaseModelCommand(
        SetDownloadOnStartup, row,
        QT_TRANSLATE_NOOP("CDatabaseModelCommand", "Set database download on startup"), parent);
    command->m_downloadOnStartup = downloadOnStartup;
    return command;
}

CDatabaseModelCommand *CDatabaseModelCommand::setDatabaseIsLocal(int row, bool isLocal, QUndoCommand *parent)
{
    auto *command = new CDatabaseModelCommand(
        SetLocal, row, QT_TRANSLATE_NOOP("CDatabaseModelCommand", "Set database is local"), parent);
    command->m_isLocal = isLocal;
    return command;
}

void CDatabaseModelCommand::takeInfo(int row)
{
    // value() gives an empty record for a row outside the list instead of failing.
    m_info = m_model->databases().value(row);
    m_info.bases.clear();
}

void CDatabaseModelCommand::redoImplementation()
{
    // The model is held weakly, so this also covers a model deleted since the command was made.
    if (!m_model)
        return;
    if (m_operation == Create) {
        // The file name is empty until an undo has saved a record, which is how the first redo is
        // told from later ones.
        if (!m_info.fileName.isEmpty())
            m_model->registerDatabase(m_info, nullptr);
        return;
    }
    // Must precede the change: afterwards the old name, flags or the whole record could no longer
    // be read.
    takeInfo(m_row);
    switch (m_operation) {
    case Delete:
        m_model->removeRows(m_row, 1);
        break;
    case Rename:
        m_model->setName(m_row, m_name);
        break;
    case SetDownloadOnStartup:
        m_model->setDownloadOnStartup(m_row, m_downloadOnStartup);
        break;
    case SetLocal:
        m_model->setLocal(m_row, m_isLocal);
        break;
    default:
        break;
    }
}

void CDatabaseModelCommand::undoImplementation()
{
    if (!m_model)
        return;
    switch (m_operation) {
    case Delete:
        // Going back to the same row also keeps the row numbers in neighbouring commands valid.
        m_model->insertItem(m_row, m_info);
        break;
    case Rename:
        m_model->setName(m_row, m_info.name);
        break;
    case SetDownloadOnStartup:
        m_model->setDownloadOnStartup(m_row, m_info.downloadOnStartup);
        break;
    case SetLocal:
        m_model->setLocal(m_row, m_info.isLocal);
        break;
    case Create: {
        // Other databases may have been added or removed, so the row is looked up now. If the file
        // is not listed, nothing is saved and the next redo does nothing either.
        const int row = m_model->databaseInfoIndex(m_databaseFile);
        if (row >= 0) {
            // Saved before the removal, as redo registers the database from this record.
            takeInfo(row);
            m_model->removeRows(row, 1);
        }
        break;
    }
    default:
        break;
    }
}
