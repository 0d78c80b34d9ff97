// The script of a peer test's throw-away server (tests/data/NAME.sh, run as "NAME.sh check|install|start|stop
// FOLDER"), with the server kept in the folder an environment variable names, or in one beside the test
// program. The peer tests run only with "./test.sh --peer" (KESTROVA_PEER=1).
#pragma once

#include <QString>

class CPeerScript
{
public:
    // The script's exit code when what its server needs is missing on this machine.
    static constexpr int skipCode = 77;

    CPeerScript(const QString &script, const char *folderVariable, const QString &defaultFolder);

    // Whether the peer tests were asked for.
    static bool asked();
    // Runs the script with the command (a first installation may take minutes); its exit code, -1 when it
    // did not finish or crashed, and what it printed in out.
    int run(const QString &command, QString *out = nullptr) const;

private:
    QString m_script;
    QString m_folder;
};
