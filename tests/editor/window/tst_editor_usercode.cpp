// User code and ready-made rules in the running editor with the sample (gui, under xvfb-run): the "On
// Press" entries of the content tree's menu, the QML code buttons and a saved code file becoming the
// object's user QML, the view markers after a save, and the custom components menu with its imports.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "ccontenttreemenu.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "tree/cproject.h"
#include "cqmleditor.h"
#include "adaptors/cscriptadaptor.h"
#include "cscriptundocommand.h"
#include "styles/cstyle.h"
#include "utilities/cvariables.h"
#include "ctestrules.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

namespace {
// The markers follow the view, and the project's editor size the panes opened for the scripts table;
// documents are compared without them.
QByteArray withoutMarkers(const QByteArray &document)
{
    // A line is dropped whole when it holds one of the four tags, and the remaining lines keep
    // their order. Both sides of a comparison have to pass through here, or the dropped lines show
    // up as differences.
    QByteArrayList kept;
    for (const QByteArray &line : document.split('\n')) {
        if (!line.contains("<isStyled>") && !line.contains("<isHaveScripts>")
            && !line.contains("<editorHeight>") && !line.contains("<editorWidth>"))
            kept.append(line);
    }
    return kept.join('\n');
}

// True only when opening, writing every byte and committing all succeed; the chain stops at the
// first failure. QSaveFile puts the content in place at commit(), so a failed write leaves an
// existing file as it was.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A component file: a page holding one block with the title.
bool writeComponent(const QString &path, const QString &title, const QString &work)
{
    QDir().mkpath(work);
    CProject source(nullptr, false);
    CPage *page = source.magazine()->createPage();
    page->createChild(CEnums::Block, QStringLiteral("Article"))->setTitle(title);
    // The document has the same name on each call, so calls sharing a work folder overwrite it.
    // That does no harm, as each call packs its document before the next one starts.
    const QString document = work + QLatin1Char('/') + CVariables::magazineFilename();
    if (!writeFile(document, source.generateFileContent()))
        return false;
    QObject owner;
    CCachePackage package;
    package.exportItems(path, {new CCachePackageItem(document, CCachePackageItem::DocumentItem, &owner)});
    return QFile::exists(path);
}

}

// Qt Test runs the slots in the order they are declared, all on one editor with one open sample.
// Each test therefore notes the undo stack's index and undoes back to it, so that the next one
// finds the sample's objects and rules unchanged.
class TestEditorUserCode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void onPress();
    void codeButtons_data();
    void codeButtons();
    void savedCode();
    void markers();
    void components();

private:
    CEditor *editor() const { return m_fixture->editor(); }
    QUndoStack *stack() const { return editor()->undoStack(); }
    bool select(const QStringList &titles);
    void triggerOnPress(const QString &name);
    QVector<CScriptEntry> rulesOf(const QString &title) const;
    CQmlEditor *qmlEditor() const { return editor()->findChild<CQmlEditor *>(); }

    std::unique_ptr<CEditorSampleFixture> m_fixture;
    QTemporaryDir m_folder;
};

void TestEditorUserCode::initTestCase()
{
    m_fixture = std::make_unique<CEditorSampleFixture>();
    // A failed start skips the tests only on the offscreen platform. On any other platform the run
    // goes on to the editor check, which fails with the fixture's error text.
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    QVERIFY(m_folder.isValid());
}

void TestEditorUserCode::cleanupTestCase()
{
    // Members are destroyed in reverse order of declaration, so without this reset the temporary
    // folder would be removed while the fixture still lived.
    m_fixture.reset();
}

// The first click has no modifier and starts a new selection; the others hold Ctrl and add to it.
// The comparison keeps the order, so the result is true only when the editor reports the paths in
// click order, which onPress() relies on.
bool TestEditorUserCode::select(const QStringList &titles)
{
    QStringList paths;
    for (int i = 0; i < titles.size(); ++i) {
        if (!m_fixture->click(titles.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier))
            return false;
        paths.append(m_fixture->path(titles.at(i)));
    }
    return editor()->selectedPaths() == paths;
}

// Entries are matched by object name, not by their visible text. A name without an entry does
// nothing, which the callers notice by the number of rules.
void TestEditorUserCode::triggerOnPress(const QString &name)
{
    for (QAction *entry : editor()->contentTreeMenu()->scriptEntries()) {
        if (entry->objectName() == name)
            entry->trigger();
    }
}

