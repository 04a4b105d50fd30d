#include "monitoring/PlistHelperMemoryPurge.h"

#include "helperlink/HelperClient.h"
#include "HelperSystemLocations.h"

#include <exception>

namespace zelvix {

PlistHelperMemoryPurge::PlistHelperMemoryPurge(platform::HostPaths paths) : m_paths(std::move(paths)) {}

bool PlistHelperMemoryPurge::isInstalled()
{
    return HelperSystemLocations::isHelperInstalled([this](const QString& path) { return m_paths.map(path); });
}

bool PlistHelperMemoryPurge::purgeMemory()
{
    try {
        HelperClient::shared().purgeMemory().waitForFinished();
        return true;
    } catch (const std::exception&) {
        // Unreachable, refused or timed out: the optimizer falls back to its own method.
        return false;
    }
}

} // namespace zelvix
