// The views of the text, gallery, PDF page and component kinds, each shown on a block through the
// project, page and block scenes (offscreen, software renderer): text columns and automatic height,
// the gallery's layouts and navigation, the PDF page list, the component's rows.
#include "kinds/article/carticledelegate.h"
#include "kinds/article/carticledelegatescriptadaptor.h"
#include "utilities/cappaths.h"
#include "cblocksceneharness.h"
#include "kinds/component/ccomponentdelegate.h"
#include "kinds/component/ccomponentdelegatescriptadaptor.h"
#include "kinds/gallery/cgallerydelegate.h"
#include "kinds/gallery/cgallerydelegatescriptadaptor.h"
#include "blockdata/cgenericmapmodel.h"
#include "kinds/pdf/cpdfdelegate.h"
#include "blockdata/cblockprocessor.h"
#include "adaptors/cpageitemscriptadaptor.h"

#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>

class TestViewsContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textColumns();
    void textAutoHeight();
    void textScrollActions();
    void releaseEndsThePagePresses();
    void galleryStyles_data();
    void galleryStyles();
    void galleryNavigation();
    void galleryMissingFile();
    void gallerySingleImage();
    void pdfPages();
    void componentRows();
    void resourcesPath();

private:
    // Three images in the data folder, "g0.png" to "g2.png", labelled "Label 0" to "Label 2"; with
    // missing, the second names a file that does not exist.
    static CBlockSceneHarness::Prepare gallery(int style, bool missing = false);

    CBlockSceneHarness m_harness;
};

namespace {
const QString longText =
    QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ").repeated(60);
}

void TestViewsContent::initTestCase()
{
    QVERIFY(CBlockSceneHarness::startEngine());
    for (int i = 0; i < 3; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 100, 200, 200));
        QVERIFY(image.save(CAppPaths::dataPath() + QStringLiteral("g%1.png").arg(i)));
    }
}

