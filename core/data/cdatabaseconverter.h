// Turns one data source (CSV, a spreadsheet saved as a web page, XML, JSON, a folder of media files, or
// nothing: an empty table of a given shape, a chart table) into an SQLite database file whose table
// "data" a block shows, and answers the import wizard's previews.
#pragma once

#include "coreglobal.h"
#include "csqlactionsprocessor.h"
#include "cxmlrowreader.h"

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>

class CCsvReader;
class CDataTableWriter;
class CExcelParser;
class PendingOperation;
class QDomDocument;
class QDomNode;
class QDomNodeList;
class QJsonObject;
class QNetworkAccessManager;
class QNetworkReply;
class QSqlQuery;
class QSqlTableModel;

class CORE_EXPORT CDatabaseConverter : public QObject
{
    Q_OBJECT

public:
    enum FileType {
        Unknown = 0,
        Xml = 1,
        Csv = 2,
        Excel = 3,
        EmptyDatabase = 4,
        ChartsDatabase = 5,
        Json = 6
    };

    explicit CDatabaseConverter(QObject *parent = nullptr);
    ~CDatabaseConverter() override;

    // Forgets the source, the database name, the media references, the XML tag and the CSV options; the
    // import flags, the JSON texts and the local-file flag stay.
    void clear();

    QString data() const { return m_data; }
    QString database() const { return m_database; }
    FileType type() const { return m_type; }
    bool hasFieldNames() const { return m_fieldNames; }
    bool hasKeyValuePair() const { return m_keyValuePair; }
    bool isFolder() const { return m_isFolder; }
    bool isLocalFile() const { return m_isLocalFile; }
    QString jsonElement() const { return m_jsonElement; }
    QByteArray jsonDocument() const { return m_jsonDocument; }
    QByteArray defaultJsonDocument() const { return m_defaultJsonDocument; }
    QSqlTableModel *model() const { return m_model; }

    // Where the database file goes. Empty (the default): the first of the temporary, databases and local
    // databases folders that holds a file of that name, else the databases folder. Not empty: that folder.
    void setDatabaseFolder(const QString &folder) { m_databaseFolder = folder; }
    // The full path the database file has or will have; empty for a refused name or when no databases
    // folder is known.
    QString databasePath() const;
    // Drops the model and removes the connection to the database made here (named by its path), for a
    // caller that is done with the file; the next fill opens it anew.
    void releaseDatabase();
    // The rows of the table "data" of the database file at path, read on a connection of its own that
    // cannot create or change the file; -1 when the file or the table cannot be read.
    static int dataRowCount(const QString &path);

    // Sources. Each but openFolder decides the kind (by name, then by content) and prepares the text.
    bool openFile(const QString &path);
    bool openFile();
    // Starts a GET; the text arrives through fileDownloaded() or fails with fileNetworkError().
    bool downloadFile(const QString &url);
    // Aborts the downloads in flight; each then ends as a failed one (fileNetworkError).
    void abortDownload();
    // The files of the record's folder (subfolders with its recursion flag) that are media or text, one
    // absolute path a line, sorted by the default locale with numbers compared by value.
    bool openFolder(const CSqlActionsProcessor::DatabaseInfo &info);

    // Called after each row a fill has written, with the rows done and the rows in all (for XML the
    // characters read and the characters in all). A false answer
    // stops the fill, which then fails with the file's tables as they were. Empty: no calls.
    using RowProgress = std::function<bool(int done, int total)>;
    void setRowProgress(RowProgress progress) { m_rowProgress = std::move(progress); }

    // Builds the table "data" from what is loaded. A failure leaves an existing file's tables as they
    // were; false also for a database name that is not a bare file name.
    bool fillDatabase();
    // What the last failed load or fill could not do and why; empty after a success.
    QString errorString() const { return m_error; }
    // Sources larger than this are refused before they are read. An import holds the text twice (as read
    // and as characters) and copies a value several times on its way into the table, so a source at the
    // bound, of any kind, imports within about 400 MiB.
    static constexpr qint64 maxSourceBytes = 32 * 1024 * 1024;
    // A JSON source is refused beyond this: its table form holds the parsed document and every row it
    // makes at once, about 150 bytes a value.
    static constexpr qint64 maxJsonSourceBytes = 2 * 1024 * 1024;
    // The shape of an empty database for the next fill; always true.
    bool emptyDatabase(int rows, int columns, const QStringList &names);
    // The next fill makes the default chart table; always true.
    bool chartsDatabase();
    // The chart table from ten series of xValues.size() points each, one after the other in values.
    // False, without touching the file, when values holds fewer than ten full series.
    bool createChartsDatabase(const QStringList &xValues, const QStringList &values);

    // Media references: the values of the loaded source that name media files beside it.
    QStringList getImages();
    QStringList getSavedImages() const { return m_images.keys(); }
    // Values found in the data -> what the fills store instead (the source folder prefix removed).
    void setImages(const QMap<QString, QString> &images);

