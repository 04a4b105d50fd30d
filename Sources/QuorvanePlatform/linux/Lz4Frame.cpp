#include "Lz4Frame.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zelvix::platform::Lz4Frame {
namespace {

constexpr std::uint32_t kFrameMagic = 0x184D2204;
constexpr std::uint32_t kSkippableMask = 0xFFFFFFF0;
constexpr std::uint32_t kSkippableMagic = 0x184D2A50;

/// A cursor over the input that never reads past it.
struct Input
{
    QByteArrayView bytes;
    qsizetype at = 0;

    qsizetype left() const { return bytes.size() - at; }
    std::optional<std::uint8_t> byte()
    {
        if (left() < 1)
            return std::nullopt;
        return std::uint8_t(bytes[at++]);
    }
    std::optional<std::uint32_t> u32()
    {
        if (left() < 4)
            return std::nullopt;
        const std::uint32_t value = qFromLittleEndian<std::uint32_t>(bytes.data() + at);
        at += 4;
        return value;
    }
    bool skip(qsizetype count)
    {
        if (count < 0 || left() < count)
            return false;
        at += count;
        return true;
    }
};

// A length nibble of 15 goes on in bytes of 255 until a smaller one.
bool extendLength(Input& in, qsizetype& length)
{
    if (length != 15)
        return true;
    for (;;) {
        const auto more = in.byte();
        if (!more)
            return false;
        length += *more;
        if (length > (qsizetype(1) << 40))
            return false;
        if (*more != 255)
            return true;
    }
}

// One compressed block appended to `out`; matches may reach into earlier blocks.
bool decodeBlock(QByteArrayView block, QByteArray& out, qsizetype maxBytes)
{
    Input in{block};
    while (in.left() > 0) {
        const std::uint8_t token = *in.byte();
        qsizetype literals = token >> 4;
        if (!extendLength(in, literals) || in.left() < literals || out.size() + literals > maxBytes)
            return false;
        if (out.capacity() < out.size() + literals)
            out.reserve(std::max(out.size() + literals, out.capacity() * 2));
        out.append(block.data() + in.at, literals);
        in.at += literals;
        if (in.left() == 0)
            return true; // the last sequence holds literals only
        if (in.left() < 2)
            return false;
        const qsizetype offset = qFromLittleEndian<std::uint16_t>(block.data() + in.at);
        in.at += 2;
        qsizetype match = token & 0x0F;
        if (!extendLength(in, match))
            return false;
        match += 4;
        if (offset == 0 || offset > out.size() || out.size() + match > maxBytes)
            return false;
        const qsizetype start = out.size();
        if (out.capacity() < start + match)
            out.reserve(std::max(start + match, out.capacity() * 2));
        out.resize(start + match);
        char* data = out.data();
        const qsizetype from = start - offset;
        if (offset >= match) {
            std::memcpy(data + start, data + from, std::size_t(match));
        } else {
            // The match overlaps the bytes it produces: a repeating pattern, byte by byte.
            for (qsizetype i = 0; i < match; ++i)
                data[start + i] = data[from + i];
        }
    }
    return true;
}

} // namespace

bool isFrame(QByteArrayView input)
{
    return input.size() >= 4 && qFromLittleEndian<std::uint32_t>(input.data()) == kFrameMagic;
}

std::optional<QByteArray> decode(QByteArrayView input, qsizetype maxBytes)
{
    Input in{input};
    QByteArray out;
    while (in.left() > 0) {
        const auto magic = in.u32();
        if (!magic)
            return std::nullopt;
        if ((*magic & kSkippableMask) == kSkippableMagic) {
            const auto size = in.u32();
            if (!size || !in.skip(qsizetype(*size)))
                return std::nullopt;
            continue;
        }
        if (*magic != kFrameMagic)
            return std::nullopt;
        const auto flags = in.byte();
        const auto blockDescriptor = in.byte();
        if (!flags || !blockDescriptor || (*flags >> 6) != 1)
            return std::nullopt;
        const bool blockChecksums = *flags & 0x10;
        const bool contentSize = *flags & 0x08;
        const bool contentChecksum = *flags & 0x04;
        const bool dictionary = *flags & 0x01;
        // Content size, dictionary id and the header checksum byte.
        if (!in.skip((contentSize ? 8 : 0) + (dictionary ? 4 : 0) + 1))
            return std::nullopt;
        for (;;) {
            const auto header = in.u32();
            if (!header)
                return std::nullopt;
            if (*header == 0)
                break;
            const bool stored = *header & 0x80000000u;
            const qsizetype size = qsizetype(*header & 0x7FFFFFFFu);
            if (in.left() < size)
                return std::nullopt;
            const QByteArrayView block = input.sliced(in.at, size);
            if (stored) {
                if (out.size() + size > maxBytes)
                    return std::nullopt;
                out.append(block);
            } else if (!decodeBlock(block, out, maxBytes)) {
                return std::nullopt;
            }
            in.at += size;
            if (blockChecksums && !in.skip(4))
                return std::nullopt;
        }
        if (contentChecksum && !in.skip(4))
            return std::nullopt;
    }
    return out;
}

} // namespace zelvix::platform::Lz4Frame
