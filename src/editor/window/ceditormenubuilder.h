// What the main window's form gets at construction besides its connections: the actions' keys and key
// contexts, the content tree menu's entries that mirror form actions, the tool tips, the menus of the
// buttons, the widget buttons' drag, the toggles tied both ways to their actions, the entries of the
// recent files and the preview devices, the progress dialogs, the menus' style, and the panels hidden at
// start. What it makes belongs to the window (the buttons' drag to the builder, a child of the
// window); the window connects the actions to its slots.
#pragma once

#include "tree/cblock.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

#include <array>

class CBindingProcessor;
class CContentTreeMenu;
class CEditorProperties;
class CWidgetButtonDrag;
class QAbstractButton;
class QAction;
class QMenu;
class QProgressDialog;
class QStyle;
class QToolButton;
namespace Ui {
class CEditor;
}

class CEditorMenuBuilder : public QObject
{
    Q_OBJECT

public:
    // The window has a bool property "scriptingDisabled" that the pause button shows; it owns the builder.
    CEditorMenuBuilder(Ui::CEditor *ui, CContentTreeMenu *treeMenu, QWidget *window);

    // Keys, mirrored entries, tool tips, the buttons' menus, the widget buttons' drag and the orientation
    // buttons tied to their actions.
    void build();
    // The button and the action show one checked state; the button's tool tip is the action's text and keys.
    void tie(QAction *action, QAbstractButton *button);
    // The pause button and the window's "scriptingDisabled" show one state.
    void tiePauseButton();
    // The content tree menu's entry that mirrors the form action (its text and keys); null when none does.
    QAction *mirrorOf(const QAction *formAction) const { return m_mirrors.value(formAction); }

    // An action that adds a widget of a kind and a sub-type on the shown page; a widget of the top bar has
    // its button, variables and controls have none.
    struct BlockAction
    {
        QAction *action;
        CBlock::DelegateEnum kind;
        QString subType;
        QToolButton *button = nullptr;
    };
    QVector<BlockAction> blockActions() const;
    // The commands of the Align menu, of the Arrange menu, and of its two "by count" submenus.
    QList<QAction *> alignActions() const;
    QList<QAction *> arrangeActions() const;
    QList<QAction *> arrangeToCountActions() const;
    QList<QAction *> videoBackendActions() const;
    // The preferences the settings hold; absent, the video back-end "Wmf" is stored first. The menu's
    // entries are checked to match.
    struct Preferences
    {
        bool videoConversion = false;
        QString videoRenderer;
    };
    Preferences checkPreferences();

    // Hidden entries before "Print" in the File menu, and a separator after them; the recent list labels
    // them.
    static constexpr int recentFileCount = 5;
    std::array<QAction *, recentFileCount> addRecentFileEntries(QAction **separator);
    // One submenu of the Device menu per group of the device list, one entry per device; returns the
    // submenus. Their entries and "Default ratio" are checkable.
    QVector<QMenu *> addDeviceMenus(const QVector<QStringList> &devices);
    // "Default ratio" and every device entry.
    QList<QAction *> deviceEntries(const QVector<QMenu *> &deviceMenus) const;

    // Pane titles, the error message and its button hidden until there is an error, the Widgets button.
    void setUpForm();
    // The media intake's and the package's progress dialogs, application-modal and hidden until used; the
    // package's stays at its end until it is closed.
    struct ProgressDialogs
    {
        QProgressDialog *media;
        QProgressDialog *package;
    };
    ProgressDialogs addProgressDialogs();
    // The zoom box and the compatibility switch edit the editor settings directly, both ways.
    void bindEditorSettings(CBindingProcessor *processor, CEditorProperties *properties);
    // The names of the user's styles: the settings groups that are not the editor's own.
    static QStringList userStyleNames();
    // The menus get the dark palette and, when there is one, the style.
    void styleMenus(QStyle *style);
    // The bottom editors and the upload bar start hidden.
    void hidePanelsAtStart();

private:
    void setKeys();
    void mirrorEntries();
    void setToolTips();
    // A widget button of the top bar: its tool tip is its action's, and it can be dragged onto the page.
    void addWidgetButton(const BlockAction &widget);
    // The video back-end actions with the setting's name for each.

    Ui::CEditor *m_ui;
    CContentTreeMenu *m_treeMenu;
    QWidget *m_window;
    CWidgetButtonDrag *m_widgetDrag = nullptr;
    QHash<const QAction *, QAction *> m_mirrors;
};
