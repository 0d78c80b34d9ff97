// Shared set-up of the fuzz targets: one offscreen application, quiet logging, a private profile.
#pragma once

namespace KestrovaFuzz {
// Creates the application object once; safe to call from every LLVMFuzzerInitialize.
void initialize(int *argc, char ***argv);
}
