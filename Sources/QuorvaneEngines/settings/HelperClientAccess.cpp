/*
 * Adapts the typed installer and the bundle lookup to the interface the screens use: state,
 * installation and removal go to `m_installer`, while `HelperClient` finds the embedded files.
 */
#include "settings/HelperClientAccess.h"

#include "helperlink/HelperClient.h"

namespace zelvix {

HelperClientAccess::HelperClientAccess() : HelperClientAccess(HelperInstaller()) {}

HelperClientAccess::HelperClientAccess(HelperInstaller installer, QString resourcesFolder)
    : m_installer(std::move(installer)), m_resourcesFolder(std::move(resourcesFolder))
{
}

bool HelperClientAccess::isInstalled()
{
    return m_installer.isInstalled();
}

bool HelperClientAccess::isManagedByPackage()
{
    return m_installer.isManagedByPackage();
}

std::optional<HelperAccess::Resources> HelperClientAccess::embeddedResources()
{
    const auto found = HelperClient::embeddedHelperResources(m_resourcesFolder);
    if (!found)
        return std::nullopt;
    return Resources{found->helperPath, found->plistPath};
}

void HelperClientAccess::install(const Resources& resources)
{
    m_installer.installIfNeeded(resources.helperPath);
}

void HelperClientAccess::uninstall()
{
    const auto found = HelperClient::embeddedHelperResources(m_resourcesFolder);
    // The bundle is searched again here, and finding no helper in it does not stop the removal:
    // the installer is then called without a path.
    m_installer.uninstall(found ? std::optional<QString>(found->helperPath) : std::nullopt);
}

} // namespace zelvix
