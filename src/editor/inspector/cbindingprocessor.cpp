#include "cbindingprocessor.h"

#include "cabstractgeneratedclass.h"
#include "ceditorbinder.h"
#include "ceditorutils.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBindingProcessor, "editor.binder")

namespace {
IEditor *&editorReference()
{
    static IEditor *editor = nullptr;
    return editor;
}
}

CBindingProcessor::CBindingProcessor(QObject *parent)
    : QObject(parent)
{
}

CBindingProcessor::~CBindingProcessor() = default;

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
    const char *name = widget ? CEditorUtils::getValuePropertyName(widget) : nullptr;
    if (!name)
        return false;
    return keep(CEditorBinder::bindUiToObject(widget, name, object, index, extra));
}

bool CBindingProcessor::bindProperty(CAbstractGeneratedClass *object, const int &index, QObject *widget)
{
    const char *name = widget ? CEditorUtils::getValuePropertyName(widget) : nullptr;
    if (!name)
        return false;
    if (keep(CEditorBinder::bindModelToUi(object, index, widget, name)))
        return true;
    qCDebug(lcBindingProcessor) << "Editor: Can not bind property " << name << "of object" << widget
                                << "to property" << index << "of object"
                                << (object ? object->getQObject() : nullptr);
    return false;
}

bool CBindingProcessor::keep(CEditorBinder *binder)
{
    if (!binder)
        return false;
    m_binders.emplace_back(binder);
    return true;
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
