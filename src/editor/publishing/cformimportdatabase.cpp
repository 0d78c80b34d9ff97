/*
 * Drives a database import as a chain of stages kept in m_stage, with signals moving it forward.
 * loadSource() reads or downloads a source, sourceLoaded() settles its type, and updatePreview()
 * shows what a fresh converter makes of the source and the form. startImport() then goes through
 * CachingImages, Filling and CachingDatabase, where the processor's fileHashed signal ends each
 * caching stage. Slots test m_stage first, so a signal that arrives late is ignored, and m_stage
 * has to be set before the call that may raise the signal. Failures and cancelled caching or fills
 * go through failImport(), which drops the temporary database and returns to Idle.
 */
#include "cformimportdatabase.h"

#include "tree/cblock.h"
#include "cdatabaseconverter.h"
#include "ceditordataprocessor.h"
#include "ceditorhooks.h"
#include "ieditor.h"
#include "ui_cformimportdatabase.h"

#include <QDir>
#include <QDomNodeList>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QUrl>

Q_LOGGING_CATEGORY(lcImportDatabase, "editor.publishing.importDatabase")

namespace {
// Counts data rows; the header is shown apart and does not use one up.
constexpr int previewRows = 10;
// The delimiter list's items, in item order: the text shown and the delimiter it stands for.
const QPair<const char *, const char *> delimiters[] = {
    {";", ";"}, {",", ","}, {"Tab", "\t"}, {"Space", " "}, {"|", "|"}};

// Gives an empty string for an index outside the list, such as the -1 of a combo box with nothing
// selected. Index 2 gives a tab character, not the word "Tab".
QString delimiterAt(int index)
{
    return index >= 0 && index < int(std::size(delimiters)) ? QString::fromLatin1(delimiters[index].second)
                                                              : QString();
}

// The list's item of a delimiter; -1 for one it does not offer.
int indexOfDelimiter(const QString &delimiter)
{
    for (int index = 0; index < int(std::size(delimiters)); ++index) {
        if (delimiter == QLatin1String(delimiters[index].second))
            return index;
    }
    return -1;
}

// A one-letter scheme is taken for a Windows drive: "C:/data.csv" parses with the scheme "c", size
// 1, and stays a path, while "https" has size 5 and makes the text an address.
bool isAddress(const QString &text)
{
    return QUrl(text).scheme().size() > 1;
}

// Narrower than isAddress(): an "ftp" text is an address but fails here, and loadSource() then
// refuses it instead of looking for a local file.
bool isHttpAddress(const QString &text)
{
    const QString scheme = QUrl(text).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
}

CFormImportDatabase::CFormImportDatabase(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::CFormImportDatabase>())
{
    ui->setupUi(this);
    connect(ui->loadButton, &QPushButton::clicked, this, &CFormImportDatabase::loadSource);
    connect(ui->sourceEdit, &QLineEdit::returnPressed, this, &CFormImportDatabase::loadSource);
    connect(ui->browseButton, &QPushButton::clicked, this, &CFormImportDatabase::browse);
    connect(ui->importButton, &QPushButton::clicked, this, &CFormImportDatabase::startImport);
    connect(ui->cancelButton, &QPushButton::clicked, this, &CFormImportDatabase::cancelImport);
    connect(ui->closeButton, &QPushButton::clicked, this, &CFormImportDatabase::reject);
    // The lambda drops the signals' arguments because updatePreview() reads the whole form again.
    // The JSON element is connected through editingFinished, so a half-typed element does not
    // rebuild the preview at each key.
    const auto preview = [this]() { updatePreview(); };
    connect(ui->delimiterCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, preview);
    connect(ui->delimiterOtherEdit, &QLineEdit::textChanged, this, preview);
    connect(ui->qualifierEdit, &QLineEdit::textChanged, this, preview);
    connect(ui->fieldNamesCheck, &QCheckBox::toggled, this, preview);
    connect(ui->xmlTagCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, preview);
    connect(ui->jsonElementEdit, &QLineEdit::editingFinished, this, preview);
    connect(ui->keyValueCheck, &QCheckBox::toggled, this, preview);
    // This option changes which files a folder source takes in, so the folder is loaded again
    // rather than just previewed again.
    connect(ui->subfoldersCheck, &QCheckBox::toggled, this, [this]() {
        if (m_sourceKind == FolderSource)
            loadSource();
    });
    resetForm();
}

CFormImportDatabase::~CFormImportDatabase()
{
    // A dialog destroyed while the filled database is being cached still has its temporary file on
    // disk.
    removeTemporaryDatabase();
}

void CFormImportDatabase::setBlock(CBlock *block)
{
    // resetForm() below puts the stage to Idle, so a running stage must be ended first, while
    // m_stage still tells what to stop.
    if (m_stage != Idle)
        cancelImport();
    m_block = block;
    resetForm();
}

void CFormImportDatabase::resetForm()
{
    // The source goes first: the setters below emit change signals, and with NoSource
    // updatePreview() just empties the table and the subfolders toggle loads nothing.
    forgetSource();
    ui->sourceEdit->clear();
    ui->nameEdit->clear();
    ui->delimiterCombo->setCurrentIndex(0);
    ui->delimiterOtherEdit->clear();
    ui->qualifierEdit->setText(QStringLiteral("\""));
    ui->fieldNamesCheck->setChecked(true);
    ui->jsonElementEdit->clear();
    ui->keyValueCheck->setChecked(false);
    ui->subfoldersCheck->setChecked(false);
    ui->downloadOnStartupCheck->setChecked(false);
    ui->firebaseUpdateCheck->setChecked(false);
    ui->errorLabel->clear();
    setStage(Idle);
}

// The loader may be in one of its own signals: it goes later, heard no more.
void CFormImportDatabase::dropLoader()
{
    if (!m_loader)
        return;
    m_loader->disconnect(this);
    // release() empties m_loader at once and hands the object to the event loop, so the unique_ptr
    // does not delete it a second time.
    m_loader.release()->deleteLater();
}

// Keeps the typed source text and the error label. The kind is reset before the XML list is
// cleared and showOptionsFor() runs, since both lead to code that reads m_sourceKind. The empty
// preview also disables the import button.
void CFormImportDatabase::forgetSource()
{
    dropLoader();
    m_sourceKind = NoSource;
    m_sourcePath.clear();
    m_address.clear();
    m_downloaded.clear();
    m_fileType = CDatabaseConverter::Unknown;
    ui->xmlTagCombo->clear();
    ui->xmlHeadersList->clear();
    showOptionsFor(CDatabaseConverter::Unknown);
    fillPreview({}, {});
}

CSqlActionsProcessor::DatabaseInfo CFormImportDatabase::databaseInfo() const
{
    CSqlActionsProcessor::DatabaseInfo info;
    info.name = ui->nameEdit->text().trimmed();
    info.csvDelimiter = delimiterAt(ui->delimiterCombo->currentIndex());
    // The other delimiter and the qualifier are taken untrimmed, so a space or tab typed there
    // survives, unlike in the name and the JSON element.
    info.csvDelimiterOther = ui->delimiterOtherEdit->text();
    info.csvQualifer = ui->qualifierEdit->text();
    info.fieldNames = ui->fieldNamesCheck->isChecked();
    info.xmlTagName = ui->xmlTagCombo->currentText();
    info.jsonElement = ui->jsonElementEdit->text().trimmed();
    info.keyValuePair = ui->keyValueCheck->isChecked();
    // A tick left over from an earlier folder does not reach the record of a file or an address.
    info.isRecursive = m_sourceKind == FolderSource && ui->subfoldersCheck->isChecked();
    if (m_sourceKind == AddressSource) {
        info.downloadUrl = m_address;
        info.downloadOnStartup = ui->downloadOnStartupCheck->isChecked();
        info.firebaseUpdate = ui->firebaseUpdateCheck->isChecked();
    } else {
        // The refresh reads a file or a folder from here.
        info.folderPath = m_sourcePath;
    }
    return info;
}

void CFormImportDatabase::browse()
{
    const QString file = CEditorHooks::fileDialog(this, CEditorHooks::OpenFile, tr("Choose a data source"),
                                                  QString(), tr("Data files (*.csv *.xml *.json *.htm)"));
    if (file.isEmpty())
        return;
    ui->sourceEdit->setText(file);
    loadSource();
}

// --- sources

void CFormImportDatabase::loadSource()
{
    if (m_stage != Idle)
        return;
    // The old source is dropped before the new one is tried, so a failed load or an empty field
    // leaves nothing to import instead of the previous data.
    forgetSource();
    ui->errorLabel->clear();
    const QString text = ui->sourceEdit->text().trimmed();
    if (text.isEmpty())
        return;
    m_loader = std::make_unique<CDatabaseConverter>();
    connect(m_loader.get(), &CDatabaseConverter::fileItIsNotExcel, this, &CFormImportDatabase::whenNotExcel);
    if (isAddress(text)) {
        // Any other scheme kept with download on start-up would read the opener's file at each start.
        if (!isHttpAddress(text)) {
            dropLoader();
            showError(tr("Only http and https addresses can be imported."));
            return;
        }
        m_sourceKind = AddressSource;
        m_address = text;
        connect(m_loader.get(), &CDatabaseConverter::fileDownloaded, this, &CFormImportDatabase::whenDownloaded);
        connect(m_loader.get(), &CDatabaseConverter::fileNetworkError, this,
                &CFormImportDatabase::whenNetworkError);
        // The stage is set before the download starts because whenDownloaded() and
        // whenNetworkError() ignore signals in any other stage, including one raised inside
        // downloadFile().
        setStage(Downloading);
        if (!m_loader->downloadFile(text))
            failImport(tr("The address cannot be downloaded."));
        return;
    }
    const QFileInfo path(text);
    bool loaded = false;
    if (path.isDir()) {
        // The kind and the path must be set before openFolder(), because databaseInfo() takes the
        // folder path and the subfolders flag from them.
        m_sourceKind = FolderSource;
        m_sourcePath = path.absoluteFilePath();
        m_loader->setIsFolder(true);
        loaded = m_loader->openFolder(databaseInfo());
    } else if (path.isFile()) {
        m_sourceKind = FileSource;
        m_sourcePath = path.absoluteFilePath();
        loaded = m_loader->openFile(m_sourcePath);
    }
    // A path that is neither a folder nor a file also ends here, since loaded is still false.
    if (!loaded) {
        forgetSource();
        showError(tr("The source cannot be read."));
        return;
    }
    sourceLoaded(*m_loader);
}

void CFormImportDatabase::whenDownloaded()
{
    if (m_stage != Downloading || !m_loader)
        return;
    // Idle has to come before sourceLoaded(): updatePreview() shows an empty table in any other
    // stage.
    setStage(Idle);
    // The text is kept because makeConverter() builds a new converter for each preview and for the
    // import, and so needs no second download.
    m_downloaded = m_loader->data();
    sourceLoaded(*m_loader);
}

void CFormImportDatabase::whenNetworkError(const QString &error)
{
    // A download the user cancelled ends here too, silently.
    if (m_stage != Downloading)
        return;
    forgetSource();
    setStage(Idle);
    qCInfo(lcImportDatabase) << "Download failed:" << error;
    if (IEditor::instance())
        IEditor::instance()->viewWarning(tr("Network error"), error);
}

void CFormImportDatabase::whenNotExcel(const QString &name, const QString &description)
{
    if (IEditor::instance())
        IEditor::instance()->viewWarning(name, description);
}

void CFormImportDatabase::sourceLoaded(CDatabaseConverter &loader)
{
    // A single source without data counts as Unknown, which blocks both the preview and the
    // import. A folder is exempt from the test and keeps the loader's type.
    m_fileType = loader.data().isEmpty() && !loader.isFolder() ? int(CDatabaseConverter::Unknown)
                                                               : int(loader.type());
    if (m_fileType == CDatabaseConverter::Xml) {
        // Adding items to the empty combo box selects the first one and would signal a preview
        // before the options are shown; updatePreview() below does it once.
        const QSignalBlocker blocker(ui->xmlTagCombo);
        ui->xmlTagCombo->addItems(loader.getXmlTags());
    }
    showOptionsFor(m_fileType);
    if (m_fileType == CDatabaseConverter::Csv && m_sourceKind != FolderSource)
        showDelimiterRead();
    updatePreview();
    setStage(Idle);
}

void CFormImportDatabase::showDelimiterRead()
{
    // A delimiter typed in the other field is left to stand, and the list is not touched.
    if (!ui->delimiterOtherEdit->text().isEmpty())
        return;
    std::unique_ptr<CDatabaseConverter> converter = makeConverter();
    converter->applyCsvDefaults();
    // If the converter settles on a comma, the index is 1 and the list moves there. A delimiter
    // the list lacks gives -1 and leaves the selection as it was.
    const int index = indexOfDelimiter(converter->csvDelimiter());
    if (index < 0)
        return;
    const QSignalBlocker blocker(ui->delimiterCombo);
    ui->delimiterCombo->setCurrentIndex(index);
}

// Reads m_sourceKind besides the type, so the kind must be current. A folder of CSV files shows
// the folder options but not the CSV ones.
void CFormImportDatabase::showOptionsFor(int fileType)
{
    const bool folder = m_sourceKind == FolderSource;
    ui->csvGroup->setVisible(fileType == CDatabaseConverter::Csv && !folder);
    ui->xmlGroup->setVisible(fileType == CDatabaseConverter::Xml);
    ui->jsonGroup->setVisible(fileType == CDatabaseConverter::Json);
    ui->folderGroup->setVisible(folder);
    ui->addressGroup->setVisible(m_sourceKind == AddressSource);
}

// Reads the source afresh at each call and shares nothing with m_loader, so a preview can change
// its converter freely. The source is opened first, then the form's settings are applied to it.
std::unique_ptr<CDatabaseConverter> CFormImportDatabase::makeConverter() const
{
    auto converter = std::make_unique<CDatabaseConverter>();
    const CSqlActionsProcessor::DatabaseInfo info = databaseInfo();
    switch (m_sourceKind) {
    case FileSource:
        converter->openFile(m_sourcePath);
        break;
    case FolderSource:
        converter->setIsFolder(true);
        converter->openFolder(info);
        break;
    case AddressSource:
        // The address's last part decides the kind; without a folder the data names no media files.
        converter->setFilePath(QUrl(m_address).fileName());
        converter->setDataFromString(m_downloaded);
        break;
    case NoSource:
        break;
    }
    converter->takeRecordSettings(info);
    // Set again after the record settings, so the flag holds whatever takeRecordSettings() does to
    // it.
    if (m_sourceKind == FolderSource)
        converter->setIsFolder(true);
    if (!info.jsonElement.isEmpty())
        converter->updateJson();
    return converter;
}

// --- preview

void CFormImportDatabase::updatePreview()
{
    // During a download or an import the table is emptied and no converter is built; failImport()
    // fills it again once the stage is Idle.
    if (m_sourceKind == NoSource || m_fileType == CDatabaseConverter::Unknown || m_stage != Idle) {
        fillPreview({}, {});
        return;
    }
    std::unique_ptr<CDatabaseConverter> converter = makeConverter();
    QStringList headers;
    QList<QStringList> rows;
    switch (m_fileType) {
    case CDatabaseConverter::Xml: {
        headers = converter->xmlHeaders();
        ui->xmlHeadersList->clear();
        ui->xmlHeadersList->addItems(headers);
        const int count = qMin(previewRows, converter->xmlRowCount());
        for (int i = 0; i < count; ++i) {
            const QMap<QString, QString> values = converter->getDataFromXmlRow(i);
            // Cells follow the order of the headers, and a tag the row lacks gives an empty cell,
            // so the columns stay aligned.
            QStringList row;
            for (const QString &header : qAsConst(headers))
                row.append(values.value(header));
            rows.append(row);
        }
        break;
    }
    case CDatabaseConverter::Excel:
        headers = converter->excelHeaders();
        // The first empty row ends the sheet's preview, even before ten rows are reached.
        for (int i = 0; i < previewRows && !converter->getExcelRow(i).isEmpty(); ++i)
            rows.append(converter->getExcelRow(i));
        break;
    case CDatabaseConverter::Json:
        converter->setFieldNames(true);
        converter->convertToCsv();
        Q_FALLTHROUGH();
    case CDatabaseConverter::Csv: {
        converter->applyCsvDefaults();
        headers = converter->csvHeaders();
        const bool folder = m_sourceKind == FolderSource;
        const int first = converter->hasFieldNames() && !converter->hasKeyValuePair() && !folder ? 1 : 0;
        const QStringList lines = converter->data().split(QLatin1Char('\n'));
        // The limit counts rows kept, not lines read: with a header, one blank line and ten data
        // lines, the blank one is skipped and ten rows still appear.
        for (int i = first; i < lines.size() && rows.size() < previewRows; ++i) {
            const QStringList row = converter->getCsvRow(i);
            if (!row.isEmpty() && !(row.size() == 1 && row.first().isEmpty()))
                rows.append(row);
        }
        break;
    }
    default:
        break;
    }
    fillPreview(headers, rows);
}

void CFormImportDatabase::fillPreview(const QStringList &headers, const QList<QStringList> &rows)
{
    ui->previewTable->clear();
    ui->previewTable->setColumnCount(headers.size());
    ui->previewTable->setHorizontalHeaderLabels(headers);
    ui->previewTable->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        // Values beyond the last header are cut off, and a shorter row leaves its remaining cells
        // without an item. The table takes ownership of the items.
        for (int column = 0; column < qMin(headers.size(), rows.at(row).size()); ++column)
            ui->previewTable->setItem(row, column, new QTableWidgetItem(rows.at(row).at(column)));
    }
    ui->importButton->setEnabled(!headers.isEmpty() && m_stage == Idle);
}

