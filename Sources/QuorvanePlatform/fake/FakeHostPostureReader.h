#pragma once

#include "HostPosture.h"

namespace zelvix::platform {

/// Answers the readings set on it; unknown until set.
class FakeHostPostureReader final : public HostPostureReader
{
public:
    PostureReading firewallReading, remoteLoginReading, updatesReading, encryptionReading, accessControlReading,
        pingRepliesReading;

    PostureReading firewall() override { return firewallReading; }
    PostureReading remoteLogin() override { return remoteLoginReading; }
    PostureReading automaticUpdates() override { return updatesReading; }
    PostureReading diskEncryption() override { return encryptionReading; }
    PostureReading mandatoryAccessControl() override { return accessControlReading; }
    PostureReading pingReplies() override { return pingRepliesReading; }
};

} // namespace zelvix::platform
