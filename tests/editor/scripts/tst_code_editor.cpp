// The code editors offscreen, on a stub editor scene that records what reaches it: the embedded editor's
// text, modified flag and search, loading and saving files, and the user QML panel with its questions,
// log filter, play mode and the names it refuses.
#include "cacecodeeditor.h"
#include "utilities/cappaths.h"
#include "ceditorhooks.h"
#include "cmessagelog.h"
#include "cqmleditor.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// The members the editor relies on; calls and search terms are recorded in order.
const char *const StubScene = "import QtQuick 2.12\n"
                              "Item {\n"
                              "    property string text\n"
                              "    property string modifiedText\n"
                              "    property string searchTerm\n"
                              "    property string calls\n"
                              "    property string terms\n"
                              "    onSearchTermChanged: terms += searchTerm + ';'\n"
                              "    function find() { calls += 'find;' }\n"
                              "    function findNext() { calls += 'findNext;' }\n"
                              "    function findPrevious() { calls += 'findPrevious;' }\n"
                              "    function clearText() { calls += 'clearText;' }\n"
                              "}\n";
// Has neither the functions nor the searchTerm property, so calls into it can be seen to fail.
const char *const BareScene = "import QtQuick 2.12\nItem { property string text; property string modifiedText }\n";

// The marker tells a file that cannot be opened from an empty one; switchingFileAsks() uses it as
// an expected value.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// What the last message box showed, and how many there were since init().
struct Question
{
    int asked = 0;
    QString title;
    QString text;
    QString yes;
    QString no;
};
}

class TestCodeEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void view();
    void setTextKeepsText_data();
    void setTextKeepsText();
    void modifiedFlag();
    void searchReachesScene();
    void searchWarnsWithoutScene();
    void searchBar();

    void loadFile();
    void saveFile();
    void failedSaveKeepsEdits();

    void qmlEditorParts();
    void saveAndRunTwice();
    void logFilter_data();
    void logFilter();
    void switchingFileAsks_data();
    void switchingFileAsks();
    void hidingAsks();
    void playMode();
    void refusedNames_data();
    void refusedNames();

private:
    // File names are appended directly, so the path has to end with a slash.
    QString cache() const { return CAppPaths::cachePath(); }
    // Gives the scene's root item, where the tests plant text and read back the recorded calls. It
    // is null when the scene did not load.
    static QQuickItem *root(CCodeEditor &editor) { return editor.codeEditor()->view()->rootObject(); }
    void answer(QMessageBox::StandardButton button);

    QTemporaryDir m_scenes;
    Question m_question;
};

void TestCodeEditor::initTestCase()
{
    // The default address can be checked only here, because init() replaces it before the first
    // test.
    QCOMPARE(CAceCodeEditor::sceneUrl(), QUrl(QStringLiteral("qrc:/qml/AceEditor.qml")));
    // The paths are set up before init() empties and recreates the cache folder.
    CAppPaths::init();
    QVERIFY(m_scenes.isValid());
    QVERIFY(writeFile(m_scenes.filePath(QStringLiteral("Stub.qml")), StubScene));
    QVERIFY(writeFile(m_scenes.filePath(QStringLiteral("Bare.qml")), BareScene));
}

void TestCodeEditor::init()
{
    // The address is shared between editors, so it is put back before each test;
    // searchWarnsWithoutScene() points it at the bare scene.
    CAceCodeEditor::setSceneUrl(QUrl::fromLocalFile(m_scenes.filePath(QStringLiteral("Stub.qml"))));
    m_question = Question();
    answer(QMessageBox::Discard);
    // Files saved by one test would be found by the next. The call removes the folder itself too,
    // so it has to be made again.
    QDir(cache()).removeRecursively();
    QVERIFY(QDir().mkpath(cache()));
}

void TestCodeEditor::cleanup()
{
    // The hook captures this test object, so it is taken out after each test.
    CEditorHooks::setMessageBoxHook({});
}

