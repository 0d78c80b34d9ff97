// The main window's ways of trying the open project, as slots that hand the work to CEditorRunControls
// (play mode, the player, the preview devices and orientation, the network's devices, the frozen view
// picture, the video choices) and CEditorRun (the preview's size and turn).
#include "ceditor.h"
#include "ceditorprivate.h"

#include "ccontentcontroller.h"
#include "ceditoreventsfilter.h"
#include "ceditorruncontrols.h"
#include "properties/cobjectpropertyselector.h"

#include <QUndoView>

void CEditor::createRunControls()
{
    d->m_runControls = new CEditorRunControls(
        this, {d->m_ui, d->m_undoView, d->m_run, d->m_files, d->m_undoStack, d->m_networkExporter}, this);
    connect(d->m_runControls, &CEditorRunControls::playModeChanged, this, &CEditor::playModeChanged);
    connect(d->m_runControls, &CEditorRunControls::scaleWanted, this, &CEditor::applyScale);
    connect(d->m_runControls, &CEditorRunControls::fitWanted, this, &CEditor::fitToPage);
}

void CEditor::runInPlayer() { d->m_runControls->runInPlayer(); }
void CEditor::leavePlayMode() { setPlayMode(false); }
void CEditor::setPlayMode(bool newPlaymode) { d->m_runControls->setPlayMode(newPlaymode); }

// The engine runs the project's scripts in play mode and shows the design values again afterwards.
void CEditor::whenPlayModeChanged(bool newPlayMode)
{
    CContentController::setAppMode(newPlayMode ? CContentController::EditorPreview : CContentController::Editor);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    if (d->m_eventsFilter)
        d->m_eventsFilter->setPlayMode(newPlayMode);
}

void CEditor::setHaveFocusedTextControls(bool focus)
{
    if (d->m_eventsFilter)
        d->m_eventsFilter->setHaveFocusedTextControls(focus);
}

void CEditor::setPreviewWidth(int newPreviewWidth) { d->m_run->setPreviewWidth(newPreviewWidth); }
void CEditor::setPreviewHeight(int newPreviewHeight) { d->m_run->setPreviewHeight(newPreviewHeight); }
void CEditor::setRotateMagazine(bool landscape) { d->m_run->setRotateMagazine(landscape); }
void CEditor::whenOrientationChanged(int) { d->m_runControls->orientationChosen(); }
void CEditor::whenAllowOrientationChanged(int) { d->m_runControls->updateOrientation(); }
void CEditor::whenMagazineGeometryChanged() { d->m_runControls->showProjectOrientation(); }

void CEditor::setDeviceProperties()
{
    if (!d->m_resetInProgress)
        d->m_runControls->applyDeviceOf(sender());
}

void CEditor::setShowDevice(bool show) { d->m_runControls->setShowDevice(show); }
void CEditor::setDarkMode(bool newDarkMode) { d->m_runControls->setDarkMode(newDarkMode); }

void CEditor::addNewDeviceAction(const QString &device)
{
    emit addedDeviceAction(d->m_runControls->addNetworkDevice(device));
}

void CEditor::deleteDeviceAction(QAction *action) { d->m_runControls->removeNetworkDevice(action); }
void CEditor::previewDevice() { d->m_runControls->previewOn(qobject_cast<QAction *>(sender())); }
void CEditor::setScreenForMac(bool pick) { d->m_runControls->setScreenPicture(pick); }

void CEditor::setWindowsVideoBackend()
{
    if (auto *chosen = qobject_cast<QAction *>(sender())) {
        d->m_videoRenderer = d->m_runControls->chooseVideoBackend(chosen);
        emit videoRendererChanged(d->m_videoRenderer);
    }
}

void CEditor::setVideoCompatibility() { d->m_runControls->applyVideoConversion(); }
void CEditor::showConnectDeviceHelp() { d->m_runControls->showConnectDeviceHelp(); }
void CEditor::updatePreviewOrientation() { d->m_runControls->updateOrientation(); }
bool CEditor::playMode() const { return d->m_runControls && d->m_runControls->playMode(); }
