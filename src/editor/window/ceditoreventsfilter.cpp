/*
 * Translates the raw events of the watched objects into signals and decides which events stop
 * here. Each event first passes the steps that also work in play mode: window moves, tracking of
 * the view, and Escape seen as a shortcut override. Outside play mode it then goes through drops,
 * key presses, and releases with the wheel, until one of them consumes it. The view's window is
 * remembered from its own events, because the later choice of what Space means depends on whether
 * the pointer lies over it. The flags set from outside only gate these steps; the filter changes
 * no document itself.
 */
#include "ceditoreventsfilter.h"

#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace {
// These must equal the object names exactly. An object with any other name still has its Escape,
// Space and Control with the wheel handled, but none of the editing commands.
const QString contentsTreeName = QStringLiteral("contentsTree");
const QString quickViewName = QStringLiteral("QuickView");
const QString editorName = QStringLiteral("CEditor");
const QString scriptsEditorName = QStringLiteral("scriptsEditor");
const QString inspectorName = QStringLiteral("CInspector");

// The letters that align or resize the selection (left, right, top, bottom, centres, heights, widths).
const int alignKeys[] = {Qt::Key_L, Qt::Key_R, Qt::Key_T, Qt::Key_B,
                         Qt::Key_H, Qt::Key_V, Qt::Key_E, Qt::Key_W};

bool isAlignKey(int code)
{
    return std::find(std::begin(alignKeys), std::end(alignKeys), code) != std::end(alignKeys);
}

bool held(const QKeyEvent *key, Qt::KeyboardModifier modifier)
{
    return key->modifiers().testFlag(modifier);
}
}

CEditorEventsFilter::CEditorEventsFilter(QObject *parent)
    : QObject(parent)
{
}

bool CEditorEventsFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    reportMoves(name, event);
    if (name == quickViewName) {
        // An object of this name that is no QWindow leaves the remembered view unchanged, yet its
        // events are still tracked.
        if (auto *view = qobject_cast<QWindow *>(watched))
            m_view = view;
        trackView(event);
    }
    // Qt sends ShortcutOverride before it matches a key to shortcuts, so Escape is noticed even if
    // a shortcut would take it. The event is not consumed. In play mode this is the only place
    // that reports Escape, as handleKeyPress is not reached.
    if (event->type() == QEvent::ShortcutOverride && name != scriptsEditorName && name != inspectorName
        && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape)
        emit escapePressed();
    if (m_playMode)
        return false;
    // The order is short-circuited: once one handler consumes the event, the others do not see it.
    if (handleDrop(name, event) || handleKeyPress(name, event) || handleReleaseAndWheel(event))
        return true;
    // Recorded last, so trackView still saw the type of the event before this one. Consumed events
    // and those in play mode are not recorded, and the type may come from any watched object, not
    // just the view.
    m_previousEventType = event->type();
    return false;
}

QString CEditorEventsFilter::dropText(const QList<QUrl> &urls)
{
    QString text;
    for (const QUrl &url : urls) {
        QString one = url.toString();
        // Must happen before the separator is added. A file "a,b.png" becomes "a%2Cb.png,";
        // unencoded it would be split into "a" and "b.png".
        one.replace(QLatin1Char(','), QLatin1String("%2C"));
        text += one + QLatin1Char(',');
    }
    return text;
}

bool CEditorEventsFilter::pointerOverView() const
{
    // The cursor is mapped into the view's own coordinates, so the rectangle starts at 0,0: a view
    // of 800 by 600 covers x from 0 to 799. Before the first event of the view, or after its
    // window is destroyed, the pointer is null and the answer is false.
    return m_view && m_view->isVisible()
           && QRect(QPoint(), m_view->size()).contains(m_view->mapFromGlobal(QCursor::pos()));
}

bool CEditorEventsFilter::consume(QEvent *event)
{
    // Returning true keeps the event from the watched object; accepting it also tells Qt that it
    // was handled, so it is not offered to a parent.
    event->accept();
    return true;
}

void CEditorEventsFilter::reportMoves(const QString &name, const QEvent *event)
{
    if (name == editorName && event->type() == QEvent::Move)
        emit moveEvent(false);
}

void CEditorEventsFilter::trackView(const QEvent *event)
{
    // A move counts as entering as well, so receivers get true repeatedly while the pointer
    // travels over the view and must bear that.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        emit enterQuickView(true);
    else if (event->type() == QEvent::Leave)
        emit enterQuickView(false);
    m_pointerTracker.track(event, m_previousEventType, m_pointersModel);
}

