// The widget-settings panel's handlers: file choosers, image clearing, item tables, the chart-lines table,
// the form-control button images and icon picker, the camera and recorder choices, the web archive and
// snapshot, help pages, and the slots that show or hide controls by a chosen type. Dialogs, menus and the
// icon picker go through the editor's hooks.
#include "cinspectorwidget.h"

#include "kinds/animation/canimationdelegate.h"
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "ccharactermap.h"
#include "blockdata/cchartmodel.h"
#include "ccontentcontroller.h"
#include "cdelegatepropertycommand.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "ceditorhooks.h"
#include "ceditorutils.h"
#include "clottiefile.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "cmapmodelcommand.h"
#include "cmapmodeleditor.h"
#include "kinds/record/crecorddelegate.h"
#include "utilities/csafepath.h"
#include "styles/cstylemagazine.h"
#include "ctableview.h"
#include "kinds/web/cwebdelegate.h"
#include "ieditor.h"
#include "ui_cinspectorwidget.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTime>

namespace {
// The help page of each section help button (the kinds' pages name their own).
struct HelpPage
{
    // Object name of the help button, compared whole and with case against the sender's name.
    const char *name;
    // Page path that is appended to "/api/" of the documentation domain; it may end in an anchor
    // such as "#equalizer".
    const char *page;
};

// A button missing from this table gets an empty page from sectionHelpPage, and
// on_pushButtonInfo_clicked then opens the bare "/api/" address. The button named plain
// "pushButtonInfo" does not belong here: its page comes from the widget kind that is shown.
const HelpPage sectionHelpPages[] = {
    {"pushButtonInfoImageStyle", "widget/image.html#style"},
    {"pushButtonInfoImageSettings", "widget/image.html#settings"},
    {"pushButtonInfoImageLabels", "widget/image.html#labels"},
    {"pushButtonInfoMapCustomAPI", "widget/map.html"},
    {"pushButtonInfoMapIframe", "widget/map.html"},
    {"pushButtonInfoAudioEq", "widget/audio.html#equalizer"},
    {"pushButtonInfoDioramaMask", "widget/diorama.html#mask"},
    {"pushButtonInfoTableItem", "widget/table.html#item"},
    {"pushButtonInfoTableTemplates", "widget/table.html"},
    {"pushButtonInfoCalendarColors", "widget/calendar.html#colors"},
};

// Looks the name up from the top of the table, so the first matching row decides. Example:
// "pushButtonInfoAudioEq" gives "widget/audio.html#equalizer"; a name not listed gives an empty
// string.
QString sectionHelpPage(const QString &name)
{
    for (const HelpPage &page : sectionHelpPages) {
        if (name == QLatin1String(page.name))
            return QString::fromLatin1(page.page);
    }
    return QString();
}

// The form-control page's controls by the control types they belong to (item n of the type list, bit n).
struct ControlTypeRow
{
    // Object names on the form. Places left over in a row are null and are skipped by the reader.
    // The text-value row already fills all eight, so a ninth name needs a larger array.
    const char *controls[8];
    // One bit for each item of the type list: 1u << 0 | 1u << 5 shows the row for items 0 and 5.
    // Reordering the type list means changing these masks as well.
    unsigned types;
};

// A control may stand in one row only. whenDelegateControlTypeChanged sets the visibility row by
// row, so with a control in two rows the later one would override the earlier. To show a control
// for more types, add bits to its row.
const ControlTypeRow controlTypeRows[] = {
    {{"delegateControlsCheckable"}, 1u << 0 | 1u << 5},
    {{"delegateControlsChecked", "delegateControlsExclusive"}, 1u << 0 | 1u << 5 | 1u << 6},
    {{"delegateControlsValue", "delegateControlsValueLabel", "delegateControlsPlaceholderText",
      "delegateControlsPlaceholderTextLabel", "delegateControlsInputMask", "delegateControlsInputMaskLabel",
      "delegateControlsReadOnly", "delegateControlsSelectByMouse"},
     1u << 2 | 1u << 3},
    {{"delegateControlsInputValidator", "delegateControlsInputValidatorLabel", "delegateControlsMaxTextLength",
      "delegateControlsMaxTextLengthLabel"},
     1u << 3},
    {{"delegateControlsCurrentIndex", "delegateControlsLabelCurrentIndex"}, 1u << 1 | 1u << 4 | 1u << 7 | 1u << 8},
    {{"delegateControlsLabel", "delegateControlsLabelLabel"}, 1u << 0 | 1u << 5 | 1u << 9},
    {{"sliderRangeFrame", "delegateControlsMinimumValueLabel", "delegateControlsStepSize",
      "delegateControlsStepSizeLabel"},
     1u << 1 | 1u << 7},
    {{"delegateControlsModel", "delegateControlsModelLabel", "delegateControlsModelData",
      "delegateControlsModelDataLabel"},
     1u << 4 | 1u << 8},
    {{"delegateControlsOrientation", "delegateControlsOrientationLabel"}, 1u << 8},
    {{"controlImageFrame", "delegateControlsButtonImageLabel", "controlSelectedImageFrame",
      "delegateControlsButtonSelectedImageLabel"},
     1u << 5},
    {{"delegateControlsOkButton", "delegateControlsCancelButton", "delegateControlsMsgBoxInfo"}, 1u << 9},
};

// Item 3 of the chart types is the pie chart; items below 2 draw lines.
constexpr int pieChartType = 3;
// Relies on the order of the chart type list: items 0 and 1 draw lines, anything from 2 on does
// not. Inserting a type among the first items shifts both this limit and pieChartType.
constexpr int firstChartWithoutLines = 2;
// Item 2 of the initial-date types is a fixed date.
constexpr int fixedDateType = 2;
// How long events keep running between asking the block for its snapshot and grabbing the view.
constexpr int snapshotWaitMs = 1000;
// Upper limit for one pass of event processing, so that the waiting loop gets back to its clock
// and its object checks in between.
constexpr int snapshotEventSliceMs = 25;

// Tells the panel's own changes from the user's. The mark sits on the single control and is set by
// a ChangeHelper around the change; slots that store values ask here first, or loading a block
// would write its values straight back.
bool isProgrammatic(const QObject *control)
{
    return CEditorUtils::getChangeType(control) == CEditorUtils::ProgrammaticalChange;
}
}

