// The widget-settings panel in the running editor under a display (xvfb-run), with the sample opened: the
// sample's table block made current and selected by a click in the content tree, a row count typed into
// the table page becomes the block's value in one undo step, and Edit > Undo brings the former value back.
#include "cabstractdelegate.h"
#include "cblock.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspectorwidget.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

class TestInspectorWidgetGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editsTableRows();

private:
    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestInspectorWidgetGui::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2((m_fixture = std::make_unique<CEditorSampleFixture>())->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    m_fixture->editor()->resize(1600, 1000);
}

void TestInspectorWidgetGui::cleanupTestCase()
{
    m_fixture.reset();
}

void TestInspectorWidgetGui::editsTableRows()
{
    CEditor *editor = m_fixture->editor();
    auto *table = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("List")));
    QVERIFY(table && table->delegateType() == CBlock::Table);
    QVERIFY(m_fixture->click(QStringLiteral("List")));
    QTRY_COMPARE(editor->currentBase(), static_cast<CBase *>(table));

    auto *panel = editor->findChild<CInspectorWidget *>();
    QVERIFY(panel);
    QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("tbSettings")), Qt::LeftButton);
    auto *stack = panel->findChild<QStackedWidget *>(QStringLiteral("delegatesStackWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("tableDelegate"));
    auto *layouts = panel->findChild<QComboBox *>(QStringLiteral("delegateTableLayoutType"));
    QCOMPARE(layouts->count(), 10);
    QCOMPARE(layouts->itemText(0), QStringLiteral("Path"));
    QCOMPARE(layouts->itemText(9), QStringLiteral("Flow"));

    auto *rows = panel->findChild<QSpinBox *>(QStringLiteral("delegateTableDelegateRows"));
    for (QWidget *parent = rows->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(rows);
    }
    QTRY_VERIFY(rows->isVisible());
    const int before = table->delegate()->getProperty(15).toInt();
    QVERIFY(before != 4);
    rows->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, QStringLiteral("4"));
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(table->delegate()->propertyName(15), QStringLiteral("tableDelegateRows"));
    QTRY_COMPARE(table->delegate()->getProperty(15).toInt(), 4);

    m_fixture->undo();
    QTRY_COMPARE(table->delegate()->getProperty(15).toInt(), before);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestInspectorWidgetGui test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inspector_widget_gui.moc"
