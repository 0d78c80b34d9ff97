// The web page and map kinds: their own rows and exceptions to the property pattern (the single-valued
// local site of the web page), the web page's script actions, and the road of a local site from a web
// block into the package export. Rows in general are walked by tst_generated_tables.
#include "cappaths.h"
#include "cblock.h"
#include "ccachecontroller.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "ccontentcontroller.h"
#include "cmagazine.h"
#include "cpage.h"
#include "cvariables.h"
#include "cwebdelegate.h"
#include "cwebdelegatescriptadaptor.h"
#include "cxmldata.h"
#include "pendingoperation.h"
#include "testmain.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

// Checks the web delegate at three depths: alone, inside a block, and inside a magazine that is
// written as a document or saved as a package. The cases set an address or a local site on the
// delegate and follow it to the signals, the block's getters, the XML text or the package's list
// of items. They share the process-wide value selector, the cache path and the registered
// magazine. The cache path is set once before the first case, and the other two are put back after
// use.
class TestWebMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void webRows();
    void webArchiveIsSingle();
    void webFiles();
    void webDocument();
    void webSetUrl();
    void webArchiveExport();

private:
    static void setMode(CObjectPropertySelector::PropertyValueType type)
    {
        CObjectPropertySelector::instance()->setType(type);
    }

    // Holds the cache folder and the exported package; the folder is deleted together with the
    // test object.
    QTemporaryDir m_root;
};

namespace {
template<typename D>
D *delegateOf(CBlock &block)
{
    return qobject_cast<D *>(block.delegate());
}

template<typename A>
A *adaptorOf(CBlock &block)
{
    return qobject_cast<A *>(block.delegate()->scriptAdaptor());
}
}

void TestWebMap::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The path is set before init(), so the cases write below the temporary folder and not into
    // the user's own cache.
    CAppPaths::setCachePath(m_root.filePath(QStringLiteral("cache")));
    CAppPaths::init();
}

void TestWebMap::webRows()
{
    CWebDelegate web;
    QCOMPARE(web.propertiesCount(), 10);
    QStringList texts;
    for (int i = 0; i < web.propertiesCount(); ++i)
        texts << web.getProperty(i);
    // The defaults in row order; a row added, removed or moved shows up here first.
    QCOMPARE(texts, QStringList({"", "1", "", "", "", "", "", "0", "", ""}));
    QCOMPARE(web.propertyType(1), 2);
    QCOMPARE(web.propertyType(7), 2);
    QCOMPARE(web.propertyType(9), 10);
    // Row numbers run from 0 to 9, and a number outside them gives -1.
    QCOMPARE(web.propertyType(10), -1);
    QCOMPARE(web.propertyType(-1), -1);
    // Rows 1 and 7 share type number 2, so the type alone does not tell that row 1 is an
    // enumeration; that has to be asked separately.
    QCOMPARE(web.propertyEnumType(1), CAbstractGeneratedClass::EnumType);
    QCOMPARE(web.propertyEnumType(0), CAbstractGeneratedClass::NoEnumType);
    // No range check: any integer is kept.
    QVERIFY(web.setProperty(1, QStringLiteral("7")));
    QCOMPARE(web.getProperty(1), QStringLiteral("7"));
    for (int i = 0; i < 10; ++i)
        QVERIFY(!web.xmlFilterProperty(i));
}

// Scripts change the address and the local site; the return to design values restores the address with
// one signal and leaves the local site as the script set it, silently.
void TestWebMap::webArchiveIsSingle()
{
    CBlock block(CBlock::Web, nullptr);
    auto *web = delegateOf<CWebDelegate>(block);
    QVERIFY(web);
    web->setWebUrl(QStringLiteral("https://design.example/"));
    setMode(CObjectPropertySelector::ScriptValue);
    web->setWebUrl(QStringLiteral("https://script.example/"));
    web->setWebArchive(QStringLiteral("site"));
    QCOMPARE(web->webUrl(), QStringLiteral("https://script.example/"));
    // The spies are created after the script writes, so they count only what the return to design
    // values emits.
    QSignalSpy urlChanged(web, &CWebDelegate::webUrlChanged);
    QSignalSpy archiveChanged(web, &CWebDelegate::webArchiveChanged);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(web->webUrl(), QStringLiteral("https://design.example/"));
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(urlChanged.at(0).at(0).toString(), QStringLiteral("https://design.example/"));
    // The local site has one value for both modes. The script's write replaced it, and there is no
    // design value to go back to.
    QCOMPARE(web->webArchive(), QStringLiteral("site"));
    QCOMPARE(archiveChanged.count(), 0);
    QCOMPARE(block.getWebArchive(), QStringLiteral("site"));
}

void TestWebMap::webFiles()
{
    CWebDelegate web;
    QCOMPARE(web.files(), QStringList());
    web.setSnapshot(QStringLiteral("snap.png"));
    web.setWebArchive(QStringLiteral("site"));
    // Only the snapshot counts as a file of the delegate. The local site is a folder and is
    // collected separately, by the magazine's webArchives().
    QCOMPARE(web.files(), QStringList({"snap.png"}));
}

