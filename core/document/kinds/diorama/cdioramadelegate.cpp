/*
 * Works out the zoom of a diorama from the sizes of block and image. The cover factor, at which
 * the image fills the block, is the base for the zoom bounds. A separate limit holds down the
 * pixel count on mobile platforms. The background image also serves as the block's content file.
 */
#include "kinds/diorama/cdioramadelegate.h"

#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "utilities/cappaths.h"

#include <QtMath>

namespace {
// The most image pixels a mobile platform shows at once.
constexpr double mobilePixelLimit = 750000;
}

CDioramaDelegate::CDioramaDelegate(QObject *parent)
    : CAbstractDelegate(CBlock::Diorama, parent)
{
    initPropertyDefaults();
    registerPropertyEnums();
}

double CDioramaDelegate::coverFactor(double blockWidth, double blockHeight, bool imageLoaded) const
{
    if (!imageLoaded || backgroundImage().isEmpty() || imageWidth() <= 0 || imageHeight() <= 0)
        return 1;
    // The larger ratio leaves no gap: a block of 800x600 and an image of 1600x800 give 0.5 and
    // 0.75, so 0.75.
    return qMax(blockWidth / imageWidth(), blockHeight / imageHeight());
}

QVariantList CDioramaDelegate::zoomBounds(double blockWidth, double blockHeight, bool imageLoaded) const
{
    const double cover = coverFactor(blockWidth, blockHeight, imageLoaded);
    // With cover 0.75, scales from 0.5 to 2 become bounds 0.75 and 2; without zoom both are 0.75.
    const double lower = minScale() < cover || minScale() > maxScale() ? cover : minScale();
    const bool coverAbove = maxScale() < cover || minScale() > maxScale() || !isEnableZoom();
    const double upper = coverAbove ? cover : maxScale();
    return {lower, upper};
}

double CDioramaDelegate::mobileZoom(double factor) const
{
    // The product is made in double so that a large image cannot overflow an integer.
    const double pixels = double(imageWidth()) * imageHeight();
    if (pixels <= 0 || pixels * factor * factor <= mobilePixelLimit)
        return factor;
    // 3000x1000 pixels at factor 1 give the root of 0.25, so 0.5, which shows 1500x500.
    return qSqrt(mobilePixelLimit / pixels);
}

CAbstractDelegate::ExtraTable CDioramaDelegate::extraTable() const
{
    return ExtraTable::Items;
}

void CDioramaDelegate::startRuntime(CBlock *block)
{
    block->setContentFullPath(CAppPaths::urlForData(backgroundImage()).toString());
}

void CDioramaDelegate::connectContentFile(CBlockProcessor *processor)
{
    connect(this, &CDioramaDelegate::backgroundImageChanged, processor, &CBlockProcessor::setContentFullPath);
}
