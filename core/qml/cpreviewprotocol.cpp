/*
 * Writes and reads the byte frames that carry one string each, and builds and parses the text
 * messages inside them. On the receiving side, bytes go into a FrameReader, which yields whole
 * strings, and parseAnnouncement() turns such a string into a checked download URL. Malformed
 * input is never reported by exception: the reader skips a bad frame, and the parser returns an
 * Announcement with its error set.
 */
#include "cpreviewprotocol.h"

#include "utilities/csafepath.h"

#include <QtEndian>

#include <algorithm>

namespace {

const QString PackageSuffix = QStringLiteral(".oka");

// Both kinds of slash are refused, so a name can't reach into another folder whichever separator
// the system uses.
bool isBareFileName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".")
           && CSafePath::isSafeName(name);
}

} // namespace

// "Hi" has 4 bytes of text, so the frame count is 8, the string count 4 and the whole frame 10
// bytes long. A null text is written with count 0 and therefore arrives as an empty one.
QByteArray CPreviewProtocol::frame(const QString &text)
{
    // The frame's count is 16 bits: 4 bytes of string count plus at most 65530 bytes of text.
    const QString cut = text.left((0xFFFF - 4) / 2);
    const quint32 bytes = quint32(cut.size()) * 2;
    QByteArray result(int(2 + 4 + bytes), Qt::Uninitialized);
    uchar *data = reinterpret_cast<uchar *>(result.data());
    qToBigEndian<quint16>(quint16(4 + bytes), data);
    qToBigEndian<quint32>(bytes, data + 2);
    for (int i = 0; i < cut.size(); ++i)
        qToBigEndian<quint16>(cut.at(i).unicode(), data + 6 + 2 * i);
    return result;
}

QString CPreviewProtocol::progressMessage(const QString &fileName, int percent)
{
    return QStringLiteral("0x2_%1_%2").arg(fileName).arg(percent);
}

QString CPreviewProtocol::announcementMessage(const QString &timestamp, int port, const QString &fileName)
{
    return QStringLiteral("0x1_%1:%2/%3").arg(timestamp).arg(port).arg(fileName);
}

bool CPreviewProtocol::isWholeAnnouncedName(const QString &fileName)
{
    return isBareFileName(fileName) && fileName != PackageSuffix
           && fileName.indexOf(PackageSuffix) == fileName.size() - PackageSuffix.size();
}

// Takes frames off the front of the buffer until one holds a valid string. An incomplete frame
// stays untouched: with a count of 8 and only 5 bytes after it, 7 is less than 10, and the call
// returns false until append() brings the rest.
bool CPreviewProtocol::FrameReader::next(QString *message)
{
    while (m_buffer.size() >= 2) {
        const auto *data = reinterpret_cast<const uchar *>(m_buffer.constData());
        const int length = qFromBigEndian<quint16>(data);
        if (m_buffer.size() < 2 + length)
            return false;
        const QByteArray body = m_buffer.mid(2, length);
        // Removed before the content is checked, so each continue below moves on to the next frame
        // instead of meeting the same one again.
        m_buffer.remove(0, 2 + length);
        if (body.size() < 4)
            continue;
        const quint32 count = qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(body.constData()));
        // 0xFFFFFFFF stands for a null string.
        if (count == 0xFFFFFFFFu) {
            *message = QString();
            return true;
        }
        // Has to follow the null test, because 0xFFFFFFFF is odd and would be dropped here. A
        // count smaller than the body is accepted and the bytes left over are ignored.
        if (count % 2 != 0 || count > quint32(body.size() - 4))
            continue;
        QString text(int(count / 2), Qt::Uninitialized);
        const auto *units = reinterpret_cast<const uchar *>(body.constData()) + 4;
        for (int i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromBigEndian<quint16>(units + 2 * i));
        *message = text;
        return true;
    }
    return false;
}

// The importer uses this text as its key for a peer, so a sender seen once as plain IPv4 and once
// as IPv4-mapped IPv6 must give the same string.
QString CPreviewProtocol::peerText(const QHostAddress &peer)
{
    bool isIPv4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : peer.toString();
}

// Checks the message from the outside in and returns at the first failure. "0x1_17:8080/a.oka_x"
// is cut to "0x1_17:8080/a.oka", giving port 8080, file name "a.oka" and timestamp "17". The host
// is taken from the connection, never from the message.
CPreviewProtocol::Announcement CPreviewProtocol::parseAnnouncement(const QString &message,
                                                                   const QHostAddress &peer)
{
    Announcement result;
    if (!message.startsWith(QLatin1String("0x1_"))) {
        result.error = QStringLiteral("Not an announcement");
        return result;
    }
    const int suffix = message.indexOf(PackageSuffix);
    const int colon = message.indexOf(QLatin1Char(':'));
    if (suffix < 0 || colon < 0 || colon > suffix) {
        result.error = QStringLiteral("No package file announced");
        return result;
    }
    // Cut at the first ".oka": whatever follows is ignored, and a slash there can't be taken for
    // the one before the file name.
    const QString text = message.left(suffix + PackageSuffix.size());
    const int slash = text.indexOf(QLatin1Char('/'), colon);
    if (slash < 0) {
        result.error = QStringLiteral("No file name announced");
        return result;
    }
    bool portOk = false;
    const QString portText = text.mid(colon + 1, slash - colon - 1);
    const int port = portText.toInt(&portOk);
    // toInt() alone would also take a sign or surrounding spaces, as in "+80".
    const bool digitsOnly = !portText.isEmpty() && std::all_of(portText.cbegin(), portText.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!portOk || !digitsOnly || port < 1 || port > 65535) {
        result.error = QStringLiteral("Invalid port: %1").arg(portText);
        return result;
    }
    const QString name = text.mid(slash + 1);
    if (!isBareFileName(name) || name == PackageSuffix) {
        result.error = QStringLiteral("Invalid file name: %1").arg(name);
        return result;
    }
    const QString host = peerText(peer);
    if (peer.isNull() || host.isEmpty()) {
        result.error = QStringLiteral("Unknown peer");
        return result;
    }
    result.url.setScheme(QStringLiteral("http"));
    result.url.setHost(host);
    result.url.setPort(port);
    result.url.setPath(QLatin1Char('/') + name);
    // Reading the name back makes sure the URL asks for the same file that fileName will state.
    if (!result.url.isValid() || result.url.fileName() != name) {
        result.error = QStringLiteral("Invalid file name: %1").arg(name);
        result.url = QUrl();
        return result;
    }
    // The prefix fixes this underscore at index 3, so the timestamp may contain underscores
    // itself, but no colon, as the first colon ends it.
    const int underscore = message.indexOf(QLatin1Char('_'));
    result.timestamp = text.mid(underscore + 1, colon - underscore - 1);
    result.fileName = name;
    result.accepted = true;
    return result;
}
