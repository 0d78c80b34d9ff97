// Lottie files written by the tests and benchmarks: shape layers of filled boxes that move from the left
// edge to the right edge of the composition over its frames, at a constant speed, each a ring (a stroked
// ellipse) inside.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

// The composition of CLottieFixture::movingBoxes(): one box per layer, the first one in the colour.
struct CLottieFixtureOptions
{
    QSize size = QSize(60, 20);
    double frameRate = 3;
    int frames = 3;
    int layers = 1;
    QColor colour = QColor(255, 0, 0);
};

class CLottieFixture
{
public:
    using Options = CLottieFixtureOptions;

    // The animation's JSON text.
    static QByteArray movingBoxes(const Options &options = Options());
    // The centre of layer's box at frame, in the composition's coordinates.
    static QPointF boxCentre(const Options &options, int layer, int frame);
    // The side of every box.
    static double boxSide(const Options &options);
    // Writes the text to the file; false when it cannot be written whole.
    static bool write(const QString &path, const QByteArray &json);
};