// The block is taken as centred on a page that is itself centred in the view. Example: scale 0.5,
// project 1000 x 800, view 1200 x 900, block 0.5 x 0.25 of the page.
QRect CInspectorWidget::snapshotCropRect(double scale, const QSize &projectSize, const QSize &viewSize,
                                         const QSizeF &blockSize)
{
    const double width = projectSize.width();
    const double height = projectSize.height();
    // First term: the margin between page and block; second term: the margin between view and
    // page. In the example x = 125 + 350 = 475 and y = 150 + 250 = 400. When the scaled page is
    // larger than the view, the second term is negative and the corner can lie outside the view.
    const double x = scale * (1 - blockSize.width()) * width / 2 + (viewSize.width() - scale * width) / 2;
    const double y = scale * (1 - blockSize.height()) * height / 2 + (viewSize.height() - scale * height) / 2;
    // In the example this is 250 x 100 at (475, 400), whose middle (600, 450) is the middle of the
    // view.
    return QRect(int(x), int(y), int(scale * blockSize.width() * width), int(scale * blockSize.height() * height));
}

// The name is not compared with folders that exist; 62 possible characters in 32 places make a
// repeat practically impossible.
QString CInspectorWidget::randomArchiveName()
{
    static const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString name;
    for (int character = 0; character < 32; ++character)
        name.append(characters.at(QRandomGenerator::global()->bounded(characters.size())));
    return name;
}

// Common way for the panel's buttons to change a property: the delegates are not touched here, the
// change travels as a command through execCommand. The index must be the property's place in that
// kind's delegate, and the value must have the type of that property.
void CInspectorWidget::pushDelegateProperty(int kind, int index, const QVariant &value)
{
    auto *command = new CDelegatePropertyCommand(selectedPaths(), kind);
    command->setPropertyValue(index, value);
    emit execCommand(command);
}

void CInspectorWidget::browseForSelected(CEditorDataProcessor::QueriedFileType type)
{
    // Without a host or a data processor the click has no effect. The chosen file does not come
    // back to this method: the processor gets the target paths together with the type and carries
    // on from there.
    if (CEditorDataProcessor *processor = host ? dataProcessor() : nullptr)
        processor->browseForFile(type, selectedPaths());
}

void CInspectorWidget::on_delegateModel3DSelectFile_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateModel3DModel);
}

void CInspectorWidget::on_delegateAnimationSelectButton_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateAnimationFile);
}

void CInspectorWidget::on_delegateAudioSelectFileButton_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateAudioFile);
}

void CInspectorWidget::on_delegatePdfSelectPdfButton_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegatePdfFile);
}

void CInspectorWidget::on_pdfViewerDelegateSelectFile_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegatePdfViewerFile);
}

void CInspectorWidget::on_delegateDioramaSelectBackgroundButton_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateDioramaBackground);
}

void CInspectorWidget::on_delegateDioramaSelectMaskButton_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateDioramaMask);
}

void CInspectorWidget::on_delegateModel3DSelectTextureDiffuse_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateModel3DTextureDiffuse);
}

void CInspectorWidget::on_delegateModel3DSelectTextureNormal_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateModel3DTextureNormal);
}

void CInspectorWidget::on_delegateModel3DSelectTextureSpecular_clicked()
{
    browseForSelected(CEditorDataProcessor::QueriedDelegateModel3DTextureSpecular);
}

void CInspectorWidget::on_delegateWebClearSnapshot_clicked()
{
    // Clearing an image or file property means storing an empty string, again as a command on the
    // selected blocks of the kind. The remove slots below work the same way and differ in kind and
    // index.
    pushDelegateProperty(CBlock::Web, 3, QString());
}

void CInspectorWidget::on_mapMaskRemove_clicked()
{
    pushDelegateProperty(CBlock::Diorama, 9, QString());
}

void CInspectorWidget::on_delegateModel3DRemoveTextureDiffuse_clicked()
{
    // Indexes 1, 2 and 3 of the 3D model's delegate are the diffuse, normal and specular textures,
    // in the order of these three slots.
    pushDelegateProperty(CBlock::Model3D, 1, QString());
}

void CInspectorWidget::on_delegateModel3DRemoveTextureNormal_clicked()
{
    pushDelegateProperty(CBlock::Model3D, 2, QString());
}

