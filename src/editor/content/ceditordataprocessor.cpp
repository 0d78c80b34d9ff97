/*
 * Turns files into undo commands by two routes that share one pipeline. cacheFiles queues a
 * request; doProgressInQueqe makes it the current one, doProgressInQueryFiles starts a run, and
 * the finished signal leads through whenFileHashed to makeCommands, which looks up kindTable and
 * emits execCommand. Drops and additions skip the queue: startDrop or processDragNDropData starts
 * a run at once, and its record tree is built into a clone of the current page, which
 * onDndProcessingFinished swaps in with one command. m_currentItem, m_queue and the pipeline's
 * running state together decide whether the processor is idle, so each step that ends work either
 * starts the next request or updates the busy flag.
 */
#include "ceditordataprocessor.h"

#include "kinds/cabstractdelegate.h"
#include "utilities/cappaths.h"
#include "cbasepropertycommand.h"
#include "tree/cblock.h"
#include "blockdata/cblockprocessor.h"
#include "ccreateitemcommand.h"
#include "cdataanalizerrules.h"
#include "cdatabasemodelcommand.h"
#include "cdatablocktreeitem.h"
#include "cdataprocessor.h"
#include "utilities/cdatatype.h"
#include "cdelegatepropertycommand.h"
#include "ceditorhooks.h"
#include "blockdata/cgenericmapmodel.h"
#include "cmapmodelcommand.h"
#include "tree/cpage.h"
#include "cpsdimporter.h"
#include "styles/cstyle.h"
#include "cstylepropertycommand.h"
#include "utilities/cvariables.h"
#include "propertycommandfactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QMimeData>
#include <QProgressDialog>
#include <QSettings>

#include <algorithm>

// Debug lines trace the queue; off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcEditorDataProcessor, "editor.data.processor", QtInfoMsg)

