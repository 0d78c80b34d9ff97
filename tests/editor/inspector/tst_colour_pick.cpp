// The colour popup over the started editor under a real display (xvfb-run): its eyedropper shows the
// editor's blocks while it picks and takes the colour of the screen's pixel under the released mouse, here
// the background of the sample's cover in the preview.
#include "ccachecontroller.h"
#include "ccolordialog.h"
#include "ccoloredbutton.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorstartup.h"
#include "ceditorutils.h"
#include "cformtemplates.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

class TestColourPick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pickFromCover();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QQuickView *view() const;
    // A point of the sample's cover background on the screen.
    QPoint coverBackground() const;

    std::unique_ptr<CEditorStartup> m_startup;
    CEditor *m_editor = nullptr;
    QTemporaryDir m_folder;
};

void TestColourPick::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    // Questions of the loading (nested pages and the like) take their default answer.
    CEditorHooks::setMessageBoxHook([](QMessageBox &box) {
        return box.defaultButton() ? int(box.standardButton(box.defaultButton())) : int(QMessageBox::Ok);
    });
    const QString package = m_folder.filePath(QStringLiteral("sample.oka"));
    const KestrovaTest::ToolResult tool = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(tool.exitCode == 0, qPrintable(tool.err));

    m_startup = std::make_unique<CEditorStartup>();
    QCOMPARE(m_startup->start(*qApp, {QStringLiteral("Kestrova")}, {}), 0);
    m_editor = m_startup->editor();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    m_editor->showNormal();
    m_editor->setGeometry(0, 0, 1200, 860);
    // The start dialog opens on the first run after a moment, and again at start-up; it would cover the
    // preview, so it is closed whenever it shows.
    QVERIFY(QTest::qWaitFor([this]() { return m_editor->findChild<CFormTemplates *>() != nullptr; }, 3000));
    auto *startDialog = m_editor->findChild<CFormTemplates *>();
    startDialog->installEventFilter(this);
    startDialog->close();
    QCOMPARE(IEditor::instance(), static_cast<IEditor *>(m_editor));

    CContentController *controller = CContentController::instance();
    CMagazineScriptAdaptor *adaptor = controller->project()->magazine()->magazineScriptAdaptor();
    QSignalSpy opened(adaptor, &CMagazineScriptAdaptor::eventOpenedProject);
    QSignalSpy imported(controller->cacheController(), &CCacheController::cacheImported);
    controller->cacheController()->loadCacheFile(package);
    QTRY_COMPARE_WITH_TIMEOUT(imported.count(), 1, 30000);
    QVERIFY(controller->loadProjectFromFile(imported.first().first().toString()));
    QVERIFY(controller->setCurrentPageNumber(1, true));
    QTRY_VERIFY_WITH_TIMEOUT(opened.count() >= 1, 30000);
    QTRY_VERIFY(view()->rootObject()->property("magazineLoaded").toBool());
    m_editor->ui()->spinBoxScale->setValue(30);
    QTRY_COMPARE(m_editor->scale(), 0.3);
}

void TestColourPick::cleanupTestCase()
{
    CEditorHooks::setMessageBoxHook({});
    m_startup.reset();
    if (CContentController::instance()) {
        CContentController::shutdown();
        delete CContentController::instance();
    }
}

// Closes the start dialog as soon as it shows.
bool TestColourPick::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        QTimer::singleShot(0, qobject_cast<QWidget *>(watched), &QWidget::close);
    return false;
}

QQuickView *TestColourPick::view() const
{
    return CContentController::instance()->view();
}

QPoint TestColourPick::coverBackground() const
{
    auto *magazine = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QPointF point(rect.x() + 0.05 * rect.width(), rect.y() + 0.95 * rect.height());
    return view()->mapToGlobal(point.toPoint());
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
    QTRY_COMPARE(view()->grabWindow().pixelColor(view()->mapFromGlobal(coverBackground())),
                 QColor(QStringLiteral("#20303a")));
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
