// Adding and deleting pages, widgets and groups in the running editor with the sample (gui, under
// xvfb-run), through the form's actions, buttons and the Delete key on the content tree: one undo entry
// each, the new object selected and current, Undo giving back the document byte for byte. Also the
// nested-pages warning of the opening and the command sink's suspension of the preview's scripts.
#include "canalytics.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "kinds/controls/ccontrolsdelegate.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "chttptestserver.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "cundocommand.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QSettings>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>

namespace {
// Notes the window's scripting flag each time it is done.
class ScriptingProbe : public CUndoCommand
{
public:
    ScriptingProbe(const CEditor *editor, QList<bool> *seen) : m_editor(editor), m_seen(seen) {}

protected:
    void redoImplementation() override { m_seen->append(m_editor->scriptingDisabled()); }

private:
    const CEditor *m_editor;
    QList<bool> *m_seen;
};

// A group's "childIsSelected" and "childIndex" are written to the document but follow the window's
// selection, which Undo sets anew; documents are compared without them.
bool isSelectionMark(const QString &line)
{
    return line.contains(QLatin1String("<childIsSelected>")) || line.contains(QLatin1String("<childIndex>"));
}

QString rectText(const QRectF &rect)
{
    return QStringLiteral("%1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QStringList itemTitles(const CBase *container)
{
    QStringList titles;
    if (const auto *items = dynamic_cast<const CItemsContainer *>(container)) {
        for (int index = 0; index < items->itemsCount(); ++index)
            titles.append(items->itemAt(index)->title());
    }
    return titles;
}
}

class TestEditorPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void nestedPagesBox();
    void adding_data();
    void adding();
    void addPage();
    void groups();
    void deleting_data();
    void deleting();
    void deletingKeepsTwoPages();
    void commandSink_data();
    void commandSink();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    QUndoStack *stack() const { return editor()->undoStack(); }
    // The title of the object at the window's one selected path; empty unless exactly one is selected.
    QString selectedTitle() const;
    // Clicks the first title, then Ctrl+clicks the others (titles joined by ",").
    bool select(const QString &titles);
    void trigger(const QString &name);
    int widgetHits(const QByteArray &action) const;
    // The lines by which the open document differs from before ("-old", "+new"); empty when equal.
    QString documentChanges(const QByteArray &before) const;

    CEditorSampleFixture m_fixture;
    CHttpTestServer m_analytics;
    QList<bool> m_severalFilesAsked;
};

void TestEditorPages::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    // The settings' names are the editor's once it has started.
    QVERIFY(m_analytics.start());
    QSettings().setValue(QStringLiteral("analyticsHost"), m_analytics.hostAndPort());
}

void TestEditorPages::cleanupTestCase()
{
    QSettings().remove(QStringLiteral("analyticsHost"));
}

void TestEditorPages::cleanup()
{
    CEditorHooks::setOpenFilesHook({});
    m_severalFilesAsked.clear();
}

QString TestEditorPages::selectedTitle() const
{
    const QStringList paths = editor()->selectedPaths();
    const CBase *base = paths.size() == 1 ? editor()->project()->baseByPath(paths.first()) : nullptr;
    return base ? base->title() : QString();
}

bool TestEditorPages::select(const QString &titles)
{
    const QStringList list = titles.split(QLatin1Char(','));
    if (!m_fixture.click(list.first()))
        return false;
    for (int i = 1; i < list.size(); ++i) {
        if (!m_fixture.click(list.at(i), Qt::ControlModifier))
            return false;
    }
    return editor()->selectedPaths().size() == list.size();
}

// An action of the form by name, or a click on a push button ("button:<name>").
void TestEditorPages::trigger(const QString &name)
{
    if (name.startsWith(QLatin1String("button:"))) {
        auto *button = editor()->findChild<QToolButton *>(name.mid(7));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    auto *action = editor()->findChild<QAction *>(name);
    QVERIFY2(action, qPrintable(name));
    action->trigger();
}

int TestEditorPages::widgetHits(const QByteArray &action) const
{
    int hits = 0;
    for (const CHttpTestServer::Request &request : m_analytics.records()) {
        const QList<QByteArray> fields = request.body.split('&');
        if (fields.contains("ec=Widget") && fields.contains("ea=" + action))
            ++hits;
    }
    return hits;
}

QString TestEditorPages::documentChanges(const QByteArray &before) const
{
    QStringList changes = CEditorSampleFixture::lineDiff(before, m_fixture.document());
    changes.erase(std::remove_if(changes.begin(), changes.end(), isSelectionMark), changes.end());
    return changes.join(QLatin1Char('\n'));
}

// A project with a page inside a page ('Notes' inside 'Details'): its opening warns once; the sample and a
// blank project do not.
void TestEditorPages::nestedPagesBox()
{
    m_fixture.clearBoxes();
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    QCOMPARE(m_fixture.boxTexts(), QStringList());
    QVERIFY2(m_fixture.openNestedSample(), qPrintable(m_fixture.error()));
    const QList<CEditorSampleFixture::Box> boxes = m_fixture.boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, QStringLiteral("Nested pages are not supported"));
    QCOMPARE(boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.first().picture, QImage(QStringLiteral(":/resources/designer/warning_nested.png"))
                                        .convertToFormat(boxes.first().picture.format()));
    m_fixture.clearBoxes();
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    QCOMPARE(m_fixture.boxTexts(), QStringList());
}

