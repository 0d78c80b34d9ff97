/*
 * Holds one script rule, which ties an event of a source object to an action or a property change
 * on a target object. The setters keep the parts in agreement: a new end may drop its method, a
 * new method narrows the kind of its end and resets arguments, and syncMethodSpecs then copies the
 * ends' kinds into the methods. Reading fills the fields directly and syncs once at the end.
 * fromStr takes the JSON form and falls back to an older text form; writing gives JSON only.
 */
#include "rules/cscriptentry.h"

#include "rules/cscriptlookup.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <limits>

namespace {
// Used twice: for the name of the entry's type and, inside the animation object, for the
// animation's number.
const QString typeKey = QStringLiteral("type");
const QString sourceKey = QStringLiteral("source");
const QString targetKey = QStringLiteral("target");
const QString eventKey = QStringLiteral("event");
const QString actionKey = QStringLiteral("action");
const QString delayKey = QStringLiteral("delay");
const QString repeatsKey = QStringLiteral("repeats");
const QString repeatIntervalKey = QStringLiteral("repeatInterval");
const QString argumentsKey = QStringLiteral("arguments");
const QString animationKey = QStringLiteral("animation");
const QString durationKey = QStringLiteral("duration");
const QString propertyKey = QStringLiteral("property");
const QString nameKey = QStringLiteral("name");
const QString valueKey = QStringLiteral("value");
const QString connectionText = QStringLiteral("Connection");
const QString setPropertyText = QStringLiteral("SetProperty");

// A whole number from 0 to the largest unsigned 32-bit value; anything else (a negative or
// fractional number, a text) gives the fallback rather than a wrapped-around count.
uint readUInt(const QJsonValue &value, uint fallback)
{
    if (!value.isDouble())
        return fallback;
    const double number = value.toDouble();
    // The range is tested first, because converting a double that does not fit qint64 is
    // undefined. The last test catches fractions: 2.5 becomes 2, which differs from 2.5.
    if (number < 0 || number > double(std::numeric_limits<quint32>::max()) || number != double(qint64(number)))
        return fallback;
    return uint(number);
}

bool isConcreteType(CEnums::ObjectType type)
{
    return type == CEnums::Magazine || type == CEnums::Page || type == CEnums::BlockGroup
        || type == CEnums::Block;
}

// The kind an object takes from a named method: each field of the method's kind replaces the
// object's unless it is a wildcard or invalid (any object, a page item for a block or group, every
// widget kind, no or an invalid sub-object). Wildcards do not survive the JSON form, so copying them
// would turn a stored reference into an invalid one.
CScriptObjectSpec narrowedSpec(const CScriptObjectSpec &object, const CScriptObjectSpec &method)
{
    CEnums::ObjectType type = object.type();
    if (isConcreteType(method.type())
        || (method.type() == CEnums::PageItem && object.type() != CEnums::Block
            && object.type() != CEnums::BlockGroup))
        type = method.type();
    CEnums::SubObject subObject = object.subObject();
    if (method.subObject() > CEnums::NoSubObject && method.subObject() < CEnums::InvalidSubObject)
        subObject = method.subObject();
    // The sub-type is settled after the type, since only a Block keeps one. A method for Block
    // with sub-type 3 makes a Block of sub-type -1 into sub-type 3; a method for Page gives -1.
    int subType = method.subType() >= 0 ? method.subType() : object.subType();
    if (type != CEnums::Block)
        subType = -1;
    return CScriptObjectSpec(type, subType, subObject);
}

// The JSON object of a record that writes itself into one.
template<typename Record>
QJsonObject writeJson(const Record &record)
{
    QJsonObject json;
    record.write(json);
    return json;
}

CScriptArgument readArgument(const QJsonValue &value)
{
    // A value that is not a JSON object reads as an empty one, which gives an invalid argument
    // with an empty value.
    CScriptArgument argument;
    argument.read(value.toObject());
    return argument;
}

// What the flags part of the older form says about its body.
struct OldFlags
{
    bool delayed = false;
    int argsCount = 0;
};

OldFlags readOldFlags(const QString &text)
{
    // The capital N is replaced by a named number group, so "have2ConstArguments" gives 2.
    static const QRegularExpression countPattern(
        QStringLiteral("haveNConstArguments").replace(QLatin1Char('N'), QStringLiteral("(?<argsCount>\\d+)")));
    OldFlags flags;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        if (part.isEmpty())
            continue;
        // Either flag makes fromOldStr take the fifth body item as the delay.
        if (part == QLatin1String("delayed") || part == QLatin1String("haveCondition")) {
            flags.delayed = true;
            continue;
        }
        const QRegularExpressionMatch match = countPattern.match(part);
        if (match.hasMatch())
            flags.argsCount = match.captured(QStringLiteral("argsCount")).toInt(); // too large: 0
        else
            qDebug() << Q_FUNC_INFO << "Unknown flag:" << part;
    }
    return flags;
}

