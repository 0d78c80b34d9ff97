// The views of the recorder, 3-D model and diorama kinds, each shown on a block through the project, page
// and block scenes under a display (the 3-D scene needs OpenGL): the recorder's button, the animated
// actions of the 3-D model, the diorama's zoom and labels.
#include "cappaths.h"
#include "cblocksceneharness.h"
#include "cdioramadelegate.h"
#include "cdioramadelegatescriptadaptor.h"
#include "cfakerecorderbackend.h"
#include "cgenericmapmodel.h"
#include "cmodel3ddelegate.h"
#include "cmodel3ddelegatescriptadaptor.h"
#include "crecorddelegate.h"
#include "crecorddelegatescriptadaptor.h"

#include <QImage>
#include <QQuickItem>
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

KESTROVA_SCENE_TEST_MAIN(TestViewsViewers, KestrovaTest::KeepDisplay)
#include "tst_views_viewers.moc"
