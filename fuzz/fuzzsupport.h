// Shared set-up of the fuzz targets: one offscreen application, quiet logging and a private profile in a
// temporary folder that is removed when the target ends.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace KestrovaFuzz {
// Installs the engine's seams and creates the application object once; safe to call from every
// LLVMFuzzerInitialize.
void initialize(int *argc, char ***argv);
// The target's temporary folder (no trailing "/"). The profile (HOME) lies several levels below it, so
// a file name that climbs out of the profile still lands inside this folder.
QString scratchFolder();
// A file in the temporary folder, beside the profile, for the input under test.
QString scratchFile(const QString &name);
// Writes the input under test to the scratch file of that name and returns its path (empty on failure).
QString writeInput(const char *name, const uint8_t *data, size_t size);
}
