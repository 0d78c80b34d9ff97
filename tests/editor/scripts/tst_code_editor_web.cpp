// The code editors on the real web editor page under a display (xvfb-run): texts that look like code
// come back unchanged, typed keys mark the text modified and reach it, and the user code panel in the
// running editor window opens, shows a file of the cache and saves the typed code with Ctrl+B.
#include "cacecodeeditor.h"
#include "cappaths.h"
#include "ceditor.h"
#include "ceditorstartup.h"
#include "cqmleditor.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QQuickItem>
#include <QQuickView>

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
    panel->setFileName(QStringLiteral("code.qml"), QString());
    CAceCodeEditor *code = panel->codeEditor();
    QTRY_VERIFY_WITH_TIMEOUT(pageLoaded(code), PageTimeout);
    code->view()->rootObject()->setProperty("modifiedText", QString());
    QTRY_COMPARE_WITH_TIMEOUT(code->text(), QStringLiteral("import QtQuick 2.12\nItem { }\n"), 20000);

    // The edit arrives as the page reports it (typing into the page is checked in typedKeys).
    code->view()->rootObject()->setProperty("modifiedText", QStringLiteral("import QtQuick 2.12\nItem { x: 1 }\n"));
    code->setModified(true);
    QVERIFY(panel->isModified());
    const QByteArray edited = code->text().trimmed().toUtf8();

    // Ctrl+B's action (the window does not get the keyboard focus under the test display).
    panel->actions().first()->trigger();
    QCOMPARE(readAll(CAppPaths::cachePath() + QStringLiteral("code.qml-new.qml")), edited);
    QVERIFY(!panel->isModified());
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