namespace {
using Kind = CEditorDataProcessor::QueriedFileType;
using Commands = QList<CUndoCommand *>;

// Declared ahead because CommandMaker takes a KindRow while KindRow itself holds a CommandMaker.
struct KindRow;
// Makes the commands of one cached file (value) for the objects at paths.
using CommandMaker = Commands (*)(const KindRow &row, const QStringList &paths, const QString &value);

// What a file of a kind is asked with and what it becomes once cached.
struct KindRow
{
    int filter;          // CDataType::DataTypes mask of the open dialog; 0: no filter
    bool several;        // the dialog selects several files
    int pdfConvert;      // the dialog stores "pdf_convert": -1 nothing, 0 false, 1 true
    CommandMaker maker;  // null: no command
    int widgetKind;      // the CBlock::DelegateEnum of delegate commands
    int index;           // the property the cached file's name goes to
};

// Returns the pointer in its own type, so a command can be created, given its value and put into a
// Commands list in one expression.
template <typename Command>
Command *withValue(Command *command, int index, const QVariant &value)
{
    command->setPropertyValue(index, value);
    return command;
}

Commands styleCommand(const KindRow &row, const QStringList &paths, const QString &value)
{
    return {withValue(new CStylePropertyCommand(paths), row.index, value)};
}

// Project styles belong to no object, so the target paths are ignored. When the factory gives no
// command the list is empty and makeCommands emits nothing.
Commands projectStyleCommand(const KindRow &row, const QStringList &, const QString &value)
{
    CAbstractGeneratedClassCommand *command = createObjectPropertyCommand(CommandId::ProjectStyle, nullptr);
    if (!command)
        return {};
    return {withValue(command, row.index, value)};
}

Commands baseCommand(const KindRow &row, const QStringList &paths, const QString &value)
{
    return {withValue(new CBasePropertyCommand(paths), row.index, value)};
}

Commands delegateCommand(const KindRow &row, const QStringList &paths, const QString &value)
{
    return {withValue(new CDelegatePropertyCommand(paths, row.widgetKind), row.index, value)};
}

// Still yields a command, unlike a null maker, so execCommand is emitted for the kind although no
// property is set here; the cached name reaches listeners through fileHashed.
Commands emptyCommand(const KindRow &, const QStringList &, const QString &)
{
    return {new CUndoCommand()};
}

// One item command per part on the first target; several under one parent "Added %n images".
Commands itemMapCommands(const QStringList &paths, const QStringList &parts)
{
    // Without a target there is nothing to add to, and paths.first() needs a non-empty list.
    if (paths.isEmpty())
        return {};
    // A single part needs no parent. With "a.png\nb.png" there are two parts, so the code below
    // makes one parent with two children, and adding both pictures is one command to its receiver.
    if (parts.size() == 1) {
        auto *command = new CMapModelCommand(paths.first());
        command->setOrAddImageItem(parts.first(), 0.5, 0.5);
        return {command};
    }
    auto *parent = new CUndoCommand();
    // The child is handed to its parent in the constructor, so no pointer to it is kept here.
    for (const QString &part : parts)
        (new CMapModelCommand(paths.first(), parent))->setOrAddImageItem(part, 0.5, 0.5);
    parent->setText(CEditorDataProcessor::tr("Added %n images", nullptr, parts.size()));
    return {parent};
}

// The cached value may name several files separated by line breaks, for example the pages of a
// PDF; each becomes an item of its own.
Commands itemMapEveryPart(const KindRow &, const QStringList &paths, const QString &value)
{
    return itemMapCommands(paths, value.split(QLatin1Char('\n')));
}

// Keeps the text before the first line break: "a.png\nb.png" adds a.png alone, and a value without
// a break is used whole.
Commands itemMapFirstPart(const KindRow &, const QStringList &paths, const QString &value)
{
    return itemMapCommands(paths, {value.section(QLatin1Char('\n'), 0, 0)});
}

Commands databaseCommand(const KindRow &, const QStringList &paths, const QString &value)
{
    CDatabaseModelCommand *parent = CDatabaseModelCommand::createDatabase(value, nullptr);
    // Both property commands are children of the database command, so only the parent is returned
    // and the database, its name and the source type travel as one command.
    withValue(new CBasePropertyCommand(paths, parent), CBlock::RowDatabase, value);
    withValue(new CBasePropertyCommand(paths, parent), CBlock::RowDataSourceType, int(CBlock::SqlDataSource));
    return {parent};
}

// The picture's width and height, then the picture: three undo entries.
Commands dioramaBackgroundCommands(const KindRow &row, const QStringList &paths, const QString &value)
{
    constexpr int imageWidthIndex = 16;
    constexpr int imageHeightIndex = 17;
    // The value is a name relative to the cache folder, so the folder is put in front to open the
    // file. QImageReader::size can usually tell the dimensions without decoding the picture.
    const QSize size = QImageReader(CAppPaths::cachePath() + value).size();
    const auto command = [&](int index, const QVariant &propertyValue) {
        return withValue(new CDelegatePropertyCommand(paths, row.widgetKind), index, propertyValue);
    };
    // The list order is the order in which makeCommands emits. For a picture of 4000 by 3000,
    // property 16 gets 4000, property 17 gets 3000, and then property 0 gets the file name.
    return {command(imageWidthIndex, size.width()), command(imageHeightIndex, size.height()),
            command(row.index, value)};
}

constexpr int animationMask = CDataType::Animation;
constexpr int imageMask = CDataType::Image;
constexpr int pdfMask = CDataType::Pdf;

// Indexed by QueriedFileType.
const KindRow kindTable[] = {
    {0, false, -1, nullptr, 0, 0},                                          // QueriedNone
    {animationMask, false, -1, styleCommand, 0, 9},                         // pageItemBackgroundMedia
    {animationMask, false, -1, styleCommand, 0, 19},                        // pageItemMaskMedia
    {animationMask, false, -1, styleCommand, 0, 22},                        // pageItemOverlayMedia
    {animationMask, false, -1, styleCommand, 0, 26},                        // pageItemEffectMedia
    {animationMask, false, -1, styleCommand, 0, 65},                        // pageBackgroundMedia
    {imageMask, false, -1, styleCommand, 0, 67},                            // pageOverlayMedia
    {imageMask, false, -1, projectStyleCommand, 0, 0},                      // splashScreen
    {CDataType::Icns, false, -1, projectStyleCommand, 0, 1},                // splashIcon
    {imageMask, false, -1, baseCommand, 0, 6},                              // page icon
    {pdfMask, false, 1, emptyCommand, 0, 0},                                // page attachment (fileHashed)
    {imageMask, false, -1, nullptr, 0, 0},                                  // toolbar button image
    {0, false, -1, nullptr, 0, 0},                                          // article file
    {imageMask | pdfMask, true, -1, itemMapEveryPart, 0, 0},                // item-map add or set image
    {0, false, -1, itemMapFirstPart, 0, 0},                                 // item-map custom file
    {CDataType::QmlFile, false, -1, baseCommand, 0, 2},                     // userQml
    {CDataType::Model3D, false, -1, delegateCommand, CBlock::Model3D, 0},   // modelFilename
    {0, false, -1, nullptr, 0, 0},                                          // 3D texture
    {CDataType::Video, true, -1, itemMapEveryPart, 0, 0},                   // video items
    {animationMask, true, -1, delegateCommand, CBlock::Animation, 5},       // imagesList
    {CDataType::Audio, false, -1, delegateCommand, CBlock::Audio, 0},       // audioFile
    {pdfMask, false, 1, itemMapEveryPart, 0, 0},                            // PDF pages as items
    {pdfMask, false, 0, delegateCommand, CBlock::PdfViewer, 0},             // pdfFile
    {imageMask, false, -1, dioramaBackgroundCommands, CBlock::Diorama, 0},  // backgroundImage
    {imageMask, false, -1, delegateCommand, CBlock::Diorama, 9},            // mapMask
    {0, false, -1, delegateCommand, CBlock::Web, 3},                        // snapshot
    {CDataType::SQLITE, false, -1, databaseCommand, 0, 0},                  // database
    {imageMask, false, -1, nullptr, 0, 0},                                  // table images
    {imageMask, false, -1, delegateCommand, CBlock::Model3D, 1},            // textureDiffuseFilename
    {imageMask, false, -1, delegateCommand, CBlock::Model3D, 2},            // textureNormalFilename
    {imageMask, false, -1, delegateCommand, CBlock::Model3D, 3},            // textureSpecularFilename
    {imageMask, false, -1, delegateCommand, CBlock::Controls, 11},          // buttonImage
    {imageMask, false, -1, delegateCommand, CBlock::Controls, 12},          // buttonSelectedImage
};
constexpr int kindCount = int(sizeof(kindTable) / sizeof(kindTable[0]));
// Catches a kind added without a row, or a row without a kind, but not two rows in the wrong
// order. The last kind is 32, so 33 rows are expected. A new kind must get its row at the same
// position as in the enum.
static_assert(kindCount == CEditorDataProcessor::QueriedDelegateControlsButtonSelectedImageFile + 1,
              "one row per QueriedFileType");

// A number outside the table, such as -1 or 33, falls back to row 0: no filter, one file, no
// stored setting and no command. Callers therefore need no range check of their own.
const KindRow &rowOf(Kind kind)
{
    return kindTable[kind >= 0 && kind < kindCount ? int(kind) : 0];
}

// Where a new widget's content goes: the delegate property that takes the value (or, for text widgets,
// the record's text); galleries and videos take the value's parts as items.
struct ContentRow
{
    int widgetKind;
    int index;
    bool fromText;
};

// Kinds absent from this table get no content from fillBlock, apart from Gallery and Video, which
// it handles before the lookup.
const ContentRow contentTable[] = {
    {CBlock::Article, 0, true},     {CBlock::Audio, 0, false},     {CBlock::Web, 0, false},
    {CBlock::YouTube, 0, false},    {CBlock::GoogleMaps, 0, false}, {CBlock::Animation, 5, false},
    {CBlock::Pdf, 0, false},        {CBlock::Model3D, 0, false},
};

// A cached or converted file's value: the cached video itself, else a conversion result, else the cache name.
QString valueOf(const CDataBlockTreeItem *block)
{
    if (CDataType::isVideoFile(block->valueCached()) || block->valueConverted().isEmpty())
        return block->valueCached();
    return block->valueConverted();
}

void fillBlock(CBlock *block, const CDataBlockTreeItem *record, int kind)
{
    // A conversion result takes precedence over the cache name. It can hold several names
    // separated by line breaks, which the gallery and video branch below splits into items.
    const QString value = record->valueConverted().isEmpty() ? record->valueCached() : record->valueConverted();
    if (kind == CBlock::Gallery || kind == CBlock::Video) {
        CGenericMapModel *items = block->processor() ? block->processor()->mapModel() : nullptr;
        for (const QString &part : value.split(QLatin1Char('\n'))) {
            if (items)
                items->addFileItem(part);
        }
        return;
    }
    // The kind matches at most one row, and a widget without a delegate is left unfilled. An
    // Article takes the record's text, while an Audio widget takes the file value into property 0.
    CAbstractGeneratedClass *delegate = block->delegate();
    for (const ContentRow &row : contentTable) {
        if (row.widgetKind == kind && delegate)
            delegate->setProperty(row.index, row.fromText ? record->text : value);
    }
}

void addBlock(const CDataBlockTreeItem *record, CPage *page)
{
    int kind = record->blockType;
    // An article record without text has only files to show, so it becomes a gallery. The changed
    // kind is also passed to fillBlock, which then adds the files as items instead of setting a
    // text.
    if (kind == CBlock::Article && record->text.isEmpty())
        kind = CBlock::Gallery;
    // The kind is checked before the cast to DelegateEnum. A record outside the range is logged
    // and skipped, and the rest of the tree is still built.
    if (kind < 0 || kind >= CBlock::DelegateTypeCount) {
        qCDebug(lcEditorDataProcessor) << "createBlocksFromTree: no widget for" << record->path();
        return;
    }
    auto *block = new CBlock(CBlock::DelegateEnum(kind), nullptr);
    page->insertChild(block, -1);
    // The default title comes first so that the record's title, set next, has the last word.
    CCreateItemCommand::setDefaultTitle(block);
    block->setTitle(record->title());
    fillBlock(block, record, kind);
}
}

