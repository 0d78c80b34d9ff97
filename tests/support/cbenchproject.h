// Generated projects of a chosen size for the benchmarks, built through the engine's own API: pages
// with groups and blocks of several kinds, some with style values of their own.
#pragma once

#include <QStringList>

class CMagazine;

class CBenchProject
{
public:
    // Objects per page: the page, one group with four blocks, fourteen blocks on the page.
    static constexpr int objectsPerPage = 20;
    static constexpr int blocksPerPage = 18;

    // Fills a freshly reset project root with about `objects` document objects (pages, groups and
    // blocks). Blocks name the media files, when given, in turn as their background media.
    static void build(CMagazine *magazine, int objects, const QStringList &mediaFiles = QStringList());
    // A project of `blocks` blocks (on pages of eighteen), for changes that fan out to every block.
    static void buildBlocks(CMagazine *magazine, int blocks);
    // Number of document objects below the root (pages, groups, blocks).
    static int countObjects(const CMagazine *magazine);
};
