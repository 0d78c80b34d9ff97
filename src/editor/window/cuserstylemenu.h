// The menu of the named styles kept in the application settings: one entry a style (its "name" property
// holds the name, the text shows it), the question for a new style's name and the box an entry opens
// (Apply, Delete, Save, Cancel). What a style does to the project is the window's: it hears of it through
// applyRequested and saveRequested. The menu removes the settings' group of a style deleted or saved again.
#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

class CUserStyleMenu : public QObject
{
    Q_OBJECT

public:
    // Entries go at the end of the menu; the name question is shown over dialogParent.
    CUserStyleMenu(QMenu *menu, QWidget *dialogParent, QObject *parent = nullptr);

    // An entry for the style; none when the menu lists it already.
    void addEntry(const QString &name);
    // Asks for a name; a usable one (CStyleSettings::isUsableName) is saved and gets its entry.
    void askNewStyle();
    // The box of the entry's style; nothing for an entry gone or a name that is not usable.
    void askAboutEntry(QObject *entry);

signals:
    void applyRequested(const QString &name);
    void saveRequested(const QString &name);

private:
    QPointer<QMenu> m_menu;
    QPointer<QWidget> m_dialogParent;
};
