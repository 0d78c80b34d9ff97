// The audio recorder's back end on the system's audio input: a QAudioRecorder, a child of the back end,
// made when the recorder is first used. Making one loads the platform's media services, which a project
// with a recorder block would otherwise pay for while it loads, before its first page shows.
#pragma once

#include "caudiorecorderbackend.h"

class QAudioRecorder;

class CORE_EXPORT CQtAudioRecorderBackend : public CAudioRecorderBackend
{
    Q_OBJECT

public:
    explicit CQtAudioRecorderBackend(QObject *parent = nullptr);

    QMediaRecorder::State state() const override;
    QMediaRecorder::Status status() const override;
    void setAudioSettings(const QAudioEncoderSettings &settings) override;
    void setContainerFormat(const QString &container) override;
    QString containerFormat() const override;
    void setOutputLocation(const QUrl &location) override;
    QUrl outputLocation() const override;
    QUrl actualLocation() const override;
    QString errorString() const override;
    void record() override;
    void pause() override;
    void stop() override;
    QMediaRecorder *recorder() const override;

private:
    QAudioRecorder *device() const;

    mutable QAudioRecorder *m_recorder = nullptr;
};
