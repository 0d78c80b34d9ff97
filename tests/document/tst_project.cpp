// The project: lookups, loading and saving with its signal order, dependency survey, run-time
// services of the root, and the page list model.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "cfulldisk.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "adaptors/cpagescriptadaptor.h"
#include "tree/cpagemodel.h"
#include "tree/cproject.h"
#include "csignalrecorder.h"
#include "cxmldata.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {
// P0, P1 (with P1a), P2, each with one block.
void buildPages(CMagazine *magazine)
{
    CPage *p0 = magazine->createPage();
    p0->setTitle(QStringLiteral("P0"));
    CPage *p1 = magazine->createPage();
    p1->setTitle(QStringLiteral("P1"));
    p1->createPage()->setTitle(QStringLiteral("P1a"));
    magazine->createPage()->setTitle(QStringLiteral("P2"));
    p0->createChild(CEnums::Block, QStringLiteral("Article"));
    p1->createChild(CEnums::Block, QStringLiteral("Article"));
}

QStringList rowTitles(const CPageModel &model, const CProject &project)
{
    QStringList titles;
    for (int row = 0; row < model.rowCount(); ++row)
        titles << project.baseById(model.data(row, CPageModel::IdRole).toUInt())->title();
    return titles;
}

QStringList freshRowTitles(CProject &project)
{
    CPageModel fresh;
    fresh.setProject(&project);
    return rowTitles(fresh, project);
}
}

class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue); }

    void lookups();
    void lookupByIdFollowsTheTree();
    void lookupAfterIndexedInsertion();
    void loadSignalOrder();
    void corruptFileLeavesTree();
    void saveToFile();
    void secondLoadRefusedWhileLoading();
    void registeredInstance();
    void dependencyInfo();
    void pointerInPlayer();
    void onlineCheck();
    void password();
    void pageModel();
    void pageModelFollowsStructure();
};

void TestProject::lookups()
{
    CProject project;
    CMagazine *root = project.magazine();
    buildPages(root);
    QCOMPARE(project.baseByPath(QString()), root);
    QCOMPARE(project.baseByPath(QStringLiteral("   ")), root);
    QCOMPARE(project.baseByPath(QStringLiteral("0")), root->pageAt(0));
    QCOMPARE(project.baseByPath(QStringLiteral("0 99")), nullptr);
    // Spaces around and between the parts count for nothing; a part that is no number reads as 0, one
    // with a sign or leading zeros as its number.
    QCOMPARE(project.baseByPath(QStringLiteral(" 1  0 ")), root->pageAt(1)->pageAt(0));
    QCOMPARE(project.baseByPath(QStringLiteral("1 x")), root->pageAt(1)->childAt(0));
    QCOMPARE(project.baseByPath(QStringLiteral("+1 00")), root->pageAt(1)->childAt(0));
    QCOMPARE(project.baseByPath(QStringLiteral("-1")), nullptr);
    QCOMPARE(project.baseByPath(QStringLiteral("99999999999")), root->pageAt(0));
    QCOMPARE(project.blockByPath(QStringLiteral("0 0")), root->pageAt(0)->childAt(0));
    QCOMPARE(project.blockByPath(QStringLiteral("12")), nullptr);
    QCOMPARE(project.containerByPath(QString()), root);
    QCOMPARE(project.pageByPath(QString()), nullptr);
    QCOMPARE(project.pageByPath(QStringLiteral("1 0")), root->pageAt(1)->pageAt(0));
    QCOMPARE(project.itemsContainerByPath(QStringLiteral("1"))->base(), root->pageAt(1));
    QCOMPARE(project.baseById(root->id()), root);
    QCOMPARE(project.baseById(root->pageAt(1)->pageAt(0)->id()), root->pageAt(1)->pageAt(0));
    QCOMPARE(project.baseById(999999), nullptr);
}