void CInspectorWidget::on_delegateModel3DRemoveTextureSpecular_clicked()
{
    pushDelegateProperty(CBlock::Model3D, 3, QString());
}

void CInspectorWidget::on_delegateControlsRemoveButtonImage_clicked()
{
    // Index 11 is the button image and 12 the selected image; chooseButtonIcon writes to the same
    // two properties, so the numbers must be changed together.
    pushDelegateProperty(CBlock::Controls, 11, QString());
}

void CInspectorWidget::on_delegateControlsRemoveSelectedImage_clicked()
{
    pushDelegateProperty(CBlock::Controls, 12, QString());
}

// Item-map additions go to the current block's list.
void CInspectorWidget::addMapModelItem()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    CEditorDataProcessor *processor = host ? dataProcessor() : nullptr;
    if (!block)
        return;
    // One slot serves several buttons and tells them apart by the sender. Gallery and video items
    // need a file and go to the processor; any other sender, also a direct call without one, ends
    // up in addMapModelText.
    if (sender() == ui->delegateGalleryAddItem || sender() == ui->delegateVideoAddItem) {
        if (processor)
            processor->browseForFile(sender() == ui->delegateGalleryAddItem
                                         ? CEditorDataProcessor::QueriedMapModelAddOrSetImage
                                         : CEditorDataProcessor::QueriedDelegateVideoFile,
                                     {block->path()});
        return;
    }
    addMapModelText();
}

// A diorama's text pin needs a background to stand on.
void CInspectorWidget::addMapModelText()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    // The tests run from left to right: the delegate is checked for null before its background is
    // read. For a block that is not a diorama the method ends here without a command.
    if (!block || !block->processor()->dioramaDelegate() || block->processor()->dioramaDelegate()->backgroundImage().isEmpty())
        return;
    auto *command = new CMapModelCommand(block->path());
    command->addTextItem(0.5, 0.5, QStringLiteral("Information"));
    emit execCommand(command);
}

void CInspectorWidget::addMapModelUrl()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    if (!block)
        return;
    QInputDialog dialog(this);
    dialog.setWindowTitle(tr("File URL"));
    dialog.setLabelText(tr("URL:"));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString());
    // Cancelling and confirming an empty address end the same way: no command is made, so the undo
    // list gets no empty step.
    if (CEditorHooks::execDialog(dialog) != QDialog::Accepted || dialog.textValue().isEmpty())
        return;
    auto *command = new CMapModelCommand(block->path());
    command->addImageItem(0.5, 0.5, dialog.textValue());
    emit execCommand(command);
}

void CInspectorWidget::addMapModelCustomItem()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    if (!block)
        return;
    auto *command = new CMapModelCommand(block->path());
    command->addKeyItem(0.5, 0.5, QString());
    emit execCommand(command);
}

// Removal works through the view's selection, so whatever the user had selected is replaced by all
// rows first.
void CInspectorWidget::selectAllAndDelete(CTableView *view)
{
    view->selectAll();
    view->deleteSelectedRows();
}

void CInspectorWidget::on_delegateGalleryRemoveAll_clicked()
{
    selectAllAndDelete(ui->delegateGalleryMapView);
}

void CInspectorWidget::on_delegateCustomRemoveAll_clicked()
{
    selectAllAndDelete(ui->delegateCustomMapView);
}

void CInspectorWidget::on_delegateVideoRemoveAll_clicked()
{
    selectAllAndDelete(ui->delegateVideoMapView);
}

// Answers the errorDialog signal of the shared item editor, connected in mapModelEditor(). The box
// has a single button, so its result is of no interest.
void CInspectorWidget::errorDialog()
{
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("Key is no unique"), QMessageBox::Ok, this);
    CEditorHooks::execMessageBox(box);
}

void CInspectorWidget::setComponentDelegateKeyChanged(bool enable)
{
    // Goes through mapModelEditor() and not through the member, because the setting may arrive
    // before any table has been set up; the editor is then created here.
    mapModelEditor()->setEnableKeyChange(enable);
}

void CInspectorWidget::on_delegateComponentEditable_toggled(bool checked)
{
    // Adding and removing items is open only while the component is editable; the table itself is
    // not touched here.
    for (QWidget *button : {ui->delegateCustomAddItem, ui->delegateCustomRemoveAll, ui->delegateCustomRemoveItem})
        button->setEnabled(checked);
}

CMapModelEditor *CInspectorWidget::mapModelEditor()
{
    // Creating and connecting happen together in this branch, so each signal is connected once
    // however often the editor is asked for. The panel is its parent and deletes it.
    if (!m_mapModelEditor) {
        m_mapModelEditor = new CMapModelEditor(this);
        connect(m_mapModelEditor, &CMapModelEditor::execCommand, this, &CInspectorWidget::execCommand);
        connect(m_mapModelEditor, &CMapModelEditor::errorDialog, this, &CInspectorWidget::errorDialog);
    }
    return m_mapModelEditor;
}

