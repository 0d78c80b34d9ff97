// The recorder, 3-D model, diorama and PDF viewer kinds: their own defaults and exceptions to the
// property pattern, their script actions on blocks of a project, the C++ helpers their views call, and
// what kestrova-tool shows of them. Rows in general are walked by tst_generated_tables.
#include "utilities/cappaths.h"
#include "caudiorecorder.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/diorama/cdioramadelegate.h"
#include "kinds/diorama/cdioramadelegatescriptadaptor.h"
#include "cdownloadmanager.h"
#include "cfakerecorderbackend.h"
#include "chttptestserver.h"
#include "cmessagelog.h"
#include "kinds/model3d/cmodel3ddelegate.h"
#include "kinds/model3d/cmodel3ddelegatescriptadaptor.h"
#include "kinds/pdfviewer/cpdfviewerdelegate.h"
#include "kinds/pdfviewer/cpdfviewerdelegatescriptadaptor.h"
#include "cxmldata.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "kinds/record/crecorddelegate.h"
#include "kinds/record/crecorddelegatescriptadaptor.h"
#include "csampleproject.h"
#include "csignalrecorder.h"
#include "kindtesthelpers.h"
#include "testmain.h"

#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using KindTest::adaptorOf;
using KindTest::delegateOf;
using KindTest::setMode;

// Actions switch the process-wide value selector to script mode, and recorder backends are listed
// in a registry that all tests share. Tests therefore find their backend through their own block
// and rely on cleanup() for the mode.
class TestKindsViewers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase()
    {
        // A recorder already has its backend when its block has just been made, so the fake must
        // be in place before the first Record block exists.
        CFakeRecorderBackend::install();
        // The project's folders (downloads among them) in the isolated profile.
        CAppPaths::init();
    }
    void cleanup() { setMode(CObjectPropertySelector::ActualValue); }

    void recorderDefaults();
    void recorderOneAtATime();
    void recorderNoFolder();
    void recorderLongRecording();
    void modelDefaults();
    void modelRotation_data();
    void modelRotation();
    void modelPositionAndAnimation();
    void dioramaSingleRows();
    void dioramaUnselectAll();
    void dioramaZoomBounds_data();
    void dioramaZoomBounds();
    void dioramaMobileLimit();
    void pdfViewerDefaults();
    void pdfViewerOpenLocal();
    void pdfViewerOpenRemote();
    void pdfViewerReports();
    void pdfViewerSettings_data();
    void pdfViewerSettings();
    void toolRows();
    void samplePage();
};

namespace {

// A project with one page; blocks go on it through addBlock().
struct Project
{
    // Held by value, so the blocks go with the project at the end of the test. The page is made
    // after resetMagazine(), and addBlock() depends on it.
    CMagazine magazine;
    CPage *page = nullptr;

    Project()
    {
        magazine.resetMagazine();
        page = magazine.createPage();
    }

    // createChild() takes the kind by name, so the enum value is turned into its key:
    // CBlock::PdfViewer becomes "PdfViewer". The result is null when the page does not make a
    // block.
    CBlock *addBlock(CBlock::DelegateEnum kind)
    {
        const QString key = QLatin1String(QMetaEnum::fromType<CBlock::DelegateEnum>().valueToKey(kind));
        return qobject_cast<CBlock *>(page->createChild(CEnums::Block, key));
    }
};

// Both ends are included: 0 to 7 gives eight texts.
QStringList rowTexts(CAbstractGeneratedClass *object, int from, int to)
{
    QStringList texts;
    for (int index = from; index <= to; ++index)
        texts << object->getProperty(index);
    return texts;
}

// The registry lists the fakes, and the one whose parent is this block's recorder belongs to it.
// Null means that none matches; most callers use the result without a check, so they need a block
// that was created as a recorder.
CFakeRecorderBackend *backendOf(CBlock *block)
{
    for (CFakeRecorderBackend *backend : CFakeRecorderBackend::made()) {
        if (backend->parent() == block->processor()->recorder())
            return backend;
    }
    return nullptr;
}
}

