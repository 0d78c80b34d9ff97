// kestrova-tool commands over the widget kinds.
#include "tree/cblock.h"
#include "kinds/cdelegatesinfo.h"
#include "properties/cpropertydescriptor.h"
#include "ctoolcommand.h"

#include <memory>

namespace {
// The kind a TYPE argument names: a type string as `kinds` prints it, or a kind number; -1 for none.
int kindOf(const QString &type)
{
    bool number = false;
    const int kind = type.toInt(&number, 10);
    if (number)
        return kind >= 0 && kind < CBlock::DelegateTypeCount ? kind : -1;
    for (int k = 0; k < CBlock::DelegateTypeCount; ++k) {
        if (CDelegatesInfo::typeToString(k) == type)
            return k;
    }
    return -1;
}

// The text in double quotes, with backslash, quote, line feed, tab and carriage return escaped.
QString quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': result += QLatin1String("\\\\"); break;
        case '"': result += QLatin1String("\\\""); break;
        case '\n': result += QLatin1String("\\n"); break;
        case '\t': result += QLatin1String("\\t"); break;
        case '\r': result += QLatin1String("\\r"); break;
        default: result += c;
        }
    }
    return result + QLatin1Char('"');
}

// One row of a new delegate: index, name, type, text, then its marks.
QString rowLine(CAbstractDelegate *delegate, int index)
{
    QStringList fields = {QString::number(index), delegate->propertyName(index),
                          QString::number(delegate->propertyType(index)),
                          quoted(delegate->getProperty(index))};
    const auto enumType = delegate->propertyEnumType(index);
    if (enumType == CAbstractGeneratedClass::EnumType)
        fields << QStringLiteral("enum");
    else if (enumType == CAbstractGeneratedClass::FlagsType)
        fields << QStringLiteral("flags");
    const CPropertyDescriptor *row = delegate->propertyDescriptor(index);
    if (row && row->holding != CPropertyDescriptor::Dual)
        fields << QStringLiteral("single");
    if (delegate->xmlFilterProperty(index))
        fields << QStringLiteral("unwritten");
    return fields.join(QLatin1Char(' '));
}

// Prints the rows of a new delegate of the kind TYPE names.
int runKindRows(const QString &type, CToolContext &ctx)
{
    const int kind = kindOf(type);
    if (kind < 0) {
        ctx.err << "kestrova-tool kinds: no widget kind " << type << '\n';
        return 1;
    }
    const std::unique_ptr<CAbstractDelegate> delegate(CDelegatesInfo::createDelegate(kind, nullptr));
    if (!delegate) {
        ctx.err << "kestrova-tool kinds: the kind " << CDelegatesInfo::typeToString(kind)
                << " has no settings object\n";
        return 1;
    }
    for (int index = 0; index < delegate->propertiesCount(); ++index)
        ctx.out << rowLine(delegate.get(), index) << '\n';
    return 0;
}
}

// Without arguments, every widget kind, one per line: its number, type string and QML view file ("-" for a
// kind without a view). With
// TYPE, the rows of a new settings object of that kind.
int runKinds(const QStringList &args, CToolContext &ctx)
{
    if (args.size() == 1)
        return runKindRows(args.first(), ctx);
    if (!args.isEmpty()) {
        ctx.err << "kestrova-tool kinds: takes at most one argument, TYPE\n";
        return 1;
    }
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const QString view = CDelegatesInfo::qmlFileName(CBlock::DelegateEnum(kind));
        ctx.out << kind << ' ' << CDelegatesInfo::typeToString(kind) << ' '
                << (view.isNull() ? QStringLiteral("-") : view) << '\n';
    }
    return 0;
}
