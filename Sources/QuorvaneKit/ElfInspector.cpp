#include "ElfInspector.h"

#include "ExecutableInspection.h"
#include "FileSystemError.h"
#include "GuardPhrase.h"
#include "RegularFile.h"

#include <QtEndian>

#include <elf.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace zelvix {
namespace {

// The section names packers leave behind (the Mach-O inspector's list; UPX names its ELF
// sections the same way).
const std::array<QLatin1StringView, 7> kKnownPackerSections = {
    QLatin1StringView("__XHDR"),     QLatin1StringView("UPX0"),       QLatin1StringView("UPX1"),
    QLatin1StringView("UPX2"),       QLatin1StringView("__MPRESS__"), QLatin1StringView("__MPRESS_1"),
    QLatin1StringView("__MPRESS_2"),
};

// The longest run-path or library name read from the string table.
constexpr std::uint64_t kMaxStringBytes = 4096;

/// Reads of one byte order from bytes that were read from the file; every read is checked
/// against the bytes there are, and one out of range reads as absent.
struct FieldReader
{
    QByteArrayView data;
    bool bigEndian = false;

    bool reaches(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= std::uint64_t(data.size()) && length <= std::uint64_t(data.size()) - offset;
    }
    template<typename T>
    std::optional<T> read(std::uint64_t offset) const
    {
        if (!reaches(offset, sizeof(T)))
            return std::nullopt;
        const char* at = data.data() + offset;
        return bigEndian ? qFromBigEndian<T>(at) : qFromLittleEndian<T>(at);
    }
    /// A field that is 4 bytes in the 32-bit class and 8 in the 64-bit one.
    std::optional<std::uint64_t> word(std::uint64_t offset, bool is64) const
    {
        if (is64)
            return read<std::uint64_t>(offset);
        if (const auto value = read<std::uint32_t>(offset))
            return *value;
        return std::nullopt;
    }
};

using ExecutableInspection::strictUtf8UpToZero;

/// The header fields this inspector uses, in either class.
struct Header
{
    bool is64 = false;
    bool bigEndian = false;
    std::uint64_t phoff = 0;
    std::uint64_t shoff = 0;
    std::uint32_t phentsize = 0;
    std::uint32_t phnum = 0;
    std::uint32_t shentsize = 0;
    std::uint32_t shnum = 0;
    std::uint32_t shstrndx = 0;
};

std::optional<Header> readHeader(QByteArrayView head)
{
    if (!ElfInspector::hasElfMagic(head) || head.size() < EI_NIDENT)
        return std::nullopt;
    Header header;
    const auto elfClass = std::uint8_t(head[EI_CLASS]);
    const auto encoding = std::uint8_t(head[EI_DATA]);
    if (elfClass != ELFCLASS32 && elfClass != ELFCLASS64)
        return std::nullopt;
    if (encoding != ELFDATA2LSB && encoding != ELFDATA2MSB)
        return std::nullopt;
    header.is64 = elfClass == ELFCLASS64;
    header.bigEndian = encoding == ELFDATA2MSB;
    const FieldReader reader{head, header.bigEndian};
    if (!reader.reaches(0, header.is64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr)))
        return std::nullopt;
    if (header.is64) {
        header.phoff = *reader.read<std::uint64_t>(offsetof(Elf64_Ehdr, e_phoff));
        header.shoff = *reader.read<std::uint64_t>(offsetof(Elf64_Ehdr, e_shoff));
        header.phentsize = *reader.read<std::uint16_t>(offsetof(Elf64_Ehdr, e_phentsize));
        header.phnum = *reader.read<std::uint16_t>(offsetof(Elf64_Ehdr, e_phnum));
        header.shentsize = *reader.read<std::uint16_t>(offsetof(Elf64_Ehdr, e_shentsize));
        header.shnum = *reader.read<std::uint16_t>(offsetof(Elf64_Ehdr, e_shnum));
        header.shstrndx = *reader.read<std::uint16_t>(offsetof(Elf64_Ehdr, e_shstrndx));
    } else {
        header.phoff = *reader.read<std::uint32_t>(offsetof(Elf32_Ehdr, e_phoff));
        header.shoff = *reader.read<std::uint32_t>(offsetof(Elf32_Ehdr, e_shoff));
        header.phentsize = *reader.read<std::uint16_t>(offsetof(Elf32_Ehdr, e_phentsize));
        header.phnum = *reader.read<std::uint16_t>(offsetof(Elf32_Ehdr, e_phnum));
        header.shentsize = *reader.read<std::uint16_t>(offsetof(Elf32_Ehdr, e_shentsize));
        header.shnum = *reader.read<std::uint16_t>(offsetof(Elf32_Ehdr, e_shnum));
        header.shstrndx = *reader.read<std::uint16_t>(offsetof(Elf32_Ehdr, e_shstrndx));
    }
    return header;
}

