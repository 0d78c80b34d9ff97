// The export progress dialog: it gets what the exported application is built from (the temporary folder,
// the program folder, the project package, the target file, the icon and "project.info") and the video
// renderer, and packs the player with the project into the target with 7z.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <memory>

namespace Ui {
class CFormExport;
}

class CFormExport : public QDialog
{
    Q_OBJECT

public:
    CFormExport(QWidget *parent, const QString &tempFolder, const QString &programFolder, const QString &package,
                const QString &targetFile, const QString &iconFile, const QString &projectInfoFile);
    ~CFormExport() override;

    // The six inputs in the constructor's order.
    QStringList inputs() const { return m_inputs; }
    // "DirectShow" picks the media plug-in folder "mediaservice_directshow", anything else "mediaservice_wmf";
    // the name is kept but changes nothing on this system.
    void setVideoRenderer(const QString &renderer);
    QString mediaPluginFolder() const { return m_mediaPluginFolder; }
    // Packs the application for "win" (a self-extracting program) or "mac" (a zip archive) and returns when
    // the packing has ended: the dialog is accepted when the target was written, else rejected with the
    // reason shown (nothing on Cancel); a written target is told in a box that names it. The target is
    // replaced only by a complete archive.
    void startExport(const QString &platform);

    // The percentage last printed in 7z's progress output; -1 when there is none. pending keeps the text
    // after the last "%" for the next piece of output.
    static int lastPercentage(QString &pending, const QByteArray &output);

public slots:
    // While packing: ends 7z and rejects the dialog once it has stopped.
    void reject() override;

private:
    enum Input { TempFolder, ProgramFolder, Package, TargetFile, IconFile, ProjectInfoFile };

    // Empty on success, else the reason; canceled runs give an empty reason too.
    QString pack(const QString &platform);
    QString runArchiver(const QStringList &arguments, const QString &workingFolder);
    void showFailure(const QString &reason);
    void showFinished();
    void showBox(QMessageBox::Icon icon, const QString &title, const QString &text);

    std::unique_ptr<Ui::CFormExport> ui;
    QStringList m_inputs;
    QString m_mediaPluginFolder = QStringLiteral("mediaservice_wmf");
    bool m_packing = false;
    bool m_canceled = false;
};