// Puts the current block's items behind the shared editor and the editor into the given view.
// Since there is one editor for all item tables, calling this for another view or block redirects
// the views that were attached before.
void CInspectorWidget::setupMapView(QTableView *view)
{
    CBlock *block = host ? currentBlock() : nullptr;
    CGenericMapModel *items = block && block->processor() ? block->processor()->mapModel() : nullptr;
    if (!items)
        return;
    CMapModelEditor *editor = mapModelEditor();
    // The editor gets the block's path together with the block's model. Keep the two in step: a
    // model with another block's path would aim edits at the wrong block.
    editor->setBlockPath(block->path());
    editor->setModel(items);
    view->setModel(editor);
    const int side = view->verticalHeader()->defaultSectionSize();
    // Icons are squares with the side of a table row, so a preview fits without making the rows
    // higher.
    editor->setIconSize(QSize(side, side));
    // Hides x, y and key for a start; how many of them the kind's page really keeps hidden is set
    // by fitItemColumns.
    for (int column = 0; column < 3; ++column)
        view->hideColumn(column);
    // The panel is set up again on every refresh of the same block, and the unique connection
    // keeps one move of a row from calling the slot several times.
    connect(items, &QAbstractItemModel::rowsMoved, this, &CInspectorWidget::updateColumnsVisibility,
            Qt::UniqueConnection);
}

void CInspectorWidget::updateColumnsVisibility()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    // Without a block the kind is -1, which yields the unknown page.
    const ItemTable &items = kindPage(block ? block->delegateType() : -1).items;
    if (items.view)
        fitItemColumns(findChild<QTableView *>(QLatin1String(items.view)), items);
}

// A null model (a chart block without its processor's model) disables the panel until the next refresh.
void CInspectorWidget::setDelegateChartsModel(CChartModel *model)
{
    // The member must be set before fillChartLines, which reads it without a check. As a QPointer
    // it turns null when the model is destroyed, and updateData tests for that.
    m_chartModel = model;
    setEnabled(model != nullptr);
    if (model)
        fillChartLines();
}

// Filling the table writes nothing back into the model.
void CInspectorWidget::fillChartLines()
{
    QTableWidget *table = ui->delegateChartsLineName;
    // Marks the table for the whole method, since setting up items emits change signals that
    // updateData would otherwise take for user edits.
    CEditorUtils::ChangeHelper programmatical(table, CEditorUtils::ProgrammaticalChange);
    const int rows = m_chartModel->rowCount();
    const QStringList colors = m_chartModel->colors();
    table->clear();
    table->setRowCount(rows);
    table->setColumnCount(1);
    for (int row = 0; row < rows; ++row) {
        auto *item = new QTableWidgetItem(m_chartModel->data(row, 0).toString());
        // The colour list can be shorter than the list of lines; rows beyond it keep the default
        // background, and updateData fills the gap on the first edit.
        if (row < colors.size())
            item->setBackground(CEditorUtils::stringToColor(colors.at(row)));
        table->setItem(row, 0, item);
    }
}

// The colour field gets the line's colour with its alpha, so that the table writes back the same text.
void CInspectorWidget::on_delegateChartsLineName_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    // The current item is null when the table loses its selection, for instance on clear(); the
    // colour field then keeps its last value.
    if (current)
        ui->delegateChartsLineColor->setColor(CEditorUtils::colorToString(current->background().color()));
}

void CInspectorWidget::onDelegateChartsLineColorChanged(const QString &newColor)
{
    QTableWidgetItem *item = ui->delegateChartsLineName->currentItem();
    if (!item)
        return;
    QColor color;
    color.setNamedColor(newColor);
    // The colour is stored nowhere but in the item's background. Changing it makes the table
    // report a changed cell, and updateData takes the colour from the item into the model.
    item->setBackground(color);
}

// A row past the model's colour list grows the list with the rows' own colours.
void CInspectorWidget::updateData(int row, int column)
{
    QTableWidget *table = ui->delegateChartsLineName;
    QTableWidgetItem *item = table->item(row, column);
    // The model can be gone while the table still shows its lines, and an item can be missing in a
    // cell; both end the update, as does a change made by the panel itself.
    if (!m_chartModel || !item || isProgrammatic(table))
        return;
    QStringList colors = m_chartModel->colors();
    // Example: the model holds one colour and row 3 is edited. The loop appends the backgrounds of
    // rows 1, 2 and 3, the size becomes 4, and index 3 is valid for the assignment below.
    while (colors.size() <= row) {
        const QTableWidgetItem *line = table->item(colors.size(), 0);
        colors.append(line ? CEditorUtils::colorToString(line->background().color()) : QString());
    }
    colors[row] = CEditorUtils::colorToString(item->background().color());
    m_chartModel->setColors(colors);
    m_chartModel->setData(row, column, item->text());
    // The text is read back because the model decides what it accepts, so the cell shows what is
    // really stored. The mark keeps this setText from starting updateData again.
    CEditorUtils::ChangeHelper programmatical(table, CEditorUtils::ProgrammaticalChange);
    item->setText(m_chartModel->data(row, column).toString());
}

void CInspectorWidget::setControlsText(double newIndex)
{
    // Blocks of other kinds ignore it.
    if (CBlock *block = host ? currentBlock() : nullptr)
        block->setControlsText(newIndex);
}

void CInspectorWidget::on_delegateControlsButtonImage_clicked()
{
    // The target is remembered before the menu opens, because the two menu actions carry no hint
    // of which button was used: queryButtonImage and chooseButtonIcon read it from the member.
    m_queriedImageType = CEditorDataProcessor::QueriedDelegateControlsButtonImageFile;
    execIconMenu();
}

