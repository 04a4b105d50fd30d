#pragma once

namespace zelvix {

/// Which of the start-up entry judge's rules decided a finding. The other finding builders
/// name their rule in `ThreatEvidence::matchedRuleName` alone (`named`).
enum class FindingRule : unsigned char {
    /// The rule is the evidence's `matchedRuleName` (a signature rule, an auditor's check, a
    /// heuristic's first reason), or none is known (a record read from a file).
    named,
    /// The program the entry starts has a broken signature.
    tamperedSignature,
    /// The entry is a start-up script of the system's boot.
    startupScript,
    /// A kernel extension bundle without a trusted signature.
    untrustedKernelExtension,
    /// The program the entry names is not on disk.
    orphanedEntry,
    /// A system launch job whose program is not signed.
    unsignedSystemService,
};

} // namespace zelvix
