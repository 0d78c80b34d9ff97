// The data-source dialogs in the started editor (gui, under xvfb-run) with the sample opened through File >
// Open and its table block "List" current: the object inspector's databases page opens the import wizard,
// whose CSV import connects the block and fills the page's table; the SQL designer opened from that table
// edits a cell, and Edit > Undo writes the old value back into the file (read with the sqlite3 program);
// the Parse query dialog, typed into and accepted, adds a query as an undo entry. The wizard opens inside
// the screen and shows the delimiter its preview reads the file with.
#include "tree/cblock.h"
#include "blockdata/cdatabasesmodel.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "cformimportdatabase.h"
#include "cformsqlsettings.h"
#include "cinspector.h"
#include "datadialogtest.h"
#include "parsequerydialog.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
using DataDialogTest::child;
using DataDialogTest::sqlite;

// Clicks the centre of a cell of the table view, scrolled into view.
void clickCell(QTableView *view, int row, int column, bool twice = false)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Clicks the widget's centre through its window, as the display delivers a click.
void clickThroughWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// Types into the focused line edit, its old text selected first.
void typeOver(QWidget *focus, const QString &text)
{
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, text);
}
}

class TestPublishingDataWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void importCsv();
    void designerEditUndone();
    void createParseQuery();
    void wizardOnScreen_data();
    void wizardOnScreen();

private:
    CInspector *inspector() const { return m_fixture->editor()->findChild<CInspector *>(); }
    template <typename Widget>
    Widget *widget(const char *name) const { return child<Widget>(*inspector(), name); }
    // Once a modal dialog of the type is shown, hands it to answer; a dialog answer leaves open is
    // rejected, so the action that opened it returns.
    template <typename Dialog>
    static void whenShown(std::function<void(Dialog &)> answer);
    QString undoText() const { return m_fixture->editor()->ui()->actionUndo->text(); }
    // The row of the imported "Numbers" in the inspector's list of databases; -1 when it is not listed.
    int numbersRow() const;
    // Clicks the page's designer button; the designer once shown, null when it is not.
    CFormSqlSettings *openDesigner() const;
    static void closeDesigner(CFormSqlSettings *designer);

    std::unique_ptr<CEditorSampleFixture> m_fixture;
    QTemporaryDir m_sources;
    CBlock *m_list = nullptr;
};

int TestPublishingDataWindow::numbersRow() const
{
    const QAbstractItemModel *databases = widget<QTableView>("databasesTableView")->model();
    for (int row = 0; row < databases->rowCount(); ++row) {
        if (databases->index(row, 0).data().toString() == QLatin1String("Numbers"))
            return row;
    }
    return -1;
}

void TestPublishingDataWindow::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(), "the sqlite3 program");
    m_fixture = std::make_unique<CEditorSampleFixture>();
    if (!m_fixture->start() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture->editor(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    // The opening's own boxes (the nested pages) are answered by the fixture; the dialogs ask none.
    m_fixture->clearBoxes();
    QVERIFY(inspector());
    m_list = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("List")));
    QVERIFY(m_list && m_list->database().isEmpty());
    QVERIFY(m_fixture->click(QStringLiteral("List")));
    QTRY_COMPARE(m_fixture->editor()->currentBase(), static_cast<CBase *>(m_list));
    QVERIFY(QTest::qWaitForWindowExposed(inspector()->window()));
    QTest::mouseClick(widget<QToolButton>("tbDatabases"), Qt::LeftButton);
    QTRY_VERIFY(widget<QPushButton>("interactionAddDatabase")->isVisible());
}

void TestPublishingDataWindow::cleanupTestCase()
{
    CEditorHooks::setFileDialogHook({});
    m_fixture.reset();
}

template <typename Dialog>
void TestPublishingDataWindow::whenShown(std::function<void(Dialog &)> answer)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer]() {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start();
}

CFormSqlSettings *TestPublishingDataWindow::openDesigner() const
{
    auto *button = widget<QPushButton>("interactionSqlDesigner");
    if (!QTest::qWaitFor([button]() { return button->isEnabled(); }))
        return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto *designer = inspector()->findChild<CFormSqlSettings *>();
    return designer && QTest::qWaitForWindowExposed(designer) ? designer : nullptr;
}