void TestEditorPages::adding_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("shape"); // -1 the sample's, 0 landscape, 1 portrait
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QString>("rect");
    QTest::addColumn<int>("controlType"); // -1: not a control
    QTest::addColumn<QList<bool>>("dialogs");
    const QString half = rectText(QRectF(0.25, 0.25, 0.5, 0.5));
    QTest::newRow("text by action, 'Next' current")
        << "Next" << "actionArticle" << -1 << int(CBlock::Article) << "Text " << "Details" << half
        << -1 << QList<bool>{};
    QTest::newRow("text by button, 'Next' current")
        << "Next" << "button:pushButtonBlockText" << -1 << int(CBlock::Article) << "Text " << "Details"
        << half << -1 << QList<bool>{};
    QTest::newRow("gallery in 'Media' asks for several files")
        << "Media" << "actionGallery" << -1 << int(CBlock::Gallery) << "" << "Media" << half << -1
        << QList<bool>{true};
    QTest::newRow("PDF makes a gallery and asks for one file")
        << "Next" << "actionConvert_to_images" << -1 << int(CBlock::Gallery) << "" << "Details" << half
        << -1 << QList<bool>{false};
    QTest::newRow("slider on a portrait project")
        << "Next" << "actionSlider" << 1 << int(CBlock::Controls) << "Slider " << "Details"
        << rectText(QRectF(0.3, 0.4875, 0.4, 0.025)) << int(CEnums::Slider) << QList<bool>{};
    QTest::newRow("tumbler on a landscape project")
        << "Next" << "actionTumbler" << 0 << int(CBlock::Controls) << "Tumbler " << "Details"
        << rectText(QRectF(0.28, 0.33, 0.44, 0.34)) << int(CEnums::Tumbler) << QList<bool>{};
}

// One entry; the new block selected and current at its place; Undo gives back the document (the start of
// the stack selects the master page), Redo selects the block again.
void TestEditorPages::adding()
{
    QFETCH(QString, current);
    QFETCH(QString, trigger);
    QFETCH(int, shape);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, container);
    QFETCH(QString, rect);
    QFETCH(int, controlType);
    QFETCH(QList<bool>, dialogs);
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    CMagazine *magazine = editor()->magazine();
    if (shape >= 0) {
        const int side = qMin(magazine->width(), magazine->height());
        magazine->setWidth(shape == 1 ? side : side * 2);
        magazine->setHeight(shape == 1 ? side * 2 : side);
        // The view fits the new shape (the scale is part of the document) before the edit starts.
        QVERIFY(m_fixture.settle());
    }
    CEditorHooks::setOpenFilesHook([this](const QStringList &, bool several) {
        m_severalFilesAsked.append(several);
        return QStringList();
    });
    QSettings().setValue(QStringLiteral("pdf_convert"), false);
    QVERIFY(select(current));
    const QByteArray before = m_fixture.document();
    const int hitsBefore = widgetHits(QByteArray::number(kind));

    this->trigger(trigger);
    QCOMPARE(stack()->count(), 1);
    const QStringList selected = editor()->selectedPaths();
    QCOMPARE(selected.size(), 1);
    CBlock *block = editor()->project()->blockByPath(selected.first());
    QVERIFY(block);
    QCOMPARE(editor()->currentBlock(), block);
    QCOMPARE(int(block->delegateType()), kind);
    QVERIFY2(block->title().startsWith(title), qPrintable(block->title()));
    QCOMPARE(block->parentItem(), m_fixture.object(container));
    // First in its container, so drawn above the items already there.
    QCOMPARE(itemTitles(block->parentItem()).indexOf(block->title()), 0);
    auto *siblings = dynamic_cast<CItemsContainer *>(block->parentItem());
    for (int index = 1; index < siblings->itemsCount(); ++index)
        QVERIFY(siblings->itemAt(index)->zOrder() < block->zOrder());
    QCOMPARE(rectText(block->geometry().rect()), rect);
    if (controlType >= 0) {
        QCOMPARE(int(qobject_cast<CControlsDelegate *>(block->delegate())->controlType()), controlType);
        QTRY_COMPARE(widgetHits(QByteArray::number(kind)), hitsBefore + 1);
    }
    QCOMPARE(m_severalFilesAsked, dialogs);
    if (trigger.contains(QLatin1String("Text")))
        QCOMPARE(stack()->text(0), QStringLiteral("Add text"));
    if (trigger == QLatin1String("actionConvert_to_images"))
        QVERIFY(QSettings().value(QStringLiteral("pdf_convert")).toBool());

    m_fixture.undo();
    QVERIFY2(documentChanges(before).isEmpty(), qPrintable(documentChanges(before)));
    QCOMPARE(editor()->selectedPaths(), QStringList{QStringLiteral("0")});
    m_fixture.redo();
    QCOMPARE(editor()->selectedPaths(), selected);
}

