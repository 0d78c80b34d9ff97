/*
 * Walks a block tree and runs external tools that turn PDF files into page pictures, and videos
 * into a poster frame, single frames or an mp4 file. convertTree hands each block to convertBlock,
 * which sends its files one by one to convertPart, where widget kind and file type choose the
 * conversion. Results land in the cache folder under names built from the content digest, and the
 * block receives the list of them. Page and frame conversions end with an empty marker file, which
 * lets a later call reuse the pictures without running the tool.
 */
#include "cdataconverter.h"

#include "utilities/cappaths.h"
#include "tree/cblock.h"
#include "cdatablocktreeitem.h"
#include "utilities/cdatatype.h"
#include "cintakefile.h"
#include "utilities/ctoollocator.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>

#include <cstdio>

Q_LOGGING_CATEGORY(lcConverter, "editor.data.processor.converter")

namespace {
constexpr int jpegQuality = 85;
constexpr int thumbSide = 128;
// Page and frame numbers are padded to this width so that sorting by name is sorting by number:
// unpadded, "10" would come before "2".
constexpr int numberWidth = 10;
// The PDF renderer draws a page at 150 dpi but never wider or higher than this many pixels (a larger
// page is drawn to fit): a page of 200 inches square would take gigabytes.
constexpr const char *pdfRenderOptions = "draw -r 150 -w 4096 -h 4096 -o";
const QString converted = QStringLiteral(".converted.");

// The stage's conversions take local files only: a relative name or one that reads as an option is refused.
bool isLocalInput(const QString &path)
{
    return QFileInfo(path).isAbsolute() && QFileInfo(path).isFile();
}

// Fixed options of a tool, written as one text; paths are never part of it.
QStringList options(const char *fixed)
{
    return QString::fromLatin1(fixed).split(QLatin1Char(' '));
}

// ffmpeg reads its inputs through this prefix, so a name never selects another protocol ("concat:", "http:").
QString ffmpegInput(const QString &path)
{
    return QStringLiteral("file:") + path;
}

QStringList cacheFiles(const QStringList &filters)
{
    return CAppPaths::cacheDir().entryList(filters, QDir::Files, QDir::Name);
}

void removeCacheFiles(const QStringList &names)
{
    QDir cache = CAppPaths::cacheDir();
    for (const QString &name : names)
        cache.remove(name);
}

// The number after the last "." of the complete base name ("D.converted.7.png" gives "7").
QString fileNumber(const QString &name)
{
    const QString base = QFileInfo(name).completeBaseName();
    return base.mid(base.lastIndexOf(QLatin1Char('.')) + 1);
}

QString numberedName(const QString &digest, const QString &number)
{
    return digest + converted + number.rightJustified(numberWidth, QLatin1Char('0'))
        + QStringLiteral(".jpeg");
}

bool writeMarker(const QString &name)
{
    // The file stays empty; its presence is the whole message. Callers go on when it cannot be
    // written: this run's results are still returned, and the next call converts again.
    QFile marker(CAppPaths::cacheDir().absoluteFilePath(name));
    if (marker.open(QIODevice::WriteOnly))
        return true;
    qCWarning(lcConverter) << "Cannot write the marker" << marker.fileName();
    return false;
}

void setFlags(bool *exists, bool existsValue, bool *success, bool successValue)
{
    if (exists)
        *exists = existsValue;
    if (success)
        *success = successValue;
}

// *exists is left as it was on failure, so a caller that reads it must set it first.
void setFailed(bool *success)
{
    if (success)
        *success = false;
}

// The side the page is scaled to cover: its longer side, or the shorter side of the project page when the
// page is larger than the project both ways.
int targetSide(const QSize &image, const QSize &page)
{
    // A 2480 x 3508 picture on a 1240 x 1754 page gives 1240; storePage then covers a 1240 x 1240
    // square with the ratio kept, which yields 1240 x 1754, the page exactly.
    if (image.width() > page.width() && image.height() > page.height())
        return qMin(page.width(), page.height());
    return qMax(image.width(), image.height());
}
}

CDataConverter::CDataConverter(QObject *parent)
    : CDataPipelineStage(parent)
{
}

CDataConverter::~CDataConverter()
{
    // The walk captures this object and uses its members, so it has to end before they are
    // destroyed; a wait in the base destructor would come too late.
    cancelAndWait();
}

QString CDataConverter::pdfMarker(const QString &digest)
{
    return QStringLiteral("success.pdf_to_jpeg.") + digest;
}

QString CDataConverter::videoFramesMarker(const QString &digest)
{
    return QStringLiteral("success.video_to_jpeg.") + digest;
}

