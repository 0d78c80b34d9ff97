// Whole-package operations: export of the open project into a package, import of a package into the
// cache, selective import of named items and the clean-up of the cache. One instance runs on the
// cache controller's worker thread; every operation ends with operationFinished or operationFailed.
// The worker never reads the project tree: what an export needs is collected beforehand, on the
// thread that owns the project, into an ExportContent value.
#pragma once

#include "ccachepackageitem.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QFile;

class CORE_EXPORT CCachePackage : public QObject
{
    Q_OBJECT

public:
    using ItemList = std::vector<std::unique_ptr<CCachePackageItem>>;

    // What an export writes besides the document, as names: nothing in it points into the project.
    struct ExportContent
    {
        // Files the project refers to, by name in the cache folder.
        QStringList dataFiles;
        // Web archive folders in the cache folder, packed into zips when the export runs.
        QStringList webArchives;
        // Font families of the blocks that are not the program's own.
        QStringList fontFamilies;
    };

    static const QByteArray magic;
    // Accepted in place of magic by the player only.
    static const QByteArray legacyMagic;
    static constexpr qint16 currentFormat = 3;
    // Bounds of what one zip of a package may unpack to (the settings "package/maxUnpackedSize" and
    // "package/maxUnpackRatio", the latter times the zip's size; the smaller one holds).
    static constexpr qint64 defaultMaxUnpackedSize = 4LL * 1024 * 1024 * 1024;
    static constexpr qint64 defaultMaxUnpackRatio = 100;
    // Hidden file that marks a folder as the program's own cache, so clean-up may empty it.
    static const QString ownerMarker;

    explicit CCachePackage(QObject *parent = nullptr);
    ~CCachePackage() override;

    // Absolute path of the document written by the last import; empty when it held none.
    QString xmlFilename() const { return m_xmlFilename; }
    // Error texts of the items that could not be read during the last whole-package import. Only for
    // the thread the package runs on; others get the copy that operationFinished carries.
    QStringList errors() const { return m_errors; }

    // The items of a package's index. Empty with *error set on any failure; counts, sizes and names
    // that do not fit the file are refused before allocating, and so is an index two of whose items an
    // import would write to the same file (a data item named like the document).
    static ItemList getItemsList(const QString &fileName, QString *error);
    // The bytes of the project document a package holds, read from its place in the package without
    // importing anything. Empty with *error set when the package cannot be read or holds no document.
    static QByteArray readDocument(const QString &fileName, QString *error);
    // Whether the file begins as a package does; false when it cannot be read.
    static bool startsAsPackage(const QString &fileName);

    // Reads the open project registered with the engine controller; call it on the thread that owns
    // the project. Empty when no project is open.
    static ExportContent collectExportContent();

    // Collects the content of the open project on the calling thread and writes it as exportContent
    // does; for callers that own the project and run the package on their own thread.
    void exportPackage(const QString &outputFilename);

    // Writes a package of these items, in this order, through a save file (an old file survives a
    // failed write); ends with operationFinished or operationFailed. The items stay the caller's.
    void exportItems(const QString &outputFilename, const QList<CCachePackageItem *> &items);

    // Packs each folder (a name in the cache folder) into name + ".zip" beside it; returns the zip names.
    // A folder whose zip cannot be written is left out, with *error (when given) set to the first such
    // failure, naming the zip and the reason; an older zip of that name stays as it was.
    static QStringList packFolders(const QStringList &folders, QString *error = nullptr);
    // Unpacks a zip into folder, entry by entry; refuses the whole archive (writing nothing) when an
    // entry name is absolute, has ".." or leaves the folder, or when the entries claim more than the
    // unpack bounds; an entry that unpacks past them after all takes what was written with it. False with
    // *error set on any failure.
    static bool unpackZip(const QString &zipFile, const QString &folder, QString *error);

    // Empties a folder only when the program owns it: it lies below the application-data folder or
    // carries the owner marker. A missing or empty folder is (re)made and marked. A foreign folder
    // with content is left as it is; false then.
    static bool clearOwnedFolder(const QString &path);
    static bool isOwnedFolder(const QString &path);

signals:
    void operationFailed(QString error);
    // itemErrors and xmlFilename are the import's (see errors() and xmlFilename()); empty otherwise.
    void operationFinished(QStringList itemErrors, QString xmlFilename);
    void totalSizeChanged(int newSize);
    void totalPosChanged(int newSize);
    void subSizeChanged(int newSize);
    void subPosChanged(int newSize);

public slots:
    // Writes the document in the cache folder and the content collected beforehand.
    void exportContent(QString outputFilename, CCachePackage::ExportContent content);
    void importPackage(QString inputFilename);
    void importFiles(QString package, QStringList fileNames);
    // Import and selective import stop at their next check; export and clean-up do not look at it.
    void doAbort();
    void cleanupCache();
    // Removes the files of the cache folder the content does not name (web archives are packed
    // first, so their zips stay).
    void cleanupUnneededCache(CCachePackage::ExportContent content);

private slots:
    void updateSubProgress(int writedBytes, int totalBytes);

private:
    struct Header;
    enum class HeaderFault;

    static bool testMagic(const QByteArray &header);
    static HeaderFault readHeader(QFile &file, QDataStream &stream, Header *header);
    static QString headerFaultText(HeaderFault fault, const Header &header, const QString &packagePath);
    static QStringList dataFiles(const ExportContent &content, QString *error = nullptr);
    // Writes the folder's content into a zip; the error text, empty on success.
    static QString packFolder(const QString &folder, const QString &zipPath);
    static QStringList fontFiles(const QStringList &families);

    bool isAborted() const { return m_abort.loadAcquire() != 0; }
    void resetTotalProgress();
    void addTotalProgress(int bytes);
    void finishWith(const QString &error);
    // Writes the header, the index and every item; the error text on failure, empty on success.
    QString writePackage(const QString &outputFilename, const QList<CCachePackageItem *> &items);
    void importSequential(QFile &file, QDataStream &stream, qint32 count, const QString &inputFilename);
    void importIndexed(const QString &inputFilename);
    // Reads one indexed item; false only when the whole import must stop.
    bool importIndexedItem(QDataStream &stream, CCachePackageItem *item, int index);
    void finishImport(const QString &inputFilename);

    QAtomicInt m_abort;
    QString m_xmlFilename;
    QStringList m_errors;
    qint64 m_totalPos = 0;
    QElapsedTimer m_importTimer;
};

Q_DECLARE_METATYPE(CCachePackage::ExportContent)
