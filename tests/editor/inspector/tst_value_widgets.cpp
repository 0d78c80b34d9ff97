// The inspectors' small value widgets: the colour field (its colour rules, menu and dialog), the icon button
// and the action group, with an editor host that serves two system colours; and the form pages' scroll area
// that holds its widget until its page is placed.
#include "cundocommand.h"
// The undo command's class before the stub host, which hands its commands to a QUndoStack.
#include "stubeditorhost.h"
#include "cactiongroup.h"
#include "utilities/cappaths.h"
#include "ccolordialog.h"
#include "ccoloredbutton.h"
#include "ccolorwidget.h"
#include "cheldscrollarea.h"
#include "ciconedbutton.h"
#include "csignalrecorder.h"
#include "widgetstestmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// The editor host while it exists, with the system colours "label" (opaque) and "tint" (half transparent).
class FakeEditor : public StubEditorHost
{
public:
    // Entry i of names belongs to entry i of values. The values are written as #AARRGGBB, so
    // "tint" has alpha 0x80, which is 128 of 255. The menu tests shorten names alone.
    QStringList names{QStringLiteral("label"), QStringLiteral("tint")};
    QStringList values{QStringLiteral("#ff112233"), QStringLiteral("#80445566")};
    // One entry per call, in call order, so a test sees how often picking was switched as well as
    // the last state.
    QList<bool> picks;

    // The host registers itself as the global editor and its destructor clears that again. Declare
    // it before the widgets it serves: locals are destroyed in reverse order, so the widgets then
    // go while the editor still exists.
    FakeEditor() { IEditor::setInstance(this); }
    ~FakeEditor() override { IEditor::setInstance(nullptr); }
    QStringList getSystemColors() const override { return values; }
    QStringList getSystemColorsNames() const override { return names; }
    void setBlocksVisibleOnColorDialog(bool pick) override { picks.append(pick); }
};

CColoredButton *swatchOf(const CColorWidget &field)
{
    return field.findChild<CColoredButton *>();
}

QDoubleSpinBox *opacityOf(const CColorWidget &field)
{
    return field.findChild<QDoubleSpinBox *>();
}

QAction *actionOf(const QObject &owner, const QString &text)
{
    // The search covers the whole tree below owner and the first action with the text wins, so a
    // text must be unique within the widget under test.
    for (QAction *action : owner.findChildren<QAction *>()) {
        if (action->text() == text)
            return action;
    }
    qWarning("no action %s", qPrintable(text));
    return nullptr;
}

// Steps on a colour field: "set:T", "alpha:T:A" (setColorWithAlpha), "reset", "clipboard:T" and
// "action:TEXT" (triggers the widget's action of that text).
void runSteps(CColorWidget &field, const QStringList &steps)
{
    for (const QString &step : steps) {
        // Sections are cut at the colons: "alpha:label:0.5" gives the kind "alpha", the argument
        // "label" and the opacity 0.5. An argument therefore cannot hold a colon itself, and a
        // step without one, such as "reset", has an empty argument.
        const QString kind = step.section(QLatin1Char(':'), 0, 0);
        const QString argument = step.section(QLatin1Char(':'), 1, 1);
        if (kind == QLatin1String("set"))
            field.setColor(argument);
        else if (kind == QLatin1String("alpha"))
            field.setColorWithAlpha(argument, step.section(QLatin1Char(':'), 2).toDouble());
        else if (kind == QLatin1String("reset"))
            field.resetColor();
        else if (kind == QLatin1String("clipboard"))
            QApplication::clipboard()->setText(argument);
        else if (kind == QLatin1String("action"))
            actionOf(field, argument)->trigger();
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

// The entries of the running popup menu ("-" for a separator, "[x] " before a checked entry).
QStringList entriesOf(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        entries.append(action->isSeparator() ? QStringLiteral("-")
                                             : (action->isChecked() ? QStringLiteral("[x] ") : QString())
                               + action->text());
    }
    return entries;
}

// Runs check on the running popup menu or modal dialog as soon as it is there.
template<typename T, typename F>
void whenShown(F check)
{
    // Arm this before the call that opens the menu or dialog: that call does not return until the
    // popup is closed, so check has to run from the popup's own event loop. The timer belongs to
    // the application and keeps polling until a widget of type T turns up.
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, check]() {
        // A menu is reported as the active popup and a dialog as the active modal widget, so one
        // helper serves both. A widget of another type fails the cast below and is left alone
        // until the next tick.
        QWidget *shown = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                           : QApplication::activeModalWidget();
        if (auto *widget = qobject_cast<T *>(shown)) {
            // The timer is stopped before check runs, because check may process events and a
            // further tick would start it again. It is deleted later, not here, since the running
            // lambda belongs to this timer's connection.
            poll->deleteLater();
            poll->stop();
            check(widget);
        }
    });
    poll->start();
}
}

