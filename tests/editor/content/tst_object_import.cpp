// The import of other projects without a window: components and packages into the current page or a
// group, the import window's "Add item", Parse queries and databases, refused and broken packages,
// imports that overlap, the compatibility master page of old documents and plain project files.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "cdatabasemodelcommand.h"
#include "blockdata/cdatabasesmodel.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "cimportcontentmodel.h"
#include "tree/cmagazine.h"
#include "cmessagelog.h"
#include "cobjectimporter.h"
#include "cobjectimportermodule.h"
#include "cobjectimportform.h"
#include "colddocument.h"
#include "tree/cpage.h"
#include "blockdata/cparse.h"
#include "blockdata/cparsequeriesmodel.h"
#include "cparsequeriesmodelcommand.h"
#include "tree/cproject.h"
#include "crecordinghost.h"
#include "adaptors/cscriptadaptor.h"
#include "rules/cscriptentry.h"
#include "csqlactionsprocessor.h"
#include "ctestpackage.h"
#include "cundocommand.h"
#include "utilities/cvariables.h"
#include "cxmldata.h"
#include "widgetstestmain.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>

#include <functional>
#include <memory>

using KestrovaTest::runTool;

namespace {
// The editor as the importer uses it: a current page, a cache controller and an undo stack.
class ImportHost : public CRecordingHost
{
public:
    // Pushing runs a command's redo at once, so a count that has grown is the sign the tests wait
    // for that an import has landed.
    QUndoStack stack;
    // waitForIdle() polls its current operation before cleanup() destroys the host and this
    // controller with it.
    CCacheController cache;
    // Set by init() and owned by the project, not by the host.
    CPage *page = nullptr;
    // Called with each command before it is pushed.
    std::function<void(CUndoCommand *)> beforePush;

    // The hook runs first because push() executes the command straight away; it sees the project
    // as the import left it before the redo. After the push the stack owns the command, so the
    // pointer must not be kept.
    void execCommand(CUndoCommand *command) override
    {
        if (beforePush)
            beforePush(command);
        stack.push(command);
    }
    CPage *currentPage() const override { return page; }
    CBase *currentBase() const override { return page; }
    CProject *project() const override { return CProject::instance(); }
    // The interface asks a const method for a changeable controller, while the controller is a
    // plain member here, hence the cast.
    CCacheController *cacheController() const override { return const_cast<CCacheController *>(&cache); }
};

// True when the whole content was accepted. The file object closes on return, so callers can read
// the path at once; an existing file is overwritten.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The title is what the tests recognise a block by after it has been copied, since the copy gets
// another id.
CBlock *addBlock(CBase *parent, const QString &title)
{
    auto *block = qobject_cast<CBlock *>(parent->createChild(CEnums::Block, QStringLiteral("Article")));
    block->setTitle(title);
    return block;
}

// A rule of the block that names the page as its source.
void addPageRule(CBlock *block, const CPage *page)
{
    // The rule sits on the block but names the page by id. When the block is imported without its
    // page, that id has to be changed to the page it lands on, which the tests read back with
    // ruleSourceId().
    CScriptEntry rule(CScriptEntry::Connection);
    rule.setSource(CScriptObject(CEnums::Page, CEnums::BaseSubObject, page->id()));
    rule.setTarget(CScriptObject(CEnums::Block, CEnums::BaseSubObject, block->id()));
    block->scriptAdaptor()->addEntry(rule);
}

// Looks at the first rule, enough for blocks that got one from addPageRule(). A block without
// rules gives 0, so a rule lost in the copy fails the comparison with the page's id.
uint ruleSourceId(const CBase *base)
{
    const QVector<CScriptEntry> rules = base->scriptAdaptor()->entries();
    return rules.isEmpty() ? 0 : rules.first().source().id();
}

// The blocks' database, registered in their project with a file of the name in folder.
void giveDatabase(CBlock *block, const QString &file, const QString &folder)
{
    CSqlActionsProcessor::DatabaseInfo info;
    info.fileName = file;
    // The display name is the part before the first dot, "d0" for "d0.sqlite"; the block itself
    // refers to the database by file name.
    info.name = file.section(QLatin1Char('.'), 0, 0);
    block->magazine()->databasesModel()->addItem(info);
    block->setDatabase(file);
    // The two strings are simply joined, so the folder must end in a slash, as the one from
    // writePackage() does. A failure here returns from this helper alone and the build goes on.
    QVERIFY(writeFile(folder + file, "database " + file.toUtf8()));
}

CParseQuery itemsQuery(const QString &className)
{
    CParseQuery query;
    query.className = className;
    query.name = className;
    return query;
}

// Counts direct children of the command and does not look into theirs; classes derived from T
// count as well.
template<class T>
int childrenOfType(const QUndoCommand *command)
{
    int count = 0;
    for (int i = 0; i < command->childCount(); ++i)
        count += dynamic_cast<const T *>(command->child(i)) ? 1 : 0;
    return count;
}

// Titles in row order, so comparing the list checks the position of the blocks along with their
// presence.
QStringList childTitles(const CBase *base)
{
    QStringList titles;
    for (int row = 0; row < base->childCount(); ++row)
        titles.append(base->childAt(row)->title());
    return titles;
}
}

class TestObjectImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void component();
    void importWindow();
    void importWindowRefusesTwoPages();
    void importIntoGroup();
    void dataSources();
    void databaseAlreadyThere();
    void unsafeItemName();
    void brokenFile();
    void overlappingImports();
    void compatibility_data();
    void compatibility();
    void compatibilityNotForNewFormats();
    void compatibilityMissing();
    void documentThatDoesNotLoad_data();
    void documentThatDoesNotLoad();
    void plainProject_data();
    void plainProject();

private:
    // Writes a package of the project that build fills, with the files build writes into the folder it is
    // given (named by the returned list) as data items.
    QString writePackage(const QString &name, const std::function<QStringList(CMagazine *, const QString &)> &build);
    // A package whose first page holds block "B" with a rule naming that page.
    QString componentWithRule(const QString &name);
    void waitForIdle();

    // Kept for the whole run, unlike the objects below, which init() makes anew; packages, cache
    // and resources all live in it.
    QTemporaryDir m_root;
    // Numbers the source folders, so a package does not pick up files built for an earlier one.
    int m_packages = 0;
    // From here to the module each object may point at an earlier one, so init() creates them in
    // this order and cleanup() destroys them in reverse.
    std::unique_ptr<CProject> m_project;
    std::unique_ptr<CEditorContentModel> m_model;
    std::unique_ptr<CSqlActionsProcessor> m_processor;
    std::unique_ptr<ImportHost> m_host;
    std::unique_ptr<CObjectImporterModule> m_module;
    // Second page of the project, owned by it; the blocks of a component land here.
    CPage *m_current = nullptr;
};

void TestObjectImport::initTestCase()
{
    QVERIFY(m_root.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    // The cache is placed inside the temporary folder before the paths are initialised, because
    // init() empties whatever folder cachePath() names.
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::init();
    // The compatibility master pages as the build writes them.
    const QString resources = m_root.filePath(QStringLiteral("resources/"));
    const KestrovaTest::ToolResult tool =
        runTool({QStringLiteral("sample"), QStringLiteral("compatibility"), resources + QStringLiteral("compatibility")});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));
    CAppPaths::setResourcesPath(resources);
}

void TestObjectImport::init()
{
    // Without this, media cached by one test or row would still be there for the next, and
    // plainProject() could find an a.png that it did not copy.
    QVERIFY(CCachePackage::clearOwnedFolder(CAppPaths::cachePath()));
    m_project = std::make_unique<CProject>(nullptr, true);
    // Page 0 is "Master" and page 1 "Current", so tests that replace the project can tell from
    // titles and page count that both are gone.
    m_project->magazine()->createPage()->setTitle(QStringLiteral("Master"));
    m_current = m_project->magazine()->createPage();
    m_current->setTitle(QStringLiteral("Current"));
    m_model = std::make_unique<CEditorContentModel>(nullptr, true);
    m_model->setProject(m_project.get());
    // The pages were created directly on the magazine, not through commands, so the model is reset
    // to take them in; importIntoGroup() does the same after adding its group.
    m_model->reset();
    m_processor = std::make_unique<CSqlActionsProcessor>(nullptr, true);
    m_processor->setModel(m_project->magazine()->databasesModel());
    m_host = std::make_unique<ImportHost>();
    m_host->page = m_current;
    // Comes last because it keeps working with the host, which by now has its current page.
    m_module = std::make_unique<CObjectImporterModule>(m_host.get(), nullptr);
}

// Waits first, as a copy still running uses the cache controller inside the host. The module goes
// before the host it was given, the model and processor before the project. The message box hook
// is cleared because some tests install one that refers to their local variables.
void TestObjectImport::cleanup()
{
    waitForIdle();
    m_module.reset();
    m_host.reset();
    m_processor.reset();
    m_model.reset();
    m_project.reset();
    CEditorHooks::setMessageBoxHook({});
}

