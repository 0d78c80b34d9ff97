// The editor's event filter on objects named as the window's, fed synthetic events: the editing keys of the
// tree and the view, align keys, Escape and the space bar, play mode, dropped files, zoom by wheel, hover,
// moves and closes, the pointer display; and the window's instance wired to the window's slots and stack.
// The dialog placement's filter keeps a dialog shown inside the main window's screen.
#include "addpagecommand.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditoreventsfilter.h"
#include "cdialogplacement.h"
#include "tree/cmagazine.h"
#include "tree/cpointersmodel.h"
#include "csignalrecorder.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QMimeData>
#include <QQuickView>
#include <QTreeView>
#include <QUndoStack>
#include <QUndoView>
#include <QWindow>

#include <memory>

namespace {
// Sends the event to a fresh object of that name watched by the filter; true when the filter consumed it.
bool deliver(CEditorEventsFilter &filter, const QString &name, QEvent &&event)
{
    QObject target;
    target.setObjectName(name);
    return filter.eventFilter(&target, &event);
}

QKeyEvent key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(type, code, modifiers);
}

QMouseEvent mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                       Qt::NoModifier);
}

QTouchEvent touchBegin(QPointF at)
{
    static QTouchDevice *device = QTest::createTouchDevice();
    QTouchEvent::TouchPoint point(1);
    point.setPos(at);
    point.setState(Qt::TouchPointPressed);
    return QTouchEvent(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {point});
}

QWheelEvent wheel(int deltaY, Qt::KeyboardModifiers modifiers)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, deltaY), Qt::NoButton, modifiers,
                       Qt::NoScrollPhase, false);
}

QPoint mouseAt(const CPointersModel &model)
{
    return model.data(0, 259).toBool() ? QPoint(model.data(0, 257).toInt(), model.data(0, 258).toInt())
                                       : QPoint(-1, -1);
}
}

class TestEditorFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void editingKeys_data();
    void editingKeys();
    void alignKeys();
    void escape();
    void playMode();
    void focusedTextControls();
    void spaceBar();
    void spaceBarOverTree();
    void dropFiles_data();
    void dropFiles();
    void wheelZoom();
    void movesHoverAndClose();
    void pointerDisplay();
    void windowWiring();
    void dialogPlacement_data();
    void dialogPlacement();

private:
    // Made anew for each test function; the last ones go with the test object.
    std::unique_ptr<CEditorEventsFilter> m_filter;
    std::unique_ptr<CSignalRecorder> m_signals;
};

void TestEditorFilter::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
}

void TestEditorFilter::init()
{
    m_signals.reset();
    m_filter = std::make_unique<CEditorEventsFilter>();
    m_signals = std::make_unique<CSignalRecorder>();
    m_signals->watch(m_filter.get(), {}, QString());
}

void TestEditorFilter::editingKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    // Ctrl+Shift+Z is the platform's Redo key: Shift is the one held modifier that matters.
    QTest::newRow("Ctrl+Shift+Z over the tree") << "contentsTree" << int(Qt::Key_Z) << int(ctrl | Qt::ShiftModifier)
                                                << "redo()";
    QTest::newRow("Ctrl+Alt+Z over the view") << "QuickView" << int(Qt::Key_Z) << int(ctrl | alt) << "undo()";
    QTest::newRow("Ctrl+Y over the view") << "QuickView" << int(Qt::Key_Y) << ctrl << "redo()";
    QTest::newRow("Delete") << "contentsTree" << int(Qt::Key_Delete) << 0 << "deletePressed()";
    QTest::newRow("Ctrl+D") << "QuickView" << int(Qt::Key_D) << ctrl << "duplicate()";
    QTest::newRow("Ctrl+Return") << "contentsTree" << int(Qt::Key_Return) << ctrl << "openPage()";
    QTest::newRow("Ctrl+Enter is no Return") << "contentsTree" << int(Qt::Key_Enter) << ctrl << "";
    QTest::newRow("Ctrl+G") << "contentsTree" << int(Qt::Key_G) << ctrl << "group()";
    QTest::newRow("Ctrl+C") << "QuickView" << int(Qt::Key_C) << ctrl << "copy()";
    QTest::newRow("Ctrl+V") << "QuickView" << int(Qt::Key_V) << ctrl << "paste()";
    QTest::newRow("Alt+Comma") << "contentsTree" << int(Qt::Key_Comma) << alt << "itemUp()";
    QTest::newRow("Alt+Period") << "contentsTree" << int(Qt::Key_Period) << alt << "itemDown()";
    QTest::newRow("plain C") << "contentsTree" << int(Qt::Key_C) << 0 << "";
    QTest::newRow("Ctrl+Z over the main window") << "CEditor" << int(Qt::Key_Z) << ctrl << "";
    QTest::newRow("Ctrl+Z over the scripts") << "scriptsEditor" << int(Qt::Key_Z) << ctrl << "undo()";
    QTest::newRow("Ctrl+Shift+Z over the scripts") << "scriptsEditor" << int(Qt::Key_Z)
                                                   << int(ctrl | Qt::ShiftModifier) << "redo()";
    QTest::newRow("Ctrl+D over the scripts") << "scriptsEditor" << int(Qt::Key_D) << ctrl << "duplicate()";
    QTest::newRow("Ctrl+C over the scripts") << "scriptsEditor" << int(Qt::Key_C) << ctrl << "";
    QTest::newRow("Delete over the inspector") << "CInspector" << int(Qt::Key_Delete) << 0 << "";
}