// The factory makes the delegate, the recorder beside it and the adaptor; nothing is written.
void TestKindsViewers::recorderDefaults()
{
    Project project;
    CBlock *block = project.addBlock(CBlock::Record);
    auto *record = delegateOf<CRecordDelegate>(block);
    QVERIFY(record);
    QVERIFY(adaptorOf<CRecordDelegateScriptAdaptor>(block));
    // Row 5 is the recording state. Its text is the enum's number: "2" is stopped, and the tests
    // below read "0" while a recording runs.
    QCOMPARE(rowTexts(record, 0, 7), QStringList({"", "0", "", "0", "-1", "2", "", ""}));
    QVERIFY(block->processor()->recorder());
    QCOMPARE(block->processor()->recorder()->parent(), static_cast<QObject *>(block->processor()));
    QVERIFY(backendOf(block));
    QCOMPARE(block->processor()->property("recordDelegate").value<CRecordDelegate *>(), record);
    // A true filter keeps the row out of documents; it holds for all eight rows, so a recorder
    // block saves none of its own.
    for (int index = 0; index < 8; ++index)
        QVERIFY(record->xmlFilterProperty(index));
    const QMetaProperty elapsed = record->metaObject()->property(
        record->metaObject()->indexOfProperty("elapsedTime"));
    // QML may show the elapsed time but not set it; the delegate itself provides the value.
    QVERIFY(elapsed.isReadable() && !elapsed.isWritable());
    // A change of kind to the recorder's keeps the block's delegate.
    CBlock *text = project.addBlock(CBlock::Article);
    CAbstractDelegate *before = text->delegate();
    // The recorder belongs to creation and not to a later change of kind: afterwards the delegate
    // pointer is the same as before and the processor has no recorder.
    text->processor()->setTransform(CBlock::Record);
    QCOMPARE(text->processor()->delegate(), before);
    QCOMPARE(text->processor()->recorder(), nullptr);
}

// One recording at a time per project; a paused block may resume.
void TestKindsViewers::recorderOneAtATime()
{
    Project project;
    CBlock *a = project.addBlock(CBlock::Record);
    CBlock *b = project.addBlock(CBlock::Record);
    auto *recordA = delegateOf<CRecordDelegate>(a);
    auto *recordB = delegateOf<CRecordDelegate>(b);
    auto *adaptorA = adaptorOf<CRecordDelegateScriptAdaptor>(a);
    auto *adaptorB = adaptorOf<CRecordDelegateScriptAdaptor>(b);
    const QStringList events = {"eventRecordStarted", "eventRecordPaused", "eventRecordStopped",
                                "eventRecordError"};
    // Both adaptors write into one recorder under their own prefix, so a single list shows which
    // block raised what, and in which order.
    CSignalRecorder rec;
    rec.watch(adaptorA, events, QStringLiteral("a."));
    rec.watch(adaptorB, events, QStringLiteral("b."));

    emit adaptorA->actionRecordStart();
    QCOMPARE(recordA->getProperty(CRecordDelegate::RowRecordState), QStringLiteral("0"));
    QVERIFY(project.magazine.isRecordActive());
    QCOMPARE(recordA->elapsedTime(), QStringLiteral("0:00"));
    QCOMPARE(backendOf(a)->recorderState, QMediaRecorder::RecordingState);
    QCOMPARE(rec.takeRecords(), QStringList({"a.eventRecordStarted()"}));

    // The second block shares the project's recording flag with the first and is refused. It gets
    // the error text and event, while its state and its backend stay stopped.
    emit adaptorB->actionRecordStart();
    QCOMPARE(recordB->recordError(), QStringLiteral("Another recording in progress"));
    QCOMPARE(recordB->getProperty(CRecordDelegate::RowRecordState), QStringLiteral("2"));
    QCOMPARE(backendOf(b)->recorderState, QMediaRecorder::StoppedState);
    // A block that is recording is refused as well when it is started again, with the same text;
    // only a paused one may go on.
    emit adaptorA->actionRecordStart();
    QCOMPARE(recordA->recordError(), QStringLiteral("Another recording in progress"));
    QCOMPARE(rec.takeRecords(), QStringList({"b.eventRecordError()", "a.eventRecordError()"}));

    // The old error text is cleared by hand, so the empty text checked after the resume shows that
    // the resume raised no new error.
    recordA->setRecordError(QString());
    emit adaptorA->actionRecordPause();
    emit adaptorA->actionRecordStart();
    QCOMPARE(recordA->recordError(), QString());
    QCOMPARE(rec.takeRecords(), QStringList({"a.eventRecordPaused()", "a.eventRecordStarted()"}));
    // Pausing and resuming continue the same recording, so there is still one file and not two.
    QCOMPARE(backendOf(a)->recordedFiles.size(), 1);

    emit adaptorA->actionRecordStop();
    QVERIFY(!project.magazine.isRecordActive());
    QCOMPARE(recordA->getProperty(CRecordDelegate::RowRecordState), QStringLiteral("2"));
    QVERIFY(recordA->recordUrl().isEmpty() || recordA->recordUrl().startsWith(QLatin1String("file:")));
    QCOMPARE(rec.takeRecords(), QStringList({"a.eventRecordStopped()"}));
    // The stop above released the project, so the block that was refused before can now start.
    emit adaptorB->actionRecordStart();
    QCOMPARE(recordB->getProperty(CRecordDelegate::RowRecordState), QStringLiteral("0"));
    emit adaptorB->actionRecordStop();
}

