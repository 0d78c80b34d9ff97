// The object inspector over the editor window on a test engine (offscreen): the panel base, construction,
// the bindings made once, the refresh for each new current object, the pages and panes, and the value lists.
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorproperties.h"
#include "ciconedbutton.h"
#include "cinspector.h"
#include "cinspectorfactory.h"
#include "cinspectorwidget.h"
#include "tree/cblock.h"
#include "tree/cblockgroup.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "utilities/cstartuptimer.h"
#include "styles/cstyle.h"
#include "styles/cstylemagazine.h"
#include "cundocommand.h"
#include "widgetstestmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

// Puts one all-in-one inspector beside an editor window and checks both directions between them: a
// selection or a change in the project must show in the panel's widgets, and an edit in a widget
// must reach the project as undo entries. The engine, the test content, the editor and the
// inspector are made once, in that order, and shared by the cases. Before each case the selection
// returns to the project, but objects, titles and undo entries stay as the last case left them.
// Cases therefore put back what they change and measure the undo stack by differences.
class TestInspector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void typeNames_data();
    void typeNames();
    void closedOnce();
    void construction();
    void mediaClearButtons();
    void widgetPanelMadeForBlock();
    void spinBoxSelectsAll_data();
    void spinBoxSelectsAll();

    void selectionEdits_data();
    void selectionEdits();
    void screensaverFactor();
    void projectStyleCommand();
    void projectLists_data();
    void projectLists();

    void groupPosition();
    void groupBindingsDropped();
    void pageBindings();
    void systemFont();
    void pages_data();
    void pages();
    void controlTypePanes();
    void anchorsAndFixedSize();

    void startPage();
    void targetDevices();

private:
    // Looks a child up by object name and class together, so a widget of another class counts as
    // missing. Callers mostly use the result at once, which makes the printed name the clue to a
    // null pointer.
    template<typename T>
    T *widget(const QString &name) const
    {
        T *found = m_inspector->findChild<T *>(name);
        if (!found)
            qWarning() << "no widget" << name;
        return found;
    }
    // Selects the objects at the paths in the editor, the first one current.
    void select(const QStringList &paths);
    // Cases take this before an edit and compare the difference afterwards, because the stack may
    // already hold entries from earlier cases.
    int undoIndex() const { return m_editor->undoStack()->index(); }

    // Declared before the editor, so it is destroyed after it. Its report is read in
    // construction().
    std::unique_ptr<CStartupTimer> m_timer;
    std::unique_ptr<CEditor> m_editor;
    // Not owned here: the editor window is its parent and deletes it.
    CInspector *m_inspector = nullptr;
    CPage *m_intro = nullptr;
    CPage *m_end = nullptr;
    CBlockGroup *m_group = nullptr;
    CBlock *m_block = nullptr;
    CBlock *m_web = nullptr;
    CBlock *m_controls = nullptr;
};

void TestInspector::initTestCase()
{
    // The engine has to be up first, since the project and its magazine are reached through the
    // controller's instance.
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    // Tops the project up to three pages, so that indexes 1 and 2 exist however many pages it
    // starts with.
    while (magazine->pageCount() < 3)
        magazine->createPage();
    m_intro = magazine->pageAt(1);
    m_end = magazine->pageAt(2);
    m_intro->setTitle(QStringLiteral("Intro"));
    // The ids 5 and 9 differ from the page indexes 1 and 2. A start page list that stored a row
    // instead of an id would then fail in projectLists().
    m_intro->setId(5);
    m_end->setTitle(QStringLiteral("End"));
    m_end->setId(9);
    m_group = qobject_cast<CBlockGroup *>(m_intro->createChild(CEnums::BlockGroup, QString()));
    m_block = qobject_cast<CBlock *>(m_intro->createChild(CEnums::Block, QStringLiteral("Video")));
    m_web = qobject_cast<CBlock *>(m_intro->createChild(CEnums::Block, QStringLiteral("Web")));
    m_controls = qobject_cast<CBlock *>(m_intro->createChild(CEnums::Block, QStringLiteral("Controls")));
    // qobject_cast gives null both for a child that was not created and for one of another class,
    // so either stops the run here.
    QVERIFY(m_group && m_block && m_web && m_controls);
    // groupPosition() counts on these numbers: it moves x and expects y to be 0.3 still.
    m_group->setX(0.1);
    m_group->setY(0.3);
    // Started before the editor and the inspector are made, because the marks looked for later are
    // those of the inspector's constructor.
    m_timer = std::make_unique<CStartupTimer>();
    m_timer->start();
    // Not a first start: a first start opens the start dialog half a second later, over the clicks of
    // whichever case runs by then.
    QSettings().setValue(QStringLiteral("firstRun"), true);
    m_editor = std::make_unique<CEditor>();
    m_inspector = CInspectorFactory::createInspector(m_editor.get(), IInspector::AllInOne);
}

