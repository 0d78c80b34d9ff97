// The editor started as the program starts it, under a real display (xvfb-run), with the sample package
// imported into the cache and its document loaded: the open project's page in the preview at the zoom
// typed into the zoom box, the fit to the preview area, and the side and bottom panes opened and closed
// with their buttons.
#include "ccachecontroller.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "adaptors/cmagazinescriptadaptor.h"
#include "tree/cproject.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>

class TestEditorPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void typedScale();
    void fitScale();
    void treePane();
    void actionsPane();

private:
    QQuickView *view() const;
    QQuickItem *magazineItem() const;
    // The magazine's picture in the view, and a point of it given as fractions of its size.
    QRectF magazineRect() const;
    QColor pixelOfMagazine(double x, double y) const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
};

void TestEditorPreview::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    QVERIFY(view());
    QCOMPARE(view()->objectName(), QStringLiteral("QuickView"));
    QCOMPARE(m_editor->ui()->scrollAreaQuick->widget(), m_editor->viewWidget());
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    QVERIFY(CContentController::instance()->setCurrentPageNumber(1, true));
    QTRY_COMPARE(CContentController::currentPageNumber(), 1);
}

QQuickView *TestEditorPreview::view() const
{
    return CContentController::instance()->view();
}

QQuickItem *TestEditorPreview::magazineItem() const
{
    return view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
}

QRectF TestEditorPreview::magazineRect() const
{
    QQuickItem *magazine = magazineItem();
    return magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
}

QColor TestEditorPreview::pixelOfMagazine(double x, double y) const
{
    const QRectF rect = magazineRect();
    const QImage picture = view()->grabWindow();
    const QPointF point(rect.x() + x * rect.width(), rect.y() + y * rect.height());
    return picture.pixelColor((point * picture.devicePixelRatio()).toPoint());
}

// "50" typed into the zoom box shows the 1920-pixel design 960 pixels wide, with its cover's colours.
void TestEditorPreview::typedScale()
{
    QSpinBox *zoom = m_editor->ui()->spinBoxScale;
    zoom->setFocus();
    zoom->selectAll();
    QTest::keyClicks(zoom, QStringLiteral("50"));
    QTest::keyClick(zoom, Qt::Key_Enter);
    QCOMPARE(zoom->value(), 50);
    QTRY_COMPARE(m_editor->scale(), 0.5);
    QTRY_COMPARE(magazineRect().width(), 960.0);
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));
    QTRY_COMPARE(pixelOfMagazine(0.05, 0.95), QColor(QStringLiteral("#20303a")));
}

// The fit button shows the whole page inside the preview area.
void TestEditorPreview::fitScale()
{
    m_editor->ui()->spinBoxScale->setValue(300);
    QTRY_COMPARE(m_editor->scale(), 3.0);
    QTest::mouseClick(m_editor->ui()->checkBoxFitScale, Qt::LeftButton);
    QTRY_VERIFY(m_editor->scale() < 1.0);
    const QRectF area(QPointF(0, 0), QSizeF(m_editor->ui()->scrollAreaQuick->size()));
    QTRY_VERIFY2(area.contains(magazineRect()), qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                                               .arg(magazineRect().width())
                                                               .arg(magazineRect().height())
                                                               .arg(area.width())
                                                               .arg(area.height())));
}

void TestEditorPreview::treePane()
{
    Ui::CEditor *ui = m_editor->ui();
    QTRY_VERIFY(ui->splitter->sizes().at(0) > 0);
    QTest::mouseClick(ui->buttonShowHideTree, Qt::LeftButton);
    QCOMPARE(ui->splitter->sizes().at(0), 0);
    QVERIFY(!ui->actionProject_tree->isChecked());
    QTest::mouseClick(ui->buttonShowHideTree, Qt::LeftButton);
    QCOMPARE(ui->splitter->sizes().at(0), 275);
    QVERIFY(ui->actionProject_tree->isChecked());
}

void TestEditorPreview::actionsPane()
{
    Ui::CEditor *ui = m_editor->ui();
    QTest::mouseClick(ui->buttonOpenActions, Qt::LeftButton);
    QVERIFY(ui->actionActions->isChecked());
    QTRY_VERIFY(ui->splitterActions->sizes().at(1) > 0);
    auto *scripts = ui->frameActionsEditor->findChild<QWidget *>(QStringLiteral("scriptsEditor"));
    QVERIFY(scripts);
    QTRY_VERIFY(scripts->isVisible());
    QVERIFY(ui->frameActionsTable->isVisible());
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEditorPreview test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_preview.moc"
