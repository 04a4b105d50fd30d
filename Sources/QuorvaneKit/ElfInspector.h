#pragma once

#include "ElfInspectionReport.h"
#include "HostPaths.h"
#include "MachOInspector.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

namespace zelvix {

/// Reads the structure of an ELF program or library (32- or 64-bit, either byte order) and
/// reports the risk signs the Mach-O inspector reports for its format: a packed body (a
/// packer's section names, a UPX header, or a high entropy), a `PT_LOAD` segment mapped
/// writable and executable, and `DT_RPATH`/`DT_RUNPATH` entries into world-writable or
/// escaping places. A pure function of the bytes: no state, never fails; the input is
/// hostile, so every offset and count it claims is checked, and at most 512 program headers,
/// 4,096 sections, 4,096 dynamic entries and 64 KiB of entropy are looked at. Any thread.
class ElfInspector
{
public:
    static constexpr int kMaxProgramHeaders = 512;
    static constexpr int kMaxSections = 4096;
    static constexpr int kMaxDynamicEntries = 4096;
    /// How many bytes after the program headers are searched for a UPX header.
    static constexpr qsizetype kPackerHeaderWindow = 4096;

    /// File reads map the logical path through `hostPaths`; a body whose entropy lies above
    /// `packedEntropyThreshold` counts as packed (the rule of the Mach-O inspector).
    explicit ElfInspector(platform::HostPaths hostPaths = platform::HostPaths(),
                          double packedEntropyThreshold = MachOInspector::kPackedEntropyThreshold);

    /// Whether the bytes begin with the ELF magic (0x7F "ELF").
    static bool hasElfMagic(QByteArrayView leading);

    /// The analysis of `data`.
    ElfInspectionReport inspect(QByteArrayView data) const;
    /// Reads the regular file at the URL's logical path where the inspection looks and
    /// inspects it; a file that cannot be read gives `nonElf`.
    ElfInspectionReport inspect(const QUrl& url) const;

    /// The run-path rule of the Mach-O inspector read for ELF: "$ORIGIN" (or "${ORIGIN}")
    /// stands where "@loader_path" stands there.
    static bool isSuspiciousRunPath(const QString& entry);

private:
    ElfInspectionReport inspectRanges(const std::function<QByteArray(std::uint64_t, std::uint64_t)>& read) const;

    platform::HostPaths m_hostPaths;
    double m_packedEntropyThreshold;
};

} // namespace zelvix
