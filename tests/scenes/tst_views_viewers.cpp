// The views of the recorder, 3-D model, diorama and PDF viewer kinds, each shown on a block through the
// project, page and block scenes under a display (the 3-D scene needs OpenGL, the PDF viewer a web page):
// the recorder's button, the animated actions of the 3-D model, the diorama's zoom and labels, the PDF
// viewer's pages, page moves and documents given as base64 text.
#include "utilities/cappaths.h"
#include "cblocksceneharness.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "kinds/diorama/cdioramadelegatescriptadaptor.h"
#include "cfakerecorderbackend.h"
#include "blockdata/cgenericmapmodel.h"
#include "kinds/model3d/cmodel3ddelegate.h"
#include "kinds/model3d/cmodel3ddelegatescriptadaptor.h"
#include "kinds/pdfviewer/cpdfviewerdelegate.h"
#include "kinds/pdfviewer/cpdfviewerdelegatescriptadaptor.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/record/crecorddelegatescriptadaptor.h"
#include "csampleproject.h"
#include "blockdata/cblockprocessor.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

class TestViewsViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void recorderButton();
    void modelAnimation();
    void dioramaZoom();
    void pdfPages();
    void pdfOpenBase64_data();
    void pdfOpenBase64();

private:
    CBlockSceneHarness m_harness;
};

void TestViewsViewers::initTestCase()
{
    CFakeRecorderBackend::install();
    QVERIFY(CBlockSceneHarness::startEngine());
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(CAppPaths::dataPath() + QStringLiteral("map.png")));
    QVERIFY(CSampleProject::writeMedia(CAppPaths::dataPath()));
}

void TestViewsViewers::cleanup()
{
    m_harness.close();
    CObjectPropertySelector::instance()->setType(CObjectPropertySelector::ActualValue);
}

// The one button records while stopped and stops while recording, through the adaptor's actions.
void TestViewsViewers::recorderButton()
{
    QVERIFY2(m_harness.show(CBlock::Record), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("RecordDelegate.qml"));
    auto *record = qobject_cast<CRecordDelegate *>(m_harness.delegate());
    auto *bar = m_harness.view()->property("controlBar").value<QQuickItem *>();
    QVERIFY(bar && bar->isVisible());
    QVERIFY(bar->height() > 0);
    QSignalSpy started(m_harness.adaptor(), SIGNAL(actionRecordStart()));
    QMetaObject::invokeMethod(m_harness.view(), "toggle");
    QCOMPARE(started.count(), 1);
    QCOMPARE(record->recordState(), int(CEnums::Recording));
    QTRY_VERIFY(m_harness.view()->property("recording").toBool());
    QMetaObject::invokeMethod(m_harness.view(), "toggle");
    QCOMPARE(record->recordState(), int(CEnums::Stopped));
}

// An animated action moves the value step by step into the delegate; the plain action wraps.
void TestViewsViewers::modelAnimation()
{
    QVERIFY2(m_harness.show(CBlock::Model3D), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("Model3DDelegate.qml"));
    auto *model = qobject_cast<CModel3DDelegate *>(m_harness.delegate());
    auto *adaptor = qobject_cast<CModel3DDelegateScriptAdaptor *>(m_harness.adaptor());
    QSignalSpy steps(model, &CModel3DDelegate::yRotationChanged);
    emit adaptor->actionSetYRotationWithAnimation(90, 0, 200);
    QTRY_COMPARE(model->yRotation(), 90.0);
    QVERIFY2(steps.count() > 2, qPrintable(QString::number(steps.count())));
    const double first = steps.first().first().toDouble();
    QVERIFY2(first > 0 && first < 90, qPrintable(QString::number(first)));
    emit adaptor->actionSetYRotation(-10);
    QCOMPARE(model->yRotation(), 359.0);
    QCOMPARE(m_harness.view()->property("yAngle").toDouble(), 359.0);
    // Back faces are culled on request only.
    QCOMPARE(m_harness.view()->property("cullMode").toInt(), 0);
    model->setCullBack(true);
    QCOMPARE(m_harness.view()->property("cullMode").toInt(), 0x0405); // GL_BACK
}

// The image starts covering the block; zoom stays inside the bounds; UnselectAll closes the label.
void TestViewsViewers::dioramaZoom()
{
    QVERIFY2(m_harness.show(CBlock::Diorama, [](CBlock *block) {
        auto *diorama = qobject_cast<CDioramaDelegate *>(block->delegate());
        diorama->setImageWidth(1000);
        diorama->setImageHeight(500);
        diorama->setMinScale(0.1);
        diorama->setMaxScale(3);
        diorama->setBackgroundImage(QStringLiteral("map.png"));
        block->processor()->mapModel()->addData(0.5, 0.5, QString(), QStringLiteral("Centre"), QString());
    }), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("DioramaDelegate.qml"));
    QQuickItem *view = m_harness.view();
    QTRY_VERIFY(view->property("imageLoaded").toBool());
    const double cover = qMax(view->width() / 1000, view->height() / 500);
    QTRY_COMPARE(view->property("zoomFactor").toDouble(), cover);
    auto *adaptor = qobject_cast<CDioramaDelegateScriptAdaptor *>(m_harness.adaptor());
    emit adaptor->actionZoom(10);
    QCOMPARE(view->property("zoomFactor").toDouble(), 3.0);
    emit adaptor->actionZoom(0);
    QCOMPARE(view->property("zoomFactor").toDouble(), cover);
    auto *pins = view->property("pins").value<QObject *>();
    QVERIFY(pins);
    emit adaptor->actionCenterOnItem(0);
    QCOMPARE(pins->property("visibleTextIndex").toInt(), 0);
    emit adaptor->actionUnselectAll();
    QCOMPARE(pins->property("visibleTextIndex").toInt(), -1);
}

