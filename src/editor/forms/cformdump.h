// Builds one of the editor's Designer forms on a bare widget and writes what the form made as plain text, so
// a person or a test can read a form's widget tree, pages and focus order without a window.
#pragma once

#include <QStringList>
#include <QWidgetList>

class QWidget;

class CFormDump
{
public:
    // The names of the forms it can build, in the order they are listed.
    static QStringList formNames();
    // Builds the named form on top (a bare QWidget); false and nothing built for an unknown name.
    static bool buildForm(const QString &form, QWidget *top);

    // The widgets under root in walk order, root excluded: the children of a plain QWidget or QFrame, the
    // pages of a QStackedWidget or QTabWidget in index order and a QScrollArea's widget; the walk goes
    // inside no other class.
    static QWidgetList walk(QWidget *root);
    // The line of one widget: name, class, then the settings that apply to it (no indent).
    static QString line(QWidget *widget);
    // root's line, then a line per widget of the walk, indented by two blanks a level.
    static QStringList tree(QWidget *root);
    // For each stack or tab widget of the walk: "STACK INDEX PAGE COUNT" per page (the widgets of the walk
    // under the page), then "STACK current=INDEX PAGE".
    static QStringList pages(QWidget *root);
    // "NAME CLASS" of each widget of the walk under page that takes focus by Tab, in focus-chain order.
    static QStringList focusChain(QWidget *page);
};
