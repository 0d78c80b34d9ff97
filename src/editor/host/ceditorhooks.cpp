/*
 * Routes the editor's modal dialogs, menus and opened URLs through one replaceable function per
 * kind. Each kind has a private accessor holding the hook, a setter that replaces it, and a call
 * that asks the hook first and otherwise uses Qt. The hooks are shared by the whole process, so
 * one that is set stays in force until it is replaced or emptied. siteAddress stands apart and
 * reads a setting.
 */
#include "ceditorhooks.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcSite, "kestrova.editor.site")
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>

CEditorHooks::MessageBoxHook &CEditorHooks::messageBoxHook()
{
    // The static is created on first use, so a hook can be set during static initialization too.
    // Returning a reference lets the setter and execMessageBox work on the same object; the other
    // accessors follow this pattern.
    static MessageBoxHook hook;
    return hook;
}

CEditorHooks::OpenUrlHook &CEditorHooks::openUrlHook()
{
    static OpenUrlHook hook;
    return hook;
}

int CEditorHooks::execMessageBox(QMessageBox &box)
{
    // An empty std::function tests false, which is how an unset or cleared hook leads to the real
    // box.
    if (messageBoxHook())
        return messageBoxHook()(box);
    return box.exec();
}

bool CEditorHooks::openUrl(const QUrl &url)
{
    if (openUrlHook())
        return openUrlHook()(url);
    return QDesktopServices::openUrl(url);
}

void CEditorHooks::setMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook() = std::move(hook);
}

void CEditorHooks::setOpenUrlHook(OpenUrlHook hook)
{
    openUrlHook() = std::move(hook);
}

CEditorHooks::FileDialogHook &CEditorHooks::fileDialogHook()
{
    static FileDialogHook hook;
    return hook;
}

QString CEditorHooks::fileDialog(QWidget *parent, FileDialogKind kind, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    // The hook is not given the parent, so it answers from the kind and the texts alone.
    if (fileDialogHook())
        return fileDialogHook()(kind, caption, dir, filter);
    if (kind == SaveFile)
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    if (kind == ExistingFolder)
        return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

void CEditorHooks::setFileDialogHook(FileDialogHook hook)
{
    fileDialogHook() = std::move(hook);
}

CEditorHooks::OpenFilesHook &CEditorHooks::openFilesHook()
{
    static OpenFilesHook hook;
    return hook;
}

QStringList CEditorHooks::openFiles(QWidget *parent, const QStringList &nameFilters, bool several)
{
    if (openFilesHook())
        return openFilesHook()(nameFilters, several);
    QFileDialog dialog(parent, QString(), QString(), QString());
    // Without filters the dialog keeps its own default.
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

void CEditorHooks::setOpenFilesHook(OpenFilesHook hook)
{
    openFilesHook() = std::move(hook);
}

QString CEditorHooks::siteAddress(const QString &path)
{
    // The setting is read at each call, so a changed host takes effect without a restart.
    const QString host = QSettings().value(QStringLiteral("siteHost")).toString().trimmed();
    if (host.isEmpty()) {
        // The flag lasts for the process, so repeated calls do not fill the log.
        static bool logged = false;
        if (!logged)
            qCInfo(lcSite) << "no site configured (setting siteHost): site links are left out";
        logged = true;
        return QString();
    }
    // One trailing slash is dropped because path is expected to bring its own leading one: host/
    // and /help give host/help. An empty path gives the bare host.
    return (host.endsWith(QLatin1Char('/')) ? host.chopped(1) : host) + path;
}

CEditorHooks::PrintDialogHook &CEditorHooks::printDialogHook()
{
    static PrintDialogHook hook;
    return hook;
}

bool CEditorHooks::printDialog(QPrinter &printer, QWidget *parent)
{
    if (printDialogHook())
        return printDialogHook()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void CEditorHooks::setPrintDialogHook(PrintDialogHook hook)
{
    printDialogHook() = std::move(hook);
}

CEditorHooks::DialogHook &CEditorHooks::dialogHook()
{
    static DialogHook hook;
    return hook;
}

int CEditorHooks::execDialog(QDialog &dialog)
{
    if (dialogHook())
        return dialogHook()(dialog);
    // The qualified call bypasses an overriding exec, so such an override can itself call
    // execDialog without recursing forever.
    return dialog.QDialog::exec();
}

void CEditorHooks::setDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}

CEditorHooks::TextInputHook &CEditorHooks::textInputHook()
{
    static TextInputHook hook;
    return hook;
}

QString CEditorHooks::textInput(QWidget *parent, const QString &title, const QString &label, const QString &text,
                                bool *ok)
{
    // The hook gets the caller's ok pointer as it is, so setting it is up to the hook.
    if (textInputHook())
        return textInputHook()(title, label, text, ok);
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
}

void CEditorHooks::setTextInputHook(TextInputHook hook)
{
    textInputHook() = std::move(hook);
}

CEditorHooks::MenuHook &CEditorHooks::menuHook()
{
    static MenuHook hook;
    return hook;
}

QAction *CEditorHooks::execMenu(QMenu &menu, const QPoint &position)
{
    if (!menuHook())
        return menu.exec(position);
    // QMenu::exec triggers the chosen action itself, but a hook just returns one, so it is
    // triggered here. A hook that also triggered it would run the action twice.
    QAction *chosen = menuHook()(menu, position);
    if (chosen)
        chosen->trigger();
    return chosen;
}

void CEditorHooks::setMenuHook(MenuHook hook)
{
    menuHook() = std::move(hook);
}
