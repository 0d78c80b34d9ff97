// The gallery and media parts of /qml/ui on the engine (offscreen, software renderer): the gallery
// layouts loaded as a gallery view loads them, the book spreads and dots, diorama pins, the editor's
// resize handle and the page item's touch parts, the transition mask and the block placeholders.
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "blockdata/cgenericmapmodel.h"
#include "csceneharness.h"
#include "widgetstestmain.h"

#include <QCursor>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <memory>

// Qt Test runs the private slots in the order of their declaration. They share the engine, one
// window and a folder of four pictures, all set up by initTestCase. Otherwise each test builds its
// own scene with create or showGallery and holds it in a unique_ptr, so the scene is gone before
// the next row or test starts. The tests then drive the scene through its QML functions, its
// properties or mouse clicks, and read the outcome from properties or from a list of calls the
// scene records.
class TestUiParts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // A slot whose name ends in _data fills the table for the slot named without that ending,
    // which then runs once per row. The two names must stay in step, or the test finds no data to
    // fetch.
    void scenesCompile_data();
    void scenesCompile();
    void layoutsLoadCleanly_data();
    void layoutsLoadCleanly();
    void galleryLayouts_data();
    void galleryLayouts();
    void listWithMissingFile();
    void bookEndsWithEmptyPage();
    void flipBookPages();
    void dots_data();
    void dots();
    void pinClicks();
    void pinMoves_data();
    void pinMoves();
    void resizeCursor_data();
    void resizeCursor();
    void resizeDragType_data();
    void resizeDragType();
    void touchEvents_data();
    void touchEvents();
    void multitouch();
    void transitionMask_data();
    void transitionMask();
    void placeholders();
    void model3dControls();

private:
    // A scene made from the text as if it lay in /qml, on the engine.
    static std::unique_ptr<QObject> create(const QByteArray &text);
    // GalleryHost.qml with that layout over the images (a name in missing stands for a file that is not
    // there), shown in the window.
    std::unique_ptr<QObject> showGallery(const QString &layout, int images, bool twoImages = false,
                                         int style = 0, const QString &missing = QString());
    // Evaluates the expression in the scope of the object.
    static QVariant evaluate(QObject *object, const QString &expression);

    // Holds image0.png to image3.png, written by initTestCase. The folder and its files are
    // deleted with the test object. It is declared before m_window, so the window is destroyed
    // first.
    QTemporaryDir m_images;
    // Made once the software renderer is chosen.
    std::unique_ptr<QQuickWindow> m_window;
};

void TestUiParts::initTestCase()
{
    CContentController::initTypes();
    // Qt Quick settles its scene graph backend with the first window, so this call has to stay
    // ahead of the creation of m_window below.
    CSceneHarness::useSoftwareRenderer();
    // A failure in initTestCase makes Qt Test skip all the other tests, so they can use the engine
    // and the picture folder without checking them again.
    QVERIFY(CSceneHarness::startEngine());
    QVERIFY(m_images.isValid());
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // Four pictures are enough for the largest gallery here, the rows of dots_data with 4 images.
    // A test that asks showGallery for more has to raise this number and add colours, or the extra
    // names point to files that do not exist.
    for (int i = 0; i < 4; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colours[i]);
        QVERIFY(image.save(m_images.filePath(QStringLiteral("image%1.png").arg(i))));
    }
    // The window is made here and not as a plain member, because a plain member would be
    // constructed together with the test object, before the renderer is chosen.
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(600, 400);
    m_window->show();
}

