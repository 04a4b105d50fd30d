#pragma once

#include "GuardSentence.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// What `ElfInspector` read from one ELF program or library: its class, libraries and run
/// paths, and the three risk signs the deep scan reports for every executable format (packed
/// body, writable-and-executable loaded segment, run paths into world-writable or escaping
/// places). A value; copied freely between threads.
struct ElfInspectionReport
{
    /// The data starts with an ELF header of a class and byte order this reader knows.
    bool isElf = false;
    /// "ELF32" or "ELF64".
    QString elfClass;
    bool isPacked = false;
    /// The first packer section seen ("UPX1", …), "UPX" for a UPX header, or
    /// "HighEntropyPacker"; absent when not packed.
    std::optional<QString> packerName;
    /// Some `PT_LOAD` segment is mapped writable and executable at once.
    bool hasWXSegments = false;
    bool hasSuspiciousRPaths = false;
    /// The run-path entries that failed the run-path test, in file order.
    QStringList suspiciousRPaths;
    /// Every entry of `DT_RPATH` and `DT_RUNPATH` (each split at ":"), in file order.
    QStringList rpaths;
    /// Every `DT_NEEDED` library name, in file order.
    QStringList neededLibraries;
    /// Byte entropy of the first 65,536 bytes, in bits per byte (0 to 8).
    double shannonEntropy = 0;
    bool isSuspicious = false;
    /// The reasons as sentences: packed, W^X, suspicious run paths, in that order.
    QList<GuardSentence> suspiciousReasons;

    /// Not an ELF file (or one of a class or byte order that is not read).
    static ElfInspectionReport nonElf() { return {}; }
};

} // namespace zelvix
