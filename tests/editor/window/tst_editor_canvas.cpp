// The page view as an editing surface, in the started editor (xvfb-run) with a project made by File > New:
// what the top bar adds is drawn at once and above what is there, a click selects, a drag moves, the
// handles resize, a live widget leaves the press to editing, a widget button dropped on the page adds its
// kind there, a page chosen in the tree is shown, Ctrl+Shift+Z redoes, the colour pop-up's text and a
// typed label each make one undo entry, and Edit > Copy, Paste, Duplicate and Delete act on a block selected
// on the page or in the tree, chosen with the mouse or the keyboard. Mouse and keys go to the view's window at points computed from the
// document's geometry and the view's scale; the results are read from the view's picture and the document.
#include "tree/cblock.h"
#include "ccolordialog.h"
#include "ccolorlineedit.h"
#include "ccolorwidget.h"
#include "ccontentcontroller.h"
#include "ccontenttreeview.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspector.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "styles/cstyle.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QMenuBar>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QWindow>
#include <QtMath>

namespace {
constexpr int Timeout = 10000;
}

class TestEditorCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newProjectDrawsWidget();
    void clickSelects();
    void dragMoves();
    void handleResizes();
    void liveWidgetLeavesPress();
    void droppedButtonAdds();
    void newWidgetOnTop();
    void treeShowsPage();
    void colourText_data();
    void colourText();
    void colourTypedOnKeyboard_data();
    void colourTypedOnKeyboard();
    void colourPopupClickOutside_data();
    void colourPopupClickOutside();
    void typedLabel();
    void spaceTogglesVisibility();
    void editMenuFollowsSelection_data();
    void editMenuFollowsSelection();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    QUndoStack *stack() const { return editor()->undoStack(); }
    QQuickView *view() const { return CContentController::instance()->view(); }
    // The page's box in the view's pixels, and a rectangle of page fractions there.
    QRectF pageBox() const;
    QRectF onView(const QRectF &fractions) const;
    QPointF onView(double x, double y) const;
    // View pixels per design pixel.
    double viewScale() const;
    // The view at 100 %, so that a view pixel is a design pixel; the fractions of the page that the view
    // shows then.
    QRectF realSize();
    // Adds a widget as the top bar's button does (a mouse click on it); the new block.
    CBlock *addByButton(const char *button);
    CBlock *addByAction(const char *action);
    // A press, moves in steps and a release of the left button on the view.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QColor pixel(const QImage &picture, QPointF at) const;
    // Pixels of the rectangle (view pixels, shrunk by the margin) that differ between two pictures.
    int differing(const QImage &a, const QImage &b, const QRectF &rect, int margin = 12) const;
    // The block's scene in the view.
    QQuickItem *blockScene(const CBlock *block) const { return m_fixture.blockScene(block); }
    CInspector *inspector() const { return editor()->findChild<CInspector *>(); }
    // The colour pop-up on the screen, null when none is shown.
    static CColorDialog *shownColourPopup();
    // Opens the pop-up of the selected block's background colour field with a click on its swatch (through
    // the window, as the display delivers it); the field's button.
    QAbstractButton *backgroundSwatch() const;
    // Chooses the Edit menu's entry as a user does: a click on the menu's title and one on the entry, or
    // with the keyboard Alt, Right to the menu, Down to open it and to the entry, and Return. False, the
    // menu closed, when the entry cannot be chosen (greyed, or the menu not shown).
    bool chooseEditEntry(QAction *entry, bool keyboard);

    CEditorSampleFixture m_fixture;
};

void TestEditorCanvas::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    // All of the window on the display, so that drags find it under the pointer.
    editor()->resize(1260, 980);
    editor()->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(editor()));
}

// A fresh project from the start dialog's blank template for every test, shown at its page's first page.
void TestEditorCanvas::init()
{
    QVERIFY2(m_fixture.newBlankProject(), qPrintable(m_fixture.error()));
    editor()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor()));
    // One zoom for every test (the new project's fit runs from a timer): the page wholly in view.
    QVERIFY(m_fixture.settle());
    editor()->ui()->spinBoxScale->setValue(30);
    QTRY_COMPARE(editor()->scale(), 0.3);
    QTRY_VERIFY(QRectF(QPointF(), view()->size()).contains(pageBox()));
    QCOMPARE(stack()->count(), 0);
}

