#include "caudiorecorder.h"

#include "caudiorecorderbackend.h"
#include "cqtaudiorecorderbackend.h"

#include <QAudioRecorder>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QSet>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcAudioRecorder, "core.runtime.audiorecorder")

namespace {
// A recording lasts at most 30 minutes.
constexpr qulonglong maxDuration = 1799999;

// Paths handed to a recorder by this process: a back end may create its file only later.
QSet<QString> &reservedPaths()
{
    static QSet<QString> paths;
    return paths;
}

CAudioRecorder::BackendFactory &backendFactory()
{
    static CAudioRecorder::BackendFactory factory = nullptr;
    return factory;
}
}

void CAudioRecorder::setBackendFactory(BackendFactory factory)
{
    backendFactory() = factory;
}

CAudioRecorder::CAudioRecorder(QObject *delegate, QObject *parent, CAudioRecorderBackend *backend)
    : CRecorder(parent)
    , m_delegate(delegate)
    , m_backend(backend ? backend
                        : backendFactory() ? backendFactory()() : new CQtAudioRecorderBackend(this))
{
    m_backend->setParent(this);
    if (delegate) {
        const QMetaObject *meta = delegate->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == "recordStateChanged") {
                connect(delegate, method, this,
                        metaObject()->method(metaObject()->indexOfSlot("whenDelegateStateChanged()")));
                break;
            }
        }
    }
    connect(m_backend, &CAudioRecorderBackend::durationChanged, this,
            [this](qint64 duration) { stopTimer(qulonglong(qMax<qint64>(0, duration))); });
    connect(m_backend, &CAudioRecorderBackend::statusChanged, this, &CAudioRecorder::onRecorderStatus);
    connect(m_backend, &CAudioRecorderBackend::error, this, &CAudioRecorder::whenRecorderError);
}

QAudioRecorder *CAudioRecorder::recorder() const
{
    return qobject_cast<QAudioRecorder *>(m_backend->recorder());
}

QVariant CAudioRecorder::delegateValue(const char *name) const
{
    return m_delegate ? m_delegate->property(name) : QVariant();
}

void CAudioRecorder::setDelegateValue(const char *name, const QString &value)
{
    if (!m_delegate || m_delegate->setProperty(name, value))
        return;
    // A value QML may only read (elapsedTime) changes through its setter slot.
    QByteArray setter = QByteArray("set") + name;
    setter[3] = char(QChar::toUpper(uint(setter.at(3))));
    QMetaObject::invokeMethod(m_delegate, setter.constData(), Q_ARG(QString, value));
}

QString CAudioRecorder::getCodec() const
{
    switch (delegateValue("audioFormat").toInt()) {
    case CEnums::Wav: return QStringLiteral("audio/PCM");
    case CEnums::Flac: return QStringLiteral("audio/FLAC");
    case CEnums::Mp3: return QStringLiteral("audio/mpeg");
    default: return QString();
    }
}

QString CAudioRecorder::getExtensionFromContainer(QString container)
{
    return QLatin1Char('.') + (container.size() > 2 ? container.right(3) : QString());
}

QString CAudioRecorder::elapsedText(qulonglong duration)
{
    const qulonglong seconds = duration / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void CAudioRecorder::whenDelegateStateChanged()
{
    onStatusChanged(CEnums::RecorderState(delegateValue("recordState").toInt()));
}

void CAudioRecorder::onStatusChanged(CEnums::RecorderState state)
{
    switch (state) {
    case CEnums::Recording:
        qCDebug(lcAudioRecorder) << "Start recording";
        startRecord();
        break;
    case CEnums::Paused:
        qCDebug(lcAudioRecorder) << "pause recording";
        pauseRecord();
        break;
    case CEnums::Stopped:
        qCDebug(lcAudioRecorder) << "stop recording";
        stopRecord();
        break;
    }
}

QString CAudioRecorder::freeFilePath(const QString &folder, const QString &baseName, const QString &extension)
{
    QString path = folder + QLatin1Char('/') + baseName + extension;
    for (int n = 2; QFile::exists(path) || reservedPaths().contains(path); ++n)
        path = folder + QLatin1Char('/') + baseName + QLatin1Char('-') + QString::number(n) + extension;
    reservedPaths().insert(path);
    return path;
}

void CAudioRecorder::startRecord()
{
    switch (m_backend->state()) {
    case QMediaRecorder::RecordingState:
        return;
    case QMediaRecorder::PausedState:
        m_backend->record();
        emit started();
        return;
    case QMediaRecorder::StoppedState:
        break;
    }
    QAudioEncoderSettings settings;
    settings.setCodec(getCodec());
    settings.setQuality(QMultimedia::HighQuality);
    settings.setChannelCount(delegateValue("channels").toInt());
    settings.setSampleRate(delegateValue("sampleRate").toInt());
    m_backend->setAudioSettings(settings);
    m_backend->setContainerFormat(delegateValue("fileContainer").toString());

    const QString folder = QStandardPaths::standardLocations(QStandardPaths::MusicLocation).value(0);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        qCDebug(lcAudioRecorder) << "cant create dir" << folder;
        setDelegateValue("recordError", tr("Cannot create the music folder \"%1\".").arg(folder));
        emit error();
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString baseName = now.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('-')
                             + now.toString(QStringLiteral("hh.mm.ss"));
    const QString extension = getExtensionFromContainer(m_backend->containerFormat());
    const QString path = freeFilePath(folder, baseName, extension);

    setDelegateValue("recordUrl", QString());
    m_backend->setOutputLocation(QUrl::fromLocalFile(path));
    m_backend->record();
    setDelegateValue("elapsedTime", QStringLiteral("0:00"));
    emit started();
}

void CAudioRecorder::pauseRecord()
{
    if (m_backend->state() != QMediaRecorder::RecordingState)
        return;
    m_backend->pause();
    emit paused();
}

void CAudioRecorder::stopRecord()
{
    if (m_backend->state() != QMediaRecorder::StoppedState) {
        m_backend->stop();
        emit stoped();
    }
    const QString url = delegateValue("recordUrl").toString();
    qCDebug(lcAudioRecorder) << "exists " << url << QFile::exists(QUrl(url).toLocalFile());
}

void CAudioRecorder::stopTimer(qulonglong duration)
{
    setDelegateValue("elapsedTime", elapsedText(duration));
    if (duration > maxDuration)
        m_backend->stop();
}

void CAudioRecorder::onRecorderStatus(QMediaRecorder::Status status)
{
    qCDebug(lcAudioRecorder) << status << m_backend->status() << m_backend->outputLocation()
                             << m_backend->actualLocation();
    if (status == QMediaRecorder::LoadedStatus && !m_backend->outputLocation().isEmpty())
        setDelegateValue("recordUrl", m_backend->outputLocation().toString());
}

void CAudioRecorder::whenRecorderError()
{
    qCDebug(lcAudioRecorder) << "recorder error:" << m_backend->errorString();
    setDelegateValue("recordError", m_backend->errorString());
    emit error();
}
