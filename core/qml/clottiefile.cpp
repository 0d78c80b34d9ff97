// Checks of a Lottie file before rlottie reads it, and its frames rendered into images.
#include "clottiefile.h"

#include "utilities/csafepath.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QVector>

#include <rlottie.h>

#include <cmath>

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// A key as Qt's parser reads it: the text between the quotes, its escapes decoded when it has any.
QByteArray decodedKey(const QByteArray &quoted)
{
    const QJsonArray decoded = QJsonDocument::fromJson('[' + quoted + ']').array();
    return decoded.isEmpty() ? quoted : decoded.first().toString().toUtf8();
}

bool followedByColon(const QByteArray &text, int from)
{
    for (int i = from; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c == ':';
    }
    return false;
}

// The text's nesting of objects and arrays and the keys of each object, read without a parser before
// one runs: deeper nesting than limit and a key given twice in one object are refused. Qt's parser keeps
// the last of two equal keys and loses the memory of the first, while rlottie builds each in turn, so
// the checks below would not see all that rlottie builds (a long "layers" list followed by an empty one).
bool checkStructure(const QByteArray &text, int limit, QString *error)
{
    struct Open
    {
        bool object = false;
        QSet<QByteArray> keys;
    };
    QVector<Open> open;
    bool inString = false;
    bool escaped = false;
    bool hasEscape = false;
    int stringStart = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = hasEscape = true;
            } else if (c == '"') {
                inString = false;
                if (open.isEmpty() || !open.last().object || !followedByColon(text, i + 1))
                    continue;
                const QByteArray quoted = text.mid(stringStart, i + 1 - stringStart);
                const QByteArray key = hasEscape ? decodedKey(quoted) : quoted.mid(1, quoted.size() - 2);
                if (open.last().keys.contains(key)) {
                    return fail(error, QStringLiteral("it gives the key \"%1\" twice in one object")
                                           .arg(QString::fromUtf8(key)));
                }
                open.last().keys.insert(key);
            }
        } else if (c == '"') {
            inString = true;
            hasEscape = false;
            stringStart = i;
        } else if (c == '{' || c == '[') {
            if (open.size() >= limit)
                return fail(error, QStringLiteral("it nests deeper than %1 levels").arg(limit));
            open.append(Open{c == '{', {}});
        } else if ((c == '}' || c == ']') && !open.isEmpty()) {
            open.removeLast();
        }
    }
    return true;
}

// The member as a number within [low, high]; false, with the reason, otherwise.
bool boundedNumber(const QJsonObject &object, const char *key, double low, double high, double *value,
                   QString *error)
{
    const QJsonValue member = object.value(QLatin1String(key));
    if (!member.isDouble())
        return fail(error, QStringLiteral("\"%1\" is missing or not a number").arg(QLatin1String(key)));
    *value = member.toDouble();
    if (!std::isfinite(*value) || *value < low || *value > high) {
        return fail(error, QStringLiteral("\"%1\" is %2, outside %3 to %4")
                               .arg(QLatin1String(key))
                               .arg(*value)
                               .arg(low)
                               .arg(high));
    }
    return true;
}

// Layers and shapes of a composition, a precomposition counted again at each layer that uses it (rlottie
// builds every use), so a small file of precompositions nested in each other cannot grow without bound.
class ElementCounter
{
public:
    explicit ElementCounter(const QJsonArray &assets)
    {
        for (const QJsonValue &asset : assets) {
            const QJsonObject object = asset.toObject();
            if (object.value(QLatin1String("layers")).isArray())
                m_precomps.insert(object.value(QLatin1String("id")).toString(),
                                  object.value(QLatin1String("layers")).toArray());
        }
    }

    bool count(const QJsonArray &layers, QString *error)
    {
        Counts counts;
        if (!countLayers(layers, 0, &counts, error))
            return false;
        return withinLimits(counts, error);
    }

private:
    struct Counts
    {
        qint64 layers = 0;
        qint64 shapes = 0;
    };

    static bool withinLimits(const Counts &counts, QString *error)
    {
        static const QString layersText =
            QStringLiteral("it has more than %1 layers (precompositions counted at each use)");
        static const QString shapesText =
            QStringLiteral("it has more than %1 shapes (precompositions counted at each use)");
        if (counts.layers > CLottieFile::maxLayers)
            return fail(error, layersText.arg(CLottieFile::maxLayers));
        if (counts.shapes > CLottieFile::maxShapes)
            return fail(error, shapesText.arg(CLottieFile::maxShapes));
        return true;
    }