// Qt Test runs each private slot as a test and repeats it for the rows of the slot with the same
// name and "_data". The tests build their widgets as locals; what they share is process-wide: the
// clipboard, the editor instance and the cache path.
class TestValueWidgets : public QObject
{
    Q_OBJECT

private slots:
    void colourField_data();
    void colourField();
    void colourMenu();
    void colourMenuShrunk();
    void colourDialog_data();
    void colourDialog();

    void iconButton();
    void iconButtonImages_data();
    void iconButtonImages();

    void actionGroup();

    void heldScrollArea_data();
    void heldScrollArea();
    void heldScrollAreaPlacedAtOnce();
};

// The start steps bring the field into a state before anything is recorded; the steps are what the
// row tests. The changes are the signals of the steps alone, and the other columns describe the
// field, its swatch and its opacity box afterwards.
void TestValueWidgets::colourField_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("swatchText");
    QTest::addColumn<QString>("swatchColour");
    QTest::addColumn<double>("opacity");

    // Builds a record in the recorder's form, for example "colorChanged(#ffff0000)".
    const auto change = [](const QString &value) { return QStringLiteral("colorChanged(%1)").arg(value); };
    const QString red = QStringLiteral("#ffff0000");
    QTest::newRow("keyword from an opaque colour")
        << QStringList{"set:#ff0000ff"} << QStringList{"set:red"} << red << QStringList{change(red)} << red
        << QString() << red << 1.0;
    // The opacity box follows the colour quietly: one change per colour, also when the box moves.
    QTest::newRow("keyword from a half-transparent colour: one change")
        << QStringList{"set:#800000ff"} << QStringList{"set:red"} << red << QStringList{change(red)}
        << red << QString() << red << 1.0;
    QTest::newRow("the first opaque colour of a new field: one change")
        << QStringList() << QStringList{"set:#ff336699"} << "#ff336699" << QStringList{change("#ff336699")}
        << "#ff336699" << QString() << "#ff336699" << 1.0;
    // 0x80 survives the opacity box: 128 / 255 is 0.502, shown as 0.50, and 0.50 * 255 is 127.5,
    // which rounds back to 128.
    QTest::newRow("the same text again is silent")
        << QStringList{"set:#80ff0000"} << QStringList{"set:#80ff0000"} << "#80ff0000" << QStringList()
        << "#80ff0000" << QString() << "#80ff0000" << 0.5;
    // The comparison with the current text minds the case, so the same colour in capitals counts
    // as a change. The value is normalised to lower case while the tool tip keeps the text as it
    // was given.
    QTest::newRow("upper case applies again")
        << QStringList{"set:#80ff0000"} << QStringList{"set:#80FF0000"} << "#80ff0000"
        << QStringList{change("#80ff0000")} << "#80FF0000" << QString() << "#80ff0000" << 0.5;
    // 0x81 is 129, and 129 / 255 = 0.506 becomes 0.51 in the box. The colour then takes its alpha
    // from the box: 0.51 * 255 = 130.05, which is 130 or 0x82. The value therefore differs by one
    // step from the text that was set.
    QTest::newRow("alpha passes the box's two decimals")
        << QStringList{"set:#ffff0000"} << QStringList{"set:#81ff0000"} << "#82ff0000"
        << QStringList{change("#82ff0000")} << "#82ff0000" << QString() << "#82ff0000"
        << 0.51;
    // Transparent replaces the whole colour, so red, green and blue become zero too; #00336699
    // would be wrong here. The swatch shows a glyph in place of a name.
    QTest::newRow("transparent from an opaque colour")
        << QStringList{"set:#ff336699"} << QStringList{"action:Transparent"} << "#00000000"
        << QStringList{change("#00000000")} << "#00000000" << QStringLiteral("\u25E9")
        << "#00000000" << 0.0;
    // The field keeps "label" as its value and sends nothing. The colour in the parentheses is not
    // read: the swatch stays #ff112233, and its text "lab" is cleared.
    QTest::newRow("an inherited text changes the tool tip and the swatch text only")
        << QStringList{"set:label"} << QStringList{"set:Inherited (#ff000000)"} << "label" << QStringList()
        << "Inherited (#ff000000)" << QString() << "#ff112233" << 1.0;
    // The swatch shows the first three letters of a system colour's name. The box goes from 0.5 to
    // 1.0, the alpha of #ff112233, which must not add a second change.
    QTest::newRow("system colour from a half-transparent box")
        << QStringList{"set:#80ff0000"} << QStringList{"set:label"} << "label" << QStringList{change("label")}
        << "label" << "lab" << "#ff112233" << 1.0;
    // With an opacity of its own, the name no longer describes the colour: the value becomes
    // label's #112233 with alpha 0x80, while the signal and the tool tip still carry the name.
    QTest::newRow("system colour with an opacity")
        << QStringList() << QStringList{"alpha:label:0.5"} << "#80112233" << QStringList{change("label")}
        << "label" << "lab" << "#80112233" << 0.5;
    // Set without an opacity, the name stays the value, and the box takes 0.5 from the 0x80 in the
    // host's colour.
    QTest::newRow("half-transparent system colour")
        << QStringList{"set:#ff336699"} << QStringList{"set:tint"} << "tint" << QStringList{change("tint")}
        << "tint" << "tin" << "#80445566" << 0.5;
    // Reset drops the old alpha along with the colour, so the 0x80 of the start does not survive.
    QTest::newRow("reset is opaque black")
        << QStringList{"set:#80336699"} << QStringList{"reset"} << "#ff000000"
        << QStringList{change("#ff000000")} << "#ff000000" << QString() << "#ff000000"
        << 1.0;
    // The row fills the clipboard itself, as part of its steps, so text left there by an earlier
    // row or test has no effect.
    QTest::newRow("paste a colour")
        << QStringList{"set:#ff336699"} << QStringList{"clipboard:#ff00ff00", "action:Paste color"}
        << "#ff00ff00" << QStringList{change("#ff00ff00")} << "#ff00ff00" << QString() << "#ff00ff00" << 1.0;
    QTest::newRow("paste a system colour's name")
        << QStringList{"set:#ff336699"} << QStringList{"clipboard:tint", "action:Paste color"} << "tint"
        << QStringList{change("tint")} << "tint" << "tin" << "#80445566" << 0.5;
    // Text that is neither a colour nor a name of the host leaves the value, the tool tip and the
    // swatch alone and sends no signal.
    QTest::newRow("paste nonsense")
        << QStringList{"set:#ff336699"} << QStringList{"clipboard:nonsense", "action:Paste color"}
        << "#ff336699" << QStringList() << "#ff336699" << QString() << "#ff336699" << 1.0;
}