// A start the recorder cannot carry out ends as a stop: the block stopped, the project free.
void TestKindsViewers::recorderNoFolder()
{
    Project project;
    CBlock *block = project.addBlock(CBlock::Record);
    auto *record = delegateOf<CRecordDelegate>(block);
    auto *adaptor = adaptorOf<CRecordDelegateScriptAdaptor>(block);
    const QString folder = QStandardPaths::standardLocations(QStandardPaths::MusicLocation).value(0);
    // This check must stay ahead of the removal below. Were the music folder outside the test's
    // own home, removeRecursively() would delete the user's real files.
    QVERIFY2(folder.startsWith(KestrovaTest::homePath()), qPrintable(folder));
    QDir(folder).removeRecursively();
    // A plain file takes the folder's name, so the folder can be neither found nor created, and
    // the recording has nowhere to go.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventRecordStarted"), QStringLiteral("eventRecordError")});
    emit adaptor->actionRecordStart();
    // The file is removed before the checks, because a failing check leaves the function at once
    // and the file would then stand in the way of later tests.
    QFile::remove(folder);
    // eventRecordStarted is watched too, so the list also shows that no start was announced before
    // the error.
    QCOMPARE(rec.takeRecords(), QStringList({"eventRecordError()"}));
    QVERIFY2(record->recordError().contains(folder), qPrintable(record->recordError()));
    QCOMPARE(record->getProperty(CRecordDelegate::RowRecordState), QStringLiteral("2"));
    QVERIFY(!project.magazine.isRecordActive());
    QCOMPARE(backendOf(block)->recordedFiles.size(), 0);
}

// At 30 minutes the recorder stops by itself; the block still reads Recording.
void TestKindsViewers::recorderLongRecording()
{
    Project project;
    CBlock *block = project.addBlock(CBlock::Record);
    auto *record = delegateOf<CRecordDelegate>(block);
    emit adaptorOf<CRecordDelegateScriptAdaptor>(block)->actionRecordStart();
    CFakeRecorderBackend *backend = backendOf(block);
    // The duration is in milliseconds: 65000 is 65 seconds and reads "1:05". The recording goes on
    // at this length.
    emit backend->durationChanged(65000);
    QCOMPARE(record->elapsedTime(), QStringLiteral("1:05"));
    QCOMPARE(backend->recorderState, QMediaRecorder::RecordingState);
    // 1800000 ms are 30 minutes. The fake stops although no stop action was sent, so the limit is
    // applied while the duration is being handled.
    emit backend->durationChanged(1800000);
    QCOMPARE(backend->recorderState, QMediaRecorder::StoppedState);
    QCOMPARE(record->getProperty(CRecordDelegate::RowRecordState), QStringLiteral("0"));
    QCOMPARE(record->elapsedTime(), QStringLiteral("30:00"));
}

void TestKindsViewers::modelDefaults()
{
    CModel3DDelegate model;
    QCOMPARE(model.propertiesCount(), 28);
    QCOMPARE(model.getProperty(CModel3DDelegate::RowBrightness), QStringLiteral("0.25"));
    QCOMPARE(model.getProperty(CModel3DDelegate::RowAmbientColor), QStringLiteral("#888888"));
    QCOMPARE(model.getProperty(CModel3DDelegate::RowZPosition), QStringLiteral("150"));
    QCOMPARE(model.getProperty(CModel3DDelegate::RowFieldOfView), QStringLiteral("45"));
    QCOMPARE(model.getProperty(CModel3DDelegate::RowAutoRotationSpeed), QStringLiteral("0"));
    QCOMPARE(model.getProperty(CModel3DDelegate::RowBlending), QStringLiteral("true"));
    QCOMPARE(model.getProperty(CModel3DDelegate::RowCullBack), QStringLiteral("false"));
    // No file name is set yet, and rows without one are left out of the list. With two of them
    // set, the list below holds just those, the model before its texture.
    QCOMPARE(model.files(), QStringList());
    model.setModelFilename(QStringLiteral("part.obj"));
    model.setTextureSpecularFilename(QStringLiteral("shine.png"));
    QCOMPARE(model.files(), QStringList({"part.obj", "shine.png"}));
}

