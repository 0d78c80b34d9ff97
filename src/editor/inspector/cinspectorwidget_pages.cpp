// The widget-settings panel's pages of the widget kinds: for each kind the page of the form, the panel's
// height limit there, its help page, what a reset of the settings does, its item table, the controls that
// a data source disables, and the kind's own steps when the page is shown, after its values are bound and
// after a reset. The control-to-property pairs themselves come from the kinds' property tables.
#include "cinspectorwidget.h"

#include "kinds/animation/canimationdelegate.h"
#include "kinds/camera/ccameradelegate.h"
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/table/ctabledelegate.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cblock.h"
#include "ui_cinspectorwidget.h"

#include <QTableView>

#include <iterator>

namespace {
// The item map's leading columns: x, y and key.
constexpr int itemMapKeyColumns = 3;
}

const CInspectorWidget::KindPage &CInspectorWidget::kindPage(int kind)
{
    using Page = CInspectorWidget;
    // In CBlock::DelegateEnum order: page, height limit, help, reset, item table, controls enabled only
    // without a data source, steps (shown, bound, after a reset).
    static const KindPage pages[] = {
        {"articleDelegate", 0, "widget/text.html", DefaultSettings, {}, {}, nullptr, nullptr, nullptr},
        {"galleryDelegate", 700, "widget/image.html", DefaultSettings, {"delegateGalleryMapView", 3, 120},
         {"frameGalleryTable"}, nullptr, nullptr, nullptr},
        {"audioDelegate", 400, "widget/audio.html", DefaultSettingsAndPlayback, {},
         {"delegateAudioSelectFileButton"}, nullptr, nullptr, nullptr},
        {"webDelegate", 400, "widget/web.html", DefaultSettings, {}, {}, &Page::showWebArchive, nullptr,
         nullptr},
        {"youTubeDelegate", 400, "widget/youtube.html", DefaultSettingsAndPlayback, {}, {}, nullptr, nullptr,
         nullptr},
        {"googleMapDelegate", 600, "widget/map.html", DefaultSettings, {}, {"frameGoogleMaps"}, nullptr,
         nullptr, nullptr},
        {"videoDelegate", 400, "widget/video.html", DefaultSettingsAndPlayback, {"delegateVideoMapView", 3, 0},
         {"frameVideoTable"}, nullptr, nullptr, nullptr},
        {"animationDelegate", 400, "widget/animation.html", DefaultSettingsAndPlayback, {}, {},
         &Page::showAnimationSource, nullptr, nullptr},
        {"cameraDelegate", 0, "widget/camera.html", DefaultSettings, {}, {}, nullptr, &Page::showCamera,
         nullptr},
        {"pdfDelegate", 0, nullptr, DefaultSettings, {}, {}, nullptr, nullptr, nullptr},
        {"dioramaDelegate", 600, "widget/diorama.html", DefaultSettingsAndPlayback,
         {"delegateDioramaMapView", 3, 0}, {}, nullptr, nullptr, nullptr},
        {"model3dDelegate", 560, "widget/3d-model.html", DefaultSettings, {}, {}, nullptr, nullptr, nullptr},
        {"chartsDelegate", 0, "widget/chart.html", DefaultSettings, {}, {}, nullptr, &Page::showChart, nullptr},
        {"tableDelegate", 0, "widget/table.html", DefaultSettings, {}, {}, &Page::showTableFields,
         &Page::showTableGroups, nullptr},
        {"controlsDelegate", 400, "widget/form.html", DefaultSettingsAndControlColours, {},
         {"controlImageFrame", "controlSelectedImageFrame"}, nullptr, nullptr, nullptr},
        {"calendarDelegate", 0, "widget/calendar.html", DefaultSettings, {}, {}, nullptr, nullptr, nullptr},
        {"recordDelegate", 400, "widget/record.html", DefaultSettings, {}, {}, nullptr,
         &Page::showRecorderValues, &Page::resetRecorderLists},
        {"customDelegate", 0, nullptr, DefaultSettings, {"delegateCustomMapView", 2, 0}, {}, nullptr,
         &Page::showComponentItems, nullptr},
        {"pdfViewerDelegate", 400, nullptr, DefaultSettingsAndPlayback, {}, {}, nullptr, nullptr, nullptr},
        {"httpRequestDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"varStringDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"varNumberDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"varBooleanDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"varDateDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"varArrayDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"varTimerDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
        {"purchaseDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr},
    };
    static_assert(std::size(pages) == CBlock::DelegateTypeCount, "one page per widget kind");
    static const KindPage unknown = {"unknownDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr,
                                     nullptr};
    return kind >= 0 && kind < CBlock::DelegateTypeCount ? pages[kind] : unknown;
}

QString CInspectorWidget::kindHelpPage(const QString &page)
{
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const KindPage &known = kindPage(kind);
        if (page == QLatin1String(known.page))
            return QString::fromLatin1(known.help);
    }
    return QString();
}

CInspectorWidget::SettingsReset CInspectorWidget::settingsReset(int kind)
{
    return kindPage(kind).reset;
}

void CInspectorWidget::whenSettingsReset(const CBlock *block)
{
    const KindPage &page = kindPage(block ? block->delegateType() : -1);
    if (page.afterReset)
        (this->*page.afterReset)(block);
}

void CInspectorWidget::fitItemColumns(QTableView *view, const ItemTable &items)
{
    for (int column = 0; column < itemMapKeyColumns; ++column)
        view->setColumnHidden(column, column < items.hiddenColumns);
    if (items.fileColumnWidth > 0)
        view->setColumnWidth(itemMapKeyColumns + 1, items.fileColumnWidth);
}

void CInspectorWidget::showAnimationSource(const CBlock *block)
{
    if (const CAnimationDelegate *animation = block->processor()->animationDelegate()) {
        const QString images = animation->imagesList();
        ui->labelCurrenAnimationSource->setText(animationSourceText(images, images));
    }
}

void CInspectorWidget::showTableFields(const CBlock *block)
{
    if (const CTableDelegate *table = block->processor()->tableDelegate())
        setupTableItemFields(table->tableLayoutType());
}

void CInspectorWidget::showTableGroups(const CBlock *)
{
    whenTableSelected();
}

// Keys may be edited, and items added and removed, only in an editable component.
void CInspectorWidget::showComponentItems(const CBlock *block)
{
    if (const CComponentDelegate *component = block->processor()->componentDelegate()) {
        const bool editable = component->isComponentEditable();
        on_delegateComponentEditable_toggled(editable);
        setComponentDelegateKeyChanged(editable);
    }
}

void CInspectorWidget::showCamera(const CBlock *block)
{
    if (const CCameraDelegate *camera = block->processor()->cameraDelegate())
        selectCameraDevice(camera->deviceId());
}

// The chart-type dependent controls follow the type the binding has just shown.
void CInspectorWidget::showChart(const CBlock *block)
{
    setDelegateChartsModel(block->processor() ? block->processor()->chartModel() : nullptr);
    whenDelegateChartsTypeChanged(ui->delegateChartsType->currentIndex());
}

void CInspectorWidget::resetRecorderLists(const CBlock *)
{
    setDefaultRecordDelegate();
}
