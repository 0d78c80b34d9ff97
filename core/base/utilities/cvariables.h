// File names, extensions and file-dialog filters that the engine, the programs and QML agree on.
#pragma once

#include "coreglobal.h"

#include <QObject>

class CORE_EXPORT CVariables : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString cachePackageFileFilter READ cachePackageFileFilter CONSTANT)
    Q_PROPERTY(QString magazineFileFilter READ magazineFileFilter CONSTANT)
    Q_PROPERTY(QString magazineAnyFileFilter READ magazineAnyFileFilter CONSTANT)
    Q_PROPERTY(QString magazineFileExtension READ magazineFileExtension CONSTANT)
    Q_PROPERTY(QString cacheFileExtension READ cacheFileExtension CONSTANT)
    Q_PROPERTY(QString urlScheme READ urlScheme CONSTANT)
    Q_PROPERTY(QString magazineFilename READ magazineFilename CONSTANT)
    Q_PROPERTY(QString autosaveFilename READ autosaveFilename CONSTANT)

public:
    // Created by the first call with the parent given then; later parents are ignored.
    static CVariables *instance(QObject *parent = nullptr);

    static QString cacheFileExtension();
    static QString componentFileExtension();
    static QString magazineFileExtension();
    static QString magazineFilename();
    static QString autosaveFilename();
    static QString urlScheme();
    static QString cachePackageFileFilter();
    static QString componentFileFilter();
    static QString magazineAnyFileFilter();
    static QString magazineFileFilter();
    static QString okcAndOkaFileExtension();
    // ".zip" for exactly "mac", ".exe" for anything else.
    static QString exportFileExtension(const QString &platform);

private:
    explicit CVariables(QObject *parent = nullptr);
};
