// The editor's side of the media intake without a display: the data processor's requests with the commands
// each purpose makes, its queue, drops and additions built into the current page as one undo entry; the
// main window's dropped files and questions; the drop-files widget's form, dialog and drops.
#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "ccontentcontroller.h"
#include "cdatacollection.h"
#include "utilities/cdatatype.h"
#include "cdataconverter.h"
#include "cdataprocessor.h"
#include "kinds/cdelegatesinfo.h"
#include "cdndwidget.h"
#include "ceditor.h"
#include "ceditorcontentmodel.h"
#include "ceditordataprocessor.h"
#include "ceditorhooks.h"
#include "cfaketool.h"
#include "blockdata/cgenericmapmodel.h"
#include "blockdata/cblockprocessor.h"
#include "tree/cmagazine.h"
#include "tree/cpage.h"
#include "tree/cproject.h"
#include "crecordinghost.h"
#include "styles/cstylemagazine.h"
#include "cundocommand.h"
#include "ui_ceditor.h"
#include "widgetstestmain.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDropEvent>
#include <QFrame>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace {
using Processor = CEditorDataProcessor;

// Callers pass different colours to get files of different content, since the cache names files by
// their content hash.
void writePng(const QString &path, const QSize &size, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path));
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The editor host of the processor tests: commands go on an undo stack.
class IntakeHost : public CRecordingHost
{
public:
    QUndoStack stack;
    // QUndoStack::push() takes ownership of the command and runs its redo() at once. The change is
    // thus already made when execCommand() returns, and the stack's count tells how many undo
    // entries a request produced.
    void execCommand(CUndoCommand *command) override { stack.push(command); }
};

// The engine's project with the master page and page "P", the editor's content model over it, and a
// processor adding to "P" whose commands reach the host's stack.
struct Intake
{
    // The project is a single object shared by all tests, so the magazine is emptied before the
    // two pages are made. "P" is the second page, after the master. The model is reset once the
    // pages exist, and the processor's commands are led to the undo stack only at the end, so
    // building the fixture leaves no entry there.
    Intake()
    {
        project = CProject::instance();
        CMagazine *magazine = project->magazine();
        magazine->clear();
        magazine->createPage()->setTitle(QStringLiteral("Master"));
        page = magazine->createPage();
        page->setTitle(QStringLiteral("P"));
        model.setProject(project);
        model.reset();
        processor.setCurrentPage(page);
        QObject::connect(&processor, &Processor::execCommand, &processor,
                         [this](CUndoCommand *command) { host.execCommand(command); });
    }
    // The block is created directly on the page and not by a command. The stack therefore counts
    // only what the processor does, and an undo cannot take this block away. The reset lets the
    // model take in a block that was added without it.
    CBlock *addBlock(const QString &kind)
    {
        auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, kind));
        model.reset();
        return block;
    }
    QUndoStack &stack() { return host.stack; }

    CProject *project = nullptr;
    CPage *page = nullptr;
    // Declared before the processor, and members are destroyed in reverse order: the stack is
    // still there for as long as the processor can emit a command.
    IntakeHost host;
    CEditorContentModel model{nullptr, true};
    Processor processor{nullptr, nullptr};
};

// A short text for comparing pages. Galleries and videos show their item count, as in
// "gallery(2)"; articles and web widgets show their property 0, as in "article:Hello there", which
// ends after the colon if the text is empty. Other kinds show only their name.
QString describeBlock(CBlock *block)
{
    const QString kind = CDelegatesInfo::typeToString(block->delegateType());
    switch (block->delegateType()) {
    case CBlock::Gallery:
    case CBlock::Video:
        return QStringLiteral("%1(%2)").arg(kind).arg(block->processor()->mapModel()->count());
    case CBlock::Article:
    case CBlock::Web:
        return kind + QLatin1Char(':')
            + static_cast<CAbstractGeneratedClass *>(block->delegate())->getProperty(0);
    default:
        return kind;
    }
}

// The page's sub-pages ("page <title>: <its widgets>") and then its widgets, one line each.
QStringList describe(CPage *page)
{
    // Sub-pages come first, whatever their place among the widgets, so expected lists have to
    // start with them. Only one level is described: pages inside a sub-page are not listed.
    QStringList lines;
    for (int row = 0; row < page->pageCount(); ++row) {
        CPage *subPage = page->pageAt(row);
        QStringList widgets;
        for (int item = 0; item < subPage->blocksCount(); ++item)
            widgets.append(describeBlock(subPage->blockAt(item)));
        lines.append(QStringLiteral("page %1: %2").arg(subPage->title(), widgets.join(QLatin1Char(' '))));
    }
    for (int item = 0; item < page->blocksCount(); ++item)
        lines.append(describeBlock(page->blockAt(item)));
    return lines;
}

// Presses "Open" with no layer chosen in each Photoshop layer dialog once its converter has ended.
class DialogCloser : public QObject
{
public:
    // The dialog blocks the calling test in an event loop of its own, so the test cannot press the
    // button itself. A timer still fires in that loop and looks for the dialog every 20
    // milliseconds. The object has to be created before the call that opens the dialog; the timer
    // is its child and ends with it.
    DialogCloser()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            QWidget *dialog = QApplication::activeModalWidget();
            auto *pages
                = dialog ? dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget")) : nullptr;
            // The button is pressed only when the second page of the stack is shown. Before that
            // the dialog is left alone until the next tick.
            if (pages && pages->currentWidget()->objectName() == QLatin1String("page_2")) {
                ++closed;
                auto *open = dialog->findChild<QPushButton *>(QStringLiteral("openButton"));
                QTest::mouseClick(open, Qt::LeftButton);
            }
        });
        timer->start(20);
    }
    int closed = 0;
};
}

