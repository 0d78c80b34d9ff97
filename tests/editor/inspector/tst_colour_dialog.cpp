// The colour controls of the inspectors: the coloured button, the colour text field, the colour dialog (its
// form, its controls, the system colours, the eyedropper) and the colour popup of the utilities.
#include "stubeditorhost.h"
#include "ccolordialog.h"
#include "ccoloredbutton.h"
#include "ccolorlineedit.h"
#include "ceditorutils.h"
#include "csignalrecorder.h"
#include "styles/cstylemagazine.h"
#include "widgetstestmain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

// Drives the colour controls with simulated keys, clicks and drops, and compares their colour,
// their text and the signals they send. The tests build their own controls, so they share no state
// and can run in any order; child widgets of the dialog are reached by object name through a
// helper. Signals are mostly recorded as text, in which a colour is written with its alpha first,
// as in #800000ff for a half transparent blue. The popup test alone registers an editor host,
// because the popup is placed within that host's main window.
class TestColourDialog : public QObject
{
    Q_OBJECT

private slots:
    void colouredButton();
    void colouredButtonReset();
    void lineEditTyping_data();
    void lineEditTyping();
    void lineEditEditingEnds();
    void lineEditAlphaShown();
    void lineEditDrop();

    void dialogForm_data();
    void dialogForm();
    void dialogSetColor();
    void dialogTypedText();
    void dialogFieldLeft();
    void dialogGreyKeepsHue();
    void dialogAlphaDisabled();
    void dialogOriginal();
    void dialogSystemColours();
    void dialogEyedropper();
    void dialogKeyEndsPick();
    void dialogKeys_data();
    void dialogKeys();
    void dialogDrop();
    void popupPlacement_data();
    void popupPlacement();
};

namespace {
// The editor host whose main window places the colour popup.
class WindowHost : public StubEditorHost
{
public:
    // Borrowed, not owned: the test sets it to a window that has to outlive the host's use. Until
    // then mainWindow returns null.
    QWidget *window = nullptr;
    QWidget *mainWindow() override { return window; }
};

template<typename T = QWidget>
T *part(const CColorDialog &dialog, const char *name)
{
    // The search needs both the name and the type to match. Callers use the result unchecked, so
    // the warning names the missing part before a null pointer stops the run.
    T *found = dialog.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s in the colour dialog", name);
    return found;
}

// The last three signals of a change, as the recorder writes them.
QStringList lastThree(const QStringList &records)
{
    // With five records this starts at index 2; with two, the qMax keeps the start at 0 and both
    // are returned. Earlier signals are dropped, so a comparison with the result does not limit
    // their number.
    return records.mid(qMax(0, records.size() - 3));
}

// The default system colours of a project: their light values and their names.
void defaultSystemColours(QStringList &colours, QStringList &names)
{
    // Entries are separated by a bar and their fields by semicolons; field 0 is the name and field
    // 1 the light value. Both lists grow together, so one index finds a colour and its name.
    const QStringList entries = QString(CStyleMagazine::defaultSystemColors).split(QLatin1Char('|'));
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char(';'));
        names << fields.at(0);
        colours << fields.at(1);
    }
}
}

void TestColourDialog::colouredButton()
{
    CColoredButton button;
    // The generic code for control values finds the button's colour under this property name,
    // which makes the button usable like any other value control.
    QCOMPARE(QByteArray(CEditorUtils::getValuePropertyName(&button)), QByteArray("color"));
    CSignalRecorder recorder;
    recorder.watch(&button, {QStringLiteral("colorChanged")});
    button.setColor(QStringLiteral("#80ff0000"));
    button.setColor(QStringLiteral("#80ff0000"));
    // The second call sets the same text again and sends nothing, so the two calls leave a single
    // record.
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("colorChanged(#80ff0000)")});
    // The hex pair 80 is 128, so the alpha written first in the text ends up as the last argument
    // here.
    QCOMPARE(button.palette().color(QPalette::Button), QColor(255, 0, 0, 128));
    // The palette follows the text again whenever the button is shown.
    button.setPalette(QApplication::palette(&button));
    button.show();
    QCOMPARE(button.palette().color(QPalette::Button), QColor(255, 0, 0, 128));
    // Any different text counts, upper case of the same colour too.
    button.setColor(QStringLiteral("#80FF0000"));
    // The button compares texts, not colours: #80FF0000 paints the same as before and is still
    // announced as a change.
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("colorChanged(#80FF0000)")});
}

