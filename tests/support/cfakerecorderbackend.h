// The recorder's back end without a device: it records what it is asked, and creates the file on
// record() as the system recorder does. A test reports a recorded length by emitting durationChanged.
#pragma once

#include "caudiorecorderbackend.h"

#include <QAudioEncoderSettings>
#include <QList>

class CFakeRecorderBackend : public CAudioRecorderBackend
{
    Q_OBJECT

public:
    QMediaRecorder::State recorderState = QMediaRecorder::StoppedState;
    QAudioEncoderSettings settings;
    QString container;
    QUrl output;
    QList<QUrl> recordedFiles;
    int pauses = 0;
    int stops = 0;

    // The back ends made through the recorder's factory (see install()), oldest first.
    static QList<CFakeRecorderBackend *> &made();
    // Makes every recorder constructed without a back end use a new fake, listed in made().
    static void install();

    QMediaRecorder::State state() const override { return recorderState; }
    QMediaRecorder::Status status() const override { return QMediaRecorder::LoadedStatus; }
    void setAudioSettings(const QAudioEncoderSettings &s) override { settings = s; }
    void setContainerFormat(const QString &c) override { container = c; }
    QString containerFormat() const override { return container; }
    void setOutputLocation(const QUrl &location) override { output = location; }
    QUrl outputLocation() const override { return output; }
    QUrl actualLocation() const override { return output; }
    QString errorString() const override { return QStringLiteral("device gone"); }
    void record() override;
    void pause() override;
    void stop() override;
    QMediaRecorder *recorder() const override { return nullptr; }
};