namespace {

// The web page renders the document on its own time: a generous wait.
constexpr int PdfTimeout = 30000;

// Shows a PDF viewer block on the sample's two-page document and waits until the page reports it loaded.
bool showSampleDocument(CBlockSceneHarness &harness)
{
    const bool shown = harness.show(CBlock::PdfViewer, [](CBlock *block) {
        qobject_cast<CPdfViewerDelegate *>(block->delegate())
            ->setPdfFile(CSampleProject::viewerMedia().at(1));
    });
    if (!shown)
        return false;
    QSignalSpy loaded(harness.adaptor(), SIGNAL(eventPdfLoaded()));
    return loaded.count() > 0 || loaded.wait(PdfTimeout);
}

// A one-page document as base64 text.
QString onePageBase64()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QRect(0, 0, writer.width(), writer.height()), Qt::AlignCenter, QStringLiteral("Only"));
    painter.end();
    return QString::fromLatin1(buffer.data().toBase64());
}

// The share of the picture's pixels that are near white (the document's pages on the dark background).
double whiteShare(const QImage &image)
{
    int white = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            white += qGray(image.pixel(x, y)) > 235 ? 1 : 0;
    }
    return double(white) / ((image.height() + 3) / 4 * ((image.width() + 3) / 4));
}

} // namespace

// The sample's document opens with its two pages reported and drawn; the page moves follow the actions and
// the control bar shows the page.
void TestViewsViewers::pdfPages()
{
    QVERIFY2(showSampleDocument(m_harness), qPrintable(m_harness.errors()));
    QCOMPARE(m_harness.viewFile(), QStringLiteral("PdfViewerDelegate.qml"));
    auto *viewer = qobject_cast<CPdfViewerDelegate *>(m_harness.delegate());
    auto *adaptor = qobject_cast<CPdfViewerDelegateScriptAdaptor *>(m_harness.adaptor());
    QCOMPARE(viewer->pdfPageCount(), 2);
    QCOMPARE(viewer->pdfCurrentPage(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(whiteShare(m_harness.view()->window()->grabWindow()) > 0.1, PdfTimeout);

    QSignalSpy pages(adaptor, &CPdfViewerDelegateScriptAdaptor::eventPdfPage);
    emit adaptor->actionNextPage();
    QTRY_COMPARE_WITH_TIMEOUT(viewer->pdfCurrentPage(), 2, PdfTimeout);
    QVERIFY(pages.count() > 0);
    emit adaptor->actionGotoPage(1);
    QTRY_COMPARE_WITH_TIMEOUT(viewer->pdfCurrentPage(), 1, PdfTimeout);
    QCOMPARE(viewer->pdfPageCount(), 2);
}

void TestViewsViewers::pdfOpenBase64_data()
{
    QTest::addColumn<QString>("base64");
    QTest::addColumn<bool>("opens");
    QTest::newRow("one-page document") << onePageBase64() << true;
    QTest::newRow("text that is no document") << QString::fromLatin1(QByteArray("no PDF here").toBase64()) << false;
}

// OpenBase64 hands the text to the page: a document replaces the shown one, anything else raises the
// error event and the shown document stays.
void TestViewsViewers::pdfOpenBase64()
{
    QFETCH(QString, base64);
    QFETCH(bool, opens);
    QVERIFY2(showSampleDocument(m_harness), qPrintable(m_harness.errors()));
    auto *viewer = qobject_cast<CPdfViewerDelegate *>(m_harness.delegate());
    auto *adaptor = qobject_cast<CPdfViewerDelegateScriptAdaptor *>(m_harness.adaptor());
    QSignalSpy loaded(adaptor, &CPdfViewerDelegateScriptAdaptor::eventPdfLoaded);
    QSignalSpy failed(adaptor, &CPdfViewerDelegateScriptAdaptor::eventPdfError);
    emit adaptor->actionOpenBase64(base64);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count() + failed.count(), 1, PdfTimeout);
    QCOMPARE(loaded.count(), opens ? 1 : 0);
    QCOMPARE(viewer->pdfPageCount(), opens ? 1 : 2);
}

KESTROVA_SCENE_TEST_MAIN(TestViewsViewers, KestrovaTest::KeepDisplay)
#include "tst_views_viewers.moc"
