// Fuzzes the Lottie loader: the input is checked and, when accepted, handed to rlottie, and its first and
// last frames are rendered small. External picture names resolve inside a folder of the scratch space
// that holds one small picture. Aborts when an accepted file reports a size, rate or frame count outside
// the loader's bounds.
#include "clottiefile.h"
#include "fuzzsupport.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_lottie: %s\n", what);
    std::abort();
}

QString imageFolder()
{
    static const QString folder = [] {
        const QString path = KestrovaFuzz::scratchFile(QStringLiteral("lottie"));
        QDir().mkpath(path + QStringLiteral("/images"));
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        picture.save(path + QStringLiteral("/images/img_0.png"));
        return path;
    }();
    return folder;
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    imageFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    const std::shared_ptr<CLottieFile> file = CLottieFile::load(json, imageFolder());
    if (!file)
        return 0;
    const QSize side = file->size();
    if (side.width() < 1 || side.height() < 1 || side.width() > CLottieFile::maxSide
        || side.height() > CLottieFile::maxSide)
        fail("accepted size out of bounds");
    if (!(file->frameRate() > 0) || file->frameRate() > CLottieFile::maxFrameRate)
        fail("accepted frame rate out of bounds");
    if (file->frameCount() < 1 || file->frameCount() > CLottieFile::maxFrames)
        fail("accepted frame count out of bounds");
    file->render(0, QSize(32, 32));
    file->render(file->frameCount() - 1, QSize(17, 9));
    return 0;
}
