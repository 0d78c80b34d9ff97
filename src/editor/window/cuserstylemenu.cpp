/*
 * Keeps a menu of named styles and turns the user's answers into signals. A name given in
 * askNewStyle() is announced for saving and then listed by addEntry(); triggering an entry leads
 * to askAboutEntry(), which acts on the button clicked. The name travels in the action's property,
 * not in its shown text.
 */
#include "cuserstylemenu.h"

#include "ceditorhooks.h"
#include "cstylesettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The texts keep the translations they had as the main window's own.
QString styleMenuText(const char *text)
{
    return QCoreApplication::translate("CEditor", text);
}
}

CUserStyleMenu::CUserStyleMenu(QMenu *menu, QWidget *dialogParent, QObject *parent)
    : QObject(parent), m_menu(menu), m_dialogParent(dialogParent)
{
}

void CUserStyleMenu::addEntry(const QString &name)
{
    if (!m_menu)
        return;
    for (const QAction *entry : m_menu->actions()) {
        if (entry->property("name").toString() == name)
            return;
    }
    QAction *entry = m_menu->addAction(name);
    entry->setProperty("name", name);
    connect(entry, &QAction::triggered, this, [this, entry]() { askAboutEntry(entry); });
}

void CUserStyleMenu::askNewStyle()
{
    bool ok = false;
    const QString name = CEditorHooks::textInput(m_dialogParent, styleMenuText("Create new style"),
                                                 styleMenuText("Style name"), QStringLiteral("new"), &ok);
    // A cancelled question and an unusable name both end here. A name already listed is still
    // announced for saving; addEntry() then adds no second entry.
    if (!ok || !CStyleSettings::isUsableName(name))
        return;
    emit saveRequested(name);
    addEntry(name);
}

void CUserStyleMenu::askAboutEntry(QObject *entry)
{
    // The entry may be destroyed while the box is open; the guarded pointer is then null and the
    // deletion below is skipped.
    const QPointer<QObject> kept = entry;
    const QString name = entry ? entry->property("name").toString() : QString();
    if (!CStyleSettings::isUsableName(name))
        return;
    QMessageBox box;
    box.setWindowTitle(styleMenuText("User style"));
    box.setText(styleMenuText("Selected style: ") + name);
    const QPushButton *apply = box.addButton(styleMenuText("Apply"), QMessageBox::ActionRole);
    const QPushButton *remove = box.addButton(styleMenuText("Delete"), QMessageBox::ActionRole);
    const QPushButton *save = box.addButton(styleMenuText("Save"), QMessageBox::ActionRole);
    box.addButton(styleMenuText("Cancel"), QMessageBox::ActionRole);
    CEditorHooks::execMessageBox(box);
    const QAbstractButton *clicked = box.clickedButton();
    // Cancel matches none of the branches and changes nothing.
    if (clicked == apply) {
        emit applyRequested(name);
    } else if (clicked == remove) {
        CStyleSettings::removeGroup(name);
        if (kept)
            kept->deleteLater();
    } else if (clicked == save) {
        // The group goes before the signal: in the other order, what a directly connected receiver
        // had just saved would be removed.
        CStyleSettings::removeGroup(name);
        emit saveRequested(name);
    }
}