// The title has to name an object of the open document, since the result is dereferenced at once.
// The lookup is repeated on each call, so the answer shows the rules as they are now.
QVector<CScriptEntry> TestEditorUserCode::rulesOf(const QString &title) const
{
    return m_fixture->object(title)->scriptAdaptor()->entries();
}

void TestEditorUserCode::onPress()
{
    const QByteArray start = m_fixture->document();
    const int index = stack()->index();
    QVERIFY(select({QStringLiteral("Pictures")}));
    triggerOnPress(QStringLiteral("expand"));
    QVERIFY(editor()->ui()->buttonOpenActions->isChecked());
    const CBase *pictures = m_fixture->object(QStringLiteral("Pictures"));
    // The first rule may arrive through the event loop, so this check waits for it; the later ones
    // in this test expect the change at once.
    QTRY_COMPARE(rulesOf(QStringLiteral("Pictures")).size(), 1);
    const CScriptEntry rule = rulesOf(QStringLiteral("Pictures")).first();
    QCOMPARE(rule.event().name(), QStringLiteral("eventItemPressed"));
    QCOMPARE(rule.action().name(), QStringLiteral("actionExpand"));
    QCOMPARE(rule.source().id(), pictures->id());
    QCOMPARE(rule.target().id(), pictures->id());

    // The same entry again adds no second rule, so the count stays at 1. "fadeout" brings another
    // action and raises it to 2.
    triggerOnPress(QStringLiteral("expand"));
    QCOMPARE(rulesOf(QStringLiteral("Pictures")).size(), 1);
    triggerOnPress(QStringLiteral("fadeout"));
    QCOMPARE(rulesOf(QStringLiteral("Pictures")).size(), 2);
    QCOMPARE(rulesOf(QStringLiteral("Pictures")).last().action().name(), QStringLiteral("actionSetOpacity"));

    // Every block up to the first path that names no block.
    QVERIFY(select({QStringLiteral("Heading"), QStringLiteral("Pictures"), QStringLiteral("Cover")}));
    // Both blocks stand before the page 'Cover' in the selection, so each gets the rule:
    // 'Pictures' goes from 2 to 3 and 'Heading' has one.
    triggerOnPress(QStringLiteral("shrink"));
    QCOMPARE(rulesOf(QStringLiteral("Heading")).size(), 1);
    QCOMPARE(rulesOf(QStringLiteral("Heading")).first().action().name(), QStringLiteral("actionShrink"));
    QCOMPARE(rulesOf(QStringLiteral("Pictures")).size(), 3);
    // With the page first there is no block before it, so 'Heading' keeps its single rule.
    QVERIFY(select({QStringLiteral("Cover"), QStringLiteral("Heading")}));
    triggerOnPress(QStringLiteral("fadeout"));
    QCOMPARE(rulesOf(QStringLiteral("Heading")).size(), 1);

    while (stack()->index() > index)
        m_fixture->undo();
    // Joining the differing lines and comparing with an empty string makes a failure print the
    // lines themselves.
    QCOMPARE(CEditorSampleFixture::lineDiff(withoutMarkers(start), withoutMarkers(m_fixture->document()))
                 .join(QLatin1Char('|')),
             QString());
}

void TestEditorUserCode::codeButtons_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("string variable") << "Name" << false;
    // The empty title tells codeButtons() to insert a request block itself instead of selecting an
    // object of the sample.
    QTest::newRow("http request") << "" << false;
    QTest::newRow("text") << "Heading" << true;
}

void TestEditorUserCode::codeButtons()
{
    QFETCH(QString, title);
    QFETCH(bool, allowed);
    Ui::CEditor *ui = editor()->ui();
    // A click toggles the button, so it is clicked only while unchecked; a pane left open by an
    // earlier row would otherwise be closed.
    if (!ui->buttonOpenQml->isChecked())
        ui->buttonOpenQml->click();
    QVERIFY(qmlEditor());
    const int index = stack()->index();
    if (title.isEmpty()) {
        QVERIFY(select({QStringLiteral("Heading")}));
        ui->actionHttp->trigger();
        // The button checks below concern the current block, so the row waits until the inserted
        // request block has become it.
        QTRY_VERIFY(editor()->currentBlock()
                    && editor()->currentBlock()->delegateType() == CBlock::HttpRequest);
    } else {
        QVERIFY(select({title}));
    }
    QCOMPARE(ui->buttonQmlNew->isEnabled(), allowed);
    QCOMPARE(ui->buttonQmlNew->toolTip(),
             allowed ? QStringLiteral("Add new code") : QStringLiteral("Code is not allowed for this type"));
    if (allowed) {
        // "New" and the other three buttons exclude each other: before the click only "New" is
        // enabled, after it only the others are.
        const QList<QToolButton *> others = {ui->buttonQmlRun, ui->buttonQmlDelete, ui->buttonQmlClearLog};
        for (const QToolButton *button : others)
            QVERIFY(!button->isEnabled());
        ui->buttonQmlNew->click();
        QVERIFY(!ui->buttonQmlNew->isEnabled());
        for (const QToolButton *button : others)
            QVERIFY(button->isEnabled());
        QCOMPARE(qmlEditor()->basePath(), editor()->currentPath());
    }
    while (stack()->index() > index)
        m_fixture->undo();
}