// A matching key emits its one signal and is consumed; any other key goes on.
void TestEditorFilter::editingKeys()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    const bool consumed = deliver(*m_filter, name, key(QEvent::KeyPress, code, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(m_signals->records(), expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(consumed, !expected.isEmpty());
}

void TestEditorFilter::alignKeys()
{
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::KeyPress, Qt::Key_L)));
    QCOMPARE(m_signals->takeRecords(), QStringList());
    m_filter->setAlignKeysEnabled(true);
    QVERIFY(deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::KeyPress, Qt::Key_L)));
    QVERIFY(deliver(*m_filter, QStringLiteral("contentsTree"), key(QEvent::KeyPress, Qt::Key_W)));
    QVERIFY(!deliver(*m_filter, QStringLiteral("contentsTree"), key(QEvent::KeyPress, Qt::Key_X)));
    QCOMPARE(m_signals->records(), (QStringList{"alignKey(76)", "alignKey(87)"}));
}

// The shortcut override and the key press each report Escape, except over the scripts and the inspector.
void TestEditorFilter::escape()
{
    QVERIFY(!deliver(*m_filter, QStringLiteral("contentsTree"), key(QEvent::ShortcutOverride, Qt::Key_Escape)));
    QVERIFY(deliver(*m_filter, QStringLiteral("contentsTree"), key(QEvent::KeyPress, Qt::Key_Escape)));
    QCOMPARE(m_signals->takeRecords(), (QStringList{"escapePressed()", "escapePressed()"}));
    deliver(*m_filter, QStringLiteral("CInspector"), key(QEvent::ShortcutOverride, Qt::Key_Escape));
    deliver(*m_filter, QStringLiteral("CInspector"), key(QEvent::KeyPress, Qt::Key_Escape));
    deliver(*m_filter, QStringLiteral("scriptsEditor"), key(QEvent::ShortcutOverride, Qt::Key_Escape));
    QCOMPARE(m_signals->records(), QStringList());
}

void TestEditorFilter::playMode()
{
    m_filter->setPlayMode(true);
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"),
                     key(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier)));
    QCOMPARE(m_signals->takeRecords(), QStringList());
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::ShortcutOverride, Qt::Key_Escape)));
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::KeyPress, Qt::Key_Escape)));
    QCOMPARE(m_signals->records(), QStringList{"escapePressed()"});
}

// A text control in the view has the keyboard: its keys are left alone, the space release still counts.
void TestEditorFilter::focusedTextControls()
{
    m_filter->setHaveFocusedTextControls(true);
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::KeyPress, Qt::Key_Delete)));
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::KeyPress, Qt::Key_Space)));
    QVERIFY(deliver(*m_filter, QStringLiteral("QuickView"), key(QEvent::KeyRelease, Qt::Key_Space)));
    QCOMPARE(m_signals->records(), QStringList{"spaceReleased()"});
}

void TestEditorFilter::spaceBar()
{
    QVERIFY(deliver(*m_filter, QStringLiteral("CEditor"), key(QEvent::KeyPress, Qt::Key_Space)));
    QVERIFY(!deliver(*m_filter, QStringLiteral("CInspector"), key(QEvent::KeyPress, Qt::Key_Space)));
    QVERIFY(deliver(*m_filter, QStringLiteral("CInspector"), key(QEvent::KeyRelease, Qt::Key_Space)));
    QCOMPARE(m_signals->records(), (QStringList{"spacePressed()", "spaceReleased()"}));
}

