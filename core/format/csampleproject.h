// A demonstration project: an empty master page, then several pages, a sub-page, a group, blocks of
// several kinds, styles, fonts and script rules. Used by `kestrova-tool sample`, `./run.sh` and the tests.
#pragma once

#include "coreglobal.h"

class CMagazine;

class CORE_EXPORT CSampleProject
{
public:
    // Fills a freshly reset project root.
    static void build(CMagazine *magazine);
};