void TestColourDialog::colouredButtonReset()
{
    CColoredButton button;
    button.setColor(QStringLiteral("blue"));
    CSignalRecorder recorder;
    recorder.watch(&button, {QStringLiteral("colorChanged")});
    // A reset empties the text and announces the empty string. The palette then has to match the
    // application's own button colour again, with no trace of the blue.
    button.resetColor();
    QCOMPARE(button.color(), QString());
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("colorChanged()")});
    const QColor standard = QApplication::palette(&button).color(QPalette::Button);
    QCOMPARE(button.palette().color(QPalette::Button), standard);
}

void TestColourDialog::lineEditTyping_data()
{
    QTest::addColumn<bool>("showAlpha");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QColor>("color"); // invalid: the colour stays
    // Eight hex digits are read as alpha, red, green, blue: 80 gives alpha 128, 0000ff gives blue.
    QTest::newRow("alpha first") << true << "#800000ff" << QColor(0, 0, 255, 128);
    // The same kind of text would be a colour with alpha shown; while alpha is hidden, a text that
    // carries one is refused as invalid.
    QTest::newRow("rgba without alpha") << false << "rgba(0, 0, 255, 128)" << QColor();
    QTest::newRow("rgb") << false << "rgb(0, 255, 0)" << QColor(Qt::green);
    QTest::newRow("no colour") << true << "#80" << QColor();
}

// Typing changes nothing until Return; then a colour text gives its colour, any other text stays as typed,
// shown as invalid, and changes nothing.
void TestColourDialog::lineEditTyping()
{
    QFETCH(bool, showAlpha);
    QFETCH(QString, typed);
    QFETCH(QColor, color);
    CColorLineEdit edit;
    edit.setShowAlpha(showAlpha);
    edit.setColor(Qt::red);
    // The spy is made after the first setColor, so the red set up for the test is not counted.
    QSignalSpy changed(&edit, &CColorLineEdit::colorChanged);
    // With the whole text selected, the first key replaces it; otherwise the typed text would be
    // added to the red's own text.
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), typed);
    QCOMPARE(edit.color(), QColor(Qt::red));
    QCOMPARE(changed.count(), 0);
    QTest::keyClick(&edit, Qt::Key_Return);
    // A valid text is not rewritten either: rgb(0, 255, 0) stays in that form and does not turn
    // into #00ff00.
    QCOMPARE(edit.text(), typed);
    QCOMPARE(edit.isInvalid(), !color.isValid());
    if (color.isValid()) {
        // The rgba values are compared because QColor's own equality also looks at the colour
        // model and the 16-bit components, which can differ for the same 8-bit colour.
        QCOMPARE(edit.color().rgba(), color.rgba());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.constLast().constFirst().value<QColor>().rgba(), color.rgba());
    } else {
        QCOMPARE(edit.color(), QColor(Qt::red));
        QCOMPARE(changed.count(), 0);
    }
}

// The end of editing announces a colour only; an invalid text keeps Return from the dialog, and a colour
// typed after it clears the invalid look.
void TestColourDialog::lineEditEditingEnds()
{
    CColorLineEdit edit;
    edit.setShowAlpha(true);
    edit.setColor(Qt::red);
    QSignalSpy finished(&edit, &CColorLineEdit::colorEditingFinished);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("no colour"));
    // The event is built by hand because QTest::keyClick does not tell whether it was accepted. Qt
    // passes an unaccepted key on to the parent widget, so an accepted Return ends at the field.
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &returnKey);
    QVERIFY(returnKey.isAccepted());
    QCOMPARE(edit.text(), QStringLiteral("no colour"));
    QVERIFY(edit.isInvalid());
    QVERIFY(edit.styleSheet().contains(QLatin1String("#ff6060")));
    QCOMPARE(finished.count(), 0);

    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("#400000ff"));
    // The invalid look goes while the new text is being typed, before Return. The end of editing
    // is announced only afterwards, with alpha 64 from the hex pair 40.
    QVERIFY(!edit.isInvalid());
    QCOMPARE(edit.styleSheet(), QString());
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &again);
    QVERIFY(!again.isAccepted()); // a colour's Return goes on to the dialog, which closes
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.constLast().constFirst().value<QColor>().rgba(), QColor(0, 0, 255, 64).rgba());
}

