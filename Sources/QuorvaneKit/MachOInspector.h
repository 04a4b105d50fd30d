#pragma once

#include "HostPaths.h"
#include "MachOInspectionReport.h"

#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvix {

/// Reads the structure of a Mach-O executable (thin or fat) and reports its risk signs.
/// A pure function of the bytes: no state, never fails; malformed or truncated input gives a
/// partial report. At most 16 slices, 256 load commands (in at most 2 MiB) a slice and
/// 64 KiB of entropy are looked at, whatever the file claims; a file is read only there, so
/// its size costs no memory. Any thread.
class MachOInspector
{
public:
    /// How many fat slices and load commands per slice are examined at most.
    static constexpr int kMaxSlices = 16;
    static constexpr int kMaxLoadCommands = 256;
    /// How many leading bytes the entropy is measured over.
    static constexpr qsizetype kEntropyWindowBytes = 65536;
    /// How many bytes of load commands a slice is read for at most.
    static constexpr qsizetype kMaxLoadCommandBytes = 2 * 1024 * 1024;
    /// Entropy above this (in an unencrypted file) counts as a packed body.
    static constexpr double kPackedEntropyThreshold = 7.45;

    /// The process-wide instance; `MachOInspector()` makes equivalent ones.
    static const MachOInspector& shared();

    /// File reads map the logical path through `hostPaths`; a body whose entropy lies above
    /// `packedEntropyThreshold` counts as packed (the settings' threshold in a scan).
    explicit MachOInspector(platform::HostPaths hostPaths = platform::HostPaths(),
                            double packedEntropyThreshold = kPackedEntropyThreshold);

    /// The analysis of `data`; `fileName` is the caller's name for it and decides nothing.
    MachOInspectionReport inspect(QByteArrayView data, const QString& fileName) const;
    /// Reads the regular file at the URL's logical path where the inspection looks (its first
    /// 64 KiB, each slice's header and load commands) and inspects it. A file that cannot be
    /// read (missing, a folder, a FIFO or a device) gives `nonMachO`.
    MachOInspectionReport inspect(const QUrl& url) const;
    // A path is no URL: say QUrl::fromLocalFile(path).
    MachOInspectionReport inspect(const QString&) const = delete;

    /// Shannon entropy of the bytes in bits per byte; 0 for no bytes.
    static double calculateShannonEntropy(QByteArrayView data);

    /// The packing rule: a high entropy (strictly above 7.45) in an unencrypted file, or a
    /// known packer segment. Answers the packer name (the segment seen first wins over
    /// "HighEntropyPacker"), or nothing when the file does not count as packed.
    static std::optional<QString> packerName(double entropy, bool isEncrypted,
                                             const std::optional<QString>& packerSegment,
                                             double threshold = kPackedEntropyThreshold);

    /// The W^X rule: either protection holds both the write (2) and execute (4) bits.
    static bool isWritableAndExecutable(std::uint32_t initprot, std::uint32_t maxprot);
    /// The run-path rule: one of the world-writable folders (any case) or the folder itself,
    /// or a climb of three folders from the loader or the executable.
    static bool isSuspiciousRPath(const QString& path);

private:
    /// The bytes at [offset, offset + length), fewer at the end of the input.
    using RangeReader = std::function<QByteArray(std::uint64_t offset, std::uint64_t length)>;
    MachOInspectionReport inspectRanges(const RangeReader& read) const;

    platform::HostPaths m_hostPaths;
    double m_packedEntropyThreshold;
};

} // namespace zelvix
