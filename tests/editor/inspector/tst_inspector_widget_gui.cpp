// The widget-settings panel in the running editor under a display (xvfb-run), with the sample opened: the
// sample's table block made current and selected by a click in the content tree, a row count typed into
// the table page becomes the block's value in one undo step, and Edit > Undo brings the former value back;
// the gallery's style shown in the view; a Lottie file chosen for the animation block through the settings
// page's button, its size and rate read into the block and the file played in the view; the web block's snapshot handed to the data processor, and none
// when the block is deleted during the snapshot's wait.
#include "kinds/cabstractdelegate.h"
#include "tree/cblock.h"
#include "ceditor.h"
#include "ceditorhooks.h"
#include "ceditorsamplefixture.h"
#include "ceditordataprocessor.h"
#include "ceditorutils.h"
#include "utilities/cappaths.h"
#include "blockdata/cblockprocessor.h"
#include "kinds/animation/canimationdelegate.h"
#include "blockdata/cgenericmapmodel.h"
#include "clottiefixture.h"
#include "clottieitem.h"
#include "cinspectorwidget.h"
#include "tree/cmagazine.h"
#include "styles/cstylemagazine.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

class TestInspectorWidgetGui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editsTableRows();
    void galleryStyleInView();
    void lottieFileChosen();
    void webSnapshot();
    void webSnapshotOfDeletedBlock_data();
    void webSnapshotOfDeletedBlock();

private:
    // The sample's web block, made current by a click in the tree, the settings tab shown; null when that
    // fails.
    CBlock *showWebBlock();

    std::unique_ptr<CEditorSampleFixture> m_fixture;
};

void TestInspectorWidgetGui::initTestCase()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a display (run under xvfb-run)");
    QVERIFY2((m_fixture = std::make_unique<CEditorSampleFixture>())->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->openSample(), qPrintable(m_fixture->error()));
    m_fixture->editor()->resize(1600, 1000);
}

void TestInspectorWidgetGui::cleanupTestCase()
{
    m_fixture.reset();
}

void TestInspectorWidgetGui::editsTableRows()
{
    CEditor *editor = m_fixture->editor();
    auto *table = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("List")));
    QVERIFY(table && table->delegateType() == CBlock::Table);
    QVERIFY(m_fixture->click(QStringLiteral("List")));
    QTRY_COMPARE(editor->currentBase(), static_cast<CBase *>(table));

    auto *panel = editor->findChild<CInspectorWidget *>();
    QVERIFY(panel);
    QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("tbSettings")), Qt::LeftButton);
    auto *stack = panel->findChild<QStackedWidget *>(QStringLiteral("delegatesStackWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("tableDelegate"));
    auto *layouts = panel->findChild<QComboBox *>(QStringLiteral("delegateTableLayoutType"));
    QCOMPARE(layouts->count(), 10);
    QCOMPARE(layouts->itemText(0), QStringLiteral("Path"));
    QCOMPARE(layouts->itemText(9), QStringLiteral("Flow"));

    auto *rows = panel->findChild<QSpinBox *>(QStringLiteral("delegateTableDelegateRows"));
    for (QWidget *parent = rows->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(rows);
    }
    QTRY_VERIFY(rows->isVisible());
    const int before = table->delegate()->getProperty(15).toInt();
    QVERIFY(before != 4);
    rows->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, QStringLiteral("4"));
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(table->delegate()->propertyName(15), QStringLiteral("tableDelegateRows"));
    QTRY_COMPARE(table->delegate()->getProperty(15).toInt(), 4);

    m_fixture->undo();
    QTRY_COMPARE(table->delegate()->getProperty(15).toInt(), before);
}

namespace {
// The items of the presentation view made from one QML file.
int itemsOfType(const char *type)
{
    auto *window = qobject_cast<QQuickWindow *>(CEditorUtils::presentationWindow());
    if (!window)
        return -1;
    int count = 0;
    QList<QQuickItem *> items{window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (QByteArray(item->metaObject()->className()).startsWith(type))
            ++count;
        items += item->childItems();
    }
    return count;
}

void showSettingsTab(CEditor *editor)
{
    QTest::mouseClick(editor->findChild<QToolButton *>(QStringLiteral("tbSettings")), Qt::LeftButton);
}

// The number of snapshots ("HHmmss.jpg") in the cache.
int cachedSnapshots()
{
    const QStringList snapshots{QStringLiteral("[0-9][0-9][0-9][0-9][0-9][0-9].jpg")};
    return QDir(CAppPaths::cachePath()).entryList(snapshots, QDir::Files).size();
}
}

