// The main window as the editor host interface (IEditor): what modules, panels and commands ask of it.
#include "ceditor.h"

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

bool CEditor::isPortrait() const { return m_magazine->height() > m_magazine->width(); }
QStringList CEditor::selectedBlockPathsOfType(int kind) const { return m_selection->blockPathsOfType(kind); }

void CEditor::setScale(double newScale)
{
    if (newScale == m_scale)
        return;
    m_scale = newScale;
    emit scaleChanged(m_scale);
}

void CEditor::showHelpUrl(const QString &url) { CEditorHooks::openUrl(QUrl(url, QUrl::TolerantMode)); }

void CEditor::expandCodeEditor(bool isExpand)
{
    m_ui->frameInspector->setMaximumWidth(isExpand ? QWIDGETSIZE_MAX : 300);
    m_ui->frameInspector->setMinimumWidth(isExpand ? 800 : 240);
}

void CEditor::viewWarning(const QString &text, const QString &informativeText)
{
    CWarningBox::show(this, text, informativeText);
}

bool CEditor::moveItems(const QStringList &paths, const QString &newParent, int firstDestRow)
{
    return pushIfAny(moveItemsCommand(m_project, paths, newParent, firstDestRow));
}

void CEditor::setBlocksVisibleOnColorDialog(bool pick)
{
    m_showBlocks = pick;
    emit showBlocksChanged(pick);
    setScreenForMac(pick);
}

void CEditor::addMessage(const QString &text)
{
    m_ui->errorStatus->setText(text);
    m_ui->errorStatus->show();
    m_ui->fixErrorButton->show();
}

void CEditor::removeMessage()
{
    m_ui->errorStatus->hide();
    m_ui->errorStatus->clear();
    m_ui->fixErrorButton->hide();
}

// The busy state: design values always; scripts are suspended while busy and come back as they were.
void CEditor::setEditorDisabled(bool disabled)
{
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    if (disabled == m_busy)
        return;
    if (disabled) {
        m_scriptingDisabledBeforeBusy = m_scriptingDisabled;
        setScriptingDisabled(true);
    } else {
        setScriptingDisabled(m_scriptingDisabledBeforeBusy);
    }
    m_busy = disabled;
    m_ui->centralwidget->setEnabled(!m_busy);
    m_ui->dndWidget->setEnabled(!m_busy && m_dataProcessor->currentPage());
    m_ui->menuBar->setEnabled(!m_busy);
    emit busyChanged(m_busy);
}

QStringList CEditor::getSystemColors() const { return m_magazine->magazineStyle()->getSystemColors(false); }

QStringList CEditor::getSystemColorsNames() const
{
    return m_magazine->magazineStyle()->getSystemColorsNames();
}

void CEditor::setScriptingDisabled(bool disabled)
{
    if (m_scriptingDisabled == disabled)
        return;
    m_scriptingDisabled = disabled;
    emit scriptingDisabledChanged(m_scriptingDisabled);
}
