/*
 * Builds database files with an external program and enters them in the engine's registry, a
 * singleton, so startDatabaseEditor has to come before createDatabase. The mirrored variant only
 * composes the table's SQL and the record, then takes the same path.
 */
#include "databasefixture.h"

#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "blockdata/cdatabasesmodel.h"
#include "utilities/pendingoperation.h"

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QTest>

namespace {
const int waitMs = 30000;
}

CSqlActionsProcessor *KestrovaTest::startDatabaseEditor(const QString &cacheFolder)
{
    CAppPaths::setCachePath(cacheFolder);
    CAppPaths::setIsEditor(true);
    if (CContentController::initTest(CContentController::Editor) != CContentController::InitOk)
        return nullptr;
    CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    return registry && registry->model() ? registry : nullptr;
}

QString KestrovaTest::sqlite(const QString &path, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {path, sql});
    // A failure is only logged, and the caller still gets whatever was printed, possibly nothing.
    // A program that cannot be started also ends up here, as waitForFinished then returns false.
    if (!process.waitForFinished(waitMs) || process.exitCode() != 0)
        qWarning() << "sqlite3 failed:" << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString KestrovaTest::createDatabase(const QString &fileName, const QString &sql,
                                     CSqlActionsProcessor::DatabaseInfo info)
{
    const QString path = CAppPaths::databasesPath() + fileName;
    // A file left by an earlier run would make a CREATE TABLE of the same name fail.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".backup"));
    sqlite(path, sql);
    info.fileName = fileName;
    CSqlActionsProcessor::instance()->registerDatabase(info, nullptr);
    return path;
}

QString KestrovaTest::createMirroredDatabase(const QString &fileName, const QString &downloadUrl,
                                             const QList<QPair<QString, QString>> &keyedNames,
                                             bool keyValuePair)
{
    QString sql =
        QStringLiteral("CREATE TABLE data(oka_id integer PRIMARY KEY AUTOINCREMENT, key text, name text);");
    // Rows are inserted in list order into a new table, so oka_id counts from 1: the second pair
    // gets 2. An empty list leaves the table empty.
    for (const auto &row : keyedNames)
        sql += QStringLiteral("INSERT INTO data(key, name) VALUES ('%1', '%2');").arg(row.first, row.second);
    CSqlActionsProcessor::DatabaseInfo info;
    info.firebaseUpdate = true;
    info.keyValuePair = keyValuePair;
    info.downloadUrl = downloadUrl;
    return createDatabase(fileName, sql, info);
}

void KestrovaTest::clearDatabases()
{
    if (CSqlActionsProcessor *registry = CSqlActionsProcessor::instance(); registry && registry->model())
        registry->model()->clear();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The handle is a temporary that ends with this statement, so it no longer holds the
        // connection when removeDatabase runs; false keeps a closed connection from being opened.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QString KestrovaTest::outcome(PendingOperation *operation)
{
    QString error;
    bool done = false;
    // The operation must not have emitted finished yet: an earlier signal is missed, and the wait
    // then runs its full 30 s and returns "unfinished".
    QObject::connect(operation, &PendingOperation::finished, [&](PendingOperation *finished) {
        error = finished->error();
        done = true;
    });
    return QTest::qWaitFor([&done] { return done; }, waitMs) ? error : QStringLiteral("unfinished");
}