QRectF TestEditorCanvas::pageBox() const
{
    auto *magazine = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    return magazine ? magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height())) : QRectF();
}

QRectF TestEditorCanvas::onView(const QRectF &fractions) const
{
    const QRectF box = pageBox();
    return QRectF(box.x() + fractions.x() * box.width(), box.y() + fractions.y() * box.height(),
                  fractions.width() * box.width(), fractions.height() * box.height());
}

QPointF TestEditorCanvas::onView(double x, double y) const
{
    return onView(QRectF(x, y, 0, 0)).topLeft();
}

double TestEditorCanvas::viewScale() const
{
    return pageBox().width() / editor()->magazine()->width();
}

QRectF TestEditorCanvas::realSize()
{
    editor()->ui()->spinBoxScale->setValue(100);
    if (!QTest::qWaitFor([this] { return editor()->scale() == 1.0 && viewScale() == 1.0; }))
        return QRectF();
    QTest::qWait(100);
    const QRectF box = pageBox();
    const QRectF shown = box & QRectF(QPointF(), view()->size());
    return QRectF((shown.x() - box.x()) / box.width(), (shown.y() - box.y()) / box.height(),
                  shown.width() / box.width(), shown.height() / box.height());
}

CBlock *TestEditorCanvas::addByButton(const char *button)
{
    auto *tool = editor()->findChild<QToolButton *>(QLatin1String(button));
    if (!tool)
        return nullptr;
    QTest::mouseClick(tool, Qt::LeftButton);
    return editor()->currentBlock();
}

CBlock *TestEditorCanvas::addByAction(const char *action)
{
    return m_fixture.trigger(QLatin1String(action)) ? editor()->currentBlock() : nullptr;
}

void TestEditorCanvas::drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    constexpr int steps = 12;
    QTest::mousePress(view(), Qt::LeftButton, modifiers, from.toPoint());
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(view(), (from + (to - from) * i / steps).toPoint(), 10);
    QTest::mouseRelease(view(), Qt::LeftButton, modifiers, to.toPoint(), 10);
}

void TestEditorCanvas::click(QPointF at, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(view(), Qt::LeftButton, modifiers, at.toPoint());
}

QColor TestEditorCanvas::pixel(const QImage &picture, QPointF at) const
{
    return picture.pixelColor((at * picture.devicePixelRatio()).toPoint());
}

int TestEditorCanvas::differing(const QImage &a, const QImage &b, const QRectF &rect, int margin) const
{
    const QRect inner = rect.adjusted(margin, margin, -margin, -margin).toRect();
    int count = 0;
    for (int y = inner.top(); y <= inner.bottom(); y += 2) {
        for (int x = inner.left(); x <= inner.right(); x += 2)
            count += pixel(a, QPointF(x, y)) != pixel(b, QPointF(x, y)) ? 1 : 0;
    }
    return count;
}

// The first widget of a new project is drawn at once, not only after a save and a reopening.
void TestEditorCanvas::newProjectDrawsWidget()
{
    const QImage bare = view()->grabWindow();
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    QCOMPARE(text->parentItem(), static_cast<CBase *>(CContentController::currentPage()));
    const QRectF rect = onView(text->geometry().rect());
    // An empty text block shows its frame and handles while selected.
    QTRY_VERIFY_WITH_TIMEOUT(differing(bare, view()->grabWindow(), rect, -2) > 20, Timeout);
    QTRY_VERIFY(blockScene(text));
}

// A click on a block selects it: the tree's current row and the inspector follow.
void TestEditorCanvas::clickSelects()
{
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    text->setGeometry(0.1, 0.2, 0.3, 0.25);
    QTRY_VERIFY(blockScene(text));
    QVERIFY(m_fixture.click(CContentController::currentPage()->title()));
    QCOMPARE(editor()->selectedPaths(), QStringList{CContentController::currentPage()->path()});

    click(onView(0.25, 0.3));
    QTRY_COMPARE(editor()->selectedPaths(), QStringList{text->path()});
    QCOMPARE(editor()->currentBase(), static_cast<CBase *>(text));
    QCOMPARE(m_fixture.tree()->currentIndex(), m_fixture.row(text->title()));
    auto *blockX = inspector()->findChild<QDoubleSpinBox *>(QStringLiteral("blockX"));
    QVERIFY(blockX);
    QTRY_VERIFY(qAbs(blockX->value() - 0.1) < 0.01);
    QCOMPARE(stack()->count(), 1); // only the addition: a click moves nothing

    // A click beside the block, on the page, selects the page again.
    click(onView(0.8, 0.8));
    QTRY_COMPARE(editor()->selectedPaths(), QStringList{CContentController::currentPage()->path()});
}

