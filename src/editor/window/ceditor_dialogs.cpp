// The main window's dialogs of its own: the start dialog and the About dialog.
#include "ceditor.h"

#include "canalytics.h"
#include "ceditorprojectfiles.h"
#include "cformabout.h"
#include "cformtemplates.h"

// Every call opens a new dialog; it is deleted when closed.
void CEditor::aboutForm()
{
    CAnalytics::sendEvent(QStringLiteral("Form"), QStringLiteral("About"), QString(), 0);
    CAnalytics::sendAppview(QStringLiteral("about"), QString(), QString());
    auto *about = new CFormAbout(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

// Made once, on first use; each showing clears the choice.
void CEditor::showTemplatesWizard()
{
    createTemplatesForm();
    m_templatesForm->showNormal();
    m_templatesForm->raise();
    m_templatesForm->activateWindow();
}

void CEditor::createTemplatesForm()
{
    if (m_templatesForm)
        return;
    m_templatesForm = new CFormTemplates(this);
    m_templatesForm->setWindowModality(Qt::ApplicationModal);
    connect(m_templatesForm, &CFormTemplates::closed, this, &CEditor::whenTemplatesClosed);
}

void CEditor::whenTemplatesClosed()
{
    const QString file = m_templatesForm->selectedFile();
    if (file == QLatin1String("_blank.oka")) {
        m_files->setCleanupFollowUp(CEditorProjectFiles::NewProject);
        resetMagazine();
    } else if (!file.isEmpty()) {
        openMagazine(file);
    }
}
