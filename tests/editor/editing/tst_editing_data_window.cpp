// Item-map and convert commands in the started editor, under a real display (xvfb-run), on the sample's
// "Pictures" gallery: commands handed to the window's host interface as their makers will hand them,
// the picture in the preview, Edit > Undo and the undo history window.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorsamplefixture.h"
#include "blockdata/cgenericmapmodel.h"
#include "tree/cmagazine.h"
#include "blockdata/cblockprocessor.h"
#include "cmapmodelcommand.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "ctransformblockcommand.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QQuickItem>
#include <QQuickView>
#include <QUndoStack>
#include <QUndoView>

// Qt Test runs initTestCase first, which starts the editor through the fixture and fills m_editor.
// The one test then sends two commands through the host interface, takes them back in reverse
// order, and checks both the data and the rendered picture after the steps.
class TestEditingDataWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void addAndConvertUndone();

private:
    QQuickView *view() const;
    QColor pixelOfMagazine(double x, double y) const;
    QAction *editEntry(const QString &prefix) const;

    CEditorSampleFixture m_fixture;
    CEditor *m_editor = nullptr;
};

void TestEditingDataWindow::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test function, so m_editor is not used
    // while it is still null.
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    QVERIFY2(m_fixture.openSample(), qPrintable(m_fixture.error()));
    m_editor = m_fixture.editor();
    m_editor->ui()->spinBoxScale->setValue(50);
    // The spin box counts in percent, so 50 has to arrive as a scale of 0.5; the check polls
    // rather than reading the scale once.
    QTRY_COMPARE(m_editor->scale(), 0.5);
}

QQuickView *TestEditingDataWindow::view() const
{
    return CContentController::instance()->view();
}

// Takes x and y as fractions of the magazine's width and height, so (0.5, 0.6) is the middle
// column, 60% of the way down, at whatever scale the editor shows it.
QColor TestEditingDataWindow::pixelOfMagazine(double x, double y) const
{
    auto *magazine = view()->rootObject()->findChild<QQuickItem *>(QStringLiteral("magazineInEditor"));
    const QRectF rect = magazine->mapRectToScene(QRectF(0, 0, magazine->width(), magazine->height()));
    const QImage picture = view()->grabWindow();
    const QPointF point(rect.x() + x * rect.width(), rect.y() + y * rect.height());
    // The grabbed image is in device pixels while the scene point is not: at a ratio of 2, point
    // (100, 50) is read at pixel (200, 100).
    return picture.pixelColor((point * picture.devicePixelRatio()).toPoint());
}

QAction *TestEditingDataWindow::editEntry(const QString &prefix) const
{
    auto *menu = m_editor->findChild<QMenu *>(QStringLiteral("menu_Edit"));
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        // Matching by prefix also finds an entry whose text goes on after the word; the first
        // match wins, and a missing menu or entry gives nullptr.
        if (action->text().startsWith(prefix))
            return action;
    }
    return nullptr;
}

void TestEditingDataWindow::addAndConvertUndone()
{
    CMagazine *magazine = CContentController::instance()->project()->magazine();
    CBlock *gallery = nullptr;
    for (int page = 0; page < magazine->pageCount() && !gallery; ++page)
        gallery = qobject_cast<CBlock *>(magazine->pageAt(page)->childByName(QStringLiteral("Pictures")));
    QVERIFY(gallery);
    // From an empty gallery (the sample's shows its pictures), so that the added picture is the one shown.
    gallery->processor()->mapModel()->clearModel();
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));

    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The picture has to be on disk before the command runs, since the command gets the bare file
    // name.
    QVERIFY(red.save(CAppPaths::cachePath() + QStringLiteral("red.png")));
    IEditor *host = m_editor;
    auto *add = new CMapModelCommand(gallery->path());
    add->addImageItem(0, 0, QStringLiteral("red.png"));
    host->execCommand(add);
    QCOMPARE(gallery->processor()->mapModel()->count(), 1);
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(Qt::red));

    auto *convert = new CTransformBlockCommand({gallery->path()});
    // The target kind is set before execCommand, because the conversion is checked right after
    // that call.
    convert->setTargetKind(CBlock::Animation);
    host->execCommand(convert);
    QCOMPARE(gallery->delegateType(), CBlock::Animation);

    editEntry(QStringLiteral("Undo"))->trigger();
    QCOMPARE(gallery->delegateType(), CBlock::Gallery);
    // The item added before the conversion must survive the way to an animation and back.
    QCOMPARE(gallery->processor()->mapModel()->count(), 1);
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(Qt::red));

    m_editor->ui()->actionShowUndoActions->setChecked(true);
    auto *undoView = m_editor->findChild<QUndoView *>();
    QVERIFY(undoView);
    QTRY_VERIFY(undoView->isVisible());
    QStringList entries;
    for (int row = 0; row < undoView->model()->rowCount(); ++row)
        entries.append(undoView->model()->index(row, 0).data().toString());
    QVERIFY2(entries.contains(QStringLiteral("Add image item on delegate")), qPrintable(entries.join(", ")));
    // "Convert" is still listed although it was undone: an undo stack drops undone commands when a
    // new one is pushed.
    QVERIFY2(entries.contains(QStringLiteral("Convert")), qPrintable(entries.join(", ")));

    editEntry(QStringLiteral("Undo"))->trigger();
    QCOMPARE(gallery->processor()->mapModel()->count(), 0);
    QTRY_COMPARE(pixelOfMagazine(0.5, 0.6), QColor(QStringLiteral("#e0a030")));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // Qt requires this attribute to be set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEditingDataWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editing_data_window.moc"