// Dialogs and message boxes are replaced by hooks, so the tests need nobody to answer them. The
// processor tests build an Intake and compare undo entries and page descriptions; the window tests
// use a whole CEditor and the signals it hands on; the last group looks at the drop-files widget
// alone. The project is shared, but files, settings, cache and recorded dialogs start anew for
// each row.
class TestIntakeEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kindTable_data();
    void kindTable();
    void pdfConvert_data();
    void pdfConvert();
    void itemMapRequests_data();
    void itemMapRequests();
    void propertyRequests_data();
    void propertyRequests();
    void dioramaBackground();
    void database();

    void queuedBrowse();
    void cancelThenNext();
    void cachingDuringDrop();
    void psdWithNothingChosen();

    void drops_data();
    void drops();
    void dropUndoRedo();
    void dropWithoutPage();
    void filesAddition();

    void windowDropText();
    void windowTextBlock();
    void windowBlockQuery_data();
    void windowBlockQuery();
    void windowVideoQuestion();
    void windowGroupQuestion_data();
    void windowGroupQuestion();
    void windowCurrentPage();

    void dndForm_data();
    void dndForm();
    void dndDialog_data();
    void dndDialog();
    void dndDrop();

private:
    QString fixture(const QString &relative) const { return m_dir->filePath(relative); }
    // The files, made in the fixture folder: pictures (.png), anything else as a few bytes.
    QStringList makeFiles(const QStringList &names);
    // Waits for the processor to become idle.
    bool waitIdle(Processor &processor);

    std::unique_ptr<QTemporaryDir> m_dir;
    // What the replaced file dialog returns. An empty list stands for a cancelled dialog, and that
    // is the state after init().
    QStringList m_dialogAnswer;
    // One entry for each dialog opened, so its size also tells how many there were. The filters
    // below keep only those of the latest dialog.
    QList<bool> m_dialogSeveral;
    QStringList m_dialogFilters;
    QByteArray m_path;
};

void TestIntakeEditor::initTestCase()
{
    // Set before the first QSettings() is used, as that constructor finds its storage by these two
    // names.
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    CAppPaths::setIsEditor(true);
    QCOMPARE(CContentController::initTest(CContentController::Editor), CContentController::InitOk);
    // The cacher fits pictures to the page.
    CMagazine *magazine = CProject::instance()->magazine();
    magazine->setWidth(1024);
    magazine->setHeight(768);
    m_path = qgetenv("PATH");
    // Installed once for all tests because it refers only to members of this object. The message
    // box hooks of single tests refer to local variables and have to be removed in cleanup().
    CEditorHooks::setOpenFilesHook([this](const QStringList &filters, bool several) {
        m_dialogFilters = filters;
        m_dialogSeveral.append(several);
        return m_dialogAnswer;
    });
}

void TestIntakeEditor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSettings().clear();
    m_dialogAnswer.clear();
    m_dialogSeveral.clear();
    m_dialogFilters.clear();
    // No outside tool is found unless a test writes a fake.
    QDir().mkpath(fixture(QStringLiteral("empty")));
    qputenv("PATH", fixture(QStringLiteral("empty")).toLocal8Bit());
    QDir cache = CAppPaths::cacheDir();
    for (const QString &name : cache.entryList(QDir::Files | QDir::Hidden))
        QVERIFY(cache.remove(name));
    // The collection lives as long as the program, so it is emptied together with the cache files;
    // otherwise it could still hold entries of a former test.
    CDataCollection::instance()->clear();
}

void TestIntakeEditor::cleanup()
{
    // The hooks set by the window tests hold references to local variables of those tests. Left in
    // place, the next message box would write to variables that no longer exist.
    CEditorHooks::setMessageBoxHook({});
    qputenv("PATH", m_path);
    m_dir.reset();
}

// Returns the full paths in the order of the names and makes folders such as "Trip" on the way.
// Contents differ within one call, so the files get different hashes: other files hold their own
// name, and the hue of the pictures moves by 47 degrees, giving 47, 94 and 141 for the first
// three. The count starts again with each call, so the first picture of two calls looks the same.
QStringList TestIntakeEditor::makeFiles(const QStringList &names)
{
    QStringList files;
    int seed = 0;
    for (const QString &name : names) {
        const QString path = fixture(name);
        if (name.endsWith(QLatin1String(".png")))
            writePng(path, QSize(40, 30), QColor::fromHsv((++seed * 47) % 360, 200, 200));
        else
            writeBytes(path, name.toUtf8());
        files.append(path);
    }
    return files;
}

// Runs the event loop until the processor is idle and gives false after 30 seconds. It returns at
// once if nothing is going on, so the request has to be under way before the call.
bool TestIntakeEditor::waitIdle(Processor &processor)
{
    return QTest::qWaitFor([&processor] { return !processor.isBusy(); }, 30000);
}

// ---------------------------------------------------------------- requests

void TestIntakeEditor::kindTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("several");
    // The kinds are written as plain numbers, so a shifted enumerator shows up here. The valid
    // range ends at 32; the last two rows, 33 and -1, lie outside and must give no file types and
    // a single selection instead of a read beyond the table.
    QTest::newRow("none") << 0 << 0 << false;
    QTest::newRow("block background") << 1 << int(CDataType::Animation) << false;
    QTest::newRow("splash icon") << 8 << int(CDataType::Icns) << false;
    QTest::newRow("gallery items") << 13 << int(CDataType::Image | CDataType::Pdf) << true;
    // A kind inside the range can have an empty mask as well, so a mask of 0 does not mean that
    // the kind is unknown.
    QTest::newRow("custom file") << 14 << 0 << false;
    QTest::newRow("video items") << 18 << int(CDataType::Video) << true;
    QTest::newRow("animation") << 19 << int(CDataType::Animation) << true;
    QTest::newRow("sqlite") << 26 << int(CDataType::SQLITE) << false;
    QTest::newRow("last") << 32 << int(CDataType::Image) << false;
    QTest::newRow("outside") << 33 << 0 << false;
    QTest::newRow("negative") << -1 << 0 << false;
}

void TestIntakeEditor::kindTable()
{
    QFETCH(int, kind);
    QFETCH(int, mask);
    QFETCH(bool, several);
    QCOMPARE(Processor::fileFilterMask(Processor::QueriedFileType(kind)), mask);
    QCOMPARE(Processor::selectsSeveralFiles(Processor::QueriedFileType(kind)), several);
}

void TestIntakeEditor::pdfConvert_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("page attachment") << 10 << QVariant(true);
    QTest::newRow("PDF widget") << 21 << QVariant(true);
    QTest::newRow("PDF viewer") << 22 << QVariant(false);
    // An invalid QVariant is what QSettings returns for a key that was not written. This row shows
    // that kinds without a PDF choice leave the setting alone.
    QTest::newRow("picture") << 9 << QVariant();
}

