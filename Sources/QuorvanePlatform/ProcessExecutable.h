#pragma once

#include <QString>

#include <optional>

namespace zelvix::platform {

class ProcessTable;

/// The program a process runs, as the kernel names it. A program whose file was removed
/// (or replaced) after it started carries the kernel's " (deleted)" mark; the mark is kept
/// apart from the path so that rules can look at both. Any thread.
struct ProcessExecutable
{
    static inline const QString deletedMark = QStringLiteral(" (deleted)");

    /// The path without the mark.
    QString path;
    /// The kernel marked the file as removed since the process started.
    bool deleted = false;

    /// The path as the kernel shows it: with the mark when the file was removed.
    QString shownPath() const { return deleted ? path + deletedMark : path; }
    /// The last path component.
    QString fileName() const;

    /// A link text as the kernel gives it ("/usr/bin/x" or "/usr/bin/x (deleted)").
    static ProcessExecutable fromLinkText(const QString& text);
    /// The executable of `pid` from the table; absent when it cannot be read (a kernel
    /// thread, another user's process, a process that has ended).
    static std::optional<ProcessExecutable> of(ProcessTable& table, qint32 pid);

    bool operator==(const ProcessExecutable&) const = default;
};

} // namespace zelvix::platform
