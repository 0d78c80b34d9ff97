// The docked object inspector in the started editor (gui, under xvfb-run) with the sample opened through
// File > Open: a block made current by the editor's selection, its geometry page opened with the tab button,
// and a position typed into the inspector, checked on the block, on the undo stack and on the view's picture;
// a fraction typed into a relative field stays as typed when the Tab key goes on through its pixel field.
#include "ccontentcontroller.h"
#include "tree/cblock.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspector.h"
#include "tree/cmagazine.h"
#include "testmain.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSpinBox>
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
    void typedFractionThroughPixels_data();
    void typedFractionThroughPixels();

private:
    // Opens the geometry page of the inspector with its tab button, the block made current; null when
    // either fails.
    CInspector *showGeometry(CBlock *block);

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

CInspector *TestInspectorRun::showGeometry(CBlock *block)
{
    CEditor *editor = m_fixture->editor();
    editor->setSelectedPath(block->path());
    if (!QTest::qWaitFor([&] { return editor->currentBase() == block; }))
        return nullptr;
    auto *inspector = editor->findChild<CInspector *>();
    if (!inspector || !QTest::qWaitForWindowExposed(inspector->window()))
        return nullptr;
    QTest::mouseClick(inspector->findChild<QToolButton *>(QStringLiteral("tbGeometry")), Qt::LeftButton);
    auto *tabs = inspector->findChild<QTabWidget *>(QStringLiteral("mainTabWidget"));
    return tabs->currentWidget()->objectName() == QLatin1String("tabWidgetGeometry") ? inspector : nullptr;
}

void TestInspectorRun::typedPosition()
{
    CEditor *editor = m_fixture->editor();
    auto *pictures = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Pictures")));
    QVERIFY(pictures);
    CInspector *inspector = showGeometry(pictures);
    QVERIFY(inspector);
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

void TestInspectorRun::typedFractionThroughPixels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("x") << "blockX" << "0.375" << "0.3750";
    QTest::newRow("y") << "blockY" << "0.3" << "0.3000";
    QTest::newRow("width") << "blockWidth" << "0.25" << "0.2500";
    QTest::newRow("height") << "blockHeight" << "0.3" << "0.3000";
}

// The fraction typed, then Tab through the fields until the focus has left the field's pixel field: the
// block, the field and the document keep what was typed, and the pixel field shows its pixels.
void TestInspectorRun::typedFractionThroughPixels()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    CEditor *editor = m_fixture->editor();
    auto *pictures = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Pictures")));
    QVERIFY(pictures);
    CInspector *inspector = showGeometry(pictures);
    QVERIFY(inspector);
    auto *relative = inspector->findChild<QDoubleSpinBox *>(field);
    auto *pixels = inspector->findChild<QSpinBox *>(field + QStringLiteral("Px"));
    QVERIFY(relative && pixels);
    const QByteArray before = m_fixture->document();

    QLineEdit *line = relative->findChild<QLineEdit *>();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QTest::mouseClick(line, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(relative->hasFocus(), 10000);
    // A click on the field that has the focus already selects nothing: Ctrl+A does.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(line->selectedText(), line->text(), 10000);
    QTest::keyClicks(line, typed);
    bool passedPixels = false;
    for (int tabs = 0; tabs < 12 && !(passedPixels && !pixels->hasFocus()); ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget());
        passedPixels = passedPixels || pixels->hasFocus();
    }
    QVERIFY2(passedPixels && !pixels->hasFocus(), "the Tab key went through the pixel field");

    const double value = typed.toDouble();
    const QByteArray property = field.mid(5).toLower().toLatin1();
    QTRY_COMPARE(pictures->property(property.constData()).toDouble(), value);
    QCOMPARE(relative->text(), shown);
    const QSizeF container(editor->magazine()->width(), editor->magazine()->height());
    const double length = field == QLatin1String("blockX") || field == QLatin1String("blockWidth")
                              ? container.width() : container.height();
    QCOMPARE(pixels->value(), int(value * length));
    const QStringList added = CEditorSampleFixture::lineDiff(before, m_fixture->document())
                                  .filter(QRegularExpression(QStringLiteral("^\\+")));
    QVERIFY2(!added.isEmpty() && added.filter(typed).size() == added.size(), qPrintable(added.join('\n')));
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