// The tree keeps its Space (it toggles the current row's check box) unless the pointer is over the view,
// where Space pans.
void TestEditorFilter::spaceBarOverTree()
{
    QVERIFY(!deliver(*m_filter, QStringLiteral("contentsTree"), key(QEvent::KeyPress, Qt::Key_Space)));
    QWindow view;
    view.setObjectName(QStringLiteral("QuickView"));
    view.setGeometry(100, 100, 200, 200);
    view.show();
    QEvent enter(QEvent::Enter);
    m_filter->eventFilter(&view, &enter);
    QCursor::setPos(150, 150);
    QKeyEvent space = key(QEvent::KeyPress, Qt::Key_Space);
    QTreeView tree;
    tree.setObjectName(QStringLiteral("contentsTree"));
    QVERIFY(m_filter->eventFilter(&tree, &space));
    QCursor::setPos(20, 20);
    QVERIFY(!m_filter->eventFilter(&tree, &space));
    QCOMPARE(m_signals->records(), (QStringList{"enterQuickView(true)", "spacePressed()"}));
}

void TestEditorFilter::dropFiles_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("two files") << QList<QUrl>{QUrl("u1"), QUrl("u2")} << "u1,u2," << QStringList{"u1", "u2"};
    QTest::newRow("a comma in a name")
        << QList<QUrl>{QUrl::fromLocalFile("/tmp/a,b.png"), QUrl::fromLocalFile("/tmp/c.png")}
        << "file:///tmp/a%2Cb.png,file:///tmp/c.png," << QStringList{"/tmp/a,b.png", "/tmp/c.png"};
    QTest::newRow("no URL") << QList<QUrl>() << "" << QStringList();
}

// One text of URLs, each followed by ","; split at "," it gives back exactly the dropped files.
void TestEditorFilter::dropFiles()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QMimeData data;
    data.setUrls(urls);
    QVERIFY(deliver(*m_filter, QStringLiteral("contentsTree"),
                    QDragEnterEvent(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier)));
    QVERIFY(deliver(*m_filter, QStringLiteral("contentsTree"),
                    QDropEvent(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier)));
    QCOMPARE(m_signals->records(), QStringList{QStringLiteral("dropFiles(%1)").arg(text)});
    QStringList files;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        files << QUrl(part).toLocalFile();
    if (urls.value(0).isLocalFile())
        QCOMPARE(files, parts);
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"),
                     QDropEvent(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier)));
}

void TestEditorFilter::wheelZoom()
{
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), wheel(120, Qt::ControlModifier)));
    QVERIFY(!deliver(*m_filter, QStringLiteral("contentsTree"), wheel(-120, Qt::ControlModifier)));
    QVERIFY(!deliver(*m_filter, QStringLiteral("QuickView"), wheel(120, Qt::NoModifier)));
    QCOMPARE(m_signals->records(), (QStringList{"increaseScale()", "decreaseScale()"}));
}

void TestEditorFilter::movesHoverAndClose()
{
    deliver(*m_filter, QStringLiteral("CEditor"), QMoveEvent(QPoint(1, 1), QPoint()));
    deliver(*m_filter, QStringLiteral("QuickView"), QEvent(QEvent::Enter));
    deliver(*m_filter, QStringLiteral("QuickView"), QEvent(QEvent::Leave));
    deliver(*m_filter, QString(), QCloseEvent());
    QCOMPARE(m_signals->records(),
             (QStringList{"moveEvent(false)", "enterQuickView(true)", "enterQuickView(false)",
                          "visibleChanged(false)"}));
}

