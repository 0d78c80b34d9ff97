// A small project for the scripts table tests, built in code: a master page, the page "Home" with the
// gallery "Intro" and the group "Box" holding the article "Inner", and the page "Last" with the text
// "Far"; the rules are made with the catalogues as the editor makes them.
#pragma once

#include "tree/cproject.h"
#include "rules/cscriptentry.h"

class CBase;
class CBlock;
class CBlockGroup;
class CMagazine;
class CPage;

class CScriptsTestProject
{
public:
    CScriptsTestProject();

    // The object as a rule side: its type, widget kind and the sub-object.
    static CScriptObject side(const CBase *object, CEnums::SubObject subObject = CEnums::BaseSubObject);
    // A connection rule from the source's event to the target's action, both from the catalogues.
    static CScriptEntry connection(const CBase *source, const QString &event, const CBase *target,
                                   const QString &action);
    // A SetProperty rule of the object raised by its own event "eventChanged", on the sub-object.
    static CScriptEntry setProperty(const CBase *object, CEnums::SubObject subObject, const QString &property);

    // Collects what Qt's model tester (in warning mode) finds, but for its rule that the root is at most
    // drop-enabled: the table's root is also enabled, so that a drop below the last row reaches the model.
    static void collectModelFindings();
    static QStringList takeModelFindings();

    CProject project{nullptr, true};
    CMagazine *magazine = nullptr;
    CPage *master = nullptr;
    CPage *page = nullptr;
    CPage *last = nullptr;
    CBlock *intro = nullptr;
    CBlockGroup *group = nullptr;
    CBlock *inner = nullptr;
    CBlock *outside = nullptr;
};