// The processor listens to its own blocksProcessingFinished. That connection is made here, before
// any outside listener can connect, and Qt calls slots in the order of connection, so with direct
// connections the replace command is emitted before others hear of the result.
CEditorDataProcessor::CEditorDataProcessor(QWidget *editorWindow, QObject *parent)
    : QObject(parent)
    , m_editorWindow(editorWindow)
    , m_pipeline(new CDataProcessor(this))
{
    // The kind travels in queued connections and signal recordings too.
    qRegisterMetaType<CEditorDataProcessor::QueriedFileType>("CEditorDataProcessor::QueriedFileType");
    connect(m_pipeline, &CDataProcessor::finished, this, &CEditorDataProcessor::whenDataProcessingFinished);
    connect(m_pipeline, &CDataProcessor::canceled, this, &CEditorDataProcessor::whenDataProcessingCanceled);
    connect(this, &CEditorDataProcessor::blocksProcessingFinished, this,
            &CEditorDataProcessor::onDndProcessingFinished);
}

// Defined here rather than in the header because the unique_ptr to CPage needs the complete class
// to delete it, and the header only declares it.
CEditorDataProcessor::~CEditorDataProcessor() = default;

int CEditorDataProcessor::fileFilterMask(QueriedFileType askType)
{
    return rowOf(askType).filter;
}