void TestEditorUserCode::savedCode()
{
    Ui::CEditor *ui = editor()->ui();
    QVERIFY(select({QStringLiteral("Heading")}));
    if (!ui->buttonOpenQml->isChecked())
        ui->buttonOpenQml->click();
    ui->buttonQmlNew->click();
    const QString code = m_folder.filePath(QStringLiteral("code.qml"));
    const QByteArray text = "Item { width: 100 }\n";
    QCOMPARE(text.size(), 20);
    QVERIFY(writeFile(code, text));
    // One byte, under the two-byte limit, for the removal further down; the 20 bytes above are
    // well over it.
    const QString tiny = m_folder.filePath(QStringLiteral("tiny.qml"));
    QVERIFY(writeFile(tiny, "x"));
    // This pointer is used across all the undo and redo steps below, so they have to keep the
    // object itself and not build a new one.
    CBase *heading = m_fixture->object(QStringLiteral("Heading"));
    // Taken after the click on "New" and just before the save, so the comparison after the undo
    // covers the one step of the save.
    const QByteArray start = m_fixture->document();
    const int index = stack()->index();

    emit qmlEditor()->saved(code);
    QTRY_COMPARE(stack()->index(), index + 1);
    // QUndoStack counts commands from 0, so the command that moved the index from index to index +
    // 1 is found at index.
    QCOMPARE(stack()->text(index), QStringLiteral("Set user script"));
    QVERIFY(!heading->userQml().isEmpty());
    QFile cached(CAppPaths::cachePath() + heading->userQml());
    QVERIFY2(cached.open(QIODevice::ReadOnly), qPrintable(cached.fileName()));
    QCOMPARE(cached.readAll(), text);
    // Leaving the item and coming back makes the check cover the button text that a new selection
    // shows.
    QVERIFY(select({QStringLiteral("Pictures")}));
    QVERIFY(select({QStringLiteral("Heading")}));
    QCOMPARE(ui->buttonOpenQml->text(), QStringLiteral("1"));
    m_fixture->undo();
    QCOMPARE(m_fixture->document(), start);

    // Removing code takes no undo step: a save under two bytes, the delete button.
    m_fixture->redo();
    QVERIFY(!heading->userQml().isEmpty());
    QVERIFY(select({QStringLiteral("Heading")}));
    emit qmlEditor()->saved(tiny);
    QVERIFY(heading->userQml().isEmpty());
    // The removal left the stack at index + 1 with no step of its own, so undoing and redoing the
    // "Set user script" step brings the code back for the second way of removing it.
    m_fixture->undo();
    m_fixture->redo();
    QVERIFY(!heading->userQml().isEmpty());
    QVERIFY(select({QStringLiteral("Heading")}));
    ui->buttonQmlDelete->click();
    QVERIFY(heading->userQml().isEmpty());
    QCOMPARE(stack()->index(), index + 1);

    // Only the code editor's own saves count.
    editor()->whenQmlEditorSaved(code);
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a late
    // undo step time to show up.
    QTest::qWait(200);
    QCOMPARE(stack()->index(), index + 1);
    QVERIFY(heading->userQml().isEmpty());
    m_fixture->undo();
}

