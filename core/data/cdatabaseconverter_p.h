// Shared by the converter's source files.
#pragma once

#include "utilities/cdatatype.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDatabaseConverter)

// Whether a value of the data names a picture, video or sound file by its extension.
inline bool isConverterMediaFile(const QString &value)
{
    const QString suffix = CDataType::extension(value);
    return CDataType::imageFileExtensions().contains(suffix)
        || CDataType::videoFileExtensions().contains(suffix)
        || CDataType::audioFileExtensions().contains(suffix);
}
