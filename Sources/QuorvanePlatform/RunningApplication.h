#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// How an application takes part in the desktop.
enum class ActivationPolicy {
    /// An ordinary application the user starts and sees (a launcher entry or a window).
    regular,
    /// A helper that belongs to a desktop entry hidden from launchers.
    accessory,
    /// Runs without any desktop presence.
    prohibited,
};

/// One running desktop application of this user: the topmost process of the program a
/// launcher entry or a top-level window belongs to.
struct RunningApplication
{
    qint32 pid = 0;
    /// The kernel's start marker of `pid`; with the pid it names this process only.
    std::uint64_t startTime = 0;
    /// The process's name in the process table (what signals are checked against).
    QString processName;
    /// The launcher entry's identifier ("org.gnome.Nautilus"); absent without one.
    std::optional<QString> bundleIdentifier;
    /// The name the desktop shows; absent when neither an entry nor a window names it.
    std::optional<QString> localizedName;
    /// The launcher entry's file; absent without one (the application cannot be reopened).
    std::optional<QString> bundleURL;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    /// Owns the window that has the keyboard focus now.
    bool isActive = false;
    /// Stopped by a signal (paused), so it cannot answer anything until continued.
    bool isStopped = false;
    /// A well-known name it owns on the session bus; absent when it owns none.
    std::optional<QString> busName;
    /// A top-level window of its own that takes the window manager's ping (answered by its
    /// main loop); absent when it has none.
    std::optional<std::uint32_t> pingWindow;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

} // namespace zelvix::platform
