// The main window's view: zoom steps and the fit to the preview area, the compact widget bar, the side
// columns, the bottom pane and its editors, the placeholder flag, the package progress, the undo history
// window, the help links and the window settings.
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSettings>
#include <QUndoView>

// Every test function here builds its own CEditor, so widget state starts fresh, but all of them
// share the engine and project made once in initTestCase(), and the stored settings. init()
// therefore empties the settings before each data row, and cleanup() puts back the URL hook and
// the project's orientation after it. Several window slots are called by name through
// QMetaObject::invokeMethod, so renaming one still compiles and fails only when the test runs.
class TestEditorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void scaleSteps_data();
    void scaleSteps();
    void fitToPage_data();
    void fitToPage();
    void compactWidgetBar_data();
    void compactWidgetBar();
    void sideColumns();
    void bottomPane();
    void hidePlaceHolder();
    void packageProgress_data();
    void packageProgress();
    void undoView();
    void helpLinks_data();
    void helpLinks();
    void windowSettings();
};

void TestEditorView::initTestCase()
{
    // QSettings objects built without arguments take their storage from these two names, so both
    // are set before any test or window touches the settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    // The tests reach the project through the controller's instance. If this comparison fails,
    // QtTest skips the test functions instead of running them on a missing engine.
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
}

void TestEditorView::init()
{
    // QtTest calls this before each data row. Without it, a window would open with the size or box
    // states an earlier one had stored.
    QSettings().clear();
}

void TestEditorView::cleanup()
{
    // helpLinks() installs a lambda that refers to a list on its own stack, so the hook has to go
    // once that function returns. cleanup() also runs after a failed check has left the test
    // early.
    CEditorHooks::setOpenUrlHook({});
    // fitToPage() changes this on the shared project, where it would outlive the editor and turn
    // the preview of later windows.
    CContentController::instance()->project()->magazine()->setAllowOrientation(CMagazine::Both);
}

void TestEditorView::scaleSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("result");
    // One step is 10: 12 - 10 would give 2, so the expected 5 is the box's lower limit. At the
    // other end 995 + 10 = 1005 stops at 1000.
    QTest::newRow("decrease to the minimum") << 12 << "decreaseScale" << 5;
    QTest::newRow("decrease") << 100 << "decreaseScale" << 90;
    QTest::newRow("increase to the maximum") << 995 << "increaseScale" << 1000;
    QTest::newRow("increase") << 50 << "increaseScale" << 60;
    // Goes straight to 100 from any start, not by steps.
    QTest::newRow("real size") << 250 << "realSize" << 100;
}

void TestEditorView::scaleSteps()
{
    QFETCH(int, start);
    QFETCH(QString, slot);
    QFETCH(int, result);
    CEditor editor;
    editor.ui()->spinBoxScale->setValue(start);
    // The slot comes from the data row by name; invokeMethod returns false for an unknown name,
    // which fails the row.
    QVERIFY(QMetaObject::invokeMethod(&editor, qPrintable(slot)));
    QCOMPARE(editor.ui()->spinBoxScale->value(), result);
    // The box holds percent and the editor a factor, so 90 becomes 0.9. The check is polled
    // because the scale may follow the box only after events have run.
    QTRY_COMPARE(editor.scale(), result / 100.0);
}

void TestEditorView::fitToPage_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("percent");
    // 960 / 1920 = 0.5 is smaller than 720 / 1080 = 0.67, and 0.5 * 99.5 = 49.75 is cut to 49, not
    // rounded up.
    QTest::newRow("both orientations") << int(CMagazine::Both) << 49;
    // With the sides swapped the height limits: 720 / 1920 = 0.375 against 960 / 1080 = 0.89, and
    // 0.375 * 99.5 = 37.3 gives 37.
    QTest::newRow("portrait only, shown turned") << int(CMagazine::Portrait) << 37;
}

// A 1920 x 1080 preview in a 960 x 720 area fits at 0.5, or with the sides swapped when the view turns
// the project; the zoom box takes 99.5 % of it.
void TestEditorView::fitToPage()
{
    QFETCH(int, orientation);
    QFETCH(int, percent);
    CEditor editor;
    QVERIFY(editor.rotateMagazine());
    editor.magazine()->setAllowOrientation(CMagazine::ProjectOrientation(orientation));
    // A wide project locked to one orientation is shown turned when the portrait preview is chosen.
    if (orientation != CMagazine::Both) {
        editor.ui()->actionPortraitOrientation->setChecked(true);
        QVERIFY(editor.rotateMagazine());
    }
    // The window is not shown in this test, so the size set by hand is the one fitToPage()
    // measures.
    editor.ui()->scrollAreaQuick->resize(960, 720);
    QVERIFY(QMetaObject::invokeMethod(&editor, "fitToPage"));
    QCOMPARE(editor.ui()->spinBoxScale->value(), percent);
}