void TestColourDialog::lineEditAlphaShown()
{
    CColorLineEdit edit;
    edit.setShowAlpha(true);
    QSignalSpy changed(&edit, &CColorLineEdit::colorChanged);
    edit.setColor(QColor(0, 0, 255, 128));
    QCOMPARE(edit.text(), QStringLiteral("#800000ff"));
    edit.setShowAlpha(false);
    QCOMPARE(edit.text(), QStringLiteral("#0000ff"));
    edit.setColor(QColor(0, 0, 255, 128));
    // One signal for the whole test: hiding the alpha rewrites the text but announces no new
    // colour, and setting the same colour again is no change.
    QCOMPARE(changed.count(), 1);
}

void TestColourDialog::lineEditDrop()
{
    CColorLineEdit edit;
    edit.setShowAlpha(true);
    QMimeData colour;
    colour.setColorData(QColor(Qt::green));
    QMimeData text;
    // The blanks around the text belong to the test: a dropped text is still recognised with them.
    text.setText(QStringLiteral(" rgba(0, 0, 255, 64) "));
    QMimeData other;
    other.setText(QStringLiteral("not a colour"));
    const QPoint centre = edit.rect().center();
    for (QMimeData *data : {&colour, &text, &other}) {
        QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QCOMPARE(enter.isAccepted(), data != &other);
        // The drop is sent even when the enter was refused, so the last round shows that the field
        // also turns down a bad text by itself and keeps the blue.
        QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        if (data == &colour)
            QCOMPARE(edit.color(), QColor(Qt::green));
    }
    QCOMPARE(edit.color().rgba(), QColor(0, 0, 255, 64).rgba());
    // Unlike typed text, dropped text is rewritten in the field's own form: rgba(0, 0, 255, 64)
    // becomes #400000ff.
    QCOMPARE(edit.text(), QStringLiteral("#400000ff"));
}

// The form's controls, walked by name and property.
void TestColourDialog::dialogForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    // Each row is named after the object and the property, so a failure says which setting of the
    // form differs. Enum values are passed as int and matched up in dialogForm.
    const auto row = [](const char *name, const char *property, const QVariant &value) {
        QTest::addRow("%s.%s", name, property) << QString::fromLatin1(name) << QByteArray(property) << value;
    };
    row("ColorDialog", "size", QSize(384, 380));
    row("ColorDialog", "windowTitle", QStringLiteral("Select Color"));
    row("slide_hue", "minimum", 0);
    row("slide_hue", "maximum", 359);
    row("slide_hue", "invertedAppearance", true);
    row("slide_hue", "orientation", int(Qt::Vertical));
    row("slide_alpha", "maximum", 255);
    row("slide_alpha", "value", 0);
    row("slide_alpha", "orientation", int(Qt::Vertical));
    row("slide_alpha", "invertedAppearance", false);
    row("tableColors", "columnCount", 5);
    row("tableColors", "maximumWidth", 82);
    row("tableColors", "selectionMode", int(QAbstractItemView::SingleSelection));
    row("tableColors", "editTriggers", int(QAbstractItemView::NoEditTriggers));
    row("tableColors", "styleSheet",
        QStringLiteral("QTableWidget { background: #333;selection-background-color:white;} \n"
                       "QTableWidget:item { padding: 2px;margin:margin:2px;}\n"
                       "QTableWidget::item:selected "
                       "{ background-color: transparent;border: 2px solid yellow;}"));
    const char *const spins[] = {"spin_hue", "spin_saturation", "spin_value", "spin_red", "spin_green",
                                 "spin_blue", "spin_alpha"};
    for (const char *spin : spins) {
        row(spin, "maximumWidth", 28);
        row(spin, "buttonSymbols", int(QAbstractSpinBox::NoButtons));
        row(spin, "styleSheet", QStringLiteral("background: #222;"));
        // Hue is an angle from 0 to 359; the other six boxes hold 8-bit parts up to 255.
        row(spin, "maximum", qstrcmp(spin, "spin_hue") == 0 ? 359 : 255);
    }
    // Wrapping lets a step up from 359 go on to 0, as the colour circle does.
    row("spin_hue", "wrapping", true);
    row("label_9", "text", QStringLiteral("HSV "));
    row("label_4", "text", QStringLiteral("RGBA "));
    row("preview", "minimumSize", QSize(50, 25));
    row("original", "minimumSize", QSize(50, 25));
    row("eyeDropper", "minimumHeight", 25);
    row("eyeDropper", "text", QString());
    row("edit_hex", "maximumWidth", 100);
    row("edit_hex", "showAlpha", true);
    row("edit_hex", "styleSheet", QStringLiteral("background: #222;"));
    row("buttonBox", "visible", false);
}

