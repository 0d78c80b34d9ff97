/*
 * Builds a property panel and connects five change signals of the editor to its slots, so the
 * panel follows the editor without being called by it.
 */
#include "cinspectorfactory.h"

#include "ceditor.h"
#include "cinspector.h"

#include "tree/cpage.h"
#include "tree/cpagescontainer.h"

CInspector *CInspectorFactory::createInspector(CEditor *editor, int type, QWidget *dock)
{
    auto *inspector = new CInspector(editor, type, dock ? dock : editor);
    // The flag turns the child into a window of its own; without it the panel would be embedded in
    // the editor.
    if (!dock)
        inspector->setWindowFlag(Qt::Tool);
    // A panel without an editor follows nothing.
    if (!editor)
        return inspector;
    QObject::connect(editor, &CEditor::currentBaseChanged, inspector, &CInspector::whenCurrentBaseChanged);
    QObject::connect(editor, &CEditor::currentPagesContainerChanged, inspector,
                     &CInspector::whenCurrentPagesContainerChanged);
    QObject::connect(editor, &CEditor::currentPageChanged, inspector, &CInspector::whenCurrentPageChanged);
    QObject::connect(editor, &CEditor::groupXChanged, inspector, &CInspector::whenGroupXChanged);
    QObject::connect(editor, &CEditor::groupYChanged, inspector, &CInspector::whenGroupYChanged);
    return inspector;
}