// --- import

CEditorDataProcessor *CFormImportDatabase::processor()
{
    // Connects only when the editor's processor has changed, so repeated imports do not connect
    // the slots twice. Callers rely on m_processor being set here.
    CEditorDataProcessor *current = IEditor::instance() ? IEditor::instance()->dataProcessor() : nullptr;
    if (current != m_processor) {
        if (m_processor)
            disconnect(m_processor, nullptr, this, nullptr);
        m_processor = current;
        if (current) {
            // Both slots hear each hashed file, in this order. The last image makes
            // whenFileHashed() run the fill and move on to CachingDatabase; whenDatabaseHashed()
            // then gets the same signal and must turn it away by its file name.
            connect(current, &CEditorDataProcessor::fileHashed, this, &CFormImportDatabase::whenFileHashed);
            connect(current, &CEditorDataProcessor::fileHashed, this,
                    &CFormImportDatabase::whenDatabaseHashed);
            // Queued: a finished request turns idle just before it reports its file.
            connect(current, &CEditorDataProcessor::busyChanged, this, &CFormImportDatabase::whenProcessorBusy,
                    Qt::QueuedConnection);
        }
    }
    return current;
}

QStringList CFormImportDatabase::blockPaths() const
{
    return m_block ? QStringList{m_block->path()} : QStringList();
}

