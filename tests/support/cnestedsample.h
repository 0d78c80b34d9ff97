// The sample project with a page inside a page ("Notes", holding the article "Text", inside "Details"),
// for the tests of what nested pages do: the editor's warning at the opening, the tree's commands, the
// player's turns into and out of a sub-page. The sample itself has no nested page.
#pragma once

#include <QString>

class CMagazine;

class CNestedSample
{
public:
    // The sample, then the nested page right after the page "Details" (before its other sub-objects).
    static void build(CMagazine *magazine);
    // Writes the project with its media as a package (through `kestrova-tool pkg export`); the error text,
    // empty on success.
    static QString writePackage(const QString &package);
};