void TestInspector::cleanupTestCase()
{
    // The inspector goes with its parent window, so m_inspector must not be used after this.
    m_editor.reset();
}

void TestInspector::init()
{
    // A list holding one empty path selects the project. An empty list, as in selectionEdits(),
    // selects nothing.
    select({QString()});
    // controlTypePanes() turns this mode on and leaves it on, so it is turned off before each
    // case.
    m_editor->properties()->setMobileOSCompatibilityMode(false);
}

void TestInspector::select(const QStringList &paths)
{
    m_editor->setSelectedPaths(paths);
    // Delivers queued signals and posted events before the caller reads a widget. Work started by
    // a timer may still be pending, which is why some cases wait with QTRY_COMPARE.
    QCoreApplication::processEvents();
}

void TestInspector::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "Geometry";
    QTest::newRow("7") << 7 << "AllInOne";
    // 8 and -1 lie just outside the named types on either side and must give a name too, not read
    // past a table.
    QTest::newRow("8") << 8 << "Invalid";
    QTest::newRow("-1") << -1 << "Invalid";
}

void TestInspector::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(IInspector::typeName(type), name);
}

void TestInspector::closedOnce()
{
    // The spy stores the signal's argument as a QVariant, which needs the type to be registered
    // before the spy is made.
    qRegisterMetaType<IInspector::Type>();
    // A panel of its own, so that closing it leaves the shared inspector alone. Being on the
    // stack, it is destroyed before its parent, the editor.
    CInspector panel(m_editor.get(), IInspector::Page);
    QSignalSpy closed(&panel, &IInspector::closed);
    panel.show();
    QVERIFY(panel.close());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).value<IInspector::Type>(), IInspector::Page);
}

void TestInspector::construction()
{
    QCOMPARE(m_inspector->parentWidget(), static_cast<QWidget *>(m_editor.get()));
    QVERIFY(m_inspector->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(m_inspector->type(), IInspector::AllInOne);
    const QMetaObject *meta = m_inspector->metaObject();
    int slotCount = 0;
    // Starting at methodOffset() leaves out the slots of the base classes. Each comparison adds 1
    // for a slot and 0 for a signal or an invokable method.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        slotCount += meta->method(i).methodType() == QMetaMethod::Slot;
    // Adding or removing a slot of the inspector changes this number, private slots included. A
    // slot with default arguments counts once for each form it can be called in.
    QCOMPARE(slotCount, 93);

    const QStringList lines = m_timer->reportLines();
    // Matches the end of a report line, whatever stands before the mark, and gives the first such
    // line or -1.
    const auto at = [&lines](const char *name) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).endsWith(QLatin1String(name)))
                return i;
        }
        return -1;
    };
    // Needed because a missing first mark gives -1, which would pass the comparison below. A
    // missing second or third mark fails its own comparison.
    QVERIFY(at("Inspector constructor called") >= 0);
    QVERIFY(at("Inspector constructor called") < at("Inspector form constructed"));
    QVERIFY(at("Inspector form constructed") < at("Inspector constructor finished"));

    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // child here, as the inspector window has not been shown.
    QVERIFY(widget<QWidget>(QStringLiteral("frameParse"))->isHidden());
    QVERIFY(widget<QWidget>(QStringLiteral("magazineStyleSystemColors"))->isHidden());
    QCOMPARE(widget<QComboBox>(QStringLiteral("magazineStyleFontParagraphSerifWeight"))->count(), 9);
}

