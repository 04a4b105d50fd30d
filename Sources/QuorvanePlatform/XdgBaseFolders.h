#pragma once

#include "HostPaths.h"

#include <QString>

#include <array>
#include <functional>

namespace zelvix::platform {

/// The user's base folders for settings, caches, data and state.
enum class XdgBaseFolder {
    config,
    cache,
    data,
    state,
};

/// Where the user's base folders are: `$XDG_CONFIG_HOME`, `$XDG_CACHE_HOME`, `$XDG_DATA_HOME`,
/// `$XDG_STATE_HOME` when set to an absolute path (a relative one is ignored, as the desktop
/// ignores it), else the home joined with ".config", ".cache", ".local/share", ".local/state".
class XdgBaseFolders
{
public:
    /// Looks up one environment variable; empty when it is not set.
    using Environment = std::function<QString(const QString& name)>;

    /// The defaults of `paths`' home alone.
    explicit XdgBaseFolders(const HostPaths& paths);
    XdgBaseFolders(const HostPaths& paths, const Environment& environment);

    /// This process's environment when `paths` is this user's own home; a fixture home keeps
    /// the defaults, so a test's folders never mix with the user's.
    static XdgBaseFolders ofUser(const HostPaths& paths);

    const QString& path(XdgBaseFolder folder) const { return m_paths[std::size_t(folder)]; }

private:
    std::array<QString, 4> m_paths;
};

} // namespace zelvix::platform
