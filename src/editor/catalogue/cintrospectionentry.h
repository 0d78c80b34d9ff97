// What the scripts editor shows of one catalogue entry (an action, event or property): its name as stored
// in script rules, its translated title, the group, icon and description of a property, and whether its
// value is edited as multi-line text.
#pragma once

#include <QString>

class CIntrospectionEntry
{
public:
    CIntrospectionEntry() = default;
    CIntrospectionEntry(const CIntrospectionEntry &) = default;
    CIntrospectionEntry &operator=(const CIntrospectionEntry &) = default;
    virtual ~CIntrospectionEntry() = default;

    // The entry's path relative to its object; empty here.
    virtual QString path() const;
    // The text that identifies the entry in the scripts editor; empty here.
    virtual QString toString() const;

    QString name;
    QString title;
    QString group;
    QString groupIcon;
    QString description;
    bool textArea = false;
};