bool CEditorDataProcessor::selectsSeveralFiles(QueriedFileType askType)
{
    return rowOf(askType).several;
}

// Three states in one value: -1 gives an invalid variant, which tells browseForFile to leave the
// stored setting as it is; 0 gives false and 1 gives true.
QVariant CEditorDataProcessor::pdfConvertSetting(QueriedFileType askType)
{
    const int stored = rowOf(askType).pdfConvert;
    return stored < 0 ? QVariant() : QVariant(stored == 1);
}

CPage *CEditorDataProcessor::currentPage() const
{
    return m_currentPage;
}

// Held through a QPointer, so it turns null when the page is deleted elsewhere; the users of
// m_currentPage test it for that reason. It is read again when a run finishes, since that is when
// the clone is made.
void CEditorDataProcessor::setCurrentPage(CPage *page)
{
    m_currentPage = page;
}

QProgressDialog *CEditorDataProcessor::progressDialog() const
{
    return m_progressDialog;
}

// The same dialog goes to the pipeline. This class sets the dynamic properties keepTitle and
// keepOpens on it before runs. A null dialog is accepted, and the places that use it test for it.
void CEditorDataProcessor::setProgressDialog(QProgressDialog *dialog)
{
    m_progressDialog = dialog;
    m_pipeline->setProgressDialog(dialog);
}

void CEditorDataProcessor::setVideoConversion(bool convert)
{
    m_pipeline->setVideoConversion(convert);
}

// Asks the pipeline to cancel and changes no state here; whenDataProcessingCanceled clears the
// current request once the canceled signal arrives. Waiting requests are kept.
void CEditorDataProcessor::stop()
{
    m_pipeline->cancel();
}

// --- requests: files asked for a purpose