// Items of the older body: separated by ',', or "[n]" followed by exactly n characters (which may
// hold ',' and brackets). A '[' without a readable length gives no items at all.
QStringList splitOldBody(const QString &body)
{
    QStringList items;
    int pos = 0;
    // The body "[3]a,b,x" gives "a,b" and "x": three characters are taken after the bracket, the
    // comma is skipped, and the rest is the last item. Commas in a row add nothing, so an empty
    // item has to be written as "[0]".
    while (pos < body.size()) {
        if (body.at(pos) == QLatin1Char(',')) {
            ++pos;
            continue;
        }
        if (body.at(pos) == QLatin1Char('[')) {
            const int close = body.indexOf(QLatin1Char(']'), pos);
            bool ok = false;
            const int length = close < 0 ? 0 : body.mid(pos + 1, close - pos - 1).toInt(&ok, 10);
            if (!ok || length < 0)
                return QStringList();
            items.append(body.mid(close + 1, length));
            // A length beyond the end takes what is left. Limiting it before the addition keeps
            // pos within the body and the sum from overflowing.
            pos = close + 1 + qMin(length, body.size() - close - 1);
            continue;
        }
        const int comma = body.indexOf(QLatin1Char(','), pos);
        // A plain item at the very end has no comma after it; it is kept and ends the loop.
        if (comma < 0) {
            items.append(body.mid(pos));
            qDebug() << "Can not parse source" << body;
            break;
        }
        items.append(body.mid(pos, comma - pos));
        pos = comma + 1;
    }
    return items;
}

CScriptObject oldObjectReference(const QString &item)
{
    if (item == QLatin1String("page"))
        return CScriptObject(CEnums::Page, CEnums::BaseSubObject, 0);
    if (item == QLatin1String("magazine"))
        return CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, 0);
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?<sourceType>\\w+)\\((?<sourceAddress>\\w+)\\)\\z"));
    const QRegularExpressionMatch match = pattern.match(item);
    if (!match.hasMatch())
        return CScriptObject();
    const QString kind = match.captured(QStringLiteral("sourceType"));
    const uint address = match.captured(QStringLiteral("sourceAddress")).toUInt(); // no number: 0
    if (kind == QLatin1String("magazine"))
        return CScriptObject(CEnums::Magazine, CEnums::BaseSubObject, address);
    if (kind == QLatin1String("page"))
        return CScriptObject(CEnums::Page, CEnums::BaseSubObject, address);
    if (kind == QLatin1String("block"))
        return CScriptObject(CEnums::Block, CEnums::BaseSubObject, address);
    // A delegate is addressed through its block: "delegate(12)" and "block(12)" give the same type
    // and id and differ only in the sub-object.
    if (kind == QLatin1String("delegate"))
        return CScriptObject(CEnums::Block, CEnums::DelegateSubObject, address);
    return CScriptObject();
}
}

CScriptEntry::CScriptEntry(Type type)
{
    // Goes through setType, so a SetProperty entry has its two arguments from the start;
    // readSetProperty writes to both without checking the count.
    setType(type);
}

const CScriptArgument &CScriptEntry::argument(int index) const
{
    // The method returns a reference, so the answer for a bad index must outlive the call.
    static const CScriptArgument invalid;
    return index >= 0 && index < m_arguments.size() ? m_arguments.at(index) : invalid;
}

QVector<CScriptArgument> CScriptEntry::getArgumentsWithAnimation() const
{
    QVector<CScriptArgument> arguments = m_arguments;
    // The animation goes after the ordinary arguments, so their indexes stay the same as in
    // m_arguments.
    if (isAnimated())
        arguments.append(m_animation);
    return arguments;
}

int CScriptEntry::animationType() const
{
    // Here -2 means not animated; setTarget counts numbers from -1 up as an animated call.
    return isAnimated() ? m_animation.animationType() : -2;
}

int CScriptEntry::animationDuration() const
{
    return isAnimated() ? m_animation.animationDuration() : 0;
}