// Runs the event loop until the cache controller is idle, then 50 ms more for events still queued
// behind it, such as the push of a finished import. Tests that expect nothing to happen call it
// too, so that a late command is still noticed. A timeout is recorded as a failure but returns
// from this helper alone.
void TestObjectImport::waitForIdle()
{
    if (m_host)
        QTRY_VERIFY_WITH_TIMEOUT(m_host->cache.currentOperation() == CCacheController::Idle, 20000);
    QTest::qWait(50);
}

QString TestObjectImport::writePackage(const QString &name,
                                       const std::function<QStringList(CMagazine *, const QString &)> &build)
{
    const QString folder = m_root.filePath(QStringLiteral("package%1/").arg(++m_packages));
    QDir().mkpath(folder);
    CProject source(nullptr, false);
    // Runs before the document is generated below, as it fills the project that gets written and
    // puts the data files into the folder.
    const QStringList files = build(source.magazine(), folder);
    const QString document = folder + CVariables::magazineFilename();
    if (!writeFile(document, source.generateFileContent()))
        return QString();
    // Parent of the package items: they are deleted when it leaves scope, which is after
    // exportItems() has used them.
    QObject owner;
    QList<CCachePackageItem *> items{new CCachePackageItem(document, CCachePackageItem::DocumentItem, &owner)};
    for (const QString &file : files)
        items.append(new CCachePackageItem(folder + file, CCachePackageItem::DataItem, &owner));
    const QString path = m_root.filePath(name);
    CCachePackage package;
    package.exportItems(path, items);
    // Success is judged by the file being there; an empty string tells the caller that no package
    // was made.
    return QFile::exists(path) ? path : QString();
}

// The smallest package that shows whether a rule follows its block: the page it names stays behind
// when the block is imported.
QString TestObjectImport::componentWithRule(const QString &name)
{
    return writePackage(name, [](CMagazine *magazine, const QString &) {
        CPage *page = magazine->createPage();
        addPageRule(addBlock(page, QStringLiteral("B")), page);
        return QStringList();
    });
}

void TestObjectImport::component()
{
    const QString file = componentWithRule(QStringLiteral("one.okc"));
    QVERIFY(!file.isEmpty());
    const int before = m_current->childCount();
    // A component needs no further call: its block goes to the current page by itself. The copy
    // finishes later, so the test waits for the command on the stack instead of looking at the
    // page at once.
    m_module->importFromFile(file);
    QTRY_COMPARE(m_host->stack.count(), 1);
    QCOMPARE(m_current->childCount(), before + 1);
    const CBase *copy = m_current->childAt(m_current->childCount() - 1);
    QCOMPARE(copy->title(), QStringLiteral("B"));
    // Paths give the row at each level: "0 0" is the first block of the first page, here in the
    // package's own project.
    const CBase *original = m_module->importer()->project()->baseByPath(QStringLiteral("0 0"));
    QVERIFY(copy->id() != original->id());
    // In the package the rule named the package's page; after the import it has to name the
    // current page.
    QCOMPARE(ruleSourceId(copy), m_current->id());
    m_host->stack.undo();
    QCOMPARE(m_current->childCount(), before);
    // The block is looked up again by row after the redo instead of through "copy", as that object
    // need not be the one now in the tree. Its rule must still name the current page.
    m_host->stack.redo();
    QCOMPARE(m_current->childAt(before)->title(), QStringLiteral("B"));
    QCOMPARE(ruleSourceId(m_current->childAt(before)), m_current->id());
}

namespace {
// Pages "P1" (blocks A and B with rules naming P1) and "P2" (block C).
QStringList twoPages(CMagazine *magazine, const QString &)
{
    // The titles and their order are part of the tests: paths "0 0" and "0 1" are A and B, and "1
    // 0" is C.
    CPage *first = magazine->createPage();
    first->setTitle(QStringLiteral("P1"));
    addPageRule(addBlock(first, QStringLiteral("A")), first);
    addPageRule(addBlock(first, QStringLiteral("B")), first);
    CPage *second = magazine->createPage();
    second->setTitle(QStringLiteral("P2"));
    addBlock(second, QStringLiteral("C"));
    return {};
}
}

