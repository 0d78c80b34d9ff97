/*
 * Puts a QAudioRecorder behind the CAudioRecorderBackend interface. The constructor connects the
 * recorder's signals to the backend, and the methods pass straight through, so state, locations
 * and error text are read live rather than cached here.
 */
#include "cqtaudiorecorderbackend.h"

#include <QAudioRecorder>

// The recorder is a child of this object and is deleted with it.
CQtAudioRecorderBackend::CQtAudioRecorderBackend(QObject *parent)
    : CAudioRecorderBackend(parent)
    , m_recorder(new QAudioRecorder(this))
{
    connect(m_recorder, &QMediaRecorder::durationChanged, this, &CAudioRecorderBackend::durationChanged);
    connect(m_recorder, &QMediaRecorder::statusChanged, this, &CAudioRecorderBackend::statusChanged);
    // QMediaRecorder has both a getter and a signal named error, so the overload must be picked by
    // its argument type.
    connect(m_recorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error), this,
            &CAudioRecorderBackend::error);
}

QMediaRecorder::State CQtAudioRecorderBackend::state() const
{
    return m_recorder->state();
}

QMediaRecorder::Status CQtAudioRecorderBackend::status() const
{
    return m_recorder->status();
}

void CQtAudioRecorderBackend::setAudioSettings(const QAudioEncoderSettings &settings)
{
    m_recorder->setAudioSettings(settings);
}

void CQtAudioRecorderBackend::setContainerFormat(const QString &container)
{
    m_recorder->setContainerFormat(container);
}

QString CQtAudioRecorderBackend::containerFormat() const
{
    return m_recorder->containerFormat();
}

void CQtAudioRecorderBackend::setOutputLocation(const QUrl &location)
{
    m_recorder->setOutputLocation(location);
}

QUrl CQtAudioRecorderBackend::outputLocation() const
{
    return m_recorder->outputLocation();
}

// The recorder may settle on another location than the one requested, so read this one to find the
// recording.
QUrl CQtAudioRecorderBackend::actualLocation() const
{
    return m_recorder->actualLocation();
}

QString CQtAudioRecorderBackend::errorString() const
{
    return m_recorder->errorString();
}

void CQtAudioRecorderBackend::record()
{
    m_recorder->record();
}

void CQtAudioRecorderBackend::pause()
{
    m_recorder->pause();
}

void CQtAudioRecorderBackend::stop()
{
    m_recorder->stop();
}

// The backend keeps ownership; callers must not delete the recorder.
QMediaRecorder *CQtAudioRecorderBackend::recorder() const
{
    return m_recorder;
}
