/*
 * Brings content of other files into the open project. Object imports go through prepareImport,
 * which copies the chosen objects and rewrites their rules, and insertionCommand, which turns the
 * copies into an undo command; importBasesAt puts an asynchronous media copy between the two,
 * while createImportCommand runs them back to back. Whole documents replace the open project's
 * content in loadProject and openPlainProject. A document that loadProject reads in a format below
 * 17 also gets its first page replaced from a component, which is loaded through the same importer
 * that feeds the import window.
 */
#include "cobjectimportermodule.h"

#include "caddremoveitemcommand.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ccreateitemcommand.h"
#include "cdatabasemodelcommand.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "cimportcontentmodel.h"
#include "tree/cmagazine.h"
#include "cobjectimporter.h"
#include "cobjectimportform.h"
#include "tree/cpage.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "cparsequeriesmodelcommand.h"
#include "tree/cproject.h"
#include "creadycomponents.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "cundocommand.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"
#include "ieditor.h"
#include "utilities/pendingoperation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcObjectImporter, "editor.content.importer")

// An import whose media are still being copied. The copies and data sources are made when it starts (the
// importer's project may be replaced before the copy ends); the row is worked out when it is pushed.
struct CObjectImporterModule::PendingImport
{
    std::vector<std::unique_ptr<CBase>> copies;
    // Turns null when the target is deleted while the media are still being copied;
    // insertionCommand tests it before use.
    QPointer<CBase> target;
    int row = -1;
    DataSources sources;
};

namespace {
// Set by the constructor and cleared by the destructor if it still points to that object, so
// destroying an earlier module does not hide one created later.
CObjectImporterModule *g_importer = nullptr;

CProject *openProject()
{
    return CProject::instance();
}

CPage *firstPage()
{
    CProject *project = openProject();
    return project && project->magazine() ? project->magazine()->pageAt(0) : nullptr;
}
}

CObjectImporterModule::CObjectImporterModule(IEditor *host, QObject *parent)
    : IModuleObject(host, parent)
    , m_lastPath(CAppPaths::resourcesPath() + QStringLiteral("components/"))
    , m_importer(new CObjectImporter(this))
{
    g_importer = this;
}

CObjectImporterModule::~CObjectImporterModule()
{
    if (g_importer == this)
        g_importer = nullptr;
    // A window without the main window as parent is the module's own.
    if (m_form && !m_form->parent())
        delete m_form;
}

CObjectImporterModule *CObjectImporterModule::instance()
{
    return g_importer;
}

CObjectImportForm *CObjectImporterModule::form() const
{
    return m_form;
}

// --- Import of objects ---

void CObjectImporterModule::showImportDialog()
{
    const QString file = CEditorHooks::fileDialog(host ? host->mainWindow() : nullptr, CEditorHooks::OpenFile,
                                                  tr("Import a project..."), m_lastPath,
                                                  CVariables::okcAndOkaFileExtension());
    if (file.isEmpty())
        return;
    if (file.endsWith(QLatin1String("kestrovax")))
        openPlainProject(file);
    else
        importFromFile(file);
}

// A file that does not load is refused with its reason; nothing is imported and no window opens.
void CObjectImporterModule::importFromFile(const QString &file)
{
    m_lastPath = file;
    if (!m_importer->load(file)) {
        showImportFailure(file, m_importer->error());
        return;
    }
    // The same string that load has just recorded must be passed on, since basesByPaths returns an
    // empty list for any other project path.
    if (file.endsWith(CVariables::componentFileExtension()))
        importBases(file, {QStringLiteral("0 0")});
    else
        showImportForm();
}

void CObjectImporterModule::showImportForm()
{
    if (!m_form) {
        m_form = new CObjectImportForm(host ? host->mainWindow() : nullptr);
        connect(m_form, &CObjectImportForm::importRequested, this, &CObjectImporterModule::importBases);
    }
    m_form->setModel(m_importer->model());
    m_form->show();
    m_form->raise();
}

bool CObjectImporterModule::importBases(const QString &projectPath, const QStringList &paths)
{
    CBase *target = currentPage();
    if (!target)
        target = firstPage();
    return importBasesAt(projectPath, m_importer->basesByPaths(projectPath, paths), target, -1);
}

bool CObjectImporterModule::importBasesTo(const QString &projectPath, const QStringList &paths,
                                          const QString &targetPath, int row)
{
    CProject *project = openProject();
    CBase *target = project ? project->baseByPath(targetPath) : nullptr;
    return importBasesAt(projectPath, m_importer->basesByPaths(projectPath, paths), target, row);
}