void TestCodeEditor::answer(QMessageBox::StandardButton button)
{
    // Replaces the hook set before, so a test can override the Discard answer from init().
    CEditorHooks::setMessageBoxHook([this, button](QMessageBox &box) {
        ++m_question.asked;
        m_question.title = box.windowTitle();
        m_question.text = box.text();
        // A box without the button leaves an empty label here instead of calling text() on a null
        // pointer.
        m_question.yes = box.button(QMessageBox::Save) ? box.button(QMessageBox::Save)->text() : QString();
        m_question.no = box.button(QMessageBox::Discard) ? box.button(QMessageBox::Discard)->text() : QString();
        return int(button);
    });
}

void TestCodeEditor::view()
{
    CAceCodeEditor editor;
    QQuickView *view = editor.view();
    QCOMPARE(view->objectName(), QStringLiteral("AceCodeEditor"));
    QCOMPARE(view->rootContext()->contextProperty(QStringLiteral("appPaths")).value<QObject *>(),
             CAppPaths::instance());
    QVERIFY(view->rootObject());
    const QList<QWidget *> children = editor.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.first()->minimumSize(), QSize(200, 150));
    QCOMPARE(editor.layout()->contentsMargins(), QMargins());
}

void TestCodeEditor::setTextKeepsText_data()
{
    // Each row holds a character that would need escaping inside a quoted script string: a quote,
    // a backslash or a line break. The trailing backslash would swallow the closing quote.
    QTest::addColumn<QString>("text");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("escaped quote") << QStringLiteral("a\\\"b");
    QTest::newRow("quote") << QStringLiteral("\"");
    QTest::newRow("trailing backslash") << QStringLiteral("a\\");
    QTest::newRow("carriage return") << QStringLiteral("x\r\ny");
}

void TestCodeEditor::setTextKeepsText()
{
    QFETCH(QString, text);
    CAceCodeEditor editor;
    // Raised first, so the last check shows that setText() clears the flag.
    editor.setModified(true);
    editor.setText(text);
    QCOMPARE(editor.view()->rootObject()->property("text").toString(), text);
    QCOMPARE(editor.text(), text);
    QVERIFY(!editor.isModified());
}

void TestCodeEditor::modifiedFlag()
{
    CAceCodeEditor editor;
    QVERIFY(!editor.isModified());
    // Stands for typing: text() returns what the scene holds in modifiedText.
    editor.view()->rootObject()->setProperty("modifiedText", QStringLiteral("edited"));
    QCOMPARE(editor.text(), QStringLiteral("edited"));
    // Any key released in the view counts, navigation keys included.
    QTest::keyRelease(editor.view(), Qt::Key_Left);
    QVERIFY(editor.isModified());
    // Lowered and raised again, so the flag is seen to follow later keys and not only the first
    // one.
    editor.setModified(false);
    QVERIFY(!editor.isModified());
    QTest::keyRelease(editor.view(), Qt::Key_A);
    QVERIFY(editor.isModified());
}

void TestCodeEditor::searchReachesScene()
{
    CAceCodeEditor editor;
    CMessageLog log;
    editor.find();
    editor.findNext();
    editor.findPrev();
    editor.clearText();
    editor.setSearchTerm(QStringLiteral("t"));
    QQuickItem *root = editor.view()->rootObject();
    // The calls come in the order made, and findPrev() arrives under the scene's name
    // findPrevious.
    QCOMPARE(root->property("calls").toString(), QStringLiteral("find;findNext;findPrevious;clearText;"));
    QCOMPARE(root->property("searchTerm").toString(), QStringLiteral("t"));
    QVERIFY2(!CMessageLog::contains(QStringLiteral("Can't")), qPrintable(CMessageLog::lines().join('\n')));
}

