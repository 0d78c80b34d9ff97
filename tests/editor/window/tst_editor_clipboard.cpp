// Copy, paste and duplicate in the running editor with the sample (gui, under xvfb-run), by the keys on the
// content tree: one undo entry per paste, copies with new ids whose rules follow their own set, pages
// pasted only where pages go, a duplicated page whose rules and table selection name its own objects, and
// Undo and Redo giving back the documents byte for byte (the markers the insertion changes aside).
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "adaptors/cscriptadaptor.h"
#include "kinds/table/ctabledelegate.h"
#include "ctestrules.h"
#include "testmain.h"

#include <QApplication>
#include <QSet>
#include <QUndoStack>

namespace {
// Lines the window's selection and the insertion's flags write, which Undo sets anew.
const QStringList markers = {QStringLiteral("isStyled"), QStringLiteral("isHaveScripts"),
                             QStringLiteral("childIsSelected"), QStringLiteral("childIndex"),
                             QStringLiteral("zOrder")};

QStringList childTitles(const CBase *base)
{
    QStringList titles;
    for (int index = 0; index < base->childCount(); ++index)
        titles.append(base->childAt(index)->title());
    return titles;
}

// The object the first rule of base acts on; 0 without rules.
uint ruleTarget(const CBase *base)
{
    const QVector<CScriptEntry> rules = base->scriptAdaptor()->entries();
    return rules.isEmpty() ? 0 : rules.first().target().id();
}

CTableDelegate *table(CBase *base)
{
    auto *block = qobject_cast<CBlock *>(base);
    return block ? qobject_cast<CTableDelegate *>(block->delegate()) : nullptr;
}
}

class TestEditorClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pasteIntoGroupTwice();
    void pasteAfterItem_data();
    void pasteAfterItem();
    void pagesGoWherePagesGo();
    void duplicatePage();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    QUndoStack *stack() const { return editor()->undoStack(); }
    void copy(const QStringList &titles);
    void pasteAt(const QString &title);

    CEditorSampleFixture m_fixture;
};

void TestEditorClipboard::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
}

void TestEditorClipboard::init()
{
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    // The sample's "Next" turns the page: here it acts on "Heading" instead, so that its copies have an
    // object of their own set to follow.
    CBase *next = m_fixture.object(QStringLiteral("Next"));
    CBase *heading = m_fixture.object(QStringLiteral("Heading"));
    QVERIFY(next && heading);
    next->scriptAdaptor()->setEntries({CTestRules::clickRule(next, heading)});
}

void TestEditorClipboard::copy(const QStringList &titles)
{
    QVERIFY(m_fixture.select(titles));
    m_fixture.key(Qt::Key_C, Qt::ControlModifier);
}

void TestEditorClipboard::pasteAt(const QString &title)
{
    QVERIFY(m_fixture.click(title));
    m_fixture.key(Qt::Key_V, Qt::ControlModifier);
}

