// Lottie files written by the tests and benchmarks: shape layers of filled boxes that move from the left
// edge to the right edge of the composition over its frames, at a constant speed, each a ring (a stroked
// ellipse) inside.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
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
    // Hostile variations of movingBoxes(). The first two write the members sorted (as a JSON object holds
    // them), which rlottie reads without the shapes; they serve files that are to be refused.
    // The root member key set to the value.
    static QByteArray withMember(const char *key, const QJsonValue &value);
    // Precompositions each using the next one uses times, levels deep, the last one using the box layer:
    // a small text of which rlottie would build uses^levels layers.
    static QByteArray precompositions(int levels, int uses);
    // A precomposition layer using the asset of that id.
    static QJsonObject precompositionLayer(const QString &reference);
    // The layer list replaced by the text of another, written as it stands.
    static QByteArray withLayers(const QByteArray &layers);
    // count copies of item, separated by commas, in brackets.
    static QByteArray repeatedList(const QByteArray &item, int count);

    // Writes the text to the file; false when it cannot be written whole.
    static bool write(const QString &path, const QByteArray &json);
};
