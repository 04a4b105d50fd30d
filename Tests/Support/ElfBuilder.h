#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace zelvix::test {

/// Writes small ELF files for inspector and scanner tests: 32- or 64-bit, either byte order,
/// with loaded segments of chosen flags, a dynamic section naming run paths and libraries,
/// named sections, a UPX header after the program headers, and a payload. Every file also
/// has one read-only loaded segment over the whole file, so the dynamic string table has an
/// address. Corrupt forms come from editing the built bytes.
class ElfBuilder
{
public:
    ElfBuilder& thirtyTwoBit() { m_is64 = false; return *this; }
    ElfBuilder& bigEndian() { m_bigEndian = true; return *this; }
    /// A `PT_LOAD` segment with these `PF_*` flags.
    ElfBuilder& load(std::uint32_t flags) { m_loads.append(flags); return *this; }
    /// A `DT_RUNPATH` entry (`DT_RPATH` when `oldForm`) holding `list` (":"-separated).
    ElfBuilder& runPath(const QByteArray& list, bool oldForm = false)
    {
        m_runPaths.append({list, oldForm});
        return *this;
    }
    ElfBuilder& needed(const QByteArray& library) { m_needed.append(library); return *this; }
    ElfBuilder& section(const QByteArray& name) { m_sections.append(name); return *this; }
    /// The "UPX!" header UPX writes right after the program headers of a packed program.
    ElfBuilder& upxHeader() { m_upxHeader = true; return *this; }
    ElfBuilder& payload(const QByteArray& bytes) { m_payload = bytes; return *this; }

    QByteArray build() const;

    /// Offsets of header fields in the built file, for corrupt forms.
    std::uint64_t phoffField() const { return m_is64 ? 32 : 28; }
    std::uint64_t phnumField() const { return m_is64 ? 56 : 44; }

private:
    struct RunPath
    {
        QByteArray list;
        bool oldForm = false;
    };

    bool m_is64 = true;
    bool m_bigEndian = false;
    QList<std::uint32_t> m_loads;
    QList<RunPath> m_runPaths;
    QList<QByteArray> m_needed;
    QList<QByteArray> m_sections;
    bool m_upxHeader = false;
    QByteArray m_payload;
};

} // namespace zelvix::test