    // CSV previews and helpers.
    QStringList csvHeaders() const;
    QStringList getCsvRow(int row) const;
    void removeFirstLine();
    // The fill's CSV options: ";" and the double quote when empty, and the delimiter the first line uses.
    void applyCsvDefaults();
    // The delimiter the CSV records are read with (after applyCsvDefaults, the one the data uses).
    QString csvDelimiter() const { return m_csvDelimiter; }

    // Spreadsheet and XML previews.
    QStringList excelHeaders() const;
    // The cells of a spreadsheet row; empty past the last row.
    QStringList getExcelRow(int row) const;
    QDomNodeList getXmlNodeList() const;
    // The number of row elements, read from the text without building its document.
    int xmlRowCount() const;
    QMap<QString, QString> getDataFromXmlRow(int row) const;
    QStringList getXmlTags() const;
    QStringList xmlHeaders() const;

    // JSON to CSV text for the CSV fill: the table form, or the key/value form when that flag is set.
    void convertToCsv();
    // The key/value form of an object whose members are records or plain values; with checkOnly only
    // whether the loaded text fits it (at least two members, the first four alike), nothing stored.
    bool convertJsonKeyValue(bool checkOnly);
    // Narrows the JSON being imported to the element path ("a/b", "a/b/2"); without a path wraps an array
    // of plain values as objects {"item": value}.
    void updateJson();
    // The object that holds the last named part of path.
    static QJsonObject recursiveGetTag(QStringList path, const QJsonObject &object, bool lastIsIndex);
    // The JSON being imported is a non-empty array whose first element is not an object.
    bool checkJsonToArrayWithProperties() const;
    // Undoes updateJson: the whole document as loaded.
    void returnDefaultJson();
    // Transposes the ";"-separated text loaded (columns become lines).
    void replaceOnJson();

    // The record's import options (delimiter, qualifier, XML tag, field names, key-value pairs, JSON
    // element) and its file name as the database to fill; an empty name makes a new temporary file.
    void takeRecordSettings(const CSqlActionsProcessor::DatabaseInfo &info);

    // Refills the record's database from its folder, file or download URL. False, with the database as it
    // was, when nothing could be loaded or the fill failed. Spins an event loop while downloading.
    bool updateDatabase(const CSqlActionsProcessor::DatabaseInfo &info);
    // Downloads the record's URL and refills the database unless the text is the one last imported. The
    // operation belongs to the converter; the record is found again by its file name when the reply comes.
    PendingOperation *updateDatabaseAsync(CSqlActionsProcessor::DatabaseInfo &info);
    // The same from data (when not empty) or from the record's folder or file; finished when returned.
    PendingOperation *updateLocalDatabaseAsync(CSqlActionsProcessor::DatabaseInfo &info, const QString &data);

    // Warnings meant for the editor's user (only in editor mode).
    static void warnInEditor(const QString &text);

signals:
    void databaseChanged(QString database);
    void fileDownloaded();
    void fileNetworkError(QString error);
    void fileItIsNotExcel(QString name, QString description);

public slots:
    void setFileUrl(const QString &downloadUrl) { m_fileUrl = downloadUrl; }
    void setFilePath(const QString &filePath);
    void setDatabase(const QString &database) { m_database = database; }
    void setXmlTag(const QString &xmlTag) { m_xmlTag = xmlTag; }
    void setCsvDelimiter(const QString &delimiter) { m_csvDelimiter = delimiter; }
    void setCsvTextQualifer(const QString &textQualifer) { m_csvTextQualifer = textQualifer; }
    void setFieldNames(bool fieldNames) { m_fieldNames = fieldNames; }
    void setKeyValuePair(bool value) { m_keyValuePair = value; }
    void setIsFolder(bool value);
    void whenFileDownloaded(QNetworkReply *pReply);
    void setJsonElement(const QString &element) { m_jsonElement = element; }
    void firebaseReplyFinished(bool success);
    void setDataFromString(const QString &dataString);

protected:
    // Takes bytes as the loaded source and decides its kind; false, with nothing loaded and the reason in
    // errorString(), for a kind whose bound the bytes exceed.
    bool setData(const QByteArray &bytes);
    void whenFileDownloaded2(QNetworkReply *reply);

