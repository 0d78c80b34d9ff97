// The seam between the audio recorder and the device: what the recorder asks of Qt Multimedia's
// audio recorder. The program's back end wraps a QAudioRecorder; tests put a fake in its place.
#pragma once

#include "coreglobal.h"

#include <QMediaRecorder>
#include <QObject>
#include <QUrl>

class QAudioEncoderSettings;

class CORE_EXPORT CAudioRecorderBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QMediaRecorder::State state() const = 0;
    virtual QMediaRecorder::Status status() const = 0;
    virtual void setAudioSettings(const QAudioEncoderSettings &settings) = 0;
    virtual void setContainerFormat(const QString &container) = 0;
    virtual QString containerFormat() const = 0;
    virtual void setOutputLocation(const QUrl &location) = 0;
    virtual QUrl outputLocation() const = 0;
    virtual QUrl actualLocation() const = 0;
    virtual QString errorString() const = 0;
    virtual void record() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // The Qt recorder behind the back end; null for a back end without one.
    virtual QMediaRecorder *recorder() const = 0;

signals:
    void durationChanged(qint64 duration);
    void statusChanged(QMediaRecorder::Status status);
    void error(QMediaRecorder::Error error);
};