struct Segment
{
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
    std::uint64_t offset = 0;
    std::uint64_t vaddr = 0;
    std::uint64_t filesz = 0;
};

std::vector<Segment> readSegments(const Header& header, QByteArrayView table)
{
    std::vector<Segment> segments;
    const FieldReader reader{table, header.bigEndian};
    const std::uint64_t entry = header.phentsize;
    for (std::uint64_t i = 0; i * entry + entry <= std::uint64_t(table.size()); ++i) {
        const std::uint64_t at = i * entry;
        Segment segment;
        segment.type = *reader.read<std::uint32_t>(at);
        if (header.is64) {
            segment.flags = *reader.read<std::uint32_t>(at + offsetof(Elf64_Phdr, p_flags));
            segment.offset = *reader.read<std::uint64_t>(at + offsetof(Elf64_Phdr, p_offset));
            segment.vaddr = *reader.read<std::uint64_t>(at + offsetof(Elf64_Phdr, p_vaddr));
            segment.filesz = *reader.read<std::uint64_t>(at + offsetof(Elf64_Phdr, p_filesz));
        } else {
            segment.flags = *reader.read<std::uint32_t>(at + offsetof(Elf32_Phdr, p_flags));
            segment.offset = *reader.read<std::uint32_t>(at + offsetof(Elf32_Phdr, p_offset));
            segment.vaddr = *reader.read<std::uint32_t>(at + offsetof(Elf32_Phdr, p_vaddr));
            segment.filesz = *reader.read<std::uint32_t>(at + offsetof(Elf32_Phdr, p_filesz));
        }
        segments.push_back(segment);
    }
    return segments;
}

// The file offset of a virtual address, through the loaded segment that holds it.
std::optional<std::uint64_t> fileOffsetOf(const std::vector<Segment>& segments, std::uint64_t address)
{
    for (const Segment& segment : segments) {
        if (segment.type == PT_LOAD && address >= segment.vaddr && address - segment.vaddr < segment.filesz)
            return segment.offset + (address - segment.vaddr);
    }
    return std::nullopt;
}

/// What the dynamic section names: string-table offsets of the run paths and libraries.
struct DynamicNames
{
    std::optional<std::uint64_t> stringTable;
    std::uint64_t stringTableSize = 0;
    std::vector<std::uint64_t> runPaths;
    std::vector<std::uint64_t> needed;
};

DynamicNames readDynamic(const Header& header, QByteArrayView dynamic)
{
    DynamicNames names;
    const FieldReader reader{dynamic, header.bigEndian};
    const std::uint64_t entry = header.is64 ? sizeof(Elf64_Dyn) : sizeof(Elf32_Dyn);
    const std::uint64_t half = entry / 2;
    for (std::uint64_t at = 0; reader.reaches(at, entry); at += entry) {
        const std::int64_t tag = header.is64 ? std::int64_t(*reader.read<std::uint64_t>(at))
                                             : std::int32_t(*reader.read<std::uint32_t>(at));
        const std::uint64_t value = *reader.word(at + half, header.is64);
        if (tag == DT_NULL)
            break;
        if (tag == DT_STRTAB)
            names.stringTable = value;
        else if (tag == DT_STRSZ)
            names.stringTableSize = value;
        else if (tag == DT_RPATH || tag == DT_RUNPATH)
            names.runPaths.push_back(value);
        else if (tag == DT_NEEDED)
            names.needed.push_back(value);
    }
    return names;
}

} // namespace