void TestProject::lookupByIdFollowsTheTree()
{
    CProject project;
    CMagazine *root = project.magazine();
    buildPages(root);
    CPage *page = root->pageAt(0);
    CBase *block = page->childAt(0);
    QCOMPARE(project.baseById(block->id()), block);
    CBase *added = page->createChild(CEnums::Block, QStringLiteral("Article"));
    QCOMPARE(project.baseById(added->id()), added);
    const uint id = added->id() + 1000;
    added->setId(id);
    QCOMPARE(project.baseById(id - 1000), nullptr);
    QCOMPARE(project.baseById(id), added);
    // Out of the tree it is not found (it keeps its parent pointer, but the parent no longer holds it).
    std::unique_ptr<CBase> taken(page->takeChildAt(added->indexInParent()));
    QCOMPARE(project.baseById(id), nullptr);
    QVERIFY(page->insertChild(taken.release(), 0));
    QCOMPARE(project.baseById(id), added);
    const uint blockId = block->id();
    delete page->takeChildAt(block->indexInParent());
    QCOMPARE(project.baseById(blockId), nullptr);
    // A reload replaces every object.
    QVERIFY(project.loadFromData(project.generateFileContent(), false));
    QVERIFY(project.baseById(id) && project.baseById(id) != added);
    for (CBase *object : root->allItemsVar(CBase::WithPages))
        QCOMPARE(project.baseById(object->id()), object);
}

// Objects indexed as they are inserted are found, and so is every object the insertion shifted; an id
// held twice answers with the first holder in walk order, as a walk does.
void TestProject::lookupAfterIndexedInsertion()
{
    CProject project;
    CMagazine *root = project.magazine();
    buildPages(root);
    CPage *first = root->pageAt(0);
    QCOMPARE(project.baseById(first->childAt(0)->id()), first->childAt(0));
    QMap<uint, uint> map;
    CBase *copy = static_cast<const CBase *>(root->pageAt(1))->copy(&map);
    QVERIFY(root->insertChild(copy, 0));
    project.indexInsertedSubtree(copy);
    for (CBase *object : root->allItemsVar(CBase::WithPages))
        QCOMPARE(project.baseById(object->id()), object);
    QVERIFY(map.size() > 1);

    // A twin of a page after it and before it, and of a block inside the sub-page that comes first.
    CPage *second = root->pageAt(2);
    const struct
    {
        CBase *original;
        CBase *container;
        int row;
        bool twinAnswers;
    } twins[] = {{first, root, root->pageCount(), false},
                 {first, root, 0, true},
                 {second->childAt(1), second->pageAt(0), 0, true}};
    for (const auto &t : twins) {
        CBase *twin = t.original->clone();
        QVERIFY(t.container->insertChild(twin, t.row));
        project.indexInsertedSubtree(twin);
        QCOMPARE(project.baseById(t.original->id()), t.twinAnswers ? twin : t.original);
        delete t.container->takeChildAt(twin->indexInParent());
        QCOMPARE(project.baseById(t.original->id()), t.original);
    }
}

void TestProject::loadSignalOrder()
{
    CProject source;
    buildPages(source.magazine());
    const QByteArray document = source.generateFileContent();

    CProject project;
    CSignalRecorder rec;
    rec.watch(&project, {"resetInProgressChanged", "structureChanged", "projectDataLoaded"});
    QVERIFY(project.loadFromData(document, false));
    QCOMPARE(rec.records(), QStringList({"resetInProgressChanged(true)", "resetInProgressChanged(false)",
                                         "structureChanged()", "projectDataLoaded(true)"}));
    QCOMPARE(project.magazine()->pageCountAbs(), 4);
    QCOMPARE(project.loadedFormat(), 25u);
    // Ids continue above the highest id read.
    uint highest = 0;
    for (const CBase *object : project.magazine()->allItems(CBase::WithPages))
        highest = qMax(highest, object->id());
    CPage fresh(nullptr);
    QVERIFY(fresh.id() > highest);
}

void TestProject::corruptFileLeavesTree()
{
    CProject project;
    buildPages(project.magazine());
    CPage *first = project.magazine()->pageAt(0);
    CSignalRecorder rec;
    rec.watch(&project, {"resetInProgressChanged", "projectDataLoaded"});
    QByteArray corrupt = CXmlData::generateFileContentFromXmlContent("<magazine>");
    QVERIFY(!project.loadFromData(corrupt, false));
    QVERIFY(!project.loadFromData(QByteArray("garbage"), false));
    QCOMPARE(rec.records(), QStringList({"projectDataLoaded(false)", "projectDataLoaded(false)"}));
    QCOMPARE(project.magazine()->pageAt(0), first);
    QVERIFY(!project.errorText().isEmpty());
}

