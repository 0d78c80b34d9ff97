// The main window's user code and ready-made rules, as slots that hand the work to CEditorUserCode.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ceditorusercode.h"

// Makes the one helper that the slots below forward to without a null check, so it must run before
// any of them. The helper's wish for a new component comes back to the window as a signal.
void CEditor::createUserCode()
{
    d->m_userCode = new CEditorUserCode(this, d->m_ui, d->m_importerModule, this);
    connect(d->m_userCode, &CEditorUserCode::newComponentWanted, this, &CEditor::addCustomDelegate);
}

void CEditor::setQmlFileName() { d->m_userCode->showCode(); }
void CEditor::on_buttonQmlNew_clicked() { d->m_userCode->addCode(); }
void CEditor::on_buttonQmlDelete_clicked() { d->m_userCode->removeCode(); }
void CEditor::on_buttonQmlRun_clicked() { d->m_userCode->runCode(); }
// The sender tells the helper which object reported the save.
void CEditor::whenQmlEditorSaved(const QString &fileName) { d->m_userCode->codeSaved(sender(), fileName); }
void CEditor::insertAction() { d->m_userCode->insertRule(); }

void CEditor::insertCustomAction()
{
    // The triggering object's name selects the ready rule; a direct call passes an empty name.
    d->m_userCode->insertReadyRule(sender() ? sender()->objectName() : QString());
}

void CEditor::updateEasyBlocks() { d->m_userCode->updateMarkers(); }
void CEditor::updateCustomMenu() { d->m_userCode->updateComponentsMenu(); }
