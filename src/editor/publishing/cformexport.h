// The export progress dialog: it gets what the exported application is built from (the temporary folder,
// the program folder, the project package, the target file, the icon and "project.info") and the video
// renderer. The packaging itself is not built yet: startExport writes nothing and says so.
#pragma once

#include <QDialog>
#include <QStringList>

class CFormExport : public QDialog
{
    Q_OBJECT

public:
    CFormExport(QWidget *parent, const QString &tempFolder, const QString &programFolder, const QString &package,
                const QString &targetFile, const QString &iconFile, const QString &projectInfoFile);

    // The six inputs in the constructor's order.
    QStringList inputs() const { return m_inputs; }
    // "DirectShow" picks the media plug-in folder "mediaservice_directshow", anything else "mediaservice_wmf".
    void setVideoRenderer(const QString &renderer);
    QString mediaPluginFolder() const { return m_mediaPluginFolder; }
    // Builds the application for "win" or "mac" and closes the dialog; until the packaging is built it tells
    // the user so, writes nothing and closes.
    void startExport(const QString &platform);

private:
    QStringList m_inputs;
    QString m_mediaPluginFolder = QStringLiteral("mediaservice_wmf");
};