bool CDataConverter::start(CDataBlockTreeItem *blockTree)
{
    if (isRunning() || !blockTree)
        return false;
    resetRun(blockTree->blockCount(true));
    // Taken once before the walk, so all its PDF pages are sized alike even if the setting changes
    // meanwhile. The tree is not copied and must outlive the walk.
    m_walkPageSize = effectivePageSize();
    runWalk([this, blockTree] { convertTree(blockTree, blockTree); });
    return true;
}

void CDataConverter::convertTree(CDataBlockTreeItem *item, CDataBlockTreeItem *root)
{
    const bool isRoot = item == root;
    if (isRoot)
        emit started();
    if (isCanceled()) {
        // A cancel that came before the walk began still ends the stage.
        if (isRoot)
            emit canceled();
        return;
    }
    if (item->isBlock()) {
        convertBlock(item);
        return;
    }
    const QList<CDataBlockTreeItem *> children = item->children();
    for (CDataBlockTreeItem *child : children)
        convertTree(child, root);
    if (!isRoot)
        return;
    // Once canceled, the calls for the remaining children return at their first check, and the
    // outcome is reported here, by the root call alone.
    if (isCanceled())
        emit canceled();
    else
        emit finished();
}

void CDataConverter::convertBlock(CDataBlockTreeItem *block)
{
    emit blockConvertCheckingStarted(block);
    // A block the index knows is skipped when it has conversion results. Known Pdf blocks, and
    // those without results, go through again; a marker, an existing copy or an existing poster
    // can then spare the repeated work.
    const bool needed = block->blockType != CBlock::PdfViewer
        && (!block->exists || block->blockType == CBlock::Pdf || block->valueConverted().isEmpty());
    if (needed) {
        const QStringList parts = block->value().split(QLatin1Char('\n'));
        // Digest i belongs to part i. When there are fewer digests, value(i) gives an empty one,
        // which the conversions refuse, so that part adds no name.
        const QList<QByteArray> digests = block->valueHash().split('\n');
        QStringList names;
        for (int i = 0; i < parts.size(); ++i)
            names += convertPart(block, parts.at(i), QString::fromLatin1(digests.value(i)));
        block->setValueConverted(names.join(QLatin1Char('\n')));
    }
    countDone();
    emit blockConvertCheckingFinished(block);
}

QStringList CDataConverter::convertPart(CDataBlockTreeItem *block, const QString &part, const QString &digest)
{
    const int type = block->blockType;
    const bool pdf = (type == CBlock::Gallery || type == CBlock::Pdf || type == CBlock::Invalid)
        && CDataType::isPdfFile(part);
    const bool video = type == CBlock::Video;
    const bool frames = type == CBlock::Animation && CDataType::isVideoFile(part);
    if (!pdf && !video && !frames)
        return {};
    emit blockConvertStarted(block);
    QStringList names;
    // A PDF becomes pages when attachments are off and the block's dataType has the Pdf bit;
    // otherwise it is kept whole as a copy.
    if (pdf && !m_asAttachment && (block->dataType & CDataType::Pdf)) {
        names = convertPdfPages(part, digest, m_walkPageSize, nullptr, nullptr);
    } else if (pdf) {
        names.append(copyPdf(part, digest));
    } else if (video) {
        // The poster frame is found by its name; it is not listed.
        takeVideoSnapShot(part, digest);
        if (m_videoConversion)
            names.append(convertVideo(part, digest));
    } else {
        names = convertVideoToJpegs(part, digest);
    }
    names.removeAll(QString());
    emit blockConvertFinished(block);
    return names;
}

QString CDataConverter::copyPdf(const QString &pdfFile, const QString &digest)
{
    if (digest.isEmpty())
        return QString();
    // Joined without a separator, so cachePath() has to end in one. The result is this absolute
    // path, while the other conversions return names within the cache folder.
    const QString target = CAppPaths::cachePath() + digest + QStringLiteral(".pdf");
    if (!QFileInfo::exists(target) && !QFile::copy(pdfFile, target)) {
        qCWarning(lcConverter) << "Cannot copy" << pdfFile << "to" << target;
        return QString();
    }
    return target;
}

QStringList CDataConverter::convertPdfToJpegs(const QString &pdfFile, const QString &pdfFileHash,
                                              bool *exists, bool *success)
{
    return convertPdfPages(pdfFile, pdfFileHash, effectivePageSize(), exists, success);
}