    // Shape items and their groups' items ("it"); the nesting is bounded by the text's depth check.
    static qint64 countShapes(const QJsonArray &items)
    {
        qint64 total = items.size();
        for (const QJsonValue &item : items) {
            const QJsonValue children = item.toObject().value(QLatin1String("it"));
            if (children.isArray())
                total += countShapes(children.toArray());
        }
        return total;
    }

    bool countLayers(const QJsonArray &layers, int depth, Counts *counts, QString *error)
    {
        if (depth > CLottieFile::maxPrecompDepth) {
            return fail(error, QStringLiteral("its precompositions nest deeper than %1 levels")
                                   .arg(CLottieFile::maxPrecompDepth));
        }
        counts->layers += layers.size();
        for (const QJsonValue &value : layers) {
            const QJsonObject layer = value.toObject();
            counts->shapes += countShapes(layer.value(QLatin1String("shapes")).toArray());
            counts->shapes += layer.value(QLatin1String("masksProperties")).toArray().size();
            const QString reference = layer.value(QLatin1String("refId")).toString();
            if (!reference.isEmpty() && m_precomps.contains(reference)) {
                Counts used;
                if (!precompCounts(reference, depth + 1, &used, error))
                    return false;
                counts->layers += used.layers;
                counts->shapes += used.shapes;
            }
            // Stop early: the sums stay far below overflow.
            if (!withinLimits(*counts, error))
                return false;
        }
        return true;
    }

    bool precompCounts(const QString &id, int depth, Counts *counts, QString *error)
    {
        const auto known = m_done.constFind(id);
        if (known != m_done.constEnd()) {
            *counts = *known;
            return true;
        }
        if (m_open.contains(id))
            return fail(error, QStringLiteral("precomposition \"%1\" contains itself").arg(id));
        m_open.insert(id);
        if (!countLayers(m_precomps.value(id), depth, counts, error))
            return false;
        m_open.remove(id);
        m_done.insert(id, *counts);
        return true;
    }

    QHash<QString, QJsonArray> m_precomps;
    QHash<QString, Counts> m_done;
    QSet<QString> m_open;
};

// A picture's size read from its header, checked before anything decodes it.
bool checkPicture(QIODevice *device, const QString &id, QString *error)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    if (!size.isValid())
        return fail(error, QStringLiteral("the picture of image asset \"%1\" cannot be read").arg(id));
    if (size.width() > CLottieFile::maxSide || size.height() > CLottieFile::maxSide
        || qint64(size.width()) * size.height() > CLottieFile::maxImagePixels) {
        return fail(error, QStringLiteral("the picture of image asset \"%1\" is %2 x %3 pixels")
                               .arg(id)
                               .arg(size.width())
                               .arg(size.height()));
    }
    return true;
}

// The picture of one asset, as rlottie will read it: with "e" 1 the base64 text after the first comma
// of "p", otherwise the file at "u" followed by "p" below the folder, which must stay inside it. A
// missing file or an empty text is no picture (the layer shows nothing). *external is set for a file.
bool checkAssetPicture(const QJsonObject &asset, const QString &folder, bool *external, QString *error)
{
    const QString id = asset.value(QLatin1String("id")).toString();
    const QString picture = asset.value(QLatin1String("p")).toString();
    if (asset.value(QLatin1String("e")).toInt() == 1) {
        const QString encoded = picture.mid(picture.indexOf(QLatin1Char(',')) + 1);
        QByteArray bytes = QByteArray::fromBase64(encoded.toLatin1());
        if (bytes.isEmpty())
            return true;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return checkPicture(&buffer, id, error);
    }
    const QString name = asset.value(QLatin1String("u")).toString() + picture;
    if (name.isEmpty())
        return true;
    *external = true;
    QString reason;
    const QString path = folder.isEmpty() ? QString() : CSafePath::resolve(folder, name, &reason);
    if (path.isEmpty()) {
        const QString why = folder.isEmpty() ? QStringLiteral("no folder") : reason;
        return fail(error,
                    QStringLiteral("image asset \"%1\" names \"%2\", outside the animation's folder (%3)")
                        .arg(id, name, why));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    if (file.size() > CLottieFile::maxBytes)
        return fail(error, QStringLiteral("the picture of image asset \"%1\" is too large").arg(id));
    return checkPicture(&file, id, error);
}

// Every asset's picture; rlottie reads any asset's "p", so precompositions are not left out.
bool checkPictures(const QJsonArray &assets, const QString &folder, bool *external, QString *error)
{
    for (const QJsonValue &asset : assets) {
        const QJsonObject object = asset.toObject();
        if (!object.value(QLatin1String("p")).isString())
            continue;
        if (!checkAssetPicture(object, folder, external, error))
            return false;
    }
    return true;
}
}

