// Stand-in: the binding of inspector controls to indexed properties. Until the inspector area builds it,
// it offers the two bindings the main window makes for its own settings, on real editor binders that it
// keeps until it goes: a control's value written into an object's property, and the property shown in the
// control.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

class CAbstractGeneratedClass;
class CBase;
class CEditorBinder;
class CPage;
class CPagesContainer;
class IEditor;

class CBindingProcessor : public QObject
{
    Q_OBJECT

public:
    explicit CBindingProcessor(QObject *parent = nullptr);
    ~CBindingProcessor() override;

    // The editor that CEditorUtils hands commands to (process-wide).
    static void setEditor(IEditor *editor);
    static IEditor *editor();

    // Each change of the control's value is written into property index of object; extra is the
    // command id, and below 0 the write is direct. Returns false when either side cannot be bound.
    bool bindUiValue(QObject *widget, CAbstractGeneratedClass *object, int index, int extra);
    // The control shows property index of object now and after each change; false when either side
    // cannot be bound.
    bool bindProperty(CAbstractGeneratedClass *object, const int &index, QObject *widget);

public slots:
    void whenCurrentBaseChanged(CBase *newBase);
    void whenCurrentPagesContainerChanged(CPagesContainer *newPagesContainer);
    void whenCurrentPageChanged(CPage *newPage);

private:
    bool keep(CEditorBinder *binder);

    std::vector<std::unique_ptr<CEditorBinder>> m_binders;
};
