#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// One application installed on this Linux system, as its own files describe it. Paths are
/// logical (a system path as written, "/usr/share/applications/vim.desktop").
struct LinuxApplication
{
    /// Where it came from, which decides who may remove it.
    enum class Source {
        /// A desktop entry in the user's own applications folder.
        userEntry,
        /// A desktop entry of a system applications folder (a distribution package or an
        /// administrator's install).
        systemEntry,
        /// A desktop entry exported by a snap.
        snap,
        /// An AppImage file in one of the user's folders.
        appImage,
        /// A Flatpak installed for this user only.
        flatpakUser,
        /// A Flatpak installed for every user of the system.
        flatpakSystem,
    };

    Source source = Source::userEntry;
    /// The desktop id ("org.gnome.Nautilus"), the Flatpak id, or for an AppImage its path.
    QString id;
    QString name;
    /// Empty when none of its files says.
    QString version;
    /// A theme icon name or an absolute icon file, as its entry gives it; empty for none.
    QString icon;
    /// Its launcher entry; empty for an AppImage no entry points at.
    QString desktopFile;
    /// The file name of the program it runs ("code"); empty when that is a launcher.
    QString program;
    /// The program file when the entry names one that exists (absolute, or found in the
    /// usual program folders); empty otherwise.
    QString programPath;
    QString startupWMClass;
    /// The AppImage file, or the Flatpak's own folder ("~/.local/share/flatpak/app/<id>").
    QString location;
    /// The package it came in: the distribution package that owns a system entry, a snap's
    /// name; empty when none is known.
    QString packageName;
    /// The package's installed size as the package database records it.
    std::optional<std::int64_t> packagedSizeBytes;
    /// Left out of launchers (NoDisplay): a helper, not an application of its own.
    bool noDisplay = false;

    bool operator==(const LinuxApplication&) const = default;
};

} // namespace zelvix::platform
