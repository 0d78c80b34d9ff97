#include "copenglprobe.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

COpenGlProbe::Probe &COpenGlProbe::probe()
{
    static Probe installed;
    return installed;
}

int COpenGlProbe::majorVersion()
{
    return probe() ? probe()() : realMajorVersion();
}

void COpenGlProbe::setProbe(Probe replacement)
{
    probe() = std::move(replacement);
}

int COpenGlProbe::realMajorVersion()
{
    // A program that shares its OpenGL contexts has made the shared one with the application: its
    // version is the answer, without a second context (which costs the driver's set-up again).
    if (const QOpenGLContext *shared = QOpenGLContext::globalShareContext()) {
        if (shared->isValid())
            return shared->format().majorVersion();
    }
    QOpenGLContext context;
    if (!context.create())
        return 0;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return 0;
    const int major = context.format().majorVersion();
    context.doneCurrent();
    return major;
}
