// Gives QML the text of files compiled into the program's resources.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CQrcReader : public QObject
{
    Q_OBJECT

public:
    static CQrcReader *instance();

    // The whole text of ":/" + qrcFile, or an empty string when it cannot be opened.
    Q_INVOKABLE QString readQrcFile(const QString &qrcFile) const;

private:
    explicit CQrcReader(QObject *parent = nullptr);
};
