#include "HostsFileBlockLines.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace zelvix::HostsFileBlockLines {
namespace {

const QString blockedAddress = QStringLiteral("0.0.0.0");

bool isAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: a large blocklist is read on every visit of the section.
    constexpr quint64 highBits = 0x8080808080808080ULL;
    const char* p = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    quint64 seen = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        seen |= word;
    }
    for (; i < size; ++i)
        seen |= uchar(p[i]);
    return (seen & highBits) == 0;
}

/// The hosts of the block lines in `text`, which starts at a line's start and ends after a
/// line feed or at the file's end; hosts are decoded as Latin-1 when `ascii`, else as UTF-8.
QStringList hostsOfLines(QByteArrayView text, bool ascii)
{
    // The address and the marker are ASCII, so the file is read as bytes. The marker begins
    // with '#', which memchr finds far faster than a substring search finds the marker; only
    // the lines holding the marker are looked at.
    static const QByteArray address = blockedAddress.toLatin1();
    static const QByteArray markerBytes = marker.toUtf8();
    const char* const last = text.data() + text.size();
    QStringList hosts;
    for (const char* from = text.data(); from < last;) {
        const char* hit = static_cast<const char*>(std::memchr(from, '#', size_t(last - from)));
        if (!hit)
            break;
        if (last - hit < markerBytes.size() ||
            std::memcmp(hit, markerBytes.constData(), size_t(markerBytes.size())) != 0) {
            from = hit + 1;
            continue;
        }
        const void* lineFeed = ::memrchr(from, '\n', size_t(hit - from));
        const char* start = lineFeed ? static_cast<const char*>(lineFeed) + 1 : from;
        const void* next = std::memchr(hit, '\n', size_t(last - hit));
        const char* end = next ? static_cast<const char*>(next) : last;
        from = end + 1;
        const QByteArrayView line(start, end - start);
        if (!line.startsWith(address))
            continue;
        const qsizetype firstSpace = line.indexOf(' ');
        if (firstSpace < 0)
            continue;
        const qsizetype nextSpace = line.indexOf(' ', firstSpace + 1);
        const QByteArrayView host =
            line.sliced(firstSpace + 1, (nextSpace < 0 ? line.size() : nextSpace) - firstSpace - 1);
        // "0.0.0.0  x # Zelvix Guard" names no host; a row for it could not be unblocked.
        if (!host.isEmpty())
            hosts.append(ascii ? QString::fromLatin1(host) : QString::fromUtf8(host));
    }
    return hosts;
}

/// `contents` cut at line feeds into about `parts` pieces of whole lines.
std::vector<QByteArrayView> wholeLinePieces(QByteArrayView contents, qsizetype parts)
{
    std::vector<QByteArrayView> pieces;
    const char* const last = contents.data() + contents.size();
    const char* from = contents.data();
    for (qsizetype part = 1; part < parts && from < last; ++part) {
        const char* cut = std::max(from, contents.data() + contents.size() * part / parts);
        const void* lineFeed = std::memchr(cut, '\n', size_t(last - cut));
        if (!lineFeed)
            break;
        const char* next = static_cast<const char*>(lineFeed) + 1;
        pieces.emplace_back(from, next - from);
        from = next;
    }
    pieces.emplace_back(from, last - from);
    return pieces;
}

} // namespace

QString blockLine(const QString& host)
{
    return blockedAddress + QLatin1Char(' ') + host + QLatin1Char(' ') + marker;
}

std::optional<QStringList> blockedHosts(const QByteArray& contents)
{
    // A large blocklist is read on every visit of the network section: making its hosts'
    // strings is most of the work, so a large file is read in a few pieces of whole lines at
    // once (no block line spans a line feed), each on its own thread.
    constexpr qsizetype pieceSize = 1 << 19;
    const qsizetype parts = std::clamp<qsizetype>(contents.size() / pieceSize, 1,
                                                  std::clamp<qsizetype>(std::thread::hardware_concurrency(), 1, 8));
    const std::vector<QByteArrayView> pieces = wholeLinePieces(contents, parts);
    std::vector<QStringList> found(pieces.size());
    std::vector<char> pieceIsAscii(pieces.size());
    const auto read = [&](size_t i) {
        // A blocklist is mostly ASCII: an ASCII host needs no UTF-8 decoding.
        pieceIsAscii[i] = isAscii(pieces[i]);
        if (pieceIsAscii[i])
            found[i] = hostsOfLines(pieces[i], true);
    };
    {
        std::vector<std::jthread> workers;
        for (size_t i = 1; i < pieces.size(); ++i)
            workers.emplace_back(read, i);
        read(0);
    }
    if (std::find(pieceIsAscii.begin(), pieceIsAscii.end(), 0) != pieceIsAscii.end()) {
        // Only a file with other bytes needs the full check, and then its hosts are UTF-8.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(contents);
        if (decoder.hasError())
            return std::nullopt;
        return hostsOfLines(contents, false);
    }
    QStringList hosts = std::move(found[0]);
    for (size_t i = 1; i < found.size(); ++i)
        hosts.append(std::move(found[i]));
    return hosts;
}

QByteArray withBlockLine(const QByteArray& contents, const QString& host)
{
    QByteArray edited = contents;
    // A file whose last line has no line feed would have the block line glued onto it.
    if (!edited.isEmpty() && !edited.endsWith('\n'))
        edited.append('\n');
    return edited + blockLine(host).toUtf8() + '\n';
}

QByteArray withoutBlockLines(const QByteArray& contents, const QString& host)
{
    // Matched at the line start as plain text: a hand-written line that only contains the
    // block line (a comment, another address) stays.
    const QByteArray line = blockLine(host).toUtf8();
    QByteArray edited;
    edited.reserve(contents.size());
    for (qsizetype from = 0; from < contents.size();) {
        const qsizetype lineFeed = contents.indexOf('\n', from);
        const qsizetype end = lineFeed < 0 ? contents.size() : lineFeed + 1;
        const QByteArrayView current(contents.constData() + from, end - from);
        if (!current.startsWith(line))
            edited.append(current);
        from = end;
    }
    return edited;
}

} // namespace zelvix::HostsFileBlockLines