void TestCodeEditor::searchWarnsWithoutScene()
{
    // Set before the editor is constructed, so that its view loads the bare scene.
    CAceCodeEditor::setSceneUrl(QUrl::fromLocalFile(m_scenes.filePath(QStringLiteral("Bare.qml"))));
    CAceCodeEditor editor;
    CMessageLog log;
    editor.find();
    editor.findNext();
    editor.findPrev();
    editor.setSearchTerm(QStringLiteral("t"));
    editor.clearText();
    // Five calls but four messages, in the order of the calls.
    const QStringList expected = {QStringLiteral("Can't invoke method find!"),
                                  QStringLiteral("Can't invoke method findNext!"),
                                  QStringLiteral("Can't invoke method findPrevious!"),
                                  QStringLiteral("Can't set searchTerm property!")};
    QStringList found;
    for (const QString &line : CMessageLog::lines()) {
        // Cut at the word itself, so that anything the log puts in front of the message does not
        // matter.
        if (line.contains(QLatin1String("Can't")))
            found << line.mid(line.indexOf(QLatin1String("Can't")));
    }
    // Dropping the edits of a scene that cannot do it is not reported.
    QCOMPARE(found, expected);
}

void TestCodeEditor::searchBar()
{
    CAceCodeEditor editor;
    QWidget *bar = editor.searchBar();
    // The bar is made once; a second call gives the same widget.
    QCOMPARE(editor.searchBar(), bar);
    auto *field = bar->findChild<QLineEdit *>();
    QVERIFY(field);
    QCOMPARE(field->placeholderText(), QStringLiteral("Search..."));
    QTest::keyClicks(field, QStringLiteral("ab"));
    QQuickItem *root = editor.view()->rootObject();
    // Each key sends the whole field, not the new letter: a, then ab. Typing alone calls no find;
    // Return does.
    QCOMPARE(root->property("terms").toString(), QStringLiteral("a;ab;"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(root->property("calls").toString(), QStringLiteral("find;"));
    // The previous button comes first in the bar, and the checks below rely on that order.
    const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->toolTip(), QStringLiteral("Find previous"));
    QCOMPARE(buttons.at(0)->arrowType(), Qt::UpArrow);
    QCOMPARE(buttons.at(1)->toolTip(), QStringLiteral("Find next"));
    QCOMPARE(buttons.at(1)->arrowType(), Qt::DownArrow);
    buttons.at(0)->click();
    buttons.at(1)->click();
    QCOMPARE(root->property("calls").toString(), QStringLiteral("find;findPrevious;findNext;"));
}

void TestCodeEditor::loadFile()
{
    CCodeEditor editor;
    // Old text is planted so that the failed load is seen to empty the editor, not to leave it as
    // it was.
    root(editor)->setProperty("text", QStringLiteral("old"));
    QVERIFY(!editor.loadFile(cache() + QStringLiteral("missing.qml")));
    QCOMPARE(root(editor)->property("text").toString(), QString());
    const QString path = cache() + QStringLiteral("crlf.qml");
    // The bytes c3 a9 are UTF-8 for the letter é. The line ends have to stay CR LF after loading.
    QVERIFY(writeFile(path, "Item {\r\n  // \xc3\xa9\r\n}"));
    editor.codeEditor()->setModified(true);
    QVERIFY(editor.loadFile(path));
    QCOMPARE(root(editor)->property("text").toString(), QStringLiteral("Item {\r\n  // \u00e9\r\n}"));
    QVERIFY(!editor.isModified());
    QCOMPARE(editor.palette().color(QPalette::Button), QColor(QStringLiteral("#aaa")));
}

void TestCodeEditor::saveFile()
{
    CCodeEditor editor;
    QSignalSpy saved(&editor, &CCodeEditor::saved);
    // Saving trims the white space on both ends. With true one space is added after the text, with
    // false none, so the same text gives two different files.
    root(editor)->setProperty("modifiedText", QStringLiteral("  code \n"));
    const QString path = cache() + QStringLiteral("out.qml");
    QVERIFY(editor.saveFile(path, true));
    QCOMPARE(readAll(path), QByteArray("code "));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), path);
    QVERIFY(editor.saveFile(path, false));
    QCOMPARE(readAll(path), QByteArray("code"));
}

