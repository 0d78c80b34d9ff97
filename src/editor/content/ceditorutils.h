// Helpers of the editor's controls and templates: the markers and value lists of controls, the template
// packages and their local copies, the view grab. Printing is a stand-in that does nothing yet.
#pragma once

#include <QPixmap>
#include <QString>
#include <QVariant>

class QWindow;

class CEditorUtils
{
public:
    // The drag-and-drop data types of the editor: the content tree's items, the import tree's items, the
    // scripts table's rules, and the plain-text form the two trees add to their drag data.
    static const QString contentTreeMimeType;
    static const QString importContentTreeMimeType;
    static const QString scriptEntriesMimeType;
    static const QString plainTextMimeType;

    // The presentation view's window that the grabs read; null until the main window attaches its view.
    static void setPresentationWindow(QWindow *window);
    static QWindow *presentationWindow();
    // The template package in the resources' "templates/" folder; empty when there is none.
    static QString getTemplateFilename(const QString &name);
    // A numbered copy of the template in the documents folder's "Kestrova Projects"; empty on failure.
    static QString getTemplateLocalCopy(const QString &name);
    // 1 while the object carries "programmaticalChange", 2 for "reactiveChange", else 0.
    static int getChangeType(const QObject *object);
    // The index of value in the object's "uiValuesList"; the value itself when the object has no list.
    static int valueToIndex(const QObject *object, int value);
    // Sets the object's value property ("checkedActionId" of an action group) while it is marked as a
    // programmatical change.
    static void setWidgetValue(QObject *object, const QVariant &value);
    // The name of the Qt property that holds a control's value: "checked" for an action, else the user
    // property.
    static QByteArray getValuePropertyName(const QObject *object);
    static QPixmap grabQuickView();
    static void printPresentation();
};
