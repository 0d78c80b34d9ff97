// The preview devices the editor offers: the list file (":/resources/designer/device.txt", UTF-8, one
// entry a line) read into its lines' fields. A line is trimmed and split at "/" with empty fields kept; a
// line whose second field is empty opens a group named by its first field, every other line is a device
// of the last group opened: name, preview width and height in pixels, device width and height in points,
// density, system code, form factor, status-bar height, frame name (absent trailing fields are left out).
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class CDeviceList
{
public:
    enum Field {
        Name = 0,
        PreviewWidth,
        PreviewHeight,
        DeviceWidth,
        DeviceHeight,
        Density,
        OperatingSystem,
        FormFactor,
        StatusBar,
        Mockup
    };

    static QString resourcePath();
    // The fields of every non-blank line in file order; empty when the file is missing or unreadable.
    static QVector<QStringList> read(const QString &fileName = resourcePath());
    static bool isGroup(const QStringList &fields);
    // A device's menu entry: "Name (W x H dp)" from the name and the device size in points.
    static QString menuText(const QStringList &fields);
    // The menu icon of a group: its system's mark, the Windows mark for any other name.
    static QString groupIcon(const QString &group);
};
