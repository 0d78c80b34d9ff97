// The main window's style operations: the style clipboard, the current block's style for its page's
// blocks, the current object's style as the project's, and the named and default styles of the
// application settings. Every change to the project is a command of styleedits.h through execCommand; a
// style read from the settings is applied as one step per object it loads.
#include "ceditor.h"

#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "cstylesettings.h"
#include "styleedits.h"
#include "ui_ceditor.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {
const QString styleSubgroup = QStringLiteral("style");
const QString magazineStyleSubgroup = QStringLiteral("magazineStyle");
}

void CEditor::copyStyle()
{
    if (!currentBase())
        return;
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
    CStyle *copied = m_clipboard.style();
    copied->copy(currentBase()->style(), false);
    auto *item = qobject_cast<CPageItem *>(currentBase());
    if (const CPage *page = item ? item->page() : nullptr)
        copied->setPageBackgroundColorStr(page->style()->pageBackgroundColor());
    m_clipboard.setStyled(item && item->isStyled());
    copied->setBaseType(currentBase()->type());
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
    if (CUndoCommand *command = pageBlocksStyleCommand(currentPage(), currentBlock()))
        execCommand(command);
}

void CEditor::setCurrentStyleAsDefault()
{
    if (CUndoCommand *command = magazineStyleCommand(m_magazine, currentBase()))
        execCommand(command);
}

// Plugged objects first, each its own step, so each step saves the styles as the earlier ones left them.
void CEditor::loadGeneratedClassFromSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                             const QString &group)
{
    for (const QString &plugged : object->pluggedObjectNames()) {
        if (CAbstractGeneratedClass *child = object->getPluggedObject(plugged))
            loadGeneratedClassFromSettings(child, subgroup + QLatin1Char('/') + plugged, group);
    }
    execCommand(settingsStyleCommand(m_magazine, object, CStyleSettings::readTexts(object, subgroup, group)));
}

void CEditor::applyUserStyle(const QString &name)
{
    if (!CStyleSettings::hasGroup(name))
        return;
    loadGeneratedClassFromSettings(m_magazine->style(), styleSubgroup, name);
    loadGeneratedClassFromSettings(m_magazine->magazineStyle(), magazineStyleSubgroup, name);
}

void CEditor::loadDefaultStyle() { applyUserStyle(CStyleSettings::defaultGroup()); }

void CEditor::saveUserStyle(const QString &name)
{
    CStyle style(CEnums::InvalidObject, nullptr);
    style.copy(currentBase() ? currentBase()->style() : m_magazine->style(), false);
    saveGeneratedClassToSettings(&style, styleSubgroup, name);
    saveGeneratedClassToSettings(m_magazine->magazineStyle(), magazineStyleSubgroup, name);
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
    if (!object)
        return;
    for (const QString &plugged : object->pluggedObjectNames()) {
        if (auto *child = object->getPluggedObject(plugged))
            saveGeneratedClassToSettings(child, subgroup + QLatin1Char('/') + plugged, group);
    }
    QSettings settings;
    settings.beginGroup(group);
    settings.beginGroup(subgroup);
    for (int i = 0; i < object->propertiesCount(); ++i)
        settings.setValue(object->propertyName(i), object->getProperty(i));
    settings.endGroup();
    settings.endGroup();
}