void TestValueWidgets::colourField()
{
    QFETCH(QStringList, start);
    QFETCH(QStringList, steps);
    FakeEditor editor;
    CColorWidget field;
    runSteps(field, start);
    // The recorder and the box spy are attached after the start steps, so the signals of the
    // preparation are not counted.
    CSignalRecorder recorder;
    recorder.watch(&field, {QStringLiteral("colorChanged")});
    QSignalSpy boxChanges(opacityOf(field), qOverload<double>(&QDoubleSpinBox::valueChanged));
    runSteps(field, steps);

    QTEST(field.color(), "text");
    // The property is read through the meta-object as well, since a property may be bound to
    // something other than the getter.
    QTEST(field.property("color").toString(), "text");
    QTEST(recorder.records(), "changes");
    QTEST(swatchOf(field)->toolTip(), "toolTip");
    QTEST(swatchOf(field)->text(), "swatchText");
    QTEST(swatchOf(field)->color(), "swatchColour");
    QTEST(opacityOf(field)->value(), "opacity");
    // A system colour moves the box without a signal of its own.
    if (QStringList{"label", "tint"}.contains(field.color()))
        QCOMPARE(boxChanges.count(), 0);
}

// The menu lists the actions and the system colours, the current one checked; a choice applies it.
void TestValueWidgets::colourMenu()
{
    FakeEditor editor;
    CColorWidget field;
    field.setColor(QStringLiteral("label"));
    QStringList entries;
    // The entries are copied while the menu is open. The last entry, "tint", is then made the
    // active one, and Return triggers it as a user's choice would, which also closes the menu.
    whenShown<QMenu>([&](QMenu *menu) {
        entries = entriesOf(menu);
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // Emitting the signal stands in for a right click on the swatch. The emit returns after the
    // menu has closed, so the results can be compared straight away.
    emit swatchOf(field)->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(entries,
             (QStringList{"Copy color", "Paste color", "-", "Transparent", "-", "[x] label", "tint"}));
    QCOMPARE(field.color(), QStringLiteral("tint"));

    // Copy puts the current text on the clipboard.
    actionOf(field, QStringLiteral("Copy color"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("tint"));
}

// The system colours are those the editor names when the menu opens; one that went away meanwhile is
// not applied.
void TestValueWidgets::colourMenuShrunk()
{
    FakeEditor editor;
    CColorWidget field;
    field.setColor(QStringLiteral("#ff336699"));
    // Only the name goes; values keeps both colours. The menu must therefore follow the list of
    // names, and "tint" may not appear just because its value is still there.
    editor.names.removeLast();
    QStringList entries;
    whenShown<QMenu>([&](QMenu *menu) {
        entries = entriesOf(menu);
        menu->close();
    });
    emit swatchOf(field)->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(entries, (QStringList{"Copy color", "Paste color", "-", "Transparent", "-", "label"}));

    // The name is back when the menu opens and is removed again while the menu is showing. Return
    // then triggers an entry whose colour the editor no longer names, and the field has to keep
    // #ff336699.
    editor.names.append(QStringLiteral("tint"));
    whenShown<QMenu>([&](QMenu *menu) {
        editor.names.removeLast();
        menu->setActiveAction(menu->actions().last());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit swatchOf(field)->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(field.color(), QStringLiteral("#ff336699"));

    // Without an editor there are no system colours.
    IEditor::setInstance(nullptr);
    whenShown<QMenu>([&](QMenu *menu) {
        entries = entriesOf(menu);
        menu->close();
    });
    emit swatchOf(field)->customContextMenuRequested(QPoint(2, 2));
    // The full menu has seven entries; without the two system colours five are left, the
    // separators included.
    QCOMPARE(entries.size(), 5);
}

void TestValueWidgets::colourDialog_data()
{
    // The window positions are worked out from the real screen, so the edge rows hold for
    // different screen sizes. The first row needs room for a 400 by 300 dialog to the right of and
    // below the swatch.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::addColumn<QPoint>("window");
    QTest::addColumn<QPoint>("shift");
    QTest::newRow("room on the screen") << QPoint(100, 100) << QPoint(0, 0);
    // The swatch is about 150 pixels from the edge and the dialog needs 400. It is moved by its
    // full width, to end where the swatch begins, and not merely pushed back until it fits. The
    // bottom edge works the same way with the height of 300.
    QTest::newRow("past the right edge") << QPoint(screen.right() - 150, 100) << QPoint(-400, 0);
    QTest::newRow("past the bottom edge") << QPoint(100, screen.bottom() - 150) << QPoint(0, -300);
}

void TestValueWidgets::colourDialog()
{
    QFETCH(QPoint, window);
    QFETCH(QPoint, shift);
    FakeEditor editor;
    // Without a title bar or border the window's contents start exactly at the position given to
    // move.
    QWidget frame(nullptr, Qt::FramelessWindowHint);
    frame.move(window);
    auto *field = new CColorWidget(&frame);
    field->setColor(QStringLiteral("#80ff0000"));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Taken after the window is exposed, when its place on the screen is settled; the expected
    // dialog position is measured from here.
    const QPoint swatch = swatchOf(*field)->mapToGlobal(QPoint(0, 0));

    // The dialog's state is copied into these locals from inside the callback, because the dialog
    // need not exist any more when the click returns.
    QRect shown;
    QColor shownColour;
    QString title;
    QString styleSheet;
    Qt::WindowFlags flags;
    QSize minimum;
    QSize maximum;
    bool parentless = false;
    whenShown<CColorDialog>([&](CColorDialog *dialog) {
        shown = dialog->geometry();
        shownColour = dialog->color();
        title = dialog->windowTitle();
        styleSheet = dialog->styleSheet();
        flags = dialog->windowFlags();
        minimum = dialog->minimumSize();
        maximum = dialog->maximumSize();
        parentless = !dialog->parent();
        emit dialog->pickColor(true);
        // Closing gives the field back the colour it had when the dialog lost activation (the dialog
        // applies colours as they are chosen); the choice is sent after that, as the OK button's is.
        dialog->reject();
        emit dialog->colorSelectedStr(QStringLiteral("tint"));
    });
    // The click opens the dialog and comes back when the callback has rejected it, so the checks
    // below see the finished run.
    QTest::mouseClick(swatchOf(*field), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Select color..."));
    QVERIFY(parentless);
    QCOMPARE(flags & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
             Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QCOMPARE(styleSheet, QStringLiteral("QDialog {border: 1px solid #333;}"));
    QCOMPARE(shown.topLeft(), swatch + shift);
    QCOMPARE(shown.size(), QSize(400, 300));
    QCOMPARE(minimum, QSize(400, 300));
    QCOMPARE(maximum, QSize(400, 300));
    // Alpha 0x80 of the field's #80ff0000 arrives as 128.
    QCOMPARE(shownColour, QColor(255, 0, 0, 128));
    // Exactly one entry: the pick signal is passed on to the editor once, and closing the dialog
    // adds none.
    QCOMPARE(editor.picks, QList<bool>{true});
    QCOMPARE(field->color(), QStringLiteral("tint"));
    QVERIFY(frame.findChildren<CColorDialog *>().isEmpty());
}

// A glyph name shows in the icon font; the change signals follow every change of the name.
void TestValueWidgets::iconButton()
{
    CIconedButton button;
    QCOMPARE(button.font().family(), QStringLiteral("Framework7 Icons"));
    QCOMPARE(button.font().pointSize(), 20);
    // Both signals go into one list, so the checks cover their order too: the name is announced
    // before haveImage.
    CSignalRecorder recorder;
    recorder.watch(&button, {QStringLiteral("imageFileNameChanged"), QStringLiteral("haveImageChanged")});

    button.setImageFileName(QStringLiteral("icon:alarm"));
    QCOMPARE(button.text(), QStringLiteral("alarm"));
    QVERIFY(button.icon().isNull());
    QVERIFY(button.property("haveImage").toBool());
    QCOMPARE(button.property("imageFileName").toString(), QStringLiteral("icon:alarm"));
    // The same name again must add nothing; the list below still holds a single pair of records.
    button.setImageFileName(QStringLiteral("icon:alarm"));
    QCOMPARE(recorder.takeRecords(),
             (QStringList{"imageFileNameChanged(icon:alarm)", "haveImageChanged(true)"}));

    button.setImageFileName(QString());
    QCOMPARE(recorder.takeRecords(), (QStringList{"imageFileNameChanged()", "haveImageChanged(false)"}));
    QVERIFY(button.text().isEmpty());
    QVERIFY(!button.haveImage());

    // haveImage is announced again on a change that keeps it true.
    button.setImageFileName(QStringLiteral("a.png"));
    button.setImageFileName(QStringLiteral("icon:b"));
    QCOMPARE(recorder.takeRecords(), (QStringList{"imageFileNameChanged(a.png)", "haveImageChanged(true)",
                                                  "imageFileNameChanged(icon:b)", "haveImageChanged(true)"}));

    // The clipboard: copy the name, paste whatever it holds (nothing clears the image).
    actionOf(button, QStringLiteral("Copy file name"))->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("icon:b"));
    QApplication::clipboard()->clear();
    actionOf(button, QStringLiteral("Paste file name"))->trigger();
    QCOMPARE(button.imageFileName(), QString());
    QCOMPARE(recorder.takeRecords(), (QStringList{"imageFileNameChanged()", "haveImageChanged(false)"}));
    QApplication::clipboard()->setText(QStringLiteral("icon:zzz"));
    actionOf(button, QStringLiteral("Paste file name"))->trigger();
    QCOMPARE(button.text(), QStringLiteral("zzz"));
    // Reset has the same effect as an empty name.
    button.resetImageFileName();
    QVERIFY(!button.haveImage());
}

// The icon column says whether a picture is expected. ROOT stands for the temporary folder, which
// does not exist yet when the rows are built, so the test fills it in.
void TestValueWidgets::iconButtonImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("icon");
    QTest::newRow("image in the cache") << "images/a.png" << true;
    QTest::newRow("leaves the cache") << "../x.png" << false;
    QTest::newRow("absolute path") << "ROOT/x.png" << false;
}

// A cache name shows its image inside the media cache only; the name stays the value either way.
void TestValueWidgets::iconButtonImages()
{
    QFETCH(QString, name);
    // The cache is a subfolder of root and x.png lies one level above it. Both refused names thus
    // lead to a picture that exists and could be loaded, so a missing icon comes from the file's
    // place and not from its absence.
    QTemporaryDir root;
    const QString cache = root.filePath(QStringLiteral("cache/"));
    QVERIFY(QDir().mkpath(cache + QStringLiteral("images")));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (const QString &file : QStringList{cache + "images/a.png", root.filePath(QStringLiteral("x.png"))})
        QVERIFY(picture.save(file));
    // The cache path is process-wide and has to be set before the button looks up a name.
    CAppPaths::setCachePath(cache);
    name.replace(QLatin1String("ROOT"), root.path());

    CIconedButton button;
    button.resize(40, 30);
    QSignalSpy have(&button, &CIconedButton::haveImageChanged);
    button.setImageFileName(name);
    QVERIFY(button.text().isEmpty());
    QTEST(!button.icon().pixmap(16).isNull(), "icon");
    QCOMPARE(button.imageFileName(), name);
    // haveImage tells that a name is set, not that a picture was loaded: it is true and announced
    // once in the refused rows too.
    QVERIFY(button.haveImage());
    QCOMPARE(have.count(), 1);
}

void TestValueWidgets::actionGroup()
{
    QObject owner;
    CActionGroup group(&owner);
    QList<QAction *> actions;
    // An action's id is its position in the order of adding, here 0 to 2. The actions must be
    // checkable, since setChecked has no effect on one that is not.
    for (int i = 0; i < 3; ++i) {
        actions.append(new QAction(QString::number(i), &owner));
        actions.last()->setCheckable(true);
        QCOMPARE(group.addAction(actions.last()), actions.last());
    }
    QVERIFY(group.isExclusive());
    // Id 0 is also what the group reports when nothing is checked; checkedAction, which is null
    // then, tells the two cases apart.
    QCOMPARE(group.checkedActionId(), 0);
    QSignalSpy changes(&group, &CActionGroup::checkedActionIdChanged);
    // 3 is the first id past the end and -1 the first below the range. They are ignored without a
    // signal.
    for (int outside : {5, 3, -1}) {
        group.setCheckedActionId(outside);
        QVERIFY(!group.checkedAction());
    }
    QCOMPARE(changes.count(), 0);

    group.setCheckedActionId(2);
    QVERIFY(actions.at(2)->isChecked());
    QCOMPARE(group.checkedActionId(), 2);
    QCOMPARE(group.property("checkedActionId").toInt(), 2);
    QCOMPARE(changes.count(), 1);
    // takeFirst empties the spy, so the next count starts from zero.
    QCOMPARE(changes.takeFirst().at(0).toInt(), 2);

    // Checking another action reports it once, the unchecking of the previous one reports nothing.
    actions.at(0)->setChecked(true);
    QVERIFY(!actions.at(2)->isChecked());
    QCOMPARE(group.checkedActionId(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.takeFirst().at(0).toInt(), 0);
    // An id outside the range does not clear the group: the action checked before stays checked.
    group.setCheckedActionId(5);
    QVERIFY(actions.at(0)->isChecked());
    QCOMPARE(changes.count(), 0);
}

void TestValueWidgets::heldScrollArea_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("page placed") << QStringLiteral("parent");
    QTest::newRow("area polished") << QStringLiteral("polish");
    QTest::newRow("page shown") << QStringLiteral("show");
    QTest::newRow("never placed") << QString();
}

// In a page without a parent the area keeps its widget, unpolished and outside the page, until the page is
// placed or the area polished; a widget never placed goes with the area.
void TestValueWidgets::heldScrollArea()
{
    QFETCH(QString, place);
    QWidget form;
    auto *page = new QWidget;
    auto *area = new CHeldScrollArea(page);
    // Contents has no parent at first, so the checks below can tell whether the area has taken it
    // into the widget tree.
    auto *contents = new QWidget;
    auto *button = new QPushButton(contents);
    area->setWidget(contents);
    // While the widget is held, widget() gives null; code that needs the contents before the page
    // is placed cannot get them from the area.
    QVERIFY(!area->widget());
    QVERIFY(!contents->parent());
    QVERIFY(!button->testAttribute(Qt::WA_WState_Polished));

    // The pointer turns null when contents is destroyed, which shows that the area owns a held
    // widget even though it is not its parent.
    QPointer<QWidget> watched(contents);
    if (place == QLatin1String("parent"))
        page->setParent(&form);
    else if (place == QLatin1String("polish"))
        area->ensurePolished();
    else if (place == QLatin1String("show"))
        page->show();
    if (place.isEmpty()) {
        delete page;
        QVERIFY(!watched);
        return;
    }
    QCOMPARE(area->widget(), contents);
    QCOMPARE(contents->parentWidget(), area->viewport());
    QVERIFY(form.isAncestorOf(button) == (place == QLatin1String("parent")));
    // Once placed, the page belongs to form and is deleted with it. In the other rows nothing owns
    // the page, so it is deleted here and must take the contents along.
    if (place != QLatin1String("parent"))
        delete page;
    QVERIFY(place == QLatin1String("parent") || !watched);
}

// An area in a shown window, and an area that is its own window, take the widget at once.
void TestValueWidgets::heldScrollAreaPlacedAtOnce()
{
    QWidget window;
    auto *form = new QWidget(&window);
    auto *inner = new CHeldScrollArea(form);
    window.show();
    auto *contents = new QWidget;
    // The area has a parent chain up to a window that is already shown, so there is nothing to
    // wait for.
    inner->setWidget(contents);
    QCOMPARE(inner->widget(), contents);

    // An area without a parent is a window itself and takes its widget even before it is shown.
    CHeldScrollArea alone;
    auto *aloneContents = new QWidget;
    alone.setWidget(aloneContents);
    QCOMPARE(alone.widget(), aloneContents);
}

KESTROVA_WIDGETS_TEST_MAIN(TestValueWidgets)
#include "tst_value_widgets.moc"
