// The converter object: settings, loading a source and deciding its kind, downloads and the fill dispatch.
// The SQLite side is in cdatabaseconverter_sqlite.cpp, the imports by kind in cdatabaseconverter_import.cpp.
#include "cdatabaseconverter.h"

#include "utilities/cenginecontext.h"
#include "cdatabaseconverter_p.h"
#include "blockdata/cdatabasesmodel.h"
#include "cdatabasewarning.h"
#include "cexcelparser.h"
#include "utilities/cnaturalorder.h"
#include "creplytimeout.h"
#include "csqlmodel.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcDatabaseConverter, "core.database.converter")

namespace {
constexpr int downloadTimeoutMs = 10000;
// A dynamic property of this name on a reply carries the reason for an abort from the progress
// handler in downloadFile to whenFileDownloaded, which would otherwise see just a cancelled
// operation.
const char *const tooLargeProperty = "kestrovaTooLarge";
}

CDatabaseConverter::CDatabaseConverter(QObject *parent)
    : QObject(parent)
{
    clear();
}

CDatabaseConverter::~CDatabaseConverter()
{
    // These are the finished replies that whenFileDownloaded kept while m_updating was set. A
    // reply that went through failDownload or was redirected is never in the map, so none is
    // scheduled for deletion twice.
    for (QNetworkReply *reply : qAsConst(m_replies))
        reply->deleteLater();
}

void CDatabaseConverter::clear()
{
    m_fileUrl.clear();
    m_filePath.clear();
    m_fileName.clear();
    m_data.clear();
    m_database.clear();
    m_images.clear();
    m_xmlTag.clear();
    m_csvDelimiter.clear();
    m_csvTextQualifer.clear();
    m_updating = false;
    m_type = Unknown;
    // The document is a cache built from m_data, so it has to go whenever the text does; otherwise
    // the XML previews would answer from the previous source.
    m_xmlDocument.reset();
    m_convertedNames.clear();
}

// The name is set along with the path because setData judges the kind by m_fileName, not by
// m_filePath.
void CDatabaseConverter::setFilePath(const QString &filePath)
{
    m_filePath = filePath;
    m_fileName = filePath;
}

// Clearing the flag does not bring an earlier m_fieldNames back; a caller that returns to a file
// source sets it again. fillDatabase repeats the rule, since setFieldNames may be called after
// this.
void CDatabaseConverter::setIsFolder(bool value)
{
    m_isFolder = value;
    if (value)
        m_fieldNames = false; // a folder listing has no header line
}

void CDatabaseConverter::firebaseReplyFinished(bool success)
{
    Q_UNUSED(success)
}

// The name of an earlier source still decides the kind here: with m_fileName "a.xml" the string is
// taken as XML whatever it holds. After clear() the name is empty and the content decides. The
// result of setData is not passed on; a refused text leaves type() Unknown and the reason in
// errorString().
void CDatabaseConverter::setDataFromString(const QString &dataString)
{
    setData(dataString.toUtf8());
}