void TestEditorView::compactWidgetBar_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    // The two rows sit on either side of the limit: 1199 is the last compact width and 1200 the
    // first full one.
    QTest::newRow("1199") << 1199 << true;
    QTest::newRow("1200") << 1200 << false;
}

void TestEditorView::compactWidgetBar()
{
    QFETCH(int, width);
    QFETCH(bool, compact);
    CEditor editor;
    editor.resize(width, 700);
    editor.show();
    // isVisible() is false for every child of a hidden window, so the bars can be told apart only
    // once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The window system may deliver the resize late, and the choice of bar depends on the final
    // width.
    QTRY_COMPARE(editor.width(), width);
    QCOMPARE(editor.ui()->frameWidgetOne->isVisible(), compact);
    QCOMPARE(editor.ui()->frameWidgets->isVisible(), !compact);
}

// The tree and inspector columns open at 275 pixels and fold to 0 with their buttons; a column dragged
// shut unchecks its button.
void TestEditorView::sideColumns()
{
    CEditor editor;
    editor.resize(1400, 800);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Ui::CEditor *ui = editor.ui();
    // The window's width less two columns goes to the middle; the splitter's handles take a little.
    QTRY_VERIFY(qAbs(ui->splitter->sizes().at(0) - 275) <= 2);
    QVERIFY(qAbs(ui->splitter->sizes().at(2) - 275) <= 2);
    QVERIFY(ui->frameInspector->findChild<QWidget *>(QStringLiteral("CInspector")));
    // The button folds the column and its menu action has to follow; the next step goes the other
    // way, from the action to the column. The inspector is then checked in the opposite order.
    ui->buttonShowHideTree->click();
    QCOMPARE(ui->splitter->sizes().at(0), 0);
    QVERIFY(!ui->actionProject_tree->isChecked());
    ui->actionProject_tree->setChecked(true);
    // Reopening has to give exactly 275, while the first layout above is allowed two pixels either
    // way.
    QCOMPARE(ui->splitter->sizes().at(0), 275);
    ui->actionInspector->setChecked(false);
    QCOMPARE(ui->splitter->sizes().at(2), 0);
    QVERIFY(!ui->buttonShowHideInspector->isChecked());
    ui->buttonShowHideInspector->click();
    QCOMPARE(ui->splitter->sizes().at(2), 275);
    // QSplitter does not emit splitterMoved from setSizes(), so the drag is imitated in two parts:
    // the sizes first, then the slot called by hand. The tree's width is added to the middle
    // column to keep the total unchanged.
    ui->splitter->setSizes({0, ui->splitter->sizes().at(0) + ui->splitter->sizes().at(1), 275});
    QVERIFY(QMetaObject::invokeMethod(&editor, "splitterMoved", Q_ARG(int, 0), Q_ARG(int, 1)));
    QVERIFY(!ui->buttonShowHideTree->isChecked());
    QVERIFY(!ui->actionProject_tree->isChecked());

    editor.expandCodeEditor(true);
    QCOMPARE(ui->frameInspector->minimumWidth(), 800);
    // QWIDGETSIZE_MAX is Qt's value for no limit: the expanded inspector may grow freely from 800
    // pixels up, and collapsing it brings the limit of 300 back.
    QCOMPARE(ui->frameInspector->maximumWidth(), QWIDGETSIZE_MAX);
    editor.expandCodeEditor(false);
    QCOMPARE(ui->frameInspector->maximumWidth(), 300);
}