// Files dragged onto the tree are taken here, so the tree's own drag and drop never sees them.
bool CEditorEventsFilter::handleDrop(const QString &name, QEvent *event)
{
    if (name != contentsTreeName)
        return false;
    // Qt delivers the later drop only to a target that accepted the enter event. The content is
    // not looked at yet, so a drag without URLs is accepted too and ends as an empty text.
    if (event->type() == QEvent::DragEnter)
        return consume(event);
    if (event->type() != QEvent::Drop)
        return false;
    const QMimeData *data = static_cast<const QDropEvent *>(event)->mimeData();
    emit dropFiles(dropText(data ? data->urls() : QList<QUrl>()));
    return consume(event);
}

// Key presses, unless a text control in the view has the keyboard or the inspector is watched; a Close
// reports the watched window hidden.
bool CEditorEventsFilter::handleKeyPress(const QString &name, QEvent *event)
{
    // A Close event is never a KeyPress, so it always takes this branch, whatever the object's
    // name or the text focus. Text controls keep all their keys here, including Space and Escape.
    if (event->type() != QEvent::KeyPress || name == inspectorName || m_haveFocusedTextControls) {
        if (event->type() == QEvent::Close)
            emit visibleChanged(false);
        return false;
    }
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        emit escapePressed();
        return consume(event);
    }
    // The tree's own Space toggles its current row's check box; over the view it pans.
    if (key->key() == Qt::Key_Space && (name != contentsTreeName || pointerOverView())) {
        emit spacePressed();
        return consume(event);
    }
    // An unmatched key returns false without being accepted and goes on to the object. That is how
    // Space on the tree, with the pointer elsewhere, still reaches the check box.
    if (name == contentsTreeName || name == quickViewName)
        return emitEditingKey(key) && consume(event);
    if (name == scriptsEditorName)
        return emitScriptsEditorKey(key) && consume(event);
    return false;
}

// Ctrl+Z undoes; with Shift, the platform's Redo key, it redoes as Ctrl+Y does.
void CEditorEventsFilter::emitUndoOrRedo(const QKeyEvent *key)
{
    if (held(key, Qt::ShiftModifier))
        emit redo();
    else
        emit undo();
}

// The first matching command of the tree and the view; other held modifiers do not matter, except Shift
// with Z (Redo).
bool CEditorEventsFilter::emitEditingKey(const QKeyEvent *key)
{
    // The order of the tests matters for V, which is also an alignment letter: Ctrl+V is caught as
    // paste first, while V alone falls through to alignKey, and only if the alignment keys are
    // enabled.
    const bool ctrl = held(key, Qt::ControlModifier);
    const bool alt = held(key, Qt::AltModifier);
    const int code = key->key();
    if (code == Qt::Key_Delete)
        emit deletePressed();
    else if (ctrl && code == Qt::Key_D)
        emit duplicate();
    else if (ctrl && code == Qt::Key_Return)
        emit openPage();
    else if (ctrl && code == Qt::Key_G)
        emit group();
    else if (ctrl && code == Qt::Key_C)
        emit copy();
    else if (ctrl && code == Qt::Key_V)
        emit paste();
    else if (ctrl && code == Qt::Key_Z)
        emitUndoOrRedo(key);
    else if (ctrl && code == Qt::Key_Y)
        emit redo();
    else if (alt && code == Qt::Key_Comma)
        emit itemUp();
    else if (alt && code == Qt::Key_Period)
        emit itemDown();
    else if (m_alignKeysEnabled && isAlignKey(code))
        emit alignKey(code);
    else
        return false;
    return true;
}

bool CEditorEventsFilter::emitScriptsEditorKey(const QKeyEvent *key)
{
    // Without Control the key is ordinary typing and belongs to the editor.
    if (!held(key, Qt::ControlModifier))
        return false;
    if (key->key() == Qt::Key_Z)
        emitUndoOrRedo(key);
    else if (key->key() == Qt::Key_Y)
        emit redo();
    else if (key->key() == Qt::Key_D)
        emit duplicate();
    else
        return false;
    return true;
}

// The space bar's release ends panning; Control with the wheel zooms and lets the wheel go on.
bool CEditorEventsFilter::handleReleaseAndWheel(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Neither the object's name nor the text focus is checked, so panning also ends when the focus
    // moved between press and release.
    if (type == QEvent::KeyRelease && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Space) {
        emit spaceReleased();
        return consume(event);
    }
    if (type == QEvent::Wheel) {
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            const QPoint delta = wheel->angleDelta();
            // A positive turn on either axis enlarges: an angle of 0,120 emits increaseScale and
            // 0,-120 emits decreaseScale.
            if (delta.x() > 0 || delta.y() > 0)
                emit increaseScale();
            else
                emit decreaseScale();
        }
    }
    return false;
}