void TestProject::saveToFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mgp"));
    CProject project;
    buildPages(project.magazine());
    QVERIFY(project.saveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    QVERIFY(saved.startsWith(CXmlData::magic));

    // An unwritable target answers false and leaves nothing half-written.
    QVERIFY(!project.saveToFile(path + QStringLiteral("/below.mgp")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    file.close();

    CProject other;
    QVERIFY(other.loadFromFile(path));
    QVERIFY(other.testModelFile(path));
    QVERIFY(!other.testModelFile(dir.filePath(QStringLiteral("missing.mgp"))));

    // A full disk: false with the file and the reason, and the old file as it was.
    CFullDisk disk;
    const QString full = disk.filePath(QStringLiteral("p.mgp"));
    QVERIFY(QFile::copy(path, full));
    disk.fill();
    QVERIFY(!project.saveToFile(full));
    QCOMPARE(project.errorText(), QStringLiteral("Unable to write %1: No space left on device").arg(full));
    disk.release();
    QFile kept(full);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), saved);
}

void TestProject::secondLoadRefusedWhileLoading()
{
    CProject source;
    buildPages(source.magazine());
    const QByteArray document = source.generateFileContent();
    CProject project;
    bool nestedResult = true;
    int nestedPages = -1;
    // A listener that tries to load again in the middle of a load (as a local event loop could).
    connect(&project, &CProject::resetInProgressChanged, &project, [&](bool inProgress) {
        if (!inProgress)
            return;
        nestedResult = project.loadFromData(document, false);
        project.reset();
        nestedPages = project.magazine()->pageCount();
    });
    QVERIFY(project.loadFromData(document, false));
    QVERIFY(!nestedResult);
    QCOMPARE(project.magazine()->pageCountAbs(), 4);
    Q_UNUSED(nestedPages)
}

void TestProject::registeredInstance()
{
    QCOMPARE(CProject::instance(), nullptr);
    {
        CProject registered(nullptr, true);
        CProject other;
        QCOMPARE(CProject::instance(), &registered);
    }
    QCOMPARE(CProject::instance(), nullptr);
}

void TestProject::dependencyInfo()
{
    CProject empty;
    QCOMPARE(empty.getDependencyInfo(), QString());
    CProject project;
    CPage *page = project.magazine()->createPage();
    QVERIFY(page->createChild(CEnums::Block, QStringLiteral("Camera")));
    QVERIFY(page->createChild(CEnums::Block, QStringLiteral("Purchase")));
    QCOMPARE(project.getDependencyInfo(), QStringLiteral("camera;purchasing;"));
    project.magazine()->setGpsSensorEnabled(true);
    QCOMPARE(project.getDependencyInfo(), QStringLiteral("camera;gps;purchasing;sensors;"));
}

void TestProject::pointerInPlayer()
{
    CContentController::setAppMode(CContentController::Viewer);
    CProject project;
    CMagazine *root = project.magazine();
    QCOMPARE(root->width(), 1920);
    // The pointers model reaches the root through this slot.
    QMetaObject::invokeMethod(root, "onPointersCountChanged", Q_ARG(int, 1), Q_ARG(double, 960), Q_ARG(double, 540));
    QCOMPARE(root->mouseX(), 0.5);
    QCOMPARE(root->mouseY(), 0.5);
    QMetaObject::invokeMethod(root, "onPointersCountChanged", Q_ARG(int, 0), Q_ARG(double, 10), Q_ARG(double, 10));
    QCOMPARE(root->mouseX(), 0.5);
}

