/*
 * Registers a factory whose back ends keep their state in plain fields. The factory lists each one
 * in made() until it is destroyed.
 */
#include "cfakerecorderbackend.h"

#include "caudiorecorder.h"

#include <QFile>

QList<CFakeRecorderBackend *> &CFakeRecorderBackend::made()
{
    static QList<CFakeRecorderBackend *> backends;
    return backends;
}

void CFakeRecorderBackend::install()
{
    CAudioRecorder::setBackendFactory([]() -> CAudioRecorderBackend * {
        auto *backend = new CFakeRecorderBackend;
        made().append(backend);
        // Drops the entry as the object dies, so made() holds no dangling pointer.
        QObject::connect(backend, &QObject::destroyed, [backend]() { made().removeAll(backend); });
        return backend;
    });
}

void CFakeRecorderBackend::record()
{
    // Recording again after pause() neither lists nor truncates the file a second time.
    if (recorderState == QMediaRecorder::StoppedState) {
        recordedFiles.append(output);
        QFile file(output.toLocalFile());
        file.open(QIODevice::WriteOnly);
    }
    recorderState = QMediaRecorder::RecordingState;
}

void CFakeRecorderBackend::pause()
{
    ++pauses;
    recorderState = QMediaRecorder::PausedState;
}

void CFakeRecorderBackend::stop()
{
    ++stops;
    recorderState = QMediaRecorder::StoppedState;
}