// The angle is not taken modulo 360. Below 0 it becomes 359 and above 359 it becomes 0, whatever
// the distance: -90 gives 359 and not 270, and 359.5 gives 0. Values in between, such as 358.5,
// keep their fraction.
void TestKindsViewers::modelRotation_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("stored");
    QTest::newRow("a full turn") << 360.0 << 0.0;
    QTest::newRow("just below zero") << -0.5 << 359.0;
    QTest::newRow("just above 359") << 359.5 << 0.0;
    QTest::newRow("inside") << 358.5 << 358.5;
    QTest::newRow("a quarter back") << -90.0 << 359.0;
    QTest::newRow("two turns") << 720.0 << 0.0;
}

// A rotation action wraps its angle into 0 to 359 as script value; the angle in force changes nothing.
void TestKindsViewers::modelRotation()
{
    QFETCH(double, angle);
    QFETCH(double, stored);
    CBlock block(CBlock::Model3D, nullptr);
    auto *model = delegateOf<CModel3DDelegate>(&block);
    auto *adaptor = adaptorOf<CModel3DDelegateScriptAdaptor>(&block);
    // This is written in design mode, so 10 is the value that has to come back once the script
    // value is dropped.
    model->setYRotation(10);
    emit adaptor->actionSetYRotation(angle);
    QCOMPARE(model->yRotation(), stored);
    // The action switches the selector to script mode by itself and leaves it there.
    QCOMPARE(CObjectPropertySelector::instance()->type(), CObjectPropertySelector::ScriptValue);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(model->yRotation(), 10.0);
}

// Positions are not clamped; the angle in force is kept even outside the range; animated forms do nothing.
void TestKindsViewers::modelPositionAndAnimation()
{
    CBlock block(CBlock::Model3D, nullptr);
    auto *model = delegateOf<CModel3DDelegate>(&block);
    auto *adaptor = adaptorOf<CModel3DDelegateScriptAdaptor>(&block);
    // The setter stores the angle as it is; the limits belong to the action alone.
    model->setYRotation(400);
    // The spy is made after the design write, so it counts only what the actions cause.
    QSignalSpy changed(block.scriptAdaptor(), &CScriptAdaptor::eventChanged);
    // The action compares the angle with the one in force before it limits it. Otherwise 400 would
    // become 0 here and raise a change.
    emit adaptor->actionSetYRotation(400);
    QCOMPARE(model->yRotation(), 400.0);
    QCOMPARE(changed.count(), 0);
    emit adaptor->actionSetZPosition(-1000);
    QCOMPARE(model->zPosition(), -1000.0);
    QCOMPARE(changed.count(), 1);
    // The earlier values stay: the x rotation remains 0, the z position -1000 and the count 1.
    emit adaptor->actionSetXRotationWithAnimation(90, 0, 200);
    emit adaptor->actionSetZPositionWithAnimation(5, 30, 200);
    QCOMPARE(model->xRotation(), 0.0);
    QCOMPARE(model->zPosition(), -1000.0);
    QCOMPARE(changed.count(), 1);
}

// Single rows keep a value set in script mode over the return to design values, silently.
void TestKindsViewers::dioramaSingleRows()
{
    CDioramaDelegate diorama;
    QCOMPARE(diorama.propertiesCount(), 18);
    QStringList texts;
    for (int index = 0; index < diorama.propertiesCount(); ++index)
        texts << diorama.getProperty(index);
    QCOMPARE(texts, QStringList({"", "true", "false", "true", "false", "0.1", "1", "0.05", "true", "", "0.25",
                                 "1", "0", "0", "", "0", "0", "0"}));
    setMode(CObjectPropertySelector::ScriptValue);
    diorama.setIconHeight(0.2);
    diorama.setMapWidth(0.5);
    // The spies come after the script values are set, so they count only the signals of the return
    // to design values.
    QSignalSpy icon(&diorama, &CDioramaDelegate::iconHeightChanged);
    QSignalSpy width(&diorama, &CDioramaDelegate::mapWidthChanged);
    setMode(CObjectPropertySelector::ActualValue);
    QCOMPARE(diorama.iconHeight(), 0.2);
    // The map width is a dual row: its script value 0.5 gives way to the design value 0.25, with
    // one signal. The icon height is held once, so 0.2 stays and nothing is emitted.
    QCOMPARE(diorama.mapWidth(), 0.25);
    QCOMPARE(icon.count(), 0);
    QCOMPARE(width.count(), 1);
    diorama.setMapMask(QStringLiteral("mask.png"));
    QCOMPARE(diorama.files(), QStringList({"mask.png"}));
}

