#include "cbindingprocessor.h"

#include "cabstractgeneratedclass.h"
#include "ceditorutils.h"

#include <QMetaProperty>

namespace {
IEditor *&editorReference()
{
    static IEditor *editor = nullptr;
    return editor;
}

QMetaProperty qtProperty(const QObject *object, const QByteArray &name)
{
    const QMetaObject *meta = object->metaObject();
    return meta->property(meta->indexOfProperty(name.constData()));
}
}

CBindingProcessor::CBindingProcessor(QObject *parent)
    : QObject(parent)
{
}

void CBindingProcessor::setEditor(IEditor *editor)
{
    editorReference() = editor;
}

IEditor *CBindingProcessor::editor()
{
    return editorReference();
}

bool CBindingProcessor::bindUiValue(QObject *widget, CAbstractGeneratedClass *object, int index, int extra)
{
    if (!widget || !object || !object->getQObject() || extra >= 0)
        return false;
    const QByteArray name = CEditorUtils::getValuePropertyName(widget);
    const QMetaProperty property = qtProperty(widget, name);
    if (!property.hasNotifySignal())
        return false;
    const int slot = metaObject()->indexOfSlot("onControlChanged()");
    QMetaObject::connect(widget, property.notifySignalIndex(), this, slot);
    m_bindings.append({object, index, widget, name, true});
    return true;
}

bool CBindingProcessor::bindProperty(CAbstractGeneratedClass *object, const int &index, QObject *widget)
{
    if (!widget || !object || !object->getQObject())
        return false;
    const QMetaProperty property = qtProperty(object->getQObject(), object->propertyName(index).toLatin1());
    if (!property.hasNotifySignal())
        return false;
    const int slot = metaObject()->indexOfSlot("onModelChanged()");
    QMetaObject::connect(object->getQObject(), property.notifySignalIndex(), this, slot);
    const Binding binding{object, index, widget, CEditorUtils::getValuePropertyName(widget), false};
    m_bindings.append(binding);
    showInControl(binding);
    return true;
}

void CBindingProcessor::showInControl(const Binding &binding)
{
    QVariant value(binding.object->getProperty(binding.index));
    const QMetaProperty property = qtProperty(binding.widget, binding.widgetProperty);
    if (value.convert(property.userType()))
        CEditorUtils::setWidgetValue(binding.widget, value);
}

void CBindingProcessor::onModelChanged()
{
    for (const Binding &binding : qAsConst(m_bindings)) {
        if (!binding.toModel && binding.object->getQObject() == sender())
            showInControl(binding);
    }
}

void CBindingProcessor::onControlChanged()
{
    QObject *control = sender();
    if (CEditorUtils::getChangeType(control) == 1)
        return;
    for (const Binding &binding : qAsConst(m_bindings)) {
        if (!binding.toModel || binding.widget != control)
            continue;
        const QVariant value = control->property(binding.widgetProperty.constData());
        binding.object->setProperty(binding.index, value.toString());
    }
}

void CBindingProcessor::whenCurrentBaseChanged(CBase *)
{
}

void CBindingProcessor::whenCurrentPagesContainerChanged(CPagesContainer *)
{
}

void CBindingProcessor::whenCurrentPageChanged(CPage *)
{
}
