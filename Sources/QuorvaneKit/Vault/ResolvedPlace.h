#pragma once

#include "HostPaths.h"
#include "NativePath.h"
#include "SafetyGuard.h"

#include <QByteArray>

namespace zelvix {

/// Where an item really is: its folder with every link on the way resolved once, and its own
/// name (a link there stays the link). The vault works from here on through descriptors
/// opened without following links. Paths are bytes; a plain value.
struct ResolvedPlace
{
    /// The folder, logical, links resolved.
    platform::NativePath parent;
    QByteArray name;
    /// The file that backs `parent`.
    platform::NativePath hostParent;

    platform::NativePath path() const { return parent.child(name); }
    platform::NativePath hostPath() const { return hostParent.child(name); }

    /// The place of `logical`: a path ending in "." or ".." names the folder it lands in.
    /// Home paths resolve to the real folders they are, system paths within the host's root.
    static ResolvedPlace of(const platform::NativePath& logical, const SafetyGuard& guard,
                            const platform::HostPaths& hostPaths);

    /// The path with "." and ".." folded as written and empty components dropped.
    static platform::NativePath cleaned(const platform::NativePath& path);
};

} // namespace zelvix
