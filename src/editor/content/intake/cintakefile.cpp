/*
 * Admits outside files and pictures by checks made before the costly step, and writes pictures
 * through a save file. Path-based calls meet in checkStat, which tests type and size either by
 * path or on a descriptor already open. Loading a picture by path goes through open and then the
 * device form, where the stored size and the memory estimate are tested before the reader decodes.
 * Refusals with a reason go through refuse, so their texts begin with the name of the file.
 */
#include "cintakefile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSettings>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A missing key, text that is no number, zero and negative values give the fallback, so a setting
// of 0 does not switch a bound off.
qint64 positiveSetting(const QSettings &settings, const char *key, qint64 fallback)
{
    bool ok = false;
    const qint64 value = settings.value(QLatin1String(key)).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

// Returns false so that a check can report and leave in one statement; error may be null when the
// caller does not want the reason.
bool refuse(QString *error, const QString &path, const QString &reason)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

// The same format with the alpha premultiplied (QImage's scaling works on that), changed in place; any
// other format as it is.
QImage::Format premultipliedForm(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32:
        return QImage::Format_ARGB32_Premultiplied;
    case QImage::Format_RGBA8888:
        return QImage::Format_RGBA8888_Premultiplied;
    case QImage::Format_RGBA64:
        return QImage::Format_RGBA64_Premultiplied;
    default:
        return format;
    }
}

// Whether QImage scales a picture of the format smoothly without converting it first.
bool scalesAsIs(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// Called once S_ISREG has failed, so the last text covers whatever kind none of the tests names.
QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}
}

CIntakeFile::Limits CIntakeFile::limits()
{
    const QSettings settings;
    return {positiveSetting(settings, "intake/maxFileSize", defaultMaxFileSize),
            positiveSetting(settings, "intake/maxImagePixels", defaultMaxImagePixels)};
}

// At 1000 x 1000 pixels ARGB32 takes 4,000,000 bytes, as it becomes premultiplied in place, while
// RGB888 takes 3,000,000 decoded plus 4,000,000 for the 32-bit copy. The product is formed in 64
// bits, since two int sides can exceed an int.
qint64 CIntakeFile::decodedBytes(const QSize &size, QImage::Format format)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    // A reader that does not tell its format before decoding gives 32-bit pixels.
    if (format == QImage::Format_Invalid)
        return pixels * 4;
    const qint64 decoded = pixels * qMax(int(QImage::toPixelFormat(format).bitsPerPixel()), 1) / 8;
    return scalesAsIs(premultipliedForm(format)) ? decoded : decoded + pixels * 4;
}

// With a descriptor the answer is about the very file that was opened, even if the path is
// replaced meanwhile; -1 asks by path, and stat follows links.
bool CIntakeFile::checkStat(const QString &path, int fd, const Limits &limits, QString *error)
{
    struct stat info {};
    const int result = fd >= 0 ? ::fstat(fd, &info) : ::stat(QFile::encodeName(path).constData(), &info);
    if (result != 0)
        return refuse(error, path, qt_error_string(errno));
    // The kind is tested before the size, because st_size says nothing useful about a FIFO or a
    // device.
    if (!S_ISREG(info.st_mode))
        return refuse(error, path, QStringLiteral("not read: %1").arg(kindOf(info.st_mode)));
    const qint64 limit = limits.maxFileSize;
    if (qint64(info.st_size) > limit)
        return refuse(error, path,
                      QStringLiteral("not read: %1 bytes, more than the limit of %2").arg(info.st_size).arg(limit));
    return true;
}

bool CIntakeFile::isReadable(const QString &path, const Limits &limits, QString *error)
{
    return checkStat(path, -1, limits, error);
}

bool CIntakeFile::open(QFile *file, const Limits &limits, QString *error)
{
    const QString path = file->fileName();
    // Opened without waiting (a FIFO's open waits for a writer), checked, then read as usual.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(error, path, qt_error_string(errno));
    if (!checkStat(path, fd, limits, error) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    // Once this succeeds the QFile owns the descriptor and closes it; on the paths that fail
    // before that, it has to be closed here or it would leak.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, path, file->errorString());
    }
    return true;
}

QImage CIntakeFile::loadImage(QIODevice *device, const QString &name, const Limits &limits, QString *error)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    // An invalid size is -1 x -1, whose product is 1, so validity is tested beside the bound.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isValid() && pixels > limits.maxImagePixels) {
        refuse(error, name, QStringLiteral("picture not decoded: %1 x %2 pixels, more than the limit of %3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(limits.maxImagePixels));
        return QImage();
    }
    // The second bound catches pictures that pass on pixels alone: with the default 400,000,000
    // bytes, 60 million RGB888 pixels need 420,000,000 and are refused.
    const qint64 bytes = size.isValid() ? decodedBytes(size, reader.imageFormat()) : 0;
    if (bytes > limits.maxImageBytes()) {
        refuse(error, name,
               QStringLiteral("picture not decoded: %1 x %2 pixels of %3 bits take %4 bytes to decode and scale, "
                              "more than the limit of %5")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel())
                   .arg(bytes)
                   .arg(limits.maxImageBytes()));
        return QImage();
    }
    QImage image;
    if (!reader.read(&image)) {
        refuse(error, name, reader.errorString());
        return image;
    }
    // This must choose the same way as decodedBytes, or the estimate no longer matches the memory
    // used. ARGB32 changes in place, whereas RGB888 is copied to RGB32.
    const QImage::Format premultiplied = premultipliedForm(image.format());
    if (scalesAsIs(premultiplied))
        image.convertTo(premultiplied);
    else
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

bool CIntakeFile::saveImage(const QImage &image, const QString &path, const char *format, int quality,
                            QString *error, CSaveFile::Sync sync)
{
    CSaveFile file(path);
    file.setSync(sync);
    // The order matters: finish is reached only after the whole picture was encoded, so a
    // half-written one is never completed.
    if (file.open() && image.save(&file, format, quality) && file.finish())
        return true;
    // An empty errorText means the file itself reported nothing, which leaves the encoder as the
    // cause.
    if (error) {
        *error = file.errorText().isEmpty()
                     ? QStringLiteral("Unable to write %1: the picture was not encoded").arg(path)
                     : file.errorText();
    }
    return false;
}

QImage CIntakeFile::loadImage(const QString &path, const Limits &limits, QString *error)
{
    QFile file(path);
    if (!open(&file, limits, error))
        return QImage();
    // The file is local and stays open until the decoding is done, as the reader pulls its data
    // from it.
    return loadImage(&file, path, limits, error);
}

QImage CIntakeFile::loadImage(const QString &path, QString *error)
{
    return loadImage(path, limits(), error);
}