void CFormImportDatabase::startImport()
{
    if (m_stage != Idle || m_sourceKind == NoSource || m_fileType == CDatabaseConverter::Unknown)
        return;
    if (!processor()) {
        showError(tr("The media cache is not available."));
        return;
    }
    ui->errorLabel->clear();
    m_cancelRequested = false;
    m_import = makeConverter();
    m_imageNames.clear();
    m_pendingImages.clear();
    const QString folder = QFileInfo(m_sourcePath).absolutePath();
    const QStringList values = m_sourceKind == FileSource ? m_import->getImages() : QStringList();
    // The key is the cleaned full path, which whenFileHashed() looks up: for "/data/list.csv" the
    // value "img/../a.png" is stored under "/data/a.png". The value itself is kept for the later
    // replacement.
    for (const QString &value : values)
        m_pendingImages.insert(QDir::cleanPath(folder + QLatin1Char('/') + value), value);
    if (m_pendingImages.isEmpty()) {
        fillAndCache();
        return;
    }
    // Set before the request, so that a file reported during the call is not ignored.
    setStage(CachingImages);
    m_processor->cacheFiles(CEditorDataProcessor::QueriedDelegateTableSqliteImages, blockPaths(),
                            m_pendingImages.keys());
}

void CFormImportDatabase::whenFileHashed(const QString &fileName, const QString &relativePath)
{
    if (m_stage != CachingImages)
        return;
    const QString key = QDir::cleanPath(fileName);
    if (!m_pendingImages.contains(key))
        return;
    // take() removes the path as it is matched, so a second report of the same file finds nothing,
    // and an empty map means that no image is outstanding.
    m_imageNames.insert(m_pendingImages.take(key), relativePath);
    if (m_pendingImages.isEmpty()) {
        m_import->setImages(m_imageNames);
        fillAndCache();
    }
}