// A drag of a selected block moves it by the pointer's travel in design pixels, in one undo entry; Undo
// gives back the document byte for byte; Ctrl+Shift+Z and Ctrl+Y redo.
void TestEditorCanvas::dragMoves()
{
    const QRectF shown = realSize();
    QVERIFY(shown.width() > 0.3 && shown.height() > 0.4);
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    text->setGeometry(shown.x() + 0.02, shown.y() + 0.04, 0.15, 0.15);
    QTRY_VERIFY(blockScene(text));
    const QByteArray before = m_fixture.document();
    const QRectF start = text->geometry().rect();
    const int entries = stack()->count();
    const QPointF from = onView(start.center().x(), start.center().y()).toPoint();
    QVERIFY(QRectF(QPointF(), view()->size()).contains(from + QPointF(150, 80)));
    const QImage picture = view()->grabWindow();
    drag(from, from + QPointF(150, 80));
    const double designWidth = editor()->magazine()->width();
    const double designHeight = editor()->magazine()->height();
    QTRY_VERIFY2(qAbs((text->x() - start.x()) * designWidth - 150) <= 1, qPrintable(QString::number(text->x())));
    QVERIFY2(qAbs((text->y() - start.y()) * designHeight - 80) <= 1, qPrintable(QString::number(text->y())));
    QCOMPARE(text->width(), start.width());
    QCOMPARE(stack()->count(), entries + 1);
    const QByteArray moved = m_fixture.document();
    // Drawn at its new place: its frame and handles moved with it.
    QTRY_VERIFY(differing(picture, view()->grabWindow(), onView(text->geometry().rect()), -6) > 20);

    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_fixture.document(), before);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(m_fixture.document(), moved);
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(m_fixture.document(), before);
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(m_fixture.document(), moved);
}

// The bottom-right handle of the selected block resizes it by the pointer's travel; the top-left corner
// stays.
void TestEditorCanvas::handleResizes()
{
    const QRectF shown = realSize();
    QVERIFY(shown.width() > 0.3 && shown.height() > 0.4);
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    text->setGeometry(shown.x() + 0.02, shown.y() + 0.04, 0.15, 0.15);
    QTRY_VERIFY(blockScene(text));
    const QRectF start = text->geometry().rect();
    const int entries = stack()->count();
    const QPointF corner = onView(start.right(), start.bottom()).toPoint();
    drag(corner, corner + QPointF(60, 40));
    const double designWidth = editor()->magazine()->width();
    const double designHeight = editor()->magazine()->height();
    QTRY_VERIFY2(qAbs((text->width() - start.width()) * designWidth - 60) <= 1,
                 qPrintable(QString::number(text->width())));
    QVERIFY(qAbs((text->height() - start.height()) * designHeight - 40) <= 1);
    QVERIFY(qAbs(text->x() - start.x()) < 1e-9);
    QVERIFY(qAbs(text->y() - start.y()) < 1e-9);
    QCOMPARE(stack()->count(), entries + 1);

    // The rotate handle beyond the bottom-right corner turns the block about its centre: a quarter turn
    // of the pointer around the centre turns it by 90 degrees.
    const QRectF box = onView(text->geometry().rect());
    const QPointF centre = box.center();
    const QPointF handle = box.bottomRight() + QPointF(18, 18);
    const double radius = QLineF(centre, handle).length();
    const double from = qAtan2(handle.y() - centre.y(), handle.x() - centre.x());
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, handle.toPoint());
    for (int i = 1; i <= 12; ++i) {
        const double angle = from + M_PI / 2 * i / 12;
        QTest::mouseMove(view(), (centre + QPointF(qCos(angle), qSin(angle)) * radius).toPoint(), 10);
    }
    const double end = from + M_PI / 2;
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier,
                        (centre + QPointF(qCos(end), qSin(end)) * radius).toPoint(), 10);
    QTRY_VERIFY2(qAbs(text->rotationZ() - 90) <= 1, qPrintable(QString::number(text->rotationZ())));
    QCOMPARE(stack()->count(), entries + 2);
}

