#pragma once

#include "HelperAccess.h"
#include "HelperInstallLayout.h"

namespace zelvix {

class ScriptHost;

/// `HelperAccess` through the helper client's installer: the system layout, the system's
/// script host and the main bundle's resources by default; tests give a private root, a
/// stand-in host and a bundle folder of their own. Thread-safe.
class HelperClientAccess final : public HelperAccess
{
public:
    HelperClientAccess();
    HelperClientAccess(HelperInstallLayout layout, ScriptHost& host, QString resourcesFolder = {});

    bool isInstalled() override;
    std::optional<Resources> embeddedResources() override;
    void install(const Resources& resources) override;
    void uninstall() override;

private:
    HelperInstallLayout m_layout;
    ScriptHost& m_host;
    QString m_resourcesFolder;
};

} // namespace zelvix