std::unique_ptr<QObject> TestUiParts::create(const QByteArray &text)
{
    // The component is local and ends with this function; the object it made lives on. That object
    // has no parent, so the unique_ptr is its owner.
    QQmlComponent component(CContentController::instance()->qmlEngine());
    // The URL names no real file. It only serves as the base for relative names in the text, so
    // that import "ui" leads to qrc:/qml/ui and a Loader source 'ui/BlockFixDoubleClick.qml' to
    // qrc:/qml/ui/BlockFixDoubleClick.qml.
    component.setData(text, QUrl(QStringLiteral("qrc:/qml/UiPartsTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    // A text that does not compile gives null, with the reason in the test output. Callers check
    // the pointer before they use it.
    if (!root)
        qWarning() << component.errorString();
    return root;
}

std::unique_ptr<QObject> TestUiParts::showGallery(const QString &layout, int images, bool twoImages,
                                                  int style, const QString &missing)
{
    // The host scene is read from the source tree and not from the resources, so the run needs
    // KESTROVA_SOURCE_DIR to be set. A file that cannot be opened gives null, like a scene that
    // cannot be made.
    QFile file(qEnvironmentVariable("KESTROVA_SOURCE_DIR")
               + QStringLiteral("/tests/scenes/data/GalleryHost.qml"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto host = create(file.readAll());
    if (!host)
        return nullptr;
    QStringList files, labels;
    for (int i = 0; i < images; ++i) {
        const QString name = QStringLiteral("image%1.png").arg(i);
        // The missing picture keeps its place in the list under the name gone.png, which is never
        // written. With image1.png missing out of 3, the list still has 3 entries and 3 labels,
        // and only entry 1 leads nowhere.
        files << QUrl::fromLocalFile(m_images.filePath(name == missing ? QStringLiteral("gone.png") : name))
                     .toString();
        labels << QStringLiteral("Label %1").arg(i);
    }
    host->setProperty("files", files);
    host->setProperty("labels", labels);
    host->setProperty("localTwoImagesBook", twoImages);
    host->setProperty("mGalleryStyle", style);
    // This sets only the visual parent, which puts the scene in the window. Ownership stays with
    // the returned pointer, and an item that is destroyed leaves its visual parent by itself.
    qobject_cast<QQuickItem *>(host.get())->setParentItem(m_window->contentItem());
    // The layout is named last, when files, labels, the spread flag and the style are already in
    // place, so a layout loaded by this change finds its final values and not the defaults.
    host->setProperty("layout", layout);
    return host;
}

QVariant TestUiParts::evaluate(QObject *object, const QString &expression)
{
    // The expression sees the members of the object and also the ids of the context the object was
    // created in. That is how resizeCursor can name both the button's own rotateAngle and the
    // pageItem around it.
    QQmlExpression evaluation(qmlContext(object), object, expression);
    const QVariant result = evaluation.evaluate();
    // After an error the result is an invalid QVariant, which converts to false, 0 or an empty
    // list. The warning in the output tells such a result from a real one.
    if (evaluation.hasError())
        qWarning() << evaluation.error().toString();
    return result;
}

void TestUiParts::scenesCompile_data()
{
    QTest::addColumn<QString>("path");
    // Each name is a file name in /qml/ui without its ending and must match it letter for letter,
    // BlockMultitouhArea included. "FlipBook" becomes the row "FlipBook" with the path
    // "ui/FlipBook.qml". A new part is covered only once it is added here.
    for (const char *name :
         {"AudioEqualizer", "BlockBackgroundColorer", "BlockFixDoubleClick", "BlockMultitouhArea",
          "BlockPlaceholder", "BlockToggleExpandArea", "BlockVideoOpacityMask", "ClippedImage", "ControlsBg",
          "ControlsBgBlur", "CoverFlow", "DelegateSlider", "DioramaControls", "DioramaMagnifier",
          "DioramaMagnifierMask", "DioramaPins", "DioramaTextLabel", "DragResizeButton", "DragRotateButton",
          "FlipBook", "GalleryBookContainer", "GalleryDotsListView", "GalleryGridView",
          "GalleryIconsListView", "GalleryLabelText", "GalleryListView", "GallerySingleImage",
          "Model3dControls", "TurningButton", "VideoIconsListView"})
        QTest::newRow(name) << QStringLiteral("ui/%1.qml").arg(QLatin1String(name));
}

// Every part compiles from its unit on the engine.
void TestUiParts::scenesCompile()
{
    QFETCH(QString, path);
    // A qrc URL is loaded at once and not in the background, so the state can be checked on the
    // next line. No object is created, so no binding runs, and parts that expect ids such as block
    // or pageItem around them need no host here.
    QQmlComponent component(CContentController::instance()->qmlEngine(),
                            QUrl(QStringLiteral("qrc:/qml/") + path));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
}

namespace {
// A message handler is a plain function without user data, so the messages are passed to the test
// through this variable. layoutsLoadCleanly empties it at the start of each row.
QStringList sceneWarnings;

// Keeps the warnings of the /qml/ui scenes (reference errors, bad bindings) for the test to read.
void keepSceneWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // QML warnings carry the URL of the scene they come from, which is what the filter goes by.
    // While this handler is installed everything else is dropped, debug output and warnings from
    // GalleryHost.qml among it.
    if (type == QtWarningMsg && message.contains(QLatin1String("qrc:/qml/ui/")))
        sceneWarnings << message;
}
}

void TestUiParts::layoutsLoadCleanly_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("style");
    // These layouts are shown with style 0. The two books below get the styles that the other
    // tests give them too, 1 for GalleryBookContainer and 3 for FlipBook.
    for (const char *name : {"GallerySingleImage", "GalleryListView", "GalleryGridView",
                             "GalleryIconsListView", "VideoIconsListView", "GalleryDotsListView",
                             "CoverFlow"})
        QTest::newRow(name) << QString::fromLatin1(name) << 0;
    QTest::newRow("GalleryBookContainer") << "GalleryBookContainer" << 1;
    QTest::newRow("FlipBook") << "FlipBook" << 3;
}

// Every gallery layout, shown over images with labels, reads only what a gallery view gives it.
void TestUiParts::layoutsLoadCleanly()
{
    QFETCH(QString, layout);
    QFETCH(int, style);
    sceneWarnings.clear();
    // The handler goes in before the scene is made, because bad references are already reported
    // while the bindings are first evaluated.
    const QtMessageHandler previous = qInstallMessageHandler(keepSceneWarnings);
    auto host = showGallery(layout, 3, true, style);
    QObject *item = host ? host->property("layoutItem").value<QObject *>() : nullptr;
    // Up to 20 waits of 10 ms keep the event loop running for about 200 ms, so warnings from
    // delayed work such as image loading or late bindings are caught too. Without a layout item
    // the loop ends at once.
    for (int i = 0; i < 20 && item; ++i)
        QTest::qWait(10);
    // The old handler is put back before the checks. A failed QVERIFY returns from the function,
    // and the later tests would then run with their messages swallowed. Warnings from taking the
    // scene down at the end of the function are not counted either.
    qInstallMessageHandler(previous);
    QVERIFY(item);
    QCOMPARE(sceneWarnings, QStringList());
}

void TestUiParts::galleryLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("twoImages");
    // The target is the index given to goToImage, and expected is the currentIndex that follows,
    // with images 0, 1 and 2 in the gallery.
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expected");
    QTest::newRow("list") << "GalleryListView" << false << 1 << 1;
    QTest::newRow("book") << "GalleryBookContainer" << false << 1 << 1;
    // With two images per spread the index is that of the left image. Image 1 lies in the spread
    // 0-1, so the book stays at 0, while image 2 opens the last spread and is its own index.
    QTest::newRow("book of spreads, odd index") << "GalleryBookContainer" << true << 1 << 0;
    QTest::newRow("book of spreads, last spread") << "GalleryBookContainer" << true << 2 << 2;
    // Past the end the layouts differ: the book stops at its last image, so 7 becomes 2, while the
    // cover flow goes to the first one, so 3 becomes 0. The flip book below stops at its last
    // page, which starts with image 2.
    QTest::newRow("book beyond the last image") << "GalleryBookContainer" << false << 7 << 2;
    QTest::newRow("cover flow") << "CoverFlow" << false << 2 << 2;
    QTest::newRow("cover flow beyond the last image") << "CoverFlow" << false << 3 << 0;
    QTest::newRow("flip book") << "FlipBook" << true << 3 << 2;
}

// A layout over three images loads as a gallery view loads it and moves to an image on goToImage, by its
// own rules for spreads and indexes past the end.
void TestUiParts::galleryLayouts()
{
    QFETCH(QString, layout);
    QFETCH(bool, twoImages);
    QFETCH(int, target);
    QFETCH(int, expected);
    auto host = showGallery(layout, 3, twoImages, layout == QLatin1String("FlipBook") ? 3 : 1);
    QVERIFY(host);
    QObject *item = nullptr;
    QTRY_VERIFY((item = host->property("layoutItem").value<QObject *>()));
    // The cover flow is sent to image 1 first, so that the row expecting 0 needs a real move and
    // cannot pass merely because the layout starts at 0.
    if (layout == QLatin1String("CoverFlow"))
        CSceneHarness::call(item, "goToImage", {1});
    CSceneHarness::call(item, "goToImage", {target});
    // The index may change only when an animation has run, so the value is polled and not compared
    // once.
    QTRY_COMPARE(item->property("currentIndex").toInt(), expected);
}

// The list shows every image it can, one file being missing.
void TestUiParts::listWithMissingFile()
{
    auto host = showGallery(QStringLiteral("GalleryListView"), 3, false, 0, QStringLiteral("image1.png"));
    QVERIFY(host);
    QObject *list = nullptr;
    QTRY_VERIFY((list = host->property("layoutItem").value<QObject *>()));
    // The count includes the entry whose file is gone: a picture that cannot be loaded keeps its
    // place in the list.
    QCOMPARE(list->property("count").toInt(), 3);
    // The host has to report its images as ready although one of them can never load. A gallery
    // that waited for every file to succeed would run into the timeout here.
    QTRY_VERIFY(host->property("imagesReady").toBool());
    CSceneHarness::call(list, "goToImage", {2});
    QTRY_COMPARE(list->property("currentIndex").toInt(), 2);
}

// A book of two images per spread over three images ends with the third image on the left and an empty
// right page; the turn there goes through a leaf that settles at the end.
void TestUiParts::bookEndsWithEmptyPage()
{
    auto host = showGallery(QStringLiteral("GalleryBookContainer"), 3, true, 1);
    QVERIFY(host);
    QObject *book = nullptr;
    QTRY_VERIFY((book = host->property("layoutItem").value<QObject *>()));
    QCOMPARE(evaluate(book, QStringLiteral("spreadImages(0)")).toList(), QVariantList({0, 1}));
    CSceneHarness::call(book, "goToImage", {2});
    // The direction is 1 while a leaf turns forward, -1 while it turns back and 0 at rest. It is
    // compared directly because the turn must have begun when goToImage returns; a wait here could
    // miss it.
    QCOMPARE(book->property("direction").toInt(), 1);
    // The index and the pages are read only after the leaf has come to rest.
    QTRY_COMPARE(book->property("direction").toInt(), 0);
    QCOMPARE(book->property("currentIndex").toInt(), 2);
    auto *left = book->findChild<QObject *>(QStringLiteral("leftPage"));
    auto *right = book->findChild<QObject *>(QStringLiteral("rightPage"));
    QVERIFY(left && right);
    QCOMPARE(left->property("imageIndex").toInt(), 2);
    // An imageIndex of -1 stands for a page without a picture. Images 0 and 1 fill the first
    // spread, image 2 is left over, so the right page has nothing to show.
    QCOMPARE(right->property("imageIndex").toInt(), -1);

    // A finger on the left half turns back; released before half way the leaf falls back.
    CSceneHarness::call(book, "bookPressed", {100});
    QCOMPARE(book->property("direction").toInt(), -1);
    // The leaf is dragged from 100 to 250 and let go. That is short of half way, so the turn is
    // given up and the index is still 2.
    CSceneHarness::call(book, "bookTouchUpdated", {250});
    CSceneHarness::call(book, "bookTouchRelease");
    QTRY_COMPARE(book->property("direction").toInt(), 0);
    QCOMPARE(book->property("currentIndex").toInt(), 2);
    CSceneHarness::call(book, "bookPressed", {100});
    // The same press dragged on to 500 is past half way, so the leaf completes its turn and the
    // book shows the spread before, from index 2 to index 0.
    CSceneHarness::call(book, "bookTouchUpdated", {500});
    CSceneHarness::call(book, "bookTouchRelease");
    QTRY_COMPARE(book->property("direction").toInt(), 0);
    QCOMPARE(book->property("currentIndex").toInt(), 0);
}

// The flip book pairs images per page; the last page of three images has an empty right side, and pages
// turn no further than the last.
void TestUiParts::flipBookPages()
{
    auto host = showGallery(QStringLiteral("FlipBook"), 3, true, 3);
    QVERIFY(host);
    QObject *book = nullptr;
    QTRY_VERIFY((book = host->property("layoutItem").value<QObject *>()));
    // Pages are counted from 1 and images from 0, so page 1 holds images 0 and 1. Page 2 holds
    // image 2 and -1 for the empty side, which makes two pages for three images.
    QCOMPARE(evaluate(book, QStringLiteral("pageImages(1)")).toList(), QVariantList({0, 1}));
    QCOMPARE(evaluate(book, QStringLiteral("pageImages(2)")).toList(), QVariantList({2, -1}));
    QCOMPARE(book->property("pageCount").toInt(), 2);
    CSceneHarness::call(book, "next");
    QTRY_COMPARE(book->property("currentPage").toInt(), 2);
    // currentPage reaching 2 is not enough to go by: the page items are compared only when turning
    // is back at 0 and the leaf no longer moves.
    QTRY_COMPARE(book->property("turning").toInt(), 0);
    auto *mainLeft = book->findChild<QObject *>(QStringLiteral("mainLeft"));
    auto *mainRight = book->findChild<QObject *>(QStringLiteral("mainRight"));
    QVERIFY(mainLeft && mainRight);
    QCOMPARE(mainLeft->property("imageSource").toUrl().fileName(), QStringLiteral("image2.png"));
    // The empty side must have an empty source. Any leftover URL would show a picture from another
    // page there.
    QCOMPARE(mainRight->property("imageSource").toUrl(), QUrl());
    // The book is on its last page now, so next must not start a turn. turning is read right after
    // the call, before an animation could run and end unnoticed.
    CSceneHarness::call(book, "next");
    QCOMPARE(book->property("turning").toInt(), 0);
    QCOMPARE(book->property("currentIndex").toInt(), 2);
}

void TestUiParts::dots_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("twoImages");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("dots");
    // Four images make the spreads 0-1 and 2-3, hence two dots. Three images also need two, as the
    // odd one takes a spread of its own. In the list row twoImages is set but has no effect,
    // because style 0 is not a book.
    QTest::newRow("book of spreads") << 1 << true << 4 << 2;
    QTest::newRow("flip book") << 3 << true << 4 << 2;
    QTest::newRow("book of spreads, odd count") << 1 << true << 3 << 2;
    QTest::newRow("book of single images") << 1 << false << 4 << 4;
    QTest::newRow("list") << 0 << true << 4 << 4;
}

// One dot per image, or per spread in a book of two images per spread, the thumbnail strip likewise;
// the dot of the shown spread is the blue one.
void TestUiParts::dots()
{
    QFETCH(int, style);
    QFETCH(bool, twoImages);
    QFETCH(int, images);
    QFETCH(int, dots);
    auto host = showGallery(QStringLiteral("GalleryDotsListView"), images, twoImages, style);
    QVERIFY(host);
    QObject *row = nullptr;
    QTRY_VERIFY((row = host->property("layoutItem").value<QObject *>()));
    QCOMPARE(row->property("count").toInt(), dots);
    // Index 3 belongs to the last dot in every row. With one dot per image that is dot 3 of 4;
    // with pairs it is 3 / 2 = 1, the second of two dots.
    host->setProperty("activeIndex", 3);
    QCOMPARE(evaluate(row, QStringLiteral("isCurrentDot(%1)").arg(dots - 1)).toBool(), true);
    QCOMPARE(evaluate(row, QStringLiteral("isCurrentDot(0)")).toBool(), false);

    // Icons as high as the strip, so that every one of them is made.
    host->setProperty("height", 40);
    host->setProperty("layout", QStringLiteral("GalleryIconsListView"));
    QObject *strip = nullptr;
    QTRY_VERIFY((strip = host->property("layoutItem").value<QObject *>()));
    // Counts the icons that are seen, not the entries of the strip, since an entry may exist with
    // its icon hidden. itemAtIndex gives null for an entry that has no item at the moment, and
    // that counts as not shown.
    const auto shownIcons = [strip]() {
        int shown = 0;
        for (int i = 0; i < strip->property("count").toInt(); ++i) {
            QQuickItem *icon = nullptr;
            QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, icon), Q_ARG(int, i));
            shown += icon && icon->isVisible() ? 1 : 0;
        }
        return shown;
    };
    QTRY_COMPARE(shownIcons(), dots);
}