void TestKindsViewers::dioramaUnselectAll()
{
    CBlock block(CBlock::Diorama, nullptr);
    auto *adaptor = adaptorOf<CDioramaDelegateScriptAdaptor>(&block);
    // The centring action is itself a signal, so a spy on it shows whether another action has
    // passed its work on.
    QSignalSpy centre(adaptor, &CDioramaDelegateScriptAdaptor::actionCenterOnItem);
    // The handlers report themselves through debug messages, which need this category switched on
    // before the action is sent.
    QLoggingCategory::setFilterRules(QStringLiteral("core.scripting.adaptor.delegate.debug=true"));
    {
        CMessageLog log;
        emit adaptor->actionUnselectAll();
        // The order shows the path: unselecting does its work by sending the centring action with
        // item -1, which its own handler then receives.
        QCOMPARE(log.lines(), QStringList({"core.scripting.adaptor.delegate: doActionUnselectAll",
                                           "core.scripting.adaptor.delegate: doActionCenterOnItem -1"}));
    }
    // Filter rules hold for the whole process, so the rule is dropped again before the checks that
    // could leave the function early.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(centre.count(), 1);
    QCOMPARE(centre.first().first().toInt(), -1);
}

// The cover factor, 0.6 here, is the floor for both bounds. A minimum of 0.1 is raised to 0.6 and
// one of 0.8 is kept. A minimum above the maximum, a maximum below the cover, and zoom switched
// off each leave 0.6 for both bounds, so the view cannot be zoomed.
void TestKindsViewers::dioramaZoomBounds_data()
{
    QTest::addColumn<double>("minScale");
    QTest::addColumn<double>("maxScale");
    QTest::addColumn<bool>("enableZoom");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("minimum below the cover") << 0.1 << 1.0 << true << 0.6 << 1.0;
    QTest::newRow("minimum above the cover") << 0.8 << 1.0 << true << 0.8 << 1.0;
    QTest::newRow("minimum above the maximum") << 2.0 << 1.0 << true << 0.6 << 0.6;
    QTest::newRow("maximum below the cover") << 0.1 << 0.5 << true << 0.6 << 0.6;
    QTest::newRow("zoom off") << 0.1 << 1.0 << false << 0.6 << 0.6;
}

// A 400 x 300 block over a 1000 x 500 image: the image covers the block at 0.6.
void TestKindsViewers::dioramaZoomBounds()
{
    QFETCH(double, minScale);
    QFETCH(double, maxScale);
    QFETCH(bool, enableZoom);
    QFETCH(double, lower);
    QFETCH(double, upper);
    CDioramaDelegate diorama;
    diorama.setBackgroundImage(QStringLiteral("map.png"));
    diorama.setImageWidth(1000);
    diorama.setImageHeight(500);
    diorama.setMinScale(minScale);
    diorama.setMaxScale(maxScale);
    diorama.setEnableZoom(enableZoom);
    // The width needs 400 / 1000 = 0.4 and the height 300 / 500 = 0.6. The larger one is taken,
    // since at 0.4 the image would be only 200 high and leave part of the block bare.
    QCOMPARE(diorama.coverFactor(400, 300, true), 0.6);
    // The lower bound comes first and the upper second. value() gives an invalid variant for a
    // missing entry, so a short list fails the comparison instead of stopping the program.
    const QVariantList bounds = diorama.zoomBounds(400, 300, true);
    QCOMPARE(bounds.value(0).toDouble(), lower);
    QCOMPARE(bounds.value(1).toDouble(), upper);
    // An image not loaded yet covers at 1.
    QCOMPARE(diorama.coverFactor(400, 300, false), 1.0);
}

void TestKindsViewers::dioramaMobileLimit()
{
    CDioramaDelegate diorama;
    diorama.setImageWidth(2000);
    diorama.setImageHeight(1500);
    // A 2000 x 1500 image is held to half its size, 1000 x 750, though a zoom of 1 was asked for.
    // The 0.4 below is already under that limit and passes unchanged.
    QCOMPARE(diorama.mobileZoom(1), 0.5);
    QCOMPARE(diorama.mobileZoom(0.4), 0.4);
    // With a width of 0 there is no size to work out a limit from, so the zoom comes back as
    // given.
    diorama.setImageWidth(0);
    QCOMPARE(diorama.mobileZoom(3), 3.0);
}

