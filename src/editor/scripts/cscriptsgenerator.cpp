/*
 * Turns one script rule into QML text: optional helper functions, a Connections block with the
 * event handler, and a Timer when the rule repeats. generateConnectionCode directs the work and
 * must call argumentFunctions first, because that fills m_argumentCode, from which
 * jsCodeForArgument later takes the code arguments. Objects are addressed by title through
 * document.childByName, and constants are written according to their declared type. Failures are
 * logged and give an empty text.
 */
#include "cscriptsgenerator.h"

#include "tree/cbase.h"
#include "rules/cscriptentry.h"
#include "cscriptsmodel.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace {
const QString connectionTemplate =
    QStringLiteral("%4Connections {\n    target: %1\n    %2: {\n        %3\n    }\n}\n");
// With a count of 3 the body runs at once and after each of the next two intervals, when num
// reaches 3 and the timer stops. A count of 0 repeats without end, since the stop needs count > 0.
// Each restart sets num back to 0 through onRunningChanged.
const QString timerTemplate = QStringLiteral(
    "\nTimer {\n    id: timer\n    property int count: %1\n    property int num: 0\n    interval: %2\n"
    "    repeat: true\n    triggeredOnStart: true\n    onRunningChanged: {\n        if (running)\n"
    "            num = 0\n    }\n    onTriggered: {\n        %3\n        num++\n"
    "        if (num >= count && count > 0)\n            timer.stop()\n    }\n}");
const QString restartCall = QStringLiteral("timer.restart()");
const QString conditionIndent = QStringLiteral("\n            ");
const QString functionTemplate = QStringLiteral("function %1(){\n%2\n}\n\n");
const QString functionValueTemplate = QStringLiteral("property var %1: %2\n\n");
const QString defaultCodeTemplate = QStringLiteral("function () {\n    return %1\n}\n");
const QString missingReturn = QStringLiteral("//Warning: function above has no return statement!\n");
const QString returnWord = QStringLiteral("return");
const QString lineIndent = QStringLiteral("    ");

// The text as a JavaScript string literal (a JSON string): quotes, backslashes and line breaks escaped.
QString stringLiteral(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The constant as JavaScript by the type its place declares: a number or a truth value of a numeric or
// bool place (as stored in a document: text) is written bare; any other text is a string literal, so
// that the code stays valid whatever the text holds. Without a declared type the value's own type rules.
QString constantCode(const QVariant &value, const QString &declaredType)
{
    if (value.userType() != QMetaType::QString)
        return value.toString();
    const bool textual = declaredType.isEmpty() || declaredType == QLatin1String("QString")
                         || declaredType == QLatin1String("color");
    const QString trimmed = value.toString().trimmed();
    if (declaredType == QLatin1String("bool")) {
        if (trimmed == QLatin1String("true") || trimmed == QLatin1String("false"))
            return trimmed;
    } else if (!textual) {
        bool number = false;
        const double parsed = trimmed.toDouble(&number);
        // Written anew, so that a text such as "010" is not read as an octal literal.
        if (number && std::isfinite(parsed))
            return QLocale::c().toString(parsed, 'g', QLocale::FloatingPointShortest);
    }
    return stringLiteral(value.toString());
}

// A JavaScript identifier made from an argument's name: every character that cannot stand in one
// becomes "_", and a name that would start with a digit is led by "_". Empty for an empty name.
QString identifierOf(const QString &name)
{
    QString identifier;
    for (const QChar c : name) {
        const bool kept = c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
        identifier += kept ? c : QLatin1Char('_');
    }
    if (!identifier.isEmpty() && identifier.at(0).isDigit())
        identifier.prepend(QLatin1Char('_'));
    return identifier;
}

// The member functions taking an operand as their argument rather than a comparison operator.
bool isMethodOperator(const QString &op)
{
    return op == QLatin1String("includes") || op == QLatin1String("startsWith")
           || op == QLatin1String("endsWith");
}
}

CScriptsGenerator::CScriptsGenerator(const CScriptsModel *model, int row)
    : m_model(model), m_row(row)
{
}

// The index must come from the scripts model itself; an index of the filter model fails the cast
// and gives an empty text.
QString CScriptsGenerator::generateConnection(const QModelIndex &index)
{
    const auto *model = qobject_cast<const CScriptsModel *>(index.model());
    if (!model) {
        qWarning() << Q_FUNC_INFO << "Invalid model";
        return QString();
    }
    CScriptsGenerator generator(model, index.row());
    return generator.generateConnectionCode();
}

