// Fuzzes the live-preview receiver's reading of the editor's messages: the input, cut into chunks at sizes
// taken from its first bytes, feeds one frame reader, and each message goes through the announcement parser
// as if it came from 127.0.0.1. Aborts when an accepted announcement sends the download to another host, to
// a port outside 1-65535 or to anything but a bare package name.
#include "cpreviewprotocol.h"
#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t ChunkSizeBytes = 4;

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz_preview: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

void check(const CPreviewProtocol::Announcement &announcement)
{
    if (!announcement.accepted)
        return;
    const QUrl &url = announcement.url;
    if (url.scheme() != QLatin1String("http") || url.host() != QLatin1String("127.0.0.1"))
        fail("announcement names another host", url.toString());
    if (url.port() < 1 || url.port() > 65535)
        fail("announcement names a port out of range", url.toString());
    if (url.path() != QLatin1Char('/') + announcement.fileName
        || announcement.fileName.contains(QLatin1Char('/'))
        || !announcement.fileName.endsWith(QLatin1String(".oka")))
        fail("announcement names no bare package file", url.toString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    KestrovaFuzz::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < ChunkSizeBytes)
        return 0;
    const QHostAddress peer(QStringLiteral("127.0.0.1"));
    CPreviewProtocol::FrameReader reader;
    size_t offset = ChunkSizeBytes;
    for (size_t turn = 0; offset < size; ++turn) {
        const size_t chunk = qMin<size_t>(size_t(data[turn % ChunkSizeBytes]) + 1, size - offset);
        reader.append(QByteArray(reinterpret_cast<const char *>(data + offset), int(chunk)));
        offset += chunk;
        QString message;
        while (reader.next(&message))
            check(CPreviewProtocol::parseAnnouncement(message, peer));
    }
    return 0;
}