// Over the view the pointers are mirrored; a mouse move right after a touch begin leaves the mark alone.
void TestEditorFilter::pointerDisplay()
{
    CPointersModel model;
    m_filter->setPointersModel(&model);
    QObject view;
    view.setObjectName(QStringLiteral("QuickView"));
    const auto send = [&view, this](QEvent &&event) { m_filter->eventFilter(&view, &event); };
    send(mouse(QEvent::MouseMove, QPoint(30, 40), Qt::LeftButton));
    QCOMPARE(mouseAt(model), QPoint(30, 40));
    // The touch hides the marks; the move synthesised from it does not show the mouse's again.
    send(touchBegin(QPointF(5, 5)));
    send(mouse(QEvent::MouseMove, QPoint(70, 80), Qt::LeftButton));
    QCOMPARE(mouseAt(model), QPoint(-1, -1));
    send(mouse(QEvent::MouseMove, QPoint(70, 80), Qt::LeftButton));
    QCOMPARE(mouseAt(model), QPoint(70, 80));
    send(mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton));
    send(mouse(QEvent::MouseButtonRelease, QPoint(40, 130), Qt::NoButton));
    QCOMPARE(QPoint(model.swipeLeft(), model.swipeTop()), QPoint(-60, 30));
    QCOMPARE(mouseAt(model), QPoint(-1, -1));

    // Not over the view: nothing is mirrored.
    QObject tree;
    tree.setObjectName(QStringLiteral("contentsTree"));
    QMouseEvent move = mouse(QEvent::MouseMove, QPoint(1, 2), Qt::LeftButton);
    m_filter->eventFilter(&tree, &move);
    QCOMPARE(mouseAt(model), QPoint(-1, -1));
}

// The window's instance: keys over the tree reach the undo stack, the undo window's close unchecks its
// action, and play mode lets Escape through to leave it.
void TestEditorFilter::windowWiring()
{
    CEditor editor;
    auto *view = new QQuickView;
    editor.setView(view);
    editor.execCommand(new AddPageCommand(editor.magazine()));
    const int pages = editor.magazine()->pageCount();
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor.ui()->contentsTree, &undo);
    QCOMPARE(editor.magazine()->pageCount(), pages - 1);
    QKeyEvent redo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(editor.ui()->contentsTree, &redo);
    QCOMPARE(editor.magazine()->pageCount(), pages);
    QCoreApplication::sendEvent(editor.ui()->contentsTree, &undo);
    QKeyEvent redoY(QEvent::KeyPress, Qt::Key_Y, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &redoY);
    QCOMPARE(editor.magazine()->pageCount(), pages);

    editor.ui()->actionShowUndoActions->setChecked(true);
    editor.findChild<QUndoView *>()->close();
    QVERIFY(!editor.ui()->actionShowUndoActions->isChecked());

    QSignalSpy playMode(&editor, &CEditor::playModeChanged);
    editor.setPlayMode(true);
    QCOMPARE(CContentController::appMode(), CContentController::EditorPreview);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor.ui()->contentsTree, &copy);
    QCOMPARE(editor.magazine()->pageCount(), pages);
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &escape);
    QVERIFY(!editor.playMode());
    QCOMPARE(playMode.count(), 2);
    QCOMPARE(CContentController::appMode(), CContentController::Editor);
}

void TestEditorFilter::dialogPlacement_data()
{
    // Frame rectangles in pixels of the screen's available area, whose size is w x h.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int w = area.width();
    const int h = area.height();
    QTest::addColumn<QRect>("asked");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("inside") << QRect(10, 20, 200, 100) << QRect(10, 20, 200, 100);
    QTest::newRow("below the bottom") << QRect(10, h - 50, 200, 100) << QRect(10, h - 100, 200, 100);
    QTest::newRow("beyond the right") << QRect(w - 20, 30, 200, 100) << QRect(w - 200, 30, 200, 100);
    QTest::newRow("above and left") << QRect(-150, -40, 200, 100) << QRect(0, 0, 200, 100);
    QTest::newRow("taller than the screen") << QRect(40, 10, 200, h + 90) << QRect(40, 0, 200, h);
}

// A dialog shown where it would reach out of the screen is moved (and shrunk when larger) inside its
// available area, its frame too; the main window is left where it is.
void TestEditorFilter::dialogPlacement()
{
    QFETCH(QRect, asked);
    QFETCH(QRect, shown);
    const QPoint origin = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    QWidget main;
    const QRect mainPlace(origin + QPoint(-30, -30), QSize(100, 100));
    main.setGeometry(mainPlace);
    CDialogPlacement placement(&main);
    qApp->installEventFilter(&placement);
    main.show();
    QCOMPARE(main.geometry(), mainPlace);
    QDialog dialog(&main);
    dialog.winId();
    const QMargins frame = dialog.windowHandle()->frameMargins();
    dialog.resize(asked.size().shrunkBy(frame));
    dialog.move(asked.topLeft() + origin);
    dialog.show();
    QCOMPARE(dialog.frameGeometry(), shown.translated(origin));
}

KESTROVA_WIDGETS_TEST_MAIN(TestEditorFilter)
#include "tst_editor_filter.moc"