    // The SQLite side. prepareDatabase answers an open connection inside a transaction, the old tables
    // dropped in it; an invalid one when the name is refused or the file cannot be opened.
    QSqlDatabase prepareDatabase();
    // Drops the tables a fill makes anew; false, with the reason, when the database cannot be written.
    bool clearDatabase(QSqlDatabase db);
    bool createTables(QSqlDatabase db, const QStringList &fieldNames);
    bool createDataTable(QSqlDatabase db, QSqlQuery query, const QStringList &fieldNames);
    // Adds one text column to the table "data"; false (rolled back) on failure.
    bool addDataColumn(QSqlDatabase db, const QString &name);
    bool createSettingsTable(QSqlQuery query, const QStringList &fieldNames);
    // Commits, selects the model and closes the connection. A commit that fails is rolled back: false.
    bool commitDatabase(QSqlDatabase db);
    // Undoes everything since prepareDatabase (the dropped tables come back) and closes the connection;
    // a file the fill created is removed, so a failed fill leaves the old file or none.
    void rollbackDatabase(QSqlDatabase db);
    // After a row the writer could not insert: true when only that row was refused for its values (it is
    // left out and the fill goes on); otherwise (a full disk, say) the fill is rolled back whole with the
    // error set: false.
    bool skipRefusedRow(QSqlDatabase db, CDataTableWriter &writer);
    void removeCreatedFile();
    // False, after rolling the fill back, when the writer could not start.
    bool writerReady(QSqlDatabase db, CDataTableWriter &writer);
    // After each written row: lets events run and asks the row progress; false when the fill must stop.
    bool rowWritten(CDataTableWriter &writer, int done, int total);
    // Ends a stopped fill: the writer released, everything since prepareDatabase undone; always false.
    bool stopFill(QSqlDatabase db, CDataTableWriter &writer);
    bool isImageField(const QString &field, int index);
    bool createEmptyDatabase();
    bool createDefaultChartsDatabase();

    void getImagesFromCsv(const QString &folder);
    void getImagesFromXml(const QString &folder);
    void getImagesFromExcel(const QString &folder);

    // The fields of the line's first record.
    static QStringList csvParseLine(const QString &line, const QString &delimiter, const QString &qualifier);
    static QString fixFieldName(QString name);
    bool fillDatabaseFromCsv();
    bool fillDatabaseFromExcel();
    bool fillDatabaseFromXml();
    QDomNodeList getXmlRow(int row) const;
    static void xmlTagNameList(const QDomNode &node, QStringList *names);

private:
    // The records of the loaded text with the current delimiter and qualifier (one path a line for a
    // folder listing), and the fields of one of them (empty past the last).
    CCsvReader csvReader() const;
    QStringList csvRecord(int row) const;
    // The source folder for media references: the file path up to its last "/".
    QString sourceFolder() const;
    // Adds a media value to m_images when it names an existing file inside folder.
    void addImageIfFile(const QString &folder, const QString &value);
    QString replacedValue(const QString &value) const;
    // The columns of the table "data" after the row id, as the fill created them.
    QStringList dataColumns() const { return m_columns; }
    // Records why a load or fill failed.
    void setError(const QString &text);
    // The loaded XML as a document, built at the first call (an empty one for a text beyond the bounds).
    const QDomDocument &xmlDocument() const;
    // Hands each row of the loaded XML to visit until it answers false; the reading error, if any.
    QString readXmlRows(const std::function<bool(const CXmlRowReader::Row &)> &visit) const;
    QString newDatabaseName(const QString &folder) const;
    static QString queryLessText(const QString &text);
    void failDownload(QNetworkReply *reply, const QString &text);
    // Updates: each starts from nothing loaded, takes the record's import options, and announces a refill.
    void forgetSource();
    // Loads the record's folder or file; true with nothing loaded when the path is neither.
    bool loadLocalSource(const CSqlActionsProcessor::DatabaseInfo &info);
    void announceRefill();
    // Fills unless the loaded text hashes as last time; finishes op. The hash is ownHash when given,
    // else the registered record's of that file.
    void refillUnlessUnchanged(PendingOperation *op, const QString &fileName, QByteArray *ownHash);

    // The column names of the CSV text a JSON conversion made, the keys as they are (a header line the
    // text holds is only skipped); empty for other sources.
    QStringList m_convertedNames;
    QString m_fileUrl;
    QString m_filePath;
    QString m_data;
    QString m_fileName;
    QString m_database;
    QString m_xmlTag;
    QString m_csvDelimiter;
    QString m_csvTextQualifer;
    bool m_fieldNames = false;
    bool m_keyValuePair = false;
    bool m_isFolder = false;
    QString m_jsonElement;
    bool m_updating = false;
    bool m_isLocalFile = false;
    FileType m_type = Unknown;
    QNetworkAccessManager *m_networkManager = nullptr;
    QSqlTableModel *m_model = nullptr;
    mutable std::unique_ptr<QDomDocument> m_xmlDocument;
    QByteArray m_jsonDocument;
    QByteArray m_defaultJsonDocument;
    CExcelParser *m_excelParser = nullptr;
    QMap<QString, QString> m_images;
    int m_emptyRowCount = 0;
    int m_emptyColumnCount = 0;
    QStringList m_emptyFieldNames;
    int m_redirectCount = 0;
    QMap<QString, QNetworkReply *> m_replies;
    QString m_databaseFolder;
    RowProgress m_rowProgress;
    QStringList m_columns;
    // The database file the running fill created (there was none before it); empty otherwise.
    QString m_createdFile;
    QString m_error;
};
