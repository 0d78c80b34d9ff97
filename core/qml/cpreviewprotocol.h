// The messages between the editor and a device receiving live previews: length-prefixed frames of one
// string each on TCP, and the announcement of a project file ready on the editor's file server.
#pragma once

#include "coreglobal.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QUrl>

class CORE_EXPORT CPreviewProtocol
{
public:
    // One frame: a big-endian 16-bit count of the bytes after it, then the string as a big-endian 32-bit
    // byte count and its UTF-16 code units. Texts too long for one frame are cut.
    static QByteArray frame(const QString &text);
    // "0x2_" + file name + "_" + percent.
    static QString progressMessage(const QString &fileName, int percent);
    // "0x1_" + timestamp + ":" + port + "/" + file name: a project file ready on the editor's file server.
    static QString announcementMessage(const QString &timestamp, int port, const QString &fileName);
    // True when a receiver takes the announced name whole: a bare file name ending at its first ".oka".
    static bool isWholeAnnouncedName(const QString &fileName);

    // Collects the bytes of one connection and hands out its messages. A frame whose string count is odd or
    // runs past the frame's own bytes is dropped whole.
    class CORE_EXPORT FrameReader
    {
    public:
        void append(const QByteArray &bytes) { m_buffer += bytes; }
        // The next whole frame's message; false when no whole frame is buffered yet.
        bool next(QString *message);

    private:
        QByteArray m_buffer;
    };

    struct Announcement
    {
        bool accepted = false;
        QString timestamp;
        QString fileName;
        QUrl url;
        // Why the message was refused; empty when it was accepted.
        QString error;
    };
    // Reads "0x1_" + timestamp + ":" + port + "/" + file name ending ".oka" (more text may follow). The URL
    // is built from parts: http, the peer's address, the port (1 to 65535) and "/" + the bare file name.
    static Announcement parseAnnouncement(const QString &message, const QHostAddress &peer);
    // The peer's address as text, IPv4 for IPv4-mapped addresses.
    static QString peerText(const QHostAddress &peer);
};
