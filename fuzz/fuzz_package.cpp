// Fuzzes the package index reader: header, version, item count, names, types and sizes.
#include "ccachepackage.h"
#include "ccachepackageitem.h"
#include "fuzzsupport.h"


namespace {
QString inputPath()
{
    static const QString path = KestrovaFuzz::scratchFile(QStringLiteral("input.oka"));
    return path;
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (KestrovaFuzz::writeInput("input.oka", data, size).isEmpty())
        return 0;
    QString error;
    CCachePackage::getItemsList(inputPath(), &error);
    return 0;
}