// Choosing writes "pdf_convert" by the kind; a cancelled dialog returns false and queues nothing; the
// dialog takes the kind's filters and selection mode.
void TestIntakeEditor::pdfConvert()
{
    QFETCH(int, kind);
    QFETCH(QVariant, stored);
    Intake intake;
    QSignalSpy busy(&intake.processor, &Processor::busyChanged);
    // The dialog answers with an empty list here, as init() cleared the answer. The setting
    // checked in the next line is nevertheless stored: it is written before the outcome of the
    // dialog matters.
    QVERIFY(!intake.processor.browseForFile(Processor::QueriedFileType(kind), {intake.page->path()}));
    QCOMPARE(QSettings().value(QStringLiteral("pdf_convert")), stored);
    const int mask = Processor::fileFilterMask(Processor::QueriedFileType(kind));
    QCOMPARE(m_dialogFilters, CDataType::dataTypeFilter(mask));
    QCOMPARE(m_dialogSeveral, QList<bool>{false});
    QCOMPARE(busy.count(), 0);
    QVERIFY(!intake.processor.currentRequest());
    // Without target objects no dialog is shown.
    QVERIFY(!intake.processor.browseForFile(Processor::QueriedFileType(kind), {}));
    // Still one dialog: the call without targets returned before opening another.
    QCOMPARE(m_dialogSeveral.size(), 1);
}

// The texts are those of the undo entries from the oldest on; children is the child count of the
// first entry. Three pictures make one entry with three children, so one undo takes them all back.
// A single picture makes a plain command without children, and four videos make four separate
// entries.
void TestIntakeEditor::itemMapRequests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("children");
    QTest::newRow("three pictures for a gallery") << 13 << "Gallery" << QStringList{"a.png", "b.png", "c.png"}
                                                  << QStringList{"Added 3 images"} << 3;
    const QString item = QStringLiteral("Add image item on delegate");
    QTest::newRow("one picture for a gallery") << 13 << "Gallery" << QStringList{"a.png"} << QStringList{item}
                                               << 0;
    QTest::newRow("four videos, one entry each")
        << 18 << "Video" << QStringList{"a.mp4", "b.mp4", "c.mp4", "d.mp4"}
                                                 << QStringList{item, item, item, item} << 0;
}

void TestIntakeEditor::itemMapRequests()
{
    QFETCH(int, kind);
    QFETCH(QString, widget);
    QFETCH(QStringList, files);
    QFETCH(QStringList, texts);
    QFETCH(int, children);
    Intake intake;
    CBlock *block = intake.addBlock(widget);
    m_dialogAnswer = makeFiles(files);
    QSignalSpy hashed(&intake.processor, &Processor::fileHashed);
    // The dialog hook answers within the call, so the request is accepted on return, while the
    // files are worked on later in the event loop.
    QVERIFY(intake.processor.browseForFile(Processor::QueriedFileType(kind), {block->path()}));
    QCOMPARE(m_dialogSeveral, QList<bool>{true});
    QVERIFY(waitIdle(intake.processor));

    QStringList shownTexts;
    for (int i = 0; i < intake.stack().count(); ++i)
        shownTexts.append(intake.stack().text(i));
    QCOMPARE(shownTexts, texts);
    QCOMPARE(intake.stack().command(0)->childCount(), children);
    // Every file became an item, in the order the files were processed.
    CGenericMapModel *items = block->processor()->mapModel();
    QCOMPARE(items->count(), files.size());
    QStringList itemFiles;
    // Column 4 of an item holds the cache name of its file, the same name that fileHashed reports.
    for (int row = 0; row < items->count(); ++row)
        itemFiles.append(items->getData(row, 4).toString());
    QStringList hashedNames;
    // The second argument of fileHashed can hold several names parted by line breaks. Splitting
    // them gives one flat list, whether the files were reported together or one by one.
    for (const QList<QVariant> &signal : hashed)
        hashedNames.append(signal.at(1).toString().split(QLatin1Char('\n')));
    QCOMPARE(itemFiles, hashedNames);
    // Videos are reported singly and from the last chosen file to the first. The comparison above
    // has already shown that the items follow this order too.
    if (kind == Processor::QueriedDelegateVideoFile) {
        // Last file first.
        QCOMPARE(hashed.count(), 4);
        QCOMPARE(hashed.first().at(0).toString(), m_dialogAnswer.last());
        QCOMPARE(hashed.last().at(0).toString(), m_dialogAnswer.first());
    }
}

void TestIntakeEditor::propertyRequests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target"); // "page", "project style" or a widget kind
    QTest::addColumn<int>("index");      // the property that gets the cache name; -1: no command
    QTest::newRow("page icon") << 9 << "icon.png" << "page" << 6;
    QTest::newRow("splash screen") << 7 << "splash.png" << "project style" << 0;
    QTest::newRow("audio file") << 20 << "tune.wav" << "Audio" << 0;
    // From here on the kinds have no command of their own: the file is cached and reported by
    // fileHashed, but the undo stack stays empty.
    QTest::newRow("toolbar image: none") << 11 << "tool.png" << "page" << -1;
    QTest::newRow("article file: none") << 12 << "notes.txt" << "page" << -1;
    QTest::newRow("3D texture: none") << 17 << "texture.png" << "page" << -1;
    QTest::newRow("table images: none") << 27 << "cell.png" << "page" << -1;
}

