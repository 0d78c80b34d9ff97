// The connections to SQLite database files, each named by the file's full path. A connection still open on
// a file that was since removed or replaced (another file under the same name) is closed before it is
// handed out again, and opened on the file that is there now: no reader or writer works on a file that is
// gone.
#pragma once

#include "coreglobal.h"

#include <QSqlDatabase>
#include <QString>

class CORE_EXPORT CSqlConnection
{
public:
    // The connection named by path, added when missing; with open, opened (which creates a missing file).
    static QSqlDatabase database(const QString &path, bool open);
    // Closes the connection named by path and removes it; call before the file is removed or replaced.
    static void forget(const QString &path);
};