bool CEditorDataProcessor::browseForFile(QueriedFileType askType, const QStringList &paths)
{
    if (paths.isEmpty())
        return false;
    // The pipeline reads PDF files as pages to render or as documents by this setting.
    const QVariant pdfConvert = pdfConvertSetting(askType);
    // Stored before the dialog opens, so it is in place by the time the chosen files reach the
    // pipeline.
    if (pdfConvert.isValid())
        QSettings().setValue(QStringLiteral("pdf_convert"), pdfConvert);
    const QStringList files = CEditorHooks::openFiles(
        m_editorWindow, CDataType::dataTypeFilter(fileFilterMask(askType)), selectsSeveralFiles(askType));
    // An empty list means nothing was chosen, and no request is queued.
    if (files.isEmpty())
        return false;
    return addFiles(askType, paths, files);
}

// True means the files were handed to cacheFiles, which can still turn a lone project package
// away. The cleanup of old folders has to come before withPsdLayers and copyToTemporaryFolder, or
// it would delete what they have just put there.
bool CEditorDataProcessor::addFiles(QueriedFileType askType, const QStringList &paths, const QStringList &items)
{
    if (items.isEmpty())
        return false;
    // Layers and copies of earlier requests are no longer needed once nothing waits or runs.
    if (isIdle())
        removeTemporaryFolders();
    const QStringList files = withPsdLayers(items);
    if (files.isEmpty())
        return false;
    // Diorama kinds use one picture, so only the first file is copied and any others are left out.
    // If the copy fails nothing is queued.
    if (askType == QueriedDelegateDioramaBackground || askType == QueriedDelegateDioramaMask) {
        // The cache keeps files from the temporary folder at full size.
        const QString copy = copyToTemporaryFolder(files.first());
        if (copy.isEmpty())
            return false;
        cacheFiles(askType, paths, {copy});
    } else {
        cacheFiles(askType, paths, files);
    }
    return true;
}

void CEditorDataProcessor::cacheFiles(QueriedFileType askType, const QStringList &paths,
                                      const QStringList &files)
{
    qCDebug(lcEditorDataProcessor) << "CacheFiles: " << askType << paths << files;
    // A lone project package is announced by the check and not cached, so the busy flag stays
    // untouched.
    if (!checkOfferedFiles(files))
        return;
    setBusy(true);
    // The request is queued even when it can start at once, so there is a single way into
    // processing and requests run in the order they came.
    m_queue.push_back(std::make_unique<QueryItem>(QueryItem{askType, paths, files}));
    // Both tests are needed: a drop runs without a current request, and a request stays current
    // between two of its files while the pipeline is at rest.
    if (m_currentItem || m_pipeline->isRunning()) {
        qCDebug(lcEditorDataProcessor) << "CacheFiles: "
                                       << "There is current item => processing in progress. Return.";
        return;
    }
    doProgressInQueqe();
}

// Lets requests that arrived during a drop, or behind a canceled run, get their turn. Calling it
// while something is in progress does nothing.
void CEditorDataProcessor::startNextWhenIdle()
{
    if (!m_currentItem && !m_pipeline->isRunning() && !m_queue.empty())
        doProgressInQueqe();
}

// Ends the current request, even if it has files left, and takes the oldest waiting one. With an
// empty queue it just updates the busy flag, so callers can use it both to finish and to go on.
void CEditorDataProcessor::doProgressInQueqe()
{
    m_currentItem.reset();
    if (m_queue.empty()) {
        updateBusy();
        return;
    }
    setBusy(true);
    m_currentItem = std::move(m_queue.front());
    m_queue.pop_front();
    m_mode = CachingMode;
    qCDebug(lcEditorDataProcessor) << "doProgressInQueqe: "
                                   << "Dequeued item" << m_currentItem->askType << m_currentItem->paths
                                   << m_currentItem->files;
    doProgressInQueryFiles();
}

