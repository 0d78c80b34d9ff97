// The main window as the editor host interface (IEditor): what modules, panels and commands ask of it.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "arrangeedits.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cproject.h"
#include "styles/cstylemagazine.h"
#include "cwarningbox.h"
#include "ui_ceditor.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEditor, "editor.window")

QString CEditor::currentPath() const { return d->m_selection->currentPath(); }
QStringList CEditor::selectedPaths() const { return d->m_selection->paths(); }
QStringList CEditor::selectedPagePaths() const { return d->m_selection->pagePaths(); }
QStringList CEditor::selectedPageItemPaths() const { return d->m_selection->pageItemPaths(); }
QStringList CEditor::selectedBlockGroupPaths() const { return d->m_selection->groupPaths(); }
QStringList CEditor::selectedBlockPaths() const { return d->m_selection->blockPaths(); }
bool CEditor::currentPageHaveSelectedItem() const { return d->m_selection->currentPageHasSelectedItem(); }
CProject *CEditor::project() const { return d->m_project; }
CMagazine *CEditor::magazine() const { return d->m_magazine; }
CBase *CEditor::currentBase() const { return d->m_selection->currentBase(); }
CPagesContainer *CEditor::currentPagesContainer() const { return d->m_selection->currentPagesContainer(); }
CPage *CEditor::currentPage() const { return d->m_selection->currentPage(); }
CBlock *CEditor::currentBlock() const { return d->m_selection->currentBlock(); }
CBlockGroup *CEditor::currentBlockGroup() const { return d->m_selection->currentBlockGroup(); }
CEditorContentModel *CEditor::model() const { return d->m_contentModel; }
double CEditor::scale() const { return d->m_scale; }
QWidget *CEditor::viewWidget() const { return d->m_viewContainer; }
CBindingProcessor *CEditor::bindingProcessor() const { return d->m_bindingProcessor; }
CCacheController *CEditor::cacheController() const { return d->m_cacheController; }
CEditorDataProcessor *CEditor::dataProcessor() const { return d->m_dataProcessor; }
CEditorProperties *CEditor::properties() const { return d->m_properties; }
QList<CBlock *> *CEditor::templateBlocks() const { return d->m_templateBlocks; }
bool CEditor::isPortrait() const { return d->m_magazine->height() > d->m_magazine->width(); }
QStringList CEditor::selectedBlockPathsOfType(int kind) const { return d->m_selection->blockPathsOfType(kind); }

void CEditor::setScale(double newScale)
{
    if (newScale == d->m_scale)
        return;
    d->m_scale = newScale;
    emit scaleChanged(d->m_scale);
}

void CEditor::showHelpUrl(const QString &url) { CEditorHooks::openUrl(QUrl(url, QUrl::TolerantMode)); }

void CEditor::expandCodeEditor(bool isExpand)
{
    d->m_ui->frameInspector->setMaximumWidth(isExpand ? QWIDGETSIZE_MAX : 300);
    d->m_ui->frameInspector->setMinimumWidth(isExpand ? 800 : 240);
}

void CEditor::viewWarning(const QString &text, const QString &informativeText)
{
    CWarningBox::show(this, text, informativeText);
}

bool CEditor::moveItems(const QStringList &paths, const QString &newParent, int firstDestRow)
{
    return pushIfAny(moveItemsCommand(d->m_project, paths, newParent, firstDestRow));
}

void CEditor::setBlocksVisibleOnColorDialog(bool pick)
{
    d->m_showBlocks = pick;
    emit showBlocksChanged(pick);
    setScreenForMac(pick);
}

void CEditor::addMessage(const QString &text)
{
    d->m_ui->errorStatus->setText(text);
    d->m_ui->errorStatus->show();
    d->m_ui->fixErrorButton->show();
}

void CEditor::removeMessage()
{
    d->m_ui->errorStatus->hide();
    d->m_ui->errorStatus->clear();
    d->m_ui->fixErrorButton->hide();
}

// The busy state: design values always; scripts are suspended while busy and come back as they were.
void CEditor::setEditorDisabled(bool disabled)
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    if (disabled == d->m_busy)
        return;
    if (disabled) {
        d->m_scriptingDisabledBeforeBusy = d->m_scriptingDisabled;
        setScriptingDisabled(true);
    } else {
        setScriptingDisabled(d->m_scriptingDisabledBeforeBusy);
    }
    d->m_busy = disabled;
    d->m_ui->centralwidget->setEnabled(!d->m_busy);
    d->m_ui->dndWidget->setEnabled(!d->m_busy && d->m_dataProcessor->currentPage());
    d->m_ui->menuBar->setEnabled(!d->m_busy);
    emit busyChanged(d->m_busy);
}

QStringList CEditor::getSystemColors() const { return d->m_magazine->magazineStyle()->getSystemColors(false); }

QStringList CEditor::getSystemColorsNames() const
{
    return d->m_magazine->magazineStyle()->getSystemColorsNames();
}

void CEditor::setScriptingDisabled(bool disabled)
{
    if (d->m_scriptingDisabled == disabled)
        return;
    d->m_scriptingDisabled = disabled;
    emit scriptingDisabledChanged(d->m_scriptingDisabled);
}
