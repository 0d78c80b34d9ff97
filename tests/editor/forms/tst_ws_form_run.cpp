// The widget-settings panel in the started editor, under a real display (xvfb-run): the inspector column
// shows it with its header, and the controls of its pages answer keys and paint as the form made them.
#include "ceditor.h"
#include "ceditorstartup.h"
#include "cinspectorwidget.h"
#include "ccontentcontroller.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

class TestWsFormRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsPanel();
    void galleryPage();
    void model3dPage();

private:
    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return m_panel->findChild<T *>(QLatin1String(name));
    }
    void showPage(const char *name);

    std::unique_ptr<CEditorStartup> m_startup;
    CEditor *m_editor = nullptr;
    CInspectorWidget *m_panel = nullptr;
};

void TestWsFormRun::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    m_startup = std::make_unique<CEditorStartup>();
    QCOMPARE(m_startup->start(*qApp, {QStringLiteral("Kestrova")}, {}), 0);
    m_editor = m_startup->editor();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    m_editor->showNormal();
    m_editor->resize(1600, 900);
    m_panel = m_editor->findChild<CInspectorWidget *>();
    QVERIFY(m_panel);
}

void TestWsFormRun::cleanupTestCase()
{
    m_startup.reset();
    if (CContentController::instance()) {
        CContentController::shutdown();
        delete CContentController::instance();
    }
}

void TestWsFormRun::showPage(const char *name)
{
    auto *stack = control<QStackedWidget>("delegatesStackWidget");
    stack->setCurrentWidget(control(name));
    QTRY_VERIFY(control(name)->isVisible());
}

void TestWsFormRun::showsPanel()
{
    QTRY_VERIFY(m_panel->isVisible());
    auto *title = control<QLabel>("labelWidget");
    QVERIFY(title->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Widget"));
    const QRect inWindow(m_panel->mapTo(m_editor, QPoint()), m_panel->size());
    QVERIFY(m_editor->rect().intersects(inWindow));
}

void TestWsFormRun::galleryPage()
{
    showPage("galleryDelegate");
    auto *carousel = control<QSlider>("delegateGalleryCarousel");
    QVERIFY(carousel->isVisible());
    QTest::keyClick(carousel, Qt::Key_End);
    QCOMPARE(carousel->value(), 6);

    auto *view = control<QAbstractItemView>("delegateGalleryMapView");
    QTRY_VERIFY(view->isVisible() && view->height() >= 200);
    const QPoint centre = view->mapTo(m_editor, view->rect().center());
    const QImage picture = m_editor->grab().toImage();
    QVERIFY(picture.rect().contains(centre));
    QCOMPARE(picture.pixelColor(centre).name(), QStringLiteral("#333333"));
}

void TestWsFormRun::model3dPage()
{
    showPage("model3dDelegate");
    auto *fov = control<QSpinBox>("delegateModel3DFov");
    QCOMPARE(fov->value(), 45);
    QTest::keyClick(fov, Qt::Key_Up);
    QCOMPARE(fov->value(), 46);
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWsFormRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ws_form_run.moc"