void TestColourDialog::dialogForm()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    CColorDialog dialog;
    // findChild searches below the dialog and does not return the dialog itself, so its own rows
    // are recognised by name.
    QObject *object = name == dialog.objectName() ? &dialog : dialog.findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name));
    QVariant actual = object->property(property.constData());
    // An enum property comes back as its own type while the row holds an int, so it is converted
    // before the comparison. A property that does not exist gives an invalid variant, stays
    // unconverted and fails below.
    if (actual.userType() != value.userType() && actual.canConvert(value.userType()))
        actual.convert(value.userType());
    QCOMPARE(actual, value);
}

void TestColourDialog::dialogSetColor()
{
    CColorDialog dialog;
    QCOMPARE(dialog.alphaEnabled(), true);
    dialog.setColor(Qt::red);
    QCOMPARE(dialog.color(), QColor(Qt::red));
    // The field is set to show alpha, but an opaque colour is written with six digits; the alpha
    // pair appears when the colour is not opaque.
    QCOMPARE(part<CColorLineEdit>(dialog, "edit_hex")->text(), QStringLiteral("#ff0000"));
    QCOMPARE(part<QSpinBox>(dialog, "spin_red")->value(), 255);
    QCOMPARE(part<QSpinBox>(dialog, "spin_alpha")->value(), 255);
    QCOMPARE(part<QSlider>(dialog, "slide_hue")->value(), 0);
    // The table's headers, the hidden box's buttons with the extra "Pick" and the sizes the popup asks for.
    auto *table = part<QTableWidget>(dialog, "tableColors");
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, (QStringList{"T", "F", "C", "G"}));
    QVERIFY(!table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 20);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 15);
    auto *box = part<QDialogButtonBox>(dialog, "buttonBox");
    QCOMPARE(box->standardButtons(),
             QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset);
    // Three standard buttons and the added one. The added button is not among the standardButtons
    // flags, so it is looked up by its text.
    QCOMPARE(box->buttons().size(), 4);
    const QList<QAbstractButton *> buttons = box->buttons();
    const auto pick = std::find_if(buttons.cbegin(), buttons.cend(),
                                   [](QAbstractButton *b) { return b->text() == QLatin1String("Pick"); });
    QVERIFY(pick != buttons.cend());
    QCOMPARE(box->buttonRole(*pick), QDialogButtonBox::ActionRole);
    dialog.setButtonMode(CColorDialog::Close);
    // Switching the mode replaces the set: Ok, Cancel and Reset are gone and Close is the one
    // standard button left.
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Close);
    QCOMPARE(dialog.sizeHint(), QSize(400, 0));
    QVERIFY(!part<QToolButton>(dialog, "eyeDropper")->icon().isNull());
}

