// One visual-script rule: when the source raises an event, perform an action on the target (a
// Connection) or set one of its properties (a SetProperty), with arguments, delay, repeats and an
// optional animation. The compact JSON text is the rule's stored form and its identity.
#pragma once

#include "rules/cscriptargument.h"
#include "rules/cscriptmethod.h"
#include "rules/cscriptobject.h"

#include <QJsonDocument>
#include <QMetaType>
#include <QVector>

class CORE_EXPORT CScriptEntry
{
    Q_GADGET

public:
    enum Type { Invalid = 0, Connection = 1, SetProperty = 2 };
    Q_ENUM(Type)

    explicit CScriptEntry(Type type = Invalid);

    Type type() const { return m_type; }
    CScriptObject source() const { return m_source; }
    CScriptObject target() const { return m_target; }
    // The two ends' ids without copying the ends (walks over every rule of a project read only these).
    uint sourceId() const { return m_source.id(); }
    uint targetId() const { return m_target.id(); }
    CScriptMethod event() const { return m_event; }
    CScriptMethod action() const { return m_action; }
    uint delay() const { return m_delay; }
    uint repeats() const { return m_repeats; }
    uint repeatInterval() const { return m_repeatInterval; }

    QVector<CScriptArgument> getArguments() const { return m_arguments; }
    int argsCount() const { return m_arguments.size(); }
    // An index outside the list gives one shared invalid argument; read-only, so it stays invalid.
    const CScriptArgument &argument(int index) const;
    CScriptArgument getAnimationArgument() const { return m_animation; }
    // The arguments plus, for an animated action, the animation argument at the end.
    QVector<CScriptArgument> getArgumentsWithAnimation() const;
    bool isAnimated() const { return m_action.isAnimated(); }
    // -2 / 0 when the action is not animated.
    int animationType() const;
    int animationDuration() const;
    // Arguments 0 and 1 when there are exactly two, else invalid arguments.
    CScriptArgument propertyName() const;
    CScriptArgument propertyValue() const;

    // Source and target name object kinds (and a SetProperty has its two arguments); event and
    // action names are not looked at.
    bool isValid() const;
    bool operator==(const CScriptEntry &other) const;
    bool operator!=(const CScriptEntry &other) const { return !(*this == other); }

    // JSON text with sorted keys, compact (one line) or indented; the empty text for an invalid rule.
    QString toString(QJsonDocument::JsonFormat format = QJsonDocument::Compact) const;
    // Reads the JSON form, or the older connection(...)(...) form; never fails: unreadable text gives
    // an invalid or partly filled rule and a logged message.
    static CScriptEntry fromStr(const QString &text);

    // SetProperty: the arguments become two invalid ones.
    void setType(Type type);
    // A source of another type or sub-type drops the event, unless the new object (looked up in the open
    // project) raises it too; Event arguments of a dropped event become invalid.
    void setSource(const CScriptObject &source);
    // A Connection target of another type or sub-type drops the action and its arguments, unless the new
    // object (looked up in the open project) has the action too.
    void setTarget(const CScriptObject &target);
    // The source takes the event's kind where the event names a concrete one.
    void setEvent(const CScriptMethod &event);
    // Connection only, and the action's type must equal the target's; the arguments become one
    // invalid argument per parameter. Returns false and changes nothing when refused.
    bool setAction(const CScriptMethod &action);

    // An index outside the list is ignored.
    void setArgument(int index, const CScriptArgument &argument);
    void setConstArgument(int index, const QVariant &value);
    // Returns false unless the new list has the current length.
    bool setArguments(const QVector<CScriptArgument> &arguments);
    void resizeArgumentsList(int count);
    // SetProperty with its two arguments only; false and no change otherwise.
    bool setPropertyName(const CScriptArgument &argument);
    bool setPropertyValue(const CScriptArgument &argument);

    void setDelay(uint delay) { m_delay = delay; }
    void setRepeats(uint repeats) { m_repeats = repeats; }
    void setRepeatInterval(uint interval) { m_repeatInterval = interval; }
    void setAnimationType(int type) { m_animation.setAnimationType(type); }
    void setAnimationDuration(int duration) { m_animation.setAnimationDuration(duration); }

protected:
    // connection(<flags>)(<source>,<event>,<target>,<action>[,<delay>][,<arguments>...])
    static CScriptEntry fromOldStr(const QString &text);

private:
    QJsonObject toJson() const;
    static CScriptEntry readConnection(const QJsonObject &json);
    static CScriptEntry readSetProperty(const QJsonObject &json);
    void readEnds(const QJsonObject &json);
    // Keeps a stored method's kind equal to the object it belongs to, as the reader does.
    void syncMethodSpecs();

    Type m_type = Invalid;
    CScriptObject m_source;
    CScriptObject m_target;
    CScriptMethod m_event;
    CScriptMethod m_action;
    QVector<CScriptArgument> m_arguments;
    CScriptArgument m_animation;
    uint m_delay = 0;
    uint m_repeats = 1;
    uint m_repeatInterval = 1000;
};

Q_DECLARE_METATYPE(CScriptEntry)