void CInspectorWidget::on_delegateControlsButtonSelectedImage_clicked()
{
    m_queriedImageType = CEditorDataProcessor::QueriedDelegateControlsButtonSelectedImageFile;
    execIconMenu();
}

// Leaves the remembered target as it is, so the menu works on the image that was used last, or on
// the button image at the start.
void CInspectorWidget::showIconMenu()
{
    execIconMenu();
}

void CInspectorWidget::execIconMenu()
{
    // The menu lives for this call only. Adding an action to a menu does not hand over ownership,
    // so both actions survive it and can be shown again.
    QMenu menu(this);
    menu.addAction(m_iconAction);
    menu.addAction(m_imageAction);
    CEditorHooks::execMenu(menu, QCursor::pos());
}

void CInspectorWidget::queryButtonImage()
{
    browseForSelected(m_queriedImageType);
}

// The picker stands to the left of the panel, its right edge at the panel's left edge.
void CInspectorWidget::chooseButtonIcon()
{
    CCharacterMap picker(this);
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    // Example: panel corner at (900, 100) on the screen and a picker of 400 x 300 give (500, 250).
    picker.move(corner.x() - picker.width(), corner.y() + picker.height() / 2);
    CEditorHooks::execDialog(picker);
    // The dialog's result is not looked at; an empty symbol is what counts as no choice.
    if (picker.selectedSymbol().isEmpty())
        return;
    const int property =
        m_queriedImageType == CEditorDataProcessor::QueriedDelegateControlsButtonImageFile ? 11 : 12;
    // The "icon:" prefix marks the text as a symbol, as the same property can also be given an
    // image file.
    pushDelegateProperty(CBlock::Controls, property, QString(QLatin1String("icon:") + picker.selectedSymbol()));
}

// The program's own selection (the refresh) writes nothing; a user's choice sets every selected camera.
void CInspectorWidget::on_delegateCameraDevice_currentIndexChanged(int)
{
    if (!host || !currentBlock() || isProgrammatic(ui->delegateCameraDevice))
        return;
    // Stores the device id kept in the item's user data, not the name shown in the list;
    // selectCameraDevice finds the item by the same id.
    pushDelegateProperty(CBlock::Camera, 1, ui->delegateCameraDevice->currentData(Qt::UserRole).toString());
}

void CInspectorWidget::selectCameraDevice(const QString &deviceId)
{
    QComboBox *cameras = ui->delegateCameraDevice;
    for (int item = 0; item < cameras->count(); ++item) {
        if (cameras->itemData(item, Qt::UserRole).toString() == deviceId) {
            // Marked as programmatic so that showing a block's camera is not recorded as a choice
            // for all selected cameras. An id that is not in the list, such as an unplugged
            // device, leaves the list unchanged.
            CEditorUtils::ChangeHelper programmatical(cameras, CEditorUtils::ProgrammaticalChange);
            cameras->setCurrentIndex(item);
            return;
        }
    }
}

// The lists are not marked as programmatic here, so the record slots below treat this as a choice
// and store their defaults for the current block. A list already on its first item emits no
// change.
void CInspectorWidget::setDefaultRecordDelegate()
{
    for (QComboBox *list : {ui->delegateRecordFileContainer, ui->delegateRecordSampleRate, ui->delegateRecordChannels})
        list->setCurrentIndex(0);
}

void CInspectorWidget::whenDelegateRecordAudioFormatChanged(int)
{
}

// The three recorder slots write straight into the current block's delegate: there is no undo
// command, and other selected blocks keep their values. The first item of each list means the
// default.
void CInspectorWidget::whenDelegateRecordFileContainerChanged(int index)
{
    CBlock *block = host ? currentBlock() : nullptr;
    if (!block || !block->processor()->recordDelegate() || isProgrammatic(ui->delegateRecordFileContainer))
        return;
    // Item 0 is stored as an empty string and not by its text, so the wording of the default item
    // can change without affecting projects.
    block->processor()->recordDelegate()->setFileContainer(index == 0 ? QString()
                                                         : ui->delegateRecordFileContainer->itemText(index));
}

void CInspectorWidget::whenDelegateRecordSampleRateChanged(int index)
{
    CBlock *block = host ? currentBlock() : nullptr;
    if (!block || !block->processor()->recordDelegate() || isProgrammatic(ui->delegateRecordSampleRate))
        return;
    // The default rate is stored as 0; other items are stored as the number in their text, so the
    // item texts must be plain integers.
    block->processor()->recordDelegate()->setSampleRate(index == 0 ? 0 : ui->delegateRecordSampleRate->itemText(index).toInt());
}

void CInspectorWidget::whenDelegateRecordChannelsChanged(int index)
{
    CBlock *block = host ? currentBlock() : nullptr;
    if (!block || !block->processor()->recordDelegate() || isProgrammatic(ui->delegateRecordChannels))
        return;
    // The default is -1 here, not 0 as for the sample rate; code that reads or shows the value has
    // to know the difference.
    block->processor()->recordDelegate()->setChannels(index == 0 ? -1 : ui->delegateRecordChannels->itemText(index).toInt());
}

