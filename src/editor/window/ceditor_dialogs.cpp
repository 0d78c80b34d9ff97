// The main window's dialogs of its own (the start dialog and the About dialog), its autosave requests
// and the restore of the autosave file after a run that ended without emptying the cache
// (CEditorProjectFiles asks and reads it).
#include "ceditor.h"
#include "ceditorprivate.h"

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
    d->m_templatesForm->showNormal();
    d->m_templatesForm->raise();
    d->m_templatesForm->activateWindow();
}

void CEditor::createTemplatesForm()
{
    if (d->m_templatesForm)
        return;
    d->m_templatesForm = new CFormTemplates(this);
    d->m_templatesForm->setWindowModality(Qt::ApplicationModal);
    connect(d->m_templatesForm, &CFormTemplates::closed, this, &CEditor::whenTemplatesClosed);
}

void CEditor::whenTemplatesClosed()
{
    const QString file = d->m_templatesForm->selectedFile();
    if (file == QLatin1String("_blank.oka")) {
        d->m_files->setCleanupFollowUp(CEditorProjectFiles::NewProject);
        resetMagazine();
    } else if (!file.isEmpty()) {
        openMagazine(file);
    }
}

// Every edit, undo and redo asks; a project equal to its package or being reset asks nothing. A drag
// in the page view holds the writing until it ends.
void CEditor::doAutosave()
{
    if (d->m_undoStack->isClean() || d->m_contentModel->isResetInProgress())
        return;
    if (!d->m_saveWorker)
        d->m_saveWorker = CSaveWorker::startedUntilQuit(this, d->m_pageItemEditor->isGestureOpen());
    d->m_saveWorker->doAutosave();
}

bool CEditor::tryRestore()
{
    if (d->m_files->canRestore()) {
        CAnalytics::sendAppview(QStringLiteral("restore"), QString(), QString());
        QTimer::singleShot(0, this, &CEditor::askForRestore);
        return true;
    }
    showTemplatesWizard();
    return false;
}

void CEditor::askForRestore()
{
    if (!d->m_files->askForRestore())
        showTemplatesWizard();
}
