// The converter's SQLite side: where the file lies, the start and end of a fill (one transaction, which a
// failure rolls back), the tables "data" and "settings", empty databases and chart databases.
#include "utilities/cappaths.h"
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"
#include "blockdata/cdatabasesmodel.h"
#include "cdatatablemodel.h"
#include "cdatatablewriter.h"
#include "cexcelparser.h"
#include "csqlconnection.h"
#include "csqlidentifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {
// dataRowCount() and the error texts spell this name out themselves, so a change here has to be
// made there as well.
const QString dataTable = QStringLiteral("data");
const QString settingsTable = QStringLiteral("settings");
// Sets both the columns line1 to line10 and the number of values createChartsDatabase() expects
// for each x. Its error text says "ten" in words and has to follow a change.
constexpr int chartSeries = 10;

// The one placeholder is the table name. createSettingsTable() sets only a few of the columns, so
// the look of a new field comes from the defaults given here.
const QString &settingsDdl()
{
    static const QString ddl = QStringLiteral(
        "CREATE TABLE %1 (id integer PRIMARY KEY AUTOINCREMENT,field TEXT,visible TEXT DEFAULT 'Always',"
        "type VARCHAR(255) DEFAULT 'Text',x DECIMAL(10,5) DEFAULT 0,y DECIMAL(10,5) DEFAULT 0,"
        "width DECIMAL(10,5) DEFAULT 100,height DECIMAL(10,5) DEFAULT 0,position INT(255) DEFAULT 0,"
        "backgroundcolor TEXT DEFAULT 'transparent',fillmode TEXT DEFAULT 'PreserveAspectFit',"
        "font TEXT DEFAULT 'Roboto',fontsize INT(255) DEFAULT 16,fontweight TEXT DEFAULT 'Normal',"
        "fontcolor TEXT DEFAULT 'black',bordercolor TEXT DEFAULT 'transparent',"
        "bordersize DECIMAL(10,5) DEFAULT 0,textwrap TEXT DEFAULT 'WordWrap',"
        "alignv TEXT DEFAULT 'AlignVCenter',"
        "alignh TEXT DEFAULT 'AlignHCenter',capitalization TEXT DEFAULT 'MixedCase',"
        "letterspacing DECIMAL(10,5) DEFAULT 0,underline TINYINT DEFAULT 0,italic TINYINT DEFAULT 0,"
        "rotationx INT(255) DEFAULT 0,rotationy INT(255) DEFAULT 0,rotationz INT(255) DEFAULT 0,"
        "rotationpoint TEXT DEFAULT 'Center',radius INT(255) DEFAULT 0,padding DECIMAL(10,5) DEFAULT 0);");
    return ddl;
}

// A column name as SQLite keeps it: the characters it cannot hold in an identifier (NUL ends its SQL text)
// or gives back otherwise (U+FFFE and U+FFFF read back as U+FFFD) are U+FFFD, so every reader of the
// table finds the column by the name the fill made.
QString storableName(QString name)
{
    for (QChar &c : name) {
        const ushort u = c.unicode();
        if (u == 0 || u == 0xfffe || u == 0xffff)
            c = QChar::ReplacementCharacter;
    }
    return name;
}

