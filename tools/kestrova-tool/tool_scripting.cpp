// kestrova-tool commands over the script records and the script engine: read a stored rule, show a
// method's signatures, evaluate script code.
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "cscriptengine.h"
#include "rules/cscriptentry.h"
#include "rules/cscriptmethod.h"
#include "ctoolcommand.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace {
const char *const ruleUsage = "rule read TEXT | rule sig NAME [TYPE[,TYPE...]...]";

int fail(CToolContext &ctx, const QString &message)
{
    ctx.err << "kestrova-tool rule: " << message << '\n';
    return 1;
}

// Prints the rule as it is stored (compact JSON); the text may be JSON or the older form.
int readRule(const QStringList &args, CToolContext &ctx)
{
    if (args.size() != 1)
        return fail(ctx, QStringLiteral("read needs exactly one rule text"));
    // The reader explains what it skipped in debug lines; they stay off unless QT_LOGGING_RULES turns
    // them on, so a failure prints its one error line only.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const CScriptEntry entry = CScriptEntry::fromStr(args.first());
    if (entry.type() == CScriptEntry::Invalid)
        return fail(ctx, QStringLiteral("not a readable rule"));
    ctx.out << entry.toString() << '\n';
    return 0;
}

// Prints the plain and the animated signature of a method; types may be given as separate arguments
// or joined by ',' ("color" is a catalogue type name and becomes QString).
int signatures(const QStringList &args, CToolContext &ctx)
{
    static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    static const QRegularExpression typeName(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_:<>*&]*\\z"));
    if (args.isEmpty())
        return fail(ctx, QStringLiteral("sig needs a method name"));
    const QString name = args.first();
    if (!identifier.match(name).hasMatch())
        return fail(ctx, QStringLiteral("\"%1\" is not a method name").arg(name));
    QStringList types;
    for (const QString &arg : args.mid(1))
        types += arg.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &type : qAsConst(types)) {
        if (!typeName.match(type).hasMatch())
            return fail(ctx, QStringLiteral("\"%1\" is not a type name").arg(type));
    }
    const CScriptMethod method(name, types, CScriptMethod::Animated);
    ctx.out << method.signature() << '\n' << method.animatedSignature() << '\n';
    return 0;
}
}

int runRule(const QStringList &args, CToolContext &ctx)
{
    const QString sub = args.value(0);
    if (sub == QLatin1String("read"))
        return readRule(args.mid(1), ctx);
    if (sub == QLatin1String("sig"))
        return signatures(args.mid(1), ctx);
    return fail(ctx, QStringLiteral("usage: kestrova-tool %1").arg(QLatin1String(ruleUsage)));
}

// Prints what the project's script engine gives for the code; with --project the document is loaded
// first and is the code's "document".
int runJs(const QStringList &args, CToolContext &ctx)
{
    QString file;
    QStringList rest = args;
    if (rest.size() == 3 && rest.first() == QLatin1String("--project")) {
        file = rest.at(1);
        rest = rest.mid(2);
    }
    if (rest.size() != 1) {
        ctx.err << "kestrova-tool js: usage: js [--project FILE] CODE\n";
        return 2;
    }
    CProject project;
    if (!file.isEmpty() && !project.loadFromFile(file)) {
        ctx.err << "kestrova-tool js: " << file << ": " << project.errorText() << '\n';
        return 1;
    }
    CScriptEngine engine;
    if (!file.isEmpty())
        engine.setMagazine(project.magazine());
    ctx.out << engine.execScriptCode(rest.first()) << '\n';
    return 0;
}
