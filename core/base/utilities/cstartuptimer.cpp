/*
 * Keeps each checkpoint as a name and the milliseconds since start(), and turns the list into log
 * lines on demand. Only the time since start() is stored; how long a step took is worked out when
 * reportLines() walks the list. s_timer is one pointer for the process, set by the constructor and
 * cleared by the destructor.
 */
#include "utilities/cstartuptimer.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPair>
#include <QVector>

Q_LOGGING_CATEGORY(lcStartup, "core.startup")

namespace {
CStartupTimer *s_timer = nullptr;
}

struct CStartupTimer::Private
{
    QElapsedTimer clock;
    QVector<QPair<QString, qint64>> checkpoints;
};

CStartupTimer::CStartupTimer(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->checkpoints.reserve(20);
    s_timer = this;
}

CStartupTimer::~CStartupTimer()
{
    // An older timer going away must not unset the newer one that replaced it.
    if (s_timer == this)
        s_timer = nullptr;
}

CStartupTimer *CStartupTimer::instance()
{
    return s_timer;
}

void CStartupTimer::start()
{
    d->clock.start();
}

void CStartupTimer::checkpoint(const QString &name)
{
    // Before start() the clock is invalid; such checkpoints count as taken at 0.
    const qint64 elapsed = d->clock.isValid() ? d->clock.elapsed() : 0;
    d->checkpoints.append(qMakePair(name, elapsed));
}

QString CStartupTimer::formatCheckpoint(qint64 atMs, qint64 tookMs, const QString &name)
{
    // The name goes in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("  At %1 (took %2): %3")
        .arg(atMs, 4, 10, QLatin1Char('0'))
        .arg(tookMs, 4, 10, QLatin1Char('0'))
        .arg(name);
}

QStringList CStartupTimer::reportLines() const
{
    QStringList lines;
    qint64 previous = 0;
    for (const auto &point : qAsConst(d->checkpoints)) {
        // Checkpoints at 5 and 12 ms give "At 0005 (took 0005)" and "At 0012 (took 0007)".
        lines.append(formatCheckpoint(point.second, point.second - previous, point.first));
        previous = point.second;
    }
    return lines;
}

void CStartupTimer::createReport(const QString &title)
{
    qCDebug(lcStartup).noquote() << QStringLiteral("Startup report: ") + title;
    for (const QString &line : reportLines())
        qCDebug(lcStartup).noquote() << line;
}