// The column of a source field: its name, unless that is the row id's (SQLite compares names without
// case), which the field's values cannot share; then the first of "NAME_1", "NAME_2", ... that no other
// field has.
QString columnName(const QString &name, const QStringList &fieldNames)
{
    if (name.compare(idColumn, Qt::CaseInsensitive) != 0)
        return name;
    // The comparison ignores case, as SQLite's does. With the fields "OKA_ID" and "oka_id_1", the
    // first candidate "OKA_ID_1" is taken, so the column becomes "OKA_ID_2".
    for (int n = 1;; ++n) {
        const QString candidate = name + QStringLiteral("_%1").arg(n);
        if (!fieldNames.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
}

// Gives x, line1, ... line10. createChartsDatabase() builds its rows in this same order, which is
// what puts each value into its column.
QStringList chartColumns()
{
    QStringList columns{QStringLiteral("x")};
    for (int k = 1; k <= chartSeries; ++k)
        columns.append(QStringLiteral("line%1").arg(k));
    return columns;
}

}

// An empty result means that the name is refused or no folder is known, and callers have to test
// for it before they open anything.
QString CDatabaseConverter::databasePath() const
{
    if (!CDatabasesModel::isBareName(m_database))
        return QString();
    // A set folder settles the place at once, whether or not the file exists yet.
    if (!m_databaseFolder.isEmpty())
        return QDir(m_databaseFolder).filePath(m_database);
    const QString folders[] = {CAppPaths::tempPath(), CAppPaths::databasesPath(),
                               CAppPaths::localDatabasesPath()};
    // The first folder that holds the file wins, so a database in the temporary folder hides one
    // of the same name in the databases folders. The names are simply joined, which relies on
    // these paths ending in a separator.
    for (const QString &folder : folders) {
        if (QFile::exists(folder + m_database))
            return folder + m_database;
    }
    // A new database goes to the project's databases folder, never the current folder; without one
    // known the name is refused.
    const QString databases = CAppPaths::databasesPath();
    return databases.isEmpty() ? QString() : databases + m_database;
}

// The model goes first because it keeps a handle on the connection, and Qt wants no handle left
// when a connection is removed. The connection's name is the path itself.
void CDatabaseConverter::releaseDatabase()
{
    delete m_model;
    m_model = nullptr;
    const QString path = databasePath();
    if (path.isEmpty() || !QSqlDatabase::contains(path))
        return;
    // The false keeps Qt from opening the database just to close it. The handle is a temporary
    // that is gone before the next statement removes the connection.
    QSqlDatabase::database(path, false).close();
    QSqlDatabase::removeDatabase(path);
}

// Draws numbers from 0 to 32767 until one gives a name that no file in the folder has.
QString CDatabaseConverter::newDatabaseName(const QString &folder) const
{
    QString name;
    do {
        // 15 bits, as the name's number always had.
        name = QStringLiteral("sqlite_database_%1.sqlite").arg(QRandomGenerator::global()->bounded(32768));
    } while (QFile::exists(QDir(folder).filePath(name)));
    return name;
}

// Returns an open database with a transaction begun and the old tables dropped, or a closed one
// with the error set and nothing left to undo. A fill that gets the open one has to end it through
// commitDatabase() or rollbackDatabase().
QSqlDatabase CDatabaseConverter::prepareDatabase()
{
    QString path;
    if (m_database.isEmpty()) {
        const QString folder = m_databaseFolder.isEmpty() ? CAppPaths::tempPath() : m_databaseFolder;
        // The drawn name is kept in the member, so databasePath() finds the same file afterwards:
        // the temporary folder is the first it searches.
        m_database = newDatabaseName(folder);
        path = QDir(folder).filePath(m_database);
    } else {
        path = databasePath();
    }
    if (path.isEmpty()) {
        setError(tr("The database name \"%1\" is refused: it is not a bare file name").arg(m_database));
        return QSqlDatabase();
    }
    // Has to be asked before the database is opened, as opening creates the file. The path is kept
    // only for a file that this fill makes, so cleaning up after a failure never deletes a
    // database that was there before.
    m_createdFile = QFileInfo::exists(path) ? QString() : path;
    QSqlDatabase db = CSqlConnection::database(path, true);
    if (!db.isOpen()) {
        setError(tr("Cannot open the database \"%1\": %2").arg(path, db.lastError().text()));
        removeCreatedFile();
        return QSqlDatabase();
    }
    // The old model is bound to the earlier connection. The new one shows nothing until
    // commitDatabase() sets its table.
    delete m_model;
    m_model = new CDataTableModel(this, db);
    m_columns.clear();
    // The drop is inside the transaction, so a failed fill gets the old tables back.
    if (!db.transaction()) {
        setError(tr("Cannot write the database \"%1\": %2").arg(path, db.lastError().text()));
        // No transaction has begun at this point, so closing the database and removing a new file
        // is all there is to undo.
        db.close();
        removeCreatedFile();
        return QSqlDatabase();
    }
    if (!clearDatabase(db)) {
        rollbackDatabase(db);
        return QSqlDatabase();
    }
    return db;
}

// The table "settings" is kept when an existing database is updated, so only the data is replaced.
bool CDatabaseConverter::clearDatabase(QSqlDatabase db)
{
    QStringList tables{dataTable};
    if (!m_updating)
        tables.append(settingsTable);
    QSqlQuery query(db);
    for (const QString &table : qAsConst(tables)) {
        // The first write of the fill: a read-only or full database says so here.
        if (!query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(CSqlIdentifier::quoted(table)))) {
            const QSqlError error = query.lastError();
            setError(tr("Cannot write the database \"%1\": %2")
                         .arg(db.databaseName(),
                              error.databaseText().isEmpty() ? error.text() : error.databaseText()));
            return false;
        }
    }
    return true;
}