void CEditorDataProcessor::doProgressInQueryFiles()
{
    if (!m_currentItem) {
        qCDebug(lcEditorDataProcessor) << "doProgressInQueryFiles: "
                                       << "Have no current item. Return.";
        return;
    }
    QueryItem &item = *m_currentItem;
    // Reached when a request was queued with an empty file list; it is passed over in favour of
    // the next one.
    if (item.files.isEmpty()) {
        doProgressInQueqe();
        return;
    }
    // Counted before a file is taken, so it includes the one about to run. With three files it is
    // 3, 2 and 1 in turn, and the dialog may close only after the last.
    const int left = item.files.size();
    if (m_progressDialog)
        m_progressDialog->setProperty("keepTitle", left > 1);

    // whenDataProcessingFinished reads just the first record of a caching run. Kinds that need all
    // their files together must therefore be grouped into one record here, while other kinds get
    // one run per file.
    CDataAnalizerRules rules;
    QStringList batch;
    if (item.askType == QueriedMapModelAddOrSetImage || item.askType == QueriedDelegatePdfFile
        || item.askType == QueriedDelegateAnimationFile) {
        // All files in one run, grouped into one record.
        if (item.askType == QueriedDelegateAnimationFile) {
            rules.rules = {{{CDataType::Image, false}, CBlock::Animation},
                           {{CDataType::Image, true}, CBlock::Animation},
                           {{CDataType::Video, false}, CBlock::Animation}};
        } else {
            rules.rules = {{{CDataType::Image, true}, CBlock::Gallery},
                           {{CDataType::Pdf, true}, CBlock::Gallery}};
        }
        batch = item.files;
        // Emptied before the start, because whenFileHashed takes an empty list to mean that the
        // request is complete.
        item.files.clear();
        if (m_progressDialog)
            m_progressDialog->setProperty("keepOpens", false);
    } else {
        if (m_progressDialog) {
            m_progressDialog->setProperty("keepOpens", left > 1);
            if (!m_progressDialog->property("keepTitle").toBool())
                m_progressDialog->setWindowTitle(tr("Process new data (%n files remaining)", nullptr, left));
        }
        rules = CDataAnalizerRules::defaultRules;
        rules.asAttachment = item.askType == QueriedPageAttachment;
        // The last file alone: files are processed from the last to the first.
        batch = QStringList{item.files.takeLast()};
        qCDebug(lcEditorDataProcessor) << "doProgressInQueryFiles: "
                                       << "starting DataProcessor with" << batch.first()
                                       << " (took last), default rules";
    }
    // Passing false asks for caching without widgets; the finished handler chooses its branch by
    // asking the pipeline's createBlocks. After a refusal no result will come for this batch, so
    // the queue has to be moved on from here.
    if (!m_pipeline->start(batch, rules, false)) {
        qCWarning(lcEditorDataProcessor) << "The media pipeline refused" << batch.size()
                                         << "file(s); the request is dropped";
        doProgressInQueqe();
    }
}

// --- drops and additions

void CEditorDataProcessor::processAddFiles(const QStringList &files)
{
    startDrop(FilesAdditionMode, files);
}

// Local files take precedence: a drop holding one local file and one web link processes the file
// alone. Data without any local file is passed on whole.
void CEditorDataProcessor::processDragNDropData(const QMimeData *data)
{
    if (!data)
        return;
    QStringList files;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    if (!files.isEmpty()) {
        startDrop(DragAndDropMode, files);
        return;
    }
    // Text and links (no local file) go to the pipeline as they are.
    if (!m_currentPage || !isIdle()) {
        qCInfo(lcEditorDataProcessor) << "Drop ignored:" << (m_currentPage ? "intake busy" : "no current page");
        return;
    }
    m_mode = DragAndDropMode;
    setBusy(true);
    // When the pipeline does not start, nothing is running or queued, so updateBusy takes back the
    // busy state set just before.
    if (!m_pipeline->start(data, true, true))
        updateBusy();
}

// Unlike requests, drops are not queued: without a current page, or while anything runs or waits,
// the files are ignored and the reason is logged.
void CEditorDataProcessor::startDrop(Mode mode, const QStringList &files)
{
    if (!m_currentPage || !isIdle()) {
        qCInfo(lcEditorDataProcessor) << "Drop ignored:" << (m_currentPage ? "intake busy" : "no current page");
        return;
    }
    m_mode = mode;
    setBusy(true);
    // The layer dialogs can run here, which is why the busy flag is set beforehand. A project
    // package or a choice of no layers gives an empty list, and the flag is taken back.
    const QStringList list = checkOfferedFiles(files) ? withPsdLayers(files) : QStringList();
    if (list.isEmpty()) {
        updateBusy();
        return;
    }
    int images = 0;
    int videos = 0;
    // Pictures and videos are counted apart, and the signal is emitted at most once. For a.mp4,
    // b.jpg, c.jpg it comes at c.jpg, the second picture; one video with one picture does not
    // trigger it.
    for (const QString &file : list) {
        if ((CDataType::isVideoFile(file) && ++videos == 2)
            || (CDataType::isImageFile(file) && ++images == 2)) {
            emit groupDialog();
            break;
        }
    }
    // Copied after groupDialog has been emitted, so a directly connected listener can still call
    // setBlockGrouping for this drop. The rules are a local copy, and removing the grouping ones
    // leaves defaultRules unchanged for later runs.
    CDataAnalizerRules rules = CDataAnalizerRules::defaultRules;
    if (!m_blockGrouping) {
        rules.rules.remove({CDataType::Video, true});
        rules.rules.remove({CDataType::Image, true});
    }
    // The stage titles show and the dialog closes at the end, whatever an earlier request left.
    if (m_progressDialog) {
        m_progressDialog->setProperty("keepTitle", false);
        m_progressDialog->setProperty("keepOpens", false);
    }
    if (!m_pipeline->start(list, rules, true))
        updateBusy();
}