// Each paste is its own set: new distinct ids, and the copied 'Next''s rule on the 'Heading' of its set.
void TestEditorClipboard::pasteIntoGroupTwice()
{
    const QByteArray before = m_fixture.document();
    const uint heading = m_fixture.object(QStringLiteral("Heading"))->id();
    const CBase *original = m_fixture.object(QStringLiteral("Next"));
    const uint next = original->id();
    copy({QStringLiteral("Heading"), QStringLiteral("Next")});
    pasteAt(QStringLiteral("Media"));
    pasteAt(QStringLiteral("Media"));
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(stack()->text(0), QStringLiteral("Insert 2 items"));
    QCOMPARE(stack()->text(1), QStringLiteral("Insert 2 items"));

    CBase *media = m_fixture.object(QStringLiteral("Media"));
    QCOMPARE(childTitles(media), (QStringList{"Clip", "List", "Heading", "Next", "Heading", "Next"}));
    QSet<uint> ids{heading, next};
    for (int set = 0; set < 2; ++set) {
        const CBase *copiedHeading = media->childAt(2 + 2 * set);
        const CBase *copiedNext = media->childAt(3 + 2 * set);
        ids << copiedHeading->id() << copiedNext->id();
        QCOMPARE(ruleTarget(copiedNext), copiedHeading->id());
    }
    QCOMPARE(ids.size(), 6);
    QCOMPARE(ruleTarget(original), heading);

    m_fixture.undo();
    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

void TestEditorClipboard::pasteAfterItem_data()
{
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pasted"); // the pasted object's title and the titles of its children
    QTest::newRow("'Next' alone keeps its rule on the original 'Heading'")
        << QStringList{"Next"} << "Insert controls block" << QStringList{"Next"};
    QTest::newRow("'Media' with 'Clip' copies the group once")
        << QStringList{"Media", "Clip"} << "Insert page" << QStringList{"Media", "Clip", "List"};
}

// Pasted at 'Name', a block, the copy lands right after it.
void TestEditorClipboard::pasteAfterItem()
{
    QFETCH(QStringList, copied);
    QFETCH(QString, text);
    QFETCH(QStringList, pasted);
    const QByteArray before = m_fixture.document();
    const uint heading = m_fixture.object(QStringLiteral("Heading"))->id();
    copy(copied);
    pasteAt(QStringLiteral("Name"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), text);

    CBase *name = m_fixture.object(QStringLiteral("Name"));
    CBase *copy = name->parentItem()->childAt(name->indexInParent() + 1);
    QVERIFY(copy);
    QCOMPARE(copy->title(), pasted.first());
    QCOMPARE(childTitles(copy), pasted.mid(1));
    QVERIFY(copy->id() != m_fixture.object(pasted.first())->id());
    if (copy->title() == QLatin1String("Next"))
        QCOMPARE(ruleTarget(copy), heading);

    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

// A copied page is not pasted into or after a block, nor after the master page; after a page it lands
// right after it at the top level.
void TestEditorClipboard::pagesGoWherePagesGo()
{
    const QByteArray before = m_fixture.document();
    CBase *details = m_fixture.object(QStringLiteral("Details"));
    const QStringList detailsChildren = childTitles(details);
    QVERIFY(detailsChildren.contains(QStringLiteral("Next")));
    copy({QStringLiteral("Details")});
    pasteAt(QStringLiteral("Heading"));
    QCOMPARE(stack()->count(), 0);
    QVERIFY(m_fixture.clickRow(m_fixture.row(editor()->magazine()->pageAt(0)->title())));
    QCOMPARE(editor()->selectedPaths(), QStringList{QStringLiteral("0")});
    m_fixture.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stack()->count(), 0);

    pasteAt(QStringLiteral("Details"));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Insert page"));
    CBase *copy = editor()->magazine()->pageAt(details->indexInParent() + 1);
    QVERIFY(copy && copy != details);
    QCOMPARE(copy->title(), details->title());
    QCOMPARE(childTitles(copy), detailsChildren);
    QCOMPARE(copy->parentItem(), static_cast<CBase *>(editor()->magazine()));

    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

// The duplicate's table names the duplicate's own group, on the first redo and on every later one; the
// copy buffer stays as it was.
void TestEditorClipboard::duplicatePage()
{
    CBase *details = m_fixture.object(QStringLiteral("Details"));
    CBase *media = m_fixture.object(QStringLiteral("Media"));
    CTableDelegate *list = table(m_fixture.object(QStringLiteral("List")));
    QVERIFY(list);
    list->setTableSelectedGroup(int(media->id()));
    const QByteArray before = m_fixture.document();
    copy({QStringLiteral("Details")});

    QVERIFY(m_fixture.click(QStringLiteral("Details")));
    m_fixture.key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(stack()->count(), 1);
    CPage *duplicate = editor()->magazine()->pageAt(details->indexInParent() + 1);
    QVERIFY(duplicate && duplicate != details);
    CBase *duplicateMedia = duplicate->childByName(QStringLiteral("Media"));
    QVERIFY(duplicateMedia && duplicateMedia != media);
    CTableDelegate *duplicateList = table(duplicateMedia->childAt(1));
    QVERIFY(duplicateList);
    QCOMPARE(duplicateList->tableSelectedGroup(), int(duplicateMedia->id()));
    QCOMPARE(list->tableSelectedGroup(), int(media->id()));
    const QByteArray duplicated = m_fixture.document();

    pasteAt(QStringLiteral("Details"));
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(editor()->magazine()->pageAt(details->indexInParent() + 1)->title(), details->title());

    m_fixture.undo();
    m_fixture.undo();
    QCOMPARE(m_fixture.document(), before);
    m_fixture.redo();
    QCOMPARE(m_fixture.document(), duplicated);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestEditorClipboard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_clipboard.moc"