// Rolls back by itself on failure, so the fills return at once. Only the table "data" is made
// here.
bool CDatabaseConverter::createTables(QSqlDatabase db, const QStringList &fieldNames)
{
    QStringList names = fieldNames;
    // For a JSON source whose whole document is null, the one column is named "null", whatever
    // names were passed. Both types are tested because convertToCsv() has already changed Json to
    // Csv by the time the fill runs.
    if ((m_type == Csv || m_type == Json) && m_defaultJsonDocument == "null" && !m_keyValuePair)
        names = QStringList{QStringLiteral("null")};
    if (!createDataTable(db, QSqlQuery(db), names)) {
        rollbackDatabase(db);
        return false;
    }
    return true;
}

// The table is made with the row id alone and each field is added by a statement of its own, the
// same way addDataColumn() does it later. On failure the transaction is left open for
// createTables() to roll back.
bool CDatabaseConverter::createDataTable(QSqlDatabase db, QSqlQuery query, const QStringList &fieldNames)
{
    const QString create = QStringLiteral("CREATE TABLE %1 (%2 integer NOT NULL PRIMARY KEY AUTOINCREMENT);");
    QStringList columns;
    QStringList statements{create.arg(CSqlIdentifier::quoted(dataTable), CSqlIdentifier::quoted(idColumn))};
    for (const QString &name : fieldNames) {
        columns.append(columnName(storableName(name), fieldNames));
        // Both names go in with one arg() call, which fills the placeholders in a single pass.
        // With chained calls a field name such as "%2" would itself be taken for a placeholder.
        statements.append(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 text;")
                              .arg(CSqlIdentifier::quoted(dataTable), CSqlIdentifier::quoted(columns.last())));
    }
    for (const QString &statement : qAsConst(statements)) {
        if (!query.exec(statement)) {
            setError(tr("Cannot make the table \"data\" in \"%1\": %2")
                         .arg(db.databaseName(), query.lastError().text()));
            warnInEditor(QStringLiteral("Can't create data table\n") + query.lastError().text());
            return false;
        }
    }
    // Set only when every statement has succeeded, so the list always matches a table that exists.
    m_columns = columns;
    return true;
}

// Unlike createDataTable(), it rolls back itself. The name is not checked against the row id's,
// because the XML fill already has that column in its list and never asks for it here.
bool CDatabaseConverter::addDataColumn(QSqlDatabase db, const QString &name)
{
    const QString column = storableName(name);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 text;")
                        .arg(CSqlIdentifier::quoted(dataTable), CSqlIdentifier::quoted(column)))) {
        setError(tr("Cannot add the column \"%1\" to the table \"data\" in \"%2\": %3")
                     .arg(column, db.databaseName(), query.lastError().text()));
        warnInEditor(QStringLiteral("Can't create data table\n") + query.lastError().text());
        rollbackDatabase(db);
        return false;
    }
    m_columns.append(column);
    return true;
}

