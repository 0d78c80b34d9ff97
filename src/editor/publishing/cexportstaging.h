// The folder an export packs: under a fresh temporary folder, one folder named after the target holding
// the player files the program folder's list names (links resolved), the package as "data", the identity
// file as "project.info" and the icon. The temporary folder is removed with the object.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

class CExportStaging
{
public:
    struct Inputs
    {
        QString tempFolder;
        QString programFolder;
        QString package;
        QString projectInfoFile;
        QString iconFile;
        QString folderName;
        // The project's icon "viewer.icns" beside the identity file is carried too.
        bool withViewerIcon = false;
    };

    CExportStaging();
    ~CExportStaging();

    // Builds the folder; false with a message in error on the first thing that cannot be copied.
    bool build(const Inputs &inputs, QString *error);
    // The temporary folder holding the named folder; empty before a successful build.
    QString root() const;

    // The list the build writes beside the programs.
    static QString listName() { return QStringLiteral("player-files.txt"); }
    // The entries of the list in folder: one relative name a line, blank lines and "#" comments skipped;
    // false with a message when the list is missing or names anything outside the folder.
    static bool readList(const QString &folder, QStringList *entries, QString *error);

private:
    std::unique_ptr<QTemporaryDir> m_root;
};