// Hides the three frames and then shows the one that fits. Styles 1 and 3 share the book settings,
// style 2 has the carousel, and anything else, including -1 for an empty list, falls back to the
// slider.
void CInspectorWidget::on_delegateGalleryStyle_currentIndexChanged(int index)
{
    ui->frameGallerySliderSettings->hide();
    ui->frameGalleryBookSettings->hide();
    ui->frameGalleryCarouselSettings->hide();
    if (index == 1 || index == 3)
        ui->frameGalleryBookSettings->show();
    else if (index == 2)
        ui->frameGalleryCarouselSettings->show();
    else
        ui->frameGallerySliderSettings->show();
}

// Fixed dates and the interval frame exclude each other, so exactly one of the two groups can be
// edited.
void CInspectorWidget::on_calendarFixedInterval_toggled(bool checked)
{
    ui->delegateCalendarStartedDate->setEnabled(checked);
    ui->delegateCalendarEndedDate->setEnabled(checked);
    ui->frameCalendarInterval->setEnabled(!checked);
}

void CInspectorWidget::whenDelegateControlTypeChanged(int index)
{
    for (const ControlTypeRow &row : controlTypeRows) {
        // The range test comes before the shift, as shifting by a negative number or by 32 and
        // more is undefined. Example: index 5 gives the mask 32, which meets 1u << 0 | 1u << 5
        // (33), so the checkable row is shown, while the text-value row (12) is hidden. Index -1
        // hides all rows.
        const bool shown = index >= 0 && index < 32 && (row.types & (1u << index));
        for (const char *name : row.controls) {
            // The result of the lookup is used at once, so each name in the table must match a
            // widget on the form. Renaming a control in the form needs the same change there.
            if (name)
                findChild<QWidget *>(QLatin1String(name))->setVisible(shown);
        }
    }
    // Sent after the rows are updated, and with the text of the list's current item, not with the
    // index.
    emit controlType(ui->delegateControlsControlsType->currentText());
}

void CInspectorWidget::whenDelegateChartsTypeChanged(int index)
{
    const bool pie = index == pieChartType;
    // The casts give the list a single element type; without them the loop could not deduce one
    // from different widget classes.
    for (QWidget *widget : {static_cast<QWidget *>(ui->delegateChartsHoleSize), static_cast<QWidget *>(ui->delegateChartsAngle),
                            static_cast<QWidget *>(ui->HoleSizeLabel), static_cast<QWidget *>(ui->AngleLabel)})
        widget->setVisible(pie);
    // A pie has neither axes nor a grid, so these controls are the exact opposite of the hole and
    // angle controls above.
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->delegateChartsXAxis), static_cast<QWidget *>(ui->delegateChartsYAxis),
          static_cast<QWidget *>(ui->delegateChartsXGrid), static_cast<QWidget *>(ui->delegateChartsYGrid),
          static_cast<QWidget *>(ui->delegateChartsXLabels), static_cast<QWidget *>(ui->delegateChartsYLabels),
          static_cast<QWidget *>(ui->delegateChartsLabelsSize), static_cast<QWidget *>(ui->delegateChartsLabelsSizeLabel)})
        widget->setVisible(!pie);
    ui->delegateChartsLineWidth->setVisible(index < firstChartWithoutLines);
    ui->delegateChartsLineWidthLabel->setVisible(index < firstChartWithoutLines);
}

void CInspectorWidget::whenSelectedDateTypeChanged(int index)
{
    ui->delegateInitialDate->setVisible(index == fixedDateType);
    ui->delegateInitialDateLabel->setVisible(index == fixedDateType);
}

// Answers every hashed file while an animation is current (the signal does not tell which request it
// answers); a Lottie file's size and rate are read through the animation's checked load and written
// without undo. A file that does not load as an animation leaves them as they were.
void CInspectorWidget::whenFileHashed(const QString &fileName, const QString &relativePath)
{
    qDebug() << "CInspectorWidget::whenFileHashed(QString, QString)" << fileName << relativePath;
    CBlock *block = host ? currentBlock() : nullptr;
    // The kind is tested before the delegate is fetched, and a null delegate falls out in the same
    // check below.
    CAnimationDelegate *animation = block && block->delegateType() == CBlock::Animation
                                        ? block->processor()->animationDelegate()
                                        : nullptr;
    if (!animation)
        return;
    // The source text is updated for any file, also for image lists; only JSON files go on to the
    // Lottie part.
    ui->labelCurrenAnimationSource->setText(animationSourceText(fileName, relativePath));
    if (!fileName.endsWith(QLatin1String(".json")))
        return;
    QString error;
    const std::shared_ptr<CLottieFile> lottie = CLottieFile::loadFile(fileName, &error);
    if (!lottie) {
        qWarning().noquote() << "The animation" << fileName << "is not read:" << error;
        return;
    }
    qDebug() << "CInspectorWidget::whenFileHashed(QString, QString)" << lottie->size() << lottie->frameRate();
    animation->setLottieWidth(lottie->size().width());
    animation->setLottieHeight(lottie->size().height());
    animation->setLottieFps(lottie->frameRate());
}