// A drag on a selected calendar moves the block; the calendar's month stays.
void TestEditorCanvas::liveWidgetLeavesPress()
{
    CBlock *calendar = addByAction("actionCalendar");
    QVERIFY(calendar);
    QTRY_VERIFY(blockScene(calendar));
    QQuickItem *scene = blockScene(calendar);
    QTRY_VERIFY(scene->property("subItem").value<QQuickItem *>());
    auto *calendarView = scene->property("subItem").value<QQuickItem *>();
    // The month list is built and shows its month (today's) before the drag.
    QTRY_VERIFY(calendarView->property("monthsBuilt").toBool());
    QTest::qWait(500);
    const QVariant month = calendarView->property("shownMonth");
    const QRectF start = calendar->geometry().rect();
    const QPointF from = onView(start.center().x(), start.center().y());
    drag(from, from + QPointF(-200, 30) * viewScale());
    QTRY_VERIFY(qAbs((calendar->x() - start.x()) * editor()->magazine()->width() + 200) <= 1);
    QTest::qWait(500);
    QCOMPARE(calendarView->property("shownMonth"), month);
}

// The Text button dropped on the page adds a text block centred on the drop point.
void TestEditorCanvas::droppedButtonAdds()
{
    auto *button = editor()->findChild<QToolButton *>(QStringLiteral("pushButtonBlockText"));
    QVERIFY(button);
    const QPointF target = onView(0.3, 0.7);
    const QPoint targetGlobal = view()->mapToGlobal(target.toPoint());
    const QPoint start = button->rect().center();
    // The drag runs its own loop: the moves over the view and the release come from a timer inside it.
    QTimer::singleShot(200, this, [this, targetGlobal] {
        const QPoint local = view()->mapFromGlobal(targetGlobal);
        for (int i = 0; i < 5; ++i)
            QTest::mouseMove(view(), local + QPoint(i, i), 20);
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, local + QPoint(4, 4), 20);
    });
    // Through the window, as the platform delivers them: the moves carry the held button.
    QWindow *window = editor()->windowHandle();
    const QPoint onWindow = window->mapFromGlobal(button->mapToGlobal(start));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, onWindow);
    for (int i = 1; i <= 3; ++i)
        QTest::mouseMove(window, onWindow + QPoint(0, i * QApplication::startDragDistance()), 10);
    QTRY_COMPARE_WITH_TIMEOUT(stack()->count(), 1, Timeout);
    CBlock *text = editor()->currentBlock();
    QVERIFY(text);
    QCOMPARE(text->delegateType(), CBlock::Article);
    const QPointF centre = text->geometry().rect().center();
    const QPointF dropped((target.x() + 4 - pageBox().x()) / pageBox().width(),
                          (target.y() + 4 - pageBox().y()) / pageBox().height());
    QVERIFY2(qAbs(centre.x() - dropped.x()) < 0.01 && qAbs(centre.y() - dropped.y()) < 0.01,
             qPrintable(QStringLiteral("%1,%2 %3,%4").arg(centre.x()).arg(centre.y()).arg(dropped.x())
                            .arg(dropped.y())));
}

// A second widget is drawn above the first where they overlap.
void TestEditorCanvas::newWidgetOnTop()
{
    CBlock *first = addByButton("pushButtonBlockText");
    QVERIFY(first);
    first->style()->setPageItemBackgroundColor(QStringLiteral("#ffd02020"));
    QTRY_VERIFY(blockScene(first));
    const QPointF middle = onView(0.5, 0.5);
    QTRY_COMPARE(pixel(view()->grabWindow(), middle), QColor(QStringLiteral("#d02020")));
    CBlock *second = addByButton("pushButtonBlockText");
    QVERIFY(second && second != first);
    second->style()->setPageItemBackgroundColor(QStringLiteral("#ff2040d0"));
    QTRY_COMPARE(pixel(view()->grabWindow(), middle), QColor(QStringLiteral("#2040d0")));
    QVERIFY(second->zOrder() > first->zOrder());
}

