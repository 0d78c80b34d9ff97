// The main window's user code and ready-made rules, as slots that hand the work to CEditorUserCode.
#include "ceditor.h"

#include "ceditorusercode.h"

void CEditor::createUserCode()
{
    m_userCode = new CEditorUserCode(this, m_ui, m_importerModule, this);
    connect(m_userCode, &CEditorUserCode::newComponentWanted, this, &CEditor::addCustomDelegate);
}

void CEditor::setQmlFileName() { m_userCode->showCode(); }
void CEditor::on_buttonQmlNew_clicked() { m_userCode->addCode(); }
void CEditor::on_buttonQmlDelete_clicked() { m_userCode->removeCode(); }
void CEditor::on_buttonQmlRun_clicked() { m_userCode->runCode(); }
void CEditor::whenQmlEditorSaved(const QString &fileName) { m_userCode->codeSaved(sender(), fileName); }
void CEditor::insertAction() { m_userCode->insertRule(); }

void CEditor::insertCustomAction()
{
    m_userCode->insertReadyRule(sender() ? sender()->objectName() : QString());
}

void CEditor::updateEasyBlocks() { m_userCode->updateMarkers(); }
void CEditor::updateCustomMenu() { m_userCode->updateComponentsMenu(); }