// A typed colour text is taken when the editing ends: the three signals once, the text as typed.
void TestColourDialog::dialogTypedText()
{
    CColorDialog dialog;
    dialog.setColor(Qt::red);
    CSignalRecorder recorder;
    recorder.watch(&dialog, {"colorChanged", "colorSelected", "colorSelectedStr"});
    auto *hex = part<CColorLineEdit>(dialog, "edit_hex");
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("#800000ff"));
    // Typing alone reaches neither the signals nor the dialog's colour; Return is what commits the
    // text.
    QCOMPARE(recorder.records(), QStringList());
    QCOMPARE(dialog.color(), QColor(Qt::red));
    QTest::keyClick(hex, Qt::Key_Return);
    QCOMPARE(lastThree(recorder.takeRecords()),
             (QStringList{"colorChanged(#800000ff)", "colorSelected(#800000ff)",
                          "colorSelectedStr(#800000ff)"}));
    QCOMPARE(dialog.color(), QColor(0, 0, 255, 128));
    QCOMPARE(hex->isModified(), false);
    QCOMPARE(hex->text(), QStringLiteral("#800000ff"));
    // One committed text moves the other controls as well: 80 gives alpha 128, and pure blue has
    // hue 240.
    QCOMPARE(part<QSlider>(dialog, "slide_alpha")->value(), 128);
    QCOMPARE(part<QSpinBox>(dialog, "spin_blue")->value(), 255);
    QCOMPARE(part<QSlider>(dialog, "slide_hue")->value(), 240);
}

// Leaving the field takes its colour as Return does; a project colour chosen before is no longer what
// the dialog selects.
void TestColourDialog::dialogFieldLeft()
{
    QStringList colours, names;
    defaultSystemColours(colours, names);
    CColorDialog dialog;
    dialog.setColor(Qt::red);
    dialog.setSystemColors(colours, names);
    dialog.show();
    // Keyboard focus moves only within the active window. Without this the field would not get the
    // focus, and leaving it could not be tested.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *table = part<QTableWidget>(dialog, "tableColors");
    // Puts a project colour's name in place first. The recorder is made after the click, so what
    // it holds comes from the typed text alone.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(0, 1)).center());
    CSignalRecorder recorder;
    recorder.watch(&dialog, {"colorSelectedStr"});
    auto *hex = part<CColorLineEdit>(dialog, "edit_hex");
    hex->setFocus(Qt::MouseFocusReason);
    QVERIFY(hex->hasFocus());
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("#ffd080"));
    QCOMPARE(recorder.records(), QStringList());
    QTest::keyClick(hex, Qt::Key_Tab);
    QVERIFY(!hex->hasFocus());
    // Tab moves the focus on and does not count as a key that closes the dialog.
    QVERIFY(dialog.isVisible());
    // The six digits typed come out with an opaque alpha in front, so ffd080 becomes #ffffd080,
    // and the name of the clicked project colour is not sent.
    QCOMPARE(recorder.takeRecords(), QStringList{"colorSelectedStr(#ffffd080)"});
}

void TestColourDialog::dialogGreyKeepsHue()
{
    CColorDialog dialog;
    dialog.setColor(QColor::fromHsv(200, 200, 200));
    auto *hue = part<QSlider>(dialog, "slide_hue");
    QCOMPARE(hue->value(), 200);
    CSignalRecorder recorder;
    recorder.watch(&dialog, {"colorSelectedStr"});
    for (const char *spin : {"spin_red", "spin_green", "spin_blue"})
        part<QSpinBox>(dialog, spin)->setValue(128);
    // QColor reports hue -1 for a grey, so the expected 200 cannot come from the colour itself: it
    // is the hue the controls had before the edits.
    QCOMPARE(hue->value(), 200);
    QCOMPARE(part<QSpinBox>(dialog, "spin_hue")->value(), 200);
    QCOMPARE(dialog.color(), QColor(128, 128, 128));
    // Only the last record is read, since three boxes are set one after another. 128 is 80 in hex,
    // which makes an opaque #ff808080.
    QCOMPARE(recorder.takeRecords().constLast(), QStringLiteral("colorSelectedStr(#ff808080)"));
    // The hue slider moves the field at the same saturation and value.
    dialog.setColor(QColor::fromHsv(0, 255, 255));
    hue->setValue(120);
    // Hue 120 at full saturation and value is pure green, so the red part falls from 255 to 0 and
    // the green part rises to 255.
    QCOMPARE(dialog.color(), QColor(Qt::green));
    QCOMPARE(part<QSpinBox>(dialog, "spin_green")->value(), 255);
    // A value typed into its box moves the field too.
    part<QSpinBox>(dialog, "spin_value")->setValue(0);
    QCOMPARE(dialog.color(), QColor(Qt::black));
}