void TestInspector::mediaClearButtons()
{
    auto *button = widget<CIconedButton>(QStringLiteral("magazineStyleSplashScreen"));
    QWidget *clear = widget<QWidget>(QStringLiteral("magazineStyleSplashScreenClear"));
    QVERIFY(clear->isHidden());
    // Only the picker button is told the name, with no file dialog and no change to the project,
    // so the clear button must follow the picker itself.
    button->setImageFileName(QStringLiteral("splash.png"));
    QVERIFY(!clear->isHidden());
    button->setImageFileName(QString());
    QVERIFY(clear->isHidden());
}

// The widget-settings panel is made when a block is first current, inside the first page's frame, and
// shows that block's page as one made with the inspector would.
void TestInspector::widgetPanelMadeForBlock()
{
    // A second inspector is needed because the shared one may have had a block current in an
    // earlier case and so already hold the panel. It is deleted at the end of the case, before the
    // editor.
    std::unique_ptr<CInspector> inspector(CInspectorFactory::createInspector(m_editor.get(),
                                                                             IInspector::AllInOne));
    QVERIFY(!inspector->findChild<CInspectorWidget *>());
    select({m_intro->path()});
    // A page as current object is not enough to make the panel.
    QVERIFY(!inspector->findChild<CInspectorWidget *>());
    select({m_block->path()});
    const QList<CInspectorWidget *> panels = inspector->findChildren<CInspectorWidget *>();
    QCOMPARE(panels.size(), 1);
    QCOMPARE(panels.constFirst()->parentWidget()->objectName(), QStringLiteral("tabWidgetFrame"));
    QVERIFY(!panels.constFirst()->isHidden());
    auto *pages = panels.constFirst()->findChild<QStackedWidget *>(QStringLiteral("delegatesStackWidget"));
    QCOMPARE(pages->currentWidget()->objectName(), CInspectorWidget::kindPageName(CBlock::Video));
    select({m_controls->path()});
    // Comparing the lists of pointers shows that the second block reuses the same panel and only
    // turns its page.
    QCOMPARE(inspector->findChildren<CInspectorWidget *>(), panels);
    QCOMPARE(pages->currentWidget()->objectName(), CInspectorWidget::kindPageName(CBlock::Controls));
}

void TestInspector::spinBoxSelectsAll_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("control");
    // Chooses both the block to select and the way the box gets the focus: true sends it an event,
    // false clicks in it.
    QTest::addColumn<bool>("controls");
    QTest::newRow("geometry page, clicked") << "tbGeometry" << "blockX" << false;
    // The panel's spin boxes are filtered once the panel is made, after the inspector; the focus is given
    // directly, whichever of the page's panes shows the box.
    QTest::newRow("widget-settings panel, focused") << "tbSettings" << "delegateControlsCurrentIndex" << true;
}

void TestInspector::spinBoxSelectsAll()
{
    QFETCH(QString, button);
    QFETCH(QString, control);
    QFETCH(bool, controls);
    m_inspector->show();
    select({(controls ? m_controls : m_block)->path()});
    m_inspector->findChild<QToolButton *>(button)->click();
    // The common base class lets one case serve boxes of whole and of decimal numbers.
    auto *box = widget<QAbstractSpinBox>(control);
    QVERIFY(box);
    QLineEdit *field = box->findChild<QLineEdit *>();
    QVERIFY(QTest::qWaitForWindowExposed(m_inspector));
    if (controls) {
        // Clears any selection left in the field, so that the one found below can only come from
        // the focus event.
        field->deselect();
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &focus);
    } else {
        QTest::mouseClick(field, Qt::LeftButton);
    }
    // With an empty box the comparison below would hold without anything being selected.
    QVERIFY(!box->text().isEmpty());
    // Tried again for up to five seconds, since the selection may be made only after the click or
    // focus event has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(field->selectedText(), box->text(), 5000);
    m_inspector->hide();
}