bool CDatabaseConverter::openFile(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    m_error.clear();
    if (path.isEmpty()) {
        setError(tr("No source file was given"));
        return false;
    }
    // Only a regular file of a bounded size is read: a device, a pipe or a huge file would block or
    // exhaust the memory.
    const QFileInfo info(path);
    if (!info.exists()) {
        setError(tr("Cannot read \"%1\": no such file").arg(path));
        return false;
    }
    if (!info.isFile()) {
        setError(tr("Cannot read \"%1\": not a regular file").arg(path));
        return false;
    }
    if (info.size() > maxSourceBytes) {
        setError(tr("Cannot read \"%1\": its %2 bytes are more than the %3 a source may have")
                     .arg(path).arg(info.size()).arg(maxSourceBytes));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(tr("Cannot read \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    // Reading no more than the size checked above keeps the bound even if the file grows in the
    // meantime. The error state is then tested separately, because a short or empty array does not
    // tell a failure from the end of the file.
    const QByteArray bytes = file.read(info.size());
    if (file.error() != QFileDevice::NoError) {
        setError(tr("Cannot read \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    // Both must be set before setData, which looks at the name's ending. The checks above return
    // earlier, so a file that cannot be read leaves the previous path, name and text in place.
    m_filePath = path;
    m_fileName = path;
    if (!setData(bytes)) {
        setError(tr("Cannot read \"%1\": %2").arg(path, m_error));
        return false;
    }
    m_isLocalFile = true;
    qCDebug(lcDatabaseConverter) << "openFile" << path << "elapsed" << timer.elapsed();
    return true;
}

bool CDatabaseConverter::openFile()
{
    return openFile(m_filePath);
}

// The name's ending is tried first and compared case-sensitively, so "a.csv" is CSV at once while
// "A.CSV" is judged by its content. What was derived from the old text, the XML document and the
// converted column names, is dropped before the new text is taken.
bool CDatabaseConverter::setData(const QByteArray &bytes)
{
    m_xmlDocument.reset();
    m_convertedNames.clear();
    // The whole array: a NUL byte is a character of the text, not its end.
    m_data = QString::fromUtf8(bytes.constData(), bytes.size());
    if (m_fileName.endsWith(QLatin1String(".csv"))) {
        m_type = Csv;
    } else if (m_fileName.endsWith(QLatin1String(".xml"))) {
        m_type = Xml;
    } else if (m_fileName.endsWith(QLatin1String(".json"))) {
        m_type = Json;
    } else if (m_fileName.endsWith(QLatin1String(".htm"))) {
        if (m_data.contains(QLatin1String("Excel"))) {
            m_type = Excel;
        } else {
            m_data.clear();
            emit fileItIsNotExcel(tr("Parse error"), tr("This file isn't in excel format."));
        }
    } else {
        // simplified() strips the white space around the text, so a final line break does not hide
        // the closing character. "[1, 2]" gives Json, "<a/>" gives Xml, and "a;b" or an empty text
        // gives Csv. Just the two ends are compared; nothing is parsed here.
        const QString text = m_data.simplified();
        if ((text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')))
            || (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'))))
            m_type = Json;
        else if (text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')))
            m_type = Xml;
        else
            m_type = Csv;
    }
    // This bound can be tested only once the kind is known, and it counts bytes, not characters. A
    // JSON file of 3 MiB passes the 32 MiB check in openFile and is refused here. With the type
    // back at Unknown, a later fillDatabase reports that nothing is loaded.
    if (m_type == Json && bytes.size() > maxJsonSourceBytes) {
        setError(tr("the %1 bytes of JSON are more than the %2 a JSON source may have")
                     .arg(bytes.size()).arg(maxJsonSourceBytes));
        m_data.clear();
        m_type = Unknown;
        return false;
    }

    // XML and CSV rows are read from the text when they are needed.
    switch (m_type) {
    case Excel: {
        if (!m_excelParser)
            m_excelParser = new CExcelParser(this);
        // The parser is created once and reused, so the lines of the previous spreadsheet must be
        // removed before new ones are added.
        m_excelParser->clear();
        const QStringList lines = m_data.split(QLatin1Char('\n'));
        for (QString line : lines)
            m_excelParser->addLine(line);
        break;
    }
    case Json:
        // Two copies, because updateJson narrows the first to an element and returnDefaultJson
        // needs the second to get the whole document back.
        m_jsonDocument = bytes;
        m_defaultJsonDocument = bytes;
        break;
    default:
        break;
    }
    return true;
}

// A missing folder answers false before anything is changed, so the source loaded earlier stays.
// Otherwise the listing becomes CSV text and takes the same way into the database as a CSV file.
bool CDatabaseConverter::openFolder(const CSqlActionsProcessor::DatabaseInfo &info)
{
    QElapsedTimer timer;
    timer.start();
    if (!QFileInfo(info.folderPath).isDir()) {
        qCDebug(lcDatabaseConverter) << "openFolder: no folder" << info.folderPath;
        return false;
    }
    QDirIterator it(info.folderPath, QDir::Files,
                    info.isRecursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    QStringList paths;
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        if (isConverterMediaFile(path) || CDataType::textFileExtensions().contains(CDataType::extension(path)))
            paths.append(path);
    }
    // QDirIterator promises no order, so without the sort the rows could change places from one
    // refill to the next.
    CNaturalOrder::sort(&paths);
    m_convertedNames.clear();
    // One path a line; a path with a line break or a quote in it is quoted as a CSV field is, so that it
    // stays one row as it is.
    const QRegularExpression needsQuotes(QStringLiteral("[\r\n\"]"));
    for (QString &path : paths) {
        if (path.contains(needsQuotes)) {
            // Inner quotes are doubled before the outer ones are added, or the outer ones would be
            // doubled too. A path /m/a"b.png becomes "/m/a""b.png", which the CSV reader turns
            // back into the original.
            path.replace(QLatin1Char('"'), QLatin1String("\"\""));
            path = QLatin1Char('"') + path + QLatin1Char('"');
        }
    }
    m_data = paths.join(QLatin1Char('\n'));
    m_type = Csv;
    m_csvDelimiter = QStringLiteral(";");
    m_csvTextQualifer = QStringLiteral("\"");
    qCDebug(lcDatabaseConverter) << "openFolder" << paths.size() << "files, elapsed" << timer.elapsed();
    return true;
}

bool CDatabaseConverter::fillDatabase()
{
    m_error.clear();
    if (m_isFolder)
        m_fieldNames = false;
    // Converted JSON has its keys as column names, so the flag is forced on whatever the caller
    // chose. Coming after the folder rule, this one wins when both apply.
    if (m_type == Json)
        m_fieldNames = true;
    // The check comes before any fill can touch a file, so a name with a path in it cannot lead
    // outside the database folder. An empty name passes, as it asks for a new temporary file.
    if (!m_database.isEmpty() && !CDatabasesModel::isBareName(m_database)) {
        setError(tr("The database name \"%1\" is refused: it is not a bare file name").arg(m_database));
        return false;
    }
    switch (m_type) {
    case Xml:
        return fillDatabaseFromXml();
    case Excel:
        return fillDatabaseFromExcel();
    case EmptyDatabase:
        return createEmptyDatabase();
    case ChartsDatabase:
        return createDefaultChartsDatabase();
    case Json:
        // The conversion reports through m_type: it turns to Csv when text was made, and any other
        // value means failure.
        convertToCsv();
        // Only a conversion that made CSV text goes on.
        if (m_type != Csv) {
            setError(tr("The JSON has no key/value form: it is not an object whose members are records "
                        "or plain values"));
            return false;
        }
        if (csvHeaders().isEmpty()) {
            setError(tr("the JSON has no field names: no record in it holds a value"));
            return false;
        }
        return fillDatabaseFromCsv();
    case Csv:
        return fillDatabaseFromCsv();
    default:
        setError(tr("Nothing is loaded to import"));
        return false;
    }
}

void CDatabaseConverter::setError(const QString &text)
{
    // The caller reports it (errorString); the log keeps it for the record.
    m_error = text;
    qCDebug(lcDatabaseConverter).noquote() << text;
}

// The log gets the text in every mode; the user sees it in the editor alone.
void CDatabaseConverter::warnInEditor(const QString &text)
{
    qCDebug(lcDatabaseConverter).noquote() << text;
    if (CEngineContext::appMode() == CEngineContext::Editor)
        CDatabaseWarning::warn(text);
}

// Downloads

bool CDatabaseConverter::downloadFile(const QString &url)
{
    if (url.isEmpty()) {
        qCDebug(lcDatabaseConverter) << "downloadFile: no address";
        return false;
    }
    const QUrl address(CSqlModel::firebaseUrlAuth(url), QUrl::TolerantMode);
    // The manager is created at the first download and connected just then. Connecting at each
    // call would run whenFileDownloaded several times for one reply.
    if (!m_networkManager) {
        m_networkManager = new QNetworkAccessManager(this);
        connect(m_networkManager, &QNetworkAccessManager::finished, this,
                &CDatabaseConverter::whenFileDownloaded);
    }
    // The last part of the address stands in for a file name in setData: ".../lists/table.csv"
    // gives "table.csv". If a query follows, the name no longer ends in ".csv" and the content
    // decides the kind.
    const QStringList parts = url.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    m_fileName = parts.isEmpty() ? QString() : parts.last();
    m_isLocalFile = false;
    if (m_updating && m_replies.contains(url)) {
        whenFileDownloaded2(m_replies.value(url));
        return false;
    }
    qCDebug(lcDatabaseConverter).noquote() << "downloadFile" << queryLessText(address.toString());
    QNetworkReply *reply = m_networkManager->get(QNetworkRequest(address));
    CReplyTimeout::set(reply, downloadTimeoutMs);
    // A download is bounded like a file: beyond the size a source may have it stops.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maxSourceBytes && reply->isRunning()) {
            // The mark must be set before abort(), which emits finished() at once and so runs
            // whenFileDownloaded inside this call.
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        }
    });
    return true;
}

void CDatabaseConverter::abortDownload()
{
    if (!m_networkManager)
        return;
    // Replies are children of the manager that made them, so this finds them all, finished ones
    // included. Aborting runs failDownload within the loop; the pointers in the list stay valid
    // because it deletes replies later, not at once.
    const QList<QNetworkReply *> replies = m_networkManager->findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        if (reply->isRunning())
            reply->abort();
    }
}

// Works on a bare address as well as on a message with addresses in it. "x:/t.csv?key=1 refused"
// becomes "x:/t.csv refused". A query ends at white space, a quote or "#", so a fragment stays,
// and a question mark without a scheme before it is left alone.
QString CDatabaseConverter::queryLessText(const QString &text)
{
    // Queries may hold access parameters of the cloud database.
    static const QRegularExpression query(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*:[^\\s?#\"']*)\\?[^\\s#\"']*"));
    QString result = text;
    return result.replace(query, QStringLiteral("\\1"));
}

// Resetting the count lets the next download start with its full allowance of redirections.
// Network error texts may quote the address, hence the stripping. The reply is deleted later
// because this runs inside its own finished() signal.
void CDatabaseConverter::failDownload(QNetworkReply *reply, const QString &text)
{
    m_redirectCount = 0;
    emit fileNetworkError(queryLessText(text));
    reply->deleteLater();
}

void CDatabaseConverter::whenFileDownloaded(QNetworkReply *pReply)
{
    qCDebug(lcDatabaseConverter).noquote() << "whenFileDownloaded" << queryLessText(pReply->url().toString());
    // This comes before the general error check, as an aborted reply also has an error and would
    // be reported as merely cancelled.
    if (pReply->property(tooLargeProperty).toBool()) {
        failDownload(pReply, tr("The download is larger than the %1 bytes a source may have")
                                 .arg(maxSourceBytes));
        return;
    }
    // The count is 0 for the first reply and 1 for the reply to the first redirected request. A
    // second redirection makes it 2, and the reply to that request is refused here even if it
    // arrived without an error.
    if (pReply->error() != QNetworkReply::NoError || m_redirectCount > 1) {
        failDownload(pReply, pReply->error() != QNetworkReply::NoError ? pReply->errorString()
                                                                       : tr("Too many redirections"));
        return;
    }
    const QVariant target = pReply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    // The target may be relative, so it is resolved against the address that answered: "b.csv"
    // from "/x/a.csv" leads to "/x/b.csv". The scheme is checked after that, on the complete
    // address.
    if (target.isValid()) {
        // Only web addresses are followed: a file or other target would read local data into the database.
        const QUrl next = pReply->url().resolved(target.toUrl());
        const QString scheme = next.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
            failDownload(pReply, tr("Redirection to %1 refused").arg(next.toString()));
            return;
        }
        pReply->deleteLater();
        downloadFile(next.toString());
        ++m_redirectCount;
        return;
    }
    // A reply kept here is not deleted until the converter is, so downloadFile can find it by
    // address during the same update.
    if (m_updating)
        m_replies.insert(pReply->url().toString(), pReply);
    whenFileDownloaded2(pReply);
}

void CDatabaseConverter::whenFileDownloaded2(QNetworkReply *reply)
{
    qCDebug(lcDatabaseConverter).noquote() << "whenFileDownloaded2" << queryLessText(reply->url().toString())
                                   << reply->bytesAvailable();
    m_redirectCount = 0;
    // A text refused for its size is announced as a network error too, so callers have one failure
    // signal to watch for.
    if (!setData(reply->readAll())) {
        emit fileNetworkError(m_error);
        return;
    }
    // Emitted last, so that a connected slot finds the text and its type ready and can call
    // fillDatabase directly.
    emit fileDownloaded();
}
