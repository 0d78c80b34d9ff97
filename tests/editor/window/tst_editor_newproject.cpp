// A project made by File > New as a new user makes it, in the started editor (xvfb-run), one project
// after another in the same run: the zoom box tells the zoom the page is drawn at, new widgets are numbered
// from 1 in every project, and each of the eight handles of a picture block resizes it by the pointer's
// travel, also after the project was saved and opened again. Mouse and keys go to the view's window at
// points computed from the document's geometry and the view's scale; the results are read from the view's
// picture, the content tree and the document.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "testmain.h"
#include "ui_ceditor.h"

#include <QApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QSpinBox>
#include <QToolButton>
#include <QUndoStack>

namespace {
constexpr int Timeout = 10000;

const QColor pictureColour(0x30, 0x70, 0xf0);

// The page's background in a new project and the view's around it.
bool isPagePixel(const QColor &colour)
{
    return colour.red() > 240 && colour.green() > 240 && colour.blue() > 240;
}
}

class TestEditorNewProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void zoomBoxShowsScale_data();
    void zoomBoxShowsScale();
    void widgetsNumberedAnew();
    void handlesResize_data();
    void handlesResize();
    void listShowsRows();

private:
    CEditor *editor() const { return m_fixture.editor(); }
    QQuickView *view() const { return m_fixture.view(); }
    // A new project from the start dialog, shown and at rest.
    bool newProject();
    // The fixture's view helpers, and a picture block showing the test's picture.
    QRectF pageBox() const { return m_fixture.pageBox(); }
    QPointF onView(double x, double y) const { return m_fixture.onView(x, y); }
    CBlock *addByButton(const char *button) { return m_fixture.addByButton(button); }
    CBlock *addPicture() { return m_fixture.addPicture(m_picture, pictureColour); }
    QQuickItem *blockScene(const CBlock *block) const { return m_fixture.blockScene(block); }
    static QList<QQuickItem *> named(QQuickItem *below, const QString &name)
    {
        return CEditorSampleFixture::named(below, name);
    }
    static QString textBelow(QQuickItem *item) { return CEditorSampleFixture::textBelow(item); }
    // The width in view pixels of the page drawn along the view's middle row, read from its picture.
    int drawnPageWidth() const;
    // The size in view pixels of the picture drawn around the point, read from the view's picture.
    QSizeF pictureExtent(QPointF centre) const;
    void drag(QPointF from, QPointF to);

    CEditorSampleFixture m_fixture;
    QTemporaryDir m_folder;
    QString m_picture;
};

void TestEditorNewProject::cleanupTestCase()
{
    CEditorHooks::setOpenFilesHook({});
}

void TestEditorNewProject::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The picture a new image block asks for: a plain colour.
    m_picture = m_folder.filePath(QStringLiteral("picture.png"));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(pictureColour);
    QVERIFY(picture.save(m_picture));
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.error()));
    // All of the window on the display, so that drags find it under the pointer.
    editor()->resize(1260, 980);
    editor()->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(editor()));
}

bool TestEditorNewProject::newProject()
{
    if (!m_fixture.newBlankProject()) {
        qWarning() << m_fixture.error();
        return false;
    }
    editor()->activateWindow();
    return QTest::qWaitForWindowActive(editor()) && m_fixture.settle();
}

int TestEditorNewProject::drawnPageWidth() const
{
    const QImage picture = view()->grabWindow();
    const double ratio = picture.devicePixelRatio();
    const int y = int(pageBox().center().y() * ratio);
    int first = -1;
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        if (isPagePixel(picture.pixelColor(x, y))) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? 0 : int((last - first + 1) / ratio);
}

