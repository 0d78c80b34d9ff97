// Records every message written to the process log while it exists, debug lines of every category
// included (make it after objects that switch their own debug lines off when built), so a test can check
// what the log holds, for example that no secret reaches it.
#pragma once

#include <QStringList>
#include <QtGlobal>

class CMessageLog
{
public:
    CMessageLog();
    ~CMessageLog();
    CMessageLog(const CMessageLog &) = delete;
    CMessageLog &operator=(const CMessageLog &) = delete;

    // "category: text" per message, in order.
    static QStringList lines();
    // True when some line contains the text.
    static bool contains(const QString &text);

private:
    QtMessageHandler m_previous = nullptr;
};