// One editor at a time in the bottom pane: the scripts table closes the code editor; with neither the
// pane folds to 0, and it opens again at 230 pixels.
void TestEditorView::bottomPane()
{
    CEditor editor;
    editor.resize(1400, 800);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    Ui::CEditor *ui = editor.ui();
    ui->buttonOpenQml->click();
    QVERIFY(ui->actionCode->isChecked());
    QCOMPARE(ui->splitterActions->sizes().at(1), 230);
    QVERIFY(ui->frameQmlEditor->isVisible());
    QVERIFY(!ui->frameActionsTable->isVisible());
    QVERIFY(ui->buttonQmlExpand->isVisible());

    ui->buttonOpenActions->click();
    QVERIFY(ui->actionActions->isChecked());
    QVERIFY(!ui->buttonOpenQml->isChecked());
    QVERIFY(!ui->actionCode->isChecked());
    // Looked up after the click on the scripts button; the pointer is kept to check later that the
    // same widget hides and shows again.
    const QWidget *scripts = ui->frameActionsEditor->findChild<QWidget *>(QStringLiteral("scriptsEditor"));
    QVERIFY(scripts);
    QVERIFY(scripts->isVisible());
    QVERIFY(ui->frameActionsTable->isVisible());
    QVERIFY(!ui->frameQmlEditor->isVisible());
    QCOMPARE(ui->splitterActions->handleWidth(), 4);

    ui->buttonQmlExpand->click();
    const QList<int> halves = ui->splitterActions->sizes();
    // An odd total height cannot be split evenly, so one pixel of difference is accepted.
    QVERIFY2(qAbs(halves.at(0) - halves.at(1)) <= 1, qPrintable(QString::number(halves.at(1))));
    ui->buttonQmlExpand->click();
    QVERIFY(ui->splitterActions->sizes().at(1) < halves.at(1));

    // The pane is closed through the action this time, and a folded pane also gives up its handle,
    // whose width drops from 4 to 0.
    ui->actionActions->setChecked(false);
    QCOMPARE(ui->splitterActions->sizes().at(1), 0);
    QVERIFY(!scripts->isVisible());
    QVERIFY(!ui->buttonQmlExpand->isVisible());
    QCOMPARE(ui->splitterActions->handleWidth(), 0);
    ui->actionActions->setChecked(true);
    // The pane comes back at 230 pixels whatever size it had before it was folded.
    QCOMPARE(ui->splitterActions->sizes().at(1), 230);
    QVERIFY(scripts->isVisible());

    ui->splitterActions->setSizes({770, 0});
    // As with the side columns, setSizes() emits no signal, so the slot that unchecks the button
    // is called directly.
    QVERIFY(QMetaObject::invokeMethod(&editor, "splitterActionsMoved", Q_ARG(int, 0), Q_ARG(int, 1)));
    QVERIFY(!ui->buttonOpenActions->isChecked());
}

// The box means "show placeholders": the flag is its opposite, whatever the caller passes.
void TestEditorView::hidePlaceHolder()
{
    CEditor editor;
    QSignalSpy changes(&editor, &CEditor::hidePlaceHolderChanged);
    editor.ui()->checkBoxHidePlaceHolder->setChecked(true);
    editor.setHidePlaceHolder(true);
    QVERIFY(!editor.hidePlaceHolder());
    // The flag starts as true because the settings were emptied. Checking the box turns it false,
    // and the setter call that follows finds nothing left to change, so there is one signal, not
    // two.
    QCOMPARE(changes.count(), 1);
    editor.ui()->checkBoxHidePlaceHolder->setChecked(false);
    editor.setHidePlaceHolder(false);
    QVERIFY(editor.hidePlaceHolder());
}

void TestEditorView::packageProgress_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    // 500 counts as 1000, so the divisor is 1 and 300 / 10 = 30 is already the percent.
    QTest::newRow("small package") << 500 << 300 << 30 << "Loading";
    QTest::newRow("half") << 2000000 << 1000000 << 50 << "Loading";
    QTest::newRow("done") << 2000000 << 2000000 << 100 << "Starting";
    // 9000 / 10 = 900 divided by 2000 / 1000 = 2 would give 450, which is held at 100. Reaching
    // 100 is also what changes the label.
    QTest::newRow("beyond") << 2000 << 9000 << 100 << "Starting";
}

// Percent = (position / 10) / (total / 1000); a total below 1,000 bytes counts as 1,000.
void TestEditorView::packageProgress()
{
    QFETCH(int, total);
    QFETCH(int, position);
    QFETCH(int, value);
    QFETCH(QString, label);
    CEditor editor;
    const QList<QProgressDialog *> dialogs = editor.findChildren<QProgressDialog *>();
    QCOMPARE(dialogs.size(), 2);
    // Both dialogs are found by type alone, so the one wanted here is picked by its place among
    // the window's children. The size check before it keeps the index valid; adding or reordering
    // progress dialogs in the window breaks this line.
    QProgressDialog *cache = dialogs.at(1);
    cache->setLabelText(QStringLiteral("Loading"));
    // The total goes first because the position is divided by it.
    editor.setTotalCacheSize(total);
    editor.setProgressDialogValue(position);
    QCOMPARE(cache->value(), value);
    QCOMPARE(cache->labelText(), label);
}

void TestEditorView::undoView()
{
    CEditor editor;
    auto *view = editor.findChild<QUndoView *>();
    QVERIFY(view);
    QCOMPARE(view->stack(), editor.undoStack());
    QCOMPARE(view->windowTitle(), QStringLiteral("Undo stack view"));
    QVERIFY(view->windowFlags().testFlag(Qt::Tool));
    editor.ui()->actionShowUndoActions->setChecked(true);
    QVERIFY(view->isVisible());
    // Closing the view by its own frame has to uncheck the menu action, or the next click on it
    // would hide a view that is already gone.
    view->close();
    QVERIFY(!editor.ui()->actionShowUndoActions->isChecked());
}