// A click on a pin opens its label; a second click closes it; a click on another pin moves it there.
// Each click stores the label and row on the diorama delegate and raises the block's click event.
void TestUiParts::pinClicks()
{
    // DioramaPins finds mapModel, dioramaDelegate and block by their ids in the scene around it,
    // so the host must offer objects with exactly these names. Their functions only write to
    // calls, which keeps the order in which they were called. The two pins lie at a quarter and
    // three quarters of the width, half way down.
    auto host = create("import QtQuick 2.12\nimport MapModel 1.0\nimport \"ui\"\n"
                       "Item {\n"
                       "    id: host\n"
                       "    property var calls: []\n"
                       "    property alias pins: pinRepeater\n"
                       "    property Item magazine: host\n"
                       "    width: 600; height: 400\n"
                       "    function record(text) { calls = calls.concat([text]) }\n"
                       "    MapModel { id: mapModel }\n"
                       "    QtObject { id: dioramaDelegate\n"
                       "        property real iconHeight: 0.1; property bool zoomableIcons: false\n"
                       "        property bool showLabels: true; property bool movable: false\n"
                       "        function setCurrentLabel(text) { host.record('label ' + text) }\n"
                       "        function setCurrentIndex(index) { host.record('index ' + index) } }\n"
                       "    Item { id: block\n"
                       "        property string path: '1 0'\n"
                       "        function eventItemClickedSignal() { host.record('clicked') } }\n"
                       "    DioramaPins { id: pinRepeater; contentWidth: 600; contentHeight: 400 }\n"
                       "    Component.onCompleted: {\n"
                       "        mapModel.addData(0.25, 0.5, '', 'First', '')\n"
                       "        mapModel.addData(0.75, 0.5, '', 'Second', '') }\n"
                       "}\n");
    QVERIFY(host);
    // Mouse events reach only items in a window. The host sits at the window's origin, so the
    // window's coordinates are also those of the pins.
    qobject_cast<QQuickItem *>(host.get())->setParentItem(m_window->contentItem());
    auto *pins = host->property("pins").value<QObject *>();
    QTRY_COMPARE(pins->property("count").toInt(), 2);
    // The label counts as shown when the pin's pinLabel has a loaded item. A closed label is
    // therefore expected to be unloaded and not just invisible.
    const auto labelShown = [pins](int index) {
        auto *pin = evaluate(pins, QStringLiteral("itemAt(%1)").arg(index)).value<QQuickItem *>();
        auto *label = pin ? pin->findChild<QQuickItem *>(QStringLiteral("pinLabel")) : nullptr;
        return label && label->property("item").value<QObject *>() != nullptr;
    };
    const auto click = [this](QPoint point) {
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, point);
    };
    // The first pin is at 0.25 * 600 = 150 and 0.5 * 400 = 200. The second, clicked further down,
    // is at 0.75 * 600 = 450 on the same height.
    click(QPoint(150, 200));
    QCOMPARE(pins->property("visibleTextIndex").toInt(), 0);
    QTRY_VERIFY(labelShown(0));
    QCOMPARE(host->property("calls").toStringList(), QStringList({"label First", "index 0", "clicked"}));
    click(QPoint(150, 200));
    // A visibleTextIndex of -1 means that no label is open.
    QCOMPARE(pins->property("visibleTextIndex").toInt(), -1);
    QTRY_VERIFY(!labelShown(0));
    // This click opens the first label again, so that the next one has to move the label from pin
    // 0 to pin 1 and not just open one.
    click(QPoint(150, 200));
    click(QPoint(450, 200));
    QCOMPARE(pins->property("visibleTextIndex").toInt(), 1);
    QTRY_VERIFY(labelShown(1));
    QVERIFY(!labelShown(0));
    // Every click records three calls, the closing one included. The three clicks on the first pin
    // fill the entries 0 to 8, so the fourth click starts at 9, and taking all the rest also
    // proves that it added nothing more.
    QCOMPARE(host->property("calls").toStringList().mid(9),
             QStringList({"label Second", "index 1", "clicked"}));
}

