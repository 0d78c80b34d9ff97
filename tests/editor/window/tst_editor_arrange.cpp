// Alignment, automatic layouts, moving items and converting blocks in the running editor with the sample
// (gui, under xvfb-run), through the form's actions and the keys on the content tree: a repeat within
// 250 ms (on the test's clock) aligns to the page, the table layouts by count, the refusals, and Undo
// giving back the document byte for byte.
#include "calignrepeat.h"
#include "tree/cblock.h"
#include "ceditor.h"
#include "ceditorproperties.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QUndoStack>

namespace {
const QStringList markers = {QStringLiteral("childIsSelected"), QStringLiteral("childIndex"),
                             QStringLiteral("pageLayout")};

QRectF rectOf(CBase *base)
{
    return static_cast<CPageItem *>(base)->geometry().rect();
}

double x(CBase *base)
{
    return rectOf(base).x();
}
}

class TestEditorArrange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void alignRepeats();
    void resizeToWidth();
    void layoutByCount_data();
    void layoutByCount();
    void layoutKeys_data();
    void layoutKeys();
    void moveInParent();
    void convert();
    void turnWithProject_data();
    void turnWithProject();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    QUndoStack *stack() const { return editor()->undoStack(); }
    // A new page after 'Details' with three text blocks at the default place, the page alone selected.
    CPage *pageWithThreeTexts();

    CEditorSampleFixture m_fixture;
    qint64 m_now = 1000;
};

void TestEditorArrange::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    CAlignRepeat::setClock([this]() { return m_now; });
}

void TestEditorArrange::init()
{
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
}

void TestEditorArrange::cleanupTestCase()
{
    CAlignRepeat::setClock({});
}

CPage *TestEditorArrange::pageWithThreeTexts()
{
    if (!m_fixture.click(QStringLiteral("Details")) || !m_fixture.trigger(QStringLiteral("actionAdd_page")))
        return nullptr;
    auto *page = qobject_cast<CPage *>(editor()->currentBase());
    for (int i = 0; page && i < 3; ++i) {
        editor()->setSelectedPath(page->path());
        m_fixture.trigger(QStringLiteral("actionArticle"));
    }
    if (page)
        editor()->setSelectedPath(page->path());
    return page && page->itemsCount() == 3 ? page : nullptr;
}