bool CEditorDataProcessor::checkOfferedFiles(const QStringList &files)
{
    // Applies to a list of exactly one file; a package among several files is let through with the
    // others.
    if (files.size() == 1 && files.first().endsWith(CVariables::cacheFileExtension())) {
        emit projectFileFound(files.first());
        return false;
    }
    const auto isVideo = [](const QString &file) { return CDataType::isVideoFile(file); };
    // Emitted once however many videos there are, and before the caller starts a run, so a direct
    // listener can call setVideoConversion in time.
    if (std::any_of(files.cbegin(), files.cend(), isVideo))
        emit videoFound();
    return true;
}

// Other files keep their order and the chosen layers follow them: a.psd, b.png becomes b.png and
// then the layers of a.psd. A dialog that yields no files adds nothing, so the result can be
// empty, which both callers check. Each dialog is modal, and they are shown one after another.
QStringList CEditorDataProcessor::withPsdLayers(const QStringList &files)
{
    QStringList list;
    QStringList psdFiles;
    for (const QString &file : files)
        (file.contains(QLatin1String(".psd")) ? psdFiles : list).append(file);
    for (const QString &file : qAsConst(psdFiles)) {
        CPsdImporter dialog(file, m_editorWindow);
        dialog.exec();
        list.append(dialog.selectedFiles());
    }
    return list;
}

// --- results

void CEditorDataProcessor::whenDataProcessingFinished(CDataBlockTreeItem *blocksTree)
{
    // Tells a widget run from a caching run by what the pipeline was started with, not by m_mode.
    if (m_pipeline->createBlocks()) {
        if (m_currentPage && blocksTree) {
            // The widgets are built into a copy so that the page being edited changes only through
            // the command. The copy is kept in a member because onDndProcessingFinished picks it
            // up from there, and it stays until the next widget run replaces it. If the clone
            // gives no page, both the building and the replacing step do nothing.
            m_resultPage.reset(qobject_cast<CPage *>(m_currentPage->clone()));
            createBlocksFromTree(blocksTree, m_resultPage.get());
            emit blocksProcessingFinished(m_mode);
        }
        startNextWhenIdle();
    } else {
        const QList<CDataBlockTreeItem *> blocks
            = blocksTree ? blocksTree->children() : QList<CDataBlockTreeItem *>();
        // Without a record there is no file to make a command from. The request ends here together
        // with its remaining files, and the next one starts.
        if (blocks.isEmpty()) {
            qCWarning(lcEditorDataProcessor) << "A caching run gave no file; the request is dropped";
            doProgressInQueqe();
        } else {
            // A caching run holds one file or one group, so the first record is the result.
            const CDataBlockTreeItem *block = blocks.first();
            whenFileHashed(block->path(), QString::fromLatin1(block->pathHash()), valueOf(block));
        }
    }
    emit cacheSizeChanged();
    updateBusy();
}

void CEditorDataProcessor::whenFileHashed(const QString &fileName, const QString &fileHash,
                                          const QString &relativePath)
{
    qCDebug(lcEditorDataProcessor) << "WhenFileHashed: " << fileName << fileHash << relativePath;
    if (m_currentItem)
        makeCommands(relativePath);
    // Decided before the signal, while the request is known to be the one just served. It also
    // holds when there is no current request, in which case the queue is simply moved on.
    const bool done = !m_currentItem || m_currentItem->files.isEmpty();
    qCDebug(lcEditorDataProcessor) << "WhenFileHashed: "
                                   << "current item files is empty: " << done;
    // Announced while the request is still the current one: listeners see the processor busy with it,
    // and what they ask meanwhile waits behind it.
    emit fileHashed(fileName, relativePath);
    if (done)
        doProgressInQueqe();
    else
        doProgressInQueryFiles();
}