void TestUiParts::pinMoves_data()
{
    QTest::addColumn<bool>("withEditor");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at run time") << false << "";
    // The block's path "1 0", the row, the place.
    QTest::newRow("in the editor") << true << "move 1 0 0 0 0.5;remove 1 0 0";
}

// A dragged pin's place goes to the editor's item-list editor when there is an editor, else straight into
// the list, kept inside the image; so does a removal.
void TestUiParts::pinMoves()
{
    QFETCH(bool, withEditor);
    QFETCH(QString, expected);
    // Whether the id editor exists at all is what separates the two rows. The text is put into the
    // scene below or left out, and the pins have to manage in both cases. The recorded words are
    // joined with blanks, giving for example "remove 1 0 0".
    const QByteArray editor = withEditor ? "    QtObject { id: editor\n"
                                           "        property QtObject mapModelEditor: QtObject {\n"
                                           "            function moveItem(p, i, x, y) {\n"
                                           "                host.record(['move', p, i, x, y].join(' ')) }\n"
                                           "            function removeItem(p, i) {\n"
                                           "                host.record(['remove', p, i].join(' ')) } } }\n"
                                         : "";
    auto host = create("import QtQuick 2.12\nimport MapModel 1.0\nimport \"ui\"\n"
                       "Item {\n"
                       "    id: host\n"
                       "    property var calls: []\n"
                       "    property alias pins: pinRepeater\n"
                       "    property alias list: mapModel\n"
                       "    function record(text) { calls = calls.concat([text]) }\n"
                       "    MapModel { id: mapModel }\n"
                       "    Item { id: block; property string path: '1 0' }\n"
                       + editor +
                       "    DioramaPins { id: pinRepeater; contentWidth: 600; contentHeight: 400 }\n"
                       "    Component.onCompleted: mapModel.addData(0.25, 0.5, '', 'First', '')\n"
                       "}\n");
    QVERIFY(host);
    auto *pins = host->property("pins").value<QObject *>();
    // The pin is dragged half an image width past the left edge. The x of -0.5 is brought up to 0
    // and the y of 0.5 stays, so both the editor's call and the list get 0 and 0.5.
    CSceneHarness::call(pins, "pinMoved", {0, -0.5, 0.5});
    auto *list = qobject_cast<CGenericMapModel *>(host->property("list").value<QObject *>());
    QVERIFY(list);
    // Columns 0 and 1 of a row are the x and y given to addData. With an editor the list itself
    // must stay untouched at 0.25, as the change is the editor's to make; without one it holds the
    // new 0.
    QCOMPARE(list->getData(0, 0).toDouble(), withEditor ? 0.25 : 0.0);
    QCOMPARE(list->getData(0, 1).toDouble(), 0.5);
    CSceneHarness::call(pins, "pinRemoved", {0});
    QCOMPARE(host->property("calls").toStringList().join(QLatin1Char(';')), expected);
    // The removal follows the same split: the editor is only told of it and the row stays, while
    // at run time the row is gone.
    QCOMPARE(list->count(), withEditor ? 1 : 0);
}

