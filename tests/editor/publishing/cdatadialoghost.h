// The editor host of the data-source dialog tests: commands go on an undo stack, warnings are recorded
// as "text|informative text", and the data processor is the one the test gives. With the helpers those
// tests share (datadialogtest.h).
#pragma once

#include "../content/crecordinghost.h"
#include "datadialogtest.h"

class CDataDialogHost : public CRecordingHost
{
public:
    QStringList warnings;
    CEditorDataProcessor *processor = nullptr;

    void execCommand(CUndoCommand *command) override { StubEditorHost::execCommand(command); }
    void viewWarning(const QString &text, const QString &informativeText) override
    {
        warnings.append(text + QLatin1Char('|') + informativeText);
    }
    CEditorDataProcessor *dataProcessor() const override { return processor; }
    QStringList entryTexts() const
    {
        QStringList texts;
        for (int i = 0; i < stack.count(); ++i)
            texts.append(stack.command(i)->text());
        return texts;
    }
};