// One file for one purpose: fileHashed always, while the processor is still busy with the request, one
// command on the target when the kind has one.
void TestIntakeEditor::propertyRequests()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QString, target);
    QFETCH(int, index);
    Intake intake;
    // Property and path can belong to different objects. For the splash screen the path stays that
    // of the page while the value is looked up in the magazine's style; for a widget the path is
    // the block's and the property its delegate's.
    CAbstractGeneratedClass *object = intake.page;
    QString path = intake.page->path();
    if (target == QLatin1String("project style")) {
        object = intake.project->magazine()->magazineStyle();
    } else if (target != QLatin1String("page")) {
        CBlock *block = intake.addBlock(target);
        object = block->delegate();
        path = block->path();
    }
    QSignalSpy hashed(&intake.processor, &Processor::fileHashed);
    QList<bool> busyWhenHashed;
    // A spy records the arguments but not the state at that moment, so this second connection
    // notes whether the processor was busy when the signal came. Listeners can rely on the request
    // still being current then.
    connect(&intake.processor, &Processor::fileHashed, this,
            [&]() { busyWhenHashed.append(intake.processor.isBusy()); });
    QVERIFY(intake.processor.addFiles(Processor::QueriedFileType(kind), {path}, makeFiles({file})));
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(hashed.count(), 1);
    QCOMPARE(busyWhenHashed, QList<bool>{true});
    QCOMPARE(hashed.first().at(0).toString(), fixture(file));
    const QString cached = hashed.first().at(1).toString();
    // The reported name is relative to the cache folder.
    QVERIFY(QFileInfo::exists(CAppPaths::cachePath() + cached));
    QCOMPARE(intake.stack().count(), index < 0 ? 0 : 1);
    if (index >= 0)
        QCOMPARE(object->getProperty(index), cached);
}

// The picture's own size (copied to the temporary folder, so not fitted to the page), then the picture.
void TestIntakeEditor::dioramaBackground()
{
    // The picture is larger than the page of 1024 by 768 set in initTestCase(), so a width of 1600
    // can only come from a file that was not fitted. Three commands are made, for the width in
    // property 16, the height in property 17 and the picture in property 0.
    Intake intake;
    CBlock *block = intake.addBlock(QStringLiteral("Diorama"));
    writePng(fixture(QStringLiteral("land.png")), QSize(1600, 1200), Qt::darkGreen);
    QSignalSpy hashed(&intake.processor, &Processor::fileHashed);
    QVERIFY(intake.processor.addFiles(Processor::QueriedDelegateDioramaBackground, {block->path()},
                                      {fixture(QStringLiteral("land.png"))}));
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(intake.stack().count(), 3);
    auto *delegate = static_cast<CAbstractGeneratedClass *>(block->delegate());
    QCOMPARE(delegate->getProperty(16), QStringLiteral("1600"));
    QCOMPARE(delegate->getProperty(17), QStringLiteral("1200"));
    QCOMPARE(delegate->getProperty(0), hashed.first().at(1).toString());
    // A second picture of the same name goes into a folder of its own and keeps its own content.
    writePng(fixture(QStringLiteral("other/land.png")), QSize(30, 20), Qt::red);
    QVERIFY(intake.processor.addFiles(Processor::QueriedDelegateDioramaBackground, {block->path()},
                                      {fixture(QStringLiteral("other/land.png"))}));
    QVERIFY(waitIdle(intake.processor));
    // The width of the second picture proves that the earlier file of the same name was not read
    // again.
    QCOMPARE(delegate->getProperty(16), QStringLiteral("30"));
    QVERIFY(hashed.last().at(1).toString() != hashed.first().at(1).toString());
}

void TestIntakeEditor::database()
{
    Intake intake;
    CBlock *block = intake.addBlock(QStringLiteral("Table"));
    QSignalSpy hashed(&intake.processor, &Processor::fileHashed);
    QVERIFY(intake.processor.addFiles(Processor::QueriedDelegateTableSqliteFile, {block->path()},
                                      makeFiles({QStringLiteral("shop.sqlite")})));
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(intake.stack().count(), 1);
    const QUndoCommand *entry = intake.stack().command(0);
    // The database name and the kind of data source are changed in one entry with two children. A
    // single undo takes back both, so the block is not left with one of them.
    QCOMPARE(entry->childCount(), 2);
    QCOMPARE(block->getProperty(CBlock::RowDatabase), hashed.first().at(1).toString());
    QCOMPARE(block->dataSourceType(), CBlock::SqlDataSource);
}

// ---------------------------------------------------------------- queue

void TestIntakeEditor::queuedBrowse()
{
    Intake intake;
    CBlock *audio = intake.addBlock(QStringLiteral("Audio"));
    QSignalSpy hashed(&intake.processor, &Processor::fileHashed);
    m_dialogAnswer = makeFiles({QStringLiteral("icon.png")});
    // The second dialog is answered while the first request is still running, as no event loop
    // runs between the two calls. Both return true: a busy processor puts a request in its queue
    // instead of refusing it.
    QVERIFY(intake.processor.browseForFile(Processor::QueriedPageIcon, {intake.page->path()}));
    m_dialogAnswer = makeFiles({QStringLiteral("tune.wav")});
    QVERIFY(intake.processor.browseForFile(Processor::QueriedDelegateAudioFile, {audio->path()}));
    // Only waiting requests are counted. The running one is reported by currentRequest(), so the
    // count is 1 although two were made.
    QCOMPARE(intake.processor.queuedRequests(), 1);
    QCOMPARE(intake.processor.currentRequest()->askType, Processor::QueriedPageIcon);
    QVERIFY(intake.processor.isBusy());
    QVERIFY(waitIdle(intake.processor));
    // The signals come in the order of the requests, first the icon and then the sound, and each
    // request makes its own undo entry.
    QCOMPARE(hashed.count(), 2);
    QCOMPARE(hashed.at(0).at(0).toString(), fixture(QStringLiteral("icon.png")));
    QCOMPARE(hashed.at(1).at(0).toString(), fixture(QStringLiteral("tune.wav")));
    QCOMPARE(intake.stack().count(), 2);
}

// A cancel of the first request lets the waiting one run at once; a repeated canceled changes nothing.
void TestIntakeEditor::cancelThenNext()
{
    Intake intake;
    QSignalSpy hashed(&intake.processor, &Processor::fileHashed);
    const QStringList files = makeFiles({QStringLiteral("a.png"), QStringLiteral("b.png")});
    intake.processor.cacheFiles(Processor::QueriedPageIcon, {intake.page->path()}, {files.at(0)});
    intake.processor.cacheFiles(Processor::QueriedPageIcon, {intake.page->path()}, {files.at(1)});
    // Stops only the running request. The first file is never reported, while the second, which
    // was waiting, runs to its end and sets the page icon in property 6.
    intake.processor.stop();
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(hashed.count(), 1);
    QCOMPARE(hashed.first().at(0).toString(), files.at(1));
    QCOMPARE(intake.page->getProperty(6), hashed.first().at(1).toString());

    intake.processor.stop();
    QSignalSpy busy(&intake.processor, &Processor::busyChanged);
    QSignalSpy sizes(&intake.processor, &Processor::cacheSizeChanged);
    // Calling the slot by name plays the part of a cancel message that arrives when nothing runs
    // any more. invokeMethod() returns false if there is no slot of that name, so renaming it
    // makes the test fail instead of checking nothing.
    QVERIFY(QMetaObject::invokeMethod(&intake.processor, "whenDataProcessingCanceled"));
    QVERIFY(QMetaObject::invokeMethod(&intake.processor, "whenDataProcessingCanceled"));
    QCOMPARE(busy.count(), 0);
    QVERIFY(sizes.count() <= 1);
    QVERIFY(!intake.processor.isBusy());
}