void TestPublishingDataWindow::closeDesigner(CFormSqlSettings *designer)
{
    QTest::mouseClick(child<QDialogButtonBox>(*designer, "buttonBox")->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    QTRY_VERIFY(!designer->isVisible());
}

// The wizard from the page's button; the CSV chosen through its file dialog, previewed and imported.
void TestPublishingDataWindow::importCsv()
{
    const QString csv = m_sources.filePath(QStringLiteral("numbers.csv"));
    {
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a;b\n1;2\n3;4\n5;6\n");
    }
    auto *add = widget<QPushButton>("interactionAddDatabase");
    QVERIFY(add->isEnabled());
    QCOMPARE(widget<QToolButton>("tbDatabases")->text(), QString());
    QTest::mouseClick(add, Qt::LeftButton);
    auto *wizard = inspector()->findChild<CFormImportDatabase *>();
    QVERIFY(wizard);
    QTRY_VERIFY(wizard->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QCOMPARE(wizard->block(), m_list);

    CEditorHooks::setFileDialogHook([csv](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                          const QString &) { return csv; });
    QTest::mouseClick(child<QPushButton>(*wizard, "browseButton"), Qt::LeftButton);
    CEditorHooks::setFileDialogHook({});
    QCOMPARE(child<QLineEdit>(*wizard, "sourceEdit")->text(), csv);
    auto *preview = child<QTableWidget>(*wizard, "previewTable");
    QCOMPARE(preview->columnCount(), 2);
    QCOMPARE(preview->horizontalHeaderItem(0)->text(), QStringLiteral("a"));
    QCOMPARE(preview->rowCount(), 3);
    auto *name = child<QLineEdit>(*wizard, "nameEdit");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Numbers"));

    QSignalSpy accepted(wizard, &QDialog::accepted);
    QTest::mouseClick(child<QPushButton>(*wizard, "importButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, 30000);
    QTRY_VERIFY(!wizard->isVisible());

    const QString database = m_list->database();
    QVERIFY(database.endsWith(QLatin1String(".sqlite")));
    QCOMPARE(m_list->dataSourceType(), CBlock::SqlDataSource);
    QCOMPARE(sqlite(database, QStringLiteral("SELECT a || '|' || b FROM data ORDER BY oka_id")),
             QStringLiteral("1|2\n3|4\n5|6"));
    // The project's databases: the sample's chart data and the one just imported.
    const QAbstractItemModel *databases = widget<QTableView>("databasesTableView")->model();
    QCOMPARE(databases->rowCount(), 2);
    const int row = numbersRow();
    QVERIFY(row >= 0);
    QCOMPARE(databases->index(row, 0).data(CDatabasesModel::FileNameRole).toString(), database);
    QTRY_COMPARE(widget<QToolButton>("tbDatabases")->text(), QStringLiteral("1"));
    QCOMPARE(widget<QLineEdit>("databaseSelectedName")->text(), QStringLiteral("Numbers"));
    QCOMPARE(undoText(), QStringLiteral("Undo: Create new database"));
    QCOMPARE(m_fixture->boxTexts(), QStringList());
}

// The designer from the page's table opens on the data; a cell typed over is written at once, the designer
// is closed, and Edit > Undo writes the old value back, which the designer shows when opened again.
void TestPublishingDataWindow::designerEditUndone()
{
    const QString database = m_list->database();
    QVERIFY2(!database.isEmpty(), "needs the imported database");
    auto *table = widget<QTableView>("databasesTableView");
    QVERIFY(numbersRow() >= 0);
    clickCell(table, numbersRow(), 0);
    CFormSqlSettings *designer = openDesigner();
    QVERIFY(designer);
    QCOMPARE(designer->currentTab(), 1);
    QCOMPARE(designer->selectedDatabase(), database);

    auto *data = child<QTableView>(*designer, "dataView");
    QVERIFY(data->isVisible());
    QCOMPARE(data->model()->rowCount(), 3);
    QCOMPARE(data->model()->index(1, 1).data().toString(), QStringLiteral("3"));
    clickCell(data, 1, 1, true);
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    typeOver(QApplication::focusWidget(), QStringLiteral("thirty"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QString cell = QStringLiteral("SELECT a FROM data WHERE oka_id = 2");
    QTRY_COMPARE(sqlite(database, cell), QStringLiteral("thirty"));
    QTRY_COMPARE(data->model()->index(1, 1).data().toString(), QStringLiteral("thirty"));
    QCOMPARE(undoText(), QStringLiteral("Undo: Change table data value."));

    closeDesigner(designer);
    m_fixture->undo();
    QTRY_COMPARE(sqlite(database, cell), QStringLiteral("3"));
    QCOMPARE(sqlite(database, QStringLiteral("SELECT count(*) FROM data")), QStringLiteral("3"));
    QCOMPARE(undoText(), QStringLiteral("Undo: Create new database"));

    QCOMPARE(openDesigner(), designer);
    QTRY_COMPARE(data->model()->index(1, 1).data().toString(), QStringLiteral("3"));
    closeDesigner(designer);
}

// The query dialog, typed into and accepted, adds its query to the page's table in one undo entry.
void TestPublishingDataWindow::createParseQuery()
{
    auto *queries = widget<QTableView>("parseQueriesTable");
    QVERIFY(queries->model());
    const int rows = queries->model()->rowCount();
    // The entry undone before is dropped from the stack by the new one: its index counts.
    const int entries = m_fixture->editor()->undoStack()->index();
    QString title;
    whenShown<ParseQueryDialog>([&title](ParseQueryDialog &dialog) {
        title = dialog.windowTitle();
        auto *name = child<QLineEdit>(dialog, "nameEdit");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("Top games"));
        auto *className = child<QComboBox>(dialog, "classCombo");
        QTest::mouseClick(className->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(className->lineEdit(), QStringLiteral("Game"));
        QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    QTest::mouseClick(widget<QPushButton>("databaseCreateParseQuery"), Qt::LeftButton);
    QTRY_COMPARE(title, QStringLiteral("Create new query"));
    QTRY_COMPARE(queries->model()->rowCount(), rows + 1);
    QCOMPARE(queries->model()->index(rows, 0).data().toString(), QStringLiteral("Top games"));
    QCOMPARE(queries->model()->index(rows, 1).data().toString(), QStringLiteral("Game"));
    QCOMPARE(m_fixture->editor()->undoStack()->index(), entries + 1);
    QCOMPARE(undoText(), QStringLiteral("Undo: Create new parse query"));
    QCOMPARE(m_fixture->boxTexts(), QStringList());
}

void TestPublishingDataWindow::wizardOnScreen_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("delimiter"); // as the list shows it
    QTest::addColumn<bool>("import");
    QTest::newRow("comma") << QByteArray("city,name\nOslo,Anna\nBergen,Ole\n") << "," << true;
    QTest::newRow("tab") << QByteArray("city\tname\nOslo\tAnna\n") << "Tab" << false;
    QTest::newRow("semicolon") << QByteArray("city;name\nOslo;Anna\n") << ";" << false;
}

// The wizard, opened from the page's button beside an inspector whose top lies far enough down that the
// dialog's place beside it would reach below the screen, opens wholly inside the screen that shows the main
// window, its buttons there too. A CSV file chosen shows in the delimiter list the delimiter its preview
// reads it with, and the import records that delimiter in the document.
void TestPublishingDataWindow::wizardOnScreen()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, delimiter);
    QFETCH(bool, import);
    CEditor *editor = m_fixture->editor();
    const QRect screen = editor->screen()->availableGeometry();
    // The whole window on the screen, so that its button can be clicked.
    editor->setGeometry(screen.adjusted(0, 0, -20, -40));
    auto *add = widget<QPushButton>("interactionAddDatabase");
    QTRY_VERIFY(screen.contains(QRect(add->mapToGlobal(QPoint()), add->size())));
    QVERIFY(add->isEnabled());
    clickThroughWindow(add);
    CFormImportDatabase *wizard = nullptr;
    QTRY_VERIFY((wizard = inspector()->findChild<CFormImportDatabase *>()) && wizard->isVisible());
    QVERIFY2(inspector()->mapToGlobal(QPoint()).y() + wizard->height() * 3 / 2 > screen.bottom(),
             "beside the inspector the dialog would reach below the screen");
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QVERIFY2(screen.contains(wizard->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(wizard->x()).arg(wizard->y())
                            .arg(wizard->frameGeometry().width()).arg(wizard->frameGeometry().height())));
    for (const char *name : {"importButton", "cancelButton", "closeButton", "browseButton"}) {
        QWidget *button = child<QWidget>(*wizard, name);
        QVERIFY2(screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())), name);
    }

    const QString file = m_sources.filePath(QStringLiteral("places.csv"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(csv) == csv.size());
    }
    CEditorHooks::setFileDialogHook([file](CEditorHooks::FileDialogKind, const QString &, const QString &,
                                           const QString &) { return file; });
    clickThroughWindow(child<QPushButton>(*wizard, "browseButton"));
    CEditorHooks::setFileDialogHook({});
    QCOMPARE(child<QComboBox>(*wizard, "delimiterCombo")->currentText(), delimiter);
    auto *preview = child<QTableWidget>(*wizard, "previewTable");
    QCOMPARE(preview->columnCount(), 2);
    QCOMPARE(preview->horizontalHeaderItem(1)->text(), QStringLiteral("name"));
    QCOMPARE(preview->item(0, 0)->text(), QStringLiteral("Oslo"));
    if (!import) {
        clickThroughWindow(child<QPushButton>(*wizard, "closeButton"));
        QTRY_VERIFY(!wizard->isVisible());
        return;
    }
    auto *name = child<QLineEdit>(*wizard, "nameEdit");
    clickThroughWindow(name);
    QTest::keyClicks(name, QStringLiteral("Places"));
    QSignalSpy accepted(wizard, &QDialog::accepted);
    clickThroughWindow(child<QPushButton>(*wizard, "importButton"));
    QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, 30000);
    QCOMPARE(sqlite(m_list->database(), QStringLiteral("SELECT city || '|' || name FROM data ORDER BY oka_id")),
             QStringLiteral("Oslo|Anna\nBergen|Ole"));
    const QByteArray document = m_fixture->document();
    const int places = document.indexOf("<databaseInfo name=\"Places\"");
    QVERIFY2(places >= 0, "the database is in the document");
    const QByteArray record = document.mid(places, document.indexOf("/>", places) - places);
    QVERIFY2(record.contains(" csvDelimiter=\",\" "), record.constData());
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestPublishingDataWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_publishing_data_window.moc"