bool CDatabaseConverter::createSettingsTable(QSqlQuery query, const QStringList &fieldNames)
{
    if (!query.exec(settingsDdl().arg(settingsTable))) {
        warnInEditor(QStringLiteral("Can't create settings table\n") + query.lastError().text());
        return false;
    }
    // The row id gets an entry too, hidden by 'Never'. Its position stays at the default 0, ahead
    // of the fields, which start at 1. A failure here is only logged, and the fields are still
    // entered.
    const QString idRow = QStringLiteral("INSERT INTO %1 (field, visible) VALUES ('%2', 'Never')");
    if (!query.exec(idRow.arg(settingsTable, idColumn)))
        qCDebug(lcDatabaseConverter) << "createSettingsTable: row id row" << query.lastError().text();
    // The field names come from the source, so they are bound as values and may hold quotes. The
    // statement is prepared once and run for each field.
    query.prepare(QStringLiteral("INSERT INTO %1 (field, type, y, height, position) "
                                 "VALUES (:field, :type, :y, :height, :position)")
                      .arg(settingsTable));
    const int count = fieldNames.size();
    for (int i = 0; i < count; ++i) {
        const QString &field = fieldNames.at(i);
        query.bindValue(QStringLiteral(":field"), field);
        query.bindValue(QStringLiteral(":type"), isImageField(field, i) ? QStringLiteral("Image")
                                                                          : QStringLiteral("Text"));
        // The fields share the height evenly from top to bottom: four fields get a height of 25
        // each, at 0, 25, 50 and 75. With no fields the loop does not run, so nothing is divided
        // by zero.
        query.bindValue(QStringLiteral(":y"), QStringLiteral("%1").arg(100.0 / count * i));
        query.bindValue(QStringLiteral(":height"), QStringLiteral("%1").arg(100.0 / count));
        query.bindValue(QStringLiteral(":position"), QString::number(i + 1));
        if (!query.exec()) {
            warnInEditor(QStringLiteral("Can't create settings table\n") + query.lastError().text());
            return false;
        }
    }
    return true;
}

// Ends a successful fill. The model reads its rows while the connection is still open, and only
// then is the database closed.
bool CDatabaseConverter::commitDatabase(QSqlDatabase db)
{
    if (!db.commit()) {
        setError(tr("Cannot save the database \"%1\": %2").arg(db.databaseName(), db.lastError().text()));
        rollbackDatabase(db);
        return false;
    }
    // From here on the file is a finished database. Forgetting its path keeps a later cleanup from
    // deleting it.
    m_createdFile.clear();
    m_model->setTable(dataTable);
    m_model->select();
    db.close();
    return true;
}

bool CDatabaseConverter::writerReady(QSqlDatabase db, CDataTableWriter &writer)
{
    if (writer.isReady())
        return true;
    setError(tr("Cannot write rows into \"%1\": %2").arg(db.databaseName(), writer.error()));
    rollbackDatabase(db);
    return false;
}

// False means that the progress callback asked to stop, and the fill then returns through
// stopFill(). Events are handled for every row, with or without a callback.
bool CDatabaseConverter::rowWritten(CDataTableWriter &writer, int done, int total)
{
    writer.handleEvents();
    return !m_rowProgress || m_rowProgress(done, total);
}

// Always returns false, so that a fill can return the call itself. A stopped import leaves the
// earlier tables as they were, or no file if the fill had created it.
bool CDatabaseConverter::stopFill(QSqlDatabase db, CDataTableWriter &writer)
{
    setError(tr("The import into \"%1\" was stopped").arg(db.databaseName()));
    writer.finish();
    rollbackDatabase(db);
    return false;
}

