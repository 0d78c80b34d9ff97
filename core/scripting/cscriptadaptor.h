// The scripting face of a document object or widget delegate: holds the object's rules, persists
// them as the one property "scriptContent", switches them live or dead, and carries the object's
// script events and actions (subclasses add those).
#pragma once

#include "cgeneratedclass.h"
#include "cscriptentry.h"

#include <QMap>
#include <QVector>

class CORE_EXPORT CScriptAdaptor : public CGeneratedClass
{
    Q_OBJECT
    Q_PROPERTY(CGeneratedClass *base READ base CONSTANT)

public:
    // The parent is the object the adaptor serves.
    explicit CScriptAdaptor(QObject *parent);

    // The document object or delegate the adaptor serves.
    virtual CGeneratedClass *base() const = 0;

    QVector<CScriptEntry> entries() const { return m_entries; }
    // Replaces the rules; a list equal to the current one (rule by rule, by compact text) changes
    // nothing and emits nothing. An active adaptor is switched off around the change and on again.
    void setEntries(const QVector<CScriptEntry> &entries);
    // Removes every rule; the active flag stays. Nothing happens when there are none.
    void clear();
    bool isActive() const { return m_active; }
    int getNumberOfActiveEntries() const { return m_activeEntryCount; }
    bool haveQmlInstance() const { return m_qmlInstanceCount > 0; }

    // Renumbers the objects a rule list names: source, target and property arguments whose id is a
    // key of the map get the mapped id; other ids, and everything else, stay.
    static QVector<CScriptEntry> mapEntries(QVector<CScriptEntry> entries, const QMap<uint, uint> &map);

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

protected slots:
    // Binding hooks. Binding rules to objects is not built yet: for now they only keep the record of
    // which rules are live (none) while the active flag says whether they should be.
    void tryActivate();
    void deactivate();

private:
    QVector<CScriptEntry> m_entries;
    int m_qmlInstanceCount = 0;
    bool m_active = false;
    int m_activeEntryCount = 0;
};
