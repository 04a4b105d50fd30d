#include "HostsFileBlockLines.h"

#include "ParallelEach.h"
#include "UniqueFd.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// ASCII hosts made into strings that share a few large allocations rather than one each:
/// making and later freeing tens of thousands of small strings was most of a large
/// blocklist's load. Each string holds its own characters in a shared block, ended by a zero
/// as every string's are. A string that is changed while others share its block is copied
/// out first, as any shared string is; one left alone in its block may grow in place over
/// characters no string refers to any more.
class AsciiHostArena
{
public:
    QString make(QByteArrayView ascii)
    {
        const qsizetype length = ascii.size();
        if (m_left < length + 1) {
            m_block = QString(std::max(blockCharacters, length + 1), Qt::Uninitialized);
            m_next = m_block.data_ptr().data();
            m_left = m_block.size();
        }
        for (qsizetype i = 0; i < length; ++i)
            m_next[i] = char16_t(uchar(ascii[i]));
        m_next[length] = u'\0';
        QString::DataPointer shared = m_block.data_ptr();
        shared.ptr = m_next;
        shared.size = length;
        m_next += length + 1;
        m_left -= length + 1;
        return QString(std::move(shared));
    }

private:
    static constexpr qsizetype blockCharacters = qsizetype(1) << 15;
    QString m_block;
    char16_t* m_next = nullptr;
    qsizetype m_left = 0;
};

/// Appends to `hosts` the hosts of the block lines in `text`, which starts at a line's start
/// and ends after a line feed or at the file's end; hosts are ASCII made in `asciiArena`
/// when one is given, else decoded as UTF-8.
void appendHostsOfLines(QByteArrayView text, AsciiHostArena* asciiArena, QStringList& hosts)
{
    // The address and the marker are ASCII, so the file is read as bytes. The marker begins
    // with '#', which memchr finds far faster than a substring search finds the marker; only
    // the lines holding the marker are looked at.
    static const QByteArray address = blockedAddress.toLatin1();
    static const QByteArray markerBytes = marker.toUtf8();
    const char* const last = text.data() + text.size();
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
            hosts.append(asciiArena ? asciiArena->make(host) : QString::fromUtf8(host));
    }
}

QStringList hostsOfLines(QByteArrayView text, bool ascii)
{
    QStringList hosts;
    AsciiHostArena arena;
    appendHostsOfLines(text, ascii ? &arena : nullptr, hosts);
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

/// How a slice of the file was read.
enum class SliceRead { ascii, notAscii, failed };

/// Appends to `hosts` the hosts of the lines of the file `fd` that start at an offset in
/// [`from`, `to`), the last of them read past `to` up to its line feed (or the end of the
/// file, for the last slice: `to` at its size). The bytes pass through one small buffer, so
/// they are taken while still in the processor's cache, and no buffer of the whole file's
/// size is ever touched (faulting in a fresh one cost more than the copying itself). Stops
/// at the first byte that is not ASCII: such a file is read as a whole.
SliceRead readSlice(int fd, qint64 from, qint64 to, QStringList& hosts)
{
    constexpr qsizetype chunkSize = qsizetype(1) << 17;
    QByteArray buffer(chunkSize, Qt::Uninitialized);
    AsciiHostArena arena;
    // The byte before the slice says whether a line starts at its first byte; until a line
    // feed is met, the bytes belong to the line the slice before ends with.
    qint64 readAt = from > 0 ? from - 1 : 0;
    bool skipping = from > 0;
    qsizetype held = 0;
    for (;;) {
        if (held == buffer.size())
            buffer.resize(buffer.size() * 2); // one line longer than the buffer
        const ssize_t got = ::pread(fd, buffer.data() + held, size_t(buffer.size() - held), off_t(readAt));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SliceRead::failed;
        const bool atEnd = got == 0;
        if (!isAscii(QByteArrayView(buffer.constData() + held, got)))
            return SliceRead::notAscii;
        readAt += got;
        held += got;
        const char* const begin = buffer.constData();
        // The file offset of the buffer's first byte.
        const qint64 offset = readAt - held;
        qsizetype start = 0;
        if (skipping) {
            const void* lineFeed = std::memchr(begin, '\n', size_t(held));
            if (!lineFeed) {
                if (atEnd)
                    return SliceRead::ascii;
                held = 0;
                continue;
            }
            start = static_cast<const char*>(lineFeed) - begin + 1;
            skipping = false;
        }
        // Whole lines only, but for the file's last one, which may have no line feed.
        const void* lastFeed = ::memrchr(begin + start, '\n', size_t(held - start));
        qsizetype whole = atEnd ? held : lastFeed ? static_cast<const char*>(lastFeed) - begin + 1 : start;
        // Lines that start at `to` or later are the next slice's.
        bool done = atEnd;
        const qint64 limit = to - offset;
        if (limit <= start) {
            whole = start;
            done = true;
        } else if (limit <= whole) {
            const void* ending = std::memchr(begin + limit - 1, '\n', size_t(whole - (limit - 1)));
            whole = ending ? static_cast<const char*>(ending) - begin + 1 : whole;
            done = true;
        }
        appendHostsOfLines(QByteArrayView(begin + start, whole - start), &arena, hosts);
        if (done)
            return SliceRead::ascii;
        std::memmove(buffer.data(), begin + whole, size_t(held - whole));
        held -= whole;
    }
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

std::optional<QStringList> blockedHostsOfFile(const QString& path)
{
    const platform::UniqueFd file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return std::nullopt;
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        // A large blocklist is read on every visit of the network section, in a few slices
        // of about half a mebibyte at once, each on its own thread.
        constexpr qint64 sliceSize = qint64(1) << 19;
        const qint64 size = info.st_size;
        const std::size_t slices = std::size_t(std::clamp<qint64>(
            size / sliceSize, 1, std::clamp<qint64>(std::thread::hardware_concurrency(), 1, 8)));
        std::vector<QStringList> found(slices);
        std::atomic<bool> whole{true};
        const auto read = [&](std::size_t slice) {
            const qint64 from = size * qint64(slice) / qint64(slices);
            // The last slice reads on to the end, wherever the end is by then.
            const qint64 to = slice + 1 == slices ? std::numeric_limits<qint64>::max()
                                                  : size * qint64(slice + 1) / qint64(slices);
            // Gathered apart and moved in at the end: the lists lie side by side, and
            // threads growing neighbouring lists would keep taking one another's cache line.
            QStringList hosts;
            if (whole.load(std::memory_order_relaxed) &&
                readSlice(file.get(), from, to, hosts) != SliceRead::ascii)
                whole = false;
            found[slice] = std::move(hosts);
        };
        if (slices == 1)
            read(0);
        else
            platform::ParallelEach::run(slices, read, {}, int(slices));
        if (whole) {
            QStringList hosts = std::move(found[0]);
            qsizetype total = hosts.size();
            for (std::size_t i = 1; i < slices; ++i)
                total += found[i].size();
            hosts.reserve(total);
            for (std::size_t i = 1; i < slices; ++i)
                hosts.append(std::move(found[i]));
            return hosts;
        }
    }
    // Other bytes than ASCII (a UTF-8 host, a comment in another language), a read that
    // failed or a file that is not regular: the whole file at once, as its contents.
    QFile reader(path);
    if (!reader.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = reader.readAll();
    if (reader.error() != QFileDevice::NoError)
        return std::nullopt;
    return blockedHosts(contents);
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