void TestUiParts::resizeCursor_data()
{
    QTest::addColumn<QString>("handle");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("cursor");
    // The handles' angles run clockwise from the right one at 0, so the bottom one is at 90 and 90
    // + 45 gives 135. The right-top one is at 315, and 315 + 90 = 405 wraps to 45.
    QTest::newRow("bottom handle, item at 45") << "resizeBottom" << 45.0 << "cursor_resize135.png";
    QTest::newRow("right-top handle, item at 90") << "resizeRightTop" << 90.0 << "cursor_resize45.png";
    // An angle below zero has to wrap upwards: 0 - 30 rounds to -45, which becomes 315.
    QTest::newRow("right handle, item at -30") << "resizeRight" << -30.0 << "cursor_resize315.png";
    // Rounding can land on a full turn: 180 + 200 = 380 rounds to 360, which must become 0, since
    // there is no cursor for 360.
    QTest::newRow("left handle, item at 200") << "resizeLeft" << 200.0 << "cursor_resize0.png";
    // 22 is just under half a step of 45, so 135 + 22 = 157 still rounds down to 135.
    QTest::newRow("left-bottom handle, item at 22") << "resizeLeftBottom" << 22.0 << "cursor_resize135.png";
}

// The resize cursor comes from the handle's angle plus the item's rotation, rounded to 45 degrees within
// 0..359, and is set on the handle from the compiled resources.
void TestUiParts::resizeCursor()
{
    QFETCH(QString, handle);
    QFETCH(double, rotation);
    QFETCH(QString, cursor);
    // The button reads the rotation and isBlock from the item with the id pageItem around it, so
    // the host takes that id.
    auto host = create("import QtQuick 2.12\nimport \"ui\"\n"
                       "Item {\n"
                       "    id: pageItem\n"
                       "    readonly property bool isBlock: true\n"
                       "    property alias button: button\n"
                       "    width: 200; height: 100\n"
                       "    DragResizeButton { id: button }\n"
                       "}\n");
    QVERIFY(host);
    host->setProperty("rotation", rotation);
    auto *button = host->property("button").value<QQuickItem *>();
    button->setProperty("handle", handle);
    const QString name =
        evaluate(button, QStringLiteral("cursorName(rotateAngle, pageItem.rotation)")).toString();
    QCOMPARE(name, cursor);
    QVERIFY(QFile::exists(QStringLiteral(":/resources/designer/dragArrows/") + name));
    CSceneHarness::call(button, "updateCursor");
    // The cursor is set on the button's last child, not on the button itself. An item added after
    // that child in DragResizeButton would be picked here instead. A cursor made from a picture
    // has the shape Qt::BitmapCursor.
    QQuickItem *area = button->childItems().last();
    QCOMPARE(area->cursor().shape(), Qt::BitmapCursor);
}