void CInspectorWidget::whenMapViewClicked(const QModelIndex &index)
{
    CBlock *block = host ? currentBlock() : nullptr;
    if (!block || !block->processor()->galleryDelegate())
        return;
    qDebug() << "CInspectorWidget::whenMapViewClicked(QModelIndex)" << index;
    // Makes the clicked row the gallery's current item. It is set directly on the delegate, as a
    // matter of view and not of undo.
    block->processor()->galleryDelegate()->setItemIndex(index.row());
}

void CInspectorWidget::whenMapViewDoubleClicked(const QModelIndex &index)
{
    const CBlock *block = host ? currentBlock() : nullptr;
    // Only a double click on column 4 asks for a file; the other columns are left to the view's
    // own editing.
    if (index.column() != 4 || !block)
        return;
    CEditorDataProcessor::QueriedFileType type = CEditorDataProcessor::QueriedNone;
    if (sender() == ui->delegateGalleryMapView || sender() == ui->delegateDioramaMapView)
        type = CEditorDataProcessor::QueriedMapModelAddOrSetImage;
    else if (sender() == ui->delegateCustomMapView)
        type = CEditorDataProcessor::QueriedMapModelCustomFile;
    else if (sender() == ui->delegateVideoMapView)
        type = CEditorDataProcessor::QueriedDelegateVideoFile;
    if (type == CEditorDataProcessor::QueriedNone) {
        qDebug() << "CInspectorWidget::whenMapViewDoubleClicked(QModelIndex)"
                 << "Unexpected call";
        return;
    }
    if (CEditorDataProcessor *processor = dataProcessor())
        processor->browseForFile(type, {QStringLiteral("%1:%2").arg(block->path()).arg(index.row())});
}

void CInspectorWidget::wheMapViewCustomClicked(const QModelIndex &)
{
}

// The main window announces the block to the scenes (its signal applyTableDelegatePath), where the table's
// path layout is built again from the path text; a host without such a window hears nothing.
void CInspectorWidget::tableDelegateApplyPath()
{
    const CBlock *block = host ? currentBlock() : nullptr;
    QWidget *window = host ? host->mainWindow() : nullptr;
    if (!block || !window)
        return;
    // The call goes by name, so the compiler checks neither the name nor the argument: the signal
    // must take exactly one uint. invokeMethod returns false when no such method is found, and
    // that is logged.
    if (!QMetaObject::invokeMethod(window, "applyTableDelegatePath", Q_ARG(uint, block->id())))
        qWarning() << "CInspectorWidget: the main window does not announce table paths";
}

void CInspectorWidget::on_pushButtonInfo_clicked()
{
    const QString name = sender() ? sender()->objectName() : QString();
    // The general button asks for the page of the kind on display, the section buttons for their
    // own entry in the table.
    const QString page = name == QLatin1String("pushButtonInfo")
                             ? kindHelpPage(ui->delegatesStackWidget->currentWidget()->objectName())
                             : sectionHelpPage(name);
    if (host)
        host->showHelpUrl(CContentController::docsDomain() + QLatin1String("/api/") + page);
}

QString CInspectorWidget::webArchiveFolder(const CBlock *block) const
{
    const QString name = block && block->processor()->webDelegate() ? block->processor()->webDelegate()->webArchive() : QString();
    if (name.isEmpty())
        return QString();
    QString error;
    // The stored name comes with the project, so it is not simply appended to the cache path but
    // resolved with a check. An empty result can mean no web block, no archive or a refused name;
    // only the last is logged.
    const QString folder = CSafePath::resolve(CAppPaths::cachePath(), name, &error);
    if (folder.isEmpty())
        qWarning() << "CInspectorWidget: web archive refused:" << error;
    return folder;
}

// A refused archive name shows the address field, as a block without an archive does.
void CInspectorWidget::showWebArchive(const CBlock *block)
{
    const QString folder = webArchiveFolder(block);
    if (folder.isEmpty()) {
        ui->delegateWebBlockTree->hide();
        ui->delegateWebBlockValue->show();
        return;
    }
    m_webArchiveModel.setRootPath(folder);
    ui->delegateWebBlockTree->setModel(&m_webArchiveModel);
    // The root index must be set after the model is attached, as setModel resets the view's root.
    // cleanPath brings the folder to the form the file system model uses, without a trailing
    // separator.
    ui->delegateWebBlockTree->setRootIndex(m_webArchiveModel.index(QDir::cleanPath(folder), 0));
    // Columns 1 to 3 of a file system model are size, type and date; the name alone remains.
    for (int column = 1; column < 4; ++column)
        ui->delegateWebBlockTree->hideColumn(column);
    ui->delegateWebBlockValue->hide();
    ui->delegateWebBlockTree->show();
}

// A cancelled folder dialog ends the action; links inside the folder are not copied.
void CInspectorWidget::on_delegateWebArchive_clicked()
{
    const QString source = CEditorHooks::fileDialog(nullptr, CEditorHooks::ExistingFolder,
                                                    tr("Select Output Folder"), QDir::currentPath(), QString());
    // The current block is fetched after the dialog has closed, since the selection can change
    // while its event loop runs.
    CBlock *block = host ? currentBlock() : nullptr;
    if (source.isEmpty() || !block || !block->processor()->webDelegate() || CAppPaths::cachePath().isEmpty())
        return;
    const QString name = randomArchiveName();
    // The name is joined as plain text, so the cache path has to end in a separator for the folder
    // to land inside it.
    const QString target = CAppPaths::cachePath() + name;
    if (!QDir().mkpath(target)) {
        qWarning() << "CInspectorWidget: can not create the web archive folder" << target;
        return;
    }
    CEditorUtils::copyDirectory(source, target);
    // Only the bare name is stored, which keeps the project independent of where the cache lies.
    // It is set after the copy, so the block does not point to a folder that is still empty, and
    // before showWebArchive, which reads it.
    block->processor()->webDelegate()->setWebArchive(name);
    showWebArchive(block);
}

