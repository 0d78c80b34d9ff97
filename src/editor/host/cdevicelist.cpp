/*
 * Reads the device list into rows of text fields and derives menu texts and icons from them.
 * Callers take rows from read, sort them with isGroup, then pass device rows to menuText and group
 * names to groupIcon.
 */
#include "cdevicelist.h"

#include <QFile>
#include <QTextStream>

QString CDeviceList::resourcePath()
{
    return QStringLiteral(":/resources/designer/device.txt");
}

QVector<QStringList> CDeviceList::read(const QString &fileName)
{
    QVector<QStringList> lines;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream stream(&file);
    // The codec is set before the first read, so that it applies to the whole file.
    stream.setCodec("UTF-8");
    QString line;
    while (stream.readLineInto(&line)) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines.append(line.split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive));
    }
    return lines;
}

bool CDeviceList::isGroup(const QStringList &fields)
{
    // value() gives an empty string past the end, so a line without any slash is a group too.
    return fields.value(PreviewWidth).isEmpty();
}

QString CDeviceList::menuText(const QStringList &fields)
{
    return fields.value(Name) + QStringLiteral(" (") + fields.value(DeviceWidth) + QStringLiteral(" x ")
           + fields.value(DeviceHeight) + QStringLiteral(" dp)");
}

QString CDeviceList::groupIcon(const QString &group)
{
    static const char *const systems[][2] = {
        {"Android", "device_android.svg"}, {"iOS", "device_ios.svg"}, {"Mac", "device_mac.svg"}};
    // This default stays when no name matches; the comparison is case-sensitive.
    QString icon = QStringLiteral("device_win.svg");
    for (const auto &system : systems) {
        if (group == QLatin1String(system[0]))
            icon = QLatin1String(system[1]);
    }
    return QStringLiteral(":/resources/designer/") + icon;
}
