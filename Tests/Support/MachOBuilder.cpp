#include "MachOBuilder.h"

#include <QtEndian>

#include <random>
#include <stdexcept>

namespace zelvix::test {
namespace {

constexpr std::uint32_t kLoadSegment = 0x1;
constexpr std::uint32_t kLoadSegment64 = 0x19;
constexpr std::uint32_t kLoadDylib = 0xC;
constexpr std::uint32_t kLoadWeakDylib = 0x80000018;
constexpr std::uint32_t kRunPath = 0x8000001C;
constexpr std::uint32_t kEncryptionInfo = 0x21;
constexpr std::uint32_t kEncryptionInfo64 = 0x2C;

qsizetype alignedUp(qsizetype value, qsizetype alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

QByteArray fixedName(const QByteArray& name)
{
    QByteArray out = name.left(16);
    out.append(16 - out.size(), '\0');
    return out;
}

} // namespace

MachOBuilder::MachOBuilder(Width width, ByteOrder order)
    : m_width(width), m_order(order), m_cpuType(width == Width::bits64 ? kCpuArm64 : kCpuX86)
{
}

MachOBuilder& MachOBuilder::cpu(std::int32_t type, std::int32_t subtype)
{
    m_cpuType = type;
    m_cpuSubtype = subtype;
    return *this;
}

MachOBuilder& MachOBuilder::fileType(std::uint32_t type)
{
    m_fileType = type;
    return *this;
}

template <typename Integer> void MachOBuilder::put(QByteArray& out, Integer value) const
{
    char bytes[sizeof(Integer)];
    if (m_order == ByteOrder::little)
        qToLittleEndian(value, bytes);
    else
        qToBigEndian(value, bytes);
    out.append(bytes, sizeof(Integer));
}

void MachOBuilder::put32(QByteArray& out, std::uint32_t value) const
{
    put(out, value);
}

void MachOBuilder::put64(QByteArray& out, std::uint64_t value) const
{
    put(out, value);
}

MachOBuilder& MachOBuilder::command(std::uint32_t cmd, const QByteArray& body,
                                    std::optional<std::uint32_t> cmdsize)
{
    QByteArray out;
    put32(out, cmd);
    put32(out, cmdsize.value_or(std::uint32_t(8 + body.size())));
    out += body;
    m_commands.append(out);
    return *this;
}

MachOBuilder& MachOBuilder::segment(const QByteArray& name, std::uint32_t maxprot, std::uint32_t initprot)
{
    QByteArray body = fixedName(name);
    if (m_width == Width::bits64) {
        put64(body, 0x100000000ULL); // vmaddr
        put64(body, 0x4000);         // vmsize
        put64(body, 0);              // fileoff
        put64(body, 0);              // filesize
    } else {
        put32(body, 0x1000);
        put32(body, 0x1000);
        put32(body, 0);
        put32(body, 0);
    }
    put32(body, maxprot);
    put32(body, initprot);
    put32(body, 0); // nsects
    put32(body, 0); // flags
    return command(m_width == Width::bits64 ? kLoadSegment64 : kLoadSegment, body);
}

namespace {
// An lc_str payload: the string right after the fixed part, zero-terminated, padded to 8.
QByteArray withPathPadding(QByteArray fixedPart, const QByteArray& path)
{
    fixedPart += path;
    fixedPart.append('\0');
    fixedPart.append(alignedUp(fixedPart.size() + 8, 8) - 8 - fixedPart.size(), '\0');
    return fixedPart;
}
} // namespace

MachOBuilder& MachOBuilder::loadDylib(const QByteArray& path, bool weak)
{
    QByteArray fixed;
    put32(fixed, 24);      // name offset from the command start
    put32(fixed, 2);       // timestamp
    put32(fixed, 0x10000); // current version
    put32(fixed, 0x10000); // compatibility version
    return command(weak ? kLoadWeakDylib : kLoadDylib, withPathPadding(fixed, path));
}

MachOBuilder& MachOBuilder::reexportDylib(const QByteArray& path)
{
    QByteArray fixed;
    put32(fixed, 24);
    put32(fixed, 2);
    put32(fixed, 0x10000);
    put32(fixed, 0x10000);
    return command(kLoadReexportDylib, withPathPadding(fixed, path));
}

MachOBuilder& MachOBuilder::rpath(const QByteArray& path)
{
    QByteArray fixed;
    put32(fixed, 12);
    return command(kRunPath, withPathPadding(fixed, path));
}

MachOBuilder& MachOBuilder::encryptionInfo(std::uint32_t cryptoff, std::uint32_t cryptsize,
                                           std::uint32_t cryptid)
{
    QByteArray body;
    put32(body, cryptoff);
    put32(body, cryptsize);
    put32(body, cryptid);
    if (m_width == Width::bits64)
        put32(body, 0); // pad
    return command(m_width == Width::bits64 ? kEncryptionInfo64 : kEncryptionInfo, body);
}

MachOBuilder& MachOBuilder::payload(const QByteArray& bytes)
{
    m_payload = bytes;
    return *this;
}

MachOBuilder& MachOBuilder::forceCommandCount(std::uint32_t ncmds)
{
    m_forcedCount = ncmds;
    return *this;
}

MachOBuilder& MachOBuilder::forceCommandBytes(std::uint32_t sizeofcmds)
{
    m_forcedBytes = sizeofcmds;
    return *this;
}

QByteArray MachOBuilder::image(const QList<QByteArray>& extraCommands, qsizetype payloadPad) const
{
    const QList<QByteArray> commands = m_commands + extraCommands;
    QByteArray commandBytes;
    for (const QByteArray& c : commands)
        commandBytes += c;

    QByteArray out;
    const bool is64 = m_width == Width::bits64;
    put32(out, is64 ? 0xFEEDFACF : 0xFEEDFACE);
    put32(out, std::uint32_t(m_cpuType));
    put32(out, std::uint32_t(m_cpuSubtype));
    put32(out, m_fileType);
    put32(out, m_forcedCount.value_or(std::uint32_t(commands.size())));
    put32(out, m_forcedBytes.value_or(std::uint32_t(commandBytes.size())));
    put32(out, 0); // flags
    if (is64)
        put32(out, 0); // reserved
    out += commandBytes;
    out += m_payload;
    out.append(payloadPad, '\0');
    return out;
}

QByteArray MachOBuilder::build() const
{
    return image({}, 0);
}

QByteArray MachOBuilder::buildSigned(const std::function<QByteArray(QByteArrayView)>& sign,
                                     std::uint32_t reservedBytes) const
{
    // The signature command changes the header size, so its offset is known only with it.
    const qsizetype unsignedSize = build().size() + 16;
    const qsizetype dataOffset = alignedUp(unsignedSize, 16);
    QByteArray body;
    put32(body, std::uint32_t(dataOffset));
    put32(body, reservedBytes);
    QByteArray signatureCommand;
    put32(signatureCommand, kLoadCodeSignature);
    put32(signatureCommand, 16);
    signatureCommand += body;

    QByteArray code = image({signatureCommand}, dataOffset - unsignedSize);
    QByteArray signature = sign(code);
    if (signature.size() > qsizetype(reservedBytes))
        throw std::length_error("signature larger than the space reserved for it");
    signature.append(reservedBytes - signature.size(), '\0');
    return code + signature;
}

QByteArray MachOBuilder::fat(const QList<Slice>& slices, ByteOrder headerOrder,
                             std::optional<std::uint32_t> declaredCount)
{
    auto put = [headerOrder](QByteArray& out, std::uint32_t value) {
        char bytes[4];
        if (headerOrder == ByteOrder::big)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    constexpr qsizetype alignment = 4096;
    QByteArray header;
    put(header, 0xCAFEBABE);
    put(header, declaredCount.value_or(std::uint32_t(slices.size())));
    qsizetype offset = alignedUp(8 + 20 * slices.size(), alignment);
    for (const Slice& slice : slices) {
        put(header, std::uint32_t(slice.cpuType));
        put(header, std::uint32_t(slice.cpuSubtype));
        put(header, std::uint32_t(offset));
        put(header, std::uint32_t(slice.image.size()));
        put(header, 12); // 2^12 alignment
        offset = alignedUp(offset + slice.image.size(), alignment);
    }
    QByteArray out = header;
    for (const Slice& slice : slices) {
        out.append(alignedUp(out.size(), alignment) - out.size(), '\0');
        out += slice.image;
    }
    return out;
}

QByteArray MachOBuilder::bytesWithEntropy(int bits, qsizetype length)
{
    const int values = 1 << bits;
    QByteArray out(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = char(i % values);
    return out;
}

QByteArray MachOBuilder::randomBytes(qsizetype length, std::uint32_t seed)
{
    std::mt19937 random(seed);
    QByteArray out(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        out[i] = char(random());
    return out;
}

} // namespace zelvix::test
