// The editor's keyboard, pointer and drop filter. It tells apart the objects it watches by their object
// names ("contentsTree", "QuickView", "CEditor", "scriptsEditor", "CInspector"): editing keys over the
// content tree or the view become item commands, Escape and the space bar drive play mode and panning
// (the tree keeps its Space for its check boxes unless the pointer is over the view),
// Control with the wheel zooms, files dropped on the tree are handed over as one text, hover changes tell
// where the user works, and pointer input over the view is mirrored into the engine's pointer
// display. In play mode only hover, moves, pointers and Escape stay active.
#pragma once

#include "cpointertracker.h"

#include <QObject>
#include <QPointer>

class CPointersModel;
class QKeyEvent;
class QUrl;
class QWindow;

class CEditorEventsFilter : public QObject
{
    Q_OBJECT

public:
    explicit CEditorEventsFilter(QObject *parent = nullptr);

    void setPointersModel(CPointersModel *model) { m_pointersModel = model; }
    void setAlignKeysEnabled(bool enabled) { m_alignKeysEnabled = enabled; }
    void setHaveFocusedTextControls(bool focused) { m_haveFocusedTextControls = focused; }
    void setPlayMode(bool playMode) { m_playMode = playMode; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The text of dropFiles for these URLs: each URL followed by ",", with the commas inside a URL
    // percent-encoded so that splitting the text at "," gives back exactly the URLs.
    static QString dropText(const QList<QUrl> &urls);

signals:
    void duplicate();
    void spacePressed();
    void deletePressed();
    void openPage();
    void itemUp();
    void itemDown();
    void alignKey(int key);
    void dropFiles(QString files);
    void copy();
    void paste();
    void group();
    void undo();
    void redo();
    void spaceReleased();
    void escapePressed();
    void increaseScale();
    void decreaseScale();
    void moveEvent(bool move);
    void visibleChanged(bool newVisible);
    void enterQuickView(bool enter);

private:
    // The window's moves.
    void reportMoves(const QString &name, const QEvent *event);
    void trackView(const QEvent *event);
    bool handleDrop(const QString &name, QEvent *event);
    bool handleKeyPress(const QString &name, QEvent *event);
    bool emitEditingKey(const QKeyEvent *key);
    void emitUndoOrRedo(const QKeyEvent *key);
    bool emitScriptsEditorKey(const QKeyEvent *key);
    bool handleReleaseAndWheel(QEvent *event);
    static bool consume(QEvent *event);
    // The pointer lies over the view's window.
    bool pointerOverView() const;

    int m_previousEventType = 0;
    CPointersModel *m_pointersModel = nullptr;
    bool m_alignKeysEnabled = false;
    bool m_haveFocusedTextControls = false;
    bool m_playMode = false;
    // The view's window, once an event of it was seen.
    QPointer<QWindow> m_view;
    CPointerTracker m_pointerTracker;
};