void CFormImportDatabase::fillAndCache()
{
    setStage(Filling);
    m_import->setRowProgress([this](int done, int total) {
        // The product is formed in 64 bits, as 30,000,000 rows times 100 would overflow an int. 30
        // of 40 rows give 75, and a total of 0 gives 0 instead of a division by zero.
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
        if (percent != ui->progressBar->value())
            ui->progressBar->setValue(percent);
        return !m_cancelRequested;
    });
    const bool filled = m_import->fillDatabase();
    m_import->setRowProgress({});
    // Noted before the result is checked, so that failImport() can delete a half-filled file. The
    // same string serves as the connection name and the file path.
    if (!m_import->database().isEmpty())
        m_temporaryDatabase = m_import->databasePath();
    // A cancel counts even when the fill ran to its end, and its empty reason shows no error.
    if (!filled || m_cancelRequested) {
        failImport(m_cancelRequested ? QString() : tr("The data could not be imported."));
        return;
    }
    // The converter's connection goes before the file is copied and removed.
    m_import.reset();
    QSqlDatabase::removeDatabase(m_temporaryDatabase);
    setStage(CachingDatabase);
    m_processor->cacheFiles(CEditorDataProcessor::QueriedDelegateTableSqliteFile, blockPaths(),
                            {m_temporaryDatabase});
}

