// A demonstration project: an empty master page, then a cover that says what the project is with a gallery
// of pictures, and pages with a group, blocks of every kind, styles, fonts and script rules (the "Next"
// button, the arrow keys and a swipe across a page turn the pages). Everything it shows is made by
// writeMedia() or lies in the document: it reaches no outside host. Used by `kestrova-tool sample`,
// `./run.sh` and the tests.
#pragma once

#include "coreglobal.h"

#include <QStringList>

class CMagazine;

class CORE_EXPORT CSampleProject
{
public:
    // Fills a freshly reset project root.
    static void build(CMagazine *magazine);

    // The cover's heading and the pictures of its gallery, with their labels (the first one's middle is
    // the cover gallery's orange).
    static QString heading();
    static QStringList coverImages();
    static QStringList coverLabels();
    // The chart block's database and the web block's site (a folder with its index page), made by
    // writeMedia().
    static QString chartDatabase();
    static QString siteFolder();
    // The pictures of the media page's gallery, with their labels, and the page images of its PDF page
    // block: data references the document names, made by writeMedia().
    static QStringList galleryImages();
    static QStringList galleryLabels();
    static QStringList pdfPages();
    // The diorama's background picture and the PDF viewer's document on the viewers' page.
    static QStringList viewerMedia();
    // The sound of the players page's audio block and the frames of its animation, made by writeMedia().
    static QString audioFile();
    // A 440 Hz tone of the length as a WAV file of 16-bit mono PCM at 8 kHz (amplitude 0: silence), and
    // the same written to path (an older file stays whole when the write fails).
    static QByteArray tone(double seconds, int amplitude);
    static bool writeTone(const QString &path, double seconds, int amplitude);
    static QStringList animationFrames();
    // Writes the pictures, page images, viewer media, frames, sound, chart database and site into the
    // folder of the document (a path ending with "/"), each through a save file: false when one cannot be
    // written, with *error (when given) naming the first such file and the reason; older files of those
    // names stay whole.
    static bool writeMedia(const QString &folder, QString *error = nullptr);
};