// Works in two stages: the objects are copied and their data sources read at once, while the
// insertion waits for the media. True means that the media copy was started, not that anything was
// inserted; if that copy fails, a warning is logged and no command is pushed.
bool CObjectImporterModule::importBasesAt(const QString &projectPath, const QVector<CBase *> &bases,
                                          CBase *target, int row)
{
    // Converted to a shared pointer so that the slot below can capture it and keep the copies
    // alive until the media operation ends.
    std::shared_ptr<PendingImport> pending = prepareImport(bases, target, row);
    CCacheController *cache = host ? host->cacheController() : nullptr;
    if (!pending || !cache)
        return false;
    pending->sources = collectDataSources(bases);
    QStringList files;
    for (CBase *base : bases)
        files += base->filesRecursive();
    PendingOperation *operation = cache->importFiles(projectPath, files);
    connect(operation, &PendingOperation::finished, this, [this, pending](PendingOperation *finished) {
        if (!finished->isValid()) {
            qCWarning(lcObjectImporter).noquote() << "CEditor: Unabled to cache files:" << finished->error();
            return;
        }
        // Made now, so that an import started earlier and pushed meanwhile counts for the end row.
        std::unique_ptr<QUndoCommand> insertion(insertionCommand(*pending));
        // A null insertion, as when the target has been deleted meanwhile, fails this cast too,
        // and nothing is pushed.
        auto *command = dynamic_cast<CUndoCommand *>(insertion.get());
        if (!command)
            return;
        insertion.release();
        // The children are attached before the command is handed over, because pushing a command
        // onto a QUndoStack runs its redo at once, and with it the redo of its children.
        addDataSources(pending->sources, command);
        emit execCommand(command);
    });
    return true;
}

// Climbs the parents, beginning with the object itself, so a block nested in groups yields the
// page around them. A null base or an object above the pages gives null.
CPage *CObjectImporterModule::pageOf(CBase *base)
{
    for (CBase *object = base; object; object = object->parentItem()) {
        if (object->type() == CEnums::Page)
            return static_cast<CPage *>(object);
    }
    return nullptr;
}

// The synchronous path: it copies no media and adds no data sources, so a caller that needs the
// queries and databases adds them with importDataSources. The command has no parent and belongs to
// the caller.
QUndoCommand *CObjectImporterModule::createImportCommand(const QVector<CBase *> &bases, CBase *target,
                                                         int row) const
{
    const std::unique_ptr<PendingImport> import = prepareImport(bases, target, row);
    return import ? insertionCommand(*import) : nullptr;
}

// Checks that the bases fit together, copies them and rewrites the rules last. Pages may be mixed
// with blocks, but the blocks and groups have to share one page, because a single source page id
// is mapped to the target page. When a copy fails, the copies made before it are deleted with the
// unfinished import.
std::unique_ptr<CObjectImporterModule::PendingImport>
CObjectImporterModule::prepareImport(const QVector<CBase *> &bases, CBase *target, int row) const
{
    if (!target || bases.isEmpty())
        return nullptr;
    bool withPages = false;
    CPage *sourcePage = nullptr;
    for (CBase *base : bases) {
        if (base->type() == CEnums::Page) {
            withPages = true;
            continue;
        }
        // A type other than block or group gets a null page here and so refuses the whole import.
        // With one block from page 3 and one from page 4, the second finds page 3 in sourcePage
        // and the import is refused as well.
        CPage *page = base->type() == CEnums::Block || base->type() == CEnums::BlockGroup ? pageOf(base) : nullptr;
        if (!page || (sourcePage && page != sourcePage))
            return nullptr;
        sourcePage = page;
    }
    // Blocks cannot go into the project root: they go to the page the user works on.
    if (target->type() == CEnums::Magazine && !withPages) {
        target = currentPage() ? currentPage() : CContentController::currentPage();
        if (!target)
            return nullptr;
    }
    auto import = std::make_unique<PendingImport>();
    import->target = target;
    import->row = row;
    QMap<uint, uint> idMap;
    for (CBase *base : bases) {
        QMap<uint, uint> map;
        std::unique_ptr<CBase> copy(base->copy(&map));
        if (!copy)
            return nullptr;
        if (copy->style() && base->style())
            copy->style()->copy(base->style(), false);
        idMap.insert(map);
        import->copies.push_back(std::move(copy));
    }
    // Rules that named the page the items came from name the page they go to.
    if (!withPages && sourcePage) {
        CPage *targetPage = pageOf(target);
        if (!targetPage)
            return nullptr;
        // With source page 3 and target page 12, a copied rule that refers to page 3 refers to
        // page 12 afterwards.
        idMap.insert(sourcePage->id(), targetPage->id());
    }
    // Rules are rewritten in a pass of their own because a rule in one copy may name an object of
    // a later base. If objects 5 and 9 are copied as 105 and 109, both pairs are in the map before
    // the first copy is touched, so its rule about 9 finds 109.
    for (const auto &copy : import->copies)
        CScriptAdaptor::recursiveApplyScriptMapping(copy.get(), idMap);
    return import;
}

