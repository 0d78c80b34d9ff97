// The main window's dialogs of its own (the start dialog and the About dialog), its autosave requests
// and the restore of the autosave file after a run that ended without emptying the cache
// (CEditorProjectFiles asks and reads it).
#include "ceditor.h"

#include "canalytics.h"
#include "ceditorcontentmodel.h"
#include "ceditorprojectfiles.h"
#include "cformabout.h"
#include "cformtemplates.h"
#include "csaveworker.h"

#include <QTimer>
#include <QUndoStack>

void CEditor::aboutForm() { CFormAbout::open(this); }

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

// Every edit, undo and redo asks; a project equal to its package or being reset asks nothing. A drag
// in the page view holds the writing until it ends.
void CEditor::doAutosave()
{
    if (m_undoStack->isClean() || m_contentModel->isResetInProgress())
        return;
    if (!m_saveWorker)
        m_saveWorker = CSaveWorker::startedUntilQuit(this, m_pageItemEditor->isGestureOpen());
    m_saveWorker->doAutosave();
}

bool CEditor::tryRestore()
{
    if (m_files->canRestore()) {
        CAnalytics::sendAppview(QStringLiteral("restore"), QString(), QString());
        QTimer::singleShot(0, this, &CEditor::askForRestore);
        return true;
    }
    showTemplatesWizard();
    return false;
}

void CEditor::askForRestore()
{
    if (!m_files->askForRestore())
        showTemplatesWizard();
}