void TestObjectImport::importWindow()
{
    const QString file = writePackage(QStringLiteral("pages.oka"), twoPages);
    // Unlike a component, this package opens the import window, and nothing is copied until items
    // are chosen.
    m_module->importFromFile(file);
    CObjectImportForm *form = m_module->form();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("Import project"));
    auto *tree = form->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(tree);
    QCOMPARE(tree->model(), m_module->importer()->model());
    QCOMPARE(tree->model()->rowCount(), 2);
    const QModelIndex page = tree->model()->index(0, 0);
    QCOMPARE(page.data().toString(), QStringLiteral("P1"));
    // The Select flag adds to the selection, so after the second call both A and B are selected.
    tree->selectionModel()->select(tree->model()->index(0, 0, page), QItemSelectionModel::Select);
    tree->selectionModel()->select(tree->model()->index(1, 0, page), QItemSelectionModel::Select);
    QCOMPARE(form->addButton()->text(), QStringLiteral("Add item"));
    const int before = m_current->childCount();
    form->addButton()->click();
    QTRY_COMPARE(m_host->stack.count(), 1);
    // mid(before) leaves out the blocks the page had already; the rest must be the two copies in
    // their original order.
    QCOMPARE(childTitles(m_current).mid(before), (QStringList{"A", "B"}));
    for (int row = before; row < before + 2; ++row)
        QCOMPARE(ruleSourceId(m_current->childAt(row)), m_current->id());
}

void TestObjectImport::importWindowRefusesTwoPages()
{
    const QString file = writePackage(QStringLiteral("refused.oka"), twoPages);
    m_module->importFromFile(file);
    // Taken after the package is loaded, so the comparison at the end covers the refused import
    // and nothing else.
    const QByteArray before = m_project->generateXmlContent();
    // The two paths name A on page P1 and C on page P2. Blocks from different pages are refused as
    // a whole, so not even the first may arrive.
    QVERIFY(!m_module->importBases(file, {QStringLiteral("0 0"), QStringLiteral("1 0")}));
    waitForIdle();
    QCOMPARE(m_host->stack.count(), 0);
    QCOMPARE(m_project->generateXmlContent(), before);
}

void TestObjectImport::importIntoGroup()
{
    auto *group = qobject_cast<CBlockGroup *>(m_current->createChild(CEnums::BlockGroup, QString()));
    addBlock(group, QStringLiteral("G0"));
    addBlock(group, QStringLiteral("G1"));
    // The group and its blocks were added behind the model's back; it must know them before
    // group->path() is used as a target.
    m_model->reset();
    const QString file = writePackage(QStringLiteral("group.oka"), twoPages);
    m_module->importFromFile(file);
    // Row 1 is the place in the group where the first block goes: G0 stays at 0, A and B take 1
    // and 2, and G1 moves from 1 to 3.
    QVERIFY(m_module->importBasesTo(file, {QStringLiteral("0 0"), QStringLiteral("0 1")}, group->path(), 1));
    QTRY_COMPARE(m_host->stack.count(), 1);
    QCOMPARE(childTitles(group), (QStringList{"G0", "A", "B", "G1"}));
    // The rules must name the page that holds the group, not the group that the blocks were put
    // into.
    QCOMPARE(ruleSourceId(group->childAt(1)), m_current->id());
    QCOMPARE(ruleSourceId(group->childAt(2)), m_current->id());
}

