// Fuzzes the document reader from the XML on: the stream reader of the current format, the tree
// path of older formats and the reader of the legacy layout, without the container (most container
// inputs never inflate to XML). The first byte picks the format (0 to 14: 11 to 25, 15 and 16: 9 and
// 10, the current one most often), the rest is the XML text.
#include "tree/cmagazine.h"
#include "cxmldata.h"
#include "fuzzsupport.h"

#include <QByteArray>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int selector = data[0] % 32;
    const int format = selector < 15 ? 11 + selector : selector < 17 ? selector - 6 : CXmlData::latestFormat;
    const QByteArray xml = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), int(size - 1));
    CMagazine magazine;
    CXmlData reader;
    if (reader.setPreloadContent(xml, format)) {
        reader.finishLoading(&magazine, false);
        // A load keeps no parsed tree.
        if (!reader.tree().isNull())
            std::abort();
    }
    // The loaded tree must write out again whatever it read.
    CXmlData::generateXmlContent(&magazine);
    return 0;
}
