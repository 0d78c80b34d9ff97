// The window's user code on the window's form without a main window: the view's markers for animated rules
// and styles of an item's own, and the custom components menu of the application data folder and the
// resources.
#include "stubeditorhost.h"
#include "ceditorusercode.h"
#include "cobjectimportermodule.h"
#include "ctestrules.h"
#include "adaptors/cscriptadaptor.h"
#include "styles/cstyle.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "utilities/cappaths.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {
struct Host : StubEditorHost
{
    CProject doc{nullptr, true};
    CProject *project() const override { return const_cast<CProject *>(&doc); }
    CMagazine *magazine() const override { return const_cast<CProject &>(doc).magazine(); }
};

struct UserCode
{
    Host host;
    QMainWindow window;
    Ui::CEditor form;
    CObjectImporterModule importer{&host, nullptr};
    std::unique_ptr<CEditorUserCode> code;
    UserCode()
    {
        form.setupUi(&window);
        code = std::make_unique<CEditorUserCode>(&host, &form, &importer);
    }
};

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}
}

class TestEditorUserCode : public QObject
{
    Q_OBJECT

private slots:
    void markers();
    void componentsMenu();
};

// An item is marked styled by a row of its own that differs from the project's style, and marked as having
// scripts when an animated rule targets it (whoever holds the rule); marks set before are taken back.
void TestEditorUserCode::markers()
{
    UserCode c;
    CMagazine *magazine = c.host.magazine();
    CPage *page = magazine->createPage();
    const auto add = [page](const QString &title) {
        auto *item = qobject_cast<CPageItem *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
        item->setTitle(title);
        return item;
    };
    CPageItem *source = add(QStringLiteral("source"));
    CPageItem *animated = add(QStringLiteral("animated"));
    CPageItem *plain = add(QStringLiteral("plain"));
    CPageItem *styled = add(QStringLiteral("styled"));
    CPageItem *asProject = add(QStringLiteral("as the project"));
    source->scriptAdaptor()->addEntry(CTestRules::clickRule(source, animated, true));
    source->scriptAdaptor()->addEntry(CTestRules::clickRule(source, plain, false));
    QVERIFY(styled->style()->setProperty(13, QStringLiteral("45")));
    QVERIFY(asProject->style()->setProperty(13, magazine->style()->getProperty(13)));
    QVERIFY(asProject->style()->getProperty(13) != CStyle::inheritedValue);
    plain->setIsStyled(true);
    plain->setIsHaveScripts(true);
    c.code->updateMarkers();
    const QList<std::tuple<CPageItem *, bool, bool>> expected = {
        {source, false, false}, {animated, true, false}, {plain, false, false},
        {styled, false, true},  {asProject, false, false}};
    for (const auto &[item, scripts, isStyled] : expected) {
        QVERIFY2(item->isHaveScripts() == scripts, qPrintable(item->title()));
        QVERIFY2(item->isStyled() == isStyled, qPrintable(item->title()));
    }
}

// The user's components come first, in name order; a built-in one of the same name is hidden by it; files
// of other kinds are left out; "Create new..." asks the window for a new component.
void TestEditorUserCode::componentsMenu()
{
    QTemporaryDir resources;
    const QString appData = CAppPaths::appDataPath();
    for (const char *name : {"b.okc", "a.okc", "v1.2.okc", "notes.txt"})
        QVERIFY(touch(appData + QLatin1String(name)));
    for (const char *name : {"custom/b.okc", "custom/c.okc", "custom/d.okc.bak"})
        QVERIFY(touch(resources.filePath(QLatin1String(name))));
    const QString shipped = CAppPaths::resourcesPath();
    CAppPaths::setResourcesPath(resources.path() + QLatin1Char('/'));
    UserCode c;
    c.form.menuCustom->addAction(QStringLiteral("left over"));
    c.code->updateComponentsMenu();
    CAppPaths::setResourcesPath(shipped);
    QStringList texts;
    for (const QAction *action : c.form.menuCustom->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, QStringList({"Create new...", "-", "a", "b", "v1.2", "c"}));
    QSignalSpy wanted(c.code.get(), &CEditorUserCode::newComponentWanted);
    c.form.menuCustom->actions().constFirst()->trigger();
    QCOMPARE(wanted.count(), 1);
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorUserCode)
#include "tst_editor_usercode_offscreen.moc"
