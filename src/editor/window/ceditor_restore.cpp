// The main window's autosave requests and the restore of the autosave file after a run that ended
// without emptying the cache (CEditorProjectFiles asks and reads it).
#include "ceditor.h"

#include "canalytics.h"
#include "ceditorcontentmodel.h"
#include "ceditorprojectfiles.h"
#include "csaveworker.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUndoStack>

// Every edit, undo and redo asks; a project equal to its package or being reset asks nothing. A drag
// in the page view holds the writing until it ends.
void CEditor::doAutosave()
{
    if (m_undoStack->isClean() || m_contentModel->isResetInProgress())
        return;
    if (!m_saveWorker) {
        m_saveWorker = new CSaveWorker(this);
        m_saveWorker->setEnabled(true);
        m_saveWorker->setHeld(m_pageItemEditor->isGestureOpen());
        CSaveWorker *worker = m_saveWorker;
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, worker, [worker]() { worker->setEnabled(false); });
    }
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
