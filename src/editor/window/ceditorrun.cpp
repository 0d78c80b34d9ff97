// The player run and the preview's size and orientation.
#include "ceditorrun.h"

#include "cdevicelist.h"
#include "ceditorproperties.h"
#include "ieditor.h"
#include "tree/cmagazine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

// Keeps the preview's size, device name and rotation, derives them from the magazine or a device
// record, and hands them to the external player. chooseDevice stores the size silently, and
// updateOrientation then puts the longer side where the orientation needs it and emits the
// signals, so callers run them in that order. A device is found only after setDevices has filled
// the map; until then every name leads to the default ratio. playerArguments reads whatever state
// stands when it is called.
Q_LOGGING_CATEGORY(lcEditorRun, "kestrova.editor.run.player")

CEditorRun::CEditorRun(IEditor *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CEditorRun::~CEditorRun() = default;

void CEditorRun::setPreviewWidth(int width)
{
    // Emits even for an unchanged value, because setPreviewSize may have stored that value
    // silently just before; an equality test here would swallow the announcement.
    m_previewWidth = width;
    emit previewWidthChanged(width);
}

void CEditorRun::setPreviewHeight(int height)
{
    m_previewHeight = height;
    emit previewHeightChanged(height);
}

void CEditorRun::setRotateMagazine(bool rotate)
{
    if (rotate == m_rotateMagazine)
        return;
    m_rotateMagazine = rotate;
    emit rotateMagazineChanged(rotate);
}

void CEditorRun::setPreviewDevice(const QString &name, int width, int height)
{
    m_deviceName = name;
    setPreviewSize(width, height);
}

void CEditorRun::setPreviewSize(int width, int height)
{
    m_previewWidth = width;
    m_previewHeight = height;
}

void CEditorRun::updateOrientation(int checkedOrientation)
{
    const CMagazine *magazine = m_host->magazine();
    // Both sides are read before the setters overwrite the members, so a repeated call with the
    // same orientation gives the same size.
    const int big = qMax(m_previewWidth, m_previewHeight);
    const int small = qMin(m_previewWidth, m_previewHeight);
    const int projectWidth = magazine->width();
    const int projectHeight = magazine->height();
    bool rotate = false;
    bool wide = true;
    if (magazine->allowOrientation() != CMagazine::Both) {
        wide = projectWidth > projectHeight;
        // A fixed project of 768 by 1024 with landscape checked gives rotate true and wide false,
        // so the preview keeps its portrait size and the view turns the page; with portrait
        // checked rotate is false.
        rotate = !((checkedOrientation == 1 && projectWidth > projectHeight)
                   || (checkedOrientation == 0 && projectHeight > projectWidth));
    } else {
        wide = checkedOrientation != 0;
    }
    setPreviewWidth(wide ? big : small);
    setPreviewHeight(wide ? small : big);
    setRotateMagazine(rotate);
}

void CEditorRun::setDevices(const QVector<QStringList> &records)
{
    // A later record with the same name replaces the earlier one.
    m_devices.clear();
    for (const QStringList &fields : records)
        m_devices.insert(fields.value(CDeviceList::Name), fields);
}

QString CEditorRun::defaultRatioName()
{
    return QStringLiteral("Default ratio");
}

CEditorRun::Device CEditorRun::chooseDevice(const QString &name)
{
    const bool named = !name.isEmpty() && name != defaultRatioName();
    const QStringList record = named ? m_devices.value(name) : QStringList();
    // An unknown name gives an empty record, which fails the size test; passing it makes
    // at(OperatingSystem) valid further down.
    const bool usable = record.size() > CDeviceList::OperatingSystem && !CDeviceList::isGroup(record);
    if (named && !usable)
        qCInfo(lcEditorRun) << "no usable preview device" << name << "- previewing the default ratio";
    const CMagazine *magazine = m_host->magazine();
    // The default ratio starts with the longer side as the width; updateOrientation sorts the
    // sides out later.
    int width = qMax(magazine->width(), magazine->height());
    int height = qMin(magazine->width(), magazine->height());
    CEditorProperties *properties = m_host->properties();
    Device device;
    if (!usable) {
        device.name = defaultRatioName();
        properties->setDeviceMockup(QString());
    } else {
        device = {name, record, record.at(CDeviceList::OperatingSystem).toInt()};
        properties->setDeviceWidth(record.at(CDeviceList::DeviceWidth).toInt());
        properties->setDeviceHeight(record.at(CDeviceList::DeviceHeight).toInt());
        properties->setDeviceDensity(record.at(CDeviceList::Density).toDouble());
        properties->setDeviceOs(device.os);
        width = record.at(CDeviceList::PreviewWidth).toInt();
        height = record.at(CDeviceList::PreviewHeight).toInt();
        properties->setDeviceMockup(record.value(CDeviceList::Mockup));
        const QString statusBar = record.value(CDeviceList::StatusBar);
        // A record that ends before this field gets 20, while a field that is no number gives 0
        // from toInt.
        properties->setDeviceStatusBar(record.size() > CDeviceList::StatusBar ? statusBar.toInt() : 20);
    }
    setPreviewDevice(device.name, width, height);
    return device;
}

const CEditorRun::PreviewedOs &CEditorRun::previewedOs(int code)
{
    // The row number is the system code, so the rows must not be reordered. The tool tips are only
    // marked for translation here; applyPreviewedOs translates them.
    static const PreviewedOs systems[] = {
        {"device_win.svg", "windows", QT_TRANSLATE_NOOP("CEditor", "Previewed OS: Windows"), "Segoe UI",
         "Times New Roman"},
        {"device_ios.svg", "ios", QT_TRANSLATE_NOOP("CEditor", "Previewed OS: iOS"), "SF Pro Display",
         "Times New Roman"},
        {"device_android.svg", "android", QT_TRANSLATE_NOOP("CEditor", "Previewed OS: Android"), "Roboto",
         "Noto Serif"},
        {"device_mac.svg", "mac", QT_TRANSLATE_NOOP("CEditor", "Previewed OS: Mac OS X"), "SF Pro Display",
         "Times New Roman"},
    };
    return systems[code >= 1 && code <= 3 ? code : 0];
}

QString CEditorRun::playerProgram()
{
    const QString configured = QSettings().value(QStringLiteral("playerProgram")).toString();
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/KestrovaPlayer");
}

QStringList CEditorRun::playerArguments(const QString &document, bool defaultRatio, int deviceOs) const
{
    const CMagazine *magazine = m_host->magazine();
    return {document,
            QString::number(m_previewWidth),
            QString::number(m_previewHeight),
            m_deviceName,
            QString::number(defaultRatio ? magazine->window() : 2),
            QString::number(magazine->isForceProjectSize() ? 1 : 0),
            QString::number(deviceOs)};
}

void CEditorRun::startPlayer(const QStringList &arguments)
{
    // A QProcess cannot start again while its process runs, so the old player is killed first.
    // Events are then handled for up to 250 ms, so slots may run here.
    if (m_player.processId() > 0) {
        m_player.close();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    }
    const QString program = playerProgram();
    m_player.setProcessChannelMode(QProcess::ForwardedChannels);
    m_player.setWorkingDirectory(QFileInfo(program).absolutePath());
    m_player.start(program, arguments, QIODevice::ReadWrite);
    qCDebug(lcEditorRun) << "player started:" << program;
}
