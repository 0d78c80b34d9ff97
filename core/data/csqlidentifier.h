// Table and column names in the SQL the engine composes: always in double quotes, each quote inside
// doubled, whatever characters the name holds (Qt's SQLite driver leaves a name that begins or ends with a
// quote as it is).
#pragma once

#include "coreglobal.h"

#include <QString>

class CORE_EXPORT CSqlIdentifier
{
public:
    static QString quoted(const QString &name);
};