// The sample's three-image gallery made current in the tree: its page in the panel; "Book" picked in the
// style box shows the book in the view and its settings in the panel, and Edit > Undo returns the slider.
void TestInspectorWidgetGui::galleryStyleInView()
{
    CEditor *editor = m_fixture->editor();
    auto *album = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Album")));
    QVERIFY(album && album->processor()->mapModel()->count() == 3);
    QVERIFY(m_fixture->click(QStringLiteral("Album")));
    QTRY_COMPARE(editor->currentBase(), static_cast<CBase *>(album));
    m_fixture->key(Qt::Key_Return, Qt::ControlModifier);
    showSettingsTab(editor);
    auto *panel = editor->findChild<CInspectorWidget *>();
    QTRY_COMPARE(panel->findChild<QStackedWidget *>(QStringLiteral("delegatesStackWidget"))->currentWidget()->objectName(),
                 QStringLiteral("galleryDelegate"));
    auto *style = panel->findChild<QComboBox *>(QStringLiteral("delegateGalleryStyle"));
    QCOMPARE(style->currentText(), QStringLiteral("Slider"));
    QTRY_VERIFY2_WITH_TIMEOUT(itemsOfType("GalleryListView") > 0, qPrintable(QString::number(itemsOfType("GalleryListView"))), 10000);
    QCOMPARE(itemsOfType("GalleryBookContainer"), 0);

    for (QWidget *parent = style->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(style);
    }
    QTRY_VERIFY(style->isVisible());
    style->setFocus(Qt::MouseFocusReason);
    const int book = style->findText(QStringLiteral("Book"));
    QVERIFY(book > 0);
    while (style->currentIndex() < book)
        QTest::keyClick(style, Qt::Key_Down);
    QCOMPARE(style->currentText(), QStringLiteral("Book"));
    QTRY_VERIFY_WITH_TIMEOUT(itemsOfType("GalleryBookContainer") > 0, 10000);
    QVERIFY(panel->findChild<QWidget *>(QStringLiteral("frameGalleryBookSettings"))->isVisible());
    QVERIFY(!panel->findChild<QWidget *>(QStringLiteral("frameGallerySliderSettings"))->isVisible());

    m_fixture->undo();
    QTRY_COMPARE(style->currentText(), QStringLiteral("Slider"));
    QTRY_VERIFY_WITH_TIMEOUT(itemsOfType("GalleryBookContainer") == 0, 10000);
}

namespace {
// The Lottie items of the presentation view.
QList<CLottieItem *> lottieItems()
{
    auto *window = qobject_cast<QQuickWindow *>(CEditorUtils::presentationWindow());
    QList<CLottieItem *> found;
    QList<QQuickItem *> items;
    if (window)
        items.append(window->contentItem());
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (auto *lottie = qobject_cast<CLottieItem *>(item))
            found.append(lottie);
        items += item->childItems();
    }
    return found;
}
}

// The sample's animation block made current in the tree; its settings page's button chooses a Lottie file
// written by the test: the page names it a "Lottie Animation", the block holds the file's width, height
// and frame rate, and the view plays the file.
void TestInspectorWidgetGui::lottieFileChosen()
{
    QTemporaryDir folder;
    CLottieFixture::Options options;
    options.size = QSize(240, 120);
    options.frameRate = 12.5;
    const QString file = folder.filePath(QStringLiteral("moving.json"));
    QVERIFY(CLottieFixture::write(file, CLottieFixture::movingBoxes(options)));
    CEditorHooks::setOpenFilesHook([file](const QStringList &, bool) { return QStringList{file}; });
    const auto restore = qScopeGuard([] { CEditorHooks::setOpenFilesHook({}); });

    CEditor *editor = m_fixture->editor();
    auto *frames = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Frames")));
    QVERIFY(frames && frames->delegateType() == CBlock::Animation);
    QVERIFY(m_fixture->click(QStringLiteral("Frames")));
    QTRY_COMPARE(editor->currentBase(), static_cast<CBase *>(frames));
    // Its page in the view.
    m_fixture->key(Qt::Key_Return, Qt::ControlModifier);
    showSettingsTab(editor);
    auto *panel = editor->findChild<CInspectorWidget *>();
    QTRY_COMPARE(panel->findChild<QStackedWidget *>(QStringLiteral("delegatesStackWidget"))->currentWidget()->objectName(),
                 QStringLiteral("animationDelegate"));
    auto *button = panel->findChild<QPushButton *>(QStringLiteral("delegateAnimationSelectButton"));
    for (QWidget *parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(parent))
            scroll->ensureWidgetVisible(button);
    }
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);

    CAnimationDelegate *animation = frames->processor()->animationDelegate();
    QTRY_VERIFY_WITH_TIMEOUT(animation->imagesList().endsWith(QLatin1String(".json")), 15000);
    QTRY_COMPARE(panel->findChild<QLabel *>(QStringLiteral("labelCurrenAnimationSource"))->text(),
                 QStringLiteral("Lottie Animation"));
    QCOMPARE(animation->lottieWidth(), 240);
    QCOMPARE(animation->lottieHeight(), 120);
    QCOMPARE(animation->lottieFps(), 12.5);
    const auto ready = [] {
        const QList<CLottieItem *> items = lottieItems();
        return !items.isEmpty() && items.first()->status() == CLottieItem::Ready;
    };
    const auto state = [] {
        const QList<CLottieItem *> items = lottieItems();
        QString text = QString::number(items.size());
        for (CLottieItem *i : items)
            text += QStringLiteral(" %1 %2 %3").arg(i->status()).arg(i->source().toString()).arg(i->isVisible());
        return text;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(ready(), qPrintable(state()), 10000);
    CLottieItem *item = lottieItems().first();
    QCOMPARE(item->frameCount(), 3);
    QCOMPARE(item->fileFrameRate(), 12.5);
}