QStringList CDataConverter::convertPdfPages(const QString &pdfFile, const QString &pdfFileHash, const QSize &page,
                                            bool *exists, bool *success)
{
    if (isCanceled() || pdfFileHash.isEmpty() || !isLocalInput(pdfFile)) {
        setFailed(success);
        return {};
    }
    const QString &digest = pdfFileHash;
    // The patterns match whole names: "*.jpeg" takes "D.converted.0000000001.jpeg" but not its
    // thumbnail "D.converted.0000000001.jpeg.jpg", so thumbnails stay out of the returned list and
    // need a pattern of their own for removal.
    const QStringList pageFilter{digest + converted + QStringLiteral("*.jpeg")};
    const QStringList renderedFilter{digest + converted + QStringLiteral("*.png")};
    const QStringList thumbnailFilter{digest + converted + QStringLiteral("*.jpeg.jpg")};
    if (CAppPaths::cacheDir().exists(pdfMarker(digest))) {
        setFlags(exists, true, success, true);
        return cacheFiles(pageFilter);
    }
    // Leftovers of an unfinished conversion, with their thumbnails.
    removeCacheFiles(cacheFiles(pageFilter + renderedFilter + thumbnailFilter));

    const QDir cache = CAppPaths::cacheDir();
    const CToolLocator::Result result = CToolLocator::run(
        CToolLocator::Mutool,
        options(pdfRenderOptions)
            + QStringList{cache.absoluteFilePath(digest + converted + "%d.png"), pdfFile},
        {cache.absolutePath(), [this] { return isCanceled(); }});
    const QStringList rendered = cacheFiles(renderedFilter);
    bool stored = result.succeeded() && !isCanceled() && !rendered.isEmpty();
    // The loop runs even after a failed or canceled render, so that its PNG files are removed too.
    // One bad page discards the whole set. The listing puts 10 before 2, which does no harm, as
    // each page is stored under its own padded number.
    for (const QString &name : rendered) {
        stored = stored && storePage(name, digest, page);
        QDir(cache).remove(name);
    }
    if (!stored) {
        qCWarning(lcConverter) << "No pages from" << pdfFile;
        removeCacheFiles(cacheFiles(pageFilter + thumbnailFilter));
        setFailed(success);
        return {};
    }
    // Comes last: the marker tells later calls that the set is complete, so if it were written
    // earlier, an interrupted run would leave a partial set that passes for a whole one.
    writeMarker(pdfMarker(digest));
    setFlags(exists, false, success, true);
    return cacheFiles(pageFilter);
}

bool CDataConverter::storePage(const QString &rendered, const QString &digest, const QSize &page)
{
    const QDir cache = CAppPaths::cacheDir();
    QString error;
    const QImage image = CIntakeFile::loadImage(cache.absoluteFilePath(rendered), &error);
    if (image.isNull()) {
        qCWarning(lcConverter).noquote() << "Cannot read the rendered page:" << error;
        return false;
    }
    const QString output = cache.absoluteFilePath(numberedName(digest, fileNumber(rendered)));
    const int side = targetSide(image.size(), page);
    const QImage scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (!CIntakeFile::saveImage(scaled, output, "jpeg", jpegQuality, &error)) {
        qCWarning(lcConverter).noquote() << "Cannot save the page:" << error;
        return false;
    }
    // Made from the full rendering, not from the scaled page: 1240 x 1754 becomes 90 x 128. If it
    // cannot be saved, the page still counts.
    const QImage thumbnail
        = image.scaled(thumbSide, thumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!CIntakeFile::saveImage(thumbnail, output + QStringLiteral(".jpg"), "jpg", -1, &error))
        qCWarning(lcConverter).noquote() << "Cannot save the thumbnail:" << error;
    return true;
}

