// The code editors on the real web editor page under a display (xvfb-run): texts that look like code
// come back unchanged, typed keys mark the text modified and reach it, and the user code panel in the
// running editor window opens, shows a file of the cache and saves the typed code with Ctrl+B.
#include "cacecodeeditor.h"
#include "utilities/cappaths.h"
#include "ceditor.h"
#include "ceditorstartup.h"
#include "cqmleditor.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSet>

#include <memory>

namespace {
const int PageTimeout = 60000;

bool pageLoaded(CAceCodeEditor *editor)
{
    QQuickItem *root = editor->view()->rootObject();
    return root && root->property("reallyLoaded").toBool();
}

// Clicks into the page so that its editor takes the keys, then types one key.
void typeInto(CAceCodeEditor *editor, Qt::Key key)
{
    QQuickView *view = editor->view();
    view->requestActivate();
    editor->view()->rootObject()->forceActiveFocus();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() / 2, 8));
    QTest::qWait(300);
    QTest::keyClick(view, key);
}

// How many colours an area has (enough to tell a flat area from a drawn one).
int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
}

class TestCodeEditorWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageKeepsText();
    void typedKeys();
    void panelInEditor();
};

void TestCodeEditorWeb::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(QFile::exists(CAppPaths::resourcesPath() + QStringLiteral("ace/editor.html")),
             qPrintable(CAppPaths::resourcesPath()));
}

void TestCodeEditorWeb::pageKeepsText()
{
    CAceCodeEditor editor;
    editor.resize(500, 300);
    editor.show();
    QTRY_VERIFY_WITH_TIMEOUT(pageLoaded(&editor), PageTimeout);
    const QString text = QStringLiteral("say(\"hi\"); path = 'C:\\\\dir\\n';\n</script><b>x</b>\n'); x(); ('\n"
                                        "a\\\"b \\");
    editor.setText(text);
    // What text() gives from now on is read back from the page.
    editor.view()->rootObject()->setProperty("modifiedText", QString());
    QTRY_COMPARE_WITH_TIMEOUT(editor.text(), text, 20000);
    QVERIFY(!editor.isModified());
}

void TestCodeEditorWeb::typedKeys()
{
    CAceCodeEditor editor;
    editor.resize(500, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTRY_VERIFY_WITH_TIMEOUT(pageLoaded(&editor), PageTimeout);
    editor.setText(QStringLiteral("abc"));
    typeInto(&editor, Qt::Key_X);
    QVERIFY(editor.isModified());
    QTRY_VERIFY_WITH_TIMEOUT(editor.text().contains(QLatin1Char('x')), 20000);
    QCOMPARE(editor.text().size(), 4);
}

void TestCodeEditorWeb::panelInEditor()
{
    CEditorStartup startup;
    QCOMPARE(startup.start(*qApp, {QStringLiteral("Kestrova")}, {}), 0);
    CEditor *window = startup.editor();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The start dialog would keep the typed keys from the window.
    QTRY_VERIFY(QApplication::activeModalWidget());
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->reject();
    }
    QTRY_VERIFY(!QGuiApplication::modalWindow());
    window->showNormal();
    window->resize(1400, 900);
    Ui::CEditor *ui = window->ui();
    QTest::mouseClick(ui->buttonOpenQml, Qt::LeftButton);
    auto *panel = ui->frameActionsEditor->findChild<CQmlEditor *>();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QTRY_VERIFY(ui->splitterActions->sizes().at(1) > 0);

    QFile file(CAppPaths::cachePath() + QStringLiteral("code.qml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.12\nItem { }\n");
    file.close();
    // The code area shows only for an object with code, as after "Add new code".
    panel->setCodeAreaVisible(true);
    panel->setFileName(QStringLiteral("code.qml"), QString());
    CAceCodeEditor *code = panel->codeEditor();
    QTRY_VERIFY_WITH_TIMEOUT(pageLoaded(code), PageTimeout);
    code->view()->rootObject()->setProperty("modifiedText", QString());
    QTRY_COMPARE_WITH_TIMEOUT(code->text(), QStringLiteral("import QtQuick 2.12\nItem { }\n"), 20000);

    // Other windows the start opens (the templates form) would take the focus from the window.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible())
            top->hide();
    }
    QApplication::setActiveWindow(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // "x" typed into the page of the running window.
    typeInto(code, Qt::Key_X);
    QVERIFY(panel->isModified());
    QTRY_VERIFY_WITH_TIMEOUT(code->text().contains(QLatin1Char('x')), 20000);
    QCOMPARE(code->text().size(), QStringLiteral("import QtQuick 2.12\nItem { }\n").size() + 1);
    const QByteArray edited = code->text().trimmed().toUtf8();

    // Ctrl+B with the focus in the log pane.
    QApplication::setActiveWindow(window);
    auto *log = panel->findChild<QPlainTextEdit *>();
    QVERIFY(log);
    log->setFocus();
    QTRY_VERIFY(log->hasFocus());
    QTest::keyClick(log, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(readAll(CAppPaths::cachePath() + QStringLiteral("code.qml-new.qml")), edited);
    QVERIFY(!panel->isModified());

    // The screen's picture: the dark log pane and a code area that shows more than its background.
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const QRect logArea(log->viewport()->mapTo(window, QPoint()), log->viewport()->size());
    QCOMPARE(shot.pixelColor(logArea.bottomRight() - QPoint(4, 4)), QColor(QStringLiteral("#333")));
    QVERIFY(colourCount(shot.copy(QRect(code->mapTo(window, QPoint()), code->size()))) > 1);

    // Leaving with saved code asks nothing.
    panel->hide();
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // The web engine runs as root only without its sandbox, and needs shared OpenGL contexts.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestCodeEditorWeb test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_code_editor_web.moc"
