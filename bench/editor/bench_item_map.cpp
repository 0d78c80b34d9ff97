// The file column of the item-map editor as a table paints it: the thumbnails of 200 rows of 1024x768
// pictures in the media cache, read through the decoration role, cold (an empty pixmap cache: every
// picture decoded and scaled) and warm (a repaint), against the floor of the same run: scaling decoded
// 1024x768 pixmaps to the icon size 200 times, which a table that only cached the decoded pictures would
// pay on every repaint. Cold is also set beside decoding and scaling the files directly.
#include "utilities/cappaths.h"
#include "cbenchcollector.h"
#include "cbenchcomparison.h"
#include "cbenchenvironment.h"
#include "cbenchtable.h"
#include "blockdata/cgenericmapmodel.h"
#include "cmapmodeleditor.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {
constexpr int rows = 200;
constexpr double warmTarget = 1.5;
// The floor scales these few pictures in turn: 200 decoded 1024x768 pixmaps would hold 600 MiB.
constexpr int floorPictures = 10;
const QSize pictureSize(1024, 768);
const QSize iconSize(80, 80);
const QString floorName = QStringLiteral("scale decoded");
const QString directName = QStringLiteral("decode and scale");

// Photos of a gallery: JPEG files with a gradient and a mark, each different from the others.
QStringList writePictures()
{
    QStringList names;
    for (int i = 0; i < rows; ++i) {
        QImage picture(pictureSize, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, pictureSize.width(), pictureSize.height());
        gradient.setColorAt(0, QColor::fromHsv(i * 360 / rows, 200, 220));
        gradient.setColorAt(1, QColor::fromHsv((i * 7) % 360, 120, 60));
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(Qt::white);
        painter.drawEllipse(QPoint(100 + 3 * i, 300), 80 + i % 50, 60);
        painter.end();
        const QString name = QStringLiteral("picture%1.jpg").arg(i);
        if (!picture.save(CAppPaths::cachePath() + name, "JPG", 85))
            return {};
        names.append(name);
    }
    return names;
}

struct Table
{
    CGenericMapModel itemMap;
    CMapModelEditor editor;
    QVector<QPixmap> decoded;
    QStringList names;

    explicit Table(const QStringList &files) : names(files)
    {
        for (const QString &name : files)
            itemMap.addFileItem(name);
        editor.setModel(&itemMap);
        editor.setIconSize(iconSize);
        for (int i = 0; i < floorPictures && i < files.size(); ++i)
            decoded.append(QPixmap::fromImage(QImage(CAppPaths::cachePath() + files.at(i))));
    }

    // One paint of the file column; negative when a row has no thumbnail.
    double paint()
    {
        bool complete = true;
        const double seconds = CBenchComparison::seconds([this, &complete] {
            for (int row = 0; row < rows; ++row) {
                const QVariant decoration = editor.index(row, 4).data(Qt::DecorationRole);
                complete = !decoration.value<QPixmap>().isNull() && complete;
            }
        });
        return complete ? seconds : -1;
    }

    double cold()
    {
        QPixmapCache::clear();
        return paint();
    }

    // A repaint: the first paint fills the cache, the second is measured.
    double warm()
    {
        return paint() < 0 ? -1 : paint();
    }

    double scaleDecoded() const
    {
        return CBenchComparison::seconds([this] {
            for (int row = 0; row < rows; ++row) {
                const QPixmap thumbnail = decoded.at(row % decoded.size())
                                              .scaled(iconSize, Qt::KeepAspectRatio, Qt::FastTransformation);
                benchmark::DoNotOptimize(thumbnail.cacheKey());
            }
        });
    }

    double decodeAndScale() const
    {
        return CBenchComparison::seconds([this] {
            for (const QString &name : names) {
                const QImage picture(CAppPaths::cachePath() + name);
                const QPixmap thumbnail = QPixmap::fromImage(
                    picture.scaled(iconSize, Qt::KeepAspectRatio, Qt::FastTransformation));
                benchmark::DoNotOptimize(thumbnail.cacheKey());
            }
        });
    }
};
}

int main(int argc, char *argv[])
{
    CBenchEnvironment::isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    CAppPaths::setIsEditor(true);
    CAppPaths::init();

    const QStringList files = writePictures();
    if (files.size() != rows) {
        qCritical("bench_item_map: the pictures could not be written into the media cache");
        return 1;
    }
    Table table(files);
    CBenchComparison::add(QStringLiteral("cold"), [&table] { return table.cold(); },
                          {{floorName, [&table] { return table.scaleDecoded(); }},
                           {directName, [&table] { return table.decodeAndScale(); }}});
    CBenchComparison::add(QStringLiteral("warm"), [&table] { return table.warm(); },
                          {{floorName, [&table] { return table.scaleDecoded(); }}}, 9);
    CBenchCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    CBenchTable result(QStringLiteral("Thumbnails of the item-map editor's file column (cold: medians of 5, "
                                      "warm: medians of 9)"));
    const QString size = QStringLiteral("%1 rows of %2x%3").arg(rows).arg(pictureSize.width())
                             .arg(pictureSize.height());
    for (const QString &baseline : {directName, floorName}) {
        result.addRatio(QStringLiteral("cold paint"), size, collector.milliseconds(QStringLiteral("cold")),
                        baseline, collector.milliseconds(QStringLiteral("cold:") + baseline), 0,
                        collector.pairedRatio(QStringLiteral("cold"), baseline));
    }
    result.addRatio(QStringLiteral("warm paint (repaint)"), size, collector.milliseconds(QStringLiteral("warm")),
                    floorName, collector.milliseconds(QStringLiteral("warm:") + floorName), warmTarget,
                    collector.pairedRatio(QStringLiteral("warm"), floorName));
    return result.print() ? 0 : 1;
}