// The pop-up behaviour is written by its key.
void TestWebMap::webDocument()
{
    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Web")));
    QVERIFY(block);
    QCOMPARE(block->delegateType(), CBlock::Web);
    delegateOf<CWebDelegate>(*block)->setWebUrl(QStringLiteral("https://a.example/?q=1&r=2"));
    const QByteArray document = CXmlData::generateXmlContent(&magazine);
    // An enumeration is stored as its scoped key and not as a number, so renaming the key changes
    // the document format.
    QVERIFY(document.contains("<popupBehavior>CEnums::OpenInTheSameWindow</popupBehavior>"));
    // XML does not allow a bare ampersand in text, so the address must come out escaped.
    QVERIFY(document.contains("https://a.example/?q=1&amp;r=2"));
}

// Set-URL switches to script values and sets the address; the same address changes nothing.
void TestWebMap::webSetUrl()
{
    CBlock block(CBlock::Web, nullptr);
    auto *web = delegateOf<CWebDelegate>(block);
    auto *adaptor = adaptorOf<CWebDelegateScriptAdaptor>(block);
    QVERIFY(adaptor);
    // This is a design value. The first action below passes the same text, so it must switch the
    // mode without any change signal.
    web->setWebUrl(QStringLiteral("https://one.example/"));
    QSignalSpy urlChanged(web, &CWebDelegate::webUrlChanged);
    QSignalSpy blockChanged(block.scriptAdaptor(), SIGNAL(eventChanged()));
    emit adaptor->actionSetUrl(QStringLiteral("https://one.example/"));
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    QCOMPARE(urlChanged.count(), 0);
    QCOMPARE(blockChanged.count(), 0);
    emit adaptor->actionSetUrl(QStringLiteral("https://two.example/"));
    QCOMPARE(urlChanged.count(), 1);
    QCOMPARE(web->webUrl(), QStringLiteral("https://two.example/"));
    // The other actions only switch the mode; the view performs them.
    emit adaptor->actionReload();
    emit adaptor->actionRunJavaScript(QStringLiteral("1"));
    QCOMPARE(urlChanged.count(), 1);
}

// A web block's local site, a folder of the cache folder, travels in the package as "<name>.zip".
void TestWebMap::webArchiveExport()
{
    const QString name = QStringLiteral("a1b2c3d4e5f6a1b2c3d4e5f6a1b2c3d4");
    // The name is appended directly to cachePath(), which therefore has to end with a separator.
    const QString site = CAppPaths::cachePath() + name;
    QVERIFY(QDir().mkpath(site));
    QFile index(site + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("<html><body>local</body></html>");
    // Closing flushes the page to disk before the export reads the folder.
    index.close();

    CMagazine magazine;
    magazine.resetMagazine();
    magazine.createPage();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("Web")));
    QVERIFY(block);
    delegateOf<CWebDelegate>(*block)->setWebArchive(name);
    // The magazine finds the name by way of its blocks; setting it on the delegate is enough to
    // register it.
    QCOMPARE(magazine.webArchives(), QStringList({name}));
    QFile document(CAppPaths::cachePath() + CVariables::magazineFilename());
    QVERIFY(document.open(QIODevice::WriteOnly));
    // The document is written into the cache folder and closed before the save starts, so the
    // export finds it complete.
    document.write(CXmlData::generateFileContent(&magazine));
    document.close();

    CContentController::setMagazine(&magazine);
    // The guard also runs when a failed check returns early. It is declared after the magazine and
    // so runs before the magazine is destroyed, which leaves no dangling pointer registered.
    const auto unregister = qScopeGuard([] { CContentController::setMagazine(nullptr); });
    const QString output = m_root.filePath(QStringLiteral("web.oka"));
    CCacheController controller;
    bool finished = false;
    QString error;
    PendingOperation *save = controller.saveCacheFile(output);
    // The operation may be done before the connection below exists. Its signal would then be
    // missed and the wait would run into its time limit.
    if (save->isFinished()) {
        finished = true;
        error = save->error();
    }
    connect(save, &PendingOperation::finished, this, [&](PendingOperation *op) {
        finished = true;
        error = op->error();
    });
    // This keeps the event loop running while it waits, so a save that finishes later can deliver
    // its signal; it gives up after 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 30000);
    QCOMPARE(error, QString());
    QString listError;
    // The package is read back from disk, so the check covers what was really written and not what
    // the magazine meant to write.
    const CCachePackage::ItemList items = CCachePackage::getItemsList(output, &listError);
    QVERIFY2(listError.isEmpty(), qPrintable(listError));
    QStringList names;
    for (const auto &item : items)
        names << item->fileName();
    QVERIFY2(names.contains(name + QStringLiteral(".zip")), qPrintable(names.join(QLatin1Char(' '))));
}

KESTROVA_TEST_MAIN(TestWebMap)
#include "tst_web_map.moc"
