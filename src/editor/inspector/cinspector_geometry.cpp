// CInspector: the geometry tab's pixel fields beside the relative ones, the project's pixel size with its
// portrait and landscape buttons, and the target-device choice. The slots only set spin boxes; the bound
// ones turn each actual change into a property command, so a swap of the project size is two entries.
// A pixel field left as it was shown (a Tab through it) writes nothing back: the relative value typed
// stays as typed, which the pixels divided back would shift.
#include "cinspector.h"

#include "cdevicelist.h"
#include "ceditorutils.h"
#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "ui_cinspector.h"

#include <QSignalBlocker>

#include <cmath>

namespace {
// The operating-system codes of the device list whose first dimension is the page height.
constexpr int iosCode = 1;
constexpr int androidCode = 2;

// The pixel size of the item's container: the project size scaled by the relative size of each of the
// item's ancestors up to its nesting level, from the item upwards.
QSizeF containerSize(const CPageItem *item, double width, double height)
{
    const CPageItem *ancestor = item;
    for (int level = 0; level < item->level(); ++level) {
        ancestor = qobject_cast<const CPageItem *>(ancestor->parentItem());
        if (!ancestor)
            break;
        width *= ancestor->width();
        height *= ancestor->height();
    }
    return {width, height};
}

// A typed pixel value for the division: 0.5 added, except to 0, so that the value multiplied back and
// truncated gives the same integer.
double roundTripValue(const QSpinBox *box)
{
    const int value = box->value();
    return value == 0 ? 0.0 : value + 0.5;
}

int truncated(double value)
{
    return int(std::trunc(value));
}

// The relative value of pixels in the container of the item, the project's stored size scaled.
void setRelative(QDoubleSpinBox *box, double pixels, const CPageItem *item, const CMagazine *project,
                 Qt::Orientation orientation)
{
    const QSizeF size = containerSize(item, project->width(), project->height());
    box->setValue(pixels / (orientation == Qt::Horizontal ? size.width() : size.height()));
}

void swapProjectSize(Ui::CInspector &form)
{
    const int width = form.magazineWidth->value();
    form.magazineWidth->setValue(form.magazineHeight->value());
    form.magazineHeight->setValue(width);
}

// The pixels the geometry tab shows for the item's relative fields, or its fixed sizes.
struct ShownPixels
{
    int x;
    int y;
    int width;
    int height;
};

ShownPixels shownPixels(const CPageItem *item, const Ui::CInspector &form)
{
    const QSizeF size = containerSize(item, form.magazineWidth->value(), form.magazineHeight->value());
    return {truncated(form.blockX->value() * size.width()), truncated(form.blockY->value() * size.height()),
            truncated(item->isFixedWidth() ? item->fixedWidthActual()
                                           : form.blockWidth->value() * size.width()),
            truncated(item->isFixedHeight() ? item->fixedHeightActual()
                                            : form.blockHeight->value() * size.height())};
}
}

void CInspector::onGeometryChanged()
{
    const CPageItem *item = currentPageItem();
    if (!item)
        return;
    const ShownPixels shown = shownPixels(item, *ui);
    ui->blockXPx->setValue(shown.x);
    ui->blockYPx->setValue(shown.y);
    ui->blockWidthPx->setValue(shown.width);
    ui->blockHeightPx->setValue(shown.height);
}

void CInspector::on_blockXPx_editingFinished()
{
    const CPageItem *item = currentPageItem();
    if (item && ui->blockXPx->value() != shownPixels(item, *ui).x)
        setRelative(ui->blockX, roundTripValue(ui->blockXPx), item, magazine(), Qt::Horizontal);
}

void CInspector::on_blockYPx_editingFinished()
{
    const CPageItem *item = currentPageItem();
    if (item && ui->blockYPx->value() != shownPixels(item, *ui).y)
        setRelative(ui->blockY, roundTripValue(ui->blockYPx), item, magazine(), Qt::Vertical);
}

void CInspector::on_blockWidthPx_editingFinished()
{
    CPageItem *item = currentPageItem();
    if (!item || ui->blockWidthPx->value() == shownPixels(item, *ui).width)
        return;
    const double value = roundTripValue(ui->blockWidthPx);
    // A fixed size is kept in pixels and bypasses the undo stack.
    if (ui->blockFixedWidth->isChecked())
        item->setFixedWidthActual(value);
    else
        setRelative(ui->blockWidth, value, item, magazine(), Qt::Horizontal);
}

void CInspector::on_blockHeightPx_editingFinished()
{
    CPageItem *item = currentPageItem();
    if (!item || ui->blockHeightPx->value() == shownPixels(item, *ui).height)
        return;
    const double value = roundTripValue(ui->blockHeightPx);
    if (ui->blockFixedHeight->isChecked())
        item->setFixedHeightActual(value);
    else
        setRelative(ui->blockHeight, value, item, magazine(), Qt::Vertical);
}

void CInspector::onMagazineGeometryChanged()
{
    const QSignalBlocker portraitBlocker(ui->btnPortrait);
    const QSignalBlocker landscapeBlocker(ui->btnLandscape);
    const bool landscape = ui->magazineHeight->value() < ui->magazineWidth->value();
    ui->btnLandscape->setChecked(landscape);
    ui->btnPortrait->setChecked(!landscape);
}

void CInspector::on_btnPortrait_clicked(bool checked)
{
    if (checked && ui->magazineHeight->value() < ui->magazineWidth->value())
        swapProjectSize(*ui);
}

void CInspector::on_btnLandscape_clicked(bool checked)
{
    if (checked && ui->magazineWidth->value() < ui->magazineHeight->value())
        swapProjectSize(*ui);
}

void CInspector::on_blockFixed_clicked()
{
    ui->frameBlockFixedSettings->setEnabled(!ui->blockFixed->isChecked());
}

void CInspector::on_magazineTargetDevice_currentIndexChanged(const QString &name)
{
    if (name.isEmpty() || CEditorUtils::getChangeType(ui->magazineTargetDevice) == 1)
        return;
    const QStringList fields = m_devices.value(name);
    if (fields.size() <= CDeviceList::OperatingSystem)
        return;
    const int system = fields.at(CDeviceList::OperatingSystem).toInt();
    const bool tall = system == iosCode || system == androidCode;
    const QString &width = fields.at(tall ? CDeviceList::PreviewHeight : CDeviceList::PreviewWidth);
    const QString &height = fields.at(tall ? CDeviceList::PreviewWidth : CDeviceList::PreviewHeight);
    ui->magazineWidth->setValue(width.toInt());
    ui->magazineHeight->setValue(height.toInt());
}
