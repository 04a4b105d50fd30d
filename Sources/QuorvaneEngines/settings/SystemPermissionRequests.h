#pragma once

#include "settings/PermissionRequests.h"

namespace zelvix {

/// `PermissionRequests` over the application's permission probes. The desktop's
/// notification service asks no permission of its own, so a notification request has
/// nothing to ask and only leads to a fresh probe.
class SystemPermissionRequests final : public PermissionRequests
{
public:
    bool hasPrivacyGrants() override;
    void notificationState(std::function<void(PermissionState)> answer) override;
    void requestNotificationAuthorization(std::function<void()> done) override;
    PermissionState requestAutomationAccess() override;
    bool checkFullDiskAccess() override;
    void openFullDiskAccessSettings() override;
};

} // namespace zelvix