// True means that the row alone was refused and the loop may go on. False means that the fill is
// over and already rolled back, so the caller must not touch the database again.
bool CDatabaseConverter::skipRefusedRow(QSqlDatabase db, CDataTableWriter &writer)
{
    if (writer.onlyRowRefused()) {
        qCDebug(lcDatabaseConverter) << "A row is left out:" << writer.error();
        return true;
    }
    setError(tr("Cannot write rows into \"%1\": %2").arg(db.databaseName(), writer.error()));
    writer.finish();
    rollbackDatabase(db);
    return false;
}

void CDatabaseConverter::rollbackDatabase(QSqlDatabase db)
{
    if (db.isOpen()) {
        // SQLite may have ended the transaction itself (a full disk does); the rollback then finds none.
        db.rollback();
        // After a failed write SQLite puts the old pages back from its journal only when the file is
        // next read: read it now, so the file is as it was before the fill once the connection closes.
        QSqlQuery(QStringLiteral("SELECT count(*) FROM sqlite_master"), db);
        // Closed before the file is removed, since Windows does not delete a file that is still
        // open.
        db.close();
    }
    removeCreatedFile();
}

// Does nothing when the file existed before the fill or the fill has been committed, as the path
// is empty in both cases.
void CDatabaseConverter::removeCreatedFile()
{
    if (m_createdFile.isEmpty())
        return;
    // The journal goes too: SQLite would take one left behind as belonging to a new database of
    // the same name and try to play it back.
    QFile::remove(m_createdFile + QStringLiteral("-journal"));
    QFile::remove(m_createdFile);
    m_createdFile.clear();
}

// Judges a field by the value in one sample row, so it depends on the source still being loaded.
// Video and sound names count as well, because isConverterMediaFile() accepts them. A missing or
// empty value gives false.
bool CDatabaseConverter::isImageField(const QString &field, int index)
{
    QString value;
    switch (m_type) {
    case Xml: {
        // Rows count from 0, so this is the third row, and the second when there is no third.
        QMap<QString, QString> row = getDataFromXmlRow(2);
        if (row.isEmpty())
            row = getDataFromXmlRow(1);
        value = row.value(field);
        break;
    }
    case Csv: {
        // The second record, which is the first row of data when the text has a header line. A
        // text of one record is judged by that one.
        QStringList row = getCsvRow(1);
        if (row.isEmpty())
            row = getCsvRow(0);
        value = row.value(index);
        break;
    }
    case Excel: {
        if (!m_excelParser)
            return false;
        // The column is read from the generated name: "field3" gives 3, which is cell 2 of the
        // row. A name without a number gives 0 and is turned away by the range check below.
        const int column = field.mid(field.lastIndexOf(QLatin1String("field")) + 5).toInt();
        QStringList row = m_excelParser->row(1);
        if (row.isEmpty())
            row = m_excelParser->row(0);
        if (column < 1 || column > row.size())
            return false;
        value = row.at(column - 1);
        break;
    }
    default:
        return false;
    }
    return !value.isEmpty() && isConverterMediaFile(value);
}

// Only notes what is wanted. The database itself is written by createEmptyDatabase().
bool CDatabaseConverter::emptyDatabase(int rows, int columns, const QStringList &names)
{
    m_emptyRowCount = rows;
    m_emptyColumnCount = columns;
    m_emptyFieldNames = names;
    m_isLocalFile = true;
    m_type = EmptyDatabase;
    return true;
}

