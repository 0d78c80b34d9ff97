// Services shared by the editor's panels, dialogs and models: the change markers that tell a user's edit
// from a value the program wrote, the value property of a control, the hand-off of undo commands, colour
// texts, the value lists of combo boxes, the documents folder and template copies, a folder copy, and the
// grab and print of the presentation view. Never instantiated; every operation is static.
#pragma once

#include "cintrospectionproperty.h"

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QPixmap>
#include <QString>
#include <QVariant>

class CAbstractGeneratedClass;
class CUndoCommand;
class QComboBox;
class QWidget;
class QWindow;

class CEditorUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString documentsPath READ documentsPath CONSTANT)

public:
    // The drag-and-drop data types of the editor: the content tree's items, the import tree's items, the
    // scripts table's rules, and the plain-text form the two trees add to their drag data.
    static const QString contentTreeMimeType;
    static const QString importContentTreeMimeType;
    static const QString scriptEntriesMimeType;
    static const QString plainTextMimeType;

    CEditorUtils() = delete;

    // What a control is going through: a value written by the program, or its own command being run.
    enum ChangeType { NoChange = 0, ProgrammaticalChange = 1, ReactiveChange = 2 };

    // Sets the marker of its kind (1 "programmaticalChange", 2 "reactiveChange") on the target for its own
    // life and then to false (not back to an earlier value); other kinds mark nothing.
    class ChangeHelper
    {
    public:
        ChangeHelper(QObject *target, int kind);
        virtual ~ChangeHelper();
        ChangeHelper(const ChangeHelper &) = delete;
        ChangeHelper &operator=(const ChangeHelper &) = delete;

        QObject *target;
        int kind;
    };

    // The presentation view's window that the grabs read; null until the main window attaches its view.
    static void setPresentationWindow(QWindow *window);
    static QWindow *presentationWindow();
    // "<documents>/Kestrova Projects", created (with missing parents) whenever a call finds it missing.
    static QString documentsPath();
    // The template package in the resources' "templates/" folder; empty when there is none.
    static QString getTemplateFilename(const QString &name);
    // A numbered copy of the template in the documents folder; empty on failure.
    static QString getTemplateLocalCopy(const QString &name);

    // 1 while the object's "programmaticalChange" is true, else 2 while its "reactiveChange" is, else 0.
    static int getChangeType(const QObject *object);
    // The name of the Qt property that holds a control's value ("currentData" of a menu box, "currentText"
    // of a font box, "currentIndex" of a combo box, "checked" of an action, else the USER property); null
    // when the control has none.
    static const char *getValuePropertyName(const QObject *object);
    // setPropertyValue with the control's value property; a control without one is left alone.
    static void setWidgetValue(QObject *control, const QVariant &value);
    // Writes a different value while the object carries "programmaticalChange"; an equal value writes
    // nothing, so no change signal follows. Always true.
    static bool setPropertyValue(QObject *object, const char *property, const QVariant &value);
    // Hands the command to the registered editor, which runs and owns it, while the sender carries
    // "reactiveChange". False, the command deleted, when no editor is registered.
    static bool pushCommand(QObject *sender, CUndoCommand *command);
    // The catalogue entry of the property that the object names at index; an empty entry when none.
    static CIntrospectionProperty getPropertyInfo(CAbstractGeneratedClass *object, int index);

    // "#rrggbb" for an opaque colour, else "#aarrggbb", lower case.
    static QString colorToString(const QColor &color);
    // "#AARRGGBB" (nine characters) with alpha first, alpha 0 when its two digits are not hexadecimal;
    // any other text as QColor reads a named colour.
    static QColor stringToColor(const QString &text);

    // Copies the source folder's tree into destination; existing files stay and symbolic links are not
    // followed or copied. A missing source does nothing; the destination itself is made only through its
    // sub-folders.
    static void copyDirectory(const QString &source, const QString &destination);

    static QPixmap grabQuickView();
    // Prints the presentation view in landscape, scaled to fit and centred, on the printer the print
    // dialog gives; a refused dialog or an empty view prints nothing.
    static void printQuickView();
    // The same for a picture; a null picture prints nothing.
    static void printImage(const QImage &image);

    // Names of the dynamic properties that tie a control to a stored value.
    static const char *uiValuesList();
    static const char *uiValueFactor();
    static const char *uiValueAddendum();
    static const char *uiDataKey();
    // The position of the first element of the combo box's "uiValuesList" equal to value (as integers);
    // the value itself when the list is missing or holds no such element.
    static int valueToIndex(const QObject *combo, int value);

    // Replaces the combo box's items by texts; values (a list in item order) become its "uiValuesList".
    static void setupValueList(QComboBox *combo, const QStringList &texts, const QVariant &values);
    // One row of a table of value lists: its list, its source text and its stored value (a keyword where the
    // list stores texts).
    template<typename List>
    struct TableItem
    {
        List list;
        const char *text;
        int value;
        const char *keyword = nullptr;
    };
    // The items of one list out of such a table: texts translated in context with the comment, in table
    // order.
    template<typename Table, typename List>
    static void setupTableList(QComboBox *combo, const char *context, const Table &table, List list,
                               const char *comment)
    {
        QStringList texts;
        QVariantList values;
        QStringList keywords;
        for (const auto &item : table) {
            if (item.list != list)
                continue;
            texts.append(QCoreApplication::translate(context, item.text, comment));
            if (item.keyword)
                keywords.append(QLatin1String(item.keyword));
            else
                values.append(item.value);
        }
        setupValueList(combo, texts, keywords.isEmpty() ? QVariant(values) : QVariant::fromValue(keywords));
    }
    // The fillers of the inspectors' combo boxes: translated items and their "uiValuesList".
    static void setupAlignment(QComboBox *combo);
    static void setupAlignmentHorizontal(QComboBox *combo);
    static void setupAlignmentVertical(QComboBox *combo);
    static void setupAudioRecordFormat(QComboBox *combo);
    static void setupBlendMode(QComboBox *combo);
    static void setupChartType(QComboBox *combo);
    static void setupContentAlignment(QComboBox *combo);
    static void setupControls3d(QComboBox *combo);
    static void setupControlsInputType(QComboBox *combo);
    static void setupControlsType(QComboBox *combo);
    static void setupEasingType(QComboBox *combo);
    static void setupFillMode(QComboBox *combo);
    static void setupFontCapitalization(QComboBox *combo);
    static void setupFontWeight(QComboBox *combo);
    static void setupGradientType(QComboBox *combo);
    static void setupHttpRequestCacheMode(QComboBox *combo);
    static void setupHttpRequestFormat(QComboBox *combo);
    static void setupMessageBubble(QComboBox *combo);
    static void setupMessageDateAlign(QComboBox *combo);
    static void setupMessageName(QComboBox *combo);
    static void setupPosition(QComboBox *combo);
    static void setupPurchaseType(QComboBox *combo);
    static void setupSystemFont(QComboBox *combo);
    static void setupTableItemPressed(QComboBox *combo);
    static void setupTableLayout(QComboBox *combo);
    static void setupVarDate(QComboBox *combo);
    static void setupVideoFillMode(QComboBox *combo);
    static void setupVideoMaskType(QComboBox *combo);
    static void setupWebPopupBehavior(QComboBox *combo);
    static void setupWrapMode(QComboBox *combo);
};