void TestKindsViewers::pdfViewerDefaults()
{
    CMagazine magazine;
    magazine.resetMagazine();
    auto *block = qobject_cast<CBlock *>(magazine.createPage()->createChild(CEnums::Block,
                                                                            QStringLiteral("PdfViewer")));
    auto *viewer = delegateOf<CPdfViewerDelegate>(block);
    QVERIFY(viewer);
    QCOMPARE(rowTexts(viewer, 0, 7),
             QStringList({"", "2", "0.02", "opaqueSeparator", "10", "true", "1", "1"}));
    // The current page and the page count get values other than their default 1, so their absence
    // from the XML below cannot come from leaving defaults out.
    viewer->setPdfFile(QStringLiteral("book.pdf"));
    viewer->setPdfCurrentPage(3);
    viewer->setPdfPageCount(9);
    QCOMPARE(viewer->files(), QStringList({"book.pdf"}));
    // The XML is generated within the test, so this check needs no kestrova-tool and is not
    // skipped without it.
    const QString xml = QString::fromUtf8(CXmlData::generateXmlContent(&magazine));
    QVERIFY(xml.contains(QLatin1String("pdfFile")));
    QVERIFY(xml.contains(QLatin1String("book.pdf")));
    QVERIFY(!xml.contains(QLatin1String("pdfCurrentPage")));
    QVERIFY(!xml.contains(QLatin1String("pdfPageCount")));
}

// Local paths, "file:" URLs read as their local file, and capital schemes as local paths.
void TestKindsViewers::pdfViewerOpenLocal()
{
    Project project;
    CBlock *block = project.addBlock(CBlock::PdfViewer);
    auto *viewer = delegateOf<CPdfViewerDelegate>(block);
    auto *adaptor = adaptorOf<CPdfViewerDelegateScriptAdaptor>(block);
    QTemporaryDir folder;
    // The blank in the name shows that the path taken from the URL is the real file name, with no
    // escaping left in it.
    const QString path = folder.filePath(QStringLiteral("a b.pdf"));
    // An empty file is enough, since the action accepts it without an error.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSignalSpy error(adaptor, &CPdfViewerDelegateScriptAdaptor::eventPdfError);
    emit adaptor->actionOpenFile(QUrl::fromLocalFile(path).toString());
    QCOMPARE(viewer->pdfFile(), path);
    QCOMPARE(error.count(), 0);
    // A file that does not exist raises the error event and leaves the document already open in
    // place.
    emit adaptor->actionOpenFile(folder.filePath(QStringLiteral("missing.pdf")));
    QCOMPARE(error.count(), 1);
    QCOMPARE(viewer->pdfFile(), path);
    // The scheme is compared as written, so "HTTP:" is no web address here. It is taken for a
    // local path, which does not exist, and so raises the second error.
    emit adaptor->actionOpenFile(QStringLiteral("HTTP://127.0.0.1:1/a.pdf"));
    QCOMPARE(error.count(), 2);
    QCOMPARE(viewer->pdfFile(), path);
}

