/*
 * Drives an import through analysis, hashing, caching and converting, where the finished slot of
 * one stage starts the next on the tree taken from the analyser. The walks run on pool threads,
 * while the slots here run on this object's thread through queued signals and keep the log, the
 * dialog and the run's state. A run ends with finished, once the tree has been added to the
 * collection, or with canceled, which also reports a stage that could not start. Canceled is held
 * back until the active walk has stopped.
 */
#include "cdataprocessor.h"

#include "utilities/cappaths.h"
#include "cdataanalizer.h"
#include "cdatablocktreeitem.h"
#include "cdatacacher.h"
#include "cdatacollection.h"
#include "cdataconverter.h"
#include "cdatahasher.h"
#include "kinds/cdelegatesinfo.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QMimeData>
#include <QProgressDialog>
#include <QTextStream>

#include <algorithm>
#include <ctime>

Q_LOGGING_CATEGORY(lcDataProcessor, "editor.data.processor")

namespace {
const QString logFileName = QStringLiteral("dataProcessing.log");
constexpr int stageCount = 4;

// The end of a long text, as it fits a progress label.
QString tail(const QString &text)
{
    return text.right(30);
}

// The local time as "dd.MM.yy hh:mm:ss(zzz) - ". Converted by the C library, which (unlike a QDateTime made
// for every line) does not look up the time zone again each time.
QString timestamp()
{
    // 1700000000123 ms splits into 1700000000 s for the C library and 123 for the brackets.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const time_t seconds = time_t(now / 1000);
    struct tm local;
    if (!localtime_r(&seconds, &local))
        return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss(zzz) - "));
    // tm_mon counts from 0 and tm_year from 1900, so May 2024 arrives as 4 and 124 and prints as
    // "05.24".
    return QString::asprintf("%02d.%02d.%02d %02d:%02d:%02d(%03d) - ", local.tm_mday, local.tm_mon + 1,
                             local.tm_year % 100, local.tm_hour, local.tm_min, local.tm_sec, int(now % 1000));
}

QString blockTypeText(const CDataBlockTreeItem *block)
{
    return CDelegatesInfo::typeToString(block->blockType);
}

std::unique_ptr<QMimeData> mimeForFiles(const QStringList &files)
{
    QList<QUrl> urls;
    urls.reserve(files.size());
    for (const QString &file : files) {
        urls.append(file.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(file)
                                                                                 : QUrl::fromLocalFile(file));
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}
}

CDataProcessor::CDataProcessor(QObject *parent)
    : QObject(parent)
    , m_analizer(new CDataAnalizer(this))
    , m_hasher(new CDataHasher(this))
    , m_cacher(new CDataCacher(this))
    , m_converter(new CDataConverter(this))
{
    // The log starts empty for each processor object; openLogFile() appends, so later runs of the
    // same object add to it.
    QFile::remove(CAppPaths::cacheDir().absoluteFilePath(logFileName));

    connect(m_analizer, &CDataAnalizer::started, this, &CDataProcessor::onAnalizeStarted);
    connect(m_analizer, &CDataAnalizer::analizeObjectStarted, this, &CDataProcessor::onAnalizeObjectStarted);
    connect(m_analizer, &CDataAnalizer::analizeObjectFinished, this, &CDataProcessor::finishStep);
    connect(m_analizer, &CDataAnalizer::analizeForEmptyPagesStarted, this,
            &CDataProcessor::onAnalizeForEmptyPagesStarted);
    connect(m_analizer, &CDataAnalizer::analizeForEmptyPagesFinished, this, &CDataProcessor::finishStep);
    connect(m_analizer, &CDataAnalizer::analizeForMultiFileBlocksStarted, this,
            &CDataProcessor::onAnalizeForMultiFileBlocksStarted);
    connect(m_analizer, &CDataAnalizer::analizeForMultiFileBlocksFinished, this, &CDataProcessor::finishStep);
    connect(m_analizer, &CDataAnalizer::finished, this, &CDataProcessor::onAnalizeFinished);
    connect(m_analizer, &CDataAnalizer::canceled, this, &CDataProcessor::onStageCanceled);
    connect(m_analizer, &CDataAnalizer::fileRefused, this, &CDataProcessor::onFileRefused);

    connect(m_hasher, &CDataHasher::started, this, &CDataProcessor::onHashStarted);
    connect(m_hasher, &CDataHasher::blockHashingStarted, this, &CDataProcessor::onHashBlockStarted);
    connect(m_hasher, &CDataHasher::blockHashingFinished, this, &CDataProcessor::finishStep);
    connect(m_hasher, &CDataHasher::finished, this, &CDataProcessor::onHashFinished);
    connect(m_hasher, &CDataHasher::canceled, this, &CDataProcessor::onStageCanceled);

    connect(m_cacher, &CDataCacher::started, this, &CDataProcessor::onCacheStarted);
    connect(m_cacher, &CDataCacher::blockCachingStarted, this, &CDataProcessor::onCacheBlockStarted);
    connect(m_cacher, &CDataCacher::blockCachingFinished, this, &CDataProcessor::onCacheBlockFinished);
    connect(m_cacher, &CDataCacher::finished, this, &CDataProcessor::onCacheFinished);
    connect(m_cacher, &CDataCacher::canceled, this, &CDataProcessor::onStageCanceled);
    connect(m_cacher, &CDataCacher::failed, this, &CDataProcessor::failRun);

    connect(m_converter, &CDataConverter::started, this, &CDataProcessor::onConvertStarted);
    connect(m_converter, &CDataConverter::blockConvertCheckingStarted, this,
            &CDataProcessor::onConvertCheckingBlockStarted);
    connect(m_converter, &CDataConverter::blockConvertStarted, this, &CDataProcessor::onConvertBlockStarted);
    connect(m_converter, &CDataConverter::blockConvertCheckingFinished, this, &CDataProcessor::finishStep);
    connect(m_converter, &CDataConverter::finished, this, &CDataProcessor::onConvertFinished);
    connect(m_converter, &CDataConverter::canceled, this, &CDataProcessor::onStageCanceled);

    // stopped carries no argument, so the lambda supplies the stage, which onStageStopped() needs
    // to tell the active walk from an earlier one.
    for (CDataPipelineStage *stage : stages())
        connect(stage, &CDataPipelineStage::stopped, this, [this, stage] { onStageStopped(stage); });
    // Slots run in the order they were connected, so this one closes the log entry before the
    // owner's slot can start another run.
    connect(this, &CDataProcessor::canceled, this, &CDataProcessor::onCanceled);
}

CDataProcessor::~CDataProcessor()
{
    // The stages are children and are deleted later, by the QObject destructor; their own
    // destructors cancel and wait for any walk still going.
    closeLogFile();
}

void CDataProcessor::setVideoConversion(bool on)
{
    // Both stages must agree on the switch, because the converter transcodes the copy that the
    // cacher made.
    m_cacher->setVideoConversion(on);
    m_converter->setVideoConversion(on);
}

void CDataProcessor::setPageSize(const QSize &size)
{
    m_cacher->setPageSize(size);
    m_converter->setPageSize(size);
}

void CDataProcessor::setProgressDialog(QProgressDialog *dialog)
{
    // Null is allowed: the slots then just log and keep the status text. Set the dialog before
    // start(), since onAnalizeStarted() is what opens it.
    m_dialog = dialog;
}

bool CDataProcessor::start(const QMimeData *data, const CDataAnalizerRules &rules, bool createBlocks,
                           bool sort)
{
    return data && startRun(*data, rules, createBlocks, sort);
}

bool CDataProcessor::start(const QMimeData *data, bool createBlocks, bool sort)
{
    return start(data, CDataAnalizerRules::defaultRules, createBlocks, sort);
}

bool CDataProcessor::start(const QStringList &files, const CDataAnalizerRules &rules, bool createBlocks)
{
    // The temporary mime data lives until startRun() has returned.
    return startRun(*mimeForFiles(files), rules, createBlocks, false);
}

bool CDataProcessor::start(const QStringList &files, bool createBlocks)
{
    return start(files, CDataAnalizerRules::defaultRules, createBlocks);
}

bool CDataProcessor::start(const QString &file, const CDataAnalizerRules &rules, bool createBlocks)
{
    return start(QStringList{file}, rules, createBlocks);
}

bool CDataProcessor::start(const QString &file, bool createBlocks)
{
    return start(QStringList{file}, CDataAnalizerRules::defaultRules, createBlocks);
}

bool CDataProcessor::startRun(const QMimeData &data, const CDataAnalizerRules &rules, bool createBlocks,
                              bool sort)
{
    // Both tests are needed: onConvertFinished() clears m_runActive while the converter's walk may
    // still be winding down, so a start made from a slot of finished can be refused here.
    if (m_runActive || anyStageRunning())
        return false;
    m_createBlocks = createBlocks;
    // Kept for the whole run, as asAttachment is needed again when the converter starts.
    m_rules = rules;
    m_cancelRequested = false;
    m_refusedFiles.clear();
    if (!track(m_analizer, m_analizer->start(&data, rules, sort)))
        return false;
    // Set only once the analyser has started, so a refused start leaves the processor idle and
    // later cancels are ignored.
    m_runActive = true;
    return true;
}

bool CDataProcessor::anyStageRunning() const
{
    const QVector<CDataPipelineStage *> all = stages();
    return std::any_of(all.cbegin(), all.cend(),
                       [](const CDataPipelineStage *stage) { return stage->isRunning(); });
}

QVector<CDataPipelineStage *> CDataProcessor::stages() const
{
    return {m_analizer, m_hasher, m_cacher, m_converter};
}

void CDataProcessor::cancel()
{
    if (!m_runActive)
        return;
    // Setting the flag matters even when no walk is running: a finished signal may already be
    // queued, and its slot checks the flag before starting the next stage.
    m_cancelRequested = true;
    // The analyser's cancel also drops a run not yet begun; the others set their flag.
    for (CDataPipelineStage *stage : stages()) {
        if (stage->isRunning())
            stage->cancel();
    }
    reportCancelWhenStopped();
}

void CDataProcessor::onStageCanceled()
{
    if (!m_runActive)
        return;
    m_cancelRequested = true;
    reportCancelWhenStopped();
}

// Records the stage whose end the run now waits for. When the start failed, the previous stage
// stays active, so a cancel report still waits for that walk's stopped signal.
bool CDataProcessor::track(CDataPipelineStage *stage, bool started)
{
    if (started) {
        m_activeStage = stage;
        m_activeStopped = false;
    }
    return started;
}

void CDataProcessor::onStageStopped(CDataPipelineStage *stage)
{
    // The next stage starts from the finished slot, before the previous walk's stopped arrives.
    // That late signal no longer matches m_activeStage and must not mark the new walk as ended.
    if (stage == m_activeStage)
        m_activeStopped = true;
    reportCancelWhenStopped();
}

void CDataProcessor::reportCancelWhenStopped()
{
    // Stages signal canceled more than once (the analyser twice, the hasher once per level it leaves); the
    // owner hears of it once, when the walk of the run's last stage has ended and every signal it sent has
    // been handled, so a run started from the owner's slot meets no leftover signal of this one.
    if (!m_runActive || !m_cancelRequested || !m_activeStopped)
        return;
    qCDebug(lcDataProcessor) << "run canceled";
    // Cleared before the signal, so the owner's slot may call startRun(), and a repeated stop or
    // cancel finds no active run.
    m_runActive = false;
    emit canceled();
}

// A failure ends the run as a cancel does. The owner receives canceled, and the reason remains in
// the label and in m_status.
void CDataProcessor::failRun(const QString &message)
{
    flushLog();
    setLabel(message);
    m_cancelRequested = true;
    reportCancelWhenStopped();
}

void CDataProcessor::setTitle(const QString &title)
{
    // A dialog with the dynamic property keepTitle set to true keeps its owner's title.
    if (m_dialog && !m_dialog->property("keepTitle").toBool())
        m_dialog->setWindowTitle(title);
}

void CDataProcessor::setLabel(const QString &text)
{
    // Stored apart from the dialog, so the last status is known without one.
    m_status = text;
    if (m_dialog)
        m_dialog->setLabelText(text);
}

// Completes the log line that the matching started slot left open and moves the bar one step. The
// dialog's maximum is the number of these calls expected in the stage.
void CDataProcessor::finishStep()
{
    addToLog(QStringLiteral("finished"), false, true);
    // With a modal dialog a new value processes events, so the log line is complete before.
    if (m_dialog)
        m_dialog->setValue(m_dialog->value() + 1);
}

// The bar starts again for each stage: the second shows "(2/4)" and runs from 0 to the hasher's
// block count.
void CDataProcessor::beginStage(const QString &logLine, int stageNumber, int maximum)
{
    logStageLine(logLine);
    setTitle(tr("Process new data (%1/%2)").arg(stageNumber).arg(stageCount));
    if (m_dialog) {
        m_dialog->setMaximum(maximum);
        m_dialog->setValue(0);
    }
}

void CDataProcessor::logBlockLine(const QString &opening, const CDataBlockTreeItem *block,
                                  const QString &closing)
{
    // Leaves the line open, so the block's result lands behind it, as in "Hashing block ( <type>
    // /a/b.png)... finished".
    addToLog(opening + blockTypeText(block) + QLatin1Char(' ') + block->path() + closing, true, false);
}

void CDataProcessor::onAnalizeStarted()
{
    openLogFile();
    logStageLine(QStringLiteral("Analize started"));
    setTitle(tr("Process new data (%1/%2)").arg(1).arg(stageCount));
    setLabel(tr("Analize new data..."));
    if (!m_dialog)
        return;
    // QProgressDialog by default resets and hides itself on reaching its maximum, which here
    // happens at the end of a stage and not of the run.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // The two extra steps are the passes for empty pages and for multi-file blocks, each of which
    // ends in finishStep(): 5 objects give a range of 0 to 7.
    m_dialog->setRange(0, m_analizer->total() + 2);
    m_dialog->setValue(0);
    m_dialog->open();
}

void CDataProcessor::onAnalizeObjectStarted(const QString &object)
{
    addToLog(QStringLiteral("Analize object (") + object + QStringLiteral(")... "), true, false);
    setLabel(tr("Analize (") + tail(object) + QStringLiteral(")..."));
}

void CDataProcessor::onAnalizeForEmptyPagesStarted()
{
    addToLog(QStringLiteral("Analize for empty pages... "), true, false);
    setLabel(tr("Analize for empty pages..."));
}

void CDataProcessor::onAnalizeForMultiFileBlocksStarted()
{
    addToLog(QStringLiteral("Analize for multifile blocks... "), true, false);
    setLabel(tr("Analize for multi file bocks..."));
}

void CDataProcessor::onAnalizeFinished()
{
    logStageLine(QStringLiteral("Analize finished"));
    // A cancel may arrive after the walk has ended but before this slot runs. The flag then keeps
    // the hasher from starting. The caching and converting starts are guarded in the same way.
    if (m_cancelRequested)
        reportCancelWhenStopped();
    else if (!track(m_hasher, m_hasher->start(m_analizer->root())))
        failRun(tr("Error: unable to start hashing"));
}

void CDataProcessor::onHashStarted()
{
    beginStage(QStringLiteral("Hashing started"), 2, m_hasher->total());
}

void CDataProcessor::onHashBlockStarted(CDataBlockTreeItem *block)
{
    logBlockLine(QStringLiteral("Hashing block ( "), block, QStringLiteral(")... "));
    setLabel(tr("Calculate hash summ for ") + tail(block->path()));
}

void CDataProcessor::onHashFinished()
{
    logStageLine(QStringLiteral("Hashing finished"));
    if (m_cancelRequested)
        reportCancelWhenStopped();
    else if (!track(m_cacher, m_cacher->start(m_analizer->root())))
        failRun(tr("Error: unable to start caching"));
}

void CDataProcessor::onCacheStarted()
{
    beginStage(QStringLiteral("Caching started"), 3, m_cacher->total());
}

void CDataProcessor::onCacheBlockStarted(CDataBlockTreeItem *block)
{
    logBlockLine(QStringLiteral("Caching block ( "), block, QStringLiteral(")... "));
    setLabel(tr("Caching ") + tail(block->path()));
}

void CDataProcessor::onCacheBlockFinished(CDataBlockTreeItem *block)
{
    // Takes the same step on the bar either way; only the log differs, with "exists" for content
    // already in the cache.
    if (!block->exists) {
        finishStep();
        return;
    }
    addToLog(QStringLiteral("exists"), false, true);
    if (m_dialog)
        m_dialog->setValue(m_dialog->value() + 1);
}

void CDataProcessor::onCacheFinished()
{
    logStageLine(QStringLiteral("Caching finished"));
    if (m_cancelRequested) {
        reportCancelWhenStopped();
        return;
    }
    // Must be set before start(), because the walk begins on another thread at once.
    m_converter->setAsAttachment(m_rules.asAttachment);
    if (!track(m_converter, m_converter->start(m_analizer->root())))
        failRun(tr("Error: unable to start converting"));
}

void CDataProcessor::onConvertStarted()
{
    beginStage(QStringLiteral("Converting started"), 4, m_converter->total());
}

void CDataProcessor::onConvertCheckingBlockStarted(CDataBlockTreeItem *block)
{
    logBlockLine(QStringLiteral("Check block ("), block, QStringLiteral(") for converting needed... "));
    setLabel(tr("Check for convertion needed ") + tail(block->path()));
}

void CDataProcessor::onConvertBlockStarted(CDataBlockTreeItem *block)
{
    // No timestamp and no line end: this continues the line opened by the check of the same block,
    // which finishStep() completes.
    addToLog(QStringLiteral("converting started... "), false, false);
    setLabel(tr("Converting ") + tail(block->path()));
}

void CDataProcessor::onConvertFinished()
{
    logStageLine(QStringLiteral("Converting finished"));
    if (m_cancelRequested) {
        reportCancelWhenStopped();
        return;
    }
    CDataBlockTreeItem *root = m_analizer->root();
    // Runs after all four stages, so a canceled or failed run adds nothing to the collection. A
    // failed save is only logged, and the run still counts as finished.
    CDataCollection::instance()->addBlockTree(root);
    if (!CDataCollection::instance()->save())
        qCWarning(lcDataProcessor) << "Could not save the cache index";
    // Closing a progress dialog emits its canceled: the run is over before.
    m_runActive = false;
    // A dialog with keepOpens set to true stays open for its owner to close.
    if (m_dialog && !m_dialog->property("keepOpens").toBool())
        m_dialog->close();
    emit finished(root);
}

// A refused file does not stop the run. Its error text is gathered in m_refusedFiles, which
// startRun() empties for the next run.
void CDataProcessor::onFileRefused(const QString &error)
{
    qCWarning(lcDataProcessor).noquote() << error;
    addToLog(error, true, true);
    m_refusedFiles.append(error);
}

void CDataProcessor::onCanceled()
{
    // The leading line break separates the word from a block line that the cancel left open.
    addToLog(QStringLiteral("\ncanceled"), false, true);
    flushLog();
}

void CDataProcessor::addToLog(const QString &logMessage, bool addData, bool endLine)
{
    // Without an open log file there is no stream, and logging does nothing, so the callers need
    // no check.
    if (!m_logStream)
        return;
    if (addData)
        *m_logStream << timestamp();
    *m_logStream << logMessage;
    if (endLine)
        *m_logStream << '\n';
}

// Flushing at stage borders puts the log on disk there, while block lines may stay in the stream's
// buffer in between.
void CDataProcessor::logStageLine(const QString &line)
{
    addToLog(line);
    flushLog();
}

void CDataProcessor::flushLog()
{
    if (m_logStream)
        m_logStream->flush();
}

void CDataProcessor::openLogFile()
{
    if (!m_logFile)
        m_logFile = std::make_unique<QFile>(CAppPaths::cacheDir().absoluteFilePath(logFileName));
    // A failed open is not fatal: the run goes on without a log, and the next run tries again. An
    // already open file is reused.
    if (!m_logFile->isOpen() && !m_logFile->open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCDebug(lcDataProcessor) << Q_FUNC_INFO << "Could not open data processing log file.";
        return;
    }
    if (!m_logStream) {
        m_logStream = std::make_unique<QTextStream>(m_logFile.get());
        m_logStream->setCodec("UTF-8");
    }
}

void CDataProcessor::closeLogFile()
{
    // The stream goes first, because its destructor writes the buffered text into the file, which
    // must still be open.
    m_logStream.reset();
    if (m_logFile)
        m_logFile->close();
}