QSizeF TestEditorNewProject::pictureExtent(QPointF centre) const
{
    const QImage picture = view()->grabWindow();
    const double ratio = picture.devicePixelRatio();
    const auto run = [&picture](QPoint from, QPoint step) {
        int length = 0;
        for (QPoint at = from; picture.rect().contains(at) && picture.pixelColor(at) == pictureColour; at += step)
            ++length;
        return length;
    };
    // Beside the centre lines, where the handles in the middle of the frame's sides lie.
    const QPoint row = ((centre + QPointF(0, 8)) * ratio).toPoint();
    const QPoint column = ((centre + QPointF(8, 0)) * ratio).toPoint();
    return QSizeF(run(row, {1, 0}) + run(row, {-1, 0}) - 1, run(column, {0, 1}) + run(column, {0, -1}) - 1)
           / ratio;
}

void TestEditorNewProject::drag(QPointF from, QPointF to)
{
    constexpr int steps = 12;
    QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(view(), (from + (to - from) * i / steps).toPoint(), 10);
    QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, to.toPoint(), 10);
}

void TestEditorNewProject::zoomBoxShowsScale_data()
{
    QTest::addColumn<int>("zoomBefore"); // the zoom box before File > New; 0: as the last project left it
    QTest::newRow("a new project") << 0;
    QTest::newRow("another after it") << 0;
    QTest::newRow("after zooming to 100 %") << 100;
}

// A new project is fitted into the view, and the zoom box reads the zoom the page is drawn at.
void TestEditorNewProject::zoomBoxShowsScale()
{
    QFETCH(int, zoomBefore);
    if (zoomBefore > 0) {
        editor()->ui()->spinBoxScale->setValue(zoomBefore);
        QTRY_COMPARE(editor()->scale(), zoomBefore / 100.0);
    }
    QVERIFY(newProject());
    QSpinBox *box = editor()->ui()->spinBoxScale;
    const QWidget *area = editor()->ui()->scrollAreaQuick;
    const double fit = qMin(double(area->width()) / editor()->magazine()->width(),
                            double(area->height()) / editor()->magazine()->height());
    const int fitting = int(fit * 99.5);
    QTRY_COMPARE_WITH_TIMEOUT(box->value(), fitting, Timeout);
    QTRY_COMPARE(editor()->scale(), fitting / 100.0);
    QCOMPARE(box->text(), QString::number(fitting) + QLatin1Char('%'));
    const double designWidth = editor()->magazine()->width();
    QTRY_VERIFY2(qAbs(drawnPageWidth() - designWidth * fitting / 100.0) <= 3,
                 qPrintable(QStringLiteral("%1 px drawn, %2 % of %3").arg(drawnPageWidth()).arg(fitting)
                                .arg(designWidth)));
}

// Each new project numbers its new widgets from 1, whatever the projects before it held.
void TestEditorNewProject::widgetsNumberedAnew()
{
    for (int project = 0; project < 2; ++project) {
        QVERIFY(newProject());
        CBlock *text = addByButton("pushButtonBlockText");
        QVERIFY(text);
        CBlock *image = addPicture();
        QVERIFY(image && image != text);
        CBlock *second = addByButton("pushButtonBlockText");
        QVERIFY(second && second != text);
        const QStringList titles{text->title(), image->title(), second->title()};
        QCOMPARE(titles, (QStringList{QStringLiteral("Text 1"), QStringLiteral("Image 1"),
                                      QStringLiteral("Text 2")}));
        // As the tree and the document show them.
        QCOMPARE(m_fixture.row(QStringLiteral("Image 1")).data().toString(), QStringLiteral("Image 1"));
        const QByteArray document = m_fixture.document();
        for (const QString &title : titles)
            QVERIFY2(document.contains("<title>" + title.toUtf8() + "</title>"), qPrintable(title));
        QVERIFY(!document.contains("<title>Text 3</title>"));
    }
}

