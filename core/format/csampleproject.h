// A demonstration project: an empty master page, then several pages, a sub-page, a group, blocks of
// several kinds, styles, fonts and script rules. Used by `kestrova-tool sample`, `./run.sh` and the tests.
#pragma once

#include "coreglobal.h"

#include <QStringList>

class CMagazine;

class CORE_EXPORT CSampleProject
{
public:
    // Fills a freshly reset project root.
    static void build(CMagazine *magazine);

    // The pictures of the last page's gallery, with their labels, and the page images of its PDF page
    // block: data references the document names, made by writeMedia().
    static QStringList galleryImages();
    static QStringList galleryLabels();
    static QStringList pdfPages();
    // The diorama's background picture and the PDF viewer's document on the viewers' page.
    static QStringList viewerMedia();
    // The sound of the players page's audio block and the frames of its animation, made by writeMedia().
    static QString audioFile();
    // Writes a 440 Hz tone of the length as 16-bit mono PCM at 8 kHz (amplitude 0: silence).
    static bool writeTone(const QString &path, double seconds, int amplitude);
    static QStringList animationFrames();
    // Writes the pictures, page images, viewer media, frames and sound into the folder of the document
    // (a path ending with "/");
    // false when one cannot be written.
    static bool writeMedia(const QString &folder);
};
