// The object inspector in the started editor (gui, under xvfb-run): its form in the inspector column with the
// interaction page current, the tab buttons drawn, and a click on a tab button showing its page.
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspector.h"
#include "currentblock.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>

class TestOiFormRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsOnTheInteractionPage();
    void tabButtonsAreDrawn();
    void tabButtonsShowTheirPages();
    void projectFontAndDatabasePages();

private:
    template<class T = QWidget>
    T *part(const char *name) const
    {
        return m_inspector->findChild<T *>(QString::fromLatin1(name));
    }
    // The inside of the tab widget as the window shows it.
    QImage tabsPicture() const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
    CInspector *m_inspector = nullptr;
};

void TestOiFormRun::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    m_editor->resize(1400, 900);
    m_inspector = m_editor->ui()->frameInspector->findChild<CInspector *>(QStringLiteral("CInspector"));
    QVERIFY(m_inspector);
    QTRY_VERIFY(m_inspector->isVisible() && m_inspector->width() > 200);
}

QImage TestOiFormRun::tabsPicture() const
{
    const auto *tabs = part<QTabWidget>("mainTabWidget");
    const QPoint origin = tabs->mapTo(m_editor, QPoint(0, 0));
    return m_editor->grab(QRect(origin, tabs->size())).toImage();
}

// With the project current at start the inspector shows the project page; a block made current moves it to
// the widget-settings page, which then shows the block's interaction flags on its interaction page.
void TestOiFormRun::startsOnTheInteractionPage()
{
    auto *tabs = part<QTabWidget>("mainTabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabPresentation"));
    QVERIFY(makeBlockCurrent(m_editor));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabWidget"));
    QTest::mouseClick(part<QToolButton>("tbInteraction"), Qt::LeftButton);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabWidgetInteraction"));
    const QList<QToolButton *> buttons = part<QFrame>("frameTabsButtons")->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 7);
    QTRY_VERIFY(part("blockMaximizable")->isVisible());
}

// Each tab button's rectangle in the window's picture holds pixels other than the bar's background.
void TestOiFormRun::tabButtonsAreDrawn()
{
    const QImage window = m_editor->grab().toImage();
    const auto *bar = part<QFrame>("frameTabsButtons");
    const QRgb background = window.pixel(bar->mapTo(m_editor, QPoint(2, bar->height() / 2)));
    for (const QToolButton *button : bar->findChildren<QToolButton *>()) {
        const QRect area(button->mapTo(m_editor, QPoint(0, 0)), button->size());
        bool drawn = false;
        for (int y = area.top(); y <= area.bottom() && !drawn; ++y) {
            for (int x = area.left(); x <= area.right() && !drawn; ++x)
                drawn = window.pixel(x, y) != background;
        }
        QVERIFY2(drawn, qPrintable(button->objectName()));
    }
}

void TestOiFormRun::tabButtonsShowTheirPages()
{
    auto *tabs = part<QTabWidget>("mainTabWidget");
    const struct
    {
        const char *button;
        const char *page;
        const char *shown;
    } steps[] = {{"tbGeometry", "tabWidgetGeometry", "blockX"},
                 {"tbStyle", "tabWidgetFill", "stylePageItemOpacity"},
                 {"tbSettings", "tabWidget", "tabWidgetFrame"}};
    QImage before = tabsPicture();
    for (const auto &step : steps) {
        auto *button = part<QToolButton>(step.button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(button->isChecked(), step.button);
        QCOMPARE(tabs->currentWidget()->objectName(), QString::fromLatin1(step.page));
        QTRY_VERIFY2(part(step.shown)->isVisible(), step.shown);
        const QImage after = tabsPicture();
        QVERIFY2(after != before, step.button);
        before = after;
    }
    // The widget-settings panel stands on the first page, headed by the current article's kind.
    const auto *title = part<QFrame>("tabWidgetFrame")->findChild<QLabel *>(QStringLiteral("labelWidget"));
    QVERIFY(title);
    QTRY_VERIFY(title->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Text"));
}

// The presentation page opens on its settings page and its own buttons page through it while the main bar
// keeps its choice; the font and databases buttons show their pages, the databases table painted dark.
void TestOiFormRun::projectFontAndDatabasePages()
{
    auto *tabs = part<QTabWidget>("mainTabWidget");
    auto *project = part<QTabWidget>("tabWidgetProject");
    auto *tbProject = part<QToolButton>("tbProject");
    QTest::mouseClick(tbProject, Qt::LeftButton);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabPresentation"));
    QCOMPARE(project->currentWidget()->objectName(), QStringLiteral("tabProjectSettings"));
    QTRY_VERIFY(part("magazineWidth")->isVisible());
    const struct
    {
        const char *button;
        int page;
        const char *shown;
    } inner[] = {{"tbProjectAnimation", 2, "magazineStylePageChangerType"},
                 {"tbProjectPublish", 1, "magazineRatioFillMode"},
                 {"tbProjectParse", 4, "tableSystemColor"},
                 {"tbProjectSettings", 0, "magazineWidth"}};
    for (const auto &step : inner) {
        auto *button = part<QToolButton>(step.button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(button->isChecked(), step.button);
        QCOMPARE(project->currentIndex(), step.page);
        QVERIFY2(tbProject->isChecked(), step.button);
        QTRY_VERIFY2(part(step.shown)->isVisible(), step.shown);
    }

    QTest::mouseClick(part<QToolButton>("tbFont"), Qt::LeftButton);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabFont"));
    QTRY_VERIFY(part("styleFontBodyFamily")->isVisible());

    QTest::mouseClick(part<QToolButton>("tbDatabases"), Qt::LeftButton);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabDatabases"));
    auto *name = part<QLineEdit>("databaseSelectedName");
    QTRY_VERIFY(name->isVisible());
    QCOMPARE(name->text(), QStringLiteral("No database connected"));
    const auto *table = part<QTableView>("databasesTableView");
    QTRY_VERIFY(table->isVisible() && table->height() > 20);
    const QImage window = m_editor->grab().toImage();
    const QPoint centre = table->mapTo(m_editor, table->rect().center());
    QCOMPARE(QColor(window.pixel(centre)).name(), QStringLiteral("#333333"));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestOiFormRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oi_form_run.moc"
