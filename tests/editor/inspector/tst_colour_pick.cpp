// The colour popup over the started editor under a real display (xvfb-run): its eyedropper shows the
// editor's blocks while it picks and takes the colour of the screen's pixel under the released mouse, here
// the background of the sample's cover in the preview.
#include "ccolordialog.h"
#include "ccoloredbutton.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

class TestColourPick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pickFromCover();

private:
    // A point of the sample's cover background on the screen.
    QPoint coverBackground() const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
};

// The sample opened through File > Open with its cover shown at 30 %, the window on the screen (the pick
// reads the screen's pixels).
void TestColourPick::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    m_editor->setGeometry(0, 0, 1200, 860);
    QCOMPARE(IEditor::instance(), static_cast<IEditor *>(m_editor));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.showPage(1), qPrintable(m_fixture.error()));
    m_editor->ui()->spinBoxScale->setValue(30);
    QTRY_COMPARE(m_editor->scale(), 0.3);
}

QPoint TestColourPick::coverBackground() const
{
    return m_fixture.view()->mapToGlobal(m_fixture.onView(0.05, 0.95).toPoint());
}

namespace {
// The colour the primary screen shows at a point, as the eyedropper reads it.
QColor screenColour(const QPoint &point)
{
    const QPixmap pixel = QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1);
    return pixel.toImage().pixelColor(0, 0);
}
} // namespace

// The popup of a button at the window's bottom right: the eyedropper shows the blocks until the mouse is
// released over the cover, whose colour the popup then shows; Escape closes it and the button takes it.
void TestColourPick::pickFromCover()
{
    CColoredButton button(m_editor);
    button.setGeometry(m_editor->width() - 40, m_editor->height() - 40, 25, 25);
    button.setColor(QStringLiteral("#ff0000"));
    button.show();
    QTRY_COMPARE(m_fixture.pixelOnPage(0.05, 0.95), QColor(QStringLiteral("#20303a")));
    QCOMPARE(m_editor->showBlocks(), false);

    bool blocksWhilePicking = false;
    bool blocksAfterPick = true;
    QColor picked;
    QImage screenshot;
    QTimer poll;
    poll.setInterval(20);
    int ticks = 0;
    connect(&poll, &QTimer::timeout, [&]() {
        auto *dialog = qobject_cast<CColorDialog *>(QApplication::activeModalWidget());
        // A popup that never becomes active is closed after ten seconds, so the test fails, not hangs.
        if (dialog && ++ticks > 500) {
            poll.stop();
            dialog->close();
        }
        if (!dialog || !dialog->isActiveWindow())
            return;
        poll.stop();
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("eyeDropper")), Qt::LeftButton);
        blocksWhilePicking = m_editor->showBlocks();
        // The pick reads the X screen, where Xvfb can show the view blank for a moment while it draws the
        // blocks or after the popup was shown over it: released, as a user would, once the screen shows
        // the cover there (at most ten seconds, then the comparisons below fail).
        const QPoint at = coverBackground();
        QDeadlineTimer shown(10000);
        while (screenColour(at) != QColor(QStringLiteral("#20303a")) && !shown.hasExpired())
            QTest::qWait(20);
        QTest::mouseRelease(dialog, Qt::LeftButton, Qt::NoModifier, dialog->mapFromGlobal(at));
        blocksAfterPick = m_editor->showBlocks();
        auto *preview = dialog->findChild<QWidget *>(QStringLiteral("preview"));
        picked = preview->property("color").value<QColor>();
        screenshot = preview->grab().toImage();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start();
    button.pickColor(QStringLiteral("Colour"));
    QVERIFY(blocksWhilePicking);
    QVERIFY(!blocksAfterPick);
    QCOMPARE(picked, QColor(QStringLiteral("#20303a")));
    // The swatch shows the picked colour in its middle.
    QCOMPARE(screenshot.pixelColor(screenshot.rect().center()), QColor(QStringLiteral("#20303a")));
    QCOMPARE(button.color(), QStringLiteral("#20303a"));
    QVERIFY(!QApplication::activeModalWidget());
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestColourPick test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_colour_pick.moc"
