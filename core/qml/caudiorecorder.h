// The recording of a recorder block. It follows the requested state of the block's recorder delegate,
// writes one new file per recording into the user's music folder, and reports the elapsed time, the
// file's URL and errors back into the delegate. The delegate is reached by its Qt property names
// (recordState, audioFormat, fileContainer, sampleRate, channels, recordUrl, elapsedTime,
// recordError) and its signal recordStateChanged.
#pragma once

#include "kinds/record/crecorder.h"
#include "properties/cenums.h"

#include <QMediaRecorder>
#include <QPointer>

class CAudioRecorderBackend;
class QAudioRecorder;

class CORE_EXPORT CAudioRecorder : public CRecorder
{
    Q_OBJECT

public:
    // Makes the back end of recorders constructed without one (tests put a fake there).
    using BackendFactory = CAudioRecorderBackend *(*)();

    // Takes the back end over as a child; without one, uses the back-end factory when one is set,
    // else records from the system's audio input.
    CAudioRecorder(QObject *delegate, QObject *parent, CAudioRecorderBackend *backend = nullptr);

    // The factory for later recorders made without a back end; null restores the system's.
    static void setBackendFactory(BackendFactory factory);

    // The Qt recorder of the system back end; null with another back end.
    QAudioRecorder *recorder() const;
    // "audio/PCM", "audio/FLAC", "audio/mpeg" by the delegate's format; empty for the default codec.
    QString getCodec() const;
    // "." and the container's last three characters; "." alone for two characters or fewer.
    static QString getExtensionFromContainer(QString container);
    // "m:ss" of a duration in milliseconds; minutes are not padded.
    static QString elapsedText(qulonglong duration);

signals:
    void statusChanged(CEnums::RecorderState status);

public slots:
    // From the stopped state: a new file; from the paused state: the same file goes on.
    void startRecord();
    void stopRecord();
    void pauseRecord();
    void onStatusChanged(CEnums::RecorderState state);
    // Shows the elapsed time; stops the recording at 30 minutes.
    void stopTimer(qulonglong duration);
    // Publishes the file's URL once the recorder is back at rest with a finished file.
    void onRecorderStatus(QMediaRecorder::Status status);

private slots:
    void whenDelegateStateChanged();
    void whenRecorderError();

private:
    QVariant delegateValue(const char *name) const;
    void setDelegateValue(const char *name, const QString &value);
    // A file name not used yet: the base name gets "-2", "-3"... when the name is taken.
    static QString freeFilePath(const QString &folder, const QString &baseName, const QString &extension);

    QPointer<QObject> m_delegate;
    CAudioRecorderBackend *m_backend;
};
