/*
 * Puts Lottie animations together as JSON text for tests. Values without a required member order
 * go through QJsonObject, which sorts its members, while shapes and the root are joined as text so
 * that their order survives. boxSide() and boxCentre() hold the geometry that movingBoxes() draws
 * from, so a test can work out where a box must appear. The variations start from movingBoxes()
 * with its default options and either parse it again or cut its text.
 */
#include "clottiefixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
// "a" 0 marks a property as not animated, with its value directly in "k"; moving() writes the
// animated form, "a" 1 with a list of keys.
QJsonObject fixed(const QJsonValue &value)
{
    return QJsonObject{{"a", 0}, {"k", value}};
}

QJsonArray pair(double x, double y)
{
    return QJsonArray{x, y};
}

QJsonArray triple(double x, double y)
{
    return QJsonArray{x, y, 0};
}

// Channels run from 0 to 1. The alpha of c is dropped: the fourth entry is the constant 1.
QJsonArray colour(const QColor &c)
{
    return QJsonArray{c.redF(), c.greenF(), c.blueF(), 1};
}

// A position moving linearly from one point at frame 0 to another at the last frame.
QJsonObject moving(const QPointF &from, const QPointF &to, int lastFrame)
{
    // Handles at (1,1) and (0,0) lie on the diagonal of the easing curve, so progress equals
    // elapsed time. boxCentre() interpolates linearly and would disagree with the drawn frames
    // under any other easing.
    const QJsonObject linearIn{{"x", QJsonArray{1}}, {"y", QJsonArray{1}}};
    const QJsonObject linearOut{{"x", QJsonArray{0}}, {"y", QJsonArray{0}}};
    QJsonArray keys;
    keys.append(QJsonObject{{"t", 0}, {"s", triple(from.x(), from.y())}, {"i", linearIn}, {"o", linearOut}});
    // The last key needs no handles, as no movement starts from it.
    keys.append(QJsonObject{{"t", lastFrame}, {"s", triple(to.x(), to.y())}});
    return QJsonObject{{"a", 1}, {"k", keys}};
}

QJsonObject layerTransform(const QJsonObject &position)
{
    // Opacity, rotation and scale are neutral and the anchor is the origin, around which box() and
    // ring() draw. The position is therefore the centre of the box itself.
    return QJsonObject{{"o", fixed(100)}, {"r", fixed(0)}, {"p", position},
                       {"a", fixed(triple(0, 0))}, {"s", fixed(QJsonArray{100, 100, 100})}};
}

QByteArray text(const QJsonObject &object)
{
    // Compact output ends in the closing brace with no newline after it; the callers that cut one
    // byte off to append members depend on that.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A shape item: its type first, as rlottie needs it (a JSON object would sort the members).
QByteArray shape(const char *type, const QJsonObject &members)
{
    // Drops the opening brace and puts the type in its place: {"d":1} with type "rc" becomes
    // {"ty":"rc","d":1}. Empty members leave only "}", which must not get a comma before it. The
    // members must not hold a "ty" of their own.
    QByteArray rest = text(members);
    rest.remove(0, 1);
    return QByteArrayLiteral("{\"ty\":\"") + type + "\"" + (rest == "}" ? rest : ',' + rest);
}

QByteArray group(const char *name, const QList<QByteArray> &items)
{
    const QByteArray transform = shape("tr", QJsonObject{{"p", fixed(pair(0, 0))}, {"a", fixed(pair(0, 0))},
                                                         {"s", fixed(pair(100, 100))}, {"r", fixed(0)},
                                                         {"o", fixed(100)}});
    QByteArray list;
    // Each item brings its own comma, since the group's transform always follows as the last
    // entry.
    for (const QByteArray &item : items)
        list += item + ',';
    return shape("gr", QJsonObject{{"nm", name}}).chopped(1) + ",\"it\":[" + list + transform + "]}";
}

QByteArray box(double side, const QColor &fill)
{
    return group("box", {shape("rc", QJsonObject{{"d", 1}, {"s", fixed(pair(side, side))},
                                                 {"p", fixed(pair(0, 0))}, {"r", fixed(side / 8)}}),
                         shape("fl", QJsonObject{{"c", fixed(colour(fill))}, {"o", fixed(100)}, {"r", 1}})});
}

QByteArray ring(double side, const QColor &stroke)
{
    // Half the box's side across, around the same centre: a side of 10 gives a ring of 5 with a
    // stroke of 0.625.
    return group("ring", {shape("el", QJsonObject{{"d", 1}, {"s", fixed(pair(side / 2, side / 2))},
                                                  {"p", fixed(pair(0, 0))}}),
                          shape("st", QJsonObject{{"c", fixed(colour(stroke))}, {"o", fixed(100)},
                                                  {"w", fixed(side / 16)}, {"lc", 2}, {"lj", 2}})});
}
}

double CLottieFixture::boxSide(const Options &options)
{
    // The height is split into one band per layer and a box takes half of its band: height 20
    // gives a side of 10 for one layer, 5 for two. layers is a divisor and must be at least 1.
    return options.size.height() / (2.0 * options.layers);
}

