// The editor's modal message boxes, its file dialogs and the URLs it hands to other programs, through
// replaceable hooks so that tests answer the boxes and dialogs and see the URLs. Without a hook the box
// runs modally, the platform's file dialog asks and the desktop opens the URL.
#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QMessageBox;
class QPoint;
class QPrinter;
class QWidget;

class CEditorHooks
{
public:
    // Runs a prepared box and returns its result (the standard button clicked).
    using MessageBoxHook = std::function<int(QMessageBox &box)>;
    using OpenUrlHook = std::function<bool(const QUrl &url)>;
    // Answers a file dialog: the chosen file name (or folder), empty when cancelled. A folder dialog
    // shows folders only and takes no filter.
    enum FileDialogKind { OpenFile, SaveFile, ExistingFolder };
    using FileDialogHook = std::function<QString(FileDialogKind kind, const QString &caption,
                                                 const QString &dir, const QString &filter)>;

    // Answers an open dialog for existing files (several, or exactly one): the chosen files, empty when
    // cancelled. The name filters may be empty (no filter).
    using OpenFilesHook = std::function<QStringList(const QStringList &nameFilters, bool several)>;

    // Sets up the printer for a print (with the print dialog): true when the user accepted.
    using PrintDialogHook = std::function<bool(QPrinter &printer)>;

    // Runs a prepared dialog modally (or answers it) and returns its result (QDialog::DialogCode).
    using DialogHook = std::function<int(QDialog &dialog)>;
    // Answers a one-line text question: the text, with ok set to whether the user confirmed it.
    using TextInputHook = std::function<QString(const QString &title, const QString &label,
                                                const QString &text, bool *ok)>;

    // Runs a prepared menu at a global position (or answers it) and returns the action chosen, null when
    // none; execMenu triggers the action a hook returns, as the menu does.
    using MenuHook = std::function<QAction *(QMenu &menu, const QPoint &position)>;

    static int execMessageBox(QMessageBox &box);
    // The hook's answer, else the dialog's own modal run (QDialog::exec, not an override of it).
    static int execDialog(QDialog &dialog);
    static QAction *execMenu(QMenu &menu, const QPoint &position);
    static bool openUrl(const QUrl &url);
    static QString fileDialog(QWidget *parent, FileDialogKind kind, const QString &caption, const QString &dir,
                              const QString &filter);
    // A modal open dialog with empty caption and folder; the selected files, empty when not accepted.
    static QStringList openFiles(QWidget *parent, const QStringList &nameFilters, bool several);
    static bool printDialog(QPrinter &printer, QWidget *parent);
    // A modal text question with normal echo, preset with text; ok tells whether it was confirmed.
    static QString textInput(QWidget *parent, const QString &title, const QString &label, const QString &text,
                             bool *ok);
    // The product site's base address (the setting "siteHost") followed by path; empty, logged once, when
    // no site is configured, so nothing is fetched and no link is shown.
    static QString siteAddress(const QString &path = QString());
    // An empty hook restores the default.
    static void setMessageBoxHook(MessageBoxHook hook);
    static void setOpenUrlHook(OpenUrlHook hook);
    static void setFileDialogHook(FileDialogHook hook);
    static void setOpenFilesHook(OpenFilesHook hook);
    static void setPrintDialogHook(PrintDialogHook hook);
    static void setDialogHook(DialogHook hook);
    static void setTextInputHook(TextInputHook hook);
    static void setMenuHook(MenuHook hook);

private:
    static MessageBoxHook &messageBoxHook();
    static OpenUrlHook &openUrlHook();
    static FileDialogHook &fileDialogHook();
    static OpenFilesHook &openFilesHook();
    static PrintDialogHook &printDialogHook();
    static DialogHook &dialogHook();
    static TextInputHook &textInputHook();
    static MenuHook &menuHook();
};
