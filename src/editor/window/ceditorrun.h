// Trying the project: the player program started beside the editor with the preview's arguments, and the
// preview's size, device name and orientation that the editor's view and the player share. The main window
// owns it, wires its menus and buttons to it and forwards its notices as its own.
#pragma once

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class CMagazine;
class IEditor;

class CEditorRun : public QObject
{
    Q_OBJECT

public:
    explicit CEditorRun(IEditor *host, QObject *parent = nullptr);
    ~CEditorRun() override;

    int previewWidth() const { return m_previewWidth; }
    int previewHeight() const { return m_previewHeight; }
    // Whether the view turns the project (its orientation is fixed and the preview has the other one).
    bool rotateMagazine() const { return m_rotateMagazine; }
    QString deviceName() const { return m_deviceName; }
    void setPreviewWidth(int width);
    void setPreviewHeight(int height);
    void setRotateMagazine(bool rotate);
    // Stores the preview's size and device name without announcing them (updateOrientation announces).
    void setPreviewDevice(const QString &name, int width, int height);
    void setPreviewSize(int width, int height);

    // The preview's width and height for the checked orientation (0 portrait, 1 landscape): a project that
    // allows both turns the preview, one of a fixed orientation is turned in the view instead.
    void updateOrientation(int checkedOrientation);

    // The devices of the device list (group records included), by name.
    void setDevices(const QVector<QStringList> &records);
    // A chosen preview device: its name and record (empty for the project's own ratio) and system code.
    struct Device
    {
        QString name;
        QStringList record;
        int os = 2;
        bool isDefaultRatio() const { return record.isEmpty(); }
    };
    // Chooses the preview device by name: a name the list lacks, a group or a record without the fields up
    // to the system code previews the project's own ratio as "Default ratio" on Android. The editor's
    // properties get the device's values and the preview its size and device name; the orientation is
    // left to updateOrientation.
    Device chooseDevice(const QString &name);
    static QString defaultRatioName();

    // What a previewed operating system changes: its icon, its name for the project, the tool tip and fonts.
    struct PreviewedOs
    {
        const char *icon;
        const char *os;
        const char *toolTip;
        const char *font;
        const char *serifFont;
    };
    // By system code: 0 Windows, 1 iOS, 2 Android, 3 Mac; any other code counts as Windows.
    static const PreviewedOs &previewedOs(int code);

    // The player program: the setting "playerProgram" when set, else the player built beside the editor.
    static QString playerProgram();
    // The player's seven arguments for the cache's document: document, preview size, device name, window
    // mode (the project's own window with the default ratio, else 2), forced size and previewed system.
    QStringList playerArguments(const QString &document, bool defaultRatio, int deviceOs) const;
    // Starts the player with the arguments as a list (no name in the project can add arguments), closing a
    // player this run started before; it writes into the editor's own output channels.
    void startPlayer(const QStringList &arguments);
    // The process id of the player the last run started; 0 when none runs.
    qint64 playerProcessId() const { return m_player.processId(); }

signals:
    void previewWidthChanged(int width);
    void previewHeightChanged(int height);
    void rotateMagazineChanged(bool rotate);

private:
    IEditor *m_host;
    QProcess m_player;
    int m_previewWidth = 1920;
    int m_previewHeight = 1080;
    bool m_rotateMagazine = true;
    QString m_deviceName = defaultRatioName();
    QMap<QString, QStringList> m_devices;
};