// A new page goes last at the top level and the master page is called "Navigation", which Undo keeps.
void TestEditorPages::addPage()
{
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    CMagazine *magazine = editor()->magazine();
    const int pages = magazine->pageCount();
    QVERIFY(magazine->pageAt(0)->title() != QLatin1String("Navigation"));
    const QByteArray before = m_fixture.document();
    trigger(QStringLiteral("actionAdd_page"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(magazine->pageCount(), pages + 1);
    QVERIFY(magazine->pageAt(pages)->title().startsWith(QLatin1String("Page ")));
    QCOMPARE(magazine->pageAt(0)->title(), QStringLiteral("Navigation"));
    QCOMPARE(selectedTitle(), magazine->pageAt(pages)->title());
    m_fixture.undo();
    QCOMPARE(magazine->pageCount(), pages);
    QCOMPARE(magazine->pageAt(0)->title(), QStringLiteral("Navigation"));
    const QStringList diff = CEditorSampleFixture::lineDiff(before, m_fixture.document());
    QCOMPARE(diff.size(), 2);
    QVERIFY2(diff.last().startsWith(QLatin1Char('+')) && diff.last().contains(QLatin1String("Navigation")),
             qPrintable(diff.join(QLatin1Char('\n'))));
}

// A group of the selection takes its items with their boxes made relative to it; a selection across
// containers makes none; an empty group goes last into the current block's container.
void TestEditorPages::groups()
{
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    const QByteArray before = m_fixture.document();
    QVERIFY(select(QStringLiteral("Next,Name")));
    trigger(QStringLiteral("actionCreateGroupFromSelection"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Create group"));
    auto *group = qobject_cast<CBlockGroup *>(m_fixture.object(QStringLiteral("Next"))->parentItem());
    QVERIFY(group);
    QVERIFY(group->title().startsWith(QLatin1String("Group ")));
    QCOMPARE(group->parentItem(), m_fixture.object(QStringLiteral("Details")));
    QCOMPARE(itemTitles(group), (QStringList{QStringLiteral("Next"), QStringLiteral("Name")}));
    QCOMPARE(rectText(group->geometry().rect()), rectText(QRectF(0, 0, 0.9, 0.9)));
    auto *next = qobject_cast<CPageItem *>(m_fixture.object(QStringLiteral("Next")));
    QCOMPARE(rectText(next->geometry().rect()), rectText(QRectF(0.7 / 0.9, 0.8 / 0.9, 0.2 / 0.9, 0.1 / 0.9)));
    m_fixture.undo();
    QVERIFY2(documentChanges(before).isEmpty(), qPrintable(documentChanges(before)));

    QVERIFY(select(QStringLiteral("Next,Clip")));
    const QByteArray across = m_fixture.document();
    trigger(QStringLiteral("actionCreateGroupFromSelection"));
    QCOMPARE(stack()->index(), 0);
    QCOMPARE(m_fixture.document(), across);

    QVERIFY(select(QStringLiteral("Clip")));
    trigger(QStringLiteral("actionAddGroup"));
    QCOMPARE(stack()->index(), 1);
    const QStringList inMedia = itemTitles(m_fixture.object(QStringLiteral("Media")));
    QVERIFY2(inMedia.last().startsWith(QLatin1String("Group ")), qPrintable(inMedia.join(QLatin1Char(','))));
    QCOMPARE(selectedTitle(), inMedia.last());
}

void TestEditorPages::deleting_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("undoText"); // empty: nothing is deleted
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("the master page") << "Master" << "" << "";
    // The next sibling that stays is selected: 'Row' follows 'Media' in 'Details'.
    QTest::newRow("a group with a block inside") << "Media,Clip" << "Delete page" << "Row";
    QTest::newRow("two blocks of a group") << "Clip,List" << "Delete items" << "Media";
}

// Delete on the tree: one entry (a group with its own block deleted once), the next object selected; Undo
// gives back the document.
void TestEditorPages::deleting()
{
    QFETCH(QString, selection);
    QFETCH(QString, undoText);
    QFETCH(QString, selectedAfter);
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    QVERIFY(select(selection));
    const QByteArray before = m_fixture.document();
    m_fixture.key(Qt::Key_Delete);
    if (undoText.isEmpty()) {
        QCOMPARE(stack()->count(), 0);
        QVERIFY2(documentChanges(before).isEmpty(), qPrintable(documentChanges(before)));
        return;
    }
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), undoText);
    for (const QString &title : selection.split(QLatin1Char(',')))
        QVERIFY2(!m_fixture.object(title, QStringLiteral("Details")), qPrintable(title));
    QCOMPARE(selectedTitle(), selectedAfter);
    m_fixture.undo();
    QVERIFY2(documentChanges(before).isEmpty(), qPrintable(documentChanges(before)));
}

// The master page and one more page always stay, also when several top-level pages are selected.
void TestEditorPages::deletingKeepsTwoPages()
{
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    CMagazine *magazine = editor()->magazine();
    QCOMPARE(magazine->pageCount(), 2);
    QVERIFY(select(QStringLiteral("Page 1")));
    m_fixture.key(Qt::Key_Delete);
    QCOMPARE(stack()->count(), 0);

    trigger(QStringLiteral("actionAdd_page"));
    QCOMPARE(magazine->pageCount(), 3);
    const QString added = magazine->pageAt(2)->title();
    QVERIFY(select(QStringLiteral("Page 1,") + added));
    m_fixture.key(Qt::Key_Delete);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(magazine->pageCount(), 3);

    QVERIFY(select(added));
    const QByteArray before = m_fixture.document();
    m_fixture.key(Qt::Key_Delete);
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(magazine->pageCount(), 2);
    m_fixture.undo();
    QVERIFY2(documentChanges(before).isEmpty(), qPrintable(documentChanges(before)));
}

void TestEditorPages::commandSink_data()
{
    QTest::addColumn<bool>("geometryEditor");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("pausedDuringBusySpell");
    QTest::addColumn<bool>("inRedo");
    QTest::addColumn<bool>("after");
    QTest::newRow("the tree's command runs with scripts suspended") << false << false << false << false << true
                                                                    << false;
    QTest::newRow("the geometry editor's does not") << true << false << false << false << false << false;
    QTest::newRow("busy: unchanged") << false << true << false << false << true << true;
    QTest::newRow("paused stays paused") << false << false << true << false << true << true;
    QTest::newRow("after a busy spell begun paused") << false << false << false << true << true << false;
}

// A probe command notes the scripting flag in its redo; the pause button shows the flag afterwards.
void TestEditorPages::commandSink()
{
    QFETCH(bool, geometryEditor);
    QFETCH(bool, busy);
    QFETCH(bool, paused);
    QFETCH(bool, pausedDuringBusySpell);
    QFETCH(bool, inRedo);
    QFETCH(bool, after);
    QToolButton *pause = editor()->ui()->buttonPauseActions;
    QVERIFY(!editor()->scriptingDisabled());
    if (pausedDuringBusySpell) {
        pause->click();
        editor()->setEditorDisabled(true);
        editor()->setEditorDisabled(false);
        pause->click();
        QVERIFY(!pause->isChecked());
    }
    if (paused)
        pause->click();
    if (busy)
        editor()->setEditorDisabled(true);
    QList<bool> seen;
    auto *probe = new ScriptingProbe(editor(), &seen);
    if (geometryEditor)
        emit editor()->pageItemEditor()->execCommand(probe);
    else
        emit editor()->model()->execCommand(probe);
    QCOMPARE(seen, QList<bool>{inRedo});
    QCOMPARE(editor()->scriptingDisabled(), after);
    QCOMPARE(pause->isChecked(), after);
    if (busy)
        editor()->setEditorDisabled(false);
    if (paused)
        pause->click();
    QVERIFY(!editor()->scriptingDisabled());
    stack()->clear();
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestEditorPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_pages.moc"
