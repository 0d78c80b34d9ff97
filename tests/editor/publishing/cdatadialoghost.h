// The editor host of the data-source dialog tests: commands go on an undo stack, warnings are recorded
// as "text|informative text", and the data processor is the one the test gives. With the helpers those
// tests share: a dialog's named child and what the sqlite3 program answers on a database file.
#pragma once

#include "../content/crecordinghost.h"
#include "cappaths.h"
#include "cundocommand.h"

#include <QProcess>
#include <QUndoStack>

namespace DataDialogTest {
template <typename Widget>
Widget *child(QObject &dialog, const char *name)
{
    auto *widget = dialog.findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// What the sqlite3 program prints for the statement on the database file in the databases folder.
inline QString sqlite(const QString &fileName, const QString &statement)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {CAppPaths::databasesPath() + fileName, statement});
    if (!process.waitForFinished(30000))
        return QStringLiteral("<no sqlite3>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
}

class CDataDialogHost : public CRecordingHost
{
public:
    QUndoStack stack;
    QStringList warnings;
    CEditorDataProcessor *processor = nullptr;

    void execCommand(CUndoCommand *command) override { stack.push(command); }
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
