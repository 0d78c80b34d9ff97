// Shared by the converter's source files.
#pragma once

#include "utilities/cdatatype.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDatabaseConverter)

// The key column of the rows the converter writes, which it adds to every import.
inline const QString idColumn = QStringLiteral("oka_id");

// Whether a value of the data names a picture, video or sound file by its extension.
inline bool isConverterMediaFile(const QString &value)
{
    const QString suffix = CDataType::extension(value);
    return CDataType::imageFileExtensions().contains(suffix)
        || CDataType::videoFileExtensions().contains(suffix)
        || CDataType::audioFileExtensions().contains(suffix);
}
