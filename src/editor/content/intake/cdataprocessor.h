// The media intake pipeline: analyse, hash, cache and convert, one stage after another, each stage's walk on
// the global thread pool. Drives the progress dialog it is handed, writes "dataProcessing.log" in the cache
// folder, records a finished tree in the cache index and hands the tree's root to its owner.
#pragma once

#include "cdataanalizerrules.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <memory>

class CDataAnalizer;
class CDataBlockTreeItem;
class CDataCacher;
class CDataConverter;
class CDataHasher;
class CDataPipelineStage;
class QFile;
class QMimeData;
class QProgressDialog;
class QTextStream;

class CDataProcessor : public QObject {
    Q_OBJECT

public:
    // Removes the log of an earlier processor, so a log covers one program run.
    explicit CDataProcessor(QObject *parent = nullptr);
    ~CDataProcessor() override;

    // The createBlocks flag of the last start, read by the owner once the run has finished.
    bool createBlocks() const { return m_createBlocks; }
    void setVideoConversion(bool on);
    // The page size pictures are fitted to; by default the open project's.
    void setPageSize(const QSize &size);
    // True from an accepted start until finished or canceled is emitted.
    bool isRunning() const { return m_runActive; }
    // The last progress text, also kept without a dialog (for example "Error: unable to start hashing").
    QString statusText() const { return m_status; }
    // The paths of the last run that were not read, each with the reason (not a regular file, too large).
    QStringList refusedFiles() const { return m_refusedFiles; }

    CDataAnalizer *analizer() const { return m_analizer; }
    CDataHasher *hasher() const { return m_hasher; }
    CDataCacher *cacher() const { return m_cacher; }
    CDataConverter *converter() const { return m_converter; }

public slots:
    // Each returns false when a run is going or there is nothing to analyse (then nothing is emitted).
    // File forms take local paths (a "file:" URL text is read as the URL) and keep their order.
    bool start(const QMimeData *data, const CDataAnalizerRules &rules, bool createBlocks = true,
               bool sort = true);
    bool start(const QMimeData *data, bool createBlocks = true, bool sort = true);
    bool start(const QStringList &files, const CDataAnalizerRules &rules, bool createBlocks = true);
    bool start(const QStringList &files, bool createBlocks = true);
    bool start(const QString &file, const CDataAnalizerRules &rules, bool createBlocks = true);
    bool start(const QString &file, bool createBlocks = true);
    // Stops the running stage; canceled follows once every stage has stopped.
    void cancel();
    void setProgressDialog(QProgressDialog *dialog);

signals:
    // The root of the finished tree, owned by the analyser until the next run begins.
    void finished(CDataBlockTreeItem *root);
    // Once per run, after every stage has stopped.
    void canceled();

private slots:
    void onAnalizeStarted();
    void onAnalizeObjectStarted(const QString &object);
    void onAnalizeForEmptyPagesStarted();
    void onAnalizeForMultiFileBlocksStarted();
    void onAnalizeFinished();
    void onHashStarted();
    void onHashBlockStarted(CDataBlockTreeItem *block);
    void onHashFinished();
    void onCacheStarted();
    void onCacheBlockStarted(CDataBlockTreeItem *block);
    void onCacheBlockFinished(CDataBlockTreeItem *block);
    void onCacheFinished();
    void onConvertStarted();
    void onConvertCheckingBlockStarted(CDataBlockTreeItem *block);
    void onConvertBlockStarted(CDataBlockTreeItem *block);
    void onConvertFinished();
    void onStageCanceled();
    void onCanceled();
    void onFileRefused(const QString &error);
    void addToLog(const QString &logMessage, bool addData = true, bool endLine = true);
    void openLogFile();
    void closeLogFile();

private:
    bool startRun(const QMimeData &data, const CDataAnalizerRules &rules, bool createBlocks, bool sort);
    QVector<CDataPipelineStage *> stages() const;
    bool anyStageRunning() const;
    // Records a stage that started as the run's current one; returns started.
    bool track(CDataPipelineStage *stage, bool started);
    void onStageStopped(CDataPipelineStage *stage);
    // Ends the run as canceled once a cancel was asked for and every stage has stopped.
    void reportCancelWhenStopped();
    // A stage that would not start ends the run with the message (once the previous stage has stopped).
    void failRun(const QString &message);
    // Ends the stage's last object line and advances the progress.
    void finishStep();
    void beginStage(const QString &logLine, int stageNumber, int maximum);
    void setTitle(const QString &title);
    void setLabel(const QString &text);
    void logBlockLine(const QString &opening, const CDataBlockTreeItem *block, const QString &closing);
    // The log is written out when a stage begins or ends and when a run fails or is canceled, not after every
    // line: a crash leaves every line up to the last stage line.
    void logStageLine(const QString &line);
    void flushLog();

    CDataAnalizer *m_analizer;
    CDataHasher *m_hasher;
    CDataCacher *m_cacher;
    CDataConverter *m_converter;
    QPointer<QProgressDialog> m_dialog;
    CDataAnalizerRules m_rules;
    bool m_createBlocks = true;
    bool m_runActive = false;
    bool m_cancelRequested = false;
    CDataPipelineStage *m_activeStage = nullptr;
    bool m_activeStopped = true;
    QString m_status;
    QStringList m_refusedFiles;
    std::unique_ptr<QFile> m_logFile;
    std::unique_ptr<QTextStream> m_logStream;
};
