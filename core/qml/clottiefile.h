// A Lottie animation read from outside bytes and played through rlottie. Everything rlottie would size an
// allocation or a recursion by is checked first: the text's length, its nesting and keys given twice, the
// composition's size, frame rate and frame range, the layers and shapes counted at each use of a
// precomposition, and the pictures of image assets: inline ones by their header, external ones by their
// path, which must stay inside the file's folder, and their header.
#pragma once

#include "coreglobal.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace rlottie {
class Animation;
}

class CORE_EXPORT CLottieFile
{
public:
    // The bounds a file must stay within.
    static constexpr int maxBytes = 32 * 1024 * 1024;
    static constexpr int maxDepth = 64;
    static constexpr int maxSide = 8192;
    static constexpr double maxFrameRate = 1000;
    static constexpr int maxFrames = 100000;
    static constexpr int maxLayers = 10000;
    static constexpr int maxShapes = 200000;
    static constexpr int maxPrecompDepth = 32;
    static constexpr qint64 maxImagePixels = qint64(8192) * 8192;
    // The largest frame render() draws, in pixels; a larger request is scaled down to it.
    static constexpr qint64 maxRenderPixels = qint64(4096) * 4096;

    ~CLottieFile();
    CLottieFile(const CLottieFile &) = delete;
    CLottieFile &operator=(const CLottieFile &) = delete;

    // The animation in json; folder is where the names of external image assets are resolved (empty: no
    // external image is read). Null, with the reason in *error, when a check or rlottie refuses it.
    static std::shared_ptr<CLottieFile> load(const QByteArray &json, const QString &folder,
                                             QString *error = nullptr);
    // The animation in a local file (its size checked before it is read).
    static std::shared_ptr<CLottieFile> loadFile(const QString &path, QString *error = nullptr);

    // The composition's size ("w", "h"), frame rate ("fr") and number of frames (from "ip" to "op").
    QSize size() const { return m_size; }
    double frameRate() const { return m_frameRate; }
    int frameCount() const { return m_frameCount; }

    // The largest size within maxRenderPixels with the aspect ratio of size (size itself when it fits).
    static QSize boundedRenderSize(const QSize &size);
    // Frame (0 to frameCount() - 1, limited to that range) drawn to fill an image of the size, bounded
    // by boundedRenderSize(); a null image for an empty size. One render at a time per file: the
    // caller serialises calls from several threads.
    QImage render(int frame, const QSize &size) const;

private:
    CLottieFile() = default;

    std::unique_ptr<rlottie::Animation> m_animation;
    QSize m_size;
    double m_frameRate = 0;
    int m_frameCount = 0;
};
