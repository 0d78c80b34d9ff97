// One change of the project's list of databases: creating, deleting, renaming a database or setting its
// download-on-startup or local flag. The record before the change is taken at every redo (for a
// creation at every undo, where the database is found again by its file).
#pragma once

#include "blockdata/cdatabasesmodel.h"
#include "csqlactionsprocessor.h"
#include "cundocommand.h"

#include <QPointer>

class CDatabaseModelCommand : public CUndoCommand
{
public:
    enum Operation : int { Delete = 0, Rename, SetDownloadOnStartup, SetLocal, Create };

    // The first redo of a creation does nothing: its maker registers the database.
    static CDatabaseModelCommand *createDatabase(const QString &databaseFile, QUndoCommand *parent = nullptr);
    static CDatabaseModelCommand *removeDatabase(int row, QUndoCommand *parent = nullptr);
    static CDatabaseModelCommand *setDatabaseName(int row, const QString &name,
                                                  QUndoCommand *parent = nullptr);
    static CDatabaseModelCommand *setDatabaseDownloadOnStartup(int row, bool downloadOnStartup,
                                                               QUndoCommand *parent = nullptr);
    static CDatabaseModelCommand *setDatabaseIsLocal(int row, bool isLocal, QUndoCommand *parent = nullptr);

    int operation() const { return m_operation; }
    const CSqlActionsProcessor::DatabaseInfo &info() const { return m_info; }

protected:
    void redoImplementation() override;
    void undoImplementation() override;

private:
    CDatabaseModelCommand(Operation operation, int row, const char *text, QUndoCommand *parent);
    // The record at the row, without the objects that use the database.
    void takeInfo(int row);

    CSqlActionsProcessor::DatabaseInfo m_info;
    QString m_databaseFile;
    int m_operation;
    int m_row;
    QString m_name;
    bool m_isLocal = false;
    bool m_downloadOnStartup = false;
    // The processor's databases model at construction; not owned.
    QPointer<CDatabasesModel> m_model;
};