void TestEditorNewProject::handlesResize_data()
{
    QTest::addColumn<QString>("handle");
    // The pointer's travel in view pixels: also across the handle's own direction, which changes nothing.
    QTest::addColumn<QPointF>("travel");
    QTest::addColumn<bool>("reopened"); // the project saved and opened again before the drag
    const QList<std::pair<const char *, QPointF>> handles{
        {"resizeTop", {20, 58}},         {"resizeBottom", {-20, -40}},   {"resizeLeft", {50, 15}},
        {"resizeRight", {-45, 25}},      {"resizeLeftTop", {40, 30}},    {"resizeRightTop", {-40, 30}},
        {"resizeRightBottom", {-40, -30}}, {"resizeLeftBottom", {-30, 35}}};
    for (bool reopened : {false, true}) {
        for (const auto &[name, travel] : handles) {
            QTest::addRow("%s%s", name, reopened ? " reopened" : "")
                << QString::fromLatin1(name) << travel << reopened;
        }
    }
}

// A drag of one of the eight handles of a new picture block moves the handle's edges by the pointer's
// travel in design pixels and keeps the other edges, in one undo entry; the document has the new size.
void TestEditorNewProject::handlesResize()
{
    QFETCH(QString, handle);
    QFETCH(QPointF, travel);
    QFETCH(bool, reopened);
    QVERIFY(newProject());
    // A title first, wide and low, then the picture, which is put above it.
    CBlock *heading = addByButton("pushButtonBlockText");
    QVERIFY(heading);
    heading->setGeometry(0.125, 0.05, 0.75, 0.12);
    CBlock *image = addPicture();
    QVERIFY(image);
    const QString title = image->title();
    if (reopened) {
        const QString file = m_folder.filePath(QStringLiteral("%1.oka").arg(QTest::currentDataTag()));
        QVERIFY2(m_fixture.saveAs(file), qPrintable(m_fixture.error()));
        QVERIFY2(m_fixture.open(file), qPrintable(m_fixture.error()));
        image = qobject_cast<CBlock *>(m_fixture.object(title));
        QVERIFY(image);
        QVERIFY(CContentController::currentPage() == image->parentItem());
        const QRectF start = image->geometry().rect();
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier,
                          onView(start.center().x(), start.center().y()).toPoint());
        QTRY_COMPARE(editor()->selectedPaths(), QStringList{image->path()});
    }
    QTRY_VERIFY(blockScene(image));
    QVERIFY(m_fixture.settle());
    const QRectF start = image->geometry().rect();
    const double designWidth = editor()->magazine()->width();
    const double designHeight = editor()->magazine()->height();
    const double scale = pageBox().width() / designWidth;
    QVERIFY(qAbs(scale - editor()->scale()) < 0.01);
    const double column = handle.contains(QLatin1String("Left")) ? 0 : handle.contains(QLatin1String("Right")) ? 1
                                                                                                            : 0.5;
    const double row = handle.contains(QLatin1String("Top")) ? 0 : handle.contains(QLatin1String("Bottom")) ? 1
                                                                                                          : 0.5;
    const QPointF from = onView(start.x() + column * start.width(), start.y() + row * start.height());
    QVERIFY(QRectF(QPointF(), view()->size()).contains(from + travel));
    const int entries = editor()->undoStack()->count();
    drag(from, from + travel);

    // The moving edges follow the pointer, in design pixels; the others stay.
    const double dx = column == 0.5 ? 0 : travel.x() / scale;
    const double dy = row == 0.5 ? 0 : travel.y() / scale;
    const double left = start.left() * designWidth + (column == 0 ? dx : 0);
    const double right = start.right() * designWidth + (column == 1 ? dx : 0);
    const double top = start.top() * designHeight + (row == 0 ? dy : 0);
    const double bottom = start.bottom() * designHeight + (row == 1 ? dy : 0);
    const auto shows = [&] {
        const QRectF now = image->geometry().rect();
        return qAbs(now.left() * designWidth - left) <= 2 && qAbs(now.right() * designWidth - right) <= 2
               && qAbs(now.top() * designHeight - top) <= 2 && qAbs(now.bottom() * designHeight - bottom) <= 2;
    };
    const auto sizes = [&] {
        const QRectF now = image->geometry().rect();
        return QStringLiteral("%1,%2 %3 x %4, expected %5,%6 %7 x %8")
            .arg(now.x() * designWidth).arg(now.y() * designHeight).arg(now.width() * designWidth)
            .arg(now.height() * designHeight).arg(left).arg(top).arg(right - left).arg(bottom - top);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(shows(), qPrintable(sizes()), Timeout);
    QTest::qWait(200);
    QVERIFY2(shows(), qPrintable(sizes()));
    QCOMPARE(editor()->undoStack()->count(), entries + 1);
    // The picture is drawn fitted into the new box (its sides keep 4:3).
    const QSizeF box((right - left) * scale, (bottom - top) * scale);
    const QSizeF fitted = QSizeF(4, 3).scaled(box, Qt::KeepAspectRatio);
    const QPointF centre = onView((left + right) / 2 / designWidth, (top + bottom) / 2 / designHeight);
    QTRY_VERIFY2(qAbs(pictureExtent(centre).width() - fitted.width()) <= 3
                     && qAbs(pictureExtent(centre).height() - fitted.height()) <= 3,
                 qPrintable(QStringLiteral("drawn %1 x %2, fitted %3 x %4").arg(pictureExtent(centre).width())
                                .arg(pictureExtent(centre).height()).arg(fitted.width()).arg(fitted.height())));
    const QString width = QString::number(image->geometry().rect().width(), 'g', 6);
    QVERIFY2(m_fixture.document().contains(width.toUtf8()), qPrintable(width));
}