void TestInspector::selectionEdits_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("titles");
    // The undo entries expected from one edit: one for each selected object the setting applies
    // to. x applies to group and block, which gives 2; spacing applies to groups only, so a block
    // alone gives 0.
    QTest::addColumn<int>("commands");
    QTest::newRow("x, group and block") << "blockX" << QStringList{"group", "block"} << 2;
    QTest::newRow("x, nothing") << "blockX" << QStringList{} << 0;
    QTest::newRow("spacing, blocks only") << "layoutSpacing" << QStringList{"block"} << 0;
    QTest::newRow("spacing, group") << "layoutSpacing" << QStringList{"group"} << 1;
}

void TestInspector::selectionEdits()
{
    QFETCH(QString, control);
    QFETCH(QStringList, titles);
    QFETCH(int, commands);
    QStringList paths;
    // Any title other than "group" stands for the block.
    for (const QString &title : titles)
        paths.append(title == QLatin1String("group") ? m_group->path() : m_block->path());
    select(paths.isEmpty() ? QStringList{} : paths);
    auto *box = widget<QDoubleSpinBox>(control);
    const int before = undoIndex();
    // The step makes it a real change, since a spin box given the value it already has emits
    // nothing and no command would follow.
    box->setValue(box->value() + 0.05);
    QCOMPARE(undoIndex() - before, commands);
    // Takes back exactly the entries counted above, so the geometry is as before for the next row.
    for (int i = 0; i < commands; ++i)
        m_editor->undoStack()->undo();
}

void TestInspector::screensaverFactor()
{
    CMagazine *magazine = m_editor->magazine();
    magazine->setScreensaverActivationTime(300);
    auto *box = widget<QSpinBox>(QStringLiteral("magazineScreensaverActivationTime"));
    // The box works in tenths of the stored number: 300 shows as 30, and 45 typed below is stored
    // as 450.
    QCOMPARE(box->value(), 30);
    const int before = undoIndex();
    box->setValue(45);
    QCOMPARE(magazine->screensaverActivationTime(), 450);
    QCOMPARE(undoIndex() - before, 1);
    m_editor->undoStack()->undo();
    QCOMPARE(magazine->screensaverActivationTime(), 300);
}

void TestInspector::projectStyleCommand()
{
    CStyleMagazine *style = m_editor->magazine()->magazineStyle();
    // Taken as a plain QObject and written through its "color" property, so the test needs no
    // knowledge of the field's class.
    auto *color = widget<QObject>(QStringLiteral("magazineStyleStatusBarColor"));
    // One entry per colour, the field's first opaque colour included (its opacity box follows quietly).
    const int before = undoIndex();
    color->setProperty("color", QStringLiteral("#010203"));
    QCOMPARE(undoIndex() - before, 1);
    color->setProperty("color", QStringLiteral("#123456"));
    // QUndoStack can merge a command into the one before it when their ids match, which would
    // leave the index at before + 1. Two colours must stay two steps for the user.
    QCOMPARE(undoIndex() - before, 2);
    // Commands are numbered from 0, so the first colour sits at before and the second at before +
    // 1.
    QCOMPARE(m_editor->undoStack()->command(before + 1)->id(), 15);
    // A colour given without opacity is stored as opaque, with ff put in front.
    QCOMPARE(style->statusBarColor(), QStringLiteral("#ff123456"));
    // Runs down to the bottom of the stack, so entries left by earlier cases are undone as well.
    while (m_editor->undoStack()->canUndo())
        m_editor->undoStack()->undo();
}

void TestInspector::projectLists_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("property");
    // What the project keeps for the text shown in the box. It can be another text, as "DXVA", or
    // a number, as 1 for "maximized".
    QTest::addColumn<QVariant>("stored");
    // An entry chosen in the box first (and undone at the end), so that the choice changes the value.
    QTest::addColumn<QString>("from");
    QTest::newRow("video renderer") << "magazineVideoRenderer" << "Hardware DXVA (beta)" << "videoRenderer"
                                    << QVariant(QStringLiteral("DXVA")) << "";
    QTest::newRow("window") << "magazineWindow" << "maximized" << "window" << QVariant(1) << "";
    QTest::newRow("group layout") << "groupLayout" << "Card" << "groupLayout" << QVariant(3) << "";
    QTest::newRow("swipe") << "magazineStylePageChangerSwipeDirection" << "Vertical"
                           << "pageChangerSwipeDirection" << QVariant(2) << "";
    // The start page stores the chosen page's id, not its row; "Default" stores 0.
    QTest::newRow("start page") << "magazineStartPageId" << "End" << "startPageId" << QVariant(9)
                                << "Intro";
    QTest::newRow("default start page") << "magazineStartPageId" << "Default" << "startPageId" << QVariant(0)
                                        << "End";
}

