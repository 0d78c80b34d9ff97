// The main window's style operations: the style clipboard, the current block's style for its page's
// blocks, the current object's style as the project's, and the named and default styles of the
// application settings. Every change to the project is a style-set command through execCommand; a style
// read from the settings is applied as one "Set magazine style" step per object it loads, each made
// before the values change so that undo gives back the project of before.
#include "ceditor.h"

#include "cgeneratedobjectpropertycommand.h"
#include "ceditorhooks.h"
#include "tree/cmagazine.h"
#include "properties/cobjectpropertyselector.h"
#include "tree/cpage.h"
#include "tree/cpageitem.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "cstylesetcommand.h"
#include "cstylesettings.h"
#include "ui_ceditor.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {
QString commandText(const char *text)
{
    return QCoreApplication::translate("CStyleSetCommand", text);
}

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
    const CStyle *copied = m_clipboard.copiedStyle();
    if (!currentBase() || !copied || copied->itemType() == CEnums::InvalidObject
        || (copied->itemType() == CEnums::Page && currentBlock()))
        return;
    if (auto *item = qobject_cast<CPageItem *>(currentBase()))
        item->setIsStyled(m_clipboard.styled());
    CStyleSetCommand *command = CStyleSetCommand::create(currentBase()->path(), copied,
                                                         CStyleSetCommand::ObjectOnly, true);
    command->setText(commandText("Paste style"));
    execCommand(command);
}

void CEditor::applyCurrentBlockStyleToPage()
{
    if (!currentPage() || !currentBlock())
        return;
    CStyleSetCommand *command = CStyleSetCommand::create(currentPage()->path(), currentBlock()->style(),
                                                         CStyleSetCommand::PageBlocks, false);
    command->setText(commandText("Set page blocks style"));
    execCommand(command);
}

void CEditor::setCurrentStyleAsDefault()
{
    if (!currentBase())
        return;
    CStyleSetCommand *command = CStyleSetCommand::create(m_magazine->path(), currentBase()->style(),
                                                         CStyleSetCommand::ObjectAndBelow, false);
    command->setText(commandText("Set magazine style"));
    execCommand(command);
}

// Plugged objects first, each its own step. The step's project-style command saves the styles as they
// are before the values change; its children set the properties whose texts differ.
void CEditor::loadGeneratedClassFromSettings(CAbstractGeneratedClass *object, const QString &subgroup,
                                             const QString &group)
{
    for (const QString &plugged : object->pluggedObjectNames()) {
        if (CAbstractGeneratedClass *child = object->getPluggedObject(plugged))
            loadGeneratedClassFromSettings(child, subgroup + QLatin1Char('/') + plugged, group);
    }
    const QStringList texts = CStyleSettings::readTexts(object, subgroup, group);
    CStyleSetCommand *command = CStyleSetCommand::create(m_magazine->path(), m_magazine->style(),
                                                         CStyleSetCommand::ObjectAndBelow, false);
    command->setText(commandText("Set magazine style"));
    for (int index = 0; index < texts.size(); ++index) {
        if (texts.at(index) == object->getProperty(index))
            continue;
        auto *change = new CGeneratedObjectPropertyCommand(object, command);
        change->setPropertyValue(index, texts.at(index));
    }
    execCommand(command);
}

void CEditor::applyUserStyle(const QString &name)
{
    if (!CStyleSettings::hasGroup(name))
        return;
    loadGeneratedClassFromSettings(m_magazine->style(), styleSubgroup, name);
    loadGeneratedClassFromSettings(m_magazine->magazineStyle(), magazineStyleSubgroup, name);
}

void CEditor::loadDefaultStyle()
{
    applyUserStyle(CStyleSettings::defaultGroup());
}

void CEditor::saveUserStyle(const QString &name)
{
    CStyle style(CEnums::InvalidObject, nullptr);
    style.copy(currentBase() ? currentBase()->style() : m_magazine->style(), false);
    saveGeneratedClassToSettings(&style, styleSubgroup, name);
    saveGeneratedClassToSettings(m_magazine->magazineStyle(), magazineStyleSubgroup, name);
}

void CEditor::setStyleAsDefault()
{
    saveUserStyle(CStyleSettings::defaultGroup());
}

void CEditor::clearDefaultStyle()
{
    CStyleSettings::removeGroup(CStyleSettings::defaultGroup());
}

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
