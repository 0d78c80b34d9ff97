// The player's start-up decisions as plain functions (its own options, the file the command line opens,
// translations, the media plug-in order, the start-up error) and the engine's process-level services it
// sets up before the window exists.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class LoadingHelper;
class QMessageBox;
class QObject;

class CPlayerStartup
{
public:
    // The player's own options, for people and tests; taken out of the arguments before the command
    // line is read, so they never change its count.
    struct Options
    {
        QString screenshot;       // --screenshot FILE: the first page's picture, then quit
        bool startupTime = false; // --startup-time: milliseconds to the first page, then quit
        bool unattended() const { return startupTime || !screenshot.isEmpty(); }
    };
    struct Translation
    {
        QString playerFile; // beside the program
        QString qtFile;     // in Qt's translations folder
    };

    // Removes the player's options from arguments (argv-style, program first) and returns them.
    static Options takeOptions(std::vector<char *> &arguments);
    // The first argument after the program ending with the package or document extension or "data" (any
    // letter case); without arguments the "data" folder beside the program; else empty (nothing opens).
    static QString fileToOpen(const QStringList &arguments, const QString &programDir);
    // The editor's preview passes seven arguments after the program.
    static bool isEditorPreview(const QStringList &arguments) { return arguments.size() == 8; }
    // Connects the viewer scene's loadingFinished to the preview sizing in an editor preview, else to the
    // ordinary one.
    static void connectLoadingFinished(QObject *viewer, LoadingHelper *helper, const QStringList &arguments);
    // Russian for exactly "ru_RU", else English (United States).
    static Translation translationFor(const QString &localeName);
    // "d,w" when a file "media_directshow" lies in programDir, else "w,d".
    static QByteArray mediaPluginOrder(const QString &programDir);
    // Asks the desktop session to keep the display awake for the life of the process; without a session
    // bus nothing happens. Never fails the start.
    static void keepDisplayAwake();

    // Fills the start-up error box: title, rich text, the engine's text for the code.
    static void fillErrorBox(QMessageBox &box, int code);
    // The error in a modal box (the dark Fusion look first) or, unattended, on standard error as text.
    static void reportStartError(int code, bool toStandardError);
};
