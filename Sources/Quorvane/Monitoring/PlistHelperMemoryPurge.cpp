#include "PlistHelperMemoryPurge.h"

#include <QFileInfo>

namespace zelvix {

PlistHelperMemoryPurge::PlistHelperMemoryPurge(platform::HostPaths paths) : m_paths(std::move(paths)) {}

bool PlistHelperMemoryPurge::isInstalled()
{
    return QFileInfo::exists(m_paths.map(helperPlistPath));
}

} // namespace zelvix
