#pragma once

namespace zelvix {

/// What a finding's target is, which decides what can be said of it where a program's
/// signature verdict would stand.
enum class FindingSubject : unsigned char {
    /// A program, library, bundle or other file judged by its signature (or by nothing the
    /// finding knows of); its verdict is what the card shows.
    program,
    /// The text file that declares a start-up entry or rule (a service unit, a desktop entry,
    /// a crontab, a udev rule file, a module list, a shell start-up file, a property list):
    /// text carries no signature, so the rule that fired stands in the verdict's place. The
    /// finding's digest and size are that file's own.
    entryFile,
};

} // namespace zelvix
