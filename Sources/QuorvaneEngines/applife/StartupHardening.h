#pragma once

#include <array>
#include <utility>

namespace zelvix::StartupHardening {

/// The environment variables that point Qt or QML at code other than its own and the
/// application's: plug-in and import folders of the caller's choice, and the user's QML
/// cache forced on. They are removed.
inline constexpr std::array<const char*, 6> foreignCodeVariables = {
    "QT_PLUGIN_PATH",  "QT_QPA_PLATFORM_PLUGIN_PATH", "QML_IMPORT_PATH", "QML2_IMPORT_PATH",
    "QML_PLUGIN_PATH", "QML_FORCE_DISK_CACHE",
};

/// Settings that keep QML to running what the application shipped: no compiled units from
/// the user's cache folder (any program of the user may write there), and no JIT, whose
/// code Qt keeps in memory files that cannot be told from a library loaded out of one.
/// The cache goes to a folder that cannot exist ("/dev/null" is no folder, for root
/// neither) rather than being switched off: in Qt 6.4, QML_DISABLE_DISK_CACHE also refuses
/// the units compiled into the application, and compiling the window's screens again took
/// most of its first opening.
inline constexpr std::array<std::pair<const char*, const char*>, 2> qmlCodeSettings = {{
    {"QML_DISK_CACHE_PATH", "/dev/null/qmlcache"},
    {"QV4_FORCE_INTERPRETER", "1"},
}};

/// Removes the option that points Qt at another platform plug-in folder
/// ("-platformpluginpath DIR", also spelt with two dashes or as "-platformpluginpath=DIR"),
/// keeping the other arguments in order and the null entry after the last. Returns the new
/// argument count.
int removePluginPathOptions(int argc, char** argv);

/// Closes the roads by which another program of the user could run its code inside the
/// application, which the helper daemon serves: the process becomes not dumpable (no other
/// process of its user may attach to it or write its memory; it also leaves no core dump),
/// Qt loads plug-ins and QML imports only from its own folders, and QML runs no code but
/// the application's. Call first in main, before any Qt object exists.
void apply(int& argc, char** argv);

} // namespace zelvix::StartupHardening