void TestEditorView::helpLinks_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("docsSite");
    QTest::addColumn<QString>("url");
    // The address expected when no documentation site is stored.
    const QString placeholder = QStringLiteral("https://docs.kestrova.example");
    QTest::newRow("help") << "actionTarnovelkin_Help" << "" << placeholder;
    QTest::newRow("tutorials") << "actionTutorials" << "" << placeholder + "/tutorials/tutorials.html";
    // The stored address has blanks around it and a slash at its end; both are dropped before it
    // is opened. The tutorials row below shows that the page's path is then joined with a single
    // slash.
    QTest::newRow("help, own site") << "actionTarnovelkin_Help" << " http://127.0.0.1:8/docs/ "
                                    << "http://127.0.0.1:8/docs";
    QTest::newRow("tutorials, own site") << "actionTutorials" << "http://127.0.0.1:8/docs/"
                                         << "http://127.0.0.1:8/docs/tutorials/tutorials.html";
    // Support belongs to the product site, so it follows the other setting, which helpLinks()
    // writes for every row.
    QTest::newRow("support") << "actionService_and_Support" << "" << "http://127.0.0.1:9/learn/";
}

// Help pages open through the URL hook; the documentation and product sites' addresses are settings.
void TestEditorView::helpLinks()
{
    QFETCH(QString, action);
    QFETCH(QString, docsSite);
    QFETCH(QString, url);
    QSettings().setValue(QStringLiteral("network/productSiteUrl"), QStringLiteral("http://127.0.0.1:9"));
    if (docsSite.isEmpty())
        QSettings().remove(QLatin1String(CContentController::docsSiteKey));
    else
        QSettings().setValue(QLatin1String(CContentController::docsSiteKey), docsSite);
    // Runs on every way out, including the early return of a failed comparison.
    auto restore = qScopeGuard([] { QSettings().remove(QLatin1String(CContentController::docsSiteKey)); });
    QList<QUrl> opened;
    CEditorHooks::setOpenUrlHook([&opened](const QUrl &target) {
        opened.append(target);
        return true;
    });
    CEditor editor;
    editor.findChild<QAction *>(action)->trigger();
    // Comparing whole lists also fails when one click opens two pages.
    QCOMPARE(opened, QList<QUrl>({QUrl(url)}));
    // The product site's own setting group is none of the user styles.
    for (const QAction *entry : editor.ui()->menuUsers_style->actions())
        QVERIFY(entry->text() != QLatin1String("network"));
}

// Saved when the window closes, read by the next window, forgotten by "Reset settings".
void TestEditorView::windowSettings()
{
    {
        CEditor editor;
        editor.resize(1300, 820);
        editor.ui()->checkBoxHidePlaceHolder->setChecked(true);
        editor.ui()->checkBoxDarkmode->setChecked(true);
        // Leaving the block destroys the window without a close event, so the settings are saved
        // explicitly.
        editor.saveWindowSettings();
    }
    QSettings settings;
    for (const char *key : {"Window/Position", "Window/Size", "Window/State"})
        QVERIFY2(settings.contains(QLatin1String(key)), key);
    // The checked box means that placeholders show, so the stored flag is its opposite. Bounding
    // boxes were not touched and are stored with their default.
    QCOMPARE(settings.value(QStringLiteral("HidePlaceHolder")), QVariant(false));
    QCOMPARE(settings.value(QStringLiteral("DarkMode")), QVariant(true));
    QCOMPARE(settings.value(QStringLiteral("ShowBoundingBox")), QVariant(true));

    CEditor editor;
    QCOMPARE(editor.size(), QSize(1300, 820));
    QVERIFY(editor.ui()->checkBoxDarkmode->isChecked());
    QVERIFY(!editor.hidePlaceHolder());
    editor.ui()->actionReset_settings->trigger();
    // Brings this QSettings object up to date with what the window removed through its own.
    settings.sync();
    for (const char *key : {"Window/Position", "Window/Size", "Window/State"})
        QVERIFY2(!settings.contains(QLatin1String(key)), key);
    // The reset forgets the window's geometry and state but keeps the view choices.
    QVERIFY(settings.contains(QStringLiteral("DarkMode")));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // "Reset settings" empties the web engine's default profile, which runs as root only without its
    // sandbox and needs shared OpenGL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt reads this attribute while the application object is built, so it has to be set before
    // the next line.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEditorView test;
    // qExec() returns the number of failed tests, which makes the exit code zero only when all
    // passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_view.moc"