void CFormImportDatabase::whenDatabaseHashed(const QString &fileName, const QString &relativePath)
{
    if (m_stage != CachingDatabase || QDir::cleanPath(fileName) != QDir::cleanPath(m_temporaryDatabase))
        return;
    CSqlActionsProcessor::DatabaseInfo info = databaseInfo();
    info.fileName = relativePath;
    // The map is sorted by the values found in the data, so the cached names are listed in that
    // order, one to a line.
    info.images = m_imageNames.values().join(QLatin1Char('\n'));
    if (CSqlActionsProcessor *registry = CSqlActionsProcessor::instance())
        registry->registerDatabase(info, m_block.data());
    removeTemporaryDatabase();
    m_imageNames.clear();
    // Idle comes before accept(), so listeners to accepted() find the dialog at rest and a queued
    // busy notice no longer matches a caching stage.
    setStage(Idle);
    accept();
}

void CFormImportDatabase::whenProcessorBusy(bool busy)
{
    // The processor went idle without the file: its caching was cancelled. The notice is queued, so an
    // earlier request's end is told apart by the processor being busy again.
    const bool idle = !busy && m_processor && !m_processor->isBusy();
    if (idle && (m_stage == CachingImages || m_stage == CachingDatabase))
        failImport(QString());
}

void CFormImportDatabase::cancelImport()
{
    switch (m_stage) {
    case Downloading:
        // Leaving Downloading first makes whenNetworkError() ignore an error that the abort
        // raises.
        setStage(Idle);
        if (m_loader)
            m_loader->abortDownload();
        forgetSource();
        break;
    case CachingImages:
    case CachingDatabase:
        m_cancelRequested = true;
        if (m_processor)
            m_processor->stop();
        failImport(QString());
        break;
    case Filling:
        // Just the flag is set, because fillAndCache() is still using m_import further up the call
        // stack. It sees the flag after the fill and does the cleaning up itself.
        m_cancelRequested = true;
        break;
    case Idle:
        break;
    }
}

