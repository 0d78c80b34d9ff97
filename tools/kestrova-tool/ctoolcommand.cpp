/*
 * Holds the command table that drives kestrova-tool: main finds a command here by exact name and
 * calls its function with the arguments left after that name. The same entries supply the help
 * text, so a command missing from the table can neither run nor be listed. For "kestrova-tool
 * catalogue check --all", runCatalogue receives "check" and "--all", and its result becomes the
 * exit code. Functions write through the two streams in CToolContext, which belong to main.
 */
#include "ctoolcommand.h"

#include <QVector>

// Commands are defined beside the engine area they serve; each file adds one entry below.

// tool_utilities.cpp
int runPaths(const QStringList &args, CToolContext &ctx);
// A definition whose parameters differ from its declaration here compiles as a separate overload
// and fails only at link time.
int runFileKind(const QStringList &args, CToolContext &ctx);
int runTools(const QStringList &args, CToolContext &ctx);

// tool_delegates.cpp
int runKinds(const QStringList &args, CToolContext &ctx);

// tool_scripting.cpp
int runRule(const QStringList &args, CToolContext &ctx);
// A CODE argument that is exactly "-h" or "--help" never arrives here: main answers it with the
// usage text.
int runJs(const QStringList &args, CToolContext &ctx);

// tool_document.cpp
int runDocument(const QStringList &args, CToolContext &ctx);

// tool_catalogue.cpp
int runCatalogue(const QStringList &args, CToolContext &ctx);

// tool_package.cpp
int runPackage(const QStringList &args, CToolContext &ctx);
int runSample(const QStringList &args, CToolContext &ctx);
// tool_engine.cpp
int runQml(const QStringList &args, CToolContext &ctx);
int runIdentity(const QStringList &args, CToolContext &ctx);
// tool_data.cpp
int runDb(const QStringList &args, CToolContext &ctx);
// Exit code 2 is also main's answer to an unknown command, so a function returning it looks the
// same to a calling script.
int runParse(const QStringList &args, CToolContext &ctx);
// tool_intake.cpp
int runIntake(const QStringList &args, CToolContext &ctx);

// Hands out one shared table by const reference, so looping over it copies no entries. Names must
// be unique: main stops at the first match, so a second entry with the same name would show in the
// help but never run.
const QVector<CToolCommand> &toolCommands()
{
    // Built on the first call and kept until exit, so the reference stays valid. Entries fill
    // name, usage and run by position; leaving out the last would still compile and give main a
    // null pointer to call. Neighbouring string literals join with no space added, so the space
    // goes inside the quotes.
    static const QVector<CToolCommand> commands = {
        {"paths", "[--editor|--player] [--cache-directory DIR]: the folders of the tool, the editor or the player",
         runPaths},
        {"filekind", "FILE...: the kind of each file, one per line (Package, Document, Component, a media kind; "
                     "Missing for a file that does not exist)",
         runFileKind},
        {"tools", "(no arguments): the outside tools media conversion uses, one a line: name, path or "
                  "\"missing\", Debian package (tab separated)", runTools},
        {"doc", "new [--sample] FILE | info FILE... | convert IN OUT | dump FILE [PATH] | dump-xml FILE | "
                "roundtrip FILE... | from-xml XML OUT [--format N] (info, convert, dump: [--package] reads a "
                "document as a package's; a package FILE.oka stands for its document): project documents",
         runDocument},
        {"pkg", "list PACKAGE | export FOLDER OUT.oka | import PACKAGE [FOLDER]: project packages", runPackage},
        {"sample", "OUT.oka | compatibility DIR | component OUT.okc: the demonstration project as a package; the "
                    "compatibility master pages; the shipped component", runSample},
        {"kinds", "[TYPE]: the widget kinds, one per line: number, type string, QML view file; with TYPE (a "
                  "type string or number) the rows of a new settings object: index, name, type, \"text\", "
                  "enum|flags, single, unwritten", runKinds},
        {"rule", "read TEXT | sig NAME [TYPES]: a stored script rule as JSON; a method's signatures", runRule},
        {"js", "[--project FILE] CODE: the text the script engine gives for the code (the project as "
               "\"document\")", runJs},
        {"catalogue", "actions|events|properties [KIND]: the editor's script catalogue, one entry a line (KIND: project, "
                      "page, group, block, pageitem, any, a widget kind, TYPE,SUBTYPE[,SUBOBJECT]) | check [--all]: "
                      "whether every entry agrees with the engine (--all: also the known exceptions)", runCatalogue},
        {"qml", "types | check [--editor] [--project FILE] SCENE.qml: the engine's QML types; a scene made in "
                "the started engine, its root's own properties as \"name: value\"", runQml},
        {"identity", "read FILE | write FILE NAME VERSION TITLE [IMAGE]: the project identity file", runIdentity},
        {"db", "import FILE OUT.sqlite [--no-field-names] [--delimiter D] [--qualifier Q] [--xml-tag T] "
               "[--folder [--recursive]] [--json-element PATH] [--key-value] (prints the row count; the first "
               "line of a CSV holds the field names, as in the editor's import wizard, unless --no-field-names "
               "is given) | headers FILE [options] | xml-tags FILE | empty OUT ROWS NAME... | charts OUT: "
               "project databases", runDb},
        {"parse", "hash CLASS JSON: the hash that identifies a saved Parse query", runParse},
        {"intake", "[--cache-directory DIR] [--page WxH] [--video-conversion] PATH|URL...: the media intake "
                   "of the editor, its tree one record a line", runIntake},
    };
    return commands;
}