void TestEditorUserCode::markers()
{
    const int index = stack()->index();
    CBase *next = m_fixture->object(QStringLiteral("Next"));
    CBase *clip = m_fixture->object(QStringLiteral("Clip"));
    // The rule is held by 'Next' but targets 'Clip'. The checks after the save expect the mark on
    // the target and not on the holder.
    const CScriptEntry animated = CTestRules::clickRule(next, clip, true);
    editor()->execCommand(CScriptUndoCommand::addEntry(animated, next->path(), nullptr));
    auto *pictures = qobject_cast<CPageItem *>(m_fixture->object(QStringLiteral("Pictures")));
    // This sets the style directly and not through the undo stack, so the loop at the end can't
    // take it back; the value is set to inherited by hand below.
    QVERIFY(pictures->style()->setProperty(13, QStringLiteral("45")));
    editor()->ui()->actionSave->trigger();
    const auto item = [this](const char *title) {
        return qobject_cast<CPageItem *>(m_fixture->object(QLatin1String(title)));
    };
    QVERIFY(item("Clip")->isHaveScripts());
    // The sample's own rule on 'Heading' runs no animation.
    QVERIFY(!item("Heading")->isHaveScripts());
    QVERIFY(!item("Next")->isHaveScripts());
    QVERIFY(item("Pictures")->isStyled());
    QVERIFY(!item("Heading")->isStyled());
    QVERIFY(pictures->style()->setProperty(13, CStyle::inheritedValue));
    // The save's own selection of the master page runs once the event loop does.
    QTest::qWait(100);
    while (stack()->index() > index)
        m_fixture->undo();
}

void TestEditorUserCode::components()
{
    const QString appData = CAppPaths::appDataPath();
    // The trailing slash is needed, because the paths below are made by plain joining of strings.
    const QString resources = m_folder.filePath(QStringLiteral("resources/"));
    QVERIFY(QDir().mkpath(resources + QStringLiteral("custom")));
    const QString work = m_folder.filePath(QStringLiteral("work"));
    // Each component's title equals its file name, so the title of an imported item tells which
    // package it came from. The built-in "b" gets a different title for the same reason.
    for (const char *name : {"a", "b", "v1.2"})
        QVERIFY(writeComponent(appData + QLatin1String(name) + ".okc", QLatin1String(name), work));
    QVERIFY(writeFile(appData + QStringLiteral("x.txt"), "x"));
    QVERIFY(writeComponent(resources + QStringLiteral("custom/b.okc"), QStringLiteral("built-in b"), work));
    QVERIFY(writeComponent(resources + QStringLiteral("custom/c.okc"), QStringLiteral("c"), work));
    const QString shipped = CAppPaths::resourcesPath();
    // The resources path is a process-wide setting, so it is replaced only while the menu is
    // rebuilt. The call by name runs directly within the same thread, so the menu is filled before
    // the path is set back.
    CAppPaths::setResourcesPath(resources);
    QMetaObject::invokeMethod(editor(), "updateCustomMenu");
    CAppPaths::setResourcesPath(shipped);

    QMenu *menu = editor()->ui()->menuCustom;
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Only the last suffix is cut, so "v1.2.okc" shows as "v1.2". The built-in "b" is missing
    // because the user's own "b" hides it, which leaves "c" as the one entry from the resources.
    QCOMPARE(texts, QStringList({"Create new...", "-", "a", "b", "v1.2", "c"}));

    const int index = stack()->index();
    QTRY_VERIFY(select({QStringLiteral("Cover")}));
    auto *cover = qobject_cast<CPage *>(m_fixture->object(QStringLiteral("Cover")));
    const int items = cover->itemsCount();
    const auto trigger = [menu](const QString &text) {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    };
    trigger(QStringLiteral("b"));
    QTRY_COMPARE(cover->itemsCount(), items + 1);
    // An imported item goes last: with n items before, the page then has n + 1 and the new one is
    // at index n. The title "b" and not "built-in b" shows that the user's file was taken.
    QCOMPARE(cover->itemAt(items)->title(), QStringLiteral("b"));
    QVERIFY(select({QStringLiteral("Cover")}));
    trigger(QStringLiteral("v1.2"));
    QTRY_COMPARE(cover->itemsCount(), items + 2);
    QCOMPARE(cover->itemAt(items + 1)->title(), QStringLiteral("v1.2"));
    QVERIFY(select({QStringLiteral("Cover")}));
    trigger(QStringLiteral("Create new..."));
    QTRY_COMPARE(cover->itemsCount(), items + 3);
    // A new widget goes first on its page, above the others.
    const auto *component = qobject_cast<const CBlock *>(cover->itemAt(0));
    QVERIFY(component);
    QCOMPARE(component->delegateType(), CBlock::Component);
    while (stack()->index() > index)
        m_fixture->undo();
    // These files lie in the application data folder, outside the temporary one, so they have to
    // be removed by hand.
    for (const char *name : {"a.okc", "b.okc", "v1.2.okc", "x.txt"})
        QFile::remove(appData + QLatin1String(name));
}

int main(int argc, char *argv[])
{
    // The environment and the context sharing have to be set before the QApplication is built,
    // which is why this test has a main() of its own.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // The code editor is a web view: the web engine runs as root only without its sandbox, and needs
    // shared OpenGL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditorUserCode test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_usercode.moc"