void CFormImportDatabase::failImport(const QString &reason)
{
    // The converter goes before the temporary file, so that its database connection is not in use
    // when the file is removed. The source stays loaded, and the stage must be Idle before
    // updatePreview() can show it again.
    m_import.reset();
    removeTemporaryDatabase();
    m_pendingImages.clear();
    m_imageNames.clear();
    m_cancelRequested = false;
    setStage(Idle);
    updatePreview();
    if (!reason.isEmpty())
        showError(reason);
}

void CFormImportDatabase::removeTemporaryDatabase()
{
    if (m_temporaryDatabase.isEmpty())
        return;
    // After a completed fill the connection is already gone and just the file is left; after a
    // failed one it may still be registered. Clearing the name makes a further call do nothing.
    if (QSqlDatabase::contains(m_temporaryDatabase))
        QSqlDatabase::removeDatabase(m_temporaryDatabase);
    QFile::remove(m_temporaryDatabase);
    m_temporaryDatabase.clear();
}

void CFormImportDatabase::reject()
{
    // Escape and the window's close button arrive here as well, so work in progress is stopped
    // before the dialog closes.
    cancelImport();
    QDialog::reject();
}

void CFormImportDatabase::setStage(Stage stage)
{
    m_stage = stage;
    const bool busy = stage != Idle;
    ui->progressBar->setVisible(busy);
    // A range of 0 to 0 shows a moving busy bar, since the download and the caching stages report
    // no percentage here; Filling counts to 100.
    ui->progressBar->setRange(0, stage == Filling ? 100 : 0);
    ui->progressBar->setValue(0);
    ui->cancelButton->setEnabled(busy);
    ui->loadButton->setEnabled(!busy);
    ui->importButton->setEnabled(!busy && ui->previewTable->columnCount() > 0);
}

void CFormImportDatabase::showError(const QString &text)
{
    ui->errorLabel->setText(text);
}
