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

#include <QMetaEnum>
#include <QTableView>
#include <QVector>

#include <utility>

namespace {
// The item map's leading columns: x, y and key.
constexpr int itemMapKeyColumns = 3;
}

const CInspectorWidget::KindPage &CInspectorWidget::kindPage(int kind)
{
    static const QVector<KindPage> pages = kindPages();
    static const KindPage unknown = {"unknownDelegate", 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr,
                                     nullptr};
    return kind >= 0 && kind < pages.size() ? pages.at(kind) : unknown;
}

QVector<CInspectorWidget::KindPage> CInspectorWidget::kindPages()
{
    using Page = CInspectorWidget;
    // The kinds whose page does more than show its bound controls: page, height limit, help, reset, item
    // table, controls enabled only without a data source, steps (shown, bound, after a reset). Every other
    // kind has the plain page (plainPage).
    static const std::pair<CBlock::DelegateEnum, KindPage> own[] = {
        {CBlock::Article, {"articleDelegate", 0, "widget/text.html", DefaultSettings, {}, {}, nullptr,
            nullptr, nullptr}},
        {CBlock::Gallery, {"galleryDelegate", 700, "widget/image.html", DefaultSettings,
            {"delegateGalleryMapView", 3, 120}, {"frameGalleryTable"}, nullptr, nullptr, nullptr}},
        {CBlock::Audio, {"audioDelegate", 400, "widget/audio.html", DefaultSettingsAndPlayback, {},
            {"delegateAudioSelectFileButton"}, nullptr, nullptr, nullptr}},
        {CBlock::Web, {"webDelegate", 400, "widget/web.html", DefaultSettings, {}, {}, &Page::showWebArchive,
            nullptr, nullptr}},
        {CBlock::YouTube, {"youTubeDelegate", 400, "widget/youtube.html", DefaultSettingsAndPlayback, {}, {},
            nullptr, nullptr, nullptr}},
        {CBlock::GoogleMaps, {"googleMapDelegate", 600, "widget/map.html", DefaultSettings, {},
            {"frameGoogleMaps"}, nullptr, nullptr, nullptr}},
        {CBlock::Video, {"videoDelegate", 400, "widget/video.html", DefaultSettingsAndPlayback,
            {"delegateVideoMapView", 3, 0}, {"frameVideoTable"}, nullptr, nullptr, nullptr}},
        {CBlock::Animation, {"animationDelegate", 400, "widget/animation.html", DefaultSettingsAndPlayback,
            {}, {}, &Page::showAnimationSource, nullptr, nullptr}},
        {CBlock::Camera, {"cameraDelegate", 0, "widget/camera.html", DefaultSettings, {}, {}, nullptr,
            &Page::showCamera, nullptr}},
        {CBlock::Pdf, {"pdfDelegate", 0, nullptr, DefaultSettings, {}, {}, nullptr, nullptr, nullptr}},
        {CBlock::Diorama, {"dioramaDelegate", 600, "widget/diorama.html", DefaultSettingsAndPlayback,
            {"delegateDioramaMapView", 3, 0}, {}, nullptr, nullptr, nullptr}},
        {CBlock::Model3D, {"model3dDelegate", 560, "widget/3d-model.html", DefaultSettings, {}, {}, nullptr,
            nullptr, nullptr}},
        {CBlock::Charts, {"chartsDelegate", 0, "widget/chart.html", DefaultSettings, {}, {}, nullptr,
            &Page::showChart, nullptr}},
        {CBlock::Table, {"tableDelegate", 0, "widget/table.html", DefaultSettings, {}, {},
            &Page::showTableFields, &Page::showTableGroups, nullptr}},
        {CBlock::Controls, {"controlsDelegate", 400, "widget/form.html", DefaultSettingsAndControlColours, {},
            {"controlImageFrame", "controlSelectedImageFrame"}, nullptr, nullptr, nullptr}},
        {CBlock::Calendar, {"calendarDelegate", 0, "widget/calendar.html", DefaultSettings, {}, {}, nullptr,
            nullptr, nullptr}},
        {CBlock::Record, {"recordDelegate", 400, "widget/record.html", DefaultSettings, {}, {}, nullptr,
            &Page::showRecorderValues, &Page::resetRecorderLists}},
        {CBlock::Component, {"customDelegate", 0, nullptr, DefaultSettings, {"delegateCustomMapView", 2, 0},
            {}, nullptr, &Page::showComponentItems, nullptr}},
        {CBlock::PdfViewer, {"pdfViewerDelegate", 400, nullptr, DefaultSettingsAndPlayback, {}, {}, nullptr,
            nullptr, nullptr}},
    };
    QVector<KindPage> pages;
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind)
        pages.append(plainPage(kind));
    QVector<bool> placed(CBlock::DelegateTypeCount, false);
    for (const auto &row : own) {
        Q_ASSERT_X(!placed.at(row.first), "CInspectorWidget::kindPages", "a kind with two rows");
        placed[row.first] = true;
        pages[row.first] = row.second;
    }
    return pages;
}

// The page of a kind with nothing of its own: named after the kind's key with a small first letter and
// "Delegate" (varStringDelegate), no height limit, no help page, a reset that keeps the settings.
CInspectorWidget::KindPage CInspectorWidget::plainPage(int kind)
{
    static QVector<QByteArray> names;
    if (names.isEmpty()) {
        const QMetaEnum keys = QMetaEnum::fromType<CBlock::DelegateEnum>();
        for (int value = 0; value < CBlock::DelegateTypeCount; ++value) {
            const QByteArray key(keys.valueToKey(value));
            names.append(key.left(1).toLower() + key.mid(1) + "Delegate");
        }
    }
    return {names.at(kind).constData(), 0, nullptr, NoSettingsReset, {}, {}, nullptr, nullptr, nullptr};
}

QString CInspectorWidget::kindPageName(int kind)
{
    return QString::fromLatin1(kindPage(kind).page);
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
