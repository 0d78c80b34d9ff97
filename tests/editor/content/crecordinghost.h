// An editor host for tests without a main window: it records the moves and message-line calls it is asked
// for, answers moves with a set result, drops the commands it is handed unrun, and registers itself as the
// editor-wide host while it exists. Everything else is the stub host's.
#pragma once

#include "stubeditorhost.h"

class CRecordingHost : public StubEditorHost
{
public:
    CRecordingHost() { IEditor::setInstance(this); }
    ~CRecordingHost() override { IEditor::setInstance(nullptr); }

    // "moveItems(<paths joined by ','>|<parent>|<row>)" and "removeMessage()", in order.
    QStringList calls;
    bool moveResult = true;

    bool moveItems(const QStringList &paths, const QString &newParent, int firstDestRow) override
    {
        calls.append(QStringLiteral("moveItems(%1|%2|%3)")
                         .arg(paths.join(QLatin1Char(',')), newParent, QString::number(firstDestRow)));
        return moveResult;
    }
    void removeMessage() override { calls.append(QStringLiteral("removeMessage()")); }
    void execCommand(CUndoCommand *command) override { delete command; }
};