void TestInspector::projectLists()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, property);
    QFETCH(QVariant, stored);
    QFETCH(QString, from);
    QObject *target = m_editor->magazine();
    // The prefix of the box's name tells which object holds the property: the project's style or
    // the magazine. The group layout is the exception and needs its group selected first.
    if (control.startsWith(QLatin1String("magazineStyle")))
        target = m_editor->magazine()->magazineStyle();
    if (control == QLatin1String("groupLayout")) {
        select({m_group->path()});
        target = m_group;
    }
    auto *box = widget<QComboBox>(control);
    const QByteArray name = property.toLatin1();
    // Two starting values are kept: this one from before the "from" entry is chosen, and "old"
    // from after it. In the row for "Default", the first undo returns to the id of "End" and the
    // second to this value.
    const QVariant original = target->property(name.constData());
    if (!from.isEmpty()) {
        // The box must not show this entry already. Without a change no command is pushed, and the
        // last undo of the case would take back an older one.
        box->setCurrentText(from);
        QCOMPARE(box->currentText(), from);
    }
    const int before = undoIndex();
    const QVariant old = target->property(name.constData());
    const QString shown = box->currentText();
    box->setCurrentText(text);
    QCOMPARE(undoIndex() - before, 1);
    const QVariant now = target->property(name.constData());
    // Numbers are compared through toInt(), so that an enumeration and a plain integer property
    // both end as the same digits.
    QCOMPARE(stored.type() == QVariant::String ? now.toString() : QString::number(now.toInt()),
             stored.toString());
    m_editor->undoStack()->undo();
    QCOMPARE(target->property(name.constData()), old);
    // Undo must also bring the box back, not just the property behind it.
    QCOMPARE(box->currentText(), shown);
    if (!from.isEmpty())
        m_editor->undoStack()->undo();
    QCOMPARE(target->property(name.constData()), original);
}

void TestInspector::groupPosition()
{
    select({m_group->path()});
    const int before = undoIndex();
    // The signal carries hundredths, so 25 becomes an x of 0.25. Only x may change, hence the
    // check of y.
    emit m_editor->groupXChanged(25);
    QCOMPARE(undoIndex() - before, 1);
    QCOMPARE(m_group->x(), 0.25);
    QCOMPARE(m_group->y(), 0.3);
    m_editor->undoStack()->undo();
    select({m_block->path()});
    emit m_editor->groupXChanged(25);
    // The undo above brought the index back to "before", so 0 means that the signal does nothing
    // while a block is current.
    QCOMPARE(undoIndex() - before, 0);
}

// A block after a group: the group's own controls no longer follow the group.
void TestInspector::groupBindingsDropped()
{
    select({m_group->path()});
    auto *contentX = widget<QDoubleSpinBox>(QStringLiteral("blockGroupContentX"));
    m_group->setContentX(0.5);
    QCOMPARE(contentX->value(), 0.5);
    select({m_block->path()});
    m_group->setContentX(0.75);
    // The group now holds 0.75. A box still showing 0.5 proves the old connection is gone.
    QCOMPARE(contentX->value(), 0.5);
    m_group->setContentX(0);
}

void TestInspector::pageBindings()
{
    select({m_intro->path()});
    auto *pageStatic = widget<QCheckBox>(QStringLiteral("pageStatic"));
    // Turned over rather than set to true, so that the value changes whatever it was and the check
    // box has something to follow.
    m_intro->setIsStatic(!m_intro->isStatic());
    QCOMPARE(pageStatic->isChecked(), m_intro->isStatic());
    m_intro->setIcon(QStringLiteral("icon.png"));
    QCOMPARE(widget<CIconedButton>(QStringLiteral("pageIcon"))->imageFileName(), QStringLiteral("icon.png"));
    m_intro->setIsStatic(false);
    m_intro->setIcon(QString());
}

