// The docked object inspector in the started editor (gui, under xvfb-run) with the sample opened through
// File > Open: a block made current by the editor's selection, its geometry page opened with the tab button,
// and a position typed into the inspector, checked on the block, on the undo stack and on the view's picture.
#include "ccontentcontroller.h"
#include "tree/cblock.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspector.h"
#include "testmain.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickView>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

class TestInspectorRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void typedPosition();

private:
    // The colour of the view's picture at a point of the page given as fractions of its size.
    static QColor pixelOfPage(double x, double y);

    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestInspectorRun::initTestCase()
{
    m_fixture = std::make_unique<CEditorSampleFixture>();
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
}

void TestInspectorRun::cleanupTestCase()
{
    m_fixture.reset();
}

QColor TestInspectorRun::pixelOfPage(double x, double y)
{
    QQuickView *view = CContentController::instance()->view();
    auto *magazine = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QPointF point(rect.x() + x * rect.width(), rect.y() + y * rect.height());
    const QImage picture = view->grabWindow();
    return picture.pixelColor((point * picture.devicePixelRatio()).toPoint());
}

void TestInspectorRun::typedPosition()
{
    CEditor *editor = m_fixture->editor();
    auto *pictures = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Pictures")));
    QVERIFY(pictures);
    editor->setSelectedPath(pictures->path());
    QTRY_COMPARE(editor->currentBase(), static_cast<CBase *>(pictures));

    auto *inspector = editor->findChild<CInspector *>();
    QVERIFY(inspector);
    QVERIFY(QTest::qWaitForWindowExposed(inspector->window()));
    auto *geometryButton = inspector->findChild<QToolButton *>(QStringLiteral("tbGeometry"));
    QTest::mouseClick(geometryButton, Qt::LeftButton);
    auto *tabs = inspector->findChild<QTabWidget *>(QStringLiteral("mainTabWidget"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabWidgetGeometry"));
    auto *blockX = inspector->findChild<QDoubleSpinBox *>(QStringLiteral("blockX"));
    QCOMPARE(blockX->value(), 0.1);
    QCOMPARE(inspector->findChild<QDoubleSpinBox *>(QStringLiteral("blockWidth"))->value(), 0.8);

    const QColor block(QStringLiteral("#e0a030"));
    const QColor background(QStringLiteral("#20303a"));
    QTRY_COMPARE(pixelOfPage(0.15, 0.6), block);

    QUndoStack *stack = editor->undoStack();
    const int entries = stack->count();
    QLineEdit *field = blockX->findChild<QLineEdit *>();
    // The click gives the focus only to the active window (other gui tests may share the display).
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(blockX->hasFocus(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(field->selectedText(), field->text(), 10000);
    QTest::keyClicks(field, QStringLiteral("0.2"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(pictures->x(), 0.2);
    QCOMPARE(stack->count(), entries + 1);
    QTRY_COMPARE(pixelOfPage(0.15, 0.6), background);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestInspectorRun test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_inspector_run.moc"