void CEditorDataProcessor::makeCommands(const QString &relativePath)
{
    const KindRow &row = rowOf(m_currentItem->askType);
    // Kinds without a maker, such as toolbar button images, are served by fileHashed alone.
    if (!row.maker)
        return;
    const Commands commands = row.maker(row, m_currentItem->paths, relativePath);
    // The pointers are handed to whoever receives execCommand, and none is kept here.
    for (CUndoCommand *command : commands)
        emit execCommand(command);
}

void CEditorDataProcessor::whenDataProcessingCanceled()
{
    // A canceled of a run already over, or repeated, changes nothing.
    if (m_pipeline->isRunning() || (m_mode == CanceledMode && !m_currentItem))
        return;
    qCDebug(lcEditorDataProcessor) << "whenDataProcessingCanceled";
    emit cacheSizeChanged();
    // Drops the canceled request with its remaining files but leaves the queue alone.
    m_currentItem.reset();
    // Set before the next request starts, because doProgressInQueqe switches to CachingMode; the
    // other way round the mode of the new run would be overwritten.
    m_mode = CanceledMode;
    // Waiting requests go on at once.
    startNextWhenIdle();
    updateBusy();
}

void CEditorDataProcessor::onDndProcessingFinished(int reason)
{
    if (!m_currentPage || !m_resultPage)
        return;
    // A null command means there is nothing to apply. For a reason other than a drop or an
    // addition the command keeps the text it came with.
    CCreateItemCommand *command = CCreateItemCommand::replacePage(m_currentPage, m_resultPage.get(), nullptr);
    if (!command)
        return;
    if (reason == DragAndDropMode)
        command->setText(tr("Drag'n'drop"));
    else if (reason == FilesAdditionMode)
        command->setText(tr("Files addition"));
    emit execCommand(command);
}

// Static and free of editor state: the output depends on the tree and the page passed in, and a
// null for either builds nothing. For a root holding container A with block 1, followed by block
// 2, it creates sub-page A, puts block 1 into it, and then adds block 2 to the given page.
void CEditorDataProcessor::createBlocksFromTree(const CDataBlockTreeItem *item, CPage *page)
{
    if (!item || !page)
        return;
    switch (item->kind) {
    case CDataBlockTreeItem::RootItem:
        for (const CDataBlockTreeItem *child : item->children())
            createBlocksFromTree(child, page);
        break;
    case CDataBlockTreeItem::ContainerItem: {
        CPage *subPage = page->createPage();
        subPage->setTitle(item->title());
        for (const CDataBlockTreeItem *child : item->children())
            createBlocksFromTree(child, subPage);
        break;
    }
    case CDataBlockTreeItem::BlockItem:
        addBlock(item, page);
        break;
    }
}

// --- state

bool CEditorDataProcessor::isIdle() const
{
    // All three parts count: the current request covers the gaps between its files, the queue
    // covers waiting requests, and the pipeline covers drops, which have no request.
    return !m_currentItem && m_queue.empty() && !m_pipeline->isRunning();
}

void CEditorDataProcessor::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    // Stored before the signal, so a listener that asks isBusy gets the new value. The early
    // return above keeps repeated calls from emitting again.
    m_busy = busy;
    emit busyChanged(busy);
}

void CEditorDataProcessor::updateBusy()
{
    setBusy(!isIdle());
}

// Removes the subfolders and leaves files lying directly in the temporary folder. A folder that
// cannot be removed is logged and skipped, so it does not keep a new request from going on.
void CEditorDataProcessor::removeTemporaryFolders() const
{
    const QDir temp = CAppPaths::tempDir();
    for (const QString &name : temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QDir(temp.absoluteFilePath(name)).removeRecursively())
            qCWarning(lcEditorDataProcessor) << "Could not remove the temporary folder" << name;
    }
}

// Copies into a subfolder so that the file keeps its own name. QFile::copy does not overwrite, so
// an existing file at the target counts as a failure. An empty string reports failure, and
// addFiles turns it into false.
QString CEditorDataProcessor::copyToTemporaryFolder(const QString &file) const
{
    QDir temp = CAppPaths::tempDir();
    const QString name = CPsdImporter::nextFolderName(temp);
    const QString copy = temp.absoluteFilePath(name + QLatin1Char('/') + QFileInfo(file).fileName());
    if (!temp.mkpath(name) || !QFile::copy(file, copy)) {
        qCWarning(lcEditorDataProcessor) << "Could not copy" << QFileInfo(file).fileName()
                                         << "into the temporary folder";
        return QString();
    }
    return copy;
}
