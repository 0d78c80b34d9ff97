// One project database as the registry holds it. Rows live in its table "data", whose first column is the
// integer key "oka_id".
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class CBase;

struct CDatabaseInfo
{
    QString name;
    QString fileName; // the registry's key: a bare file name inside the databases folder
    QString folderPath;
    bool isLocal = false;
    bool hasBackup = false;
    bool downloadOnStartup = false;
    bool isRecursive = false;
    bool firebaseUpdate = false;
    bool keyValuePair = false;
    QString downloadUrl;
    QString images; // one file name per line
    QString xmlTagName;
    QString csvDelimiter;
    QString jsonElement;
    QString csvDelimiterOther;
    QString csvQualifer;
    bool fieldNames = false;
    QByteArray dataHash;
    QList<CBase *> bases; // not owned
};