void TestObjectImport::dataSources()
{
    // Two of the blocks sit in a group and one directly on the page, so the import has to look for
    // databases below the page's first level too.
    const QString file = writePackage(QStringLiteral("data.oka"), [](CMagazine *magazine, const QString &folder) {
        CPage *page = magazine->createPage();
        page->setTitle(QStringLiteral("Data"));
        auto *group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
        giveDatabase(addBlock(group, QStringLiteral("D0")), QStringLiteral("d0.sqlite"), folder);
        giveDatabase(addBlock(group, QStringLiteral("D1")), QStringLiteral("d1.sqlite"), folder);
        CBlock *third = addBlock(page, QStringLiteral("D2"));
        giveDatabase(third, QStringLiteral("d2.sqlite"), folder);
        const CParseQuery query = itemsQuery(QStringLiteral("Items"));
        // The block refers to the query by its hash, so the query must be registered in the
        // magazine for the import to have something to bring along.
        magazine->parseClient()->queriesModel()->addItem(query);
        third->setParseQueryId(QString::fromLatin1(query.getHash()));
        return QStringList{"d0.sqlite", "d1.sqlite", "d2.sqlite"};
    });
    CDatabasesModel *databases = m_project->magazine()->databasesModel();
    CParseQueriesModel *queries = m_project->magazine()->parseClient()->queriesModel();
    // Starts at -1, which a count cannot be, so a hook that was not called is told apart from one
    // that found nothing.
    int databasesBeforePush = -1;
    int createChildren = -1;
    int queryChildren = -1;
    m_host->beforePush = [&](CUndoCommand *command) {
        databasesBeforePush = databases->rowCount();
        createChildren = childrenOfType<CDatabaseModelCommand>(command);
        queryChildren = childrenOfType<CParseQueriesModelCommand>(command);
    };
    m_module->importFromFile(file);
    const int pages = m_project->magazine()->pageCount();
    // Path "0" is the whole page. With no target path and row -1 it becomes a new page of the
    // magazine, not a child of the current one.
    QVERIFY(m_module->importBasesTo(file, {QStringLiteral("0")}, QString(), -1));
    QTRY_COMPARE(m_host->stack.count(), 1);
    // One child command for each of the three databases and one for the query, all inside the
    // single command that is pushed, so one undo takes everything back.
    QCOMPARE(createChildren, 3);
    QCOMPARE(queryChildren, 1);
    // The three databases are in the model already when the command reaches the host, before its
    // redo has run.
    QCOMPARE(databasesBeforePush, 3);
    QCOMPARE(m_project->magazine()->pageCount(), pages + 1);
    QCOMPARE(queries->rowCount(), 1);
    QCOMPARE(queries->queryAt(0).className, QStringLiteral("Items"));
    for (const QString &name : {QStringLiteral("d0.sqlite"), QStringLiteral("d1.sqlite"), QStringLiteral("d2.sqlite")})
        QVERIFY2(databases->databaseInfoIndex(name) >= 0, qPrintable(name));
    // Undo has to remove the databases as well, although they were in the model before the push.
    m_host->stack.undo();
    QCOMPARE(m_project->magazine()->pageCount(), pages);
    QCOMPARE(databases->rowCount(), 0);
    QCOMPARE(queries->rowCount(), 0);
}

void TestObjectImport::databaseAlreadyThere()
{
    const QString file = writePackage(QStringLiteral("known.okc"), [](CMagazine *magazine, const QString &folder) {
        giveDatabase(addBlock(magazine->createPage(), QStringLiteral("K")), QStringLiteral("known.sqlite"), folder);
        return QStringList{"known.sqlite"};
    });
    // Same file name as the packaged database but another display name: the package brings
    // "known", the project has "Mine", so the name shows which entry survived.
    CSqlActionsProcessor::DatabaseInfo known;
    known.fileName = QStringLiteral("known.sqlite");
    known.name = QStringLiteral("Mine");
    m_project->magazine()->databasesModel()->addItem(known);
    int createChildren = -1;
    m_host->beforePush = [&](CUndoCommand *command) {
        createChildren = childrenOfType<CDatabaseModelCommand>(command);
    };
    m_module->importFromFile(file);
    QTRY_COMPARE(m_host->stack.count(), 1);
    // No database command is expected, since the project already has a database of that file name;
    // the block itself is still imported.
    QCOMPARE(createChildren, 0);
    QCOMPARE(childTitles(m_current).last(), QStringLiteral("K"));
    QCOMPARE(m_project->magazine()->databasesModel()->rowCount(), 1);
    QCOMPARE(m_project->magazine()->databasesModel()->databases().at(0).name, QStringLiteral("Mine"));
}

void TestObjectImport::unsafeItemName()
{
    // The block names "../x" as its user code; the package carries an item of that name.
    CProject source(nullptr, false);
    // The block has to refer to the item; this makes the import want it from the package.
    addBlock(source.magazine()->createPage(), QStringLiteral("U"))->setUserQml(QStringLiteral("../x"));
    // Built from explicit names, as the item's name leads out of the folder and is not that of a
    // file written by writePackage().
    const QByteArray package = CTestPackage::indexed(
        {{qint8(CCachePackageItem::DocumentItem), CVariables::magazineFilename(), source.generateFileContent()},
         {qint8(CCachePackageItem::DataItem), QStringLiteral("../x"), "outside"}});
    const QString file = m_root.filePath(QStringLiteral("unsafe.okc"));
    QVERIFY(writeFile(file, package));
    // Set up before the import starts, so that the message is there to be found when the wait
    // below looks for it.
    CMessageLog log;
    m_module->importFromFile(file);
    QTRY_VERIFY_WITH_TIMEOUT(CMessageLog::contains(QStringLiteral("CEditor: Unabled to cache files:")), 20000);
    waitForIdle();
    // The failed caching must stop the whole import: the block is not pushed without the item it
    // names.
    QCOMPARE(m_host->stack.count(), 0);
    // The path resolves to "x" beside the cache folder; nothing may have been written there.
    QVERIFY(!QFile::exists(QDir::cleanPath(CAppPaths::cachePath() + QStringLiteral("../x"))));
}

