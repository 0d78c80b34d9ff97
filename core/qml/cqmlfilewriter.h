// Lets scenes write text files (QML "FileWriter").
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CQmlFileWriter : public QObject
{
    Q_OBJECT

public:
    explicit CQmlFileWriter(QObject *parent = nullptr);

public slots:
    // Replaces the file's text, or appends to it; creates a missing file; fails silently.
    void write(const QString &filePath, const QString &value, bool appendMode = false);
};
