#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvix::test {

/// Makes small Mach-O images for tests: a thin 32- or 64-bit header in either byte order,
/// the load commands asked for (segments, dylibs, run paths, encryption info, anything raw),
/// a payload, and optionally a code signature at the end; `fat` wraps slices in a fat
/// header. Lying counts and sizes can be forced, so readers meet truncated input.
class MachOBuilder
{
public:
    enum class Width { bits32, bits64 };
    enum class ByteOrder { little, big };

    static constexpr std::int32_t kCpuX86 = 7;
    static constexpr std::int32_t kCpuX86_64 = 0x01000007;
    static constexpr std::int32_t kCpuArm = 12;
    static constexpr std::int32_t kCpuArm64 = 0x0100000C;

    static constexpr std::uint32_t kLoadCodeSignature = 0x1D;
    static constexpr std::uint32_t kLoadReexportDylib = 0x8000001F;

    explicit MachOBuilder(Width width = Width::bits64, ByteOrder order = ByteOrder::little);

    /// Defaults: arm64 for 64-bit, x86 for 32-bit.
    MachOBuilder& cpu(std::int32_t type, std::int32_t subtype = 0);
    /// MH_EXECUTE (2) by default; MH_DYLIB is 6.
    MachOBuilder& fileType(std::uint32_t type);
    /// A segment command of the builder's width (no sections).
    MachOBuilder& segment(const QByteArray& name, std::uint32_t maxprot, std::uint32_t initprot);
    MachOBuilder& loadDylib(const QByteArray& path, bool weak = false);
    MachOBuilder& reexportDylib(const QByteArray& path);
    MachOBuilder& rpath(const QByteArray& path);
    /// `LC_ENCRYPTION_INFO` (32-bit) or `_64`: cryptoff, cryptsize, cryptid.
    MachOBuilder& encryptionInfo(std::uint32_t cryptoff, std::uint32_t cryptsize, std::uint32_t cryptid);
    /// Any command: `body` follows cmd and cmdsize; cmdsize is 8 + body unless forced.
    MachOBuilder& command(std::uint32_t cmd, const QByteArray& body,
                          std::optional<std::uint32_t> cmdsize = std::nullopt);
    /// Bytes after the load commands.
    MachOBuilder& payload(const QByteArray& bytes);
    /// Writes these into the header instead of the true values.
    MachOBuilder& forceCommandCount(std::uint32_t ncmds);
    MachOBuilder& forceCommandBytes(std::uint32_t sizeofcmds);

    QByteArray build() const;

    /// The image with an `LC_CODE_SIGNATURE` whose data sits 16-byte aligned after the
    /// payload and takes `reservedBytes`. `sign` gets every byte before the signature (the
    /// code a code directory covers) and returns the signature, at most `reservedBytes`
    /// long; the rest is zero-filled.
    QByteArray buildSigned(const std::function<QByteArray(QByteArrayView code)>& sign,
                           std::uint32_t reservedBytes = 16384) const;

    struct Slice
    {
        std::int32_t cpuType = kCpuArm64;
        std::int32_t cpuSubtype = 0;
        QByteArray image;
    };
    /// A fat file: the usual big-endian header (or the swapped one), slices 4 KiB aligned.
    /// `declaredCount` overrides the slice count written in the header.
    static QByteArray fat(const QList<Slice>& slices, ByteOrder headerOrder = ByteOrder::big,
                          std::optional<std::uint32_t> declaredCount = std::nullopt);

    /// 2^bits distinct byte values, each equally often: entropy exactly `bits` bits a byte.
    static QByteArray bytesWithEntropy(int bits, qsizetype length);
    /// Fixed-seed pseudo-random bytes (entropy close to 8).
    static QByteArray randomBytes(qsizetype length, std::uint32_t seed = 1);

private:
    QByteArray image(const QList<QByteArray>& extraCommands, qsizetype payloadPad) const;
    template <typename Integer> void put(QByteArray& out, Integer value) const;
    void put32(QByteArray& out, std::uint32_t value) const;
    void put64(QByteArray& out, std::uint64_t value) const;

    Width m_width;
    ByteOrder m_order;
    std::int32_t m_cpuType;
    std::int32_t m_cpuSubtype = 0;
    std::uint32_t m_fileType = 2;
    QList<QByteArray> m_commands;
    QByteArray m_payload;
    std::optional<std::uint32_t> m_forcedCount;
    std::optional<std::uint32_t> m_forcedBytes;
};

} // namespace zelvix::test
