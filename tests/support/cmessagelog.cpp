#include "cmessagelog.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {
QMutex s_mutex;
QStringList s_lines;

void record(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    QMutexLocker lock(&s_mutex);
    s_lines.append(QLatin1String(context.category ? context.category : "default") + QLatin1String(": ") + text);
}
}

CMessageLog::CMessageLog()
{
    s_lines.clear();
    // Setting rules re-enables debug lines of every category, also of those that objects switched off
    // when they were built (make the log after such objects).
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    m_previous = qInstallMessageHandler(record);
}

CMessageLog::~CMessageLog()
{
    qInstallMessageHandler(m_previous);
    QLoggingCategory::setFilterRules(QString());
}

QStringList CMessageLog::lines()
{
    QMutexLocker lock(&s_mutex);
    return s_lines;
}

bool CMessageLog::contains(const QString &text)
{
    for (const QString &line : lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}