void TestInspector::systemFont()
{
    auto *box = widget<QComboBox>(QStringLiteral("styleFontSystemFont"));
    select({m_block->path()});
    // On the last entry the Down key would change nothing, so the box goes back to the first. The
    // spy is made after this and does not count the move.
    if (box->currentIndex() == box->count() - 1)
        box->setCurrentIndex(0);
    QSignalSpy told(m_block->style(), &CStyle::currentOsChanged);
    // The user picks the next font; the editor's own inspector follows it through its box too, and the
    // style is told once.
    QTest::keyClick(box, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 5000);
    // The wait above ends at the first signal. This pause gives a second one, from the other
    // inspector, time to arrive and fail the check below.
    QTest::qWait(300);
    QCOMPARE(told.size(), 1);
    select({m_intro->path()});
    QSignalSpy pageTold(m_intro->style(), &CStyle::currentOsChanged);
    QTest::keyClick(box, Qt::Key_Down);
    // There is no event to wait for when nothing should happen, so a fixed pause has to do. With a
    // page current, the box must not touch the page's style.
    QTest::qWait(300);
    QCOMPARE(pageTold.size(), 0);
}

void TestInspector::pages_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("page");
    QTest::newRow("block keeps font") << "tabFont" << "block" << "tabFont";
    QTest::newRow("block leaves project") << "tabPresentation" << "block" << "tabWidget";
    QTest::newRow("page") << "tabWidget" << "page" << "tabWidgetFill";
    QTest::newRow("project") << "tabWidget" << "project" << "tabPresentation";
    // The block is the current object here, yet having the first page in the selection decides
    // which tab opens.
    QTest::newRow("first page selected") << "tabWidget" << "first" << "tabDatabases";
}

void TestInspector::pages()
{
    QFETCH(QString, before);
    QFETCH(QString, selection);
    QFETCH(QString, page);
    auto *tabs = widget<QTabWidget>(QStringLiteral("mainTabWidget"));
    // Another object first, so that the selection below makes a new current object.
    select({selection == QLatin1String("page") ? QString() : m_end->path()});
    // Set after the selection above, which may turn the tabs itself.
    tabs->setCurrentWidget(widget<QWidget>(before));
    const QMap<QString, QStringList> paths = {{"block", {m_block->path()}},
                                              {"page", {m_intro->path()}},
                                              {"project", {QString()}},
                                              {"first", {m_block->path(), QStringLiteral("0")}}};
    select(paths.value(selection));
    QCOMPARE(tabs->currentWidget()->objectName(), page);
    // In the "first" row the button is off although a block is current, because the first page is
    // selected with it.
    QCOMPARE(widget<QToolButton>(QStringLiteral("tbStyle"))->isEnabled(),
             selection == QLatin1String("block") || selection == QLatin1String("page"));
}

void TestInspector::controlTypePanes()
{
    select({m_block->path()});
    QVERIFY(!widget<QWidget>(QStringLiteral("framePlaybackStyle"))->isHidden());
    select({m_web->path()});
    QVERIFY(widget<QWidget>(QStringLiteral("framePlaybackStyle"))->isHidden());
    QVERIFY(widget<QWidget>(QStringLiteral("frameWebViewMessage"))->isHidden());
    m_editor->properties()->setMobileOSCompatibilityMode(true);
    // The web block is current already. Going by way of the video block makes it a new current
    // object, so that its panes are worked out again in the new mode.
    select({m_block->path()});
    select({m_web->path()});
    QVERIFY(!widget<QWidget>(QStringLiteral("frameWebViewMessage"))->isHidden());

    // Called directly with a type name, while the web block is still selected, so the panes depend
    // on the name alone.
    m_inspector->whenControlTypeChanged(QStringLiteral("Listview"));
    for (const char *shown : {"frameControlBorders", "frameControlList", "frameControlSpacing",
                              "frameControlSeparator"})
        QVERIFY2(!widget<QWidget>(QLatin1String(shown))->isHidden(), shown);
    for (const char *hidden : {"frameControlSlider", "frameControlImage"})
        QVERIFY2(widget<QWidget>(QLatin1String(hidden))->isHidden(), hidden);
}

