// What the main window derives from its selection of object paths, without a window: the paths sorted by
// the kind of their objects, the page flags, the paths drawn as active in the view and whether the
// selection may be moved or deleted. Nothing here changes the project.
#pragma once

#include <QSet>
#include <QStringList>

class CBase;
class CPage;
class CProject;

namespace CSelectionPaths {
// The selected paths by kind, each list in the order of the selection.
struct Kinds
{
    QStringList pages;
    QStringList pageItems; // groups and blocks
    QStringList groups;
    QStringList blocks;

    // Files the path under the kind of its object; a path of another kind or of no object goes nowhere.
    void add(const QString &path, const CBase *base);
};
Kinds byKind(const CProject *project, const QStringList &paths);

// Whether some path names a page item (block or group) that lies on the page; false for a null page.
bool hasItemOnPage(const CProject *project, const QStringList &paths, const CPage *page);

// The objects the paths name, each once; paths that name nothing are left out.
QSet<const CBase *> objects(const CProject *project, const QStringList &paths);

// The paths that a selection highlights below the page, in a depth-first walk (sub-pages included), each
// once: for a selected group the group, everything inside it and its ancestors up to the top-level page;
// for a selected block the block and the groups it lies in. Empty for a null page.
QStringList highlightedOnPage(const CBase *page, const QSet<const CBase *> &selected);
// The highlights of the shown page; where their number differs from the number of selected paths, those of
// the master page follow (each path once).
QStringList highlighted(const CProject *project, const CPage *shownPage, const CPage *masterPage,
                        const QStringList &selected);

// What the selection may not be moved or deleted as: the master page is selected, the magazine is current,
// or a top-level page is current while the project has fewer than three top-level pages.
struct Protection
{
    bool masterPageSelected = false;
    bool magazineCurrent = false;
    bool topLevelPageCurrent = false;
    int topLevelPages = 0;
};
bool isProtected(const Protection &state);
}
