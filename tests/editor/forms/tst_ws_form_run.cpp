// The widget-settings panel in the started editor, under a real display (xvfb-run): the inspector column
// shows it with its header, and the controls of its pages answer keys and paint as the form made them.
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "cinspectorwidget.h"
#include "currentblock.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

class TestWsFormRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsPanel();
    void galleryPage();
    void model3dPage();
    void tablePage();
    void timerPageFocus();

private:
    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return m_panel->findChild<T *>(QLatin1String(name));
    }
    void showPage(CBlock::DelegateEnum kind, const char *name);
    void reveal(QWidget *widget);
    bool holdsFocus(QWidget *widget) const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
    CInspectorWidget *m_panel = nullptr;
};

void TestWsFormRun::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    m_editor->resize(1600, 900);
    // The panel stands on the object inspector's first page, which its tab button shows for a current block;
    // it is made when a block is first current.
    QVERIFY(makeBlockCurrent(m_editor));
    m_panel = m_editor->findChild<CInspectorWidget *>();
    QVERIFY(m_panel);
    auto *settings = m_editor->findChild<QToolButton *>(QStringLiteral("tbSettings"));
    QVERIFY(settings);
    QTest::mouseClick(settings, Qt::LeftButton);
}

// The panel shows the page of the current block's kind, so a new block of that kind becomes current.
void TestWsFormRun::showPage(CBlock::DelegateEnum kind, const char *name)
{
    QVERIFY(makeBlockCurrent(m_editor, kind));
    auto *stack = control<QStackedWidget>("delegatesStackWidget");
    QTRY_COMPARE(stack->currentWidget(), control(name));
    QTRY_VERIFY(control(name)->isVisible());
}

// Scrolls the inspector column until widget shows.
void TestWsFormRun::reveal(QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(widget, 0, 0);
    }
    QTRY_VERIFY(widget->isVisible() && !widget->visibleRegion().isEmpty());
}

// True when the window's focus is on widget or inside it (a spin box passes focus to its line edit).
bool TestWsFormRun::holdsFocus(QWidget *widget) const
{
    QWidget *focus = m_editor->focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

void TestWsFormRun::showsPanel()
{
    QTRY_VERIFY(m_panel->isVisible());
    auto *title = control<QLabel>("labelWidget");
    QVERIFY(title->isVisible());
    // The header names the kind of the current block, an article.
    QCOMPARE(title->text(), QStringLiteral("Text"));
    const QRect inWindow(m_panel->mapTo(m_editor, QPoint()), m_panel->size());
    QVERIFY(m_editor->rect().intersects(inWindow));
}

void TestWsFormRun::galleryPage()
{
    showPage(CBlock::Gallery, "galleryDelegate");
    // The panel starts with the carousel settings hidden (the slider style); they show for a carousel.
    control("frameGalleryCarouselSettings")->show();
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
    showPage(CBlock::Model3D, "model3dDelegate");
    auto *fov = control<QSpinBox>("delegateModel3DFov");
    QCOMPARE(fov->value(), 45);
    QTest::keyClick(fov, Qt::Key_Up);
    QCOMPARE(fov->value(), 46);
}

void TestWsFormRun::tablePage()
{
    showPage(CBlock::Table, "tableDelegate");
    QVERIFY(control("frame_3")->isVisible());
    // A new table block has the list layout, whose templates are 1 to 4.
    auto *first = control<QPushButton>("pushButtonTemplate_1");
    auto *second = control<QPushButton>("pushButtonTemplate_2");
    reveal(second);
    const auto checkedTemplates = [this] {
        QStringList names;
        for (QPushButton *button : control("scrollAreaWidgetContents")->findChildren<QPushButton *>()) {
            if (button->isChecked())
                names.append(button->objectName());
        }
        return names;
    };
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(checkedTemplates(), QStringList{"pushButtonTemplate_2"});
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(checkedTemplates(), QStringList{"pushButtonTemplate_1"});
    // A second click on the checked template keeps it checked.
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(checkedTemplates(), QStringList{"pushButtonTemplate_1"});

    // The field table belongs to the layouts with data fields, such as Table.
    control<QComboBox>("delegateTableLayoutType")->setCurrentIndex(2);
    auto *fields = control<QAbstractItemView>("tableItemFields");
    reveal(fields);
    QVERIFY(fields->height() >= 120);
    const QPoint centre = fields->mapTo(m_editor, fields->rect().center());
    const QImage picture = m_editor->grab().toImage();
    QVERIFY(picture.rect().contains(centre));
    QCOMPARE(picture.pixelColor(centre).name(), QStringLiteral("#333333"));
}

void TestWsFormRun::timerPageFocus()
{
    showPage(CBlock::VarTimer, "varTimerDelegate");
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor));
    // On a loaded machine something the page shows late can still take the focus between two steps: each
    // step starts again from its own field until Tab lands where the order says.
    QWidget *from = control("delegateTimerRepeats");
    for (const char *next : {"delegateTimerTriggerOnStart", "delegateTimerInterval"}) {
        QWidget *to = control(next);
        const auto tabFrom = [this, from, to] {
            from->setFocus(Qt::TabFocusReason);
            if (!holdsFocus(from))
                return false;
            QTest::keyClick(m_editor->focusWidget(), Qt::Key_Tab);
            return holdsFocus(to);
        };
        QTRY_VERIFY2(tabFrom(), next);
        from = to;
    }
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
