/*
 * Passes modal boxes and outgoing URLs to a stored function if one is set, and otherwise to Qt.
 */
#include "ceditorhooks.h"

#include <QDesktopServices>
#include <QMessageBox>

CEditorHooks::MessageBoxHook &CEditorHooks::messageBoxHook()
{
    // Being local to the function, the hook is constructed on first use, so it can be set even
    // during static initialisation.
    static MessageBoxHook hook;
    return hook;
}

CEditorHooks::OpenUrlHook &CEditorHooks::openUrlHook()
{
    static OpenUrlHook hook;
    return hook;
}

int CEditorHooks::execMessageBox(QMessageBox &box)
{
    if (messageBoxHook())
        return messageBoxHook()(box);
    return box.exec();
}

bool CEditorHooks::openUrl(const QUrl &url)
{
    if (openUrlHook())
        return openUrlHook()(url);
    return QDesktopServices::openUrl(url);
}

void CEditorHooks::setMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook() = std::move(hook);
}

void CEditorHooks::setOpenUrlHook(OpenUrlHook hook)
{
    openUrlHook() = std::move(hook);
}