QStringList CDataConverter::convertVideoToJpegs(const QString &videoFile, const QString &videoFileHash,
                                                bool *exists, bool *success)
{
    if (isCanceled() || videoFileHash.isEmpty() || !isLocalInput(videoFile)) {
        setFailed(success);
        return {};
    }
    const QString &digest = videoFileHash;
    const QStringList filter{digest + converted + QLatin1Char('*')};
    if (CAppPaths::cacheDir().exists(videoFramesMarker(digest))) {
        setFlags(exists, true, success, true);
        return cacheFiles(filter);
    }
    // Leftovers of a broken run have to go first: ffmpeg gets no -y here, and QDir::rename below
    // does not replace an existing file.
    removeCacheFiles(cacheFiles(filter));

    QDir cache = CAppPaths::cacheDir();
    const CToolLocator::Result result = CToolLocator::run(
        CToolLocator::Ffmpeg,
        QStringList{QStringLiteral("-i"), ffmpegInput(videoFile)} + options("-q:v 1")
            + QStringList{cache.absoluteFilePath(digest + converted + "%d.jpeg")},
        {cache.absolutePath(), [this] { return isCanceled(); }});
    QStringList names;
    bool complete = result.succeeded() && !isCanceled();
    const QStringList frames = cacheFiles(filter);
    for (const QString &name : frames) {
        const QString number = fileNumber(name);
        // ffmpeg numbers without padding, so "D.converted.7.jpeg" is renamed to
        // "D.converted.0000000007.jpeg". After one failed rename the rest are not tried, and the
        // whole set is removed below.
        const QString target = number.size() < numberWidth ? numberedName(digest, number) : name;
        complete = complete && (target == name || cache.rename(name, target));
        names.append(target);
    }
    if (!complete || names.isEmpty()) {
        qCWarning(lcConverter) << "No frames from" << videoFile;
        removeCacheFiles(cacheFiles(filter));
        setFailed(success);
        return {};
    }
    // The names were gathered in unpadded order (1, 10, 2); padded, they sort into frame order.
    names.sort();
    writeMarker(videoFramesMarker(digest));
    setFlags(exists, false, success, true);
    return names;
}

QString CDataConverter::takeVideoSnapShot(const QString &videoFile, const QString &videoFileHash,
                                          bool *exists, bool *success)
{
    if (isCanceled() || videoFileHash.isEmpty() || !isLocalInput(videoFile)) {
        setFailed(success);
        return QString();
    }
    const QString suffix = m_videoConversion ? QStringLiteral("mp4") : QFileInfo(videoFile).suffix();
    const QString name = videoFileHash + QLatin1Char('.') + suffix + QStringLiteral(".jpeg");
    QDir cache = CAppPaths::cacheDir();
    // There is no marker for posters: the file itself shows that the work is done, which is why a
    // failed run below must delete what it wrote.
    if (cache.exists(name)) {
        setFlags(exists, true, success, true);
        return name;
    }
    const QString poster = cache.absoluteFilePath(name);
    const CToolLocator::Result result = CToolLocator::run(
        CToolLocator::Ffmpeg,
        options("-y -i") + QStringList{ffmpegInput(videoFile)}
            + options("-an -ss 00:00:02 -r 1 -vframes 1 -f mjpeg") + QStringList{poster},
        {cache.absolutePath(), [this] { return isCanceled(); }});
    // The seek stands after the input, so a clip shorter than two seconds can end without a frame
    // though the tool reports success; the size check catches that, as a missing file has size 0.
    if (!result.succeeded() || isCanceled() || QFileInfo(poster).size() <= 0) {
        qCWarning(lcConverter) << "No poster frame from" << videoFile;
        cache.remove(name);
        setFailed(success);
        return QString();
    }
    setFlags(exists, false, success, true);
    return name;
}

QString CDataConverter::convertVideo(const QString &videoFile, const QString &videoFileHash, bool *exists,
                                     bool *success)
{
    Q_UNUSED(videoFile)
    if (isCanceled() || videoFileHash.isEmpty()) {
        setFailed(success);
        return QString();
    }
    // Works on the cached copy, not on videoFile, so for digest D the copy must already be stored
    // as "D.mp4".
    const QString name = videoFileHash + QStringLiteral(".mp4");
    QDir cache = CAppPaths::cacheDir();
    const QString copy = cache.absoluteFilePath(name);
    const QString temporary = copy + QStringLiteral(".temp");
    // "-f mp4" is needed because the suffix ".temp" tells ffmpeg no format. No marker is kept, so
    // each call that gets here transcodes; convertBlock's test for existing results keeps finished
    // blocks away.
    const CToolLocator::Result result = CToolLocator::run(
        CToolLocator::Ffmpeg,
        options("-y -i") + QStringList{ffmpegInput(copy)}
            + options("-c:v libx264 -f mp4 -profile:v baseline -level 3.0 -strict experimental")
            + options("-c:a aac -b:a 240k")
            + QStringList{temporary},
        {cache.absolutePath(), [this] { return isCanceled(); }});
    // The copy is the only one: it is replaced in one step, and only by a complete result.
    const bool usable = result.succeeded() && !isCanceled() && QFileInfo(temporary).size() > 0;
    // std::rename replaces an existing file on POSIX systems, where QFile::rename would refuse
    // because the copy is there.
    if (!usable
        || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(copy).constData()) != 0) {
        qCWarning(lcConverter) << "Video not converted, the copy is kept:" << copy;
        QFile::remove(temporary);
        setFailed(success);
        return QString();
    }
    setFlags(exists, true, success, true);
    return name;
}
