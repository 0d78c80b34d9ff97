// The components the editor ships, built in code and written as packages at build time (kestrova-tool
// sample compatibility, sample component): the compatibility master pages that give documents of old
// formats their top and bottom bars, and a small component of the components folder.
#pragma once

#include "coreglobal.h"

#include <QString>
#include <QVector>

class CMagazine;

class CORE_EXPORT CReadyComponents
{
public:
    // One compatibility master page: its file in the resources' "compatibility/" folder and its bars.
    struct Compatibility
    {
        QString fileName;
        bool topBar;
        bool bottomBar;
    };
    static const QVector<Compatibility> &compatibility();
    // The file of the compatibility master page with these bars.
    static QString compatibilityFileName(bool topBar, bool bottomBar);
    // Fills a freshly reset project root: one page, the master page, with the bars asked for. Each bar is
    // a group with a rule naming the page.
    static void buildCompatibility(CMagazine *magazine, bool topBar, bool bottomBar);

    // The file name of the component in the resources' "components/" folder.
    static QString componentFileName();
    // Fills a freshly reset project root: one page holding a titled text block.
    static void buildComponent(CMagazine *magazine);
};
