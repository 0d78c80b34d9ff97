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