void TestProject::onlineCheck()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    QSettings().setValue(CMagazine::onlineCheckUrlKey, server.url());
    {
        CProject project;
        QTRY_VERIFY_WITH_TIMEOUT(project.magazine()->isOnline(), 10000);
    }
    // A port nobody listens on.
    const QString closed = server.url();
    server.close();
    QSettings().setValue(CMagazine::onlineCheckUrlKey, closed);
    {
        CProject project;
        project.magazine()->setIsOnline(true);
        QTRY_VERIFY_WITH_TIMEOUT(!project.magazine()->isOnline(), 10000);
    }
    QSettings().remove(CMagazine::onlineCheckUrlKey);
}

void TestProject::password()
{
    CProject project;
    CMagazine *root = project.magazine();
    root->setApplicationPassword(QString());
    QVERIFY(!root->hasPassword());
    QVERIFY(!root->checkPassword(QString()));
    root->setApplicationPassword(QStringLiteral("secret"));
    QVERIFY(root->hasPassword());
    QVERIFY(root->checkPassword(QStringLiteral("secret")));
    QVERIFY(!root->checkPassword(QStringLiteral("SECRET")));
    QVERIFY(!root->checkPassword(QString()));
    // The stored form is a digest, never the password (written in hex digits, which "secret" is not).
    QVERIFY(!root->applicationPasswordHash().contains(QLatin1String("secret")));
}

void TestProject::pageModel()
{
    CProject project;
    buildPages(project.magazine());
    CPageModel model;
    QCOMPARE(model.rowCount(), 0); // no registered project
    model.setProject(&project);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(rowTitles(model, project), QStringList({"P1", "P1a", "P2"}));
    QCOMPARE(model.data(model.index(1, 0), 258).toString(), QStringLiteral("1 0"));
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("1 0"));
    QCOMPARE(model.columnCount(model.index(0, 0)), 2);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.roleNames().value(257), QByteArray("mId"));
    // The page role gives the page object of the row.
    QCOMPARE(model.roleNames().value(259), QByteArray("mPage"));
    const uint id = model.data(1, CPageModel::IdRole).toUInt();
    QCOMPARE(model.data(model.index(1, 0), 259).value<QObject *>(),
             static_cast<QObject *>(project.baseById(id)));
}

void TestProject::pageModelFollowsStructure()
{
    CProject project;
    buildPages(project.magazine());
    CPageModel model;
    model.setProject(&project);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The first page goes: P1 becomes the first page and leaves the list.
    delete project.magazine()->pageAt(0);
    emit project.structureChanged(QString());
    QCOMPARE(rowTitles(model, project), freshRowTitles(project));
    QCOMPARE(rowTitles(model, project), QStringList({"P1a", "P2"}));

    // A page moved to the front replaces the first page.
    CPage *p2 = project.magazine()->pageAt(1);
    QVERIFY(static_cast<CBase *>(project.magazine())->takeChildAt(1) == p2);
    project.magazine()->insertChild(p2, 0);
    emit project.structureChanged(QString());
    QCOMPARE(rowTitles(model, project), freshRowTitles(project));
    QCOMPARE(rowTitles(model, project), QStringList({"P1", "P1a"}));

    // New pages appear in walking order.
    project.magazine()->pageAt(1)->createPage()->setTitle(QStringLiteral("P1b"));
    project.magazine()->createPage()->setTitle(QStringLiteral("P3"));
    emit project.structureChanged(QString());
    QCOMPARE(rowTitles(model, project), freshRowTitles(project));

    // A page's unload request names its row as it stands now, once, also after the model was reloaded.
    QSignalSpy unload(&model, &CPageModel::unloadRequested);
    model.setProject(nullptr);
    model.setProject(&project);
    const int p3Row = rowTitles(model, project).indexOf(QStringLiteral("P3"));
    QVERIFY(p3Row > 0);
    CPage *p3 = project.magazine()->pageAt(project.magazine()->pageCount() - 1);
    emit p3->pageScriptAdaptor()->actionUnloadPage();
    QCOMPARE(unload.count(), 1);
    QCOMPARE(unload.first().first().toInt(), p3Row);
    emit p2->pageScriptAdaptor()->actionUnloadPage(); // the first page is no row
    QCOMPARE(unload.count(), 1);

    project.reset();
    QCOMPARE(model.rowCount(), 0);
}

KESTROVA_TEST_MAIN(TestProject)
#include "tst_project.moc"