void TestObjectImport::brokenFile()
{
    QStringList texts;
    CEditorHooks::setMessageBoxHook([&texts](QMessageBox &box) {
        texts.append(box.text());
        return int(QMessageBox::Ok);
    });
    const QString file = m_root.filePath(QStringLiteral("broken.okc"));
    QVERIFY(writeFile(file, "not a package at all"));
    const QByteArray before = m_project->generateXmlContent();
    m_module->importFromFile(file);
    // Comparing the whole list also checks that exactly one box appeared.
    QCOMPARE(texts, QStringList{"broken.okc cannot be imported.\nIt is no project package or component."});
    // The load has failed, so there is no project to take "0 0" from and the call must say so at
    // once.
    QVERIFY(!m_module->importBases(file, {QStringLiteral("0 0")}));
    waitForIdle();
    QCOMPARE(m_host->stack.count(), 0);
    QCOMPARE(m_project->generateXmlContent(), before);
}

void TestObjectImport::overlappingImports()
{
    // Returns a builder for writePackage(). The inner lambda copies the suffix, because the outer
    // one's parameter is a reference that may be gone when the builder runs.
    const auto withData = [](const QString &suffix) {
        return [suffix](CMagazine *magazine, const QString &folder) {
            CBlock *block = addBlock(magazine->createPage(), QStringLiteral("O") + suffix);
            giveDatabase(block, QStringLiteral("o%1.sqlite").arg(suffix), folder);
            const CParseQuery query = itemsQuery(QStringLiteral("Class") + suffix);
            magazine->parseClient()->queriesModel()->addItem(query);
            block->setParseQueryId(QString::fromLatin1(query.getHash()));
            return QStringList{QStringLiteral("o%1.sqlite").arg(suffix)};
        };
    };
    const QString first = writePackage(QStringLiteral("first.okc"), withData(QStringLiteral("1")));
    const QString second = writePackage(QStringLiteral("second.okc"), withData(QStringLiteral("2")));
    // Worked out before either import starts, so it is not affected by a copy that has already
    // landed.
    const QStringList landed = childTitles(m_current) + QStringList{QStringLiteral("O1"), QStringLiteral("O2")};
    // The second import loads its file (freeing the first one's project) before the first copy ends.
    m_module->importFromFile(first);
    // Started without letting events run in between, which makes the two imports overlap.
    m_module->importFromFile(second);
    // Each import arrives as a command of its own, so two are expected.
    QTRY_COMPARE(m_host->stack.count(), 2);
    // Both land at the end in the order they were started, as they would one after the other.
    QCOMPARE(childTitles(m_current), landed);
    CDatabasesModel *databases = m_project->magazine()->databasesModel();
    QVERIFY(databases->databaseInfoIndex(QStringLiteral("o1.sqlite")) >= 0);
    QVERIFY(databases->databaseInfoIndex(QStringLiteral("o2.sqlite")) >= 0);
    CParseQueriesModel *queries = m_project->magazine()->parseClient()->queriesModel();
    QCOMPARE(queries->rowCount(), 2);
    // The queries too must come in the order the imports were started, each belonging to its own
    // package.
    QCOMPARE(queries->queryAt(0).className, QStringLiteral("Class1"));
    QCOMPARE(queries->queryAt(1).className, QStringLiteral("Class2"));
}

namespace {
// A document of the format with the bars given and a first page "Old master" holding block "Old" (before
// format 17 the reader puts an empty master page "Navigation" before it).
QString writeOldDocument(const QString &path, int format, bool top, bool bottom)
{
    COldDocument document(format);
    const QStringList bars{QStringLiteral("barStyle")};
    // The bars are switched on in general and then hidden one by one, so the two flags are the
    // opposite of the arguments: top = true writes hideTopBar "false".
    document.setProperty(document.root(), bars, QStringLiteral("showBars"), QStringLiteral("true"));
    document.setProperty(document.root(), bars, QStringLiteral("hideTopBar"), top ? "false" : "true");
    document.setProperty(document.root(), bars, QStringLiteral("hideBottomBar"), bottom ? "false" : "true");
    const QDomElement master = document.addPage(document.root(), QStringLiteral("Old master"));
    document.addBlock(master, QStringLiteral("Article"), QStringLiteral("Old"));
    document.addPage(document.root(), QStringLiteral("Content"));
    // An empty path reports a failed write, and the load that follows then fails in the test.
    return document.write(path) ? path : QString();
}
}

