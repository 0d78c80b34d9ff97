// Gives QML the text of files compiled into the program's resources.
#pragma once

#include "coreglobal.h"

#include <QHash>
#include <QObject>
#include <QString>

class CORE_EXPORT CQrcReader : public QObject
{
    Q_OBJECT

public:
    static CQrcReader *instance();

    // The whole text of ":/" + qrcFile, or an empty string when it cannot be opened. A text once read is
    // kept: every page item of a scene asks for the same shader sources.
    Q_INVOKABLE QString readQrcFile(const QString &qrcFile) const;

private:
    explicit CQrcReader(QObject *parent = nullptr);

    mutable QHash<QString, QString> m_texts;
};
