// The editor's modal message boxes and the URLs it hands to other programs, through replaceable hooks so
// that tests answer the boxes and see the URLs. Without a hook the box runs modally and the desktop opens
// the URL.
#pragma once

#include <QUrl>

#include <functional>

class QMessageBox;

class CEditorHooks
{
public:
    // Runs a prepared box and returns its result (the standard button clicked).
    using MessageBoxHook = std::function<int(QMessageBox &box)>;
    using OpenUrlHook = std::function<bool(const QUrl &url)>;

    static int execMessageBox(QMessageBox &box);
    static bool openUrl(const QUrl &url);
    // An empty hook restores the default.
    static void setMessageBoxHook(MessageBoxHook hook);
    static void setOpenUrlHook(OpenUrlHook hook);

private:
    static MessageBoxHook &messageBoxHook();
    static OpenUrlHook &openUrlHook();
};