// A web address is downloaded once and opened when its own download ends; a failed one reports an error.
void TestKindsViewers::pdfViewerOpenRemote()
{
    CHttpTestServer server;
    QVERIFY(server.start());
    // This reply serves any path without one of its own; the 404 set below is for "/gone.pdf"
    // alone.
    server.setReply(200, QByteArray("%PDF-1.4 test"), "application/pdf");
    CHttpTestServer::Reply missing;
    missing.status = 404;
    server.setReply("GET", QStringLiteral("/gone.pdf"), missing);
    Project project;
    CBlock *block = project.addBlock(CBlock::PdfViewer);
    auto *viewer = delegateOf<CPdfViewerDelegate>(block);
    auto *adaptor = adaptorOf<CPdfViewerDelegateScriptAdaptor>(block);
    // The project root makes its downloads through the factory the io layer sets.
    auto *manager = qobject_cast<CDownloadManager *>(project.magazine.downloadManager());
    QVERIFY(manager);
    QSignalSpy error(adaptor, &CPdfViewerDelegateScriptAdaptor::eventPdfError);

    // The process id makes the address, and with it the saved file's name, differ between test
    // runs that go on at the same time.
    const QString address = server.url(QStringLiteral("/a%1.pdf").arg(QCoreApplication::applicationPid()));
    const QString saved = manager->saveFileName(QUrl(address));
    // A file left from an earlier run would be opened without a request, and the count of one
    // below would fail.
    QFile::remove(saved);
    emit adaptor->actionOpenFile(address);
    // The download needs the event loop, which this macro keeps running until the value fits or
    // ten seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(viewer->pdfFile(), saved, 10000);
    QCOMPARE(server.requests().size(), 1);
    emit adaptor->actionOpenFile(address);
    // The second opening finds the saved file, so the server's count stays at one.
    QCOMPARE(server.requests().size(), 1);

    // Another download of the manager is not this viewer's.
    viewer->setPdfFile(QString());
    // The spy marks the end of the other download. Without waiting for it, the empty path checked
    // below would prove nothing.
    QSignalSpy ended(manager, &CDownloadManager::downloadEnd);
    const QString other = server.url(QStringLiteral("/other%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(manager->saveFileName(QUrl(other)));
    manager->doDownload(QUrl(other));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(viewer->pdfFile(), QString());

    QFile::remove(manager->saveFileName(QUrl(server.url(QStringLiteral("/gone.pdf")))));
    emit adaptor->actionOpenFile(server.url(QStringLiteral("/gone.pdf")));
    // The count covers the whole test, so one error also means that the downloads before this one
    // raised none.
    QTRY_COMPARE_WITH_TIMEOUT(error.count(), 1, 10000);
    QCOMPARE(viewer->pdfFile(), QString());
    // The downloads lie outside any temporary folder and have to be removed by hand.
    QFile::remove(saved);
    QFile::remove(manager->saveFileName(QUrl(other)));
}

// The page's reports: page and count, and the state of the document.
void TestKindsViewers::pdfViewerReports()
{
    CBlock block(CBlock::PdfViewer, nullptr);
    auto *viewer = delegateOf<CPdfViewerDelegate>(&block);
    auto *adaptor = adaptorOf<CPdfViewerDelegateScriptAdaptor>(&block);
    CSignalRecorder rec;
    rec.watch(adaptor, {QStringLiteral("eventPdfLoaded"), QStringLiteral("eventPdfError"),
                        QStringLiteral("eventPdfPage")});
    // A report is "page;count" with an optional state after it. Page 1 of 1 is what a new viewer
    // already holds, so no event comes. The return value is true only for a report that says
    // "loaded".
    QVERIFY(!adaptor->applyReport(QStringLiteral("1;1")));
    QCOMPARE(rec.takeRecords(), QStringList());
    QVERIFY(!adaptor->applyReport(QStringLiteral("3;12")));
    QCOMPARE(viewer->pdfCurrentPage(), 3);
    QCOMPARE(viewer->pdfPageCount(), 12);
    // Page and count both changed, yet one event covers them; the same report sent again raises
    // none.
    QCOMPARE(rec.takeRecords(), QStringList({"eventPdfPage()"}));
    adaptor->applyReport(QStringLiteral("3;12"));
    QCOMPARE(rec.takeRecords(), QStringList());
    QVERIFY(adaptor->applyReport(QStringLiteral("3;12;loaded")));
    // Loading raises the page event as well, after eventPdfLoaded, although 3 and 12 were already
    // stored.
    QCOMPARE(rec.takeRecords(), QStringList({"eventPdfLoaded()", "eventPdfPage()"}));
    QVERIFY(!adaptor->applyReport(QStringLiteral("3;12;error")));
    // An error report raises only the error event, even with page numbers in it.
    QCOMPARE(rec.takeRecords(), QStringList({"eventPdfError()"}));
    // An empty report is passed over without an event.
    adaptor->applyReport(QString());
    QCOMPARE(rec.takeRecords(), QStringList());
}

// The fit number selects the name that the viewer page understands; the other arguments stay the
// same in each row.
void TestKindsViewers::pdfViewerSettings_data()
{
    QTest::addColumn<int>("fit");
    QTest::addColumn<QString>("name");
    QTest::newRow("page width") << 2 << "page-width";
    QTest::newRow("page height") << 1 << "page-height";
    QTest::newRow("automatic") << 0 << "auto";
}

// The settings call: colours without alpha, spacing in pixels; texts enter the script as JSON.
void TestKindsViewers::pdfViewerSettings()
{
    QFETCH(int, fit);
    QFETCH(QString, name);
    CBlock block(CBlock::PdfViewer, nullptr);
    auto *adaptor = adaptorOf<CPdfViewerDelegateScriptAdaptor>(&block);
    const QVariantList arguments = adaptor->settingsArguments(QStringLiteral("#80ff0000"),
                                                              QStringLiteral("#ffffff"), 1000, fit);
    // The first colour loses its alpha, "#80ff0000" becoming "#ff0000". The spacing is a fraction
    // of the size passed in: the default 0.02 of 1000 gives 20 pixels. The 10 and the true are
    // defaults of the delegate.
    QCOMPARE(arguments,
             QVariantList({10, QStringLiteral("#ff0000"), true, 20, QStringLiteral("#ffffff"), name}));
    // Quotes and brackets in a text stay inside its JSON string, so they remain data and do not
    // end the call.
    QCOMPARE(adaptor->settingsScript(QStringLiteral("#80ff0000"), QStringLiteral("');x('"), 1000, fit),
             QStringLiteral("settings(10,\"#ff0000\",true,20,\"');x('\",\"%1\")").arg(name));
    // In a string with double quotes only the inner double quote needs a backslash; the single
    // quote goes through unchanged.
    QCOMPARE(CPdfViewerDelegateScriptAdaptor::openScript(QStringLiteral("a'\"b")),
             QStringLiteral("PDFViewerApplication.abc(\"a'\\\"b\")"));
}

// `kinds TYPE` prints a new delegate's rows; the classes are offered to QML.
void TestKindsViewers::toolRows()
{
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const KestrovaTest::ToolResult record = KestrovaTest::runTool({QStringLiteral("kinds"),
                                                                   QStringLiteral("record")});
    QCOMPARE(record.exitCode, 0);
    const QStringList lines = record.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 8);
    // This is the same fact that recorderDefaults() reads from the XML filter, seen from outside:
    // no row of a recorder is saved.
    for (const QString &line : lines)
        QVERIFY2(line.endsWith(QLatin1String(" unwritten")), qPrintable(line));
    QVERIFY(lines.contains(QStringLiteral("5 recordState 2 \"2\" enum unwritten")));

    const QStringList diorama = KestrovaTest::runTool({QStringLiteral("kinds"), QStringLiteral("diorama")})
                                    .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(diorama.size(), 18);
    QStringList single;
    for (const QString &line : diorama) {
        // "single" is looked for as a whole word anywhere in the line, because other marks may
        // stand beside it. The first field is the row number and is what gets collected.
        if (line.split(QLatin1Char(' ')).contains(QStringLiteral("single")))
            single << line.section(QLatin1Char(' '), 0, 0);
    }
    QCOMPARE(single, QStringList({"1", "4", "7", "16", "17"}));

    const QString types = KestrovaTest::runTool({QStringLiteral("qml"), QStringLiteral("types")}).out;
    for (const char *name :
         {"CRecordDelegate", "CModel3DDelegate", "CDioramaDelegate", "CPdfViewerDelegate"}) {
        // The word boundaries keep "CRecordDelegate" from matching inside
        // "CRecordDelegateScriptAdaptor". With the multiline option, ^ and $ stand for the ends of
        // each line, so the match is the whole line and "pending" is looked for only there.
        const QRegularExpression line(QStringLiteral("^.*\\b%1\\b.*$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(types);
        QVERIFY2(match.hasMatch(), name);
        QVERIFY2(!match.captured().contains(QLatin1String("pending")), qPrintable(match.captured()));
    }
}

// The sample's last page holds one block of each kind; its package carries their generated media.
void TestKindsViewers::samplePage()
{
    CMagazine sample;
    sample.resetMagazine();
    CSampleProject::build(&sample);
    QList<int> kinds;
    for (CBlock *block : sample.findChildren<CBlock *>())
        kinds << block->delegateType();
    for (int kind : {CBlock::Record, CBlock::Model3D, CBlock::Diorama, CBlock::PdfViewer})
        QVERIFY2(kinds.contains(kind), qPrintable(QString::number(kind)));

    QTemporaryDir folder;
    // The folder is passed with its closing slash.
    QVERIFY(CSampleProject::writeMedia(folder.path() + QLatin1Char('/')));
    const QStringList media = CSampleProject::viewerMedia();
    // The order of viewerMedia() matters: the picture comes first and the PDF second. A picture
    // that could not be read would have an empty size and fail here.
    QCOMPARE(QImage(folder.filePath(media.at(0))).size(), QSize(640, 400));
    QFile document(folder.filePath(media.at(1)));
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray pdf = document.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The line end is part of the search, so the "/Type /Pages" node is not counted as a page. The
    // two counts cover both kinds of line end and add up to two pages.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 2);

    // The skip comes this late so that the checks above, which need no tool, still run without it.
    if (qEnvironmentVariableIsEmpty("KESTROVA_TOOL"))
        QSKIP("KESTROVA_TOOL names the tool under CTest");
    const QString package = folder.filePath(QStringLiteral("sample.oka"));
    KestrovaTest::ToolResult run = KestrovaTest::runTool({QStringLiteral("sample"), package});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    run = KestrovaTest::runTool({QStringLiteral("pkg"), QStringLiteral("list"), package});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The package is built by the tool in a process of its own, so its listing shows that the tool
    // packs the same media names the test has just written.
    for (const QString &file : media)
        QVERIFY2(run.out.contains(file), qPrintable(file + " in " + run.out));
}

// The class is declared in this source file, so moc's output is included after it; without that
// its meta-object would be missing at link time.
KESTROVA_TEST_MAIN(TestKindsViewers)
#include "tst_kinds_viewers.moc"