void TestColourDialog::dialogAlphaDisabled()
{
    CColorDialog dialog;
    dialog.setColor(QColor(0, 0, 255, 128));
    QSignalSpy enabled(&dialog, &CColorDialog::alphaEnabledChanged);
    dialog.setAlphaEnabled(false);
    dialog.setAlphaEnabled(false);
    // The second call repeats the state and is not announced.
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(dialog.color(), QColor(Qt::blue));
    QCOMPARE(part<CColorLineEdit>(dialog, "edit_hex")->text(), QStringLiteral("#0000ff"));
    // isHidden tells whether a widget was hidden explicitly, so it can be asked although the
    // dialog is never shown here.
    QVERIFY(part(dialog, "slide_alpha")->isHidden());
    QVERIFY(part(dialog, "spin_alpha")->isHidden());
    // Switching alpha off makes color() opaque, yet the hidden slider keeps 128: the old value is
    // left out of the result, not overwritten.
    QCOMPARE(part<QSlider>(dialog, "slide_alpha")->value(), 128);
}

void TestColourDialog::dialogOriginal()
{
    CColorDialog dialog;
    // setColor also fixes the colour to go back to. The edits through the slider and the boxes
    // below change the current colour but not that one.
    dialog.setColor(QColor(255, 0, 0, 200));
    part<QSlider>(dialog, "slide_hue")->setValue(100);
    part<QSpinBox>(dialog, "spin_blue")->setValue(50);
    part<QSpinBox>(dialog, "spin_alpha")->setValue(10);
    QVERIFY(dialog.color() != QColor(255, 0, 0, 200));
    QWidget *original = part(dialog, "original");
    QTest::mouseClick(original, Qt::LeftButton, Qt::NoModifier, original->rect().center());
    // A click on the original swatch restores the whole colour, its alpha of 200 included.
    QCOMPARE(dialog.color(), QColor(255, 0, 0, 200));
    QCOMPARE(part<QSpinBox>(dialog, "spin_alpha")->value(), 200);
}

// 35 colours fill 8, 12, 9 and 6 rows of the first four columns; a click on one makes its name the
// selected text for the dialog's life; clicks elsewhere change nothing; fewer than 34 fill nothing.
void TestColourDialog::dialogSystemColours()
{
    QStringList colours, names;
    defaultSystemColours(colours, names);
    QCOMPARE(colours.size(), 35);
    CColorDialog dialog;
    dialog.setColor(Qt::red);
    dialog.setSystemColors(colours, names);
    auto *table = part<QTableWidget>(dialog, "tableColors");
    QCOMPARE(table->rowCount(), 12);
    // The counts add up to 35, and the longest column gives the table its 12 rows. The fifth
    // column exists but stays empty.
    const int rows[] = {8, 12, 9, 6, 0};
    // The list fills the table column by column, so index 8 is the top of the second column, 20
    // the top of the third and 29 the top of the fourth.
    int index = 0;
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 12; ++row) {
            QTableWidgetItem *item = table->item(row, column);
            // Below a column's last colour there is no item at all, not an empty one, so code that
            // reads the table has to expect null.
            QCOMPARE(item != nullptr, row < rows[column]);
            if (!item)
                continue;
            QCOMPARE(item->toolTip(), names.at(index));
            QCOMPARE(item->background().color(), QColor(colours.at(index)));
            QCOMPARE(item->text(), QString());
            ++index;
        }
    }

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CSignalRecorder recorder;
    recorder.watch(&dialog, {"colorSelectedStr"});
    const auto click = [table](int row, int column) {
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    };
    click(0, 4);
    // The fourth column has rows 0 to 5, so this is the first cell below its colours; the click
    // before it lands in the empty fifth column.
    click(6, 3);
    QCOMPARE(recorder.takeRecords(), QStringList());
    QCOMPARE(dialog.color(), QColor(Qt::red));
    click(0, 1);
    // Row 0 of the second column is the ninth colour. The signal carries its name, while the
    // dialog's colour takes the light value with alpha 33 in hex.
    QCOMPARE(recorder.takeRecords(), QStringList{"colorSelectedStr(systemFill)"});
    QCOMPARE(dialog.color().rgba(), QColor(QStringLiteral("#33787880")).rgba());
    QVERIFY(table->styleSheet().contains(QLatin1String("selection-background-color:#33787880;")));
    // A colour edited after the table's choice is that colour, no longer the project colour's name.
    part<QSpinBox>(dialog, "spin_red")->setValue(10);
    // Red 10 is 0a in hex; the other parts stay, so #33787880 becomes #330a7880.
    QCOMPARE(recorder.takeRecords(), QStringList{"colorSelectedStr(#330a7880)"});
    dialog.hide();

    dialog.setSystemColors(colours.mid(0, 33), names.mid(0, 33));
    QCOMPARE(table->rowCount(), 12);
    // A list that is too short still empties the table: the items of the full list are gone
    // although the 12 rows remain.
    QCOMPARE(table->item(0, 0), nullptr);
}

