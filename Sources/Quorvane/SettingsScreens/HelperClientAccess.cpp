#include "HelperClientAccess.h"

#include "HelperClient.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "ScriptHost.h"

#include <QFileInfo>

namespace zelvix {

HelperClientAccess::HelperClientAccess()
    : HelperClientAccess(HelperInstallLayout::system(), ScriptHost::system())
{
}

HelperClientAccess::HelperClientAccess(HelperInstallLayout layout, ScriptHost& host, QString resourcesFolder)
    : m_layout(std::move(layout)), m_host(host), m_resourcesFolder(std::move(resourcesFolder))
{
}

bool HelperClientAccess::isInstalled()
{
    return HelperSystemLocations::isHelperInstalled([this](const QString& path) { return m_layout.map(path); });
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
    HelperClient::installHelperIfNeeded(resources.helperPath, resources.plistPath, m_layout, m_host);
}

void HelperClientAccess::uninstall()
{
    HelperClient::uninstallHelper(m_layout, m_host);
}

} // namespace zelvix