void TestViewsContent::cleanup()
{
    m_harness.close();
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

CBlockSceneHarness::Prepare TestViewsContent::gallery(int style, bool missing)
{
    return [style, missing](CBlock *block) {
        for (int i = 0; i < 3; ++i) {
            const QString file = missing && i == 1 ? QStringLiteral("absent.png")
                                                   : QStringLiteral("g%1.png").arg(i);
            block->processor()->mapModel()->addData(0, 0, QString(), QStringLiteral("Label %1").arg(i), file);
        }
        qobject_cast<CGalleryDelegate *>(block->delegate())->setGalleryStyle(style);
    };
}

// A text longer than the block in two columns puts lines into the second column, at half the text's
// width plus the gap.
void TestViewsContent::textColumns()
{
    QVERIFY2(m_harness.show(CBlock::Article, [](CBlock *block) {
        auto *text = qobject_cast<CArticleDelegate *>(block->delegate());
        text->setText(longText);
        text->setColumns(2);
        text->setColumnMargin(0.01);
    }, {QSize(800, 600), QRectF(0, 0, 0.5, 0.5), 10000}), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("ArticleDelegate.qml"));
    QQuickItem *view = m_harness.view();
    auto *text = view->property("textItem").value<QQuickItem *>();
    QVERIFY(text);
    const double gap = view->property("columnGap").toDouble();
    QCOMPARE(gap, 0.01 * view->property("projectWidth").toDouble());
    QVERIFY(gap > 0);
    QTRY_COMPARE(view->property("rightmostLineX").toDouble(), text->width() / 2 + gap);

    // One column keeps every line at the left.
    qobject_cast<CArticleDelegate *>(m_harness.delegate())->setColumns(1);
    QTRY_COMPARE(view->property("rightmostLineX").toDouble(), 0.0);
}

// A block's release reaches the page: every pressed block of it is released with its events.
void TestViewsContent::releaseEndsThePagePresses()
{
    QVERIFY2(m_harness.show(CBlock::Article, [](CBlock *block) {
        qobject_cast<CArticleDelegate *>(block->delegate())->setText(QStringLiteral("Pressed"));
    }), qPrintable(m_harness.errors()));
    CBlock *block = m_harness.block();
    block->setPressed(true);
    QSignalSpy released(block->pageItemScriptAdaptor(), SIGNAL(eventItemReleased()));
    QVERIFY(QMetaObject::invokeMethod(m_harness.blockScene(), "eventItemReleasedSignal"));
    QVERIFY(!block->isPressed());
    QCOMPARE(released.count(), 1);
}

// With automatic height the block takes the text's height, relative to the project's height.
void TestViewsContent::textAutoHeight()
{
    QVERIFY2(m_harness.show(CBlock::Article, [](CBlock *block) {
        qobject_cast<CArticleDelegate *>(block->delegate())->setText(QStringLiteral("One line\nTwo lines"));
    }, {QSize(800, 600), QRectF(0, 0, 0.5, 0.5), 10000}), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *text = view->property("textItem").value<QQuickItem *>();
    const double projectHeight = view->property("projectHeight").toDouble();
    QVERIFY(projectHeight > 0);
    qobject_cast<CArticleDelegate *>(m_harness.delegate())->setAutoHeight(true);
    QTRY_VERIFY(qAbs(m_harness.block()->height() - text->property("contentHeight").toDouble() / projectHeight)
                < 1e-6);
    QVERIFY(m_harness.block()->height() < 0.5);
}

void TestViewsContent::textScrollActions()
{
    QVERIFY2(m_harness.show(CBlock::Article, [](CBlock *block) {
        qobject_cast<CArticleDelegate *>(block->delegate())->setText(longText);
    }, {QSize(800, 600), QRectF(0, 0, 0.3, 0.3), 10000}), qPrintable(m_harness.errors()));
    auto *flick = m_harness.view()->property("flickable").value<QQuickItem *>();
    auto *adaptor = qobject_cast<CArticleDelegateScriptAdaptor *>(m_harness.adaptor());
    QVERIFY(flick && adaptor);
    emit adaptor->actionScrollBottom();
    QVERIFY(flick->property("contentY").toDouble() > 0);
    QTRY_VERIFY(qobject_cast<CArticleDelegate *>(m_harness.delegate())->scrollY() > 0);
    emit adaptor->actionScrollTop();
    QCOMPARE(flick->property("contentY").toDouble(), 0.0);
}

void TestViewsContent::galleryStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("layout");
    QTest::newRow("list") << 0 << "GalleryListView.qml";
    QTest::newRow("book") << 1 << "GalleryBookContainer.qml";
    QTest::newRow("cover flow") << 2 << "CoverFlow.qml";
    QTest::newRow("flip book") << 3 << "FlipBook.qml";
}

// Once its three images have loaded the gallery shows the layout of its style.
void TestViewsContent::galleryStyles()
{
    QFETCH(int, style);
    QFETCH(QString, layout);
    QVERIFY2(m_harness.show(CBlock::Gallery, gallery(style)), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("GalleryDelegate.qml"));
    QQuickItem *view = m_harness.view();
    QCOMPARE(view->property("loadedCount").toInt(), 3);
    QCOMPARE(view->property("styleFile").toString(), layout);
    auto *loader = view->property("galleryLoader").value<QObject *>();
    QVERIFY(loader);
    QTRY_VERIFY(loader->property("item").value<QQuickItem *>());
}

// A script's ListForward moves the layout to the next image and the label follows.
void TestViewsContent::galleryNavigation()
{
    QVERIFY2(m_harness.show(CBlock::Gallery, gallery(0)), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    auto *galleryDelegate = qobject_cast<CGalleryDelegate *>(m_harness.delegate());
    auto *adaptor = qobject_cast<CGalleryDelegateScriptAdaptor *>(m_harness.adaptor());
    auto *layout = view->property("galleryLoader").value<QObject *>()->property("item").value<QQuickItem *>();
    QVERIFY(layout);
    emit adaptor->actionListForward();
    QCOMPARE(galleryDelegate->itemIndex(), 1);
    QCOMPARE(galleryDelegate->currentImage(), QStringLiteral("g1.png"));
    QTRY_COMPARE(layout->property("currentIndex").toInt(), 1);
    QCOMPARE(view->property("activeIndex").toInt(), 1);
    QCOMPARE(galleryDelegate->currentLabel(), QStringLiteral("Label 1"));
    QCOMPARE(galleryDelegate->itemIndex(), 1);

    // The layout's own move reaches the delegate through the adaptor.
    layout->setProperty("currentIndex", 2);
    QTRY_COMPARE(galleryDelegate->itemIndex(), 2);
    QCOMPARE(galleryDelegate->currentLabel(), QStringLiteral("Label 2"));
    QCOMPARE(galleryDelegate->currentImage(), QStringLiteral("g2.png"));
}

// An image that does not load counts as finished: the gallery still shows.
void TestViewsContent::galleryMissingFile()
{
    QVERIFY2(m_harness.show(CBlock::Gallery, gallery(0, true)), qPrintable(m_harness.errors()));
    QQuickItem *view = m_harness.view();
    QCOMPARE(view->property("loadedCount").toInt(), 3);
    QTRY_VERIFY(view->property("galleryLoader").value<QObject *>()->property("item").value<QQuickItem *>());
}

// One image: the single-image view shows it.
void TestViewsContent::gallerySingleImage()
{
    QVERIFY2(m_harness.show(CBlock::Gallery, [](CBlock *block) {
        block->processor()->mapModel()->addData(0, 0, QString(), QStringLiteral("Only"),
                                                QStringLiteral("g0.png"));
    }), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("GalleryDelegateSingle.qml"));
    QQuickItem *view = m_harness.view();
    QVERIFY(view->property("imageSource").toUrl().toString().endsWith(QLatin1String("g0.png")));
    QCOMPARE(view->property("label").toString(), QStringLiteral("Only"));
}

// The page list holds one page per line; a carousel value above 0 hides it.
void TestViewsContent::pdfPages()
{
    QVERIFY2(m_harness.show(CBlock::Pdf, [](CBlock *block) {
        qobject_cast<CPdfDelegate *>(block->delegate())->setImagesList(QStringLiteral("g0.png\ng1.png"));
    }), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("PdfDelegate.qml"));
    auto *list = m_harness.view()->property("pageList").value<QQuickItem *>();
    QVERIFY(list);
    QTRY_COMPARE(list->property("count").toInt(), 2);
    QCOMPARE(list->height(), m_harness.view()->height());
    QVERIFY(list->isVisible());
    qobject_cast<CPdfDelegate *>(m_harness.delegate())->setCarousel(1);
    QVERIFY(!list->isVisible());
}

// The view applies the adaptor's row actions to the block's item list; a key is added once.
void TestViewsContent::componentRows()
{
    QVERIFY2(m_harness.show(CBlock::Component), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("ComponentDelegate.qml"));
    auto *adaptor = qobject_cast<CComponentDelegateScriptAdaptor *>(m_harness.adaptor());
    CGenericMapModel *rows = m_harness.block()->processor()->mapModel();
    emit adaptor->actionAddRow(QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(rows->count(), 1);
    emit adaptor->actionAddRow(QStringLiteral("k"), QStringLiteral("other"));
    QCOMPARE(rows->count(), 1);
    QCOMPARE(rows->getValueByKey(QStringLiteral("k")), QStringLiteral("v"));
    emit adaptor->actionSetValueByKey(QStringLiteral("k"), QStringLiteral("w"));
    QCOMPARE(CSceneHarness::call(m_harness.view(), "getValueByKey", {QStringLiteral("k")}).toString(),
             QStringLiteral("w"));
    emit adaptor->actionRemoveRow(QStringLiteral("k"));
    QCOMPARE(rows->count(), 0);
    emit adaptor->actionAddRow(QStringLiteral("k"), QStringLiteral("again"));
    QCOMPARE(rows->count(), 1);
}

// The harness hands the scenes another resources folder.
void TestViewsContent::resourcesPath()
{
    const QString folder = CAppPaths::cachePath() + QStringLiteral("fixtures/");
    CBlockSceneHarness::setResourcesPath(folder);
    const bool shown = m_harness.show(CBlock::Component);
    const QString seen = m_harness.blockScene() ? m_harness.blockScene()->property("resourcesPath").toString()
                                                : QString();
    CBlockSceneHarness::setResourcesPath(QString());
    QVERIFY2(shown, qPrintable(m_harness.errors()));
    QCOMPARE(seen, folder);
}

KESTROVA_SCENE_TEST_MAIN(TestViewsContent, KestrovaTest::Offscreen)
#include "tst_views_content.moc"