void TestObjectImport::compatibility_data()
{
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("bottom");
    // Titles the master page must hold in the end, in this order; an empty list means that it
    // stays empty.
    QTest::addColumn<QStringList>("bars");
    QTest::newRow("both bars") << true << true << QStringList{"Top bar", "Bottom bar"};
    QTest::newRow("top bar only") << true << false << QStringList{"Top bar"};
    QTest::newRow("bottom bar only") << false << true << QStringList{"Bottom bar"};
    QTest::newRow("no bars") << false << false << QStringList();
}

void TestObjectImport::compatibility()
{
    QFETCH(bool, top);
    QFETCH(bool, bottom);
    QFETCH(QStringList, bars);
    const QString file = writeOldDocument(m_root.filePath(QStringLiteral("old16.mgp")), 16, top, bottom);
    // Loading returns before the bars are there: the new master page is still empty just below,
    // and the bars arrive once events run.
    QVERIFY(m_module->loadProject(file));
    CPage *master = m_project->magazine()->pageAt(0);
    const uint id = master->id();
    QCOMPARE(master->childCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(childTitles(m_project->magazine()->pageAt(0)), bars, 20000);
    waitForIdle();
    // Fetched again because filling the page may have replaced the object; the id must not change,
    // as rules elsewhere refer to the page by it.
    master = m_project->magazine()->pageAt(0);
    QCOMPARE(master->id(), id);
    // The bars come from another document, so their rules have to be turned to this project's
    // master page.
    for (int row = 0; row < master->childCount(); ++row)
        QCOMPARE(ruleSourceId(master->childAt(row)), id);
    // The document's own first page has moved to index 1 with its block untouched.
    QCOMPARE(m_project->magazine()->pageAt(1)->title(), QStringLiteral("Old master"));
    QCOMPARE(childTitles(m_project->magazine()->pageAt(1)), QStringList{"Old"});
    // The bars belong to opening the document and must not be something the user can undo.
    QCOMPARE(m_host->stack.count(), 0);
}

void TestObjectImport::compatibilityNotForNewFormats()
{
    const QString file = writeOldDocument(m_root.filePath(QStringLiteral("old17.mgp")), 17, true, true);
    QVERIFY(m_module->loadProject(file));
    // Gives a mistaken import of the bars the time to show up before the page is checked.
    waitForIdle();
    QCOMPARE(m_project->magazine()->pageAt(0)->title(), QStringLiteral("Old master"));
    QCOMPARE(childTitles(m_project->magazine()->pageAt(0)), QStringList{"Old"});
    // No project in the importer means that the compatibility component was not even loaded.
    QVERIFY(!m_module->importer()->project());
}

void TestObjectImport::compatibilityMissing()
{
    const QString resources = CAppPaths::resourcesPath();
    // A folder that is not created, so the component cannot be found there.
    CAppPaths::setResourcesPath(m_root.filePath(QStringLiteral("empty-resources/")));
    CMessageLog log;
    const QString file = writeOldDocument(m_root.filePath(QStringLiteral("missing.mgp")), 16, true, true);
    QVERIFY(m_module->loadProject(file));
    // Put back before the remaining checks: a failing one returns from the test at once and would
    // leave the wrong path to the tests after it.
    CAppPaths::setResourcesPath(resources);
    // Checked without waiting, as the message has to come while the document loads. The load still
    // succeeds, with the empty master page.
    QVERIFY(CMessageLog::contains(QStringLiteral("CEditor: Invalid master page component")));
    waitForIdle();
    QCOMPARE(m_project->magazine()->pageAt(0)->title(), QStringLiteral("Navigation"));
    QCOMPARE(m_project->magazine()->pageAt(0)->childCount(), 0);
}

void TestObjectImport::documentThatDoesNotLoad_data()
{
    // The file's bytes, the box's text and the reason its informative text gives after the file's name
    // (none for a newer format, whose text says it all).
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString newer = QStringLiteral("<h3>This file was created by a newer version of Kestrova</h3>");
    const QString failed = QStringLiteral("<h3>The project could not be opened</h3>");
    // Well-formed but too deep: each repetition opens two elements, so with the outer pair there
    // are 2 * maxNestingDepth + 2 levels.
    const QByteArray deep = QByteArray("<magazine><children>")
        + QByteArray("<page><children>").repeated(CXmlData::maxNestingDepth)
        + QByteArray("</children></page>").repeated(CXmlData::maxNestingDepth) + "</children></magazine>";
    // One above the latest format known, the smallest number that counts as newer.
    QTest::newRow("a newer format") << CXmlData::generateFileContentFromXmlContent("<magazine/>",
                                                                                  CXmlData::latestFormat + 1)
                                    << newer << QString();
    QTest::newRow("not a document") << QByteArray("no document") << failed
                                    << "File is not an application project file.";
    QTest::newRow("nested too deep") << CXmlData::generateFileContentFromXmlContent(deep) << failed
                                     << QStringLiteral("Elements nested deeper than %1 levels")
                                            .arg(CXmlData::maxNestingDepth);
    // The header is valid and the elements are left open, so the failure comes from the XML body
    // and not from the file's form.
    QTest::newRow("a broken body") << CXmlData::generateFileContentFromXmlContent("<magazine><children>")
                                   << failed << "Could not parse XML content";
}

void TestObjectImport::documentThatDoesNotLoad()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QStringList texts;
    QStringList details;
    CEditorHooks::setMessageBoxHook([&](QMessageBox &box) {
        texts.append(box.text());
        details.append(box.informativeText());
        return int(QMessageBox::Ok);
    });
    const QString file = m_root.filePath(QStringLiteral("refused.mgp"));
    QVERIFY(writeFile(file, content));
    // A refused document must leave the open project exactly as it was, which the last line
    // compares as XML.
    const QByteArray before = m_project->generateXmlContent();
    QVERIFY(!m_module->loadProject(file));
    QCOMPARE(texts, QStringList{text});
    // value(0) below gives an empty string for a missing entry, so a wrong result fails the check
    // and does not stop the program.
    if (reason.isEmpty())
        QCOMPARE(details, QStringList{QString()});
    else
        QVERIFY2(details.value(0).startsWith(file + QStringLiteral(": ")) && details.value(0).contains(reason),
                 qPrintable(details.value(0)));
    QCOMPARE(m_project->generateXmlContent(), before);
}

