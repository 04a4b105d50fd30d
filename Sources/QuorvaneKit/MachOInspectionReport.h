#pragma once

#include "GuardSentence.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// What `MachOInspector` read from one Mach-O file: its architectures, libraries and run
/// paths, and the three risk signs (packed body, writable-and-executable segment, run paths
/// in world-writable or escaping places). A value; copied freely between threads.
struct MachOInspectionReport
{
    /// The data starts with a recognised Mach-O or fat header.
    bool isMachO = false;
    /// One name per fat slice ("arm64", "x86_64", "arm", "cpu_<n>"), or "64-bit" /
    /// "x86/32-bit" for a thin file whatever its processor.
    QStringList architectures;
    bool isPacked = false;
    /// The first packer segment seen, or "HighEntropyPacker"; absent when not packed.
    std::optional<QString> packerName;
    /// Some segment other than "__PAGEZERO" may be written and executed.
    bool hasWXSegments = false;
    bool hasSuspiciousRPaths = false;
    /// The run paths that failed the run-path test, in file order.
    QStringList suspiciousRPaths;
    /// Every `LC_RPATH`, in file order across all slices, duplicates kept.
    QStringList rpaths;
    /// Every `LC_LOAD_DYLIB` and `LC_LOAD_WEAK_DYLIB` path, in file order across all slices.
    QStringList loadedDylibs;
    /// Some encryption-info command has a non-zero crypt identifier.
    bool isEncrypted = false;
    /// Byte entropy of the first 65,536 bytes, in bits per byte (0 to 8).
    double shannonEntropy = 0;
    bool isSuspicious = false;
    /// The inspector's reasons as its sentences: packed, W^X, suspicious run paths, in that order.
    QList<GuardSentence> suspiciousReasons;

    /// Not a Mach-O file: everything empty, false or absent, entropy 0.
    static MachOInspectionReport nonMachO() { return {}; }
};

} // namespace zelvix
