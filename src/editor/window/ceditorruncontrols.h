// The window's controls for trying the project: play mode (the panels hidden, the window full screen), the
// orientation buttons and their group, the device menu's checks and buttons with the previewed system, the
// player run, the devices found on the local network and the project sent to them, the frozen view picture
// shown while the window moves, and the video choices. The main window owns it; it works on the window's
// form and the preview's state, and reaches the window itself through the editor host.
#pragma once

#include <QObject>
#include <QPointer>

class CActionGroup;
class CEditorProjectFiles;
class CEditorRun;
class CNetworkExporter;
class IEditor;
class QAction;
class QLabel;
class QUndoStack;
class QWidget;
namespace Ui {
class CEditor;
}

class CEditorRunControls : public QObject
{
    Q_OBJECT

public:
    // What the controls work on besides the host: the window's form and undo view, the preview's state, the
    // project's files with the undo stack that tells whether they are saved, and the sender to the network's
    // devices.
    struct Parts
    {
        Ui::CEditor *form = nullptr;
        QWidget *undoView = nullptr;
        CEditorRun *run = nullptr;
        CEditorProjectFiles *files = nullptr;
        const QUndoStack *undoStack = nullptr;
        CNetworkExporter *exporter = nullptr;
    };
    // Groups the orientation actions, checking the one of the project's shape.
    CEditorRunControls(IEditor *host, const Parts &parts, QObject *parent = nullptr);
    ~CEditorRunControls() override;

    bool playMode() const { return m_playMode; }
    // Entering hides the panels and shows the window full screen; leaving restores the view's scroll
    // position and the maximized window. Announced only when it changes.
    void setPlayMode(bool playMode);

    // The project is saved first (a cancelled save-as runs nothing); a saved project's package is already up
    // to date, so only the cache's document the player opens is written again.
    void runInPlayer();

    // The preview's size and the view's turn for the checked orientation; the view fits the page afterwards.
    void updateOrientation();
    // The user or the program checked an orientation: only the user's choice turns the preview.
    void orientationChosen();
    // The orientation buttons mark the project's own orientation as the default; the preview starts from the
    // project's size with no device checked.
    void showProjectOrientation();
    // The device named by a menu entry that sent the choice, else the project's target device.
    void applyDeviceOf(const QObject *origin);
    // Whether every block rebuilds its font for the previewed device, or only when a font value changed.
    enum class FontRebuild { Always, WhenChanged };
    // Previews the device: the menu's check, the device button, the previewed system and the orientation.
    void applyDevice(const QString &name, FontRebuild fonts = FontRebuild::Always);
    void applyPreviewedOs(int os);
    void setShowDevice(bool show);
    void setDarkMode(bool darkMode);

    // An entry of the Run menu for a device found on the network; it sends the project there.
    QAction *addNetworkDevice(const QString &device);
    void removeNetworkDevice(QAction *entry);
    // A changed or untitled project goes to the device once its save has written the package.
    void previewOn(QAction *entry);
    void showConnectDeviceHelp();

    // Lays a still picture of the view over it (pick) or takes it away.
    void setScreenPicture(bool pick);

    // Checks the chosen back-end's action alone and stores it (it takes effect at the next start); a change
    // between the two main back-ends says a restart may be needed. Returns the chosen back-end's name.
    QString chooseVideoBackend(QAction *chosen);
    // The video conversion of the action "Convert", stored and given to the media intake.
    void applyVideoConversion();

signals:
    void playModeChanged(bool playMode);
    // The view should apply its scale again (play mode fits the page to the screen).
    void scaleWanted();
    // The view should fit the page after the preview's size changed.
    void fitWanted();

private:
    bool projectSaved() const;
    void sendPendingPreview();
    void uncheckDevices();

    IEditor *m_host;
    Parts m_parts;
    CActionGroup *m_orientationGroup = nullptr;
    QLabel *m_screenPicture = nullptr;
    bool m_playMode = false;
    int m_savedScrollX = 0;
    int m_savedScrollY = 0;
    // The network device that gets the project once the running save has written it.
    QPointer<QAction> m_previewAfterSave;
};
