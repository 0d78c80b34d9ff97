// Helpers of the data-source dialog tests, offscreen and in the running editor: a dialog's named child and
// what the sqlite3 program answers on a database file of the databases folder.
#pragma once

#include "utilities/cappaths.h"

#include <QObject>
#include <QProcess>

namespace DataDialogTest {
template <typename Widget>
Widget *child(QObject &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// What the sqlite3 program prints for the statement on the database file in the databases folder.
inline QString sqlite(const QString &fileName, const QString &statement)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {CAppPaths::databasesPath() + fileName, statement});
    if (!process.waitForFinished(30000))
        return QStringLiteral("<no sqlite3>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
}