void TestCodeEditor::failedSaveKeepsEdits()
{
    QVERIFY(writeFile(cache() + QStringLiteral("a.qml"), "code"));
    // A folder with the name of the file to be written makes opening it fail, whatever rights the
    // user has.
    QVERIFY(QDir(cache()).mkdir(QStringLiteral("a.qml-new.qml")));
    CQmlEditor editor;
    QSignalSpy saved(&editor, &CCodeEditor::saved);
    editor.setFileName(QStringLiteral("a.qml"), QStringLiteral("/page/a"));
    root(editor)->setProperty("modifiedText", QStringLiteral("edited"));
    editor.codeEditor()->setModified(true);
    // Nothing was saved: no signal is sent and the modified flag stays up, so the edits can be
    // saved by another run.
    QCOMPARE(editor.saveAndRun(), false);
    QCOMPARE(saved.size(), 0);
    QVERIFY(editor.isModified());
    // Once the file can be written, the first run writes the text without the trailing space.
    QVERIFY(QDir(cache()).rmdir(QStringLiteral("a.qml-new.qml")));
    QCOMPARE(editor.saveAndRun(), true);
    QCOMPARE(readAll(cache() + QStringLiteral("a.qml-new.qml")), QByteArray("edited"));
    QCOMPARE(saved.size(), 1);
}

