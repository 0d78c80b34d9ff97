// The database import wizard: a source (a file, a folder or an http(s) address), the options of its kind
// as the database record keeps them, and a preview of its headers and first rows. Import copies the media
// files the data names into the cache, fills a new temporary database, caches it for the block through the
// editor data processor (which pushes the "Create new database" entry) and registers the record when the
// cached name comes back; then the dialog is accepted. An import is all or nothing: a cancel or a failure
// at any stage leaves no temporary database, no record and no command, and the form keeps what was typed.
// Callers (the object inspector's database panel): setBlock (null allowed), show, listen to accepted().
#pragma once

#include "csqlactionsprocessor.h"

#include <QDialog>
#include <QMap>
#include <QPointer>

#include <memory>

class CBlock;
class CDatabaseConverter;
class CEditorDataProcessor;

namespace Ui {
class CFormImportDatabase;
}

class CFormImportDatabase : public QDialog
{
    Q_OBJECT

public:
    enum SourceKind { NoSource, FileSource, FolderSource, AddressSource };
    enum Stage { Idle, Downloading, CachingImages, Filling, CachingDatabase };

    explicit CFormImportDatabase(QWidget *parent = nullptr);
    ~CFormImportDatabase() override;

    // The block the import feeds (null allowed); empties the form and forgets the source.
    void setBlock(CBlock *block);
    CBlock *block() const { return m_block; }
    SourceKind sourceKind() const { return m_sourceKind; }
    Stage stage() const { return m_stage; }
    // The record the form describes (no file name yet).
    CSqlActionsProcessor::DatabaseInfo databaseInfo() const;

public slots:
    // Reads the source the source field names; an address is downloaded first.
    void loadSource();
    void startImport();
    // Stops the download, the caching or the fill in progress.
    void cancelImport();
    // The processor's fileHashed: the cached database registers the record and accepts the dialog.
    void whenDatabaseHashed(const QString &fileName, const QString &relativePath);
    void reject() override;

private slots:
    void whenDownloaded();
    void whenNetworkError(const QString &error);
    void whenNotExcel(const QString &name, const QString &description);
    void whenFileHashed(const QString &fileName, const QString &relativePath);
    void whenProcessorBusy(bool busy);
    void updatePreview();
    void browse();

private:
    void resetForm();
    void forgetSource();
    void dropLoader();
    void sourceLoaded(CDatabaseConverter &loader);
    void showOptionsFor(int fileType);
    // The delimiter list shows the delimiter the file is read with, which the first line decides when
    // the chosen one is not in it.
    void showDelimiterRead();
    // A converter holding the source with the form's options, as the preview and the import use it.
    std::unique_ptr<CDatabaseConverter> makeConverter() const;
    void fillPreview(const QStringList &headers, const QList<QStringList> &rows);
    CEditorDataProcessor *processor();
    QStringList blockPaths() const;
    void fillAndCache();
    void failImport(const QString &reason);
    void removeTemporaryDatabase();
    void setStage(Stage stage);
    void showError(const QString &text);

    std::unique_ptr<Ui::CFormImportDatabase> ui;
    QPointer<CBlock> m_block;
    SourceKind m_sourceKind = NoSource;
    QString m_sourcePath;
    QString m_address;
    QString m_downloaded;
    int m_fileType = 0;
    Stage m_stage = Idle;
    bool m_cancelRequested = false;
    std::unique_ptr<CDatabaseConverter> m_loader;
    std::unique_ptr<CDatabaseConverter> m_import;
    QPointer<CEditorDataProcessor> m_processor;
    // Media files waiting for their cached names: path -> the value the data holds.
    QMap<QString, QString> m_pendingImages;
    // The value the data holds -> the cached name stored instead.
    QMap<QString, QString> m_imageNames;
    QString m_temporaryDatabase;
};