void TestUiParts::resizeDragType_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("type");
    // These are the numbers the drag helper knows its resize types by. They do not add up like
    // flags: Shift gives 4, Alt 6 and both together 5, so each combination needs its own row.
    QTest::newRow("plain") << int(Qt::NoModifier) << 3;
    QTest::newRow("Shift keeps the aspect") << int(Qt::ShiftModifier) << 4;
    QTest::newRow("Alt from the centre") << int(Qt::AltModifier) << 6;
    QTest::newRow("both") << int(Qt::ShiftModifier | Qt::AltModifier) << 5;
}

// The press's modifiers choose the drag helper's resize type.
void TestUiParts::resizeDragType()
{
    QFETCH(int, modifiers);
    QFETCH(int, type);
    auto host = create("import QtQuick 2.12\nimport \"ui\"\n"
                       "Item { id: pageItem; readonly property bool isBlock: false\n"
                       "    property alias button: button; DragResizeButton { id: button } }\n");
    QVERIFY(host);
    auto *button = host->property("button").value<QObject *>();
    QCOMPARE(CSceneHarness::call(button, "dragTypeFor", {modifiers}).toInt(), type);
    // With isBlock false the handle works on a group, and the type of object handed on says so.
    QCOMPARE(button->property("typeObject").toString(), QStringLiteral("group"));
}

void TestUiParts::touchEvents_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");
    // The item is 200 by 100, so a swipe needs more than 50 across or 25 up or down. Here the
    // finger moves by 2 and 1, which is a plain click.
    QTest::newRow("still") << "pressAt(50, 50); releaseAt(52, 49)" << "clicked,released,releasedSignal";
    // The first move, from 10 to 70, is 60 and raises the swipe. The second goes on to 150 and
    // must not raise another. A swipe does not suppress the click at the release.
    QTest::newRow("right") << "pressAt(10, 50); moveTo(70, 50); moveTo(150, 50); releaseAt(150, 50)"
                           << "eventSwipeRight,clicked,released,releasedSignal";
    // From 90 to 60 is 30, over the quarter of the height, though it would be too little across.
    QTest::newRow("up, once") << "pressAt(50, 90); moveTo(50, 60); moveTo(50, 10); releaseAt(50, 10)"
                              << "eventSwipeUp,clicked,released,releasedSignal";
    // There is no move before the release, so the release itself has to recognise the swipe of
    // 200. The point 250 lies outside the width of 200, which is why neither click nor release
    // follows.
    QTest::newRow("released outside") << "pressAt(50, 50); releaseAt(250, 50)" << "eventSwipeRight";
    // The double press is raised on the adaptor before the second press, as in a real double
    // click. The release that follows must then stay silent.
    QTest::newRow("second release of a double click")
        << "adaptor.eventItemDoublePressed(); pressAt(50, 50); releaseAt(50, 50)" << "eventItemDoublePressed";
}

// The action item's touch part: a release inside raises the click and release events, a move of more than
// a quarter of the item raises one swipe, the second release of a double click is no click.
void TestUiParts::touchEvents()
{
    QFETCH(QString, script);
    QFETCH(QString, events);
    // The signals are connected to push bound to the events array itself, with the signal's name
    // as its argument. The array must therefore be changed in place and never replaced, or the
    // bound functions would go on filling the old one.
    auto host = create("import QtQuick 2.12\n"
                       "Item {\n"
                       "    id: pageItem\n"
                       "    property var events: []\n"
                       "    readonly property bool mInteractive: false\n"
                       "    readonly property bool isBlock: false\n"
                       "    property alias adaptor: adaptorObject\n"
                       "    readonly property QtObject scriptAdaptor: adaptorObject\n"
                       "    property alias area: loader.item\n"
                       "    width: 200; height: 100\n"
                       "    function eventItemClickedSignal() { events.push('clicked') }\n"
                       "    function eventItemReleasedSignal() { events.push('releasedSignal') }\n"
                       "    QtObject { id: adaptorObject\n"
                       "        signal eventItemDoublePressed(); signal eventItemHold()\n"
                       "        signal eventSwipeLeft(); signal eventSwipeRight()\n"
                       "        signal eventSwipeUp(); signal eventSwipeDown()\n"
                       "        function eventItemReleased() { pageItem.events.push('released') }\n"
                       "        Component.onCompleted: {\n"
                       "            ['eventItemDoublePressed', 'eventItemHold', 'eventSwipeLeft',\n"
                       "             'eventSwipeRight', 'eventSwipeUp', 'eventSwipeDown'].forEach(\n"
                       "                function (name) { adaptorObject[name].connect(\n"
                       "                    pageItem.events.push.bind(pageItem.events, name)) }) } }\n"
                       "    Loader { id: loader; anchors.fill: parent\n"
                       "        source: 'ui/BlockFixDoubleClick.qml' }\n"
                       "}\n");
    QVERIFY(host);
    auto *area = host->property("area").value<QObject *>();
    QVERIFY(area);
    // The script is run here and not through evaluate, so that an error in it fails the row. Its
    // steps run in one go without the event loop, so no timer can fire between press and release.
    QQmlExpression run(qmlContext(area), area, script);
    run.evaluate();
    QVERIFY2(!run.hasError(), qPrintable(run.error().toString()));
    QCOMPARE(host->property("events").toStringList().join(QLatin1Char(',')), events);
}