// A widget of one colour on the screen; the eyedropper takes its pixel opaque.
void TestColourDialog::dialogEyedropper()
{
    QWidget target;
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, QColor(QStringLiteral("#20303a")));
    target.setPalette(palette);
    // The target covers 500 to 599 across and 400 to 499 down, clear of the dialog placed at the
    // origin below. The point (550, 450) used for picking lies in its middle.
    target.setGeometry(500, 400, 100, 100);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    CColorDialog dialog;
    dialog.setColor(QColor(255, 0, 0, 100));
    dialog.setGeometry(0, 0, 384, 380);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CSignalRecorder recorder;
    recorder.watch(&dialog, {"pickColor"});
    // A release without the eyedropper does nothing.
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, dialog.mapFromGlobal(QPoint(550, 450)));
    QCOMPARE(dialog.color(), QColor(255, 0, 0, 100));
    QTest::mouseClick(part(dialog, "eyeDropper"), Qt::LeftButton);
    QCOMPARE(recorder.takeRecords(), QStringList{"pickColor(true)"});
    // The release goes to the dialog although the point lies outside it, because during a pick the
    // dialog handles the mouse for the whole screen. mapFromGlobal turns the screen point into the
    // dialog's coordinates.
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, dialog.mapFromGlobal(QPoint(550, 450)));
    QCOMPARE(recorder.takeRecords(), QStringList{"pickColor(false)"});
    QCOMPARE(part<QWidget>(dialog, "preview")->property("color").value<QColor>(), QColor("#20303a"));
    // The alpha of 100 set before is not carried over: a screen pixel has none, so the picked
    // colour is opaque.
    QCOMPARE(dialog.color(), QColor(QStringLiteral("#20303a")));
    QVERIFY(dialog.isVisible());
}

// A key closes the dialog; while the eyedropper picks it first ends the pick.
void TestColourDialog::dialogKeyEndsPick()
{
    CColorDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CSignalRecorder recorder;
    recorder.watch(&dialog, {"pickColor"});
    QTest::mouseClick(part(dialog, "eyeDropper"), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The end of the pick has to be announced even when a key cuts it short, or a listener would
    // go on waiting for a colour.
    QCOMPARE(recorder.takeRecords(), (QStringList{"pickColor(true)", "pickColor(false)"}));
    QVERIFY(!dialog.isVisible());
    // A grab that outlived the dialog would keep the mouse from the other widgets of the
    // application.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestColourDialog::dialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Shift") << int(Qt::Key_Shift) << false;
    QTest::newRow("Ctrl") << int(Qt::Key_Control) << false;
    QTest::newRow("Alt") << int(Qt::Key_Alt) << false;
    QTest::newRow("Caps Lock") << int(Qt::Key_CapsLock) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("F2") << int(Qt::Key_F2) << true;
}

// A modifier key on its own is part of typing and keeps the dialog open; another key closes it.
void TestColourDialog::dialogKeys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    CColorDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Only the press is sent, so a closing key has to act on the press and not wait for its
    // release.
    QTest::keyPress(&dialog, Qt::Key(key));
    QCOMPARE(!dialog.isVisible(), closes);
}

