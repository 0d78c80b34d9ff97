// The editor's modal warning: the text, one "Ok" button, and an informative text that goes to the
// details when it is long, the details then made wide enough for its widest line (at most 1,000 pixels
// and a margin). Shown through CEditorHooks, so tests answer it.
#pragma once

class QMessageBox;
class QString;
class QWidget;

class CWarningBox
{
public:
    static void show(QWidget *parent, const QString &text, const QString &informativeText);
    // The box as show() opens it.
    static void prepare(QMessageBox &box, const QString &text, const QString &informativeText);
};
