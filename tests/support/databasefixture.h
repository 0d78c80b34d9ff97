// Project databases for the data tests: the engine started as the editor with its cache in the test's
// folder, database files written with the sqlite3 program and registered with the engine's registry, and
// the wait for a database operation.
#pragma once

#include "csqlactionsprocessor.h"

#include <QList>
#include <QPair>
#include <QString>

class PendingOperation;

namespace KestrovaTest {
// Starts the engine as the editor with its cache below the folder; the registry with its model, null
// when the engine did not start.
CSqlActionsProcessor *startDatabaseEditor(const QString &cacheFolder);
// Runs the statements on the database file with the sqlite3 program; what it prints.
QString sqlite(const QString &path, const QString &sql);
// Writes the database of that name anew into the databases folder (the file and its backup removed
// first) from the statements and registers it with the record (its file name set); its full path.
QString createDatabase(const QString &fileName, const QString &sql,
                       CSqlActionsProcessor::DatabaseInfo info);
// A database mirrored at a realtime tree's address, key-value or not: its table "data" has the columns
// oka_id, key and name and holds the rows given (key, name). Its full path.
QString createMirroredDatabase(const QString &fileName, const QString &downloadUrl,
                               const QList<QPair<QString, QString>> &keyedNames, bool keyValuePair);
// Forgets every registered database and closes every database connection.
void clearDatabases();
// Waits up to 30 s for the operation to finish; its error text, or "unfinished".
QString outcome(PendingOperation *operation);
}
