/*
 * Turns the bytes of a Mach-O file into a report of its risk signs. The two public inspections
 * differ only in where the bytes come from: both hand a range reader to inspectRanges, which takes
 * the slice offsets from the first 64 KiB, fetches each slice's header and load commands, and lets
 * walkSlice gather what they show. One CommandFindings is shared by all slices, and the packing
 * verdict waits until the last of them, because it depends on whether any slice is encrypted.
 * Offsets and sizes come from the file itself, so they are checked against the bytes at hand
 * before use; a broken command ends its slice's walk and keeps what was found before it.
 */
#include "MachOInspector.h"

#include "ExecutableInspection.h"
#include "FileSystemError.h"
#include "GuardPhrase.h"
#include "RegularFile.h"

#include <QtEndian>

#include <array>
#include <cmath>

namespace zelvix {
namespace {

// The magic is read as little-endian first, so a CIGAM match means the file's fields are
// big-endian and need swapping. A magic outside these six gives nonMachO.
constexpr std::uint32_t kMachMagic32 = 0xFEEDFACE;
constexpr std::uint32_t kMachCigam32 = 0xCEFAEDFE;
constexpr std::uint32_t kMachMagic64 = 0xFEEDFACF;
constexpr std::uint32_t kMachCigam64 = 0xCFFAEDFE;
constexpr std::uint32_t kFatMagic = 0xCAFEBABE;
constexpr std::uint32_t kFatCigam = 0xBEBAFECA;

constexpr std::uint32_t kLoadSegment = 0x1;
constexpr std::uint32_t kLoadDylib = 0xC;
constexpr std::uint32_t kLoadSegment64 = 0x19;
constexpr std::uint32_t kEncryptionInfo = 0x21;
constexpr std::uint32_t kEncryptionInfo64 = 0x2C;
constexpr std::uint32_t kLoadWeakDylib = 0x80000018;
constexpr std::uint32_t kRunPath = 0x8000001C;

constexpr std::int32_t kCpuArm = 12;
constexpr std::int32_t kCpuArm64 = 0x0100000C;
constexpr std::int32_t kCpuX86_64 = 0x01000007;

// Sizes of the fixed structures in bytes. The 28 of the 32-bit header is also 8 + 20, a fat header
// plus one record, so one minimum length serves thin and fat files.
constexpr std::uint64_t kHeader32Bytes = 28;
constexpr std::uint64_t kHeader64Bytes = 32;
constexpr std::uint64_t kFatHeaderBytes = 8;
constexpr std::uint64_t kFatArchBytes = 20;
constexpr std::uint64_t kSegment32Bytes = 56;
constexpr std::uint64_t kSegment64Bytes = 72;

const std::array<QLatin1StringView, 7> kKnownPackerSegments = {
    QLatin1StringView("__XHDR"),     QLatin1StringView("UPX0"),       QLatin1StringView("UPX1"),
    QLatin1StringView("UPX2"),       QLatin1StringView("__MPRESS__"), QLatin1StringView("__MPRESS_1"),
    QLatin1StringView("__MPRESS_2"),
};

// The test compares text and resolves no links, so /tmp and /var/tmp are listed beside the
// /private folders they point to on macOS. Entries carry no trailing slash, because
// isSuspiciousRPath checks the following character itself.
const std::array<QLatin1StringView, 6> kSuspiciousRPathPrefixes = {
    QLatin1StringView("/tmp"),          QLatin1StringView("/private/tmp"),
    QLatin1StringView("/var/tmp"),      QLatin1StringView("/private/var/tmp"),
    QLatin1StringView("/Users/Shared"), QLatin1StringView("/dev/shm"),
};

/// Little-endian reads at any offset, byte-swapped on request; the caller has checked the
/// bounds.
struct ByteReader
{
    // A view that owns nothing: the byte array behind it must outlive the reader.
    QByteArrayView data;

    std::uint64_t size() const { return std::uint64_t(data.size()); }
    // `end` is exclusive, so a range ending exactly at the last byte passes.
    bool reaches(std::uint64_t end) const { return end <= size(); }

