// The main window's adding and deleting of pages, widget blocks and groups: each operation reads the
// current object and the selection, builds one undo command and pushes it through execCommand
// (ceditor_undo.cpp). The commands and the decisions that need no window live in pageedits.h.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "canalytics.h"
#include "ccontentcontroller.h"
#include "ccreateitemcommand.h"
#include "ceditorcontentmodel.h"
#include "ceditorprojectfiles.h"
#include "tree/cmagazine.h"
#include "tree/cproject.h"
#include "pageedits.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditor)

void CEditor::addPage()
{
    if (d->m_magazine->pageCount() == 0)
        return showTemplatesWizard();
    execCommand(CCreateItemCommand::addPage(d->m_magazine, nullptr));
    adjustMaterPage();
}

void CEditor::adjustMaterPage() { titleMasterPage(d->m_magazine); }

void CEditor::addBlock(CBlock::DelegateEnum type, const QString &subType)
{
    CAnalytics::sendEvent(QStringLiteral("Widget"), QString::number(type), QString(), 0);
    if (d->m_magazine->pageCount() == 0)
        showTemplatesWizard();
    CCreateItemCommand *command = addBlockCommand(type, currentBase(), currentBlock(), currentPage(),
                                                  CContentController::currentPage(), d->m_dropPoint);
    if (!command)
        return;
    const QString blockPath = command->itemPath();
    execCommand(command);
    prepareNewBlock(d->m_dataProcessor, d->m_project, blockPath, type, subType, isPortrait());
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
    pushIfAny(addGroupCommand(currentBase(), currentBlock()));
}

void CEditor::createBlockGroupFromSelection()
{
    if (!checkPageItemsParentAndLvl())
        return;
    CAnalytics::sendEvent(QStringLiteral("GroupFromSelection"), QString(), QString(), 0);
    if (currentBase() && selectionOnOnePage())
        pushIfAny(groupSelectionCommand(d->m_project, selectedPaths()));
}

bool CEditor::checkPageItemsParentAndLvl()
{
    return !d->m_resetInProgress && d->m_selection->pageItemsShareParent();
}

bool CEditor::selectionOnOnePage() const { return d->m_selection->isOnOnePage(); }

void CEditor::deleteSelectedItems()
{
    if (deletionAllowed(d->m_magazine, selectedPaths(), currentBase(), d->m_selection->masterPagePath()))
        requestPathsToBeDeleted(selectedPaths());
}

void CEditor::requestPathsToBeDeleted(const QStringList &paths)
{
    if (!paths.isEmpty() && !pushIfAny(deleteCommand(d->m_contentModel->project(), paths)))
        qCWarning(lcEditor) << "Inavalid selection!";
}

void CEditor::checkNestedPages() { d->m_files->warnOfNestedPages(); }