QUndoCommand *CObjectImporterModule::insertionCommand(const PendingImport &import)
{
    if (!import.target)
        return nullptr;
    QVector<const CBase *> inserted;
    for (const auto &copy : import.copies)
        inserted.append(copy.get());
    // The factories keep copies of their own.
    return import.row < 0 ? CAddRemoveItemCommand::insertBasesInto(inserted, import.target, nullptr)
                          : CAddRemoveItemCommand::insertBasesAfter(inserted, import.target, import.row, nullptr);
}

// --- Parse queries and databases ---

CObjectImporterModule::DataSources CObjectImporterModule::collectDataSources(const QVector<CBase *> &bases) const
{
    DataSources sources;
    for (CBase *base : bases)
        collectDataSources(base, &sources);
    return sources;
}

// Visits the children before the object itself, so entries of nested blocks precede that of the
// block around them. Duplicates are kept: two blocks that name the same query give two entries.
void CObjectImporterModule::collectDataSources(CBase *base, DataSources *sources) const
{
    for (int row = 0; row < base->childCount(); ++row)
        collectDataSources(base->childAt(row), sources);
    auto *block = qobject_cast<CBlock *>(base);
    CMagazine *magazine = block ? block->magazine() : nullptr;
    if (!magazine)
        return;
    BlockSources found;
    if (CParse *parse = magazine->parseClient())
        found.query = parse->queriesModel()->query(block->parseQueryId().toLatin1());
    if (CDatabasesModel *databases = magazine->databasesModel()) {
        found.database = databases->getDatabaseInfo(block->database());
        // Strips the copied record of its bases, so that none of them reach registerDatabase
        // later; the record in the source project's model is not touched.
        found.database.bases.clear();
    }
    if (found.query.isValid() || !found.database.fileName.isEmpty())
        sources->append(found);
}

void CObjectImporterModule::addDataSources(const DataSources &sources, QUndoCommand *command)
{
    CSqlActionsProcessor *processor = CSqlActionsProcessor::instance();
    CDatabasesModel *databases = processor ? processor->model() : nullptr;
    for (const BlockSources &source : sources) {
        if (source.query.isValid()) {
            auto *add = new CParseQueriesModelCommand(command);
            add->addQuery(source.query);
        }
        const QString file = source.database.fileName;
        // Without a processor or its model the databases are left out, while the queries above are
        // still added. A file the model already lists is skipped, so the import does not create it
        // a second time.
        if (file.isEmpty() || !databases || databases->databaseInfoIndex(file) >= 0)
            continue;
        CDatabaseModelCommand::createDatabase(file, command);
        CSqlActionsProcessor::DatabaseInfo record = source.database;
        processor->registerDatabase(record, nullptr);
    }
}

void CObjectImporterModule::importDataSources(const QVector<CBase *> &bases, QUndoCommand *command) const
{
    addDataSources(collectDataSources(bases), command);
}

// --- Whole projects ---

void CObjectImporterModule::showImportFailure(const QString &file, const QString &reason) const
{
    QMessageBox box(QMessageBox::Warning, tr("Unable to import"),
                    tr("%1 cannot be imported.").arg(QFileInfo(file).fileName()) + QLatin1Char('\n') + reason,
                    QMessageBox::Ok, host ? host->mainWindow() : nullptr);
    CEditorHooks::execMessageBox(box);
}

void CObjectImporterModule::showLoadFailure(const CProject *project, const QString &file) const
{
    // The format last read is compared with the project's own latestVersion(): if that is 20, a
    // document of format 21 gets the short message, while one of format 20 that fails is shown
    // with its path and reason.
    const bool newer = project && project->lastReadFormat() > project->latestVersion();
    const QString text = newer ? tr("<h3>This file was created by a newer version of ")
                                     + QCoreApplication::applicationName() + QStringLiteral("</h3>")
                               : tr("<h3>The project could not be opened</h3>");
    QWidget *parent = host ? host->mainWindow() : nullptr;
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    if (!newer) {
        const QString reason = project ? project->errorText() : QString();
        // Both values go in through one arg() call, so a path that happens to contain "%2" is not
        // filled in a second time, as it would be with chained calls.
        box.setInformativeText(QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(file), reason.isEmpty() ? tr("no project is open to load it into") : reason));
    }
    CEditorHooks::execMessageBox(box);
}