void TestColourDialog::dialogDrop()
{
    CColorDialog dialog;
    dialog.setColor(Qt::red);
    QVERIFY(dialog.acceptDrops());
    QMimeData colour;
    colour.setColorData(QColor(0, 255, 0, 64));
    QMimeData text;
    text.setText(QStringLiteral("blue"));
    QMimeData other;
    other.setText(QStringLiteral("not a colour"));
    const QPoint centre = dialog.rect().center();
    // The refused text stands between the two good drops: its expected colour is the one left by
    // the first, which shows that it changed nothing. The last one shows that a colour name works
    // and gives an opaque colour.
    const QList<QPair<QMimeData *, QColor>> drops{
        {&colour, QColor(0, 255, 0, 64)}, {&other, QColor(0, 255, 0, 64)}, {&text, QColor(Qt::blue)}};
    for (const auto &drop : drops) {
        QDragEnterEvent enter(centre, Qt::CopyAction, drop.first, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        QCOMPARE(enter.isAccepted(), drop.first != &other);
        QDropEvent event(centre, Qt::CopyAction, drop.first, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
        QCOMPARE(dialog.color(), drop.second);
    }
}

// The popup beside a 25 x 25 button of a 1000 x 700 main window at (0, 0): below and right of the button
// where it fits, else left of the window's right edge and above the button. A key closes it; the button
// keeps its colour text.
void TestColourDialog::popupPlacement_data()
{
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QRect>("popup");
    // The window's right edge less the popup's width gives 1000 - 450 = 550. The popup ends at 340
    // + 300 = 640, which is 10 above the button's top at 650.
    QTest::newRow("bottom right") << QPoint(900, 650) << QRect(550, 340, 450, 300);
    // The top is the button's lower edge, 100 + 25 = 125. The left edge at 170 is 230 before the
    // button's own 400, so the popup reaches across the button's column.
    QTest::newRow("top left") << QPoint(400, 100) << QRect(170, 125, 450, 300);
}

void TestColourDialog::popupPlacement()
{
    QFETCH(QPoint, button);
    QFETCH(QRect, popup);
    // Without a frame the window's inside starts exactly at (0, 0), so positions in the window are
    // also screen positions and can be compared with the popup's geometry.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 1000, 700);
    CColoredButton colourButton(&window);
    colourButton.setGeometry(QRect(button, QSize(25, 25)));
    colourButton.setColor(QStringLiteral("#80ff0000"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowHost host;
    host.window = &window;
    IEditor::setInstance(&host);
    // A failed comparison returns from the test early, and the guard clears the global even then.
    // It is declared after the host, so it runs before the host is destroyed.
    const auto unregister = qScopeGuard([] { IEditor::setInstance(nullptr); });

    QRect shown;
    QColor shownColour;
    QString title;
    Qt::WindowFlags flags;
    bool fixed = false;
    // Looks for the running popup until it is there.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&]() {
        // The timer fires inside the popup's own event loop, since pickColor does not return while
        // the popup is open. Until the popup is the active modal widget, the round ends and the
        // next one looks again.
        auto *dialog = qobject_cast<CColorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        // The popup's state is copied out here and compared after pickColor has returned: the
        // dialog need not exist by then, and a failed QCOMPARE in the lambda would leave only the
        // lambda.
        shown = dialog->geometry();
        shownColour = dialog->color();
        title = dialog->windowTitle();
        flags = dialog->windowFlags();
        fixed = dialog->minimumSize() == dialog->maximumSize();
        // Without this key the popup would stay open and pickColor would not return.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // The timer has to be running before pickColor is called, because the call blocks.
    poll.start();
    QSignalSpy changed(&colourButton, &CColoredButton::colorChanged);
    colourButton.pickColor(QStringLiteral("Background"));
    QCOMPARE(shown, popup);
    QCOMPARE(shownColour, QColor(255, 0, 0, 128));
    QCOMPARE(title, QStringLiteral("Background"));
    // The window carries other flags as well, so the two of interest are masked out first.
    QCOMPARE(flags & (Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
             Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QVERIFY(fixed);
    // Leaving the popup with Escape chooses nothing: the button sends no signal and its text stays
    // as it was set.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(colourButton.color(), QStringLiteral("#80ff0000"));
}

KESTROVA_WIDGETS_TEST_MAIN(TestColourDialog)
#include "tst_colour_dialog.moc"