// A caching request sent while a drop runs waits for the drop and then completes.
void TestIntakeEditor::cachingDuringDrop()
{
    Intake intake;
    const QStringList files = makeFiles({QStringLiteral("drop.png"), QStringLiteral("icon.png")});
    // The addition occupies the processor first, so the icon request after it has to wait. The two
    // undo entries come in that order, and the gallery and the icon both arrive.
    intake.processor.processAddFiles({files.at(0)});
    intake.processor.cacheFiles(Processor::QueriedPageIcon, {intake.page->path()}, {files.at(1)});
    QCOMPARE(intake.processor.queuedRequests(), 1);
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(intake.stack().count(), 2);
    QCOMPARE(intake.stack().text(0), QStringLiteral("Files addition"));
    QCOMPARE(describe(intake.page), QStringList{QStringLiteral("gallery(1)")});
    QVERIFY(!intake.page->getProperty(6).isEmpty());
    QCOMPARE(intake.processor.queuedRequests(), 0);
}

void TestIntakeEditor::psdWithNothingChosen()
{
    const QString converter = fixture(QStringLiteral("convert"));
    QVERIFY(CFakeTool::write(converter, QStringLiteral("Version: ImageMagick 6.9.11 fake"), QString(),
                             fixture(QStringLiteral("convert.log"))));
    // PATH names an empty folder, so the fake converter is found only through this setting.
    QSettings().setValue(QStringLiteral("tools/convert"), converter);
    Intake intake;
    CBlock *gallery = intake.addBlock(QStringLiteral("Gallery"));
    DialogCloser closer;
    QSignalSpy busy(&intake.processor, &Processor::busyChanged);
    // The call returns only after the layer dialog is closed, which DialogCloser does from its
    // timer. With no layer chosen no file is left to add: the result is false, nothing is queued
    // and the processor was never busy.
    QVERIFY(!intake.processor.addFiles(Processor::QueriedMapModelAddOrSetImage, {gallery->path()},
                                       makeFiles({QStringLiteral("poster.psd")})));
    QCOMPARE(closer.closed, 1);
    QCOMPARE(intake.processor.queuedRequests(), 0);
    QVERIFY(!intake.processor.currentRequest());
    QCOMPARE(busy.count(), 0);
}

// ---------------------------------------------------------------- drops

void TestIntakeEditor::drops_data()
{
    QTest::addColumn<QStringList>("files");   // fixture files to make
    QTest::addColumn<QStringList>("dropped"); // what is dropped: fixture names, links, or "text:" and a text
    QTest::addColumn<bool>("answer");         // the answer to the grouping question
    QTest::addColumn<QStringList>("heardSignals"); // questions and finds
    QTest::addColumn<QStringList>("widgets");
    // A dropped folder becomes a sub-page with the folder's name, and its files become widgets
    // there. The two pictures inside get a gallery each without a question; the loose picture goes
    // on the current page.
    QTest::newRow("folder and loose picture")
        << QStringList{"Trip/a.png", "Trip/b.png", "Trip/c.wav", "Trip/d.wav", "loose.png"}
        << QStringList{"Trip", "loose.png"} << false << QStringList()
        << QStringList{"page Trip: gallery(1) gallery(1) audio audio", "gallery(1)"};
    // Two loose pictures raise the grouping question. This row and the next differ only in the
    // answer: two galleries with one item each, or one gallery with two.
    QTest::newRow("two pictures, not grouped") << QStringList{"a.png", "b.png"} << QStringList{"a.png", "b.png"}
                                               << false << QStringList{"groupDialog"}
                                               << QStringList{"gallery(1)", "gallery(1)"};
    QTest::newRow("two pictures, grouped") << QStringList{"a.png", "b.png"} << QStringList{"a.png", "b.png"}
                                           << true << QStringList{"groupDialog"} << QStringList{"gallery(2)"};
    // One picture and one video leave nothing to group, so the question is not asked and the
    // answer true has no effect. The video is announced once.
    QTest::newRow("picture and video") << QStringList{"a.png", "clip.mp4"} << QStringList{"a.png", "clip.mp4"}
                                       << true << QStringList{"videoFound"}
                                       << QStringList{"gallery(1)", "video(1)"};
    // A project package on its own is announced instead of being built in, so neither a widget nor
    // an undo entry results. In the next row, together with a picture, it is passed over without a
    // signal.
    QTest::newRow("project package alone") << QStringList{"other.oka"} << QStringList{"other.oka"} << false
                                           << QStringList{"projectFileFound"} << QStringList();
    QTest::newRow("project package and picture") << QStringList{"other.oka", "a.png"}
                                                 << QStringList{"other.oka", "a.png"} << false << QStringList()
                                                 << QStringList{"gallery(1)"};
    QTest::newRow("text") << QStringList() << QStringList{"text:Hello there"} << false << QStringList()
                          << QStringList{"article:Hello there"};
    QTest::newRow("link") << QStringList() << QStringList{"https://example.org/"} << false << QStringList()
                          << QStringList{"web:https://example.org/"};
}