void TestCodeEditor::qmlEditorParts()
{
    CQmlEditor editor;
    QCOMPARE(editor.windowTitle(), QStringLiteral("User Script Editor"));
    QCOMPARE(editor.actions().size(), 1);
    QAction *run = editor.actions().first();
    QCOMPARE(run->text(), QStringLiteral("Save and Run"));
    QCOMPARE(run->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    auto *log = editor.findChild<QPlainTextEdit *>();
    QVERIFY(log->isReadOnly());
    QCOMPARE(log->minimumWidth(), 400);
    QCOMPARE(log->maximumWidth(), 400);
    QCOMPARE(log->styleSheet(), QStringLiteral("background-color:#333;"));
    QCOMPARE(editor.codeEditor()->searchBar()->maximumWidth(), 400);
    QLayout *row = editor.layout();
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->count(), 3);
    QCOMPARE(row->itemAt(0)->widget(), editor.codeEditor());
    QVERIFY(row->itemAt(1)->spacerItem());
    QCOMPARE(row->itemAt(1)->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QLayout *column = row->itemAt(2)->layout();
    QCOMPARE(column->itemAt(0)->widget(), editor.codeEditor()->searchBar());
    QCOMPARE(column->itemAt(1)->widget(), log);

    editor.setCodeAreaVisible(false);
    QVERIFY(editor.codeEditor()->isHidden());
    // The expanding spacer gets a size only while the code area is hidden, so it takes the free
    // room in its place.
    QCOMPARE(row->itemAt(1)->spacerItem()->sizeHint(), QSize(1, 1));
    editor.setCodeAreaVisible(true);
    QVERIFY(!editor.codeEditor()->isHidden());
    QCOMPARE(row->itemAt(1)->spacerItem()->sizeHint(), QSize(0, 0));
    QCOMPARE(editor.codeEditor()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(editor.codeEditor()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void TestCodeEditor::saveAndRunTwice()
{
    QVERIFY(writeFile(cache() + QStringLiteral("obj.qml"), "  code \n"));
    CQmlEditor editor;
    QSignalSpy saved(&editor, &CCodeEditor::saved);
    // Loads obj.qml from the cache as it is, white space included, and keeps the second argument
    // as the base path.
    editor.setFileName(QStringLiteral("obj.qml"), QStringLiteral("/page/obj"));
    QCOMPARE(editor.basePath(), QStringLiteral("/page/obj"));
    QCOMPARE(root(editor)->property("text").toString(), QStringLiteral("  code \n"));
    // The slot is called by name through the meta object, so renaming it breaks the test only at
    // run time. The line planted here shows later that a run empties the log.
    QMetaObject::invokeMethod(&editor, "onLoggerMessage", Q_ARG(QString, QStringLiteral("old line")),
                              Q_ARG(QString, CAppPaths::cacheUrl() + QStringLiteral("obj.qml")));
    editor.codeEditor()->setModified(true);
    const QString target = cache() + QStringLiteral("obj.qml-new.qml");
    // The runs alternate: the first writes code and returns true, the second writes code with a
    // trailing space and returns false, the third writes code again. So the file differs from run
    // to run even when the text does not, and false does not by itself mean a failed save: two
    // saved signals came after two runs.
    QCOMPARE(editor.saveAndRun(), true);
    QCOMPARE(readAll(target), QByteArray("code"));
    QVERIFY(!editor.isModified());
    QVERIFY(editor.findChild<QPlainTextEdit *>()->toPlainText().isEmpty());
    QCOMPARE(editor.saveAndRun(), false);
    QCOMPARE(readAll(target), QByteArray("code "));
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved.last().first().toString(), target);
    // The shortcut's action runs the same.
    editor.actions().first()->trigger();
    QCOMPARE(readAll(target), QByteArray("code"));
}

void TestCodeEditor::logFilter_data()
{
    // The address ends with a slash, so taking it out of a message leaves the bare file name.
    const QString url = CAppPaths::cacheUrl();
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    // The second argument decides whether a message is shown: it has to be a .qml file in the
    // cache. The message is then stripped of the cache address at each place where it occurs, as
    // the last row shows.
    QTest::newRow("qml in cache") << QString("at " + url + "a.qml:3") << QString(url + "a.qml")
                                  << QStringLiteral("at a.qml:3");
    QTest::newRow("not qml") << QString("at " + url + "a.js:3") << QString(url + "a.js") << QString();
    QTest::newRow("outside cache") << QStringLiteral("at /x/a.qml:3") << QStringLiteral("file:///x/a.qml")
                                   << QString();
    QTest::newRow("twice") << QString(url + "b.qml " + url + "c.qml") << QString(url + "b.qml")
                           << QStringLiteral("b.qml c.qml");
}

void TestCodeEditor::logFilter()
{
    QFETCH(QString, message);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    CQmlEditor editor;
    QMetaObject::invokeMethod(&editor, "onLoggerMessage", Q_ARG(QString, message), Q_ARG(QString, file));
    auto *log = editor.findChild<QPlainTextEdit *>();
    QCOMPARE(log->toPlainText(), shown);
    editor.clearLog();
    QCOMPARE(log->toPlainText(), QString());
}

void TestCodeEditor::switchingFileAsks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("oldNewFile");
    QTest::newRow("no") << int(QMessageBox::Discard) << QByteArray("<missing>");
    // Closing the box without a choice counts as No.
    QTest::newRow("closed") << int(QMessageBox::Cancel) << QByteArray("<missing>");
    QTest::newRow("yes") << int(QMessageBox::Save) << QByteArray("edited");
}

void TestCodeEditor::switchingFileAsks()
{
    QFETCH(int, button);
    QFETCH(QByteArray, oldNewFile);
    answer(QMessageBox::StandardButton(button));
    QVERIFY(writeFile(cache() + QStringLiteral("one.qml"), "one"));
    QVERIFY(writeFile(cache() + QStringLiteral("two.qml"), "two"));
    CQmlEditor editor;
    // With no edits pending, setting the name asks nothing.
    editor.setFileName(QStringLiteral("one.qml"), QString());
    QCOMPARE(m_question.asked, 0);
    root(editor)->setProperty("modifiedText", QStringLiteral("edited"));
    // Both steps are needed: the property holds the text to save, and the flag is what raises the
    // question.
    editor.codeEditor()->setModified(true);
    editor.setFileName(QStringLiteral("two.qml"), QString());
    QCOMPARE(m_question.asked, 1);
    QCOMPARE(m_question.title, QStringLiteral("User Script Editor"));
    QCOMPARE(m_question.text, QStringLiteral("<h3>Save the changes in Code Editor?</h3>"));
    QCOMPARE(m_question.yes, QStringLiteral("Yes"));
    QCOMPARE(m_question.no, QStringLiteral("No"));
    // The edits go to the new file of the old name, not to that of two.qml; this is the first
    // save, so no space is added.
    QCOMPARE(readAll(cache() + QStringLiteral("one.qml-new.qml")), oldNewFile);
    const bool discarded = button != QMessageBox::Save;
    // The scene is told to drop its edits only when they were not saved.
    QCOMPARE(root(editor)->property("calls").toString(), discarded ? QStringLiteral("clearText;") : QString());
    QVERIFY(!editor.isModified());
    QCOMPARE(root(editor)->property("text").toString(), QStringLiteral("two"));
    QCOMPARE(editor.fileName(), QStringLiteral("two.qml"));
}

void TestCodeEditor::hidingAsks()
{
    CQmlEditor editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.hide();
    QCOMPARE(m_question.asked, 0);
    editor.show();
    editor.codeEditor()->setModified(true);
    editor.hide();
    QCOMPARE(m_question.asked, 1);
    QCOMPARE(m_question.text, QStringLiteral("<h3>Save the changes in Code Editor?</h3>"));
    // init() answers Discard, so the edits are dropped and the flag is down.
    QVERIFY(!editor.isModified());
}

void TestCodeEditor::playMode()
{
    QWidget window;
    // The window is the parent and deletes the editor at the end of the test.
    auto *editor = new CQmlEditor(&window);
    window.show();
    QVERIFY(editor->isVisible());
    QMetaObject::invokeMethod(editor, "hideOrShowOnPlaymode", Q_ARG(bool, true));
    QVERIFY(!editor->isVisible());
    // Never opened: leaving play mode leaves the panel hidden.
    QMetaObject::invokeMethod(editor, "hideOrShowOnPlaymode", Q_ARG(bool, false));
    QVERIFY(!editor->isVisible());
    // Records that the panel was opened; from now on leaving play mode brings it back.
    editor->setEditorShown(true);
    QMetaObject::invokeMethod(editor, "hideOrShowOnPlaymode", Q_ARG(bool, true));
    QVERIFY(!editor->isVisible());
    QMetaObject::invokeMethod(editor, "hideOrShowOnPlaymode", Q_ARG(bool, false));
    QVERIFY(editor->isVisible());
}

void TestCodeEditor::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    // The second column is the file that would appear if the name were accepted: the cleaned path
    // with -new.qml at its end.
    const QString outside = QDir::cleanPath(CAppPaths::cachePath() + QStringLiteral("../x.qml"));
    QTest::newRow("parent") << QStringLiteral("../x.qml") << QString(outside + QStringLiteral("-new.qml"));
    QTest::newRow("absolute") << m_scenes.filePath(QStringLiteral("Stub.qml"))
                              << m_scenes.filePath(QStringLiteral("Stub.qml-new.qml"));
}

void TestCodeEditor::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    // The file outside the cache exists, so the empty editor below comes from the refusal and not
    // from a missing file. In the absolute row, Stub.qml exists since initTestCase().
    QVERIFY(writeFile(QDir::cleanPath(cache() + QStringLiteral("../x.qml")), "outside"));
    CQmlEditor editor;
    QSignalSpy saved(&editor, &CCodeEditor::saved);
    root(editor)->setProperty("text", QStringLiteral("before"));
    CMessageLog log;
    editor.setFileName(name, QString());
    QCOMPARE(root(editor)->property("text").toString(), QString());
    QVERIFY(CMessageLog::contains(QStringLiteral("Refused the code file name")));
    // Even with edits pending a refused name gives no place to save to: no file, no signal.
    root(editor)->setProperty("modifiedText", QStringLiteral("code"));
    editor.codeEditor()->setModified(true);
    QCOMPARE(editor.saveAndRun(), false);
    QVERIFY(!QFile::exists(written));
    QCOMPARE(saved.size(), 0);
}

int main(int argc, char *argv[])
{
    // Comes before QApplication and before any path is asked for.
    KestrovaTest::isolateEnvironment();
    // The stub scene renders without OpenGL on the offscreen platform.
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestCodeEditor test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_code_editor.moc"
