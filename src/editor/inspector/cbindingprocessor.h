// Stand-in: the binding of inspector controls to indexed properties. Until the inspector area builds it,
// it offers the two direct bindings the main window makes for its own settings: a control's value written
// straight into an object's property (no undo), and the property shown in the control.
#pragma once

#include <QObject>
#include <QVector>

class CAbstractGeneratedClass;
class CBase;
class CPage;
class CPagesContainer;
class IEditor;

class CBindingProcessor : public QObject
{
    Q_OBJECT

public:
    explicit CBindingProcessor(QObject *parent = nullptr);

    // The editor the binders read the selection from (process-wide).
    static void setEditor(IEditor *editor);
    static IEditor *editor();

    // Each change of the control's value is written into property index of object; extra is the
    // command id, and below 0 the write is direct. Returns false when either side cannot be bound.
    bool bindUiValue(QObject *widget, CAbstractGeneratedClass *object, int index, int extra);
    // The control shows property index of object now and after each change.
    bool bindProperty(CAbstractGeneratedClass *object, const int &index, QObject *widget);

public slots:
    void whenCurrentBaseChanged(CBase *newBase);
    void whenCurrentPagesContainerChanged(CPagesContainer *newPagesContainer);
    void whenCurrentPageChanged(CPage *newPage);

private slots:
    void onModelChanged();
    void onControlChanged();

private:
    struct Binding
    {
        CAbstractGeneratedClass *object;
        int index;
        QObject *widget;
        QByteArray widgetProperty;
        bool toModel;
    };
    void showInControl(const Binding &binding);

    QVector<Binding> m_bindings;
};