CLottieFile::~CLottieFile() = default;

std::shared_ptr<CLottieFile> CLottieFile::load(const QByteArray &json, const QString &folder, QString *error)
{
    if (json.size() > maxBytes) {
        fail(error, QStringLiteral("it is larger than %1 MiB").arg(maxBytes / (1024 * 1024)));
        return nullptr;
    }
    if (!checkStructure(json, maxDepth, error))
        return nullptr;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(error, QStringLiteral("it is not valid JSON (%1 at offset %2)")
                        .arg(parseError.errorString())
                        .arg(parseError.offset));
        return nullptr;
    }
    if (!document.isObject()) {
        fail(error, QStringLiteral("it is not a JSON object"));
        return nullptr;
    }
    const QJsonObject root = document.object();
    double width = 0, height = 0, frameRate = 0, in = 0, out = 0;
    if (!boundedNumber(root, "w", 1, maxSide, &width, error)
        || !boundedNumber(root, "h", 1, maxSide, &height, error)
        || !boundedNumber(root, "fr", 0, maxFrameRate, &frameRate, error)
        || !boundedNumber(root, "ip", -maxFrames, maxFrames, &in, error)
        || !boundedNumber(root, "op", -maxFrames, 2.0 * maxFrames, &out, error)) {
        return nullptr;
    }
    if (frameRate <= 0) {
        fail(error, QStringLiteral("its frame rate \"fr\" is 0"));
        return nullptr;
    }
    if (out - in < 1 || out - in > maxFrames) {
        fail(error, QStringLiteral("its frames from \"ip\" %1 to \"op\" %2 are not 1 to %3 frames")
                        .arg(in)
                        .arg(out)
                        .arg(maxFrames));
        return nullptr;
    }
    ElementCounter counter(root.value(QLatin1String("assets")).toArray());
    if (!counter.count(root.value(QLatin1String("layers")).toArray(), error))
        return nullptr;
    bool external = false;
    if (!checkPictures(root.value(QLatin1String("assets")).toArray(), folder, &external, error))
        return nullptr;

    // rlottie reads the text as it stands (it needs a shape's "ty" before its other members) and opens an
    // external picture at the resource path followed by "u" and "p", the path checked above.
    const std::string resources = external ? QDir(folder).absolutePath().toStdString() + '/' : std::string();
    std::shared_ptr<CLottieFile> file(new CLottieFile);
    file->m_animation = rlottie::Animation::loadFromData(std::string(json.constData(), size_t(json.size())),
                                                         std::string(), resources, false);
    if (!file->m_animation || file->m_animation->totalFrame() < 1) {
        fail(error, QStringLiteral("rlottie cannot read it"));
        return nullptr;
    }
    file->m_size = QSize(qRound(width), qRound(height));
    file->m_frameRate = frameRate;
    file->m_frameCount = int(qMin<size_t>(file->m_animation->totalFrame(), size_t(maxFrames)));
    return file;
}

std::shared_ptr<CLottieFile> CLottieFile::loadFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("it cannot be opened (%1)").arg(file.errorString()));
        return nullptr;
    }
    if (file.size() > maxBytes) {
        fail(error, QStringLiteral("it is larger than %1 MiB").arg(maxBytes / (1024 * 1024)));
        return nullptr;
    }
    return load(file.readAll(), QFileInfo(path).absolutePath(), error);
}

QSize CLottieFile::boundedRenderSize(const QSize &size)
{
    constexpr double maxRenderSide = 16384;
    if (size.isEmpty())
        return QSize();
    const double pixels = double(size.width()) * size.height();
    double scale = pixels > maxRenderPixels ? std::sqrt(maxRenderPixels / pixels) : 1.0;
    scale = qMin(scale, maxRenderSide / qMax(size.width(), size.height()));
    if (scale >= 1.0)
        return size;
    return QSize(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
}

QImage CLottieFile::render(int frame, const QSize &size) const
{
    const QSize bounded = boundedRenderSize(size);
    if (bounded.isEmpty())
        return QImage();
    QImage image(bounded, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // rlottie clears the surface and draws the composition stretched to it.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(image.width()),
                             size_t(image.height()), size_t(image.bytesPerLine()));
    m_animation->renderSync(size_t(qBound(0, frame, m_frameCount - 1)), surface, false);
    return image;
}