QPointF CLottieFixture::boxCentre(const Options &options, int layer, int frame)
{
    const double side = boxSide(options);
    const double y = options.size.height() * (layer + 0.5) / options.layers;
    // The centre stays a whole side away from either edge, so half a side remains free beside the
    // box. With the default options it goes from x 10 to 50, and frame 1 of 3 gives 10 + 40 * 1 /
    // 2 = 30.
    const double left = side;
    const double right = options.size.width() - side;
    // At least 1, so that a single-frame animation does not divide by zero.
    const int last = qMax(1, options.frames - 1);
    return QPointF(left + (right - left) * frame / last, y);
}

QByteArray CLottieFixture::movingBoxes(const Options &options)
{
    const double side = boxSide(options);
    // Must match the last frame used in boxCentre(), or the second key would not fall on the frame
    // where the box reaches the right end.
    const int last = qMax(1, options.frames - 1);
    QByteArray layers;
    for (int i = 0; i < options.layers; ++i) {
        // Layer 0 keeps the hue of the options and each further layer adds 0.13, wrapped below 1:
        // from red (0), layer 8 gets 1.04, so 0.04.
        const QColor fill = QColor::fromHsvF(std::fmod(options.colour.hsvHueF() + i * 0.13, 1.0),
                                             options.colour.hsvSaturationF(), options.colour.valueF());
        const QJsonObject layer{
            {"ddd", 0}, {"ind", i + 1}, {"ty", 4}, {"nm", QStringLiteral("box %1").arg(i)}, {"sr", 1},
            {"ks", layerTransform(moving(boxCentre(options, i, 0), boxCentre(options, i, last), last))},
            {"ao", 0}, {"ip", 0}, {"op", options.frames}, {"st", 0}, {"bm", 0}};
        // The layer's closing brace is cut off to append the shapes as text, because a QJsonObject
        // would sort "ty" away from the front. The ring precedes the box since earlier items are
        // drawn above later ones.
        layers += (i ? "," : "") + text(layer).chopped(1) + ",\"shapes\":[" + ring(side, Qt::white) + ','
                  + box(side, fill) + "]}";
    }
    // The header's members first, in an exporter's order.
    return QByteArrayLiteral("{\"v\":\"5.5.2\",\"fr\":") + QByteArray::number(options.frameRate)
           + ",\"ip\":0,\"op\":" + QByteArray::number(options.frames) + ",\"w\":"
           + QByteArray::number(options.size.width()) + ",\"h\":" + QByteArray::number(options.size.height())
           + ",\"nm\":\"moving boxes\",\"ddd\":0,\"assets\":[],\"layers\":[" + layers + "]}";
}

QByteArray CLottieFixture::withMember(const char *key, const QJsonValue &value)
{
    QJsonObject root = QJsonDocument::fromJson(movingBoxes()).object();
    // Replaces the member when the root already has one of that name.
    root.insert(QLatin1String(key), value);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QJsonObject CLottieFixture::precompositionLayer(const QString &reference)
{
    // Type 0 is a precomposition. The end frame and size repeat the default options, 3 frames of
    // 60 by 20.
    return QJsonObject{{"ty", 0}, {"refId", reference}, {"ind", 1}, {"ks", QJsonObject()}, {"ip", 0},
                       {"op", 3}, {"st", 0}, {"w", 60}, {"h", 20}};
}

QByteArray CLottieFixture::precompositions(int levels, int uses)
{
    QJsonObject root = QJsonDocument::fromJson(movingBoxes()).object();
    const QJsonValue shapeLayer = root.value(QLatin1String("layers")).toArray().first();
    QJsonArray assets;
    for (int level = 0; level < levels; ++level) {
        QJsonArray layers;
        for (int use = 0; use < uses; ++use) {
            // Each level refers to the next by its number as id, and only the last holds real
            // shapes. Two levels with three uses give asset 0 three references to asset 1, which
            // holds three box layers: nine boxes from one root layer.
            layers.append(level + 1 < levels ? QJsonValue(precompositionLayer(QString::number(level + 1)))
                                             : shapeLayer);
        }
        assets.append(QJsonObject{{"id", QString::number(level)}, {"layers", layers}});
    }
    root.insert(QLatin1String("assets"), assets);
    root.insert(QLatin1String("layers"), QJsonArray{precompositionLayer(QStringLiteral("0"))});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QByteArray CLottieFixture::withLayers(const QByteArray &layers)
{
    const QByteArray json = movingBoxes();
    // Cuts at the first "layers" member, which is the root's because the assets before it are
    // empty. It is also the root's last member, so one brace closes the text. The new list is not
    // parsed and may be malformed.
    return json.left(json.indexOf("\"layers\":")) + "\"layers\":" + layers + '}';
}

QByteArray CLottieFixture::repeatedList(const QByteArray &item, int count)
{
    // The last item is added apart so that no comma trails: a count of 3 joins "x,x," and "x".
    // count should be at least 1.
    return '[' + QByteArray(item + ',').repeated(count - 1) + item + ']';
}

bool CLottieFixture::write(const QString &path, const QByteArray &json)
{
    QFile file(path);
    // The size check catches a short write, and the flush brings out an error that buffering would
    // otherwise hide until the file closes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(json) == json.size()
           && file.flush();
}
