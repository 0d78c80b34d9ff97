// The player run and the preview's size and orientation.
#include "ceditorrun.h"

#include "ieditor.h"
#include "tree/cmagazine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcEditorRun, "kestrova.editor.run.player")

CEditorRun::CEditorRun(IEditor *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CEditorRun::~CEditorRun() = default;

void CEditorRun::setPreviewWidth(int width)
{
    m_previewWidth = width;
    emit previewWidthChanged(width);
}

void CEditorRun::setPreviewHeight(int height)
{
    m_previewHeight = height;
    emit previewHeightChanged(height);
}

void CEditorRun::setRotateMagazine(bool rotate)
{
    if (rotate == m_rotateMagazine)
        return;
    m_rotateMagazine = rotate;
    emit rotateMagazineChanged(rotate);
}

void CEditorRun::setPreviewDevice(const QString &name, int width, int height)
{
    m_deviceName = name;
    setPreviewSize(width, height);
}

void CEditorRun::setPreviewSize(int width, int height)
{
    m_previewWidth = width;
    m_previewHeight = height;
}

void CEditorRun::updateOrientation(int checkedOrientation)
{
    const CMagazine *magazine = m_host->magazine();
    const int big = qMax(m_previewWidth, m_previewHeight);
    const int small = qMin(m_previewWidth, m_previewHeight);
    const int projectWidth = magazine->width();
    const int projectHeight = magazine->height();
    bool rotate = false;
    bool wide = true;
    if (magazine->allowOrientation() != CMagazine::Both) {
        wide = projectWidth > projectHeight;
        rotate = !((checkedOrientation == 1 && projectWidth > projectHeight)
                   || (checkedOrientation == 0 && projectHeight > projectWidth));
    } else {
        wide = checkedOrientation != 0;
    }
    setPreviewWidth(wide ? big : small);
    setPreviewHeight(wide ? small : big);
    setRotateMagazine(rotate);
}

QString CEditorRun::playerProgram()
{
    const QString configured = QSettings().value(QStringLiteral("playerProgram")).toString();
    if (!configured.isEmpty())
        return configured;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/KestrovaPlayer");
}

QStringList CEditorRun::playerArguments(const QString &document, bool defaultRatio, int deviceOs) const
{
    const CMagazine *magazine = m_host->magazine();
    return {document,
            QString::number(m_previewWidth),
            QString::number(m_previewHeight),
            m_deviceName,
            QString::number(defaultRatio ? magazine->window() : 2),
            QString::number(magazine->isForceProjectSize() ? 1 : 0),
            QString::number(deviceOs)};
}

void CEditorRun::startPlayer(const QStringList &arguments)
{
    if (m_player.processId() > 0) {
        m_player.close();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 250);
    }
    const QString program = playerProgram();
    m_player.setProcessChannelMode(QProcess::ForwardedChannels);
    m_player.setWorkingDirectory(QFileInfo(program).absolutePath());
    m_player.start(program, arguments, QIODevice::ReadWrite);
    qCDebug(lcEditorRun) << "player started:" << program;
}
