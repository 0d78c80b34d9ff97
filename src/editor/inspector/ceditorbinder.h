// A binder ties one Qt property of an editor control to one indexed property of document objects, in one
// direction: a model-to-control binder shows the object's value in the control and follows its changes; a
// control-to-model binder turns each user change of the control into an undo command on its targets (one
// object, the project root, or the selected pages, groups, blocks, widgets or styles), or writes an editor
// setting straight into its object; what is typed into a text field while it keeps the focus is one undo
// entry. The change markers of CEditorUtils keep the two directions from echoing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class CAbstractGeneratedClass;
class IEditor;

class CEditorBinder : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        ModelToUi,
        UiToObject,
        UiToMagazine,
        UiToPages,
        UiToGroups,
        UiToBlocks,
        UiToDelegates,
        UiToStyles,
        UiToStyleFonts
    };
    Q_ENUM(Kind)

    // The editor whose selection the control-to-model kinds target; set by the main window while it
    // lives. Without it those kinds drop the change (UiToObject does not need it).
    static IEditor *m_editor;

    // The dynamic bool property of a control whose value is a secret (a password): the undo entry of its
    // edit names the property without the value.
    static const char *secretValueMarker();

    // Null unless the object has a QObject carrying the property named by propertyIndex and the control
    // has controlProperty. The caller owns the binder.
    static CEditorBinder *bindModelToUi(CAbstractGeneratedClass *object, int propertyIndex, QObject *control,
                                        const QByteArray &controlProperty);
    // The same tests; commandId below 0 writes without undo.
    static CEditorBinder *bindUiToObject(QObject *control, const QByteArray &controlProperty,
                                         CAbstractGeneratedClass *object, int propertyIndex, int commandId);
    // Object types 0 to 3 (project, pages, groups, blocks); any other gives null.
    static CEditorBinder *bindUiToSelection(QObject *control, const QByteArray &controlProperty,
                                            int objectType, int propertyIndex);
    static CEditorBinder *bindUiToDelegates(QObject *control, const QByteArray &controlProperty,
                                            int delegateKind, int propertyIndex);
    static CEditorBinder *bindUiToStyles(QObject *control, const QByteArray &controlProperty,
                                         int propertyIndex);
    static CEditorBinder *bindUiToStyleFonts(QObject *control, const QByteArray &controlProperty,
                                             int fontIndex, int propertyIndex);

    // Connects the notify signal of the object's property (ModelToUi, which then shows the value at once)
    // or of the control's property (every other kind). A property without a notify signal connects nothing.
    // parameter: the command id of UiToObject, the widget kind of UiToDelegates, the font index of
    // UiToStyleFonts, else -1.
    CEditorBinder(Kind kind, CAbstractGeneratedClass *object, int propertyIndex, QObject *control,
                  const QByteArray &controlProperty, int parameter);

    Kind kind() const { return m_kind; }
    int parameter() const { return m_parameter; }

    // The model value as the control shows it: the index of the value in the control's "uiValuesList",
    // then for int (2) and double (6) properties (value - "uiValueAddendum") x "uiValueFactor". Whatever
    // does not apply leaves the value as it is.
    static QVariant toControlValue(const QObject *control, QVariant value, int type);
    // The reverse: the list element at the control's index, then value / factor (rounded for an int
    // property) + addendum.
    static QVariant toModelValue(const QObject *control, QVariant value, int type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onGeneratedClassPropertyChanged();
    void onUiPropertyChanged();

private:
    // The typing session of an edit of a text field that has the focus (a new one after each loss of the
    // focus); 0 for other controls and for a field without the focus.
    quint64 typingSession();
    // The control-to-model targets of the kind; empty when there are none (or no editor to ask).
    QStringList targetPaths() const;
    QByteArray objectPropertyName() const;
    // The object's property through its Qt property (so the design/script selection applies).
    QVariant modelValue() const;

    Kind m_kind;
    CAbstractGeneratedClass *m_object;
    int m_propertyIndex;
    // Either side may go before the binder (the window's own controls at shutdown): then it does nothing.
    QPointer<QObject> m_control;
    QByteArray m_controlProperty;
    int m_parameter;
    QPointer<QObject> m_objectGuard;
    quint64 m_typingSession = 0;
    bool m_watchingFocus = false;
};