void TestIntakeEditor::drops()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, dropped);
    QFETCH(bool, answer);
    QFETCH(QStringList, heardSignals);
    QFETCH(QStringList, widgets);
    makeFiles(files);
    Intake intake;
    QStringList heard;
    // Answers the question from within the signal. The handler runs directly, before the processor
    // goes on, so the answer is in place when the widgets are built.
    connect(&intake.processor, &Processor::groupDialog, this, [&] {
        heard.append(QStringLiteral("groupDialog"));
        intake.processor.setBlockGrouping(answer);
    });
    connect(&intake.processor, &Processor::videoFound, this,
            [&] { heard.append(QStringLiteral("videoFound")); });
    connect(&intake.processor, &Processor::projectFileFound, this,
            [&](const QString &file) {
                heard.append(QStringLiteral("projectFileFound"));
                QCOMPARE(file, fixture(files.first()));
            });

    QMimeData data;
    // The prefix of five characters marks dropped text and is cut off. Among the other entries a
    // colon tells a link from the name of a fixture file.
    if (dropped.first().startsWith(QLatin1String("text:"))) {
        data.setText(dropped.first().mid(5));
    } else {
        QList<QUrl> urls;
        for (const QString &item : dropped)
            urls.append(item.contains(QLatin1Char(':')) ? QUrl(item) : QUrl::fromLocalFile(fixture(item)));
        data.setUrls(urls);
    }
    // Grouping is off in a new processor. The rows without a question are therefore built with
    // this value, whatever their answer column says.
    QVERIFY(!intake.processor.blockGrouping());
    // Only a pointer is handed over. The mime data is a local object and stays valid until the
    // wait below is over.
    intake.processor.processDragNDropData(&data);
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(heard, heardSignals);
    QCOMPARE(describe(intake.page), widgets);
    // However many widgets and sub-pages a drop makes, it adds a single undo entry, and none if
    // nothing was built.
    QCOMPARE(intake.stack().count(), widgets.isEmpty() ? 0 : 1);
    if (!widgets.isEmpty())
        QCOMPARE(intake.stack().text(0), QStringLiteral("Drag'n'drop"));
}

// A whole drop is one undo entry.
void TestIntakeEditor::dropUndoRedo()
{
    makeFiles({QStringLiteral("Trip/a.png"), QStringLiteral("Trip/c.wav"), QStringLiteral("loose.png")});
    Intake intake;
    // A widget that was there before, so the undo has to lead back to a page that is not empty. It
    // has no undo entry of its own.
    intake.addBlock(QStringLiteral("Article"));
    const QStringList before = describe(intake.page);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture(QStringLiteral("Trip"))),
                  QUrl::fromLocalFile(fixture(QStringLiteral("loose.png")))});
    intake.processor.processDragNDropData(&data);
    QVERIFY(waitIdle(intake.processor));
    const QStringList after = describe(intake.page);
    // The sub-page stands first only because describe() lists sub-pages before widgets. The
    // article keeps its place ahead of the new gallery.
    QCOMPARE(after, QStringList({"page Trip: gallery(1) audio", "article:", "gallery(1)"}));
    intake.stack().undo();
    QCOMPARE(describe(intake.page), before);
    intake.stack().redo();
    QCOMPARE(describe(intake.page), after);
}

void TestIntakeEditor::dropWithoutPage()
{
    makeFiles({QStringLiteral("a.png")});
    Intake intake;
    // Without a current page there is nowhere to put widgets. Both ways in, the drop and the
    // addition, have to turn the files away before the processor becomes busy.
    intake.processor.setCurrentPage(nullptr);
    QSignalSpy busy(&intake.processor, &Processor::busyChanged);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture(QStringLiteral("a.png")))});
    intake.processor.processDragNDropData(&data);
    intake.processor.processAddFiles({fixture(QStringLiteral("a.png"))});
    QVERIFY(!intake.processor.isBusy());
    QCOMPARE(busy.count(), 0);
    // Gives work that might have been put off to the event loop a chance to show itself before the
    // stack and the pipeline are checked.
    QTest::qWait(50);
    QCOMPARE(intake.stack().count(), 0);
    QVERIFY(!intake.processor.pipeline()->isRunning());
}

void TestIntakeEditor::filesAddition()
{
    const QStringList files = makeFiles({QStringLiteral("a.png"), QStringLiteral("tune.wav")});
    Intake intake;
    QSignalSpy finished(&intake.processor, &Processor::blocksProcessingFinished);
    intake.processor.processAddFiles(files);
    QVERIFY(waitIdle(intake.processor));
    QCOMPARE(finished.count(), 1);
    // The signal names the mode that ended. The widgets are built as after a drop; the mode and
    // the text of the undo entry tell the two apart.
    QCOMPARE(finished.first().first().toInt(), int(Processor::FilesAdditionMode));
    QCOMPARE(intake.stack().count(), 1);
    QCOMPARE(intake.stack().text(0), QStringLiteral("Files addition"));
    QCOMPARE(describe(intake.page), QStringList({"gallery(1)", "audio"}));
}

// ---------------------------------------------------------------- main window

void TestIntakeEditor::windowDropText()
{
    CEditor editor;
    QSignalSpy handed(&editor, &CEditor::addDragAndDropFiles);
    // The drop text is a list of file addresses parted by commas. A comma within a name comes as
    // %2C, so the text has to be split before it is decoded: "a%2Cb.png" is one file called
    // "a,b.png". The comma at the end must not produce an empty entry, and a plain blank in a name
    // is accepted.
    editor.addDragFiles(QStringLiteral("file:///T/a%2Cb.png,file:///T/c d.png,"));
    QCOMPARE(handed.count(), 1);
    QCOMPARE(handed.first().first().toStringList(), QStringList({"/T/a,b.png", "/T/c d.png"}));
}

// Text files dropped on a text block are appended in order, without an undo entry; one unreadable file
// cancels the whole drop.
void TestIntakeEditor::windowTextBlock()
{
    CEditor editor;
    CPage *page = editor.magazine()->createPage();
    auto *block = qobject_cast<CBlock *>(page->createChild(CEnums::Block, QStringLiteral("Article")));
    auto *delegate = static_cast<CAbstractGeneratedClass *>(block->delegate());
    QVERIFY(delegate->setProperty(0, QStringLiteral("Start.")));
    writeBytes(fixture(QStringLiteral("one.txt")), "One.");
    // The two bytes are the UTF-8 form of U+00E9, so the text compared further down also shows
    // that the files are read as UTF-8.
    writeBytes(fixture(QStringLiteral("two.txt")), "Two \xc3\xa9.");
    // The drop text of two fixture files.
    const auto urls = [this](const QString &first, const QString &second) -> QString {
        return QUrl::fromLocalFile(fixture(first)).toString() + QLatin1Char(',')
            + QUrl::fromLocalFile(fixture(second)).toString();
    };

    // gone.txt was never written. The text stays "Start." although one.txt could be read, so
    // nothing may be appended before both files have been read.
    editor.addDragFilesBlock(urls(QStringLiteral("one.txt"), QStringLiteral("gone.txt")), CBlock::Article,
                             {block->path()});
    QCOMPARE(delegate->getProperty(0), QStringLiteral("Start."));
    editor.addDragFilesBlock(urls(QStringLiteral("one.txt"), QStringLiteral("two.txt")), CBlock::Article,
                             {block->path()});
    QCOMPARE(delegate->getProperty(0), QStringLiteral("Start.One.Two \u00e9."));
    QCOMPARE(editor.undoStack()->count(), 0);
    // The page is taken out of the magazine before it is deleted, so that the magazine no longer
    // refers to it. Left in place, it would turn up in the tests that follow, as the project is
    // shared.
    editor.magazine()->takeChildAt(page->indexInParent());
    delete page;
}

