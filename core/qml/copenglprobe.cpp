#include "copenglprobe.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#ifdef KESTROVA_SANITIZE_ADDRESS
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#endif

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

#ifdef KESTROVA_SANITIZE_ADDRESS
namespace {
// In the leak-checked build the leak check runs at the process's end, after the application object closed
// the X display. Closing it unloads the OpenGL driver (the "*_dri.so" library the GLX library loaded), and
// what the driver made once for the process, reachable only from the driver's own statics, then reads as
// leaked from a module without a name, which no suppression can match. Just before the application object
// goes, every loaded driver is marked never to be unloaded (glibc's RTLD_NOLOAD | RTLD_NODELETE): its
// statics stay, and what they point to stays reachable. Only the leak check sees a difference.
void keepOpenGlDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            const char *name = info->dlpi_name;
            if (name && std::strstr(name, "/dri/") && std::strstr(name, "_dri.so"))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

void keepOpenGlDriversAtEnd()
{
    qAddPostRoutine(keepOpenGlDriversLoaded);
}
}
Q_COREAPP_STARTUP_FUNCTION(keepOpenGlDriversAtEnd)
#endif