// A click on a page's row in the tree shows that page in the view.
void TestEditorCanvas::treeShowsPage()
{
    QVERIFY(m_fixture.trigger(QStringLiteral("actionAdd_page")));
    CMagazine *magazine = editor()->magazine();
    auto *first = qobject_cast<CPage *>(magazine->pageAt(1));
    auto *second = qobject_cast<CPage *>(magazine->pageAt(magazine->pageCount() - 1));
    QVERIFY(first && second && first != second);
    first->style()->setPageBackgroundColor(QStringLiteral("#ff30c060"));
    second->style()->setPageBackgroundColor(QStringLiteral("#ffc06030"));
    const QPointF middle = onView(0.5, 0.5);
    QVERIFY(m_fixture.click(first->title()));
    QTRY_COMPARE_WITH_TIMEOUT(pixel(view()->grabWindow(), middle), QColor(QStringLiteral("#30c060")), Timeout);
    QVERIFY(m_fixture.click(second->title()));
    QTRY_COMPARE_WITH_TIMEOUT(pixel(view()->grabWindow(), middle), QColor(QStringLiteral("#c06030")), Timeout);
    QCOMPARE(CContentController::currentPage(), second);
}

void TestEditorCanvas::colourText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // what ends the typing
    QTest::addColumn<QString>("applied"); // empty: nothing is applied
    QTest::addColumn<bool>("swatchFirst"); // a project colour of the table is clicked before
    QTest::newRow("Return") << "#40a0ff" << int(Qt::Key_Return) << "#ff40a0ff" << false;
    QTest::newRow("after a project colour") << "#40a0ff" << int(Qt::Key_Return) << "#ff40a0ff" << true;
    QTest::newRow("no colour") << "#40a0fz" << int(Qt::Key_Return) << "" << false;
}

// The colour pop-up's text field, clicked and typed into as a user does, applies a valid colour on Return
// in one undo entry, also after a project colour was chosen in the pop-up; a text that is no colour stays
// shown as invalid and applies nothing. (Leaving the field, which needs the pop-up to have the keyboard,
// is tried in tst_colour_dialog.)
void TestEditorCanvas::colourText()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, applied);
    QFETCH(bool, swatchFirst);
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    const QString before = text->style()->pageItemBackgroundColor();
    auto *field = inspector()->findChild<CColorWidget *>(QStringLiteral("stylePageItemBackgroundColor"));
    QVERIFY(field);
    const int entries = stack()->count();
    bool typedIn = false;
    bool shownInvalid = false;
    QTimer::singleShot(300, this, [&] {
        auto *dialog = qobject_cast<CColorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (swatchFirst) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableColors"));
            if (!table || !table->item(0, 0))
                return;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                              table->visualItemRect(table->item(0, 0)).center());
        }
        auto *hex = dialog->findChild<CColorLineEdit *>(QStringLiteral("edit_hex"));
        QTest::mouseClick(hex, Qt::LeftButton);
        QTest::keyClick(hex, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(hex, typed);
        QTest::keyClick(hex, Qt::Key(key));
        shownInvalid = hex->text() == typed && hex->property("invalid").toBool();
        typedIn = true;
        if (dialog->isVisible())
            dialog->close();
    });
    QTest::mouseClick(field->findChild<QAbstractButton *>(), Qt::LeftButton);
    QTRY_VERIFY(typedIn);
    if (applied.isEmpty()) {
        QVERIFY(shownInvalid);
        QCOMPARE(text->style()->pageItemBackgroundColor(), before);
        QCOMPARE(stack()->count(), entries);
        return;
    }
    QTRY_COMPARE(text->style()->pageItemBackgroundColor(), applied);
    QCOMPARE(stack()->count(), entries + 1); // a project colour chosen before merges into the entry
    QTRY_COMPARE(pixel(view()->grabWindow(), onView(0.5, 0.5)), QColor(applied));
}

CColorDialog *TestEditorCanvas::shownColourPopup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<CColorDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QAbstractButton *TestEditorCanvas::backgroundSwatch() const
{
    auto *field = inspector()->findChild<CColorWidget *>(QStringLiteral("stylePageItemBackgroundColor"));
    return field ? field->findChild<QAbstractButton *>() : nullptr;
}