CScriptArgument CScriptEntry::propertyName() const
{
    // The test is on the count and not on the type, so a Connection with two arguments returns its
    // first one here, and its second from propertyValue.
    return m_arguments.size() == 2 ? m_arguments.at(0) : CScriptArgument();
}

CScriptArgument CScriptEntry::propertyValue() const
{
    return m_arguments.size() == 2 ? m_arguments.at(1) : CScriptArgument();
}

bool CScriptEntry::isValid() const
{
    // Only the ends and, for SetProperty, the argument count decide. An empty event or action name
    // does not make the entry invalid.
    const bool endsValid = m_source.type() != CEnums::InvalidObject && m_target.type() != CEnums::InvalidObject;
    switch (m_type) {
    case Connection:
        return endsValid;
    case SetProperty:
        return endsValid && m_arguments.size() == 2;
    case Invalid:
        break;
    }
    return false;
}

// Two entries are equal when they read the same. The ids are written as they are, so entries of other
// ends never read the same and are told apart without writing either.
bool CScriptEntry::operator==(const CScriptEntry &other) const
{
    if (m_type != other.m_type)
        return false;
    // Invalid entries are equal whatever their other fields hold, as toString gives the empty text
    // for them.
    if (m_type == Invalid)
        return true;
    if (sourceId() != other.sourceId() || targetId() != other.targetId() || m_delay != other.m_delay)
        return false;
    // Fields that toJson leaves out do not count: two connections with one repeat are equal even
    // when their repeat intervals differ.
    return toString() == other.toString();
}

void CScriptEntry::setType(Type type)
{
    m_type = type;
    // The two arguments, name and value, are always new, so setting SetProperty again discards the
    // old ones. The other types leave the list alone.
    if (type == SetProperty)
        m_arguments = QVector<CScriptArgument>(2);
}

void CScriptEntry::setSource(const CScriptObject &source)
{
    // A change of id or sub-object alone keeps the event. It is dropped only when the type or
    // sub-type changes and the new source does not offer it; setEvent then also invalidates the
    // arguments that refer to event values.
    if ((source.type() != m_source.type() || source.subType() != m_source.subType())
        && !CScriptLookup::hasEvent(source, m_event))
        setEvent(CScriptMethod());
    m_source = source;
    syncMethodSpecs();
}

void CScriptEntry::setTarget(const CScriptObject &target)
{
    const bool animatedCall = isAnimated() && animationType() >= -1;
    // Works like the source check, but only for a Connection: clearing the action also clears
    // m_arguments, which in a SetProperty entry hold the property name and value.
    if (m_type == Connection
        && (target.type() != m_target.type() || target.subType() != m_target.subType())
        && !CScriptLookup::hasAction(target, m_action, animatedCall) && !setAction(CScriptMethod()))
        qWarning() << Q_FUNC_INFO << "Unable to set empty method";
    m_target = target;
    syncMethodSpecs();
}

void CScriptEntry::setEvent(const CScriptMethod &event)
{
    // An Event argument holds the index of an event parameter, which loses its meaning when the
    // parameter types differ. Such arguments become Invalid but keep the index as their value. A
    // switch between events with the same types leaves them alone, and an empty event name always
    // counts as a change.
    const bool parametersChanged = event.name().isEmpty() || event.argumentTypes() != m_event.argumentTypes();
    if (parametersChanged) {
        for (CScriptArgument &argument : m_arguments) {
            if (argument.type() == CScriptArgument::Event)
                argument = CScriptArgument(CScriptArgument::Invalid, argument.value());
        }
    }
    m_event = event;
    // An empty event says nothing about its object, so the source keeps its kind.
    if (!event.name().isEmpty())
        m_source = narrowedSpec(m_source, event.objectSpec());
    syncMethodSpecs();
}

bool CScriptEntry::setAction(const CScriptMethod &action)
{
    if (m_type != Connection)
        return false;
    // The empty method is accepted for any target and takes the arguments with it.
    if (action.name().isEmpty()) {
        m_action = action;
        m_arguments.clear();
        syncMethodSpecs();
        return true;
    }
    // The types must be equal, so the target has to be set before its action, and a PageItem
    // method is refused on a Block target. Nothing has changed yet when this returns false.
    if (action.objectSpec().type() != m_target.type())
        return false;
    m_action = action;
    m_target = narrowedSpec(m_target, action.objectSpec());
    // Each parameter gets a new invalid argument and the animation starts at type 0 and duration
    // 0, so arguments have to be set after the action.
    m_arguments = QVector<CScriptArgument>(action.argumentTypes().size());
    m_animation = action.isAnimated() ? CScriptArgument::createAnimationArgument(0, 0) : CScriptArgument();
    syncMethodSpecs();
    return true;
}

