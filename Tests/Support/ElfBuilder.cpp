/*
 * Assembles a small ELF image in memory, in either class and byte order. Offsets and sizes are
 * worked out first, because the headers at the front must name places further back. The bytes are
 * then appended strictly in the order assumed there: file header, program headers, UPX block,
 * dynamic strings, dynamic table, payload, section names, section headers. A part that is added,
 * moved or resized has to change in both halves, or the recorded offsets point at the wrong bytes.
 */
#include "ElfBuilder.h"

#include <elf.h>

namespace zelvix::test {
namespace {

// The first segment maps the file from offset 0 to this address, so a virtual address here is
// always this base plus the file offset.
constexpr std::uint64_t kBaseAddress = 0x400000;

/// Appends fields in one byte order; `word` is 4 or 8 bytes by class.
struct Writer
{
    QByteArray& out;
    bool bigEndian;
    bool is64;

    // Writes the lowest `bytes` bytes of the value and drops higher ones silently. 0x1234 in two
    // bytes becomes 12 34 in big-endian order and 34 12 in little-endian order.
    void put(std::uint64_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
            out.append(char((value >> shift) & 0xFF));
        }
    }
    void u16(std::uint64_t value) { put(value, 2); }
    void u32(std::uint64_t value) { put(value, 4); }
    void word(std::uint64_t value) { put(value, is64 ? 8 : 4); }
};

} // namespace