bool CObjectImporterModule::loadProject(const QString &file)
{
    CProject *project = openProject();
    if (!project || !project->loadFromFile(file)) {
        showLoadFailure(project, file);
        return false;
    }
    if (CEditorContentModel *model = CEditorContentModel::mainInstance())
        model->updateCurrentIds();
    // Format 16 gets the page, 17 does not. The page arrives later, when its media are cached, so
    // the result is true even while the replacement is pending or if it fails.
    if (project->loadedFormat() < 17u)
        addCompatibilityMasterPage();
    return true;
}

void CObjectImporterModule::addCompatibilityMasterPage()
{
    const QString file = CAppPaths::resourcesPath() + QStringLiteral("compatibility/")
                         + CReadyComponents::compatibilityFileName(CXmlData::needImportTopBar,
                                                                   CXmlData::needImportBottomBar);
    CProject *component = m_importer->load(file) ? m_importer->project() : nullptr;
    CPage *source = component && component->magazine() ? component->magazine()->pageAt(0) : nullptr;
    if (!source) {
        qCWarning(lcObjectImporter) << "CEditor: Invalid master page component";
        return;
    }
    CPage *destination = firstPage();
    if (!destination) {
        qCWarning(lcObjectImporter) << "CEditor: There is no master page placeholder";
        return;
    }
    QMap<uint, uint> idMap;
    // The inner cast makes the call resolve against the copy functions of CBase; the outer one
    // relies on the copy of a page being a page. The shared pointer lets the slot below keep the
    // copy.
    std::shared_ptr<CPage> copy(static_cast<CPage *>(static_cast<const CBase *>(source)->copy(&idMap)));
    CCacheController *cache = host ? host->cacheController() : nullptr;
    if (!copy || !cache)
        return;
    if (copy->style() && source->style())
        copy->style()->copy(source->style(), false);
    // Rules that named the component's page name the page whose id the copy takes.
    idMap.insert(source->id(), destination->id());
    CScriptAdaptor::recursiveApplyScriptMapping(copy.get(), idMap);
    // The copy takes over the id of the page it replaces, so references to that page in the open
    // project still lead to a page.
    copy->setId(destination->id());
    PendingOperation *operation = cache->importFiles(file, copy->filesRecursive());
    const QPointer<CPage> target(destination);
    connect(operation, &PendingOperation::finished, this, [this, target, copy](PendingOperation *finished) {
        if (finished->isValid())
            replaceMasterPage(target, copy);
        else
            qCWarning(lcObjectImporter).noquote()
                << "CEditor::importXml(): Unable to cache files:" << finished->error();
        // Runs after a failed media copy too. After a successful one it has to follow the
        // replacement, so that the scripts are reloaded with the new page in place.
        if (CProject *project = openProject())
            project->reloadScripts();
    });
}

void CObjectImporterModule::replaceMasterPage(const QPointer<CPage> &destination, const std::shared_ptr<CPage> &copy)
{
    if (!destination)
        return;
    // Run directly: the compatibility page is no step the user could undo.
    std::unique_ptr<CCreateItemCommand> command(CCreateItemCommand::replacePage(destination, copy.get(), nullptr));
    if (command)
        command->redo();
}

bool CObjectImporterModule::openPlainProject(const QString &file)
{
    qCDebug(lcObjectImporter) << "Import from: " << file;
    QFile document(file);
    if (!document.open(QIODevice::ReadOnly)) {
        qCWarning(lcObjectImporter) << "Unable to read" << file;
        return false;
    }
    const QByteArray content = CXmlData::generateFileContentFromXmlContent(document.readAll());
    // The media beside the file keep their cache names; files already in the cache stay as they are.
    const QDir media(file.left(file.lastIndexOf(QLatin1Char('.'))) + QLatin1Char('/'));
    // For "/work/shop.ext" the folder read is "/work/shop/", without its subfolders; if it does
    // not exist, the list is empty. QFile::copy returns false rather than overwrite an existing
    // file.
    for (const QFileInfo &entry : media.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden))
        QFile::copy(entry.absoluteFilePath(), CAppPaths::cachePath() + entry.fileName());
    CProject *project = openProject();
    // The load follows the media copy, so the files are in the cache by the time the document is
    // read; they stay there even if the load fails.
    if (!project || !project->loadFromData(content, true)) {
        showLoadFailure(project, file);
        return false;
    }
    if (CEditorContentModel *model = CEditorContentModel::mainInstance())
        model->updateCurrentIds();
    return true;
}