bool CDatabaseConverter::createEmptyDatabase()
{
    QSqlDatabase db = prepareDatabase();
    if (!db.isOpen())
        return false;
    static const QRegularExpression notAlphanumeric(QStringLiteral("[^A-Za-z0-9]"));
    QStringList names;
    // Keeps ASCII letters and digits only: "First name!" becomes "Firstname".
    for (const QString &name : qAsConst(m_emptyFieldNames))
        names.append(name.simplified().remove(notAlphanumeric));
    if (names.isEmpty()) {
        setError(tr("An empty database needs field names"));
        rollbackDatabase(db);
        return false;
    }
    if (!createTables(db, names))
        return false;
    const QStringList columns = dataColumns();
    CDataTableWriter writer(db, columns);
    if (!writerReady(db, writer))
        return false;
    // Default-made strings are null and not just empty, and each row is made of them. The row id
    // is not in the list, so SQLite numbers the rows.
    const QStringList nulls = QVector<QString>(columns.size()).toList();
    for (int i = 0; i < m_emptyRowCount; ++i) {
        if (!writer.insert(nulls) && !skipRefusedRow(db, writer))
            return false;
        if (!rowWritten(writer, i + 1, m_emptyRowCount))
            return stopFill(db, writer);
    }
    writer.finish();
    return commitDatabase(db);
}

bool CDatabaseConverter::chartsDatabase()
{
    m_isLocalFile = true;
    m_type = ChartsDatabase;
    return true;
}

// Makes a sample of four rows with x at 0, 1, 4 and 9.
bool CDatabaseConverter::createDefaultChartsDatabase()
{
    QStringList xValues;
    QStringList values;
    for (int i = 0; i < 4; ++i)
        xValues.append(QString::number(i * i));
    // Series 1 and 2 get a random point each per row (drawn row by row), the others stay empty.
    QVector<QString> series(chartSeries * xValues.size(), QLatin1String(""));
    for (int i = 0; i < xValues.size(); ++i) {
        // The values lie series after series, four to each: the third point of the second series
        // is at 2 + 1 * 4 = 6. Each point is a digit from 0 to 9.
        for (int k = 0; k < 2; ++k)
            series[i + k * xValues.size()] = QString::number(QRandomGenerator::global()->bounded(32768) % 10);
    }
    return createChartsDatabase(xValues, series.toList());
}

// Expects all values of the first series, then all of the second and so on. The count is checked
// before the database is opened, so a short list leaves an existing one unchanged. Values beyond
// the tenth series are ignored.
bool CDatabaseConverter::createChartsDatabase(const QStringList &xValues, const QStringList &values)
{
    const int n = xValues.size();
    if (values.size() < chartSeries * n) {
        setError(tr("A chart table of ten series of %1 points needs %2 values, not %3")
                     .arg(n).arg(chartSeries * n).arg(values.size()));
        return false;
    }
    QSqlDatabase db = prepareDatabase();
    if (!db.isOpen())
        return false;
    const QStringList columns = chartColumns();
    if (!createTables(db, columns)) {
        qCDebug(lcDatabaseConverter) << "Cannot create tables";
        return false;
    }
    // The names can be used as they are, since none of them is the row id's and the table
    // therefore keeps them unaltered.
    CDataTableWriter writer(db, columns);
    if (!writerReady(db, writer))
        return false;
    for (int i = 0; i < n; ++i) {
        QStringList row{xValues.at(i)};
        // Turns the series into rows: with four points, row 1 takes its line3 value from 1 + 2 * 4
        // = 9.
        for (int k = 0; k < chartSeries; ++k)
            row.append(values.at(i + k * n));
        // Any refused row ends the whole fill here, while the other fills may leave one out.
        if (!writer.insert(row)) {
            setError(tr("Cannot write the chart table into \"%1\": %2")
                         .arg(db.databaseName(), writer.error()));
            writer.finish();
            rollbackDatabase(db);
            return false;
        }
    }
    writer.finish();
    return commitDatabase(db);
}

// Gives -1 when the file cannot be opened or has no table "data", which sets it apart from an
// empty table with 0. It uses a connection of its own, so one that the converter has open on the
// same path is not disturbed.
int CDatabaseConverter::dataRowCount(const QString &path)
{
    const QString connection = QStringLiteral("kestrova-data-row-count");
    int count = -1;
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase() is called, as Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Opened for reading only, so a path without a file fails to open instead of creating an
        // empty database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT count(*) FROM data"), db);
            if (query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return count;
}