    std::uint32_t u32(std::uint64_t offset, bool swapped) const
    {
        // The bytes CA FE BA BE read here as 0xBEBAFECA, which is kFatCigam; a following count of
        // 00 00 00 02 reads as 0x02000000 and becomes 2 once swapped.
        const std::uint32_t value = qFromLittleEndian<std::uint32_t>(data.data() + offset);
        return swapped ? qbswap(value) : value;
    }
};

using ExecutableInspection::strictUtf8UpToZero;

QString parseSegmentName(QByteArrayView sixteenBytes)
{
    // A name that cannot be decoded becomes a null string. It then matches no packer and is not
    // "__PAGEZERO", so the segment still goes through the write-and-execute test.
    return strictUtf8UpToZero(sixteenBytes).value_or(QString());
}

// The `lc_str` path of a dylib or run-path command.
std::optional<QString> extractStringFromLoadCommand(const ByteReader& reader, std::uint64_t cmdOffset,
                                                    std::uint64_t cmdSize, bool isSwapped)
{
    // The walk has only guaranteed the first 8 bytes of a command; the string offset lies in the
    // next four.
    if (!reader.reaches(cmdOffset + 12))
        return std::nullopt;
    const std::uint64_t stringOffset = reader.u32(cmdOffset + 8, isSwapped);
    const std::uint64_t start = cmdOffset + stringOffset;
    // Besides rejecting a string outside its command, this keeps the subtraction below from
    // wrapping, since stringOffset is now less than cmdSize. With a command at 100 of size 48 and
    // a string offset of 24, the text starts at 124 and spans at most 24 bytes.
    if (start >= cmdOffset + cmdSize || start >= reader.size())
        return std::nullopt;
    const std::uint64_t length = std::min(cmdSize - stringOffset, reader.size() - start);
    return strictUtf8UpToZero(reader.data.sliced(qsizetype(start), qsizetype(length)));
}

QString cpuName(std::int32_t cpuType)
{
    switch (cpuType) {
    case kCpuArm:
        return QStringLiteral("arm");
    case kCpuArm64:
        return QStringLiteral("arm64");
    case kCpuX86_64:
        return QStringLiteral("x86_64");
    default:
        // A type without a name keeps its number, so 18 gives "cpu_18"; the value is signed and
        // may print with a minus.
        return QStringLiteral("cpu_") + QString::number(cpuType);
    }
}

/// What the load commands of all slices showed, before the packing decision.
struct CommandFindings
{
    // Set once and then left alone, so the first packer segment in slice order names the packer.
    std::optional<QString> packerSegment;
    bool hasWXSegments = false;
    bool isEncrypted = false;
    QStringList rpaths;
    QStringList suspiciousRPaths;
    QStringList loadedDylibs;
};

// Checks no bounds: the caller must make sure the whole segment structure is present.
void readSegment(const ByteReader& reader, std::uint64_t offset, bool is64, bool swapped,
                 CommandFindings& findings)
{
    const QString name = parseSegmentName(reader.data.sliced(qsizetype(offset + 8), 16));
    // The type, size and 16-byte name take 24 bytes, then come four address and size fields: 24 +
    // 4 * 8 = 56 in the 64-bit layout, 24 + 4 * 4 = 40 in the 32-bit one. The initial protection
    // follows the maximum one directly.
    const std::uint64_t maxprotAt = offset + (is64 ? 56 : 40);
    const std::uint32_t maxprot = reader.u32(maxprotAt, swapped);
    const std::uint32_t initprot = reader.u32(maxprotAt + 4, swapped);
    if (std::find(kKnownPackerSegments.begin(), kKnownPackerSegments.end(), name) !=
            kKnownPackerSegments.end() &&
        !findings.packerSegment)
        findings.packerSegment = name;
    if (MachOInspector::isWritableAndExecutable(initprot, maxprot) && name != QLatin1String("__PAGEZERO"))
        findings.hasWXSegments = true;
}

// Walks the load commands of the slice at `sliceOffset`, adding to `findings`.
void walkSlice(const ByteReader& reader, std::uint64_t sliceOffset, CommandFindings& findings)
{
    if (!reader.reaches(sliceOffset + kHeader32Bytes))
        return;
    const std::uint32_t magic = reader.u32(sliceOffset, false);
    const bool is64 = magic == kMachMagic64 || magic == kMachCigam64;
    const bool swapped = magic == kMachCigam64 || magic == kMachCigam32;
    const std::uint64_t headerEnd = sliceOffset + (is64 ? kHeader64Bytes : kHeader32Bytes);
    if (!reader.reaches(headerEnd))
        return;
    const std::uint32_t commandCount = reader.u32(sliceOffset + 16, swapped);
    // The commands end where the header says or where the bytes run out, whichever comes first. A
    // 64-bit header claiming 1000 bytes gives 32 + 1000 = 1032; the sum is made in 64 bits and
    // cannot wrap.
    const std::uint64_t areaEnd = std::min(headerEnd + reader.u32(sliceOffset + 20, swapped), reader.size());
    const int limit = int(std::min<std::uint32_t>(commandCount, MachOInspector::kMaxLoadCommands));

    std::uint64_t offset = headerEnd;
    for (int i = 0; i < limit; ++i) {
        if (offset + 8 > areaEnd)
            return;
        const std::uint32_t cmd = reader.u32(offset, swapped);
        const std::uint64_t cmdSize = reader.u32(offset + 4, swapped);
        // A size below 8 cannot even cover the type and size fields, and zero would read the same
        // command again until the limit. Past a bad size the next command cannot be located, so
        // the walk stops.
        if (cmdSize < 8 || offset + cmdSize > areaEnd)
            return;
        switch (cmd) {
        case kLoadSegment:
        case kLoadSegment64: {
            const bool segment64 = cmd == kLoadSegment64;
            // The structure must fit before readSegment runs; a segment cut short ends the walk,
            // not just this command.
            if (offset + (segment64 ? kSegment64Bytes : kSegment32Bytes) > areaEnd)
                return;
            readSegment(reader, offset, segment64, swapped, findings);
            break;
        }
        case kLoadDylib:
        case kLoadWeakDylib:
            if (auto path = extractStringFromLoadCommand(reader, offset, cmdSize, swapped))
                findings.loadedDylibs.append(*path);
            break;
        case kEncryptionInfo:
        case kEncryptionInfo64:
            // cmd, cmdsize, cryptoff, cryptsize, then cryptid at 16.
            if (offset + 20 <= areaEnd && reader.u32(offset + 16, swapped) != 0)
                findings.isEncrypted = true;
            break;
        case kRunPath:
            if (auto path = extractStringFromLoadCommand(reader, offset, cmdSize, swapped)) {
                findings.rpaths.append(*path);
                if (MachOInspector::isSuspiciousRPath(*path))
                    findings.suspiciousRPaths.append(*path);
            }
            break;
        default:
            break;
        }
        offset += cmdSize;
    }
}

} // namespace

// Built on first use, which the language makes thread-safe, with the default host paths and the
// default threshold.
const MachOInspector& MachOInspector::shared()
{
    static const MachOInspector instance;
    return instance;
}

MachOInspector::MachOInspector(platform::HostPaths hostPaths, double packedEntropyThreshold)
    : m_hostPaths(std::move(hostPaths)), m_packedEntropyThreshold(packedEntropyThreshold)
{
}

MachOInspectionReport MachOInspector::inspect(QByteArrayView data, const QString& fileName) const
{
    Q_UNUSED(fileName);
    // Views into the caller's bytes: nothing is copied.
    return inspectRanges(ExecutableInspection::overBytes(data));
}

MachOInspectionReport MachOInspector::inspectRanges(const RangeReader& read) const
{
    const QByteArray head = read(0, std::uint64_t(kEntropyWindowBytes));
    const ByteReader reader{head};
    // From here the magic and, in a fat file, the count and the first record can be read without
    // further checks.
    if (reader.size() < kHeader32Bytes)
        return MachOInspectionReport::nonMachO();

    MachOInspectionReport report;
    std::vector<std::uint64_t> slices;
    const std::uint32_t magic = reader.u32(0, false);
    if (magic == kFatCigam || magic == kFatMagic) {
        const bool swapped = magic == kFatCigam;
        const std::uint32_t count = reader.u32(4, swapped);
        // Record k starts at 8 + 20 * k, with the processor type first and the slice offset 8
        // bytes in: record 1 starts at 28 and has its offset at 36. The architecture is noted
        // here, so it stays in the report even when the slice itself turns out unreadable.
        for (std::uint64_t k = 0; k < std::min<std::uint32_t>(count, kMaxSlices); ++k) {
            const std::uint64_t record = kFatHeaderBytes + kFatArchBytes * k;
            if (!reader.reaches(record + kFatArchBytes))
                break;
            slices.push_back(reader.u32(record + 8, swapped));
            report.architectures.append(cpuName(std::int32_t(reader.u32(record, swapped))));
        }
    } else if (magic == kMachMagic32 || magic == kMachCigam32) {
        slices.push_back(0);
        report.architectures.append(QStringLiteral("x86/32-bit"));
    } else if (magic == kMachMagic64 || magic == kMachCigam64) {
        slices.push_back(0);
        report.architectures.append(QStringLiteral("64-bit"));
    } else {
        return MachOInspectionReport::nonMachO();
    }

    // Each slice's header and load commands are read on their own, one slice at a time, so
    // the memory taken is bounded whatever the file's size or its claims.
    CommandFindings findings;
    for (std::uint64_t slice : slices) {
        // A first short read learns the byte order and the size of the command area; the second
        // fetches header and commands together, so that walkSlice can start at offset 0. Asking
        // for 32 bytes but accepting 28 lets a 32-bit slice at the very end of the file through.
        const QByteArray header = read(slice, kHeader64Bytes);
        if (header.size() < qsizetype(kHeader32Bytes))
            continue;
        const ByteReader headerReader{header};
        const std::uint32_t sliceMagic = headerReader.u32(0, false);
        const bool is64 = sliceMagic == kMachMagic64 || sliceMagic == kMachCigam64;
        const bool swapped = sliceMagic == kMachCigam64 || sliceMagic == kMachCigam32;
        const std::uint64_t commandBytes =
            std::min<std::uint64_t>(headerReader.u32(20, swapped), std::uint64_t(kMaxLoadCommandBytes));
        const QByteArray area = read(slice, (is64 ? kHeader64Bytes : kHeader32Bytes) + commandBytes);
        walkSlice(ByteReader{area}, 0, findings);
    }

    report.isMachO = true;
    // Measured on the head of the whole file, so for a fat file it covers the fat header and
    // whatever slices fall into that window.
    report.shannonEntropy = calculateShannonEntropy(head);
    report.packerName =
        packerName(report.shannonEntropy, findings.isEncrypted, findings.packerSegment, m_packedEntropyThreshold);
    report.isPacked = report.packerName.has_value();
    report.hasWXSegments = findings.hasWXSegments;
    report.isEncrypted = findings.isEncrypted;
    report.rpaths = findings.rpaths;
    report.loadedDylibs = findings.loadedDylibs;
    report.suspiciousRPaths = findings.suspiciousRPaths;
    report.hasSuspiciousRPaths = !findings.suspiciousRPaths.isEmpty();

    report.suspiciousReasons = ExecutableInspection::reasons(report.packerName, report.hasWXSegments,
                                                             report.suspiciousRPaths,
                                                             GuardPhraseKind::reasonRpathHijacking);
    // Derived from the reasons, so the flag and the list cannot disagree. Encryption is reported
    // but is not itself a reason.
    report.isSuspicious = !report.suspiciousReasons.isEmpty();
    return report;
}

MachOInspectionReport MachOInspector::inspect(const QUrl& url) const
{
    // By the URL's bytes: toLocalFile() would name a U+FFFD sibling for a name that is not UTF-8.
    const std::optional<platform::NativePath> path = platform::NativePath::fromLocalFileUrl(url);
    if (!path)
        return MachOInspectionReport::nonMachO();
    // The try block also covers the reads made during the inspection: a FileSystemError halfway
    // drops the partial findings and gives nonMachO.
    try {
        platform::RegularFile file = platform::RegularFile::open(m_hostPaths.map(*path), {});
        return inspectRanges([&file](std::uint64_t offset, std::uint64_t length) {
            return file.readAt(std::int64_t(offset), std::int64_t(length));
        });
    } catch (const platform::FileSystemError&) {
        return MachOInspectionReport::nonMachO();
    }
}

std::optional<QString> MachOInspector::packerName(double entropy, bool isEncrypted,
                                                  const std::optional<QString>& packerSegment, double threshold)
{
    // Encryption switches off only the entropy rule, as encrypted bytes look random too. At 7.8 an
    // encrypted file with no packer segment yields nothing, but one with "UPX0" still yields
    // "UPX0".
    if (entropy > threshold && !isEncrypted)
        return packerSegment.value_or(QStringLiteral("HighEntropyPacker"));
    return packerSegment;
}

double MachOInspector::calculateShannonEntropy(QByteArrayView data)
{
    if (data.isEmpty())
        return 0;
    // Four tables, summed at the end: in a run of equal bytes (a binary's zero padding) one
    // table's counter would wait for its own previous increment at every byte.
    std::array<std::array<std::uint64_t, 256>, 4> lanes{};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    const qsizetype size = data.size();
    qsizetype i = 0;
    // Each round takes four bytes, one per table, and the loop after it puts the remaining zero to
    // three into the first table. For 10 bytes that is two rounds and two leftovers.
    for (; i + 4 <= size; i += 4) {
        ++lanes[0][bytes[i]];
        ++lanes[1][bytes[i + 1]];
        ++lanes[2][bytes[i + 2]];
        ++lanes[3][bytes[i + 3]];
    }
    for (; i < size; ++i)
        ++lanes[0][bytes[i]];
    std::array<std::uint64_t, 256> counts{};
    for (std::size_t value = 0; value < counts.size(); ++value)
        counts[value] = lanes[0][value] + lanes[1][value] + lanes[2][value] + lanes[3][value];
    const double n = double(data.size());
    double entropy = 0;
    for (std::uint64_t count : counts) {
        // Absent values must be skipped, because log2(0) is minus infinity and would turn the sum
        // into NaN. Two values at half each give 1 bit, and 256 equally frequent ones give 8. As n
        // bytes reach at most log2(n), an input of 174 bytes or fewer stays below 7.45.
        if (count == 0)
            continue;
        const double p = double(count) / n;
        entropy -= p * std::log2(p);
    }
    return entropy;
}

bool MachOInspector::isWritableAndExecutable(std::uint32_t initprot, std::uint32_t maxprot)
{
    constexpr std::uint32_t writeAndExecute = 2 | 4;
    // Both bits must sit in the same protection value: 7 passes and 5 does not, and an initial 3
    // with a maximum 5 is not a match either.
    return (initprot & writeAndExecute) == writeAndExecute || (maxprot & writeAndExecute) == writeAndExecute;
}

bool MachOInspector::isSuspiciousRPath(const QString& path)
{
    for (QLatin1StringView prefix : kSuspiciousRPathPrefixes) {
        if (path.compare(prefix, Qt::CaseInsensitive) == 0)
            return true;
        // The slash test keeps siblings out: "/tmp/lib" matches and "/tmpfiles" does not.
        // Comparing sizes first keeps the index within the path.
        if (path.size() > prefix.size() && path.startsWith(prefix, Qt::CaseInsensitive) &&
            path.at(prefix.size()) == QLatin1Char('/'))
            return true;
    }
    // Matched anywhere in the path and with exact case. "@loader_path/../../../lib" is caught,
    // while "@loader_path/../../lib" climbs only two folders and passes.
    return path.contains(QLatin1String("@loader_path/../../..")) ||
           path.contains(QLatin1String("@executable_path/../../.."));
}

} // namespace zelvix
