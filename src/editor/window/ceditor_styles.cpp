// The main window's style operations: the style clipboard, the current block's style for its page's
// blocks, the current object's style as the project's, and the named and default styles of the
// application settings (CStyleSettings reads and writes them, CUserStyleMenu lists them and asks). Every
// change to the project is a command of styleedits.h through execCommand; a style read from the settings
// is applied as one step per object it loads.
#include "ceditor.h"
#include "ceditorprivate.h"

#include "tree/cmagazine.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "cstylesettings.h"
#include "cuserstylemenu.h"
#include "styleedits.h"
#include "ui_ceditor.h"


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
    d->m_clipboard.copyStyleOf(currentBase());
    emit copiedStyleChanged();
}

void CEditor::pasteStyle() { pushIfAny(pasteCopiedStyleCommand(d->m_clipboard, currentBase(), currentBlock())); }

void CEditor::applyCurrentBlockStyleToPage()
{
    pushIfAny(pageBlocksStyleCommand(currentPage(), currentBlock()));
}

void CEditor::setCurrentStyleAsDefault() { pushIfAny(magazineStyleCommand(d->m_magazine, currentBase())); }

void CEditor::loadGeneratedClassFromSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                             const QString &group)
{
    CStyleSettings::readObject(object, subgroup, group, pushingSteps(this, d->m_magazine));
}

void CEditor::applyUserStyle(const QString &name)
{
    CStyleSettings::readStyle(name, d->m_magazine->style(), d->m_magazine->magazineStyle(),
                              pushingSteps(this, d->m_magazine));
}

void CEditor::loadDefaultStyle() { applyUserStyle(CStyleSettings::defaultGroup()); }

void CEditor::saveUserStyle(const QString &name)
{
    CStyleSettings::writeStyle(name, currentBase() ? currentBase()->style() : d->m_magazine->style(),
                               d->m_magazine->magazineStyle());
}

void CEditor::setStyleAsDefault() { saveUserStyle(CStyleSettings::defaultGroup()); }
void CEditor::clearDefaultStyle() { CStyleSettings::removeGroup(CStyleSettings::defaultGroup()); }

// Made on first use (the window's start lists the styles of the settings).
CUserStyleMenu *CEditor::userStyleMenu()
{
    if (!d->m_userStyleMenu) {
        d->m_userStyleMenu = new CUserStyleMenu(d->m_ui->menuUsers_style, this, this);
        connect(d->m_userStyleMenu, &CUserStyleMenu::applyRequested, this, &CEditor::applyUserStyle);
        connect(d->m_userStyleMenu, &CUserStyleMenu::saveRequested, this, &CEditor::saveUserStyle);
    }
    return d->m_userStyleMenu;
}

void CEditor::addUserStyleEntry(const QString &name) { userStyleMenu()->addEntry(name); }
void CEditor::newUserStyle() { userStyleMenu()->askNewStyle(); }
void CEditor::showUserStyleDialog() { userStyleMenu()->askAboutEntry(sender()); }

void CEditor::saveGeneratedClassToSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                           const QString &group)
{
    CStyleSettings::writeObject(object, subgroup, group);
}