CBlock *TestInspectorWidgetGui::showWebBlock()
{
    auto *web = qobject_cast<CBlock *>(m_fixture->object(QStringLiteral("Site")));
    if (!web || web->delegateType() != CBlock::Web || !m_fixture->click(QStringLiteral("Site")))
        return nullptr;
    CEditor *editor = m_fixture->editor();
    if (!QTest::qWaitFor([editor, web]() { return editor->currentBase() == web; }))
        return nullptr;
    showSettingsTab(editor);
    return web;
}

// A snapshot of the sample's web block hands one "HHmmss.jpg" of the cache to the data processor for the
// block.
void TestInspectorWidgetGui::webSnapshot()
{
    CEditor *editor = m_fixture->editor();
    CBlock *web = showWebBlock();
    QVERIFY(web);
    auto *panel = editor->findChild<CInspectorWidget *>();
    CEditorDataProcessor *processor = editor->dataProcessor();
    QVERIFY(!processor->currentRequest());
    const int before = cachedSnapshots();
    QVERIFY(QMetaObject::invokeMethod(panel, "on_delegateWebCreateSnapshot_clicked"));
    const CEditorDataProcessor::QueryItem *request = processor->currentRequest();
    QVERIFY(request);
    QCOMPARE(int(request->askType), 25);
    QCOMPARE(request->paths, QStringList{web->path()});
    QCOMPARE(cachedSnapshots(), before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!processor->isBusy(), 20000);
}

void TestInspectorWidgetGui::webSnapshotOfDeletedBlock_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Delete on the tree") << true;
    QTest::newRow("Edit > Delete") << false;
}

// The web block deleted by the user during the snapshot's wait: the snapshot ends with nothing cached and
// nothing handed to the data processor, and the project's resize duration is back; Undo brings the block back.
void TestInspectorWidgetGui::webSnapshotOfDeletedBlock()
{
    QFETCH(bool, byKey);
    CEditor *editor = m_fixture->editor();
    QPointer<CBlock> web = showWebBlock();
    QVERIFY(web);
    auto *panel = editor->findChild<CInspectorWidget *>();
    CEditorDataProcessor *processor = editor->dataProcessor();
    QTRY_VERIFY_WITH_TIMEOUT(!processor->isBusy(), 20000);
    CStyleMagazine *style = editor->magazine()->magazineStyle();
    const int duration = style->blockResizeDuration();
    style->setBlockResizeDuration(duration + 250);
    const int before = cachedSnapshots();
    const int undoIndex = editor->undoStack()->index();

    bool deleted = false;
    QTimer::singleShot(300, panel, [this, byKey, &deleted]() {
        if (byKey)
            m_fixture->key(Qt::Key_Delete);
        else
            QVERIFY(m_fixture->trigger(QStringLiteral("actionDelete")));
        deleted = true;
    });
    QVERIFY(QMetaObject::invokeMethod(panel, "on_delegateWebCreateSnapshot_clicked"));
    QVERIFY(deleted);
    QVERIFY(!web);
    QCOMPARE(editor->undoStack()->index(), undoIndex + 1);
    QVERIFY(!processor->currentRequest());
    QCOMPARE(processor->queuedRequests(), 0);
    QVERIFY(!processor->isBusy());
    QCOMPARE(cachedSnapshots(), before);
    QCOMPARE(style->blockResizeDuration(), duration + 250);

    style->setBlockResizeDuration(duration);
    m_fixture->undo();
    QTRY_VERIFY(m_fixture->object(QStringLiteral("Site")));
}

int main(int argc, char *argv[])
{
    KestrovaTest::isolateEnvironment(KestrovaTest::KeepDisplay);
    // Choosing the web block in the tree shows its page with its web view: the web engine runs as root
    // only without its sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestInspectorWidgetGui test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_inspector_widget_gui.moc"
