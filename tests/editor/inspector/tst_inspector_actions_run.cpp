// The object inspector's actions in the started editor (gui, under xvfb-run) with the sample opened through
// File > Open: the portrait button on the project page, checked on the view's picture and undone through
// Edit > Undo, and a screenshot of the view taken as the current page's icon.
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "tree/cblock.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspector.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "testmain.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// QtTest runs the private slots in the order they are declared, so both tests share the editor and
// document that initTestCase prepares. A test that changes the document therefore has to put it
// back: portrait undoes its own entries, and screenshotIcon gets a landscape page again.
class TestInspectorActionsRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void portrait();
    void screenshotIcon();

private:
    // The page's rectangle in the view's picture, measured on the picture's scene.
    static QRectF pageInView();
    CInspector *inspector() const { return m_fixture->editor()->findChild<CInspector *>(); }

    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestInspectorActionsRun::initTestCase()
{
    // A failed start skips the tests only on the offscreen platform. On another platform the run
    // goes on to the editor check, which fails with the fixture's own error text.
    m_fixture = std::make_unique<CEditorSampleFixture>();
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    QVERIFY(inspector());
}

void TestInspectorActionsRun::cleanupTestCase()
{
    m_fixture.reset();
}

// Gives an empty rectangle when the page item is not found. Its width and height are both 0, so
// neither the "taller" nor the "wider" check in portrait can pass by accident.
QRectF TestInspectorActionsRun::pageInView()
{
    QQuickView *view = CContentController::instance()->view();
    auto *page = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    return page ? page->mapRectToScene(QRectF(0, 0, page->width(), page->height())) : QRectF();
}

void TestInspectorActionsRun::portrait()
{
    CEditor *editor = m_fixture->editor();
    CMagazine *magazine = editor->magazine();
    QCOMPARE(QSize(magazine->width(), magazine->height()), QSize(1920, 1080));
    QVERIFY(QTest::qWaitForWindowExposed(inspector()->window()));
    // The button's page has to be opened first, since isVisible() below is true only when all the
    // parents are shown too.
    QTest::mouseClick(inspector()->findChild<QToolButton *>(QStringLiteral("tbProject")), Qt::LeftButton);
    auto *portrait = inspector()->findChild<QToolButton *>(QStringLiteral("btnPortrait"));
    QVERIFY(portrait && portrait->isVisible());
    const int entries = editor->undoStack()->count();
    QTest::mouseClick(portrait, Qt::LeftButton);
    QCOMPARE(QSize(magazine->width(), magazine->height()), QSize(1080, 1920));
    // One click leaves two entries on the stack, which is why undo is called twice below.
    QCOMPARE(editor->undoStack()->count(), entries + 2);
    QVERIFY(portrait->isChecked());
    // The view may follow the magazine's new size later, so its rectangle is polled instead of
    // compared once.
    QTRY_VERIFY(pageInView().height() > pageInView().width());
    const QImage picture = CContentController::instance()->view()->grabWindow();
    QVERIFY(!picture.isNull());

    m_fixture->undo();
    m_fixture->undo();
    QCOMPARE(QSize(magazine->width(), magazine->height()), QSize(1920, 1080));
    QTRY_VERIFY(pageInView().height() < pageInView().width());
}

void TestInspectorActionsRun::screenshotIcon()
{
    CEditor *editor = m_fixture->editor();
    auto *pictures = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Pictures")));
    QVERIFY(pictures);
    editor->setSelectedPath(pictures->path());
    // The current page is read only after the selection has arrived.
    QTRY_COMPARE(editor->currentBase(), static_cast<CBase *>(pictures));
    CPage *cover = editor->currentPage();
    QVERIFY(cover);
    const QString before = cover->icon();
    inspector()->findChild<QPushButton *>(QStringLiteral("takeScreenShot"))->click();
    // The icon must differ from the old one and not be empty, so clearing it does not count as
    // success.
    QTRY_VERIFY_WITH_TIMEOUT(cover->icon() != before && !cover->icon().isEmpty(), 20000);
    // An image that cannot be loaded is null and has height 0, so this also proves that the file
    // exists.
    const QImage icon(CAppPaths::cachePath() + cover->icon());
    QCOMPARE(icon.height(), 400);
}

int main(int argc, char *argv[])
{
    // Has to come before QApplication, which reads the environment while it is constructed.
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestInspectorActionsRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_inspector_actions_run.moc"