void CScriptEntry::syncMethodSpecs()
{
    // The event and the action carry copies of their ends' kinds. Code that changes an end or a
    // method must therefore call this last, or the copies fall out of step.
    m_event.objectSpecRef() = m_source;
    m_action.objectSpecRef() = m_target;
}

void CScriptEntry::setArgument(int index, const CScriptArgument &argument)
{
    // An index outside the list is ignored and the list does not grow; resizeArgumentsList or
    // setAction makes the room.
    if (index >= 0 && index < m_arguments.size())
        m_arguments[index] = argument;
}

void CScriptEntry::setConstArgument(int index, const QVariant &value)
{
    setArgument(index, CScriptArgument::createConstArg(value));
}

bool CScriptEntry::setArguments(const QVector<CScriptArgument> &arguments)
{
    // The count belongs to the action or to SetProperty, so a list of another size is refused and
    // the old one stays.
    if (arguments.size() != m_arguments.size())
        return false;
    m_arguments = arguments;
    return true;
}

void CScriptEntry::resizeArgumentsList(int count)
{
    // A negative count empties the list. Any size but 2 makes a SetProperty entry invalid and its
    // property setters return false.
    m_arguments.resize(qMax(0, count));
}

bool CScriptEntry::setPropertyName(const CScriptArgument &argument)
{
    if (m_type != SetProperty || m_arguments.size() != 2)
        return false;
    m_arguments[0] = argument;
    return true;
}

bool CScriptEntry::setPropertyValue(const CScriptArgument &argument)
{
    if (m_type != SetProperty || m_arguments.size() != 2)
        return false;
    m_arguments[1] = argument;
    return true;
}

QJsonObject CScriptEntry::toJson() const
{
    QJsonObject json;
    // Whatever is not a Connection is named SetProperty, so an Invalid entry must be kept away, as
    // toString does.
    json.insert(typeKey, m_type == Connection ? connectionText : setPropertyText);
    json.insert(sourceKey, writeJson(m_source));
    json.insert(eventKey, writeJson(m_event));
    json.insert(targetKey, writeJson(m_target));
    // The cast to the wider signed type keeps a delay above 2147483647 positive in JSON.
    if (m_delay != 0)
        json.insert(delayKey, qint64(m_delay));
    // A SetProperty entry ends here, so its repeats are not written.
    if (m_type == SetProperty) {
        json.insert(propertyKey, QJsonObject{{nameKey, writeJson(propertyName())},
                                             {valueKey, writeJson(propertyValue())}});
        return json;
    }
    json.insert(actionKey, writeJson(m_action));
    if (m_repeats != 1) {
        json.insert(repeatsKey, qint64(m_repeats));
        json.insert(repeatIntervalKey, qint64(m_repeatInterval));
    }
    if (!m_arguments.isEmpty()) {
        QJsonArray arguments;
        for (const CScriptArgument &argument : m_arguments)
            arguments.append(writeJson(argument));
        json.insert(argumentsKey, arguments);
    }
    if (isAnimated())
        json.insert(animationKey, QJsonObject{{typeKey, animationType()}, {durationKey, animationDuration()}});
    return json;
}

QString CScriptEntry::toString(QJsonDocument::JsonFormat format) const
{
    if (m_type == Invalid)
        return QString();
    const QJsonDocument doc(toJson());
    return QString::fromUtf8(doc.toJson(format));
}

void CScriptEntry::readEnds(const QJsonObject &json)
{
    // The fields are read directly, without the setters, so stored events are neither looked up
    // nor dropped. The caller must run syncMethodSpecs afterwards.
    m_source.read(json.value(sourceKey).toObject());
    m_event.read(json.value(eventKey).toObject());
    m_target.read(json.value(targetKey).toObject());
    if (json.contains(delayKey))
        m_delay = readUInt(json.value(delayKey), 0);
}

