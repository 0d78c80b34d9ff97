#include "cformexport.h"

#include "ceditorhooks.h"

#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

CFormExport::CFormExport(QWidget *parent, const QString &tempFolder, const QString &programFolder,
                         const QString &package, const QString &targetFile, const QString &iconFile,
                         const QString &projectInfoFile)
    : QDialog(parent)
    , m_inputs{tempFolder, programFolder, package, targetFile, iconFile, projectInfoFile}
{
    setWindowTitle(tr("Exporting project"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Exporting project... This may take a few minutes."), this));
}

void CFormExport::setVideoRenderer(const QString &renderer)
{
    m_mediaPluginFolder = renderer == QLatin1String("DirectShow") ? QStringLiteral("mediaservice_directshow")
                                                                  : QStringLiteral("mediaservice_wmf");
}

void CFormExport::startExport(const QString &platform)
{
    QMessageBox box(QMessageBox::Information, tr("Exporting project"),
                    tr("Export to %1 is not available in this version: nothing was written.").arg(platform),
                    QMessageBox::Ok, this);
    CEditorHooks::execMessageBox(box);
    accept();
}