void TestInspector::anchorsAndFixedSize()
{
    // An anchored left edge is placed by its margin, so both x fields, relative and in pixels,
    // give way to the margin field. Releasing the anchor swaps them back.
    auto *left = widget<QToolButton>(QStringLiteral("blockAnchorLeft"));
    left->setChecked(true);
    QVERIFY(!widget<QWidget>(QStringLiteral("blockX"))->isEnabled());
    QVERIFY(!widget<QWidget>(QStringLiteral("blockXPx"))->isEnabled());
    QVERIFY(widget<QWidget>(QStringLiteral("blockMarginLeft"))->isEnabled());
    left->setChecked(false);
    QVERIFY(widget<QWidget>(QStringLiteral("blockX"))->isEnabled());
    QVERIFY(!widget<QWidget>(QStringLiteral("blockMarginLeft"))->isEnabled());
}

void TestInspector::startPage()
{
    auto *box = widget<QComboBox>(QStringLiteral("magazineStartPageId"));
    CMagazine *magazine = m_editor->magazine();
    magazine->setStartPageId(9);
    m_inspector->setupStartPage(box);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    // mid() on an empty list gives an empty list, so a box without entries fails the comparison
    // instead of stopping the program.
    QCOMPARE(texts.mid(0, 1), QStringList{"Default"});
    QVERIFY(texts.contains("Intro") && texts.indexOf("Intro") < texts.indexOf("End"));
    QCOMPARE(box->currentText(), QStringLiteral("End"));

    // A title shown in the tree rebuilds the list; decoration alone does not.
    const int before = undoIndex();
    m_end->setTitle(QStringLiteral("Finale"));
    // The model indexes passed are invalid ones, so the roles are all that differs between this
    // call and the next.
    m_inspector->whenModelDataChanged({}, {}, {Qt::DecorationRole});
    QVERIFY(!texts.isEmpty() && box->findText(QStringLiteral("Finale")) < 0);
    m_inspector->whenModelDataChanged({}, {}, {Qt::DisplayRole, Qt::EditRole});
    QCOMPARE(box->currentText(), QStringLiteral("Finale"));
    QCOMPARE(undoIndex(), before);
    m_end->setTitle(QStringLiteral("End"));

    magazine->setStartPageId(0);
    // A reset of the model refreshes the list too, and the id 0 set just before must show as
    // "Default".
    m_inspector->whenModelReset(false);
    QCOMPARE(box->currentText(), QStringLiteral("Default"));
}

void TestInspector::targetDevices()
{
    auto *box = widget<QComboBox>(QStringLiteral("magazineTargetDevice"));
    QCOMPARE(box->count(), 43);
    QCOMPARE(box->itemText(0), QStringLiteral("Galaxy Ace <mdpi>"));
    QCOMPARE(box->itemText(box->count() - 1), QStringLiteral("8K"));
    QCOMPARE(m_inspector->devices().size(), 43);

    CMagazine *magazine = m_editor->magazine();
    const QString device = magazine->targetDevice();
    magazine->setTargetDevice(QStringLiteral("iPhone X, XS"));
    // The size fields must take over the device's measures, here with the long side as the width.
    m_inspector->whenTargetDeviceChanged();
    QCOMPARE(widget<QSpinBox>(QStringLiteral("magazineWidth"))->value(), 2436);
    QCOMPARE(widget<QSpinBox>(QStringLiteral("magazineHeight"))->value(), 1125);
    while (m_editor->undoStack()->canUndo())
        m_editor->undoStack()->undo();
    // The device was set on the magazine directly, not through a command, so it is put back by
    // hand after the undo steps.
    magazine->setTargetDevice(device);
}

// The class is declared in a source file, so its generated meta-object code has to be included
// here, after the class.
KESTROVA_WIDGETS_TEST_MAIN(TestInspector)
#include "tst_inspector.moc"
