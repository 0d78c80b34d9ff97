// The intake's reads of outside files and its writes of pictures. Only regular files are read (a link
// counts as the file it leads to): a FIFO would block the reader for ever and a device such as /dev/zero
// never ends. Files and pictures are bounded before they are read or decoded, by the settings
// "intake/maxFileSize" (bytes) and "intake/maxImagePixels".
#pragma once

#include "utilities/csavefile.h"

#include <QImage>
#include <QString>

class QFile;
class QIODevice;

class CIntakeFile
{
public:
    static constexpr qint64 defaultMaxFileSize = 64LL * 1024 * 1024 * 1024;
    static constexpr qint64 defaultMaxImagePixels = 100LL * 1000 * 1000;

    // The bounds files and pictures are read within.
    struct Limits
    {
        qint64 maxFileSize = defaultMaxFileSize;
        qint64 maxImagePixels = defaultMaxImagePixels;
        // The memory a picture may take while it is decoded and brought to its scaling format: as much as
        // maxImagePixels pixels of 32 bits.
        qint64 maxImageBytes() const { return maxImagePixels * 4; }
    };
    // The bounds the settings give now. Reading the settings is not cheap: a walk over many files reads
    // them once and passes them on.
    static Limits limits();

    // Opens file (named already) for reading when it is a regular file within the size bound, without
    // ever blocking on what it is. False, with *error naming the file and the reason, otherwise.
    static bool open(QFile *file, const Limits &limits, QString *error);
    static bool open(QFile *file, QString *error) { return open(file, limits(), error); }
    // The same checks without opening.
    static bool isReadable(const QString &path, const Limits &limits, QString *error);
    static bool isReadable(const QString &path, QString *error) { return isReadable(path, limits(), error); }

    // The picture in device (or the file at path), decoded only when its stored size is within the pixel
    // bound and what it takes in memory (decodedBytes) within maxImageBytes(); a null image, with *error
    // set, when it is larger or does not decode. The picture comes in a format QImage scales without a copy
    // of its own (premultiplied where it has an alpha channel).
    static QImage loadImage(QIODevice *device, const QString &name, const Limits &limits, QString *error);
    static QImage loadImage(const QString &path, const Limits &limits, QString *error);
    static QImage loadImage(const QString &path, QString *error);

    // Writes image to path through a save file (a failed write leaves what was there), synced as sync
    // says; false with *error naming the file and the reason.
    static bool saveImage(const QImage &image, const QString &path, const char *format, int quality,
                          QString *error, CSaveFile::Sync sync = CSaveFile::Sync::OnFinish);

    // The bytes a picture of that size stored in that format (Invalid: unknown, 32 bits) takes while it is
    // decoded and brought to its scaling format: its pixels as decoded, and a 32-bit copy when the format
    // cannot be changed in place.
    static qint64 decodedBytes(const QSize &size, QImage::Format format);

private:
    static bool checkStat(const QString &path, int fd, const Limits &limits, QString *error);
};