namespace {
// Clicks the widget's centre through its window, as the display delivers a click.
void clickThroughWindow(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

// Types the text as a keyboard does: Shift is pressed and released around "#" and capitals.
void typeOnKeyboard(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        const bool shifted = c.isUpper() || c == QLatin1Char('#');
        if (shifted)
            QTest::keyPress(window, Qt::Key_Shift);
        QTest::keyClick(window, c.toLatin1(), shifted ? Qt::ShiftModifier : Qt::NoModifier);
        if (shifted)
            QTest::keyRelease(window, Qt::Key_Shift, Qt::ShiftModifier);
    }
}

// Ctrl pressed, A, Ctrl released: the field's text selected as a user selects it.
void selectAllOnKeyboard(QWindow *window)
{
    QTest::keyPress(window, Qt::Key_Control);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(window, Qt::Key_Control, Qt::ControlModifier);
}
}

void TestEditorCanvas::colourTypedOnKeyboard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // what ends the typing; the pop-up is closed with Escape when it stays
    QTest::addColumn<QString>("applied");
    QTest::newRow("small letters, Return") << "#3070f0" << int(Qt::Key_Return) << "#ff3070f0";
    QTest::newRow("capitals, Return") << "#3070F0" << int(Qt::Key_Return) << "#ff3070f0";
    QTest::newRow("capitals, Tab") << "#E04010" << int(Qt::Key_Tab) << "#ffe04010";
}

// The colour pop-up's text field, clicked and typed into on the keyboard as a user does (Shift for "#"
// and capitals, Ctrl+A to select the shown text): the modifier keys keep the pop-up open, and the colour
// is applied in one undo entry, drawn on the page and written to the document.
void TestEditorCanvas::colourTypedOnKeyboard()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, applied);
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    text->setGeometry(0.3, 0.3, 0.4, 0.4);
    QTRY_VERIFY(blockScene(text));
    QAbstractButton *swatch = backgroundSwatch();
    QVERIFY(swatch);
    const int entries = stack()->count();
    bool typedIn = false;
    bool openAfterModifiers = false;
    QTimer::singleShot(300, this, [&] {
        CColorDialog *popup = shownColourPopup();
        if (!popup)
            return;
        auto *hex = popup->findChild<CColorLineEdit *>(QStringLiteral("edit_hex"));
        clickThroughWindow(hex);
        QWindow *window = popup->windowHandle();
        selectAllOnKeyboard(window);
        typeOnKeyboard(window, typed);
        openAfterModifiers = popup->isVisible() && hex->text() == typed;
        QTest::keyClick(window, Qt::Key(key));
        if (popup->isVisible())
            QTest::keyClick(window, Qt::Key_Escape);
        typedIn = true;
    });
    clickThroughWindow(swatch);
    QTRY_VERIFY(typedIn);
    QVERIFY(openAfterModifiers);
    QTRY_VERIFY(!shownColourPopup());
    QTRY_COMPARE(text->style()->pageItemBackgroundColor(), applied);
    QCOMPARE(stack()->count(), entries + 1);
    QVERIFY2(m_fixture.document().contains(applied.toLatin1()), "the colour is in the document");
    QTRY_COMPARE(pixel(view()->grabWindow(), onView(0.5, 0.5)), QColor(applied));
}

void TestEditorCanvas::colourPopupClickOutside_data()
{
    QTest::addColumn<bool>("inView"); // the click lands on the page in the view, else on the page's row
    QTest::newRow("page's row in the tree") << false;
    QTest::newRow("page in the view") << true;
}

