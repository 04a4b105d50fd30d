#include "HostsFileBlockLines.h"

#include "HelperInstallCommands.h"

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

QString basicRegexLiteral(const QString& text, QChar delimiter)
{
    static const QString special = QStringLiteral("\\.[]*^$");
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (QChar c : text) {
        if (special.contains(c) || c == delimiter)
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QString appendCommand(const QString& host, const QString& hostsPath)
{
    const QString file = HelperInstallCommands::quoted(hostsPath);
    // A file whose last line has no line feed would have the block line glued onto it.
    return QStringLiteral("if [ -n \"$(tail -c 1 ") + file + QStringLiteral(")\" ]; then echo >> ") + file +
           QStringLiteral("; fi && echo ") + HelperInstallCommands::quoted(blockLine(host)) +
           QStringLiteral(" >> ") + file;
}

QString removeCommand(const QString& host, const QString& hostsPath)
{
    // Anchored at the line start: a hand-written line that only contains the block line (a
    // comment, another address) stays.
    const QString expression =
        QStringLiteral("/^") + basicRegexLiteral(blockLine(host), QLatin1Char('/')) + QStringLiteral("/d");
    return QStringLiteral("sed -i ") + HelperInstallCommands::quoted(expression) + QLatin1Char(' ') +
           HelperInstallCommands::quoted(hostsPath);
}

} // namespace zelvix::HostsFileBlockLines