// Row -1 is enough here, because the entry is passed in and jsCodeForArgument does not read the
// row.
QString CScriptsGenerator::argumentFunctionCode(const CScriptsModel *model, const CScriptEntry *entry,
                                               int index)
{
    const CScriptsGenerator generator(model, -1);
    return defaultCodeTemplate.arg(generator.jsCodeForArgument(entry, index));
}

QString CScriptsGenerator::generateConnectionCode()
{
    const CScriptEntry *entry = m_model ? m_model->entryAt(m_row) : nullptr;
    if (!entry) {
        qWarning() << Q_FUNC_INFO << "Can't get entry!";
        return QString();
    }
    if (!entry->isValid()) {
        qWarning() << Q_FUNC_INFO << "Can't generate script for invalid entry!";
        return QString();
    }
    // This has to run before any call of jsCodeForArgument, which reads the code arguments from
    // the map filled here.
    const QString functions = argumentFunctions(entry);
    const QString source =
        objectGetter(entry->source().id(), entry->source().subObject()) + QStringLiteral(".scriptAdaptor");
    QString handler = entry->event().name();
    if (!handler.isEmpty())
        handler = QStringLiteral("on") + QLatin1Char('E') + handler.mid(1);
    QString body;
    if (entry->type() == CScriptEntry::Connection) {
        body = actionCallCode(entry);
    } else if (entry->type() == CScriptEntry::SetProperty) {
        const QString property = entry->propertyName().getConstValue().toString();
        body = QStringLiteral("%1 = %2").arg(
            propertyGetter(entry->target().id(), entry->target().subObject(), property),
            jsCodeForArgument(entry, 1));
    }
    // A rule type other than the two above leaves the body empty and ends here, as does an event
    // without a name.
    if (source.isEmpty() || handler.isEmpty() || body.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Connection code generation failed";
        return QString();
    }
    const QString condition = entry->type() == CScriptEntry::SetProperty ? QString() : conditionCode(entry);
    QString timer;
    // The action moves into the timer and the handler merely restarts it. The condition is added
    // afterwards, so it is tested once when the event fires and not before each repeat.
    if (entry->repeats() != 1) {
        timer = timerTemplate.arg(QString::number(entry->repeats()), QString::number(entry->repeatInterval()),
                                  body);
        body = restartCall;
    }
    if (!condition.isEmpty())
        body = condition + conditionIndent + body;
    // The arg call with several strings replaces all places in one pass, so a "%1" inside the
    // user's own text is left as it is.
    return connectionTemplate.arg(source, handler, body, functions) + timer;
}

// Code arguments are not generated here but looked up: the map holds either the one-line code
// itself or a call of the helper function.
QString CScriptsGenerator::jsCodeForArgument(const CScriptEntry *entry, int index) const
{
    const CScriptArgument &argument = entry->argument(index);
    switch (argument.type()) {
    case CScriptArgument::Invalid:
        qWarning() << Q_FUNC_INFO << "Invalid argument!";
        return QString();
    case CScriptArgument::Const:
        return constantCode(argument.getConstValue(),
                            m_model ? m_model->argumentTypeName(*entry, index) : QString());
    case CScriptArgument::Property:
        return propertyGetter(argument.propertyObjId(), argument.propertySubObject(),
                              argument.propertyName());
    case CScriptArgument::JsCode:
        return m_argumentCode.value(index);
    default:
        qWarning() << Q_FUNC_INFO << "Unknown argument type";
        return QString();
    }
}

// For an object titled Box and StyleFontSubObject the result is
// document.childByName("Box").style.font; the magazine is the document itself. An id of 0 or one
// without an object gives an empty text.
QString CScriptsGenerator::objectGetter(unsigned int id, CEnums::SubObject subObject) const
{
    const CBase *object = id != 0 && m_model ? m_model->baseById(id) : nullptr;
    if (!object) {
        qWarning() << Q_FUNC_INFO << "Wrong base id:" << id << "subObject:" << int(subObject);
        return QString();
    }
    QString text = QStringLiteral("document");
    if (object->type() != CEnums::Magazine)
        text += QStringLiteral(".childByName(%1)").arg(stringLiteral(object->title()));
    switch (subObject) {
    case CEnums::StyleSubObject:
        text += QStringLiteral(".style");
        break;
    case CEnums::StyleFontSubObject:
        text += QStringLiteral(".style.font");
        break;
    case CEnums::DelegateSubObject:
        text += QStringLiteral(".content");
        break;
    default:
        break;
    }
    return text;
}