void TestObjectImport::plainProject_data()
{
    QTest::addColumn<bool>("withMedia");
    QTest::newRow("with its media folder") << true;
    QTest::newRow("without a media folder") << false;
}

void TestObjectImport::plainProject()
{
    QFETCH(bool, withMedia);
    // A folder for each row, as m_root outlives them: the row without media must not find the
    // media folder written by the other.
    const QString folder = m_root.filePath(withMedia ? QStringLiteral("plain1") : QStringLiteral("plain2"));
    QDir().mkpath(folder);
    // The media folder stands beside the file and has its name without the suffix: "project" for
    // "project.kestrovax".
    const QString file = folder + QStringLiteral("/project.kestrovax");
    CProject source(nullptr, false);
    source.magazine()->createPage()->setTitle(QStringLiteral("Plain"));
    QVERIFY(writeFile(file, source.generateXmlContent()));
    const QString kept = CAppPaths::cachePath() + QStringLiteral("b.png");
    // One of the two media names is in the cache beforehand, with other content than the media
    // folder has.
    QVERIFY(writeFile(kept, "cached before"));
    if (withMedia) {
        QDir().mkpath(folder + QStringLiteral("/project"));
        for (const QString &name : {QStringLiteral("a.png"), QStringLiteral("b.png")})
            QVERIFY(writeFile(folder + QStringLiteral("/project/") + name, "media " + name.toUtf8()));
    }
    QVERIFY(m_module->openPlainProject(file));
    // One page is left, so the opened project has replaced "Master" and "Current" and was not
    // added to them.
    QCOMPARE(m_project->magazine()->pageCount(), 1);
    QCOMPARE(m_project->magazine()->pageAt(0)->title(), QStringLiteral("Plain"));
    // The cache was emptied by init(), so a.png can be there only if it was copied from the media
    // folder.
    QCOMPARE(QFile::exists(CAppPaths::cachePath() + QStringLiteral("a.png")), withMedia);
    QFile after(kept);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // A file already in the cache is kept: even with "media b.png" in the media folder, the
    // earlier bytes remain.
    QCOMPARE(after.readAll(), QByteArray("cached before"));
}

KESTROVA_WIDGETS_TEST_MAIN(TestObjectImport)
#include "tst_object_import.moc"
