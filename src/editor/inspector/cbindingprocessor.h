// The editor's one binding processor: it makes the binders that tie the property panels' controls to document
// properties, owns them in one list per lifetime and drops the lists that follow the current object when the
// editor announces a new current base, pages container or page. A control is prepared once, by its first
// model-to-control binding: the catalogue entry of that property gives its tool tip, caption and range.
#pragma once

#include <QList>
#include <QObject>

class CAbstractGeneratedClass;
class CEditorBinder;

class CBindingProcessor : public QObject
{
    Q_OBJECT

public:
    // The lifetimes of the binders; the values index the lists.
    enum BindingType {
        // Model to control on objects that live as long as the project; kept until the processor goes.
        PermanentBinding = 0,
        // Every control-to-model binder; kept until the processor goes.
        UiToModelBinding = 1,
        // Model to control on the current base, its style or font.
        CurrentBaseBinding = 2,
        CurrentPagesContainerBinding = 3,
        CurrentPageBinding = 4
    };
    Q_ENUM(BindingType)

    explicit CBindingProcessor(QObject *parent = nullptr);
    ~CBindingProcessor() override;

    // The control shows property index of object now and after each change, filed under type; the control
    // is prepared after the first value is written, and the label gets the property's title. False, with a
    // debug line, when either side lacks its property.
    bool bindProperty(CAbstractGeneratedClass *object, const int &index, QObject *control, BindingType type,
                      QObject *label = nullptr);
    // Files the binder under type; a type outside the lists deletes it.
    void addBinder(CEditorBinder *binder, BindingType type);
    // Each user change of the control becomes a command on object (commandId, see createObjectPropertyCommand)
    // or, with a negative id, a direct write. False when either side lacks its property.
    bool bindUiValue(QObject *control, CAbstractGeneratedClass *object, int index, int commandId);
    // Each user change becomes one command on the selected objects of a kind: 0 the project root, 1 pages,
    // 2 block groups, 3 blocks; any other kind binds nothing.
    void bindSelectedItemsValue(QObject *control, int selectionKind, int index);
    // ... on the delegates of the selected blocks of that widget kind.
    void bindDelegateValue(QObject *control, int delegateKind, int index);
    // ... on the styles of every selected object.
    void bindStyleValue(QObject *control, int index);
    // ... on font fontIndex of the styles of every selected object.
    void bindStyleFontValue(QObject *control, int fontIndex, int index);

    const QList<CEditorBinder *> &binders(BindingType type) const;

public slots:
    void whenCurrentBaseChanged();
    void whenCurrentPagesContainerChanged();
    void whenCurrentPageChanged();

private:
    static constexpr int listCount = CurrentPageBinding + 1;

    // Files a control-to-model binder; a null one is not filed.
    void addUiBinder(CEditorBinder *binder);
    void clear(BindingType type);
    // Tool tip, check-box caption and spin-box range from the catalogue, once per control.
    static void prepareControl(CAbstractGeneratedClass *object, int index, QObject *control, QObject *label);

    QList<CEditorBinder *> m_lists[listCount];
};
