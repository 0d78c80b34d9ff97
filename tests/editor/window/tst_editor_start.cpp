// The editor started as the program starts it, under a real display (xvfb-run): the program's picture
// option on a fresh profile and offscreen, then the start in this process with its menus, its picture and
// its start-up checkpoints.
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorstartup.h"
#include "utilities/cstartuptimer.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// The outcome of one child run. An exitCode of -1 stands for any run without a normal exit: a
// crash, a timeout or a program that never started.
struct Run
{
    int exitCode = -1;
    QString err;
};

// Runs the editor as a separate process and blocks until it ends. The program's path comes from
// the KESTROVA_EDITOR environment variable; if that is unset, the start fails, waitForFinished()
// returns false and the caller gets -1 with an empty err.
Run runEditor(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("KESTROVA_EDITOR"), arguments);
    Run run;
    // False after two minutes, or at once when the process could not start. The killed process is
    // waited for so that it has ended before QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode() means nothing after a crash, so the exit status is asked first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Asks the platform plugin in use, so it gives an answer only once main() has constructed the
// QApplication.
bool needsDisplay()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}
}

class TestEditorStart : public QObject
{
    Q_OBJECT

private slots:
    void screenshotOnFreshProfile();
    void screenshotOffscreen();
    void startInProcess();
};

void TestEditorStart::screenshotOnFreshProfile()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    QTemporaryDir home;
    const QString picture = home.filePath(QStringLiteral("editor.png"));
    const QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(home.path());
    // The child has exited when this returns, so the picture and the settings file can be read
    // without waiting.
    const Run run = runEditor({QStringLiteral("--screenshot"), picture}, environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err.right(2000)));
    const QImage image(picture);
    // A null image covers both a missing file and one that Qt cannot decode.
    QVERIFY(!image.isNull());
    QVERIFY2(image.width() >= 1024, qPrintable(QString::number(image.width())));
    QFile settings(home.filePath(QStringLiteral("config/Kestrova/Kestrova.conf")));
    QVERIFY2(settings.open(QIODevice::ReadOnly), qPrintable(settings.fileName()));
    const QString text = QString::fromUtf8(settings.readAll());
    QVERIFY2(text.contains(QStringLiteral("videoBackend=Wmf")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("firstRun=true")), qPrintable(text));
}

// Without OpenGL the engine does not start: the error goes to standard error and no picture is written.
void TestEditorStart::screenshotOffscreen()
{
    // There is no skip here: the child gets its own platform below, whatever platform this process
    // runs on.
    QTemporaryDir home;
    const QString picture = home.filePath(QStringLiteral("editor.png"));
    QProcessEnvironment environment = KestrovaTest::isolatedEnvironment(home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With an X display the offscreen platform still finds OpenGL through it.
    environment.remove(QStringLiteral("DISPLAY"));
    const Run run = runEditor({QStringLiteral("--screenshot"), picture}, environment);
    // Unix keeps the low eight bits of an exit code, so a return of -1 arrives as 255. Run's own
    // -1 therefore still means a crash or a timeout and fails here.
    QVERIFY2(run.exitCode == 255, qPrintable(QString::number(run.exitCode) + run.err));
    QVERIFY2(run.err.contains(QStringLiteral("OpenGL acceleration is not available.")), qPrintable(run.err));
    QVERIFY(!QFile::exists(picture));
}

void TestEditorStart::startInProcess()
{
    if (needsDisplay())
        QSKIP("needs a display (run under xvfb-run)");
    // The timer starts before the start-up and lives outside the inner block, so its report can
    // still be read after the editor is gone.
    CStartupTimer timer;
    timer.start();
    {
        // The block ends the life of startup, and with it the editor's; the check for a null
        // instance after the block depends on that.
        CEditorStartup startup;
        QCOMPARE(startup.start(*qApp, {QStringLiteral("Kestrova")}, {}), 0);
        CEditor *editor = startup.editor();
        QVERIFY(editor);
        QCOMPARE(CEditor::instance(), editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        Ui::CEditor *ui = editor->ui();

        // A click on "Insert" opens its menu.
        const QPoint insert = ui->menuBar->actionGeometry(ui->menuInsert->menuAction()).center();
        // actionGeometry() is in the menu bar's own coordinates, so the click has to go to the
        // menu bar.
        QTest::mouseClick(ui->menuBar, Qt::LeftButton, Qt::NoModifier, insert);
        QTRY_VERIFY(ui->menuInsert->isVisible());
        QStringList captions;
        for (const QAction *action : ui->menuInsert->actions()) {
            if (!action->isSeparator())
                captions.append(action->text());
        }
        QCOMPARE(captions, QStringList({"Select file", "Add page", "Add group", "Group selected items",
                                        "Widgets", "Action"}));
        ui->menuInsert->close();
        QTRY_VERIFY(!ui->menuInsert->isVisible());

        // The widgets button pops up its menu modally: look at it from inside and close it.
        QStringList entries;
        QTimer watch;
        watch.setInterval(20);
        // The click further down does not return while the menu is open, so this timer does the
        // looking from the menu's own event loop. It must be running before the click, or nothing
        // would close the menu.
        connect(&watch, &QTimer::timeout, this, [&]() {
            if (QApplication::activePopupWidget() != ui->menuWidgets)
                return;
            for (const QAction *action : ui->menuWidgets->actions())
                entries.append(action->text());
            ui->menuWidgets->close();
            // Without the stop, a later tick that still found the menu active would append the
            // entries a second time and the count would pass 21.
            watch.stop();
        });
        watch.start();
        QTest::mouseClick(ui->buttonOpenWidgets, Qt::LeftButton);
        // Separators are not left out here, unlike in the captions above, so 21 counts all the
        // menu's actions.
        QTRY_COMPARE(entries.size(), 21);
        QCOMPARE(entries.first(), QStringLiteral("Image"));

        // The project tree is drawn in the style sheet's grey.
        const QImage picture = editor->grab().toImage();
        const QPoint inTree(ui->contentsTree->width() / 2, ui->contentsTree->height() - 10);
        // Widget positions are logical while the grabbed image is in device pixels. At a ratio of
        // 2, the point (100, 300) is read at pixel (200, 600).
        const QPoint point = ui->contentsTree->mapTo(editor, inTree) * picture.devicePixelRatio();
        QCOMPARE(picture.pixelColor(point), QColor(QStringLiteral("#333")));
    }
    QCOMPARE(CEditor::instance(), nullptr);

    QStringList checkpoints;
    // Keeps what follows the first "): " of a line, so the measured times do not enter the
    // comparison.
    for (const QString &line : timer.reportLines())
        checkpoints.append(line.section(QStringLiteral("): "), 1));
    // The list is compared whole and in order: a checkpoint that is added, renamed or moved has to
    // be changed here too.
    QCOMPARE(checkpoints, QStringList({"App constructed", "App translated", "Paths, version and analytics",
                                       "OpenGL probed", "Web engine initialized",
                                       "Types registered, controller constructed", "Fonts added",
                                       "Content Controller initialized",
                                       "Editor form constructed", "Editor constructed", "QuickView constructed",
                                       "Inspector constructor called", "Inspector form constructed",
                                       "Inspector constructor finished", "Editor showed", "Startup finalized"}));
    CContentController::shutdown();
    delete CContentController::instance();
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // Qt requires this attribute to be set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEditorStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_start.moc"
