/*
 * Passes each call on to one QAudioRecorder, which device() makes on first need and then reuses.
 * The recorder's signals are forwarded as the back end's own. Any call through device() makes the
 * recorder, even a plain query such as state().
 */
#include "cqtaudiorecorderbackend.h"

#include <QAudioRecorder>

CQtAudioRecorderBackend::CQtAudioRecorderBackend(QObject *parent)
    : CAudioRecorderBackend(parent)
{
}

QAudioRecorder *CQtAudioRecorderBackend::device() const
{
    if (m_recorder)
        return m_recorder;
    // Const queries can be the first use, but the recorder needs a non-const parent and signal
    // receiver; m_recorder is mutable for the same reason.
    auto *self = const_cast<CQtAudioRecorderBackend *>(this);
    m_recorder = new QAudioRecorder(self);
    // Connected before the new recorder is handed out, so callers cannot start it while its
    // signals are still unforwarded.
    connect(m_recorder, &QMediaRecorder::durationChanged, self, &CAudioRecorderBackend::durationChanged);
    connect(m_recorder, &QMediaRecorder::statusChanged, self, &CAudioRecorderBackend::statusChanged);
    // In QMediaRecorder "error" names both a getter and a signal; the overload picks the signal by
    // its argument.
    connect(m_recorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error), self,
            &CAudioRecorderBackend::error);
    return m_recorder;
}

QMediaRecorder::State CQtAudioRecorderBackend::state() const
{
    return device()->state();
}

QMediaRecorder::Status CQtAudioRecorderBackend::status() const
{
    return device()->status();
}

void CQtAudioRecorderBackend::setAudioSettings(const QAudioEncoderSettings &settings)
{
    device()->setAudioSettings(settings);
}

void CQtAudioRecorderBackend::setContainerFormat(const QString &container)
{
    device()->setContainerFormat(container);
}

QString CQtAudioRecorderBackend::containerFormat() const
{
    return device()->containerFormat();
}

void CQtAudioRecorderBackend::setOutputLocation(const QUrl &location)
{
    device()->setOutputLocation(location);
}

QUrl CQtAudioRecorderBackend::outputLocation() const
{
    return device()->outputLocation();
}

QUrl CQtAudioRecorderBackend::actualLocation() const
{
    return device()->actualLocation();
}

QString CQtAudioRecorderBackend::errorString() const
{
    return device()->errorString();
}

void CQtAudioRecorderBackend::record()
{
    device()->record();
}

void CQtAudioRecorderBackend::pause()
{
    device()->pause();
}

void CQtAudioRecorderBackend::stop()
{
    device()->stop();
}

QMediaRecorder *CQtAudioRecorderBackend::recorder() const
{
    return device();
}