// Moving items follow one finger by its movement and two fingers by the change of their distance (a resize
// about the centre) and angle, in the parent's pixels; the release raises click and release once.
void TestUiParts::multitouch()
{
    // The moving item has the size 200 by 100 inside a parent of 1000 by 500. The two sizes differ
    // on purpose: the expected calls carry 1000 and 500, which shows that the parent's size is
    // passed on and not the item's.
    auto host = create("import QtQuick 2.12\n"
                       "Item {\n"
                       "    width: 1000; height: 500\n"
                       "    property alias area: pageItem.area\n"
                       "    property alias calls: pageItem.calls\n"
                       "    Item {\n"
                       "        id: pageItem\n"
                       "        property var calls: []\n"
                       "        property alias area: loader.item\n"
                       "        readonly property QtObject scriptAdaptor: QtObject {\n"
                       "            function eventItemReleased() { pageItem.calls.push('released') }\n"
                       "            function eventItemHold() { pageItem.calls.push('hold') } }\n"
                       "        readonly property QtObject pageItemData: QtObject {\n"
                       "            function pageItemTouch(p, size) {\n"
                       "                pageItem.calls.push(['move', p.x, p.y, size.x, size.y].join(' ')) }\n"
                       "            function pageItemTouchResizeWidth(a, b, w) {\n"
                       "                pageItem.calls.push(['width', a, b, w].join(' ')) }\n"
                       "            function pageItemTouchResizeHeight(a, b, h) {\n"
                       "                pageItem.calls.push(['height', a, b, h].join(' ')) }\n"
                       "            function pageItemTouchAngle(angle) {\n"
                       "                pageItem.calls.push('angle ' + Math.round(angle)) } }\n"
                       "        function eventItemClickedSignal() { calls.push('clicked') }\n"
                       "        function eventItemReleasedSignal() {}\n"
                       "        x: 100; y: 50; width: 200; height: 100\n"
                       "        Loader { id: loader; anchors.fill: parent\n"
                       "            source: 'ui/BlockMultitouhArea.qml' }\n"
                       "    }\n"
                       "}\n");
    QVERIFY(host);
    auto *area = host->property("area").value<QObject *>();
    QVERIFY(area);
    const auto run = [area](const QString &script) {
        QQmlExpression expression(qmlContext(area), area, script);
        expression.evaluate();
        // A failed check in here returns from the lambda only. The test is marked as failed but
        // goes on with its next step.
        QVERIFY2(!expression.hasError(), qPrintable(expression.error().toString()));
    };
    // One finger goes from 10, 10 to 30, 5, which is a movement of 20 and -5.
    run(QStringLiteral("begin([Qt.point(10, 10)]); update([Qt.point(30, 5)])"));
    // The distance grows from 100 to 120, and the 20 are split into -10 at one edge and 10 at the
    // other, so the centre stays. The line between the fingers turns from pointing right to
    // pointing down, which is 90 degrees. The first finger does not move, hence the move of 0 0.
    run(QStringLiteral("begin([Qt.point(0, 0), Qt.point(100, 0)]);"
                       "update([Qt.point(0, 0), Qt.point(0, 120)])"));
    // Each finger that is lifted may bring an end of its own, so the second one must not raise
    // click and release again.
    run(QStringLiteral("end(); end()"));
    QCOMPARE(host->property("calls").toStringList(),
             QStringList({"move 20 -5 1000 500", "move 0 0 1000 500", "width -10 10 1000",
                          "height -10 10 500", "angle 90", "clicked", "released"}));
}

void TestUiParts::transitionMask_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("ending");
    const QString clip = QStringLiteral("qrc:/resources/transitions/Arrows");
    QTest::newRow("clip of the resources") << QString() << clip << "complete";
    // The first folder is listed completely before the clip is chosen, so a listing kept from it
    // would show up as wrong frames.
    QTest::newRow("clip after a folder without frames") << "qrc:/resources/transitions" << clip << "complete";
    QTest::newRow("folder without frames") << QString() << "qrc:/resources/transitions/None" << "failed";
}

