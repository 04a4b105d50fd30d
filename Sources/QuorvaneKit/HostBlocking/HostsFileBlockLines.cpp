#include "HostsFileBlockLines.h"

#include <QByteArrayMatcher>
#include <QStringDecoder>

#include <cstring>

namespace zelvix::HostsFileBlockLines {
namespace {

const QString blockedAddress = QStringLiteral("0.0.0.0");

bool isAscii(const QByteArray& bytes)
{
    // Eight bytes at a time: a large blocklist is read on every visit of the section.
    constexpr quint64 highBits = 0x8080808080808080ULL;
    const char* p = bytes.constData();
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

} // namespace

QString blockLine(const QString& host)
{
    return blockedAddress + QLatin1Char(' ') + host + QLatin1Char(' ') + marker;
}

std::optional<QStringList> blockedHosts(const QByteArray& contents)
{
    // A blocklist is mostly ASCII: only a file with other bytes needs the full check.
    if (!isAscii(contents)) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(contents);
        if (decoder.hasError())
            return std::nullopt;
    }
    // The address and the marker are ASCII, so the file is read as bytes: the marker is
    // searched for over the whole file, and only the lines holding it are looked at.
    static const QByteArray address = blockedAddress.toLatin1();
    static const QByteArrayMatcher markerMatcher(marker.toUtf8());
    const char* data = contents.constData();
    const qsizetype size = contents.size();
    QStringList hosts;
    for (qsizetype from = 0; from < size;) {
        const qsizetype hit = markerMatcher.indexIn(data, size, from);
        if (hit < 0)
            break;
        const void* lineFeed = ::memrchr(data + from, '\n', size_t(hit - from));
        const qsizetype start = lineFeed ? static_cast<const char*>(lineFeed) - data + 1 : from;
        const void* next = std::memchr(data + hit, '\n', size_t(size - hit));
        const qsizetype end = next ? static_cast<const char*>(next) - data : size;
        from = end + 1;
        const QByteArrayView line(data + start, end - start);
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
            hosts.append(QString::fromUtf8(host));
    }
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
