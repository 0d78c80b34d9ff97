// Refilling a project database from the source its record names: synchronously (the project loader) and
// asynchronously (the data-source model), with the announcement of the rewritten table.
#include "cdatabaseconverter.h"
#include "cdatabaseconverter_p.h"
#include "csqlupdateinformator.h"
#include "utilities/pendingfailure.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace {
// The stored hash of the registered record of that file, or null when no such record is registered.
QByteArray *registeredHash(const QString &fileName)
{
    CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    if (!registry || registry->getDatabaseInfoIndex(fileName) < 0)
        return nullptr;
    return &registry->getDatabaseInfo(fileName).dataHash;
}

bool isValidUrl(const QString &url)
{
    return !url.isEmpty() && QUrl(url).isValid();
}
}

void CDatabaseConverter::forgetSource()
{
    m_data.clear();
    m_filePath.clear();
    m_fileName.clear();
    m_jsonDocument.clear();
    m_defaultJsonDocument.clear();
    m_isFolder = false;
    m_type = Unknown;
    m_xmlDocument.reset();
}

void CDatabaseConverter::takeRecordSettings(const CSqlActionsProcessor::DatabaseInfo &info)
{
    m_csvDelimiter = info.csvDelimiterOther.isEmpty() ? info.csvDelimiter : info.csvDelimiterOther;
    m_csvTextQualifer = info.csvQualifer;
    m_database = info.fileName;
    m_xmlTag = info.xmlTagName;
    m_fieldNames = info.fieldNames;
    m_keyValuePair = info.keyValuePair;
    m_jsonElement = info.jsonElement;
}

bool CDatabaseConverter::loadLocalSource(const CSqlActionsProcessor::DatabaseInfo &info)
{
    const QFileInfo path(info.folderPath);
    if (path.isDir()) {
        m_isFolder = true;
        m_fieldNames = false;
        return openFolder(info);
    }
    if (path.isFile())
        return openFile(info.folderPath);
    return true; // nothing is loaded, so the fill fails
}

void CDatabaseConverter::announceRefill()
{
    CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    const QString path = registry ? registry->getDatabasePath(m_database) : QString();
    CSqlUpdateInformator::setTableChanged(path.isEmpty() ? databasePath() : path, QStringLiteral("data"));
}

bool CDatabaseConverter::updateDatabase(const CSqlActionsProcessor::DatabaseInfo &info)
{
    // A converter that served another database first must not write that database's data here.
    forgetSource();
    takeRecordSettings(info);
    if (!info.folderPath.isEmpty()) {
        if (!loadLocalSource(info))
            return false;
        if (!m_jsonElement.isEmpty())
            updateJson();
        if (!fillDatabase())
            return false;
        announceRefill();
        return true;
    }
    if (info.downloadUrl.isEmpty())
        return false;
    m_updating = true;
    if (!isValidUrl(info.downloadUrl))
        return false;
    QEventLoop loop;
    connect(this, &CDatabaseConverter::fileDownloaded, &loop, &QEventLoop::quit);
    connect(this, &CDatabaseConverter::fileNetworkError, &loop, &QEventLoop::quit);
    if (downloadFile(info.downloadUrl))
        loop.exec();
    if (m_data.isEmpty())
        return false;
    if (!m_jsonElement.isEmpty())
        updateJson();
    const bool result = fillDatabase();
    qCDebug(lcDatabaseConverter) << "event loop ended, result:" << result;
    announceRefill();
    return result;
}

PendingOperation *CDatabaseConverter::updateDatabaseAsync(CSqlActionsProcessor::DatabaseInfo &info)
{
    if (!isValidUrl(info.downloadUrl))
        return new PendingFailure(tr("Mallformed url!"));
    forgetSource();
    takeRecordSettings(info);
    m_updating = true;
    auto *op = new PendingOperation(this);
    // The record is found again by its file name when the reply comes: the registry may have moved or
    // dropped it meanwhile.
    const QString fileName = info.fileName;
    auto complete = [this, op, fileName]() {
        if (op->isFinished())
            return;
        if (m_data.isEmpty()) {
            op->setFinishedWithError(tr("File data is empty!"));
            return;
        }
        if (!m_jsonElement.isEmpty())
            updateJson();
        refillUnlessUnchanged(op, fileName, nullptr);
    };
    connect(this, &CDatabaseConverter::fileDownloaded, op, complete, Qt::DirectConnection);
    connect(this, &CDatabaseConverter::fileNetworkError, op, complete, Qt::DirectConnection);
    downloadFile(info.downloadUrl);
    return op;
}

PendingOperation *CDatabaseConverter::updateLocalDatabaseAsync(CSqlActionsProcessor::DatabaseInfo &info,
                                                               const QString &data)
{
    auto *op = new PendingOperation(this);
    forgetSource();
    if (!data.isEmpty()) {
        if (!setData(data.toUtf8())) {
            op->setFinishedWithError(m_error);
            return op;
        }
    } else if (!loadLocalSource(info)) {
        op->setFinishedWithError(tr("File folder not exist!"));
        return op;
    }
    // After loading: the record's options replace those the folder listing set.
    takeRecordSettings(info);
    if (!m_jsonElement.isEmpty())
        updateJson();
    // A registered record is looked up again after the fill (which lets events run); another is the
    // caller's own and is written directly.
    CSqlActionsProcessor *registry = CSqlActionsProcessor::instance();
    const bool registered = registry && registry->getDatabaseInfoIndex(info.fileName) >= 0
        && &registry->getDatabaseInfo(info.fileName) == &info;
    refillUnlessUnchanged(op, info.fileName, registered ? nullptr : &info.dataHash);
    return op;
}

void CDatabaseConverter::refillUnlessUnchanged(PendingOperation *op, const QString &fileName,
                                               QByteArray *ownHash)
{
    const QByteArray hash = QCryptographicHash::hash(m_data.toUtf8(), QCryptographicHash::Sha1);
    const QByteArray *stored = ownHash ? ownHash : registeredHash(fileName);
    if (stored && *stored == hash) {
        qCDebug(lcDatabaseConverter) << "Nothing changed.";
        op->setFinished();
        return;
    }
    if (!fillDatabase()) {
        qCDebug(lcDatabaseConverter) << "Can't fill database!";
        op->setFinishedWithError(tr("Can't fill database!"));
        return;
    }
    // Stored only now: after a failed fill the same text must refill the next time.
    if (QByteArray *target = ownHash ? ownHash : registeredHash(fileName))
        *target = hash;
    op->setFinished();
    announceRefill();
}