void TestIntakeEditor::windowBlockQuery_data()
{
    QTest::addColumn<int>("widget");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind"); // -1: nothing handed on
    // The same widget leads to different kinds depending on the file: 21 for a PDF and 13 for a
    // picture.
    QTest::newRow("PDF on a gallery") << int(CBlock::Gallery) << "doc.pdf" << 21;
    QTest::newRow("PNG on a gallery") << int(CBlock::Gallery) << "pic.png" << 13;
    QTest::newRow("audio") << int(CBlock::Audio) << "tune.wav" << 20;
    QTest::newRow("video") << int(CBlock::Video) << "clip.mp4" << 18;
    QTest::newRow("picture on a diorama") << int(CBlock::Diorama) << "land.png" << 23;
    // An audio widget takes no picture, so the drop is ignored and no signal is sent. The web
    // widget in the next row takes no files at all.
    QTest::newRow("refused kind") << int(CBlock::Audio) << "pic.png" << -1;
    QTest::newRow("widget without files") << int(CBlock::Web) << "pic.png" << -1;
}

void TestIntakeEditor::windowBlockQuery()
{
    QFETCH(int, widget);
    QFETCH(QString, file);
    QFETCH(int, kind);
    CEditor editor;
    // The files do not exist, so the processor is cut off from the signal and only the spy hears
    // it. Just the connection to the processor is removed.
    disconnect(&editor, &CEditor::addDragAndDropFilesBlock, editor.dataProcessor(), nullptr);
    QSignalSpy handed(&editor, &CEditor::addDragAndDropFilesBlock);
    editor.addDragFilesBlock(QStringLiteral("file:///T/") + file + QLatin1Char(','), widget,
                             {QStringLiteral("1 0")});
    QCOMPARE(handed.count(), kind < 0 ? 0 : 1);
    if (kind < 0)
        return;
    QCOMPARE(handed.first().at(0).toInt(), kind);
    QCOMPARE(handed.first().at(1).toStringList(), QStringList{QStringLiteral("1 0")});
    QCOMPARE(handed.first().at(2).toStringList(), QStringList{QStringLiteral("/T/") + file});
}

// "Remember my choice" with Yes stores the answer, checks the menu entry, turns conversion on and is not
// asked again.
void TestIntakeEditor::windowVideoQuestion()
{
    CEditor editor;
    QStringList shown;
    // The hook stands in for showing the box: it reads the texts, ticks the check box and returns
    // the button that counts as pressed.
    CEditorHooks::setMessageBoxHook([&shown](QMessageBox &box) {
        shown << box.text() << box.informativeText() << box.checkBox()->text()
              << box.button(QMessageBox::Yes)->text() << box.button(QMessageBox::No)->text();
        box.checkBox()->setChecked(true);
        return int(QMessageBox::Yes);
    });
    QVERIFY(!editor.ui()->actionConvert->isChecked());
    // Emitted here in place of the processor, so no video has to be processed to bring up the
    // question.
    emit editor.dataProcessor()->videoFound();
    QCOMPARE(shown, QStringList({"<h3>Convert video for better compatibility?</h3>",
                                 "<nobr>If you want your videos to have highest compatibility with target "
                                 "devices</nobr> (Mac OS X, older iOS versions or all Android devices)",
                                 "Remember my choice", "Yes", "No"}));
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("dontAskMp4")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("mp4")).toBool(), true);
    QVERIFY(editor.ui()->actionConvert->isChecked());
    QVERIFY(editor.dataProcessor()->pipeline()->converter()->videoConversion());
    emit editor.dataProcessor()->videoFound();
    // The first box recorded five texts. The list has not grown, so the second signal opened no
    // box.
    QCOMPARE(shown.size(), 5);
}

void TestIntakeEditor::windowGroupQuestion_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("grouping");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TestIntakeEditor::windowGroupQuestion()
{
    QFETCH(int, button);
    QFETCH(bool, grouping);
    CEditor editor;
    // Starts from the opposite of the expected value, so that the check can pass only if the
    // answer was really passed on to the processor.
    editor.dataProcessor()->setBlockGrouping(!grouping);
    QStringList shown;
    CEditorHooks::setMessageBoxHook([&shown, button](QMessageBox &box) {
        shown << box.text() << box.button(QMessageBox::Yes)->text() << box.button(QMessageBox::No)->text();
        return button;
    });
    emit editor.dataProcessor()->groupDialog();
    QCOMPARE(shown, QStringList({"<h3>Group items into a single widget? </h3>", "Yes", "No"}));
    QCOMPARE(editor.dataProcessor()->blockGrouping(), grouping);
}

void TestIntakeEditor::windowCurrentPage()
{
    CEditor editor;
    // The test makes no page of its own; it needs the shared project to have at least one.
    CPage *page = editor.magazine()->pageAt(0);
    emit editor.currentPageChanged(nullptr);
    QVERIFY(!editor.ui()->dndWidget->isEnabled());
    QVERIFY(!editor.dataProcessor()->currentPage());
    emit editor.currentPageChanged(page);
    QVERIFY(editor.ui()->dndWidget->isEnabled());
    QCOMPARE(editor.dataProcessor()->currentPage(), page);
    // Busy keeps it disabled; idle again with a page enables it.
    editor.setEditorDisabled(true);
    QVERIFY(!editor.ui()->dndWidget->isEnabled());
    editor.setEditorDisabled(false);
    QVERIFY(editor.ui()->dndWidget->isEnabled());
    // In the main window the widget has no tool tip, although its own form sets one, as
    // dndForm_data() shows.
    QCOMPARE(editor.ui()->dndWidget->toolTip(), QString());
}

