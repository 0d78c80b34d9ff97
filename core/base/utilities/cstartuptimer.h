// Times the steps of program start-up: named checkpoints since start() and a report in the log.
#pragma once

#include "coreglobal.h"

#include <QObject>

#include <memory>

class CORE_EXPORT CStartupTimer : public QObject
{
    Q_OBJECT

public:
    // The new timer becomes instance().
    explicit CStartupTimer(QObject *parent = nullptr);
    ~CStartupTimer() override;

    // The timer constructed last, or null once it is gone.
    static CStartupTimer *instance();

    // "  At 0005 (took 0005): name": milliseconds since start and since the previous checkpoint.
    static QString formatCheckpoint(qint64 atMs, qint64 tookMs, const QString &name);
    // One formatted line per checkpoint, in order.
    QStringList reportLines() const;

public slots:
    void start();
    void checkpoint(const QString &name);
    // Logs "Startup report: <title>" and then every checkpoint; the checkpoints are kept.
    void createReport(const QString &title);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
