// The colour controls of the inspectors: the coloured button and the colour text field.
#include "ccoloredbutton.h"
#include "ccolorlineedit.h"
#include "ceditorutils.h"
#include "csignalrecorder.h"
#include "widgetstestmain.h"

#include <QApplication>
#include <QMimeData>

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
};

void TestColourDialog::colouredButton()
{
    CColoredButton button;
    QCOMPARE(QByteArray(CEditorUtils::getValuePropertyName(&button)), QByteArray("color"));
    CSignalRecorder recorder;
    recorder.watch(&button, {QStringLiteral("colorChanged")});
    button.setColor(QStringLiteral("#80ff0000"));
    button.setColor(QStringLiteral("#80ff0000"));
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("colorChanged(#80ff0000)")});
    QCOMPARE(button.palette().color(QPalette::Button), QColor(255, 0, 0, 128));
    // The palette follows the text again whenever the button is shown.
    button.setPalette(QApplication::palette(&button));
    button.show();
    QCOMPARE(button.palette().color(QPalette::Button), QColor(255, 0, 0, 128));
    // Any different text counts, upper case of the same colour too.
    button.setColor(QStringLiteral("#80FF0000"));
    QCOMPARE(recorder.takeRecords(), QStringList{QStringLiteral("colorChanged(#80FF0000)")});
}

void TestColourDialog::colouredButtonReset()
{
    CColoredButton button;
    button.setColor(QStringLiteral("blue"));
    CSignalRecorder recorder;
    recorder.watch(&button, {QStringLiteral("colorChanged")});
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
    QTest::newRow("alpha first") << true << "#800000ff" << QColor(0, 0, 255, 128);
    QTest::newRow("rgba without alpha") << false << "rgba(0, 0, 255, 128)" << QColor();
    QTest::newRow("rgb") << false << "rgb(0, 255, 0)" << QColor(Qt::green);
    QTest::newRow("no colour") << true << "#80" << QColor();
}

void TestColourDialog::lineEditTyping()
{
    QFETCH(bool, showAlpha);
    QFETCH(QString, typed);
    QFETCH(QColor, color);
    CColorLineEdit edit;
    edit.setShowAlpha(showAlpha);
    edit.setColor(Qt::red);
    QSignalSpy changed(&edit, &CColorLineEdit::colorChanged);
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), typed);
    if (color.isValid()) {
        QCOMPARE(edit.color().rgba(), color.rgba());
        QCOMPARE(changed.constLast().constFirst().value<QColor>().rgba(), color.rgba());
    } else {
        QCOMPARE(edit.color(), QColor(Qt::red));
        QCOMPARE(changed.count(), 0);
    }
}

void TestColourDialog::lineEditEditingEnds()
{
    CColorLineEdit edit;
    edit.setShowAlpha(true);
    edit.setColor(Qt::red);
    QSignalSpy finished(&edit, &CColorLineEdit::colorEditingFinished);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("no colour"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("#ff0000"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.constFirst().constFirst().value<QColor>(), QColor(Qt::red));

    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("#400000ff"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(finished.count(), 2);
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
    QCOMPARE(changed.count(), 1);
}

void TestColourDialog::lineEditDrop()
{
    CColorLineEdit edit;
    edit.setShowAlpha(true);
    QMimeData colour;
    colour.setColorData(QColor(Qt::green));
    QMimeData text;
    text.setText(QStringLiteral(" rgba(0, 0, 255, 64) "));
    QMimeData other;
    other.setText(QStringLiteral("not a colour"));
    const QPoint centre = edit.rect().center();
    for (QMimeData *data : {&colour, &text, &other}) {
        QDragEnterEvent enter(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QCOMPARE(enter.isAccepted(), data != &other);
        QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        if (data == &colour)
            QCOMPARE(edit.color(), QColor(Qt::green));
    }
    QCOMPARE(edit.color().rgba(), QColor(0, 0, 255, 64).rgba());
    QCOMPARE(edit.text(), QStringLiteral("#400000ff"));
}

KESTROVA_WIDGETS_TEST_MAIN(TestColourDialog)
#include "tst_colour_dialog.moc"