// The mask plays the frames of the transition's folder in order, scaled to the duration, then reports
// completion; a folder without frames fails at once, so that the page change never waits for it. A clip
// chosen after another folder was listed plays its own frames, not the other folder's.
void TestUiParts::transitionMask()
{
    QFETCH(QString, before);
    QFETCH(QString, folder);
    QFETCH(QString, ending);
    // The scene records each frame number from 0 up. The value -1, which the mask has while it is
    // not playing, is left out, so frames holds only what was really played.
    auto host = create("import QtQuick 2.12\nimport \"ui\"\n"
                       "Item {\n"
                       "    property var frames: []\n"
                       "    property string ending\n"
                       "    property alias mask: mask\n"
                       "    width: 100; height: 100\n"
                       "    Rectangle { id: page; anchors.fill: parent; color: 'red' }\n"
                       "    BlockVideoOpacityMask { id: mask; anchors.fill: parent; targetBlock: page\n"
                       "        onCurrentFrameChanged: {\n"
                       "            if (currentFrame >= 0) frames = frames.concat([currentFrame]) }\n"
                       "        onComplete: parent.ending = 'complete'\n"
                       "        onFailed: parent.ending = 'failed' }\n"
                       "}\n");
    QVERIFY(host);
    auto *mask = host->property("mask").value<QObject *>();
    if (!before.isEmpty()) {
        // Waiting for the listing makes sure that the first folder has been dealt with; otherwise
        // the row could pass just because the second source replaced the first in time.
        mask->setProperty("videoSource", QUrl(before));
        QTRY_VERIFY_WITH_TIMEOUT(mask->property("framesListed").toBool(), 10000);
    }
    mask->setProperty("videoSource", QUrl(folder));
    // As the page changer does, the clip is listed before the first turn; a folder that is not there is
    // given up after a while.
    if (ending == QLatin1String("complete"))
        QTRY_VERIFY_WITH_TIMEOUT(mask->property("framesListed").toBool(), 10000);
    // The clip has 16 frames, so a duration of 320 leaves 20 for each of them.
    CSceneHarness::call(mask, "start", {320});
    QTRY_COMPARE_WITH_TIMEOUT(host->property("ending").toString(), ending, 5000);
    const QVariantList frames = host->property("frames").toList();
    if (ending == QLatin1String("complete")) {
        // Both checks are needed: 16 recorded frames with 15 as the last one show that the clip
        // ran from 0 to its end without leaving frames out.
        QCOMPARE(frames.size(), 16);
        QCOMPARE(frames.last().toInt(), 15);
    } else {
        QVERIFY(frames.isEmpty());
    }
    // After either ending the mask is back at -1, ready for another start.
    QCOMPARE(mask->property("currentFrame").toInt(), -1);
}

// Every kind with a placeholder picture finds it in the compiled resources.
void TestUiParts::placeholders()
{
    auto host = create("import QtQuick 2.12\nimport \"ui\"\nBlockPlaceholder {}\n");
    QVERIFY(host);
    QCOMPARE(CSceneHarness::call(host.get(), "getSVGFile", {int(CBlock::Gallery)}).toString(),
             QStringLiteral("designer/blocks/placeholder/gallery.svg"));
    // A kind without a picture gives an empty string, and the loop below takes that as nothing to
    // check.
    QCOMPARE(CSceneHarness::call(host.get(), "getSVGFile", {int(CBlock::VarString)}).toString(), QString());
    int found = 0;
    // The loop runs over the whole range of kinds, so a picture named for a new kind is checked
    // without a change here.
    for (int kind = 0; kind < CBlock::DelegateTypeCount; ++kind) {
        const QString file = CSceneHarness::call(host.get(), "getSVGFile", {kind}).toString();
        if (file.isEmpty())
            continue;
        ++found;
        QVERIFY2(QFile::exists(QStringLiteral(":/resources/") + file), qPrintable(file));
    }
    // If getSVGFile returned an empty string for every kind, the loop would skip them all and
    // pass. The lower bound rules that out and still lets further pictures be added.
    QVERIFY(found >= 12);
}

// Each 3-D button sends the next value of its axis to the model's adaptor, unless the axis is locked.
void TestUiParts::model3dControls()
{
    // The controls reach the values through block.blockData.processor.model3DDelegate, so the host
    // rebuilds that chain. The adaptor's functions only record the value and leave the properties
    // as they are, so each step starts from the same z of 2 and y of 20.
    auto host = create("import QtQuick 2.12\nimport \"ui\"\n"
                       "Item {\n"
                       "    id: root\n"
                       "    property var calls: []\n"
                       "    property alias controls: controls\n"
                       "    function record(axis, value) { calls.push(axis + ' ' + value) }\n"
                       "    Item { id: block\n"
                       "        property bool sizeChanging: false\n"
                       "        property QtObject blockData: QtObject {\n"
                       "            property QtObject processor: QtObject {\n"
                       "                property QtObject model3DDelegate: QtObject {\n"
                       "                    property real zPosition: 2; property real xRotation: 10\n"
                       "                    property real yRotation: 20; property bool zLockMove: false\n"
                       "                    property bool xLockRotate: true\n"
                       "                    property bool yLockRotate: false\n"
                       "                    property QtObject scriptAdaptor: QtObject {\n"
                       "                        function actionSetZPosition(v) { root.record('z', v) }\n"
                       "                        function actionSetXRotation(v) { root.record('x', v) }\n"
                       "                        function actionSetYRotation(v) { root.record('y', v) }\n"
                       "                    } } } } }\n"
                       "    Model3dControls { id: controls; height: 40 }\n"
                       "}\n");
    QVERIFY(host);
    auto *controls = host->property("controls").value<QObject *>();
    // The z axis moves by 0.5 and the rotation by 2.5 a step. Plus gives 2 + 0.5 = 2.5, and minus
    // gives 1.5 since z is still 2; left and right give 22.5 and 17.5 about the y axis.
    for (const char *name : {"plus", "minus", "left", "right"})
        CSceneHarness::call(controls, "step", {QLatin1String(name)});
    QCOMPARE(host->property("calls").toStringList(), QStringList({"z 2.5", "z 1.5", "y 22.5", "y 17.5"}));
    // The up button turns about the x axis, which is the one locked in this host; plus depends on
    // the z lock, which is off.
    QCOMPARE(CSceneHarness::call(controls, "locked", {QStringLiteral("up")}).toBool(), true);
    QCOMPARE(CSceneHarness::call(controls, "locked", {QStringLiteral("plus")}).toBool(), false);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included after it, as the last line does.
KESTROVA_WIDGETS_TEST_MAIN(TestUiParts)
#include "tst_ui_parts.moc"
