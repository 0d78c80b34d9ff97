// The main window's style operations: the style clipboard, the current block's style for its page's
// blocks, the current object's style as the project's, and the named and default styles of the
// application settings (CStyleSettings reads and writes them). Every change to the project is a command of
// styleedits.h through execCommand; a style read from the settings is applied as one step per object it
// loads.
#include "ceditor.h"

#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "cstylesettings.h"
#include "styleedits.h"
#include "ui_ceditor.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Each step of a style read from the settings is a command of its own, pushed before the next is made.
CStyleSettings::LoadStep pushingSteps(CEditor *editor, const CMagazine *magazine)
{
    return [editor, magazine](CAbstractGeneratedClass *object, const QStringList &texts) {
        editor->execCommand(settingsStyleCommand(magazine, object, texts));
    };
}
}

void CEditor::copyStyle()
{
    if (!currentBase())
        return;
    m_clipboard.copyStyleOf(currentBase());
    emit copiedStyleChanged();
}

void CEditor::pasteStyle()
{
    CUndoCommand *command = pasteStyleCommand(m_clipboard.copiedStyle(), currentBase(),
                                              currentBlock() != nullptr);
    if (!command)
        return;
    if (auto *item = qobject_cast<CPageItem *>(currentBase()))
        item->setIsStyled(m_clipboard.styled());
    execCommand(command);
}

void CEditor::applyCurrentBlockStyleToPage()
{
    pushIfAny(pageBlocksStyleCommand(currentPage(), currentBlock()));
}

void CEditor::setCurrentStyleAsDefault() { pushIfAny(magazineStyleCommand(m_magazine, currentBase())); }

void CEditor::loadGeneratedClassFromSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                             const QString &group)
{
    CStyleSettings::readObject(object, subgroup, group, pushingSteps(this, m_magazine));
}

void CEditor::applyUserStyle(const QString &name)
{
    CStyleSettings::readStyle(name, m_magazine->style(), m_magazine->magazineStyle(),
                              pushingSteps(this, m_magazine));
}

void CEditor::loadDefaultStyle() { applyUserStyle(CStyleSettings::defaultGroup()); }

void CEditor::saveUserStyle(const QString &name)
{
    CStyleSettings::writeStyle(name, currentBase() ? currentBase()->style() : m_magazine->style(),
                               m_magazine->magazineStyle());
}

void CEditor::setStyleAsDefault() { saveUserStyle(CStyleSettings::defaultGroup()); }
void CEditor::clearDefaultStyle() { CStyleSettings::removeGroup(CStyleSettings::defaultGroup()); }

void CEditor::addUserStyleEntry(const QString &name)
{
    for (const QAction *entry : m_ui->menuUsers_style->actions()) {
        if (entry->property("name").toString() == name)
            return;
    }
    QAction *entry = m_ui->menuUsers_style->addAction(name);
    entry->setProperty("name", name);
    connect(entry, &QAction::triggered, this, &CEditor::showUserStyleDialog);
}

void CEditor::newUserStyle()
{
    bool ok = false;
    const QString name = CEditorHooks::textInput(this, tr("Create new style"), tr("Style name"),
                                                 QStringLiteral("new"), &ok);
    if (!ok || !CStyleSettings::isUsableName(name))
        return;
    saveUserStyle(name);
    addUserStyleEntry(name);
}

void CEditor::showUserStyleDialog()
{
    const QPointer<QObject> entry = sender();
    const QString name = entry ? entry->property("name").toString() : QString();
    if (!CStyleSettings::isUsableName(name))
        return;
    QMessageBox box;
    box.setWindowTitle(tr("User style"));
    box.setText(tr("Selected style: ") + name);
    const QPushButton *apply = box.addButton(tr("Apply"), QMessageBox::ActionRole);
    const QPushButton *remove = box.addButton(tr("Delete"), QMessageBox::ActionRole);
    const QPushButton *save = box.addButton(tr("Save"), QMessageBox::ActionRole);
    box.addButton(tr("Cancel"), QMessageBox::ActionRole);
    CEditorHooks::execMessageBox(box);
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == apply) {
        applyUserStyle(name);
    } else if (clicked == remove) {
        CStyleSettings::removeGroup(name);
        if (entry)
            entry->deleteLater();
    } else if (clicked == save) {
        CStyleSettings::removeGroup(name);
        saveUserStyle(name);
    }
}

void CEditor::saveGeneratedClassToSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                           const QString &group)
{
    CStyleSettings::writeObject(object, subgroup, group);
}
