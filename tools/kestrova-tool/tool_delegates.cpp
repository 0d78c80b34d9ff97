// kestrova-tool commands over the widget kinds.
#include "cblock.h"
#include "cdelegatesinfo.h"
#include "ctoolcommand.h"

// Prints every widget kind, one per line: its number, type string and QML view file.
int runKinds(const QStringList &args, CToolContext &ctx)
{
    if (!args.isEmpty()) {
        ctx.err << "kestrova-tool kinds: takes no arguments\n";
        return 1;
    }
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        ctx.out << kind << ' ' << CDelegatesInfo::typeToString(kind) << ' '
                << CDelegatesInfo::qmlFileName(CBlock::DelegateEnum(kind)) << '\n';
    }
    return 0;
}