QByteArray ElfBuilder::build() const
{
    // These sizes feed the offsets, while the records are written field by field below, so the
    // fields written must add up to exactly these sizes.
    const std::uint64_t ehdrSize = m_is64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr);
    const std::uint64_t phdrSize = m_is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    const std::uint64_t shdrSize = m_is64 ? sizeof(Elf64_Shdr) : sizeof(Elf32_Shdr);
    const std::uint64_t dynSize = m_is64 ? sizeof(Elf64_Dyn) : sizeof(Elf32_Dyn);
    const bool dynamic = !m_runPaths.isEmpty() || !m_needed.isEmpty();

    // The dynamic string table and the entries that name it.
    QByteArray dynstr(1, '\0');
    QList<std::pair<std::int64_t, std::uint64_t>> entries;
    // Each entry holds the offset its string is about to get, so it is taken before the append.
    // Offset 0 is the empty string: "liba.so" lands at 1 and, with its terminator, puts the next
    // string at 9.
    for (const QByteArray& library : m_needed) {
        entries.append({DT_NEEDED, std::uint64_t(dynstr.size())});
        dynstr += library + '\0';
    }
    for (const RunPath& runPath : m_runPaths) {
        entries.append({runPath.oldForm ? DT_RPATH : DT_RUNPATH, std::uint64_t(dynstr.size())});
        dynstr += runPath.list + '\0';
    }

    // One segment for the whole file, the requested extra ones, and the dynamic one if present.
    // With two extra loads and a dynamic table that is 4, so in the 64-bit class the headers end
    // at 64 + 4 * 56 = 288.
    const std::uint64_t phnum = 1 + std::uint64_t(m_loads.size()) + (dynamic ? 1 : 0);
    const std::uint64_t upxAt = ehdrSize + phnum * phdrSize;
    // The explicit length keeps the leading zero bytes, which would otherwise end the string at
    // once.
    const QByteArray upx = m_upxHeader ? QByteArray("\0\0\0\0UPX!\x0d\x0c\x08\x22", 12) : QByteArray();
    const std::uint64_t dynstrAt = upxAt + std::uint64_t(upx.size());
    const std::uint64_t dynamicAt = dynstrAt + std::uint64_t(dynstr.size());
    // The 3 stands for the string table's address, its size and the closing null entry.
    const std::uint64_t dynamicBytes = dynamic ? (std::uint64_t(entries.size()) + 3) * dynSize : 0;
    const std::uint64_t payloadAt = dynamicAt + dynamicBytes;
    QByteArray shstrtab(1, '\0');
    QList<std::uint64_t> nameOffsets;
    for (const QByteArray& name : m_sections) {
        nameOffsets.append(std::uint64_t(shstrtab.size()));
        shstrtab += name + '\0';
    }
    const std::uint64_t shstrtabName = std::uint64_t(shstrtab.size());
    shstrtab += QByteArray(".shstrtab") + '\0';
    const std::uint64_t shstrtabAt = payloadAt + std::uint64_t(m_payload.size());
    const bool sections = !m_sections.isEmpty();
    const std::uint64_t shoff = sections ? shstrtabAt + std::uint64_t(shstrtab.size()) : 0;
    // The 2 counts the null header in front and the name table's own header at the end.
    const std::uint64_t shnum = sections ? std::uint64_t(m_sections.size()) + 2 : 0;
    const std::uint64_t total = sections ? shoff + shnum * shdrSize : shstrtabAt;

    QByteArray out;
    Writer w{out, m_bigEndian, m_is64};
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // escape.
    out.append("\x7f" "ELF", 4);
    out.append(char(m_is64 ? ELFCLASS64 : ELFCLASS32));
    out.append(char(m_bigEndian ? ELFDATA2MSB : ELFDATA2LSB));
    out.append(char(EV_CURRENT));
    // Seven identification bytes are already written; zeros fill the rest.
    out.append(QByteArray(EI_NIDENT - 7, '\0'));
    w.u16(ET_DYN);
    w.u16(m_is64 ? EM_X86_64 : EM_386);
    w.u32(EV_CURRENT);
    w.word(kBaseAddress);
    w.word(ehdrSize);
    w.word(shoff);
    w.u32(0);
    w.u16(ehdrSize);
    w.u16(phdrSize);
    w.u16(phnum);
    w.u16(shdrSize);
    w.u16(shnum);
    // The name table's header is written last, hence the last index: one named section gives 3
    // headers and index 2.
    w.u16(sections ? shnum - 1 : 0);

    const auto segment = [&](std::uint32_t type, std::uint32_t flags, std::uint64_t offset, std::uint64_t size) {
        w.u32(type);
        // The flags follow the type in the 64-bit layout but come after the sizes in the 32-bit
        // one.
        if (m_is64)
            w.u32(flags);
        w.word(offset);
        w.word(kBaseAddress + offset);
        w.word(kBaseAddress + offset);
        w.word(size);
        w.word(size);
        if (!m_is64)
            w.u32(flags);
        w.word(0x1000);
    };
    segment(PT_LOAD, PF_R, 0, total);
    // The extra segments have size 0 and map nothing; they only contribute their flags.
    for (std::uint32_t flags : m_loads)
        segment(PT_LOAD, flags, 0, 0);
    if (dynamic)
        segment(PT_DYNAMIC, PF_R | PF_W, dynamicAt, dynamicBytes);
    out += upx;
    out += dynstr;
    if (dynamic) {
        for (const auto& [tag, value] : entries) {
            w.word(std::uint64_t(tag));
            w.word(value);
        }
        // The string table is given as a virtual address, not as a file offset.
        w.word(DT_STRTAB);
        w.word(kBaseAddress + dynstrAt);
        w.word(DT_STRSZ);
        w.word(std::uint64_t(dynstr.size()));
        w.word(DT_NULL);
        w.word(0);
    }
    out += m_payload;
    if (sections) {
        out += shstrtab;
        const auto sectionHeader = [&](std::uint64_t name, std::uint32_t type, std::uint64_t offset,
                                       std::uint64_t size) {
            w.u32(name);
            w.u32(type);
            w.word(0);
            w.word(0);
            w.word(offset);
            w.word(size);
            w.u32(0);
            w.u32(0);
            w.word(1);
            w.word(0);
        };
        sectionHeader(0, SHT_NULL, 0, 0);
        // Every named section describes the same payload bytes, so sections differ only by name.
        for (std::uint64_t nameAt : nameOffsets)
            sectionHeader(nameAt, SHT_PROGBITS, payloadAt, std::uint64_t(m_payload.size()));
        sectionHeader(shstrtabName, SHT_STRTAB, shstrtabAt, std::uint64_t(shstrtab.size()));
    }
    return out;
}

} // namespace zelvix::test