// Only files inside the block's archive folder are opened.
void CInspectorWidget::on_delegateWebBlockTree_doubleClicked(const QModelIndex &index)
{
    const QString folder = webArchiveFolder(host ? currentBlock() : nullptr);
    const QString path = m_webArchiveModel.filePath(index);
    // The file model is shared and keeps its last root, so the path is checked against the folder
    // of the block that is current now. Folders are left out: a double click just expands them in
    // the tree.
    if (folder.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile() || !CSafePath::isInside(folder, path))
        return;
    CEditorHooks::openUrl(QUrl::fromLocalFile(path));
}

// The block, the project and its style are watched over the wait: when one goes, the snapshot ends with
// the resize duration restored and nothing cached.
void CInspectorWidget::on_delegateWebCreateSnapshot_clicked()
{
    QPointer<CBlock> block = host ? currentBlock() : nullptr;
    QPointer<CMagazine> root = host ? magazine() : nullptr;
    if (!block || block->delegateType() != CBlock::Web || !root || !root->magazineStyle())
        return;
    QPointer<CStyleMagazine> style = root->magazineStyle();
    const int duration = style->blockResizeDuration();
    // With no resize animation the block takes its snapshot size at once and is not caught
    // halfway; the old duration is kept for restoring.
    style->setBlockResizeDuration(0);
    block->takeSnapshot(true);
    QElapsedTimer wait;
    wait.start();
    // Events must run for the view to draw the snapshot state, but they can also delete the block
    // or the style. Both are QPointers, so the loop notices and stops early.
    while (wait.elapsed() < snapshotWaitMs && block && style)
        QCoreApplication::processEvents(QEventLoop::AllEvents, snapshotEventSliceMs);
    // The grab has to come before takeSnapshot(false), or the image would show the block back in
    // its normal state.
    const QPixmap view = block && style ? CEditorUtils::grabQuickView() : QPixmap();
    if (block)
        block->takeSnapshot(false);
    // Both resets stand before the early return below, so no way out of the method leaves the
    // project with a resize duration of 0.
    if (style)
        style->setBlockResizeDuration(duration);
    // The host needs no test here: without it the block would have been null and the method would
    // have ended at the top.
    QWidget *viewWidget = host->viewWidget();
    if (!block || !style || !root || !viewWidget)
        return;
    const QRect crop = snapshotCropRect(host->scale(), QSize(root->width(), root->height()), viewWidget->size(),
                                        QSizeF(block->width(), block->height()));
    // The time serves as the base name, for example "140509" for 14:05:09; unusedFilePath turns it
    // into a path that is still free, as two snapshots can fall into one second.
    const QString time = QTime::currentTime().toString(QStringLiteral("HHmmss"));
    const QString file = CSafePath::unusedFilePath(CAppPaths::cachePath(), time, QStringLiteral("jpg"));
    view.copy(crop).save(file);
    if (CEditorDataProcessor *processor = dataProcessor())
        processor->cacheFiles(CEditorDataProcessor::QueriedDelegateWebSnapshotFile, {block->path()}, {file});
}

void CInspectorWidget::on_pushButtonResetWidgetWidget_clicked()
{
    // The slot changes no setting itself; it only passes the request on.
    emit resetWidget();
}

void CInspectorWidget::on_toolButtonGotoFont_clicked()
{
    emit openFontTab();
}

void CInspectorWidget::on_pushButtonTableFields_clicked()
{
    // The button and a double click on any row of the field table lead to the same request; the
    // row clicked plays no part.
    emit openDatabaseConnection();
}

void CInspectorWidget::on_tableItemFields_doubleClicked(const QModelIndex &)
{
    emit openDatabaseConnection();
}

// The eight template buttons differ only in the number they pass, which is the one at the end of
// the button's object name. The slots are connected by that name, so renaming a button on the form
// cuts its connection.
void CInspectorWidget::on_pushButtonTemplate_1_clicked()
{
    whenSqlTemplateSelected(1);
}

void CInspectorWidget::on_pushButtonTemplate_2_clicked()
{
    whenSqlTemplateSelected(2);
}

void CInspectorWidget::on_pushButtonTemplate_3_clicked()
{
    whenSqlTemplateSelected(3);
}

void CInspectorWidget::on_pushButtonTemplate_4_clicked()
{
    whenSqlTemplateSelected(4);
}

void CInspectorWidget::on_pushButtonTemplate_5_clicked()
{
    whenSqlTemplateSelected(5);
}

void CInspectorWidget::on_pushButtonTemplate_6_clicked()
{
    whenSqlTemplateSelected(6);
}

void CInspectorWidget::on_pushButtonTemplate_7_clicked()
{
    whenSqlTemplateSelected(7);
}

void CInspectorWidget::on_pushButtonTemplate_8_clicked()
{
    whenSqlTemplateSelected(8);
}