// A press outside the colour pop-up closes it and reaches what lies under the pointer: here the page's
// row in the tree or the page beside the block in the view, either of which selects the page. The press
// goes to the top-level window under the pointer, as the display delivers it; the release, after the
// pop-up is gone, to the window under it.
void TestEditorCanvas::colourPopupClickOutside()
{
    QFETCH(bool, inView);
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    text->setGeometry(0.1, 0.1, 0.3, 0.3);
    QTRY_VERIFY(blockScene(text));
    QTRY_COMPARE(editor()->selectedPaths(), QStringList{text->path()});
    const QByteArray before = m_fixture.document();
    // Points of the page beside the block, or the page's row: the first that the pop-up leaves free.
    QList<QPoint> candidates;
    QWindow *releasedOn = nullptr;
    if (inView) {
        for (const QPointF &at : {QPointF(0.8, 0.8), QPointF(0.2, 0.8), QPointF(0.8, 0.2), QPointF(0.5, 0.6)})
            candidates.append(view()->mapToGlobal(onView(at.x(), at.y()).toPoint()));
        releasedOn = view();
    } else {
        const QModelIndex row = m_fixture.row(CContentController::currentPage()->title());
        QTreeView *tree = m_fixture.tree();
        tree->scrollTo(row);
        candidates.append(tree->viewport()->mapToGlobal(tree->visualRect(row).center()));
        releasedOn = editor()->windowHandle();
    }
    QPoint target;
    QTimer::singleShot(300, this, [&] {
        CColorDialog *popup = shownColourPopup();
        if (!popup)
            return;
        for (const QPoint &candidate : candidates) {
            if (!popup->frameGeometry().contains(candidate)) {
                target = candidate;
                break;
            }
        }
        if (target.isNull()) {
            popup->close();
            return;
        }
        QWindow *top = QGuiApplication::topLevelAt(target);
        QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, top->mapFromGlobal(target));
        // A pop-up still open afterwards is closed, so the test fails rather than waits.
        QTimer::singleShot(Timeout, popup, &QWidget::close);
    });
    clickThroughWindow(backgroundSwatch());
    QVERIFY2(!target.isNull(), "the pop-up covers every point tried");
    QTRY_VERIFY(!shownColourPopup());
    QTest::mouseRelease(releasedOn, Qt::LeftButton, Qt::NoModifier, releasedOn->mapFromGlobal(target), 50);
    QTRY_COMPARE(editor()->selectedPaths(), QStringList{CContentController::currentPage()->path()});
    QCOMPARE(m_fixture.changesSince(before), QString());
}

// Typing a label into its field is one undo entry.
void TestEditorCanvas::typedLabel()
{
    CBlock *button = addByAction("actionButton");
    QVERIFY(button);
    QTest::mouseClick(inspector()->findChild<QToolButton *>(QStringLiteral("tbSettings")), Qt::LeftButton);
    QPlainTextEdit *label = nullptr;
    QTRY_VERIFY(([&label, this] {
        for (auto *edit : editor()->findChildren<QPlainTextEdit *>(QStringLiteral("delegateControlsLabel"))) {
            if (edit->isVisible())
                label = edit;
        }
        return label != nullptr;
    }()));
    const int entries = stack()->count();
    QTest::mouseClick(label->viewport(), Qt::LeftButton);
    QTRY_VERIFY(label->hasFocus());
    label->selectAll();
    QTest::keyClicks(label->viewport(), QStringLiteral("Press me"));
    // The field loses the focus: the entry is closed.
    QTest::mouseClick(m_fixture.tree()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTRY_VERIFY(!label->hasFocus());
    QCOMPARE(stack()->count(), entries + 1);
    QVERIFY2(m_fixture.document().contains("Press me"), "the label is in the document");
    m_fixture.undo();
    QVERIFY(!m_fixture.document().contains("Press me"));
}

// Space on a block's row in the tree toggles its visibility check box (one undo entry).
void TestEditorCanvas::spaceTogglesVisibility()
{
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    QVERIFY(text->isVisible());
    QVERIFY(m_fixture.click(text->title()));
    // The pointer is over the tree (over the view Space would pan).
    QCursor::setPos(m_fixture.tree()->viewport()->mapToGlobal(QPoint(10, 10)));
    QTest::qWait(200);
    const int entries = stack()->count();
    QTest::keyClick(m_fixture.tree(), Qt::Key_Space);
    QTRY_VERIFY(!text->isVisible());
    QCOMPARE(stack()->count(), entries + 1);
    QTest::keyClick(m_fixture.tree(), Qt::Key_Space);
    QTRY_VERIFY(text->isVisible());
}

bool TestEditorCanvas::chooseEditEntry(QAction *entry, bool keyboard)
{
    QMenuBar *bar = editor()->menuBar();
    QMenu *menu = editor()->ui()->menu_Edit;
    QWindow *window = editor()->windowHandle();
    if (keyboard) {
        // Alt pressed and released gives the menu bar the keyboard; a second time when the first ended
        // the bar's keyboard mode left over from the entry chosen before.
        for (int attempt = 0; attempt < 2 && !bar->activeAction(); ++attempt) {
            QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(window, Qt::Key_Alt, Qt::AltModifier);
            if (QTest::qWaitFor([bar] { return bar->activeAction() != nullptr; }, 1000))
                break;
        }
        if (!bar->activeAction())
            return false;
        for (int step = 0; step < 10 && bar->activeAction() != menu->menuAction(); ++step)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Down);
    } else {
        const QPoint title = bar->actionGeometry(menu->menuAction()).center();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, bar->mapTo(editor(), title));
    }
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    bool chosen = false;
    if (keyboard) {
        // Down skips greyed entries: a greyed entry never becomes the active one.
        for (int step = 0; step < 20 && menu->activeAction() != entry; ++step)
            QTest::keyClick(menu, Qt::Key_Down);
        chosen = menu->activeAction() == entry;
        if (chosen)
            QTest::keyClick(menu, Qt::Key_Return);
    } else {
        chosen = entry->isEnabled();
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(entry).center());
    }
    if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000)) {
        menu->close();
        chosen = false;
    }
    if (bar->activeAction())
        QTest::keyClick(bar, Qt::Key_Escape);
    return chosen;
}

