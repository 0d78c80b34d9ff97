// A file compiled as one of the ground layer's that includes a header of the qml layer. It is compiled by
// the test tst_layers_upward_include only, with the ground layer's include path, and must fail to compile
// because the header is not found: the build itself refuses an include that points up.
#include <ccontentcontroller.h>