QString CScriptsGenerator::propertyGetter(unsigned int id, CEnums::SubObject subObject,
                                          const QString &propertyName) const
{
    return objectGetter(id, subObject) + QLatin1Char('.') + propertyName;
}

QString CScriptsGenerator::actionCallCode(const CScriptEntry *entry) const
{
    const QString text =
        objectGetter(entry->target().id(), entry->target().subObject()) + QStringLiteral(".scriptAdaptor.");
    QStringList args;
    // The last three arguments are the condition.
    for (int i = 0; i <= entry->argsCount() - 4; ++i)
        args.append(jsCodeForArgument(entry, i));
    const CScriptMethod action = entry->action();
    // An animated action is called under its suffixed name, with the animation type and duration
    // after its own arguments.
    if (action.isAnimated()) {
        args.append(QString::number(entry->animationType()));
        args.append(QString::number(entry->animationDuration()));
        return text + QStringLiteral("%1%2(%3)").arg(action.name(), CScriptMethod::animatedSuffix(),
                                                     args.join(QLatin1Char(',')));
    }
    return text + QStringLiteral("%1(%2)").arg(action.name(), args.join(QLatin1Char(',')));
}

// The left side, operator and right side are the last three arguments. The returned "if" has no
// braces, so it governs the single statement that the caller puts after it.
QString CScriptsGenerator::conditionCode(const CScriptEntry *entry) const
{
    const int count = entry->argsCount();
    QString op = entry->argument(count - 2).getConstValue().toString();
    if (op.isEmpty())
        return QString();
    // "equal to (==)": the operator is the text in parentheses.
    const int open = op.indexOf(QLatin1Char('('));
    const int close = open < 0 ? -1 : op.indexOf(QLatin1Char(')'), open + 1);
    // In "equal to (==)" the parentheses are at 9 and 12, so two characters from position 10 are
    // taken: "==". A text without a closed pair is used whole.
    if (close > open)
        op = op.mid(open + 1, close - open - 1);
    op = op.trimmed();
    const QString left = jsCodeForArgument(entry, count - 3);
    const QString right = jsCodeForArgument(entry, count - 1);
    if (isMethodOperator(op))
        return QStringLiteral("if (%1.%2(%3) )").arg(left, op, right);
    return QStringLiteral("if (%1 %2 %3)").arg(left, op, right);
}

// One-line code is used in place, while longer code becomes a named helper and the map stores its
// call. For an argument named "x value" with the lines "var a = 1" and "return a", the text
// declares function x_value() with both lines indented, and the map holds "x_value()".
QString CScriptsGenerator::argumentFunctions(const CScriptEntry *entry)
{
    m_argumentCode.clear();
    QString result;
    const QStringList names = entry->action().argumentTexts();
    for (int i = 0; i < entry->argsCount(); ++i) {
        const CScriptArgument &argument = entry->argument(i);
        if (argument.type() != CScriptArgument::JsCode)
            continue;
        const QStringList parts = argument.jsCode().split(QLatin1Char('\n'));
        if (parts.size() == 1) {
            m_argumentCode.insert(i, parts.first());
            continue;
        }
        // value(i) gives an empty string past the end of the list, and the name then falls back to
        // the position, such as arg4Function.
        QString name = identifierOf(names.value(i));
        if (name.isEmpty())
            name = QStringLiteral("arg%1Function").arg(i);
        // Code whose first line contains "function" is already a function and is stored in a
        // property; other code is wrapped in a new function. Both can be called as name().
        const bool isFunction = parts.first().contains(QLatin1String("function"));
        QString body;
        bool returnSeen = false;
        for (int k = 0; k < parts.size(); ++k) {
            const QString &part = parts.at(k);
            returnSeen = returnSeen || part.contains(returnWord);
            const bool lastPart = k == parts.size() - 1;
            // The opening line follows the property name on the same line, so it is not indented.
            if (k == 0 && isFunction) {
                body += part + QLatin1Char('\n');
            } else if (!lastPart || returnSeen) {
                // Once a line containing "return" has been seen, the last line is added like the
                // others; without one, the warning is put after it.
                body += lineIndent + part + QLatin1Char('\n');
            } else {
                // Code without a final line feed keeps its last line before the warning.
                if (!part.isEmpty())
                    body += lineIndent + part + QLatin1Char('\n');
                body += missingReturn;
            }
        }
        m_argumentCode.insert(i, name + QStringLiteral("()"));
        result += (isFunction ? functionValueTemplate : functionTemplate).arg(name, body);
    }
    return result;
}
