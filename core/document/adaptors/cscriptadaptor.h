// The scripting face of a document object or widget delegate: holds the object's rules, persists
// them as the one property "scriptContent", switches them live or dead, and carries the object's
// script events and actions (subclasses add those).
#pragma once

#include "properties/cgeneratedclass.h"
#include "rules/cscriptentry.h"

#include <QMap>
#include <QStringList>
#include <QVector>

class CBase;
class CBinder;
class CPage;
class CPageItem;

class CORE_EXPORT CScriptAdaptor : public CGeneratedClass
{
    Q_OBJECT
    Q_PROPERTY(CGeneratedClass *base READ base CONSTANT)

public:
    // The parent is the object the adaptor serves.
    explicit CScriptAdaptor(QObject *parent);
    ~CScriptAdaptor() override;

    // The document object or delegate the adaptor serves.
    virtual CGeneratedClass *base() const = 0;

    QVector<CScriptEntry> entries() const { return m_entries; }
    // The adaptors of the calling thread that hold at least one rule, in no order: the few rule
    // holders of a project without walking its objects.
    static QVector<const CScriptAdaptor *> adaptorsWithRules();
    // How many adaptors of all threads hold rules.
    static int ruleHolderCount();
    // Replaces the rules; a list equal to the current one (rule by rule, by compact text) changes
    // nothing and emits nothing. An active adaptor is switched off around the change and on again.
    void setEntries(const QVector<CScriptEntry> &entries);
    // Appends a rule; an active adaptor binds it alone at once.
    void addEntry(const CScriptEntry &entry);
    // Removes the first rule with the same compact text, with its binder; false when none matches.
    bool removeEntry(const CScriptEntry &entry);
    // Removes every rule; the active flag stays. Nothing happens when there are none.
    void clear();
    bool isActive() const { return m_active; }
    int getNumberOfActiveEntries() const { return m_activeEntryCount; }
    bool haveQmlInstance() const { return m_qmlInstanceCount > 0; }
    // Connects the action signals to their slots the first time it is called (see connectActions).
    // Whoever hands the adaptor to code that may emit its actions calls it: the objects' typed
    // adaptor getters, their QML properties, the binder. A project loads tens of thousands of
    // objects whose actions never run; their adaptors stay without these connections.
    void ensureActionsConnected();

    // Renumbers the objects a rule list names: source, target and property arguments whose id is a
    // key of the map get the mapped id; other ids, and everything else, stay.
    static QVector<CScriptEntry> mapEntries(QVector<CScriptEntry> entries, const QMap<uint, uint> &map);
    // Redirects property arguments of a pasted page's rules that name items of the copied-from page
    // (oldEntries: the rules the copy was made from, same order) to the items at the same path below
    // newPage. Nothing changes for oldPageId 0.
    static QVector<CScriptEntry> mapEntriesPageCopy(QVector<CScriptEntry> entries,
                                                    const QVector<CScriptEntry> &oldEntries, uint oldPageId,
                                                    const CPage *newPage);
    // Renumbers the rules of root and every object below it with mapEntries.
    static void recursiveApplyScriptMapping(CBase *root, const QMap<uint, uint> &map);
    // The rule reference to an object; for none, an invalid object with sub-object "base" and id 0.
    static CScriptObject objectForBase(const CBase *base, CEnums::SubObject subObject);
    // Actions whose effect changes the look (style) of a page item.
    static const QStringList styleActions;

    // The indexed property interface: one property, "scriptContent", the rules as compact JSON texts,
    // one per line; left out of documents while there are no rules.
    int propertiesCount() const override;
    QString propertyName(int index) override;
    int propertyType(int index) const override;
    QString getProperty(int index) override;
    // Blank lines are skipped; a line that is no readable rule gives an invalid rule, kept in the list.
    bool setProperty(int index, const QString &value) override;
    bool xmlFilterProperty(int index) const override;

signals:
    // The object, its style or its delegate changed a property value.
    void eventChanged();
    void entriesChanged();
    void activeChanged(bool newActive);

public slots:
    // Nothing when unchanged; otherwise stores the flag, binds or unbinds the rules, then emits.
    void setActive(bool newActive);
    void addQmlInstance();
    void removeQmlInstance();

protected:
    // Binds the rule at index (the adaptor owns the binder); false, with a debug line, when the rule is
    // invalid or cannot be bound. The rule stays in the list either way.
    bool activateEntry(int index);
    // Registers metaObject's class as one whose action signals run slots: each action signal the class
    // declares itself is connected to the slot of the same signature with "doAction" in place of
    // "action" when ensureActionsConnected first runs. Called by each adaptor class's constructor with
    // its own staticMetaObject; virtual slots run the override.
    void connectActions(const QMetaObject &metaObject);
    // Deletes the binder of the rule at index; false when it had none. The caller adjusts the count.
    bool deactivateEntry(int index);

protected slots:
    // Binds every rule afresh while the adaptor is active; during a project reset (a load builds the
    // tree) the binding waits for the reset's end. Warns "Incomplete activation:" when some rule got no
    // binder.
    void tryActivate();
    // Deletes every binder; the slots stay, null.
    void deactivate();

private:
    // Tells the QML view of the block or group a bound rule acts on that it is styled or animated.
    static void markTarget(const CScriptEntry &entry);
    // Keeps the adaptor listed by adaptorsWithRules exactly while it holds rules.
    void updateRuleHolding();

    QVector<CScriptEntry> m_entries;
    // One slot per rule, same index; null while the rule is not live.
    QVector<CBinder *> m_binders;
    int m_qmlInstanceCount = 0;
    bool m_active = false;
    bool m_actionsConnected = false;
    bool m_holdsRules = false;
    int m_activeEntryCount = 0;
    // Set while the adaptor is on the project's list of activations waiting for its reset to end.
    bool m_waitsForReset = false;

    // Runs the activations that waited for the reset's end.
    friend class CProject;
};
