#pragma once

#include "settings/HelperAccess.h"
#include "helperlink/HelperInstaller.h"

namespace zelvix {

/// `HelperAccess` through the application's typed installer: the system layout and the main
/// bundle's resources by default; tests give an installer over a private root and a bundle
/// folder of their own. Thread-safe.
class HelperClientAccess final : public HelperAccess
{
public:
    HelperClientAccess();
    explicit HelperClientAccess(HelperInstaller installer, QString resourcesFolder = {});

    bool isInstalled() override;
    bool isManagedByPackage() override;
    std::optional<Resources> embeddedResources() override;
    void install(const Resources& resources) override;
    void uninstall() override;

private:
    HelperInstaller m_installer;
    QString m_resourcesFolder;
};

} // namespace zelvix