void TestEditorCanvas::editMenuFollowsSelection_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<int>("blocksAdded");
    for (const bool keyboard : {false, true}) {
        const char *way = keyboard ? "keyboard" : "mouse";
        QTest::addRow("%s: copy, paste", way) << QStringList{"actionCopy", "actionPaste"} << keyboard << 1;
        QTest::addRow("%s: duplicate", way) << QStringList{"actionDuplicate"} << keyboard << 1;
        QTest::addRow("%s: delete", way) << QStringList{"actionDelete"} << keyboard << -1;
    }
}

// A block selected with a click on the page, the focus then in the zoom field (mouse), or with the arrow
// key in the tree (keyboard), then the Edit menu's entries chosen: the block is copied, duplicated or deleted, one undo entry each, as the
// page's blocks, the view's picture and the document show.
void TestEditorCanvas::editMenuFollowsSelection()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, keyboard);
    QFETCH(int, blocksAdded);
    CPage *page = CContentController::currentPage();
    const QRectF geometry(0.2, 0.3, 0.4, 0.2);
    QTRY_VERIFY(!pageBox().isEmpty());
    const QImage bare = view()->grabWindow();
    CBlock *text = addByButton("pushButtonBlockText");
    QVERIFY(text);
    text->setGeometry(geometry);
    QTRY_VERIFY(blockScene(text));
    QVERIFY(m_fixture.click(page->title()));
    QCOMPARE(editor()->selectedPaths(), QStringList{page->path()});
    if (keyboard) {
        m_fixture.tree()->expandAll();
        QTest::keyClick(m_fixture.tree(), Qt::Key_Down);
    } else {
        click(onView(geometry.center().x(), geometry.center().y()));
    }
    QTRY_COMPARE(editor()->selectedPaths(), QStringList{text->path()});
    if (!keyboard) {
        // The focus goes on to a field beside the view; the selection stays.
        QLineEdit *zoom = editor()->ui()->spinBoxScale->findChild<QLineEdit *>();
        QTest::mouseClick(zoom, Qt::LeftButton);
        QTRY_VERIFY(zoom->hasFocus());
        QCOMPARE(editor()->selectedPaths(), QStringList{text->path()});
    }
    const int blocks = page->blocksCount();
    const int entriesBefore = stack()->count();
    const QByteArray before = m_fixture.document();

    for (const QString &name : entries) {
        auto *entry = editor()->findChild<QAction *>(name);
        QVERIFY(entry);
        QVERIFY2(chooseEditEntry(entry, keyboard), qPrintable(name + QStringLiteral(" cannot be chosen")));
    }
    QTRY_COMPARE(page->blocksCount(), blocks + blocksAdded);
    QCOMPARE(stack()->count(), entriesBefore + 1);
    QVERIFY(m_fixture.changesSince(before) != QString());
    if (blocksAdded < 0) {
        QTRY_VERIFY_WITH_TIMEOUT(differing(bare, view()->grabWindow(), onView(geometry), -2) == 0, Timeout);
    } else {
        auto *copy = qobject_cast<CBlock *>(page->childAt(page->childCount() - 1));
        QVERIFY(copy && copy != text);
        QCOMPARE(copy->geometry().rect(), geometry);
        QTRY_VERIFY(blockScene(copy));
    }
    m_fixture.undo();
    QTRY_COMPARE(page->blocksCount(), blocks);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditorCanvas test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_canvas.moc"
