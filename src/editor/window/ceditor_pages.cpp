// The main window's adding and deleting of pages, widget blocks and groups: each operation reads the
// current object and the selection, builds one undo command and pushes it through execCommand
// (ceditor_undo.cpp). The decisions that need no window live in pageedits.h; the nested-pages warning after an
// open is here too.
#include "ceditor.h"

#include "caddremoveitemcommand.h"
#include "canalytics.h"
#include "utilities/cappaths.h"
#include "ccontentcontroller.h"
#include "ccreateitemcommand.h"
#include "cdatabaseconverter.h"
#include "ceditorcontentmodel.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "pageedits.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QUndoStack>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

namespace {
// The default chart table of a new chart block, written to the temporary folder and cached for it.
void cacheDefaultChartsDatabase(CEditorDataProcessor *processor, const QString &blockPath)
{
    CDatabaseConverter converter;
    converter.chartsDatabase();
    converter.fillDatabase();
    processor->cacheFiles(CEditorDataProcessor::QueriedDelegateTableSqliteFile, {blockPath},
                          {CAppPaths::tempPath() + converter.database()});
}
}

void CEditor::addPage()
{
    if (m_magazine->pageCount() == 0) {
        showTemplatesWizard();
        return;
    }
    execCommand(CCreateItemCommand::addPage(m_magazine, nullptr));
    adjustMaterPage();
}

// The master page's title is set directly, outside undo.
void CEditor::adjustMaterPage()
{
    CPage *master = m_magazine->pageAt(0);
    const QString navigation = QStringLiteral("Navigation");
    if (master && master->title() != navigation)
        master->setTitle(navigation);
}

void CEditor::addBlock(CBlock::DelegateEnum type, const QString &subType)
{
    CAnalytics::sendEvent(QStringLiteral("Widget"), QString::number(type), QString(), 0);
    if (m_magazine->pageCount() == 0)
        showTemplatesWizard();
    // A dropped widget button puts its block on the page shown, above the others, centred on the drop.
    const BlockPlace place = m_dropPoint ? BlockPlace{CContentController::currentPage(), 0}
                                         : newBlockPlace(currentBase(), currentBlock(), currentPage(),
                                                         CContentController::currentPage());
    if (!place.container)
        return;
    const CBlock::DelegateEnum kind = type == CBlock::Pdf ? CBlock::Gallery : type;
    CCreateItemCommand *command = CCreateItemCommand::addBlock(place.container, place.index, kind, nullptr);
    if (!command)
        return;
    if (m_dropPoint)
        centreOn(qobject_cast<CPageItem *>(command->itemTemplate()), *m_dropPoint);
    const QString blockPath = command->itemPath();
    execCommand(command);
    const CEditorDataProcessor::QueriedFileType query = fileQueryForNewBlock(type);
    if (query != CEditorDataProcessor::QueriedNone)
        m_dataProcessor->browseForFile(query, {blockPath});
    if (type == CBlock::Charts)
        cacheDefaultChartsDatabase(m_dataProcessor, blockPath);
    CBlock *block = m_project->blockByPath(blockPath);
    if (type == CBlock::Controls && block)
        shapeNewControl(block, subType, isPortrait());
}

void CEditor::on_pushButtonBlockText_clicked() { addBlock(CBlock::Article); }
void CEditor::on_pushButtonBlockGallery_clicked() { addBlock(CBlock::Gallery); }
void CEditor::on_pushButtonBlockSound_clicked() { addBlock(CBlock::Audio); }
void CEditor::on_pushButtonBlockWeb_clicked() { addBlock(CBlock::Web); }
void CEditor::on_pushButtonBlockYoutube_clicked() { addBlock(CBlock::YouTube); }
void CEditor::on_pushButtonBlockMap_clicked() { addBlock(CBlock::GoogleMaps); }
void CEditor::on_pushButtonBlockVideo_clicked() { addBlock(CBlock::Video); }
void CEditor::on_pushButtonBlockDragVideo_clicked() { addBlock(CBlock::Animation); }
void CEditor::on_pushButtonBlockCamera_clicked() { addBlock(CBlock::Camera); }
void CEditor::on_pushButtonBlockPDF_clicked() { addBlock(CBlock::Pdf); }
void CEditor::on_pushButtonBlockImgmap_clicked() { addBlock(CBlock::Diorama); }
void CEditor::on_pushButtonBlock3dModel_clicked() { addBlock(CBlock::Model3D); }
void CEditor::on_pushButtonBlockChart_clicked() { addBlock(CBlock::Charts); }
void CEditor::on_pushButtonBlockTable_clicked() { addBlock(CBlock::Table); }
void CEditor::on_pushButtonBlockCalendar_clicked() { addBlock(CBlock::Calendar); }
void CEditor::on_pushButtonBlockRecord_clicked() { addBlock(CBlock::Record); }
void CEditor::addCustomDelegate() { addBlock(CBlock::Component); }
void CEditor::addPdfViewerBlock() { addBlock(CBlock::PdfViewer); }
void CEditor::on_pushButtonBlockHttpRequest_clicked() { addBlock(CBlock::HttpRequest); }
void CEditor::on_pushButtonBlockPurchase_clicked() { addBlock(CBlock::Purchase); }

void CEditor::addBlockGroup()
{
    CAnalytics::sendEvent(QStringLiteral("WidgetGroup"), QString(), QString(), 0);
    if (CUndoCommand *command = addGroupCommand(currentBase(), currentBlock()))
        execCommand(command);
}

void CEditor::createBlockGroupFromSelection()
{
    if (!checkPageItemsParentAndLvl())
        return;
    CAnalytics::sendEvent(QStringLiteral("GroupFromSelection"), QString(), QString(), 0);
    if (!currentBase() || !selectionOnOnePage())
        return;
    if (CUndoCommand *command = groupSelectionCommand(m_project, selectedPaths()))
        execCommand(command);
}

bool CEditor::checkPageItemsParentAndLvl()
{
    return !m_resetInProgress && m_selection->pageItemsShareParent();
}

bool CEditor::selectionOnOnePage() const { return m_selection->isOnOnePage(); }

void CEditor::deleteSelectedItems()
{
    const CContentController *controller = CContentController::instance();
    const QString master = controller ? controller->masterPagePath() : QStringLiteral("0");
    if (deletionAllowed(m_magazine, selectedPaths(), currentBase(), master))
        requestPathsToBeDeleted(selectedPaths());
}

void CEditor::requestPathsToBeDeleted(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (CUndoCommand *command = deleteCommand(m_contentModel->project(), paths))
        execCommand(command);
    else
        qCWarning(lcEditor) << "Inavalid selection!";
}

// After an open: a warning when a page lies inside another page; the project stays as it is.
void CEditor::checkNestedPages()
{
    if (!firstNestedPage(m_magazine))
        return;
    QMessageBox box(this);
    const QString title = tr("Nested pages are not supported");
    box.setWindowTitle(title);
    box.setText(title);
    box.setStandardButtons(QMessageBox::Ok);
    box.setIconPixmap(QPixmap(QStringLiteral(":/resources/designer/warning_nested.png")));
    CEditorHooks::execMessageBox(box);
}
