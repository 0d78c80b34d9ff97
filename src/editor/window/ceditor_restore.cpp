// The main window's autosave requests and the restore of the autosave file after a run that ended
// without emptying the cache.
#include "ceditor.h"

#include "canalytics.h"
#include "cautosaver.h"
#include "ccontentcontroller.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "tree/cproject.h"
#include "csaveworker.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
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
    if (CCacheController::isDirty() && m_project->testModelFile(CAutosaver::autosaveFilePath())) {
        CAnalytics::sendAppview(QStringLiteral("restore"), QString(), QString());
        QTimer::singleShot(0, this, &CEditor::askForRestore);
        return true;
    }
    showTemplatesWizard();
    return false;
}

void CEditor::askForRestore()
{
    QMessageBox box(this);
    box.setText(tr("Your last session closed unexpectedly.\nRestore previous session?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(tr("Restore"));
    box.button(QMessageBox::No)->setText(tr("New"));
    if (CEditorHooks::execMessageBox(box) != QMessageBox::Yes) {
        showTemplatesWizard();
        return;
    }
    CContentController::instance()->reloadCustomFonts();
    if (!m_project->loadFromFile(CAutosaver::autosaveFilePath())) {
        showTemplatesWizard();
        return;
    }
    m_contentModel->updateCurrentIds();
    m_projectFilePath.clear();
    m_undoStack->clear();
    updateCaption();
}
