/*
 * Fills a project root with generated pages, groups and blocks whose content depends only on the
 * counts and media list given. A Builder carries one running block number through the whole build,
 * and that number decides each block's kind, title, place and style. Equal arguments therefore ask
 * for the same project each time, which keeps benchmark runs comparable. build() makes mixed pages
 * with a group, while buildBlocks() makes plain pages until the wanted number of blocks is
 * reached.
 */
#include "cbenchproject.h"

#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "styles/cstyle.h"
#include "styles/cstylefont.h"

#include <QMetaEnum>

namespace {
// The kinds blocks take in turn: text, media, web, input and variables.
const CBlock::DelegateEnum kinds[] = {CBlock::Article,  CBlock::Gallery,   CBlock::Video,    CBlock::Web,
                                      CBlock::Audio,    CBlock::Controls,  CBlock::VarString, CBlock::VarNumber,
                                      CBlock::Animation, CBlock::Calendar, CBlock::Pdf,      CBlock::HttpRequest};
// Taken from the array itself, so a kind added above joins the rotation without another change.
constexpr int kindCount = int(sizeof(kinds) / sizeof(kinds[0]));

struct Builder
{
    // Only a reference, so the list must outlive the builder. The braces in buildBlocks() extend
    // the life of the temporary list given there; a constructor taking the list would not.
    const QStringList &media;
    int blocks = 0;

    // Uses the block's number before addBlock() raises it. The divisors 3, 4 and 7 overlap
    // differently, so blocks carry varying mixes of own values, and some carry none of these three
    // groups.
    void styleBlock(CBlock *block)
    {
        const int n = blocks;
        CStyle *style = block->style();
        if (n % 3 == 0) {
            // The remainder stays below 0x1000, so the sum always has six hex digits. Block 3 gets
            // #203043.
            style->setPageItemBackgroundColorStr(QStringLiteral("#%1").arg(0x203040 + n % 4096, 6, 16,
                                                                           QLatin1Char('0')));
            // Runs from 0.5 to 0.9: block 3 gets 0.5 + 3 / 10 = 0.8.
            style->setPageItemOpacityStr(QString::number(0.5 + (n % 5) / 10.0));
        }
        if (n % 4 == 0) {
            style->font()->setSizeStr(QString::number(12 + n % 20));
            style->font()->setFamilyStr(QStringLiteral("DejaVu Sans"));
        }
        if (n % 7 == 0)
            style->setPageItemBorderWidthStr(QString::number(n % 4));
        // The check also protects the remainder from a division by zero.
        if (!media.isEmpty())
            style->setPageItemBackgroundMediaStr(media.at(n % media.size()));
    }

    CBlock *addBlock(CBase *parent)
    {
        const CBlock::DelegateEnum kind = kinds[blocks % kindCount];
        const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
        auto *block = qobject_cast<CBlock *>(parent->createChild(CEnums::Block, key));
        if (!block)
            return nullptr;
        block->setTitle(QStringLiteral("Block %1").arg(blocks));
        // Places blocks on a grid of four by four in relative units. Block 6 gets x = 0.5 and y =
        // 0.25, and block 16 starts again at the corner. The size of 0.24 leaves a gap of 0.01.
        const double x = (blocks % 4) * 0.25;
        const double y = ((blocks / 4) % 4) * 0.25;
        block->setGeometry(QRectF(x, y, 0.24, 0.24));
        styleBlock(block);
        ++blocks;
        return block;
    }

    CPage *addPage(CMagazine *magazine, int number)
    {
        CPage *page = magazine->createPage();
        page->setTitle(QStringLiteral("Page %1").arg(number));
        if (number % 2 == 0)
            page->style()->setPageBackgroundColorStr(QStringLiteral("#f0f0f0"));
        return page;
    }
};
}

void CBenchProject::build(CMagazine *magazine, int objects, const QStringList &mediaFiles)
{
    magazine->setTitle(QStringLiteral("Benchmark project of %1 objects").arg(objects));
    Builder builder{mediaFiles};
    // Whole pages only, and at least one: 50 objects give 2 pages and so 40 objects, while 5 give
    // 1 page with 20.
    const int pages = qMax(1, objects / objectsPerPage);
    for (int p = 0; p < pages; ++p) {
        CPage *page = builder.addPage(magazine, p);
        auto *group = qobject_cast<CBlockGroup *>(page->createChild(CEnums::BlockGroup, QString()));
        if (group) {
            group->setTitle(QStringLiteral("Group %1").arg(p));
            group->setGeometry(QRectF(0.05, 0.05, 0.9, 0.4));
            group->setGroupLayout(CEnums::GroupLayout(p % 4));
            for (int i = 0; i < 4; ++i)
                builder.addBlock(group);
        }
        // The 6 already on the page are the page itself, the group and its four blocks.
        for (int i = 0; i < objectsPerPage - 6; ++i)
            builder.addBlock(page);
    }
}

void CBenchProject::buildBlocks(CMagazine *magazine, int blocks)
{
    Builder builder{QStringList()};
    for (int p = 0; builder.blocks < blocks; ++p) {
        CPage *page = builder.addPage(magazine, p);
        // Both limits are checked, so the last page may be partly filled: 40 blocks become 18, 18
        // and 4.
        for (int i = 0; i < blocksPerPage && builder.blocks < blocks; ++i)
            builder.addBlock(page);
    }
}

int CBenchProject::countObjects(const CMagazine *magazine)
{
    int count = 0;
    for (const CBase *object : magazine->allItems(CBase::WithPages)) {
        Q_UNUSED(object)
        ++count;
    }
    return count;
}
