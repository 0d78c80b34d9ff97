// Fuzzes the document reader: container, decompression, XML and the rebuilding of a project.
#include "tree/cmagazine.h"
#include "cxmldata.h"
#include "fuzzsupport.h"

#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    CMagazine magazine;
    CXmlData reader;
    if (reader.preload(bytes))
        reader.finishLoading(&magazine, false);
    // The loaded tree must write out again whatever it read.
    CXmlData::generateXmlContent(&magazine);
    return 0;
}
