// The main window's ways of trying the open project, as slots that hand the work to CEditorRunControls
// (play mode, the player, the preview devices and orientation, the network's devices, the frozen view
// picture, the video choices) and CEditorRun (the preview's size and turn).
#include "ceditor.h"

#include "ccontentcontroller.h"
#include "ceditoreventsfilter.h"
#include "ceditorruncontrols.h"
#include "properties/cobjectpropertyselector.h"

#include <QUndoView>

void CEditor::createRunControls()
{
    m_runControls = new CEditorRunControls(
        this, {m_ui, m_undoView, m_run, m_files, m_undoStack, m_networkExporter}, this);
    connect(m_runControls, &CEditorRunControls::playModeChanged, this, &CEditor::playModeChanged);
    connect(m_runControls, &CEditorRunControls::scaleWanted, this, &CEditor::applyScale);
    connect(m_runControls, &CEditorRunControls::fitWanted, this, &CEditor::fitToPage);
}

void CEditor::runInPlayer() { m_runControls->runInPlayer(); }
void CEditor::leavePlayMode() { setPlayMode(false); }
void CEditor::setPlayMode(bool newPlaymode) { m_runControls->setPlayMode(newPlaymode); }

// The engine runs the project's scripts in play mode and shows the design values again afterwards.
void CEditor::whenPlayModeChanged(bool newPlayMode)
{
    CContentController::setAppMode(newPlayMode ? CContentController::EditorPreview : CContentController::Editor);
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    if (m_eventsFilter)
        m_eventsFilter->setPlayMode(newPlayMode);
}

void CEditor::setHaveFocusedTextControls(bool focus)
{
    if (m_eventsFilter)
        m_eventsFilter->setHaveFocusedTextControls(focus);
}

void CEditor::setPreviewWidth(int newPreviewWidth) { m_run->setPreviewWidth(newPreviewWidth); }
void CEditor::setPreviewHeight(int newPreviewHeight) { m_run->setPreviewHeight(newPreviewHeight); }
void CEditor::setRotateMagazine(bool landscape) { m_run->setRotateMagazine(landscape); }
void CEditor::whenOrientationChanged(int) { m_runControls->orientationChosen(); }
void CEditor::whenAllowOrientationChanged(int) { m_runControls->updateOrientation(); }
void CEditor::whenMagazineGeometryChanged() { m_runControls->showProjectOrientation(); }

void CEditor::setDeviceProperties()
{
    if (!m_resetInProgress)
        m_runControls->applyDeviceOf(sender());
}

void CEditor::setShowDevice(bool show) { m_runControls->setShowDevice(show); }
void CEditor::setDarkMode(bool newDarkMode) { m_runControls->setDarkMode(newDarkMode); }

void CEditor::addNewDeviceAction(const QString &device)
{
    emit addedDeviceAction(m_runControls->addNetworkDevice(device));
}

void CEditor::deleteDeviceAction(QAction *action) { m_runControls->removeNetworkDevice(action); }
void CEditor::previewDevice() { m_runControls->previewOn(qobject_cast<QAction *>(sender())); }
void CEditor::setScreenForMac(bool pick) { m_runControls->setScreenPicture(pick); }

void CEditor::setWindowsVideoBackend()
{
    if (auto *chosen = qobject_cast<QAction *>(sender())) {
        m_videoRenderer = m_runControls->chooseVideoBackend(chosen);
        emit videoRendererChanged(m_videoRenderer);
    }
}

void CEditor::setVideoCompatibility() { m_runControls->applyVideoConversion(); }
void CEditor::showConnectDeviceHelp() { m_runControls->showConnectDeviceHelp(); }
void CEditor::updatePreviewOrientation() { m_runControls->updateOrientation(); }
bool CEditor::playMode() const { return m_runControls && m_runControls->playMode(); }