CScriptEntry CScriptEntry::readConnection(const QJsonObject &json)
{
    CScriptEntry entry(Connection);
    entry.readEnds(json);
    entry.m_action.read(json.value(actionKey).toObject());
    if (json.contains(repeatsKey)) {
        // An unreadable repeat count becomes 1 and an unreadable interval 0. The interval is
        // looked at only when repeats is present, as toJson writes the two together.
        entry.m_repeats = readUInt(json.value(repeatsKey), 1);
        entry.m_repeatInterval = readUInt(json.value(repeatIntervalKey), 0);
    }
    const QJsonArray arguments = json.value(argumentsKey).toArray();
    const int parameterCount = entry.m_action.argumentTypes().size();
    for (int i = 0; i < arguments.size(); ++i) {
        // The action is read before this loop because its parameter types set the limit: with two
        // parameters, a third stored argument is dropped. Fewer stored arguments leave the list
        // shorter than the parameter list.
        if (i >= parameterCount) {
            qWarning() << Q_FUNC_INFO << "Extra argument ignored.";
            break;
        }
        entry.m_arguments.append(readArgument(arguments.at(i)));
    }
    if (entry.isAnimated()) {
        const QJsonObject animation = json.value(animationKey).toObject();
        entry.m_animation = CScriptArgument::createAnimationArgument(animation.value(typeKey).toInt(0),
                                                                     animation.value(durationKey).toInt(0));
    }
    entry.syncMethodSpecs();
    return entry;
}

CScriptEntry CScriptEntry::readSetProperty(const QJsonObject &json)
{
    CScriptEntry entry(SetProperty);
    entry.readEnds(json);
    const QJsonObject property = json.value(propertyKey).toObject();
    entry.m_arguments[0] = readArgument(property.value(nameKey));
    entry.m_arguments[1] = readArgument(property.value(valueKey));
    entry.syncMethodSpecs();
    return entry;
}

CScriptEntry CScriptEntry::fromStr(const QString &text)
{
    if (text.isEmpty())
        return CScriptEntry();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // A null document means that the text is not JSON, as with the older form, which starts with
    // "connection(". Valid JSON without a known type name gives an invalid entry below.
    if (doc.isNull())
        return fromOldStr(text);
    const QJsonObject json = doc.object();
    const QString type = json.value(typeKey).toString();
    if (type == connectionText)
        return readConnection(json);
    if (type == setPropertyText)
        return readSetProperty(json);
    return CScriptEntry();
}

CScriptEntry CScriptEntry::fromOldStr(const QString &text)
{
    if (text.isEmpty())
        return CScriptEntry();
    // The flags end at the first ")(": body items may themselves hold ")(" inside length-prefixed text.
    static const QRegularExpression pattern(
        QStringLiteral("\\Aconnection\\((?<flags>.*?)\\)\\((?<body>.*)\\)\\z"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        qDebug() << Q_FUNC_INFO << "Failed to match:" << text << pattern.pattern() << text.size();
        return CScriptEntry();
    }
    const OldFlags flags = readOldFlags(match.captured(QStringLiteral("flags")));
    const QStringList items = splitOldBody(match.captured(QStringLiteral("body")));
    // The first four items are required, and the ends are the first and third. In
    // "connection(delayed)(block(3),a,block(4),b,500)" the source is block 3, the target block 4
    // and the delay 500.
    if (items.size() < 4)
        return CScriptEntry();

    // The old event and action names carry no parameter types, so the rule keeps empty ones.
    CScriptEntry entry(Connection);
    entry.setSource(oldObjectReference(items.at(0)));
    entry.setTarget(oldObjectReference(items.at(2)));
    int first = 4;
    if (flags.delayed) {
        bool ok = false;
        if (items.size() > 4) {
            entry.m_delay = items.at(4).toUInt(&ok, 10);
            // The delay item is used up even when it is no number, so the arguments still start at
            // the sixth item and the delay becomes 0.
            first = 5;
        }
        if (!ok) {
            entry.m_delay = 0;
            qDebug() << Q_FUNC_INFO << "Can not read \"delay\" parameter.";
        }
    }
    int count = flags.argsCount;
    if (count > entry.argsCount()) {
        qDebug() << Q_FUNC_INFO << "Too many arguments. Extra args discarded.";
        count = entry.argsCount();
    }
    // Arguments are set all together or not at all: with first at 5 and a count of 2, the body
    // needs at least seven items.
    if (items.size() >= first + count) {
        for (int i = 0; i < count; ++i)
            entry.setConstArgument(i, items.at(first + i));
    } else {
        qDebug() << "Can not read arguments.";
    }
    return entry;
}