ElfInspector::ElfInspector(platform::HostPaths hostPaths, double packedEntropyThreshold)
    : m_hostPaths(std::move(hostPaths)), m_packedEntropyThreshold(packedEntropyThreshold)
{
}

bool ElfInspector::hasElfMagic(QByteArrayView leading)
{
    return leading.size() >= SELFMAG && std::equal(ELFMAG, ELFMAG + SELFMAG, leading.data());
}

ElfInspectionReport ElfInspector::inspect(QByteArrayView data) const
{
    return inspectRanges(ExecutableInspection::overBytes(data));
}

ElfInspectionReport ElfInspector::inspect(const QUrl& url) const
{
    const std::optional<platform::NativePath> path = platform::NativePath::fromLocalFileUrl(url);
    if (!path)
        return ElfInspectionReport::nonElf();
    try {
        platform::RegularFile file = platform::RegularFile::open(m_hostPaths.map(*path), {});
        return inspectRanges([&file](std::uint64_t offset, std::uint64_t length) {
            if (offset > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return QByteArray();
            return file.readAt(std::int64_t(offset), std::int64_t(length));
        });
    } catch (const platform::FileSystemError&) {
        return ElfInspectionReport::nonElf();
    }
}

ElfInspectionReport ElfInspector::inspectRanges(const ExecutableInspection::RangeReader& read) const
{
    const QByteArray head = read(0, std::uint64_t(MachOInspector::kEntropyWindowBytes));
    const std::optional<Header> header = readHeader(head);
    if (!header)
        return ElfInspectionReport::nonElf();

    ElfInspectionReport report;
    report.isElf = true;
    report.elfClass = header->is64 ? QStringLiteral("ELF64") : QStringLiteral("ELF32");
    std::optional<QString> packer;

    // Program headers: the loaded segments' protections, and where the dynamic section is.
    std::vector<Segment> segments;
    const std::uint64_t phentsize = header->is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    // Entry sizes other than the class's own are not ELF this reader knows (and would let
    // a file claim reads of megabytes).
    if (header->phnum > 0 && header->phentsize == phentsize) {
        const std::uint64_t count = std::min<std::uint64_t>(header->phnum, kMaxProgramHeaders);
        segments = readSegments(*header, read(header->phoff, count * header->phentsize));
        // A UPX-packed program keeps no sections; its own header follows the program headers.
        const QByteArray afterHeaders = read(header->phoff + count * header->phentsize, kPackerHeaderWindow);
        if (afterHeaders.contains(QByteArrayView("UPX!")))
            packer = QStringLiteral("UPX");
    }
    for (const Segment& segment : segments) {
        if (segment.type == PT_LOAD && (segment.flags & (PF_W | PF_X)) == (PF_W | PF_X))
            report.hasWXSegments = true;
    }

    // Section names: a packer's own sections.
    const std::uint64_t shentsize = header->is64 ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr);
    if (header->shnum > 0 && header->shentsize == shentsize && header->shstrndx < header->shnum &&
        header->shstrndx != SHN_UNDEF) {
        const std::uint64_t count = std::min<std::uint64_t>(header->shnum, kMaxSections);
        const QByteArray table = read(header->shoff, count * header->shentsize);
        const FieldReader reader{table, header->bigEndian};
        const std::uint64_t names = std::uint64_t(header->shstrndx) * header->shentsize;
        const auto namesOffset = reader.word(names + (header->is64 ? offsetof(Elf64_Shdr, sh_offset)
                                                                   : offsetof(Elf32_Shdr, sh_offset)),
                                             header->is64);
        const auto namesSize = reader.word(names + (header->is64 ? offsetof(Elf64_Shdr, sh_size)
                                                                 : offsetof(Elf32_Shdr, sh_size)),
                                           header->is64);
        if (namesOffset && namesSize) {
            const QByteArray strings =
                read(*namesOffset, std::min<std::uint64_t>(*namesSize, MachOInspector::kEntropyWindowBytes));
            for (std::uint64_t i = 0; i < count && !packer; ++i) {
                const auto nameAt = reader.read<std::uint32_t>(i * header->shentsize);
                if (!nameAt || *nameAt >= std::uint64_t(strings.size()))
                    continue;
                const std::optional<QString> name =
                    strictUtf8UpToZero(QByteArrayView(strings).sliced(qsizetype(*nameAt)));
                if (name && std::find(kKnownPackerSections.begin(), kKnownPackerSections.end(), *name) !=
                                kKnownPackerSections.end())
                    packer = *name;
            }
        }
    }

    // The dynamic section: run paths and needed libraries, named in its string table.
    const auto dynamic = std::find_if(segments.begin(), segments.end(),
                                      [](const Segment& segment) { return segment.type == PT_DYNAMIC; });
    if (dynamic != segments.end()) {
        const std::uint64_t entry = header->is64 ? sizeof(Elf64_Dyn) : sizeof(Elf32_Dyn);
        const DynamicNames names =
            readDynamic(*header, read(dynamic->offset, std::min<std::uint64_t>(dynamic->filesz,
                                                                              entry * kMaxDynamicEntries)));
        const std::optional<std::uint64_t> strings =
            names.stringTable ? fileOffsetOf(segments, *names.stringTable) : std::nullopt;
        const auto stringAt = [&](std::uint64_t offset) -> std::optional<QString> {
            if (!strings || offset >= names.stringTableSize)
                return std::nullopt;
            return strictUtf8UpToZero(
                read(*strings + offset, std::min(names.stringTableSize - offset, kMaxStringBytes)));
        };
        for (std::uint64_t offset : names.runPaths) {
            const std::optional<QString> list = stringAt(offset);
            if (!list)
                continue;
            for (const QString& runPath : list->split(QLatin1Char(':'))) {
                report.rpaths.append(runPath);
                if (isSuspiciousRunPath(runPath))
                    report.suspiciousRPaths.append(runPath);
            }
        }
        for (std::uint64_t offset : names.needed) {
            if (const std::optional<QString> name = stringAt(offset))
                report.neededLibraries.append(*name);
        }
    }

    report.shannonEntropy = MachOInspector::calculateShannonEntropy(head);
    // ELF has no encrypted form, so the entropy rule always applies.
    report.packerName = MachOInspector::packerName(report.shannonEntropy, false, packer, m_packedEntropyThreshold);
    report.isPacked = report.packerName.has_value();
    report.hasSuspiciousRPaths = !report.suspiciousRPaths.isEmpty();

    report.suspiciousReasons = ExecutableInspection::reasons(report.packerName, report.hasWXSegments,
                                                             report.suspiciousRPaths,
                                                             GuardPhraseKind::reasonElfRunPathHijacking);
    report.isSuspicious = !report.suspiciousReasons.isEmpty();
    return report;
}

bool ElfInspector::isSuspiciousRunPath(const QString& entry)
{
    QString asLoaderPath = entry;
    asLoaderPath.replace(QLatin1String("${ORIGIN}"), QLatin1String("@loader_path"));
    asLoaderPath.replace(QLatin1String("$ORIGIN"), QLatin1String("@loader_path"));
    return MachOInspector::isSuspiciousRPath(asLoaderPath);
}

} // namespace zelvix