// ---------------------------------------------------------------- drop-files widget

void TestIntakeEditor::dndForm_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // Names each row after its widget and property, such as "addButton flat", so a failure tells
    // at once which value of the form is off.
    const auto row = [](const char *widget, const char *property, const QVariant &value) {
        QTest::addRow("%s %s", widget, property) << widget << property << value;
    };
    row("CDnDWidget", "size", QSize(60, 60));
    row("CDnDWidget", "minimumSize", QSize(60, 0));
    row("CDnDWidget", "maximumSize", QSize(60, 60));
    row("CDnDWidget", "toolTip", QStringLiteral("Click to select files or drag files here"));
    row("CDnDWidget", "windowTitle", QStringLiteral("Form"));
    row("CDnDWidget", "acceptDrops", true);
    row("addButton", "minimumSize", QSize(60, 30));
    row("addButton", "maximumSize", QSize(60, 30));
    row("addButton", "iconSize", QSize(24, 24));
    row("addButton", "styleSheet", QStringLiteral("font-size:36px;\n"));
    row("addButton", "flat", false);
    row("addButton", "text", QString());
    row("addButton", "toolTip", QString());
    row("progressBar", "minimumSize", QSize(60, 30));
    row("progressBar", "maximumSize", QSize(60, 30));
    row("progressBar", "value", 0);
    row("progressBar", "textVisible", true);
    row("progressBar", "invertedAppearance", false);
    row("verticalLayout", "spacing", 0);
    row("verticalLayout_2", "spacing", 0);
    row("verticalLayout_3", "spacing", 0);
}

void TestIntakeEditor::dndForm()
{
    QFETCH(QString, widget);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    CDnDWidget dnd;
    // findChild() searches only below an object and does not find the object itself, so the rows
    // about the form need this case.
    QObject *object = widget == dnd.objectName() ? &dnd : dnd.findChild<QObject *>(widget);
    QVERIFY(object);
    QCOMPARE(object->property(property.toLatin1().constData()), value);

    // The checks below need to be made only once and are tied to a single row. If that row is
    // renamed or removed, they no longer run, and no failure tells of it.
    if (widget != QLatin1String("addButton") || property != QLatin1String("iconSize"))
        return;
    // The whole form once: the frames, the font and the button's icons.
    QCOMPARE(dnd.findChild<QFrame *>(QStringLiteral("frameProgress"))->isHidden(), true);
    // The widget is never shown here, so isVisible() would be false for both frames. isHidden()
    // tells whether a frame was hidden on purpose.
    QCOMPARE(dnd.findChild<QFrame *>(QStringLiteral("frameAdd"))->isHidden(), false);
    QCOMPARE(dnd.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    const QFont font = dnd.findChild<QProgressBar *>(QStringLiteral("progressBar"))->font();
    QCOMPARE(font.family(), QStringLiteral("Roboto"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(font.bold());
    const QIcon icon = qobject_cast<QPushButton *>(object)->icon();
    // QIcon has no comparison of its own, so the icons are drawn at the button's icon size and the
    // pictures compared.
    const auto image = [](const QIcon &source, QIcon::Mode mode) {
        return source.pixmap(QSize(24, 24), mode).toImage();
    };
    QCOMPARE(image(icon, QIcon::Normal),
             image(QIcon(QStringLiteral(":/resources/designer/editor_plus.svg")), QIcon::Normal));
    // The disabled state must show the picture made for it. Without one, Qt would derive a grey
    // version from the normal icon and the two pictures would differ.
    QCOMPARE(image(icon, QIcon::Disabled),
             image(QIcon(QStringLiteral(":/resources/designer/editor_plus-disabled.svg")), QIcon::Normal));
}

void TestIntakeEditor::dndDialog_data()
{
    QTest::addColumn<QStringList>("answer");
    // A cancelled dialog and one closed without files give the same empty list, so one row covers
    // both.
    QTest::newRow("cancelled or empty") << QStringList();
    QTest::newRow("two files") << QStringList({"/T/a.png", "/T/b.wav"});
}

// A click opens a dialog for several files; the files chosen are handed on, nothing when none.
void TestIntakeEditor::dndDialog()
{
    QFETCH(QStringList, answer);
    CDnDWidget dnd;
    QSignalSpy added(&dnd, &CDnDWidget::addFiles);
    m_dialogAnswer = answer;
    QTest::mouseClick(dnd.findChild<QPushButton *>(QStringLiteral("addButton")), Qt::LeftButton);
    QCOMPARE(m_dialogSeveral, QList<bool>{true});
    // No filters are given, so the dialog offers files of every kind.
    QCOMPARE(m_dialogFilters, QStringList());
    QCOMPARE(added.count(), answer.isEmpty() ? 0 : 1);
    if (!answer.isEmpty())
        QCOMPARE(added.first().first().toStringList(), answer);
}

// Every drag is accepted; dropped text is handed on as the drop's own data.
void TestIntakeEditor::dndDrop()
{
    CDnDWidget dnd;
    QMimeData data;
    data.setText(QStringLiteral("plain words"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Clears the accepted flag first, so that a true value afterwards can come only from the
    // widget.
    enter.ignore();
    QApplication::sendEvent(&dnd, &enter);
    QVERIFY(enter.isAccepted());
    const QMimeData *handed = nullptr;
    connect(&dnd, &CDnDWidget::addDragNDropData, this, [&handed](const QMimeData *dropped) {
        handed = dropped;
        QCOMPARE(dropped->text(), QStringLiteral("plain words"));
    });
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dnd, &drop);
    // The pointers are compared and not just the texts: the widget passes on the mime data of the
    // drop itself and makes no copy. A listener has to use it during the signal, as the data
    // belongs to whoever made the drop.
    QCOMPARE(handed, &data);
}

// Supplies the main function; the moc file follows it because the class with Q_OBJECT stands in
// this source file.
KESTROVA_WIDGETS_TEST_MAIN(TestIntakeEditor)
#include "tst_intake_editor.moc"