// Right: to the selection's edge; again 300 ms later: nothing moves; again within 250 ms: to the page.
void TestEditorArrange::alignRepeats()
{
    const QByteArray before = m_fixture.document();
    QVERIFY(m_fixture.click(QStringLiteral("Details")));
    m_fixture.key(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(m_fixture.select({QStringLiteral("Next"), QStringLiteral("Name")}));
    CBase *next = m_fixture.object(QStringLiteral("Next"));
    CBase *name = m_fixture.object(QStringLiteral("Name"));
    QVERIFY(m_fixture.trigger(QStringLiteral("actionRight")));
    QCOMPARE(x(name), 0.8);
    QCOMPARE(x(next), 0.7);
    m_now += 300;
    QVERIFY(m_fixture.trigger(QStringLiteral("actionRight")));
    QCOMPARE(x(name), 0.8);
    QCOMPARE(x(next), 0.7);
    m_now += 200;
    QVERIFY(m_fixture.trigger(QStringLiteral("actionRight")));
    QCOMPARE(x(next), 0.8);
    QCOMPARE(x(name), 0.9);
    while (stack()->canUndo())
        m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

void TestEditorArrange::resizeToWidth()
{
    QVERIFY(m_fixture.click(QStringLiteral("Details")));
    m_fixture.key(Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(m_fixture.click(QStringLiteral("Next")));
    m_now += 1000;
    QVERIFY(m_fixture.trigger(QStringLiteral("actionResize_to_width")));
    const QRectF rect = rectOf(m_fixture.object(QStringLiteral("Next")));
    QCOMPARE(rect.x(), 0.0);
    QCOMPARE(rect.width(), 1.0);
}

void TestEditorArrange::layoutByCount_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("rows"); // true: the items one below the other
    QTest::newRow("actionHBy3") << "actionHBy3" << int(CEnums::LayoutTableXToCount) << true;
    QTest::newRow("actionVBy9") << "actionVBy9" << int(CEnums::LayoutTableCountToX) << false;
}

void TestEditorArrange::layoutByCount()
{
    QFETCH(QString, action);
    QFETCH(int, layout);
    QFETCH(bool, rows);
    CPage *page = pageWithThreeTexts();
    QVERIFY(page);
    const QByteArray before = m_fixture.document();
    const int entries = stack()->count();
    QVERIFY(m_fixture.trigger(action));
    QCOMPARE(int(editor()->properties()->pageLayout()), layout);
    QCOMPARE(stack()->count(), entries + 1);
    for (int i = 0; i < 3; ++i) {
        const QRectF expected = rows ? QRectF(0.25, 0.25 + i / 6.0, 0.5, 1 / 6.0)
                                     : QRectF(0.25 + i / 6.0, 0.25, 1 / 6.0, 0.5);
        const QRectF rect = rectOf(page->itemAt(i));
        QVERIFY2(qAbs(rect.x() - expected.x()) < 1e-9 && qAbs(rect.y() - expected.y()) < 1e-9
                     && qAbs(rect.width() - expected.width()) < 1e-9
                     && qAbs(rect.height() - expected.height()) < 1e-9,
                 qPrintable(QStringLiteral("item %1").arg(i)));
    }
    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

void TestEditorArrange::layoutKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("layout");
    QTest::newRow("Alt+V") << int(Qt::Key_V) << int(CEnums::LayoutTableCountToX);
    QTest::newRow("Alt+H") << int(Qt::Key_H) << int(CEnums::LayoutTableXToCount);
}

// Each key runs the table layout the Arrange menu shows it beside, once. The window's keys work while
// the window is the active one, with the start dialog, modal over it, closed.
void TestEditorArrange::layoutKeys()
{
    QFETCH(int, key);
    QFETCH(int, layout);
    if (auto *start = editor()->findChild<QDialog *>(QStringLiteral("CFormTemplates"))) {
        if (start->isVisible())
            start->reject();
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    CPage *page = pageWithThreeTexts();
    QVERIFY(page);
    QApplication::setActiveWindow(editor());
    QTRY_COMPARE(QApplication::activeWindow(), editor());
    const QByteArray before = m_fixture.document();
    const int entries = stack()->count();
    m_fixture.key(Qt::Key(key), Qt::AltModifier);
    QCOMPARE(stack()->count(), entries + 1);
    QCOMPARE(int(editor()->properties()->pageLayout()), layout);
    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

// Alt+. moves the first block down one place; nothing moves below the last block, nor up to row 0 of
// the project root.
void TestEditorArrange::moveInParent()
{
    CPage *page = pageWithThreeTexts();
    QVERIFY(page);
    const uint first = page->itemAt(0)->id();
    const uint second = page->itemAt(1)->id();
    const uint third = page->itemAt(2)->id();
    const QByteArray before = m_fixture.document();
    const int entries = stack()->count();
    QVERIFY(m_fixture.clickRow(m_fixture.row(page->itemAt(0)->title(), page->title())));
    editor()->setSelectedPath(page->itemAt(0)->path());
    m_fixture.key(Qt::Key_Period, Qt::AltModifier);
    QCOMPARE(stack()->count(), entries + 1);
    QCOMPARE(stack()->text(entries), QStringLiteral("Move item in hierarchy"));
    QCOMPARE((QList<uint>{page->itemAt(0)->id(), page->itemAt(1)->id(), page->itemAt(2)->id()}),
             (QList<uint>{second, first, third}));
    m_fixture.undo();
    const QString changes = m_fixture.changesSince(before, markers);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));

    editor()->setSelectedPath(page->itemAt(2)->path());
    m_fixture.key(Qt::Key_Period, Qt::AltModifier);
    QCOMPARE(stack()->index(), entries);
    QVERIFY(m_fixture.click(QStringLiteral("Cover")));
    m_fixture.key(Qt::Key_Comma, Qt::AltModifier);
    QCOMPARE(stack()->index(), entries);
}

// A conversion action's text names the kind: 'Heading' becomes a gallery; the project root is selected.
void TestEditorArrange::convert()
{
    const QByteArray before = m_fixture.document();
    QVERIFY(m_fixture.click(QStringLiteral("Heading")));
    QAction image(QStringLiteral("Image"));
    connect(&image, &QAction::triggered, editor(), &CEditor::transformDelegate);
    image.trigger();
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Convert"));
    QCOMPARE(qobject_cast<CBlock *>(m_fixture.object(QStringLiteral("Heading")))->delegateType(),
             CBlock::Gallery);
    QCOMPARE(editor()->selectedPaths(), QStringList{QString()});
    m_fixture.undo();
    QString changes = m_fixture.changesSince(before);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
    // Once more from the same snapshot.
    m_fixture.redo();
    QCOMPARE(qobject_cast<CBlock *>(m_fixture.object(QStringLiteral("Heading")))->delegateType(),
             CBlock::Gallery);
    m_fixture.undo();
    changes = m_fixture.changesSince(before);
    QVERIFY2(changes.isEmpty(), qPrintable(changes));
}

void TestEditorArrange::turnWithProject_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("turned");
    QTest::newRow("to portrait") << 600 << 1000 << true;
    QTest::newRow("wider landscape") << 1600 << 700 << false;
    QTest::newRow("square") << 800 << 800 << false;
}

// Between landscape and portrait every block of every page turns (x with y, width with height), as no
// undo step; back again, or reading a project of the other orientation, turns nothing.
void TestEditorArrange::turnWithProject()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, turned);
    CMagazine *magazine = editor()->magazine();
    const QSize sample(magazine->width(), magazine->height());
    QVERIFY(sample.width() > sample.height());
    // The sample as written, though an earlier row may have read it into a portrait project.
    QCOMPARE(x(m_fixture.object(QStringLiteral("Next"))), 0.7);
    QVector<CPageItem *> blocks;
    QVector<QRectF> start;
    for (int n = 0; n < magazine->pageCountAbs(); ++n) {
        CPage *page = magazine->pageAtAbs(n);
        for (int i = 0; i < page->blocksCount(); ++i) {
            blocks.append(page->blockAt(i));
            start.append(page->blockAt(i)->geometry().rect());
        }
    }
    QVERIFY(!blocks.isEmpty());
    const int entries = stack()->count();
    magazine->setWidth(width);
    magazine->setHeight(height);
    for (int i = 0; i < blocks.size(); ++i) {
        const QRectF &was = start.at(i);
        const QRectF expected = turned ? QRectF(was.y(), was.x(), was.height(), was.width()) : was;
        QCOMPARE(blocks.at(i)->geometry().rect(), expected);
    }
    QCOMPARE(stack()->count(), entries);
    magazine->setWidth(sample.width());
    magazine->setHeight(sample.height());
    for (int i = 0; i < blocks.size(); ++i)
        QCOMPARE(blocks.at(i)->geometry().rect(), start.at(i));
    if (turned) {
        magazine->setWidth(width);
        magazine->setHeight(height);
    }
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    TestEditorArrange test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editor_arrange.moc"