// A list (a table block in its List layout) fed from a CSV file and connected to no group shows the hint
// that it has none, and each row as its fields in the file's column order, without the row's key.
void TestEditorNewProject::listShowsRows()
{
    QVERIFY(newProject());
    CBlock *list = addByButton("pushButtonBlockTable");
    QVERIFY(list);
    const QString csv = m_folder.filePath(QStringLiteral("people.csv"));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("name,city,score\nAnna,Oslo,12\nBo,Bergen,7\nCarl,Troms\xc3\xb8,3\n");
    file.close();
    QVERIFY2(m_fixture.importCsv(csv, QStringLiteral("People")), qPrintable(m_fixture.error()));
    QCOMPARE(list->dataSourceType(), CBlock::SqlDataSource);
    QVERIFY(m_fixture.document().contains(list->database().toUtf8()));

    QQuickItem *scene = blockScene(list);
    QVERIFY(scene);
    const QStringList rows{QStringLiteral("Anna; Oslo; 12; "), QStringLiteral("Bo; Bergen; 7; "),
                           QStringLiteral("Carl; Troms\u00f8; 3; ")};
    const auto shown = [scene] {
        QStringList texts;
        for (QQuickItem *slot : named(scene, QStringLiteral("tablePlaceholder")))
            texts.append(textBelow(slot));
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shown(), rows, Timeout);
    const QList<QQuickItem *> hints = named(scene, QStringLiteral("noConnectedGroup"));
    QCOMPARE(hints.size(), 1);
    QVERIFY(hints.first()->isVisible());
    QCOMPARE(hints.first()->property("text").toString(), QStringLiteral("No connected group"));
    // Drawn: the first row's grey box, with its text in it.
    QQuickItem *first = named(scene, QStringLiteral("tablePlaceholder")).first();
    const QRectF box = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
    QVERIFY(QRectF(QPointF(), view()->size()).contains(box));
    const QImage picture = view()->grabWindow();
    const QPointF corner = box.topLeft() + QPointF(4, 4);
    QCOMPARE(picture.pixelColor((corner * picture.devicePixelRatio()).toPoint()), QColor(0xdd, 0xdd, 0xdd));
    int dark = 0;
    for (int y = int(box.top()) + 2; y < int(box.bottom()) - 2; ++y) {
        for (int x = int(box.left()) + 2; x < int(box.right()) - 2; ++x)
            dark += picture.pixelColor(QPointF(x, y).toPoint() * picture.devicePixelRatio()).lightness() < 100;
    }
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTest::setMainSourcePath(__FILE__);
    TestEditorNewProject test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_newproject.moc"
