// A small editor program for the crash-and-restore test: starts the editor as the real program does, runs
// one scripted step on the real window and reports on standard output, one line a fact.
//   edit <package>     opens the package, adds a page, prints "saved <pages>" once the autosave wrote it,
//                      then waits to be killed
//   hold <package>     as edit, then adds another page and holds that autosave between writing and
//                      replacing the file: prints "held <pages>" and waits to be killed
//   churn <package>    opens the package, fills it to a large project (CBenchProject, churnObjects objects)
//                      and adds a page each time the autosave wrote the last one: prints "autosave <path
//                      of the file>", then "writing <sha1 of the XML>" before each write replaces the file
//                      and "saved <pages>" after it, until it is killed
//   restore <answer>   answers the restore question with the button of that text ("Restore" or "New"),
//                      prints "pages <n>", "title <title>", "clean <0|1>" and "start dialog <0|1>", then
//                      closes normally
// Every box asked prints "asked <text>" (a save question is answered "No", a notice "Ok"). A step that does not finish
// within 60 s exits with 2.
#include "addpagecommand.h"
#include "cautosaver.h"
#include "ccontentcontroller.h"
#include "cengineseams.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorstartup.h"
#include "cformtemplates.h"
#include "csaveworker.h"
#include "ceditorcontentmodel.h"
#include "cbenchproject.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// The size of the churned project: large enough that its autosave takes many slices.
const int churnObjects = 2000;

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Runs the check every 50 ms until it returns true.
void whenReady(QObject *context, std::function<bool()> check)
{
    auto *poll = new QTimer(context);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, context, [poll, check]() {
        if (check())
            poll->deleteLater();
    });
    poll->start();
}

// Adds a page once the package has opened; after the autosave wrote it, reports and, when holding, adds
// another page whose autosave never replaces the file.
void editStep(CEditor *editor, const QString &package, bool hold)
{
    whenReady(editor, [editor, package, hold]() {
        if (editor->resetInProgress() || !editor->windowTitle().startsWith(package))
            return false;
        // The save worker exists once the first edit is made; its write follows 100 ms later.
        editor->execCommand(new AddPageCommand(editor->magazine()));
        CAutosaver *autosaver = editor->saveWorker()->autosaver();
        auto first = std::make_shared<QMetaObject::Connection>();
        *first = QObject::connect(autosaver, &CAutosaver::saved, editor, [editor, hold, first]() {
            QObject::disconnect(*first);
            const int pages = editor->magazine()->pageCount();
            report(QStringLiteral("saved %1").arg(pages));
            if (!hold)
                return;
            CAutosaver::setBeforeCommitHook([pages](const QByteArray &) {
                report(QStringLiteral("held %1").arg(pages + 1));
                for (;;)
                    QThread::sleep(1);
            });
            editor->execCommand(new AddPageCommand(editor->magazine()));
        });
        return true;
    });
}

void churnStep(CEditor *editor, const QString &package)
{
    whenReady(editor, [editor, package]() {
        if (editor->resetInProgress() || !editor->windowTitle().startsWith(package))
            return false;
        report(QStringLiteral("autosave %1").arg(CAutosaver::autosaveFilePath()));
        CBenchProject::build(editor->magazine(), churnObjects);
        editor->model()->reset();
        CAutosaver::setBeforeCommitHook([](const QByteArray &xml) {
            report(QStringLiteral("writing %1")
                       .arg(QString::fromLatin1(QCryptographicHash::hash(xml, QCryptographicHash::Sha1).toHex())));
        });
        editor->execCommand(new AddPageCommand(editor->magazine()));
        QObject::connect(editor->saveWorker()->autosaver(), &CAutosaver::saved, editor, [editor]() {
            report(QStringLiteral("saved %1").arg(editor->magazine()->pageCount()));
            editor->execCommand(new AddPageCommand(editor->magazine()));
        });
        return true;
    });
}

// After the answer: the restored project, or the start dialog.
void restoreStep(CEditor *editor)
{
    whenReady(editor, [editor]() {
        auto *form = editor->findChild<CFormTemplates *>();
        const bool dialog = form && form->isVisible();
        if (!dialog && editor->windowTitle().isEmpty())
            return false;
        QTimer::singleShot(300, editor, [editor]() {
            auto *form = editor->findChild<CFormTemplates *>();
            report(QStringLiteral("pages %1").arg(editor->magazine()->pageCount()));
            report(QStringLiteral("title %1").arg(editor->windowTitle()));
            report(QStringLiteral("clean %1").arg(editor->undoStack()->isClean() ? 1 : 0));
            report(QStringLiteral("start dialog %1").arg(form && form->isVisible() ? 1 : 0));
            if (form)
                form->close();
            editor->close();
        });
        return true;
    });
}
}

int main(int argc, char *argv[])
{
    CEngineSeams::install();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString step = arguments.value(1);
    const QString value = arguments.value(2);
    CEditorHooks::setMessageBoxHook([value](QMessageBox &box) {
        report(QStringLiteral("asked %1").arg(box.text().replace(QLatin1Char('\n'), QLatin1Char(' '))));
        // A notice (the sample's nested-pages warning) is confirmed.
        if (box.standardButtons() == QMessageBox::Ok)
            return int(QMessageBox::Ok);
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == value)
                return int(box.standardButton(button));
        }
        return int(QMessageBox::No);
    });
    CEditorStartup startup;
    // The package named on the command line is opened by the start, as in the program.
    QStringList startArguments = {arguments.first()};
    if (step != QLatin1String("restore"))
        startArguments << value;
    if (startup.start(app, startArguments, CEditorStartup::Options{true}) != 0)
        return 1;
    if (step == QLatin1String("edit") || step == QLatin1String("hold"))
        editStep(startup.editor(), value, step == QLatin1String("hold"));
    else if (step == QLatin1String("churn"))
        churnStep(startup.editor(), value);
    else
        restoreStep(startup.editor());
    QTimer::singleShot(60000, &app, []() { QCoreApplication::exit(2); });
    const int result = QApplication::exec();
    CContentController::shutdown();
    return result;
}
