// The import of other projects: objects of a package or component file copied into the open project
// (new ids, rules rewritten, media cached, Parse queries and databases added) as one undo entry, the
// import window, the compatibility master page of old documents and the opening of plain project files.
#pragma once

#include "blockdata/cdatabasesmodel.h"
#include "csqlactionsprocessor.h"
#include "blockdata/cparsequery.h"
#include "imoduleobject.h"

#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class CBase;
class CObjectImporter;
class CObjectImportForm;
class CPage;
class CProject;
class QUndoCommand;

class CObjectImporterModule : public IModuleObject
{
    Q_OBJECT

public:
    // The Parse queries and database records of imported blocks, copied when an import starts, so that
    // what the copy's end adds does not depend on the importer's project still being the same.
    struct BlockSources
    {
        CParseQuery query;                           // invalid when the block names no valid query
        CSqlActionsProcessor::DatabaseInfo database; // no file name when the block has no database
    };
    using DataSources = QVector<BlockSources>;

    CObjectImporterModule(IEditor *host, QObject *parent);
    ~CObjectImporterModule() override;

    // The editor's importer, or null when there is none.
    static CObjectImporterModule *instance();
    CObjectImporter *importer() const { return m_importer; }
    // The import window; null before the first package import.
    CObjectImportForm *form() const;

    // Loads a document file as the open project, then gives an old document its compatibility master
    // page. False, after the "newer version" box, when the document does not load.
    bool loadProject(const QString &file);
    // Opens a plain project file: its XML becomes the open project, the media folder beside it is
    // copied into the cache (files already there are kept). False when the file cannot be read or loaded.
    bool openPlainProject(const QString &file);

    // Imports from a package (the import window shows its tree) or a component (the first object of its
    // first page goes to the end of the current page). The entry point of the components menu.
    void importFromFile(const QString &file);
    // The objects at paths of the project file into the object at targetPath from row on (-1: at the end).
    bool importBasesTo(const QString &projectPath, const QStringList &paths, const QString &targetPath,
                       int row);
    // Starts the import of the bases into target: false when no command can be made; the command is pushed
    // once their media are in the cache.
    bool importBasesAt(const QString &projectPath, const QVector<CBase *> &bases, CBase *target, int row);
    // The insertion of copies of the bases (new ids, rules rewritten) into target at row (-1: at the end);
    // null for bases of two pages, a magazine among them or a target outside a page.
    QUndoCommand *createImportCommand(const QVector<CBase *> &bases, CBase *target, int row) const;
    // The valid Parse queries and the database records of the blocks among the bases and below them,
    // depth first, read from the importer's project.
    DataSources collectDataSources(const QVector<CBase *> &bases) const;
    // Adds a child per query and per database the open project lacks; those databases are registered now.
    static void addDataSources(const DataSources &sources, QUndoCommand *command);
    // collectDataSources and addDataSources in one step.
    void importDataSources(const QVector<CBase *> &bases, QUndoCommand *command) const;

public slots:
    void showImportDialog();
    // The objects at paths of the project file into the current page (the first page without one).
    bool importBases(const QString &projectPath, const QStringList &paths);

private:
    // The copies of an import's bases (new ids, rules rewritten), where they go and its data sources.
    struct PendingImport;

    // The copies made for createImportCommand, or null when it would give none.
    std::unique_ptr<PendingImport> prepareImport(const QVector<CBase *> &bases, CBase *target, int row) const;
    // The insertion of the copies at the target as it is now; null when the target is gone.
    static QUndoCommand *insertionCommand(const PendingImport &import);
    // The page that holds the object (the object itself for a page), or null.
    static CPage *pageOf(CBase *base);
    void collectDataSources(CBase *base, DataSources *sources) const;
    // Replaces the open project's first page by the component's for an old document.
    void addCompatibilityMasterPage();
    void replaceMasterPage(const QPointer<CPage> &destination, const std::shared_ptr<CPage> &copy);
    void showImportForm();

    // Shows the box of a project document that does not load: a document of a newer format gets the
    // message that says so; any other failure names the file and the reason.
    void showLoadFailure(const CProject *project, const QString &file) const;
    // Shows the box of an import file that does not load, with the reason.
    void showImportFailure(const QString &file, const QString &reason) const;

    QString m_lastPath;
    CObjectImporter *m_importer = nullptr;
    QPointer<CObjectImportForm> m_form;
};
